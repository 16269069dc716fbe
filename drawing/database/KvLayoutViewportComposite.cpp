// KvLayoutViewportComposite: components forwarded to the active one.
#include "drawing/database/KvLayoutViewportComposite.h"

#include <algorithm>

// The active component needs no delete of its own: SetActive takes only null or a list member, so
// the loop already covers it.
KvLayoutViewportComposite::~KvLayoutViewportComposite() {
  for (KvLayoutViewportComponent* c : m_components) {
    delete c;
  }
}

void KvLayoutViewportComposite::CreateDisplayHandle() {
  // Inactive components are asked too, not just the active one. A component must not call Add from
  // here, as growing the vector would invalidate the loop.
  for (KvLayoutViewportComponent* c : m_components) {
    c->CreateDisplayHandle();
  }
}

KvDisplay* KvLayoutViewportComposite::DisplayHandle() { return m_pActive ? m_pActive->DisplayHandle() : nullptr; }

KcDbObjectId KvLayoutViewportComposite::ActiveViewRecordId() {
  return m_pActive ? m_pActive->ActiveViewRecordId() : KcDbObjectId::kNull;
}

KcDbObjectId KvLayoutViewportComposite::LayoutBackgroundId() {
  return m_pActive ? m_pActive->LayoutBackgroundId() : KcDbObjectId::kNull;
}

KcDbObjectId KvLayoutViewportComposite::getBlockTableRecordId() {
  return m_pActive ? m_pActive->getBlockTableRecordId() : KcDbObjectId::kNull;
}

KcDbObjectId KvLayoutViewportComposite::GeLayoutId() {
  return m_pActive ? m_pActive->GeLayoutId() : KcDbObjectId::kNull;
}

void KvLayoutViewportComposite::Add(KvLayoutViewportComponent* component) {
  // The destructor deletes each entry, so a pointer listed twice would be deleted twice, and
  // listing this object would make it delete itself.
  if (component && component != this &&
      std::find(m_components.begin(), m_components.end(), component) == m_components.end()) {
    // Adding does not activate: the forwarders keep answering null until SetActive is called.
    m_components.push_back(component);
  }
}

bool KvLayoutViewportComposite::SetActive(KvLayoutViewportComponent* component) {
  if (component && std::find(m_components.begin(), m_components.end(), component) == m_components.end()) {
    // The previous active component stays in place on failure.
    return false;
  }
  m_pActive = component;
  return true;
}
