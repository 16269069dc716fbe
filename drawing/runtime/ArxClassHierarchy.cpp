// ArxClassHierarchy: registration, removal and lookup of run-time classes.
#include "drawing/runtime/ArxClassHierarchy.h"

#include "drawing/runtime/ArxKernelLink_p.h"

#include <vector>

ArxClassHierarchy::ArxClassHierarchy() {
  m_pRoot = new KcRxClass();
  m_pRoot->m_name = u"KcRxObject";
  m_byName.emplace(m_pRoot->m_name, m_pRoot);
}

ArxClassHierarchy::~ArxClassHierarchy() {
  // Every descriptor is in the name index, so it alone reaches them all.
  for (auto& entry : m_byName) {
    delete entry.second;
  }
}

KcRxClass* ArxClassHierarchy::registerClass(const CString& name, const CString& parentName, KcRxCreateFunc creator,
                                            PCXSTR dxfName, std::int32_t fileVar, std::int32_t var,
                                            std::int32_t proxyFlags, PCXSTR appName, bool systemEntity,
                                            bool setModifyFlag, std::int16_t fileId) {
  KcRxClass* found = findByName(name);
  if (found && !ArxKernelLink::isRunningAtIE()) {
    return found;
  }
  KcRxClass* parent = findByName(parentName);
  if (!parent) {
    return nullptr;
  }
  KcRxClass* cls = found ? found : new KcRxClass();
  cls->m_pParent = parent;
  cls->m_name = name;
  cls->m_pfnCreate = creator;
  cls->m_dxfName = dxfName ? dxfName : u"";
  cls->m_nFileVar = fileVar;
  cls->m_nVar = var;
  cls->m_nProxyFlags = proxyFlags;
  if (appName) {
    cls->m_appName = appName;
  }
  cls->m_bSystemEntity = systemEntity;
  cls->m_bSetModifyFlag = setModifyFlag;
  cls->m_nFileId = fileId;

  m_byName.emplace(name, cls);
  if (fileId > 0) {
    m_byFileId.emplace(fileId, cls);  // the first class registered under an id keeps it
  }
  if (!found) {
    if (!parent->m_pFirstChild) {
      parent->m_pFirstChild = cls;
    } else {
      KcRxClass* last = parent->m_pFirstChild;
      while (last->m_pNextSibling) {
        last = last->m_pNextSibling;
      }
      last->m_pNextSibling = cls;
    }
  }
  return cls;
}

bool ArxClassHierarchy::removeClass(const KcRxClass* cls) {
  if (!cls) {
    return false;
  }
  const CString name = cls->name();
  KcRxClass* registered = findByName(name);
  if (!registered || registered == m_pRoot || !registered->m_pParent) {
    return false;
  }
  // The child is found by name in the parent's list, as a copied descriptor may be passed in.
  KcRxClass* parent = registered->m_pParent;
  KcRxClass* previous = nullptr;
  KcRxClass* child = parent->m_pFirstChild;
  while (child && child->m_name != name) {
    previous = child;
    child = child->m_pNextSibling;
  }
  if (!child) {
    return false;
  }
  if (previous) {
    previous->m_pNextSibling = child->m_pNextSibling;
  } else {
    parent->m_pFirstChild = child->m_pNextSibling;
  }
  child->m_pNextSibling = nullptr;
  destroySubtree(child);
  return true;
}

void ArxClassHierarchy::destroySubtree(KcRxClass* top) {
  std::vector<KcRxClass*> pending{top};
  while (!pending.empty()) {
    KcRxClass* cls = pending.back();
    pending.pop_back();
    for (KcRxClass* c = cls->m_pFirstChild; c; c = c->m_pNextSibling) {
      pending.push_back(c);
    }
    auto byName = m_byName.find(cls->m_name);
    if (byName != m_byName.end() && byName->second == cls) {
      m_byName.erase(byName);
    }
    // Only entries that lead to this descriptor go: an id shared with a class registered first
    // stays with that class, and no entry may outlive the descriptor it points at.
    for (auto it = m_byFileId.begin(); it != m_byFileId.end();) {
      it = it->second == cls ? m_byFileId.erase(it) : std::next(it);
    }
    delete cls;
  }
}

KcRxClass* ArxClassHierarchy::findByName(const CString& name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

KcRxClass* ArxClassHierarchy::findByFileId(std::int16_t fileId) const {
  if (fileId <= 0) {
    return nullptr;
  }
  auto it = m_byFileId.find(fileId);
  return it == m_byFileId.end() ? nullptr : it->second;
}
