// The embedded aerial views of the control windows.
#include "control/view/win/TarvoDsViewer.h"

#include "control/api/COcxDlg.h"
#include "control/view/win/CDsViewerClientDialog.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDocBase.h"

#include "afx/win/afxwin.h"

#include <map>
#include <memory>

namespace {

// Keeps aerial views in a process-wide map keyed by the control's address, and the map owns them.
// Of makes an entry on demand, Find only looks one up, and Release erases it, which destroys the
// client window. CreateView has to succeed before the other steps have an effect: each goes
// through IsUsable and quietly does nothing while it is false.
std::map<const COcxDlg*, std::unique_ptr<TarvoDsViewer>>& Viewers() {
  static std::map<const COcxDlg*, std::unique_ptr<TarvoDsViewer>> viewers;
  return viewers;
}

//! The current viewport record of the document opens for read.
bool CurrentViewOpens(KvDocBase* doc) {
  KvDocArx* arx = dynamic_cast<KvDocArx*>(doc);
  KcDbDatabase* database = arx != nullptr ? arx->DataBase() : nullptr;
  // The current viewport id is reached through the database's implementation object, so each link
  // is tested before the record is opened. A document that is not a KvDocArx ends here with false.
  if (database == nullptr || database->GetImp() == nullptr || database->GetImp()->SysVar() == nullptr) {
    return false;
  }
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(database->GetImp()->SysVar()->GetCurViewportId(),
                                                        KcDb::kForRead);
  return record.openStatus() == Kcad::eOk;
}

}  // namespace

TarvoDsViewer::TarvoDsViewer(COcxDlg* control) : m_pControl(control) {}

TarvoDsViewer::~TarvoDsViewer() { delete m_pClient; }

int TarvoDsViewer::CreateView(CWnd* parent, int left, int top, int right, int bottom) {
  if (m_pClient != nullptr) {
    return 1;
  }
  m_pClient = new CDsViewerClientDialog(m_pControl->GetDocument(), parent);
  // A failed creation resets the pointer, so a later call can try again. The result is 1 here too;
  // IsUsable tells whether a window exists.
  if (!m_pClient->CreateClient(parent)) {
    delete m_pClient;
    m_pClient = nullptr;
    return 1;
  }
  // MoveWindow takes a size, not corners: left 10 and right 210 give a width of 200.
  m_pClient->MoveWindow(left, top, right - left, bottom - top);
  m_pClient->ShowWindow(SW_SHOW);
  m_hWnd = m_pClient->GetSafeHwnd();
  return 1;
}

bool TarvoDsViewer::IsUsable() const {
  KvDocBase* doc = m_pControl->GetDocument();
  return doc != nullptr && !doc->IsFastExit() && m_pClient != nullptr && ::IsWindow(m_hWnd);
}

void TarvoDsViewer::HideView(bool hide) {
  if (!IsUsable()) {
    return;
  }
  m_pClient->ShowWindow(hide ? SW_HIDE : SW_SHOW);
  m_pClient->Invalidate();
  // If the viewport record cannot be opened for read, the window is still shown but its marker is
  // not updated.
  if (!hide && CurrentViewOpens(m_pControl->GetDocument())) {
    UpdateViewRect();
  }
}

void TarvoDsViewer::UpdateViewRect() {
  if (IsUsable()) {
    m_pClient->UpdateViewRect();
  }
}

void TarvoDsViewer::UpdateExtents() {
  if (IsUsable() && !m_pClient->IsUpdating()) {
    m_pClient->UpdateExtents();
    m_pClient->CalcTransform();
  }
}

void TarvoDsViewer::Invalidate(bool flag) {
  if (IsUsable() && flag && !m_pClient->IsUpdating()) {
    m_pClient->Invalidate(TRUE);
  }
}

void TarvoDsViewer::MoveView(const RECT& rect) {
  if (IsUsable()) {
    m_pClient->MoveWindow(&rect, TRUE);
  }
}

TarvoDsViewer* TarvoDsViewer::Of(COcxDlg* control) {
  if (control == nullptr) {
    return nullptr;
  }
  // The lookup inserts an empty pointer for a new control, which is filled at once.
  std::unique_ptr<TarvoDsViewer>& viewer = Viewers()[control];
  if (!viewer) {
    viewer = std::make_unique<TarvoDsViewer>(control);
  }
  return viewer.get();
}

TarvoDsViewer* TarvoDsViewer::Find(const COcxDlg* control) {
  const auto it = Viewers().find(control);
  return it != Viewers().end() ? it->second.get() : nullptr;
}

// Pointers obtained earlier from Of or Find dangle after this; an unknown control is ignored.
void TarvoDsViewer::Release(const COcxDlg* control) { Viewers().erase(control); }
