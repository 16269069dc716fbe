// KvSearchSpace: the definitions of what KvSearchSpace.h declares (described there).
#include "control/graph/KvSearchSpace.h"

#include "control/graph/KvSearchSpaceImp.h"

#include "drawing/runtime/KvCommandNoOps.h"

#include <vector>

// Forwards the rectangle calls to the index inside the shared implementation object and drives the
// window through the host functions. Index() binds the index to the dialog's current control at
// each call, so Create must have made the window before Add, Modify, Erase, ZoomE or SSGet can
// have an effect. The defaulted copies point to the same object, so a rectangle added through one
// copy can be changed through another.
KvSearchSpace::KvSearchSpace() : m_pImp(std::make_shared<KvSearchSpaceImp>()) {}

KvSearchSpace::~KvSearchSpace() = default;

KvSearchSpace::KvSearchSpace(const KvSearchSpace& other) = default;

KvSearchSpace& KvSearchSpace::operator=(const KvSearchSpace& other) = default;

int KvSearchSpace::Create() {
  CSearchSpaceDialog* dialog = m_pImp->Dialog();
  // HasWindow is tested first so that a second Create stops here and never makes another window.
  if (KvSearchSpaceHost::HasWindow(dialog) || !KvSearchSpaceHost::MakeWindow(dialog)) {
    return 0;
  }
  // Registered only once the control exists; Add tags its lines with this application name.
  Kv::kcdbRegApp(KvSearchSpaceIndex::kAppName);
  return 1;
}

int KvSearchSpace::Show(int show) {
  CSearchSpaceDialog* dialog = m_pImp->Dialog();
  if (!KvSearchSpaceHost::HasWindow(dialog)) {
    return 0;
  }
  KvSearchSpaceHost::Show(dialog, show != 0);
  return 1;
}

std::int64_t KvSearchSpace::Add(const KcGePoint2d& first, const KcGePoint2d& second, std::int64_t hostId, int& redraw) {
  return m_pImp->Index().Add(first, second, hostId, redraw);
}

int KvSearchSpace::Modify(std::int64_t key, const KcGePoint2d& first, const KcGePoint2d& second, int& redraw) {
  return m_pImp->Index().Modify(key, first, second, redraw);
}

int KvSearchSpace::Erase(std::int64_t key, int& redraw, int erase) { return m_pImp->Index().Erase(key, redraw, erase); }

int KvSearchSpace::ZoomE() { return m_pImp->Index().ZoomE(); }

int KvSearchSpace::SSGet(const KcGePoint2d& first, const KcGePoint2d& second, CArray<std::int64_t, std::int64_t>& ids) {
  std::vector<std::int64_t> found;
  m_pImp->Index().SSGet(first, second, found);
  for (const std::int64_t id : found) {
    ids.Add(id);
  }
  return ids.GetSize() > 0 ? 1 : 0;
}
