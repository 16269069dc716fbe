// The aerial-view command's temporary message command.
#include "control/view/win/TempDsViewerCommand.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/view/win/CDsViewerClientDialog.h"
#include "control/view/win/CDsViewerDialog.h"
#include "control/view/win/KvViewRecordReactors.h"

#include "kernel/core/KvDocBase.h"

#include "afx/win/afxwin.h"

// Ties the floating aerial view to the lifetime of a command. OnBeginCommand creates the dialog
// and then attaches this object as a view-record reactor; from then on objectClose passes view
// changes to the dialog's client. OnEndCommand detaches before it destroys the dialog, so no
// notification arrives during teardown.
TempDsViewerCommand::TempDsViewerCommand(KvDocBase* doc) : CTempMessageCommand(doc) {}

TempDsViewerCommand::~TempDsViewerCommand() { delete m_pDialog; }

void TempDsViewerCommand::OnBeginCommand() {
  CTempMessageCommand::OnBeginCommand();
  {
    // The inner block ends this scope right after the dialog is created and shown, before the
    // reactor is attached.
    TarvoCorePlatform::ResourceScope resources;
    m_pDialog = new CDsViewerDialog(m_pDoc);
    COcxDlg* control = TarvoCallbacks::ControlOf(m_pDoc);
    CWnd* parent = control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
    // When creation fails the dialog object stays without a window, which is why later steps test
    // the handle as well as the pointer.
    if (m_pDialog->Create(CDsViewerDialog::IDD, parent)) {
      m_pDialog->ShowWindow(SW_SHOW);
    }
  }
  KvViewRecordReactors::Attach(m_pDoc, this);
}

void TempDsViewerCommand::OnEndCommand(bool forced) {
  KvViewRecordReactors::Detach(m_pDoc, this);
  if (m_pDialog != nullptr && ::IsWindow(m_pDialog->GetSafeHwnd())) {
    m_pDialog->DestroyWindow();
  }
  delete m_pDialog;
  // The destructor deletes this pointer again, so it must be null once the command has ended.
  m_pDialog = nullptr;
  CTempMessageCommand::OnEndCommand(forced);
}

long TempDsViewerCommand::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }
long TempDsViewerCommand::OnViewLButtonUp(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }
long TempDsViewerCommand::OnViewMButtonDblClk(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }
long TempDsViewerCommand::OnViewRButtonDown(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }
long TempDsViewerCommand::OnViewRButtonUp(unsigned /*flags*/, KcGePoint2d /*point*/) { return 1; }

void TempDsViewerCommand::objectClose(const KcDbObject* dbObj) {
  if (m_pDialog != nullptr && ::IsWindow(m_pDialog->GetSafeHwnd()) &&
      KvViewRecordReactors::IsViewRecordWritten(dbObj) && m_pDialog->GetClient() != nullptr &&
      ::IsWindow(m_pDialog->GetClient()->GetSafeHwnd())) {
    m_pDialog->GetClient()->UpdateViewRect();
  }
}
