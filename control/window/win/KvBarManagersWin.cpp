// The Windows-only entries of the bar managers: update passes through the class layer's command-UI
// objects and context menus prepared by the caller.
#include "control/window/CKvMenuBarManager.h"
#include "control/window/CToolBarManager.h"
#include "control/window/KvMenuKit_p.h"
#include "control/window/KvPopMenuBarManager.h"

#include "afx/win/afxwin.h"

namespace {

int Answer(int mine, bool enabled, CCmdUI* ui) {
  if (mine != 0) {
    ui->Enable(enabled ? TRUE : FALSE);
  }
  return mine;
}

}  // namespace

int CToolBarManager::UpdateCommandUI(CCmdUI* ui) {
  bool enabled = false;
  return ui == nullptr ? 0 : Answer(QueryCommandUI(static_cast<int>(ui->m_nID), enabled), enabled, ui);
}

int CKvMenuBarManager::UpdateCommandUI(CCmdUI* ui) {
  bool enabled = false;
  return ui == nullptr ? 0 : Answer(QueryCommandUI(static_cast<int>(ui->m_nID), enabled), enabled, ui);
}

int KvPopMenuBarManager::UpdateCommandUI(CCmdUI* ui) {
  bool enabled = false;
  return ui == nullptr ? 0 : Answer(QueryCommandUI(static_cast<int>(ui->m_nID), enabled), enabled, ui);
}

int KvPopMenuBarManager::TrackMenu(CMenu** menu, int screenX, int screenY, double x, double y, double z) {
  Clear();
  if (menu == nullptr || *menu == nullptr) {
    return 0;
  }
  m_kit->AdoptPopup(*menu);
  *menu = nullptr;
  return Show(screenX, screenY, x, y, z);
}
