// The magnifier command's temporary message command.
#include "control/view/win/TempMagnifyingGlassCommand.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/view/KvMagnifierArea.h"
#include "control/view/win/CMagnifyingGlassClientDialog.h"
#include "control/view/win/CMagnifyingGlassDialog.h"
#include "control/view/win/KvViewRecordReactors.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDocBase.h"

#include "afx/win/afxwin.h"

namespace {

// Runs the magnifier for the length of a command, coordinating the dialog, the view's mouse cursor
// and the rectangle cursor that marks the magnified area. OnBeginCommand sets them up in that
// order and attaches the view-record reactor last; OnEndCommand detaches it first. In between,
// mouse moves and written view records both lead to InvalidateMagnifier.
ViewCursorManager* CursorsOf(KvDocBase* doc) {
  COcxDoc* ocx = dynamic_cast<COcxDoc*>(doc);
  return ocx != nullptr ? ocx->GetViewCursorManager() : nullptr;
}

// The manager keeps the cursor for later use, while ::SetCursor changes the one on screen at once.
// Documents that are not a COcxDoc, or have no manager, keep their cursor.
void MakeViewCursor(KvDocBase* doc, HCURSOR cursor) {
  if (ViewCursorManager* cursors = CursorsOf(doc)) {
    cursors->SetCurrentCursor(cursor);
    ::SetCursor(cursor);
  }
}

}  // namespace

TempMagnifyingGlassCommand::TempMagnifyingGlassCommand(KvDocBase* doc) : CTempMessageCommand(doc) {}

// Frees what is left if the command is destroyed without OnEndCommand; after a normal end both
// pointers are null.
TempMagnifyingGlassCommand::~TempMagnifyingGlassCommand() {
  delete m_pDialog;
  delete m_pCursor;
}

void TempMagnifyingGlassCommand::OnBeginCommand() {
  CTempMessageCommand::OnBeginCommand();
  {
    TarvoCorePlatform::ResourceScope resources;
    m_pDialog = new CMagnifyingGlassDialog(m_pDoc, this);
    COcxDlg* control = TarvoCallbacks::ControlOf(m_pDoc);
    CWnd* parent = control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
    if (m_pDialog->Create(CMagnifyingGlassDialog::IDD, parent)) {
      m_pDialog->ShowWindow(SW_SHOW);
    }
  }
  // The magnifier's cursor is set before the rectangle cursor is constructed; OnEndCommand relies
  // on this order when it undoes the two.
  ShowMagnifierCursor();
  m_pCursor = new KvSpecialCursorForCoustomRect(m_pDoc->DisplayHandle());
  CMagnifyingGlassClientDialog* client = m_pDialog->GetClient();
  // Gives the rectangle its first size from the client as created; without a client window it
  // keeps the size it was constructed with.
  if (client != nullptr && ::IsWindow(client->GetSafeHwnd())) {
    CRect rect;
    client->GetClientRect(&rect);
    FitCursorTo(rect.Width(), rect.Height(), client->GetScale());
  }
  KvViewRecordReactors::Attach(m_pDoc, this);
}

void TempMagnifyingGlassCommand::ShowMagnifierCursor() {
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  if (resources != nullptr) {
    MakeViewCursor(m_pDoc, resources->GetCursor(kCursorIndex));
  }
}

void TempMagnifyingGlassCommand::FitCursorTo(int cx, int cy, double m) {
  // The rectangle cursor exists only from late in OnBeginCommand until OnEndCommand, so a size
  // arriving while the dialog is being created, or after the end, is dropped.
  if (m_pCursor == nullptr) {
    return;
  }
  int w = 0;
  int h = 0;
  KvMagnifierArea::CursorSize(cx, cy, m, w, h);
  m_pCursor->SetCursorWidth(w, h);
}

void TempMagnifyingGlassCommand::OnEndCommand(bool forced) {
  KvViewRecordReactors::Detach(m_pDoc, this);
  // On a forced end or a fast exit no cursor is put back: the rectangle cursor is told not to
  // restore and the default cursor is not set.
  const bool closing = forced || m_pDoc->IsFastExit();
  if (m_pCursor != nullptr && closing) {
    m_pCursor->SetNoRestore();
  }
  // The rectangle cursor puts the drawn cursor back first; the default cursor then replaces the
  // magnifier's, which the rectangle cursor would otherwise restore.
  delete m_pCursor;
  m_pCursor = nullptr;
  if (!closing) {
    if (ViewCursorManager* cursors = CursorsOf(m_pDoc)) {
      MakeViewCursor(m_pDoc, cursors->GetDefaultCursor());
    }
  }
  if (m_pDialog != nullptr && ::IsWindow(m_pDialog->GetSafeHwnd())) {
    m_pDialog->DestroyWindow();
  }
  delete m_pDialog;
  m_pDialog = nullptr;
  CTempMessageCommand::OnEndCommand(forced);
}

void TempMagnifyingGlassCommand::InvalidateMagnifier() {
  if (m_pDialog == nullptr || m_pDialog->GetClient() == nullptr) {
    return;
  }
  if (::IsWindow(m_pDialog->GetClient()->GetSafeHwnd())) {
    m_pDialog->GetClient()->Invalidate(TRUE);
  }
}

long TempMagnifyingGlassCommand::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }
long TempMagnifyingGlassCommand::OnViewLButtonUp(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }
long TempMagnifyingGlassCommand::OnViewRButtonDown(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }
long TempMagnifyingGlassCommand::OnViewRButtonUp(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }

// Returns 0, unlike the click handlers, so the move is not held back from the main view.
long TempMagnifyingGlassCommand::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d /*point*/) {
  InvalidateMagnifier();
  return 0;
}

void TempMagnifyingGlassCommand::objectClose(const KcDbObject* dbObj) {
  // Other objects, and records closed without changes, cause no repaint.
  if (m_pDialog != nullptr && ::IsWindow(m_pDialog->GetSafeHwnd()) &&
      KvViewRecordReactors::IsViewRecordWritten(dbObj)) {
    InvalidateMagnifier();
  }
}
