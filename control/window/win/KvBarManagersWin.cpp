// The Windows-only entries of the bar managers: update passes through the class layer's command-UI
// objects and context menus prepared by the caller.
#include "control/window/CKvMenuBarManager.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvMenuKit_p.h"
#include "control/window/KvPopMenuBarManager.h"

#include "afx/win/afxwin.h"

namespace {

//! Asks `query` for the id of `ui` and, when the id is the manager's, sets its enabled state.
template <class Manager>
int Answer(const Manager& manager, CCmdUI* ui) {
  if (ui == nullptr) {
    return 0;
  }
  bool enabled = false;
  const int mine = manager.QueryCommandUI(static_cast<int>(ui->m_nID), enabled);
  if (mine != 0) {
    ui->Enable(enabled ? TRUE : FALSE);
  }
  return mine;
}

}  // namespace

int CToolBarManager::UpdateCommandUI(CCmdUI* ui) { return Answer(*this, ui); }

int CKvMenuBarManager::UpdateCommandUI(CCmdUI* ui) { return Answer(*this, ui); }

int KvPopMenuBarManager::UpdateCommandUI(CCmdUI* ui) { return Answer(*this, ui); }

int KvPopMenuBarManager::TrackMenu(CMenu** menu, int screenX, int screenY, double x, double y, double z) {
  Clear();
  if (menu == nullptr || *menu == nullptr) {
    return 0;
  }
  m_kit->AdoptPopup(*menu);
  *menu = nullptr;
  return Show(screenX, screenY, x, y, z);
}
