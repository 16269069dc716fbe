// The dialogs' entries on Windows.
#include "control/dialogs/KvDialogs.h"

#include "control/api/CLocalResource.h"
#include "control/api/COcxDlg.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/dialogs/win/CDrawTextDialog.h"
#include "control/dialogs/win/CLayerManagerDialog.h"
#include "control/dialogs/win/CObliqueDimDialog.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

namespace {

//! The active document's control window, the parent of the commands' dialogs.
CWnd* ActiveControl() {
  COcxDlg* control = TarvoCallbacks::ControlOf(Kv::ActiveDoc());
  return control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
}

}  // namespace

bool KvShowLayerManager() {
  KvRunLayerManager();
  return true;
}

bool KvShowDrawTextDialog(CString& text, CString& angle) {
  const CLocalResource resources;
  CDrawTextDialog dialog(ActiveControl());
  dialog.m_text = text;
  dialog.m_angle = angle;
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  text = dialog.m_text;
  angle = dialog.m_angle;
  return true;
}

bool KvShowObliqueDimDialog(CString& angle) {
  const CLocalResource resources;
  CObliqueDimDialog dialog(angle, ActiveControl());
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  angle = dialog.m_angle;
  return true;
}
