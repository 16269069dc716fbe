// The dialogs' entries on Windows.
#include "control/dialogs/KvDialogs.h"

#include "control/api/CLocalResource.h"
#include "control/api/COcxDlg.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoFileApi.h"
#include "control/dialogs/win/CDrawSetDialog.h"
#include "control/dialogs/win/CDrawTextDialog.h"
#include "control/dialogs/win/CGetWebFileDialog.h"
#include "control/dialogs/win/CLayerManagerDialog.h"
#include "control/dialogs/win/CObliqueDimDialog.h"
#include "control/dialogs/win/CPreviewFileDialog.h"
#include "control/dialogs/win/KvInsertImageDialog.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

#include <string>

namespace {

//! The active document's control window, the parent of the commands' dialogs.
CWnd* ActiveControl() {
  // Null when no control belongs to the active document; the dialogs are then opened without an
  // explicit parent.
  COcxDlg* control = TarvoCallbacks::ControlOf(Kv::ActiveDoc());
  return control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
}

}  // namespace

bool KvShowLayerManager() {
  // The answer is dropped, so the caller gets true after a cancel and without a database too.
  KvRunLayerManager();
  return true;
}

bool KvShowDrawTextDialog(CString& text, CString& angle) {
  // Declared first, so it is still in place while the dialog loads its template and until the
  // dialog is destroyed.
  const CLocalResource resources;
  CDrawTextDialog dialog(ActiveControl());
  dialog.m_text = text;
  dialog.m_angle = angle;
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  // Both strings change only after OK; a cancel leaves the caller's values as they were.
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

bool KvShowInsertImageDialog(KvInsertImageForm& form, double width, double height) {
  const CLocalResource resources;
  // Only the path goes in from the form; after OK the whole form is replaced by the dialog's.
  KvInsertImageDialog dialog(form.path, width, height, ActiveControl());
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  form = dialog.Form();
  return true;
}

void KvShowDrawSetDialog(KvDocArx* doc, COcxDlg* control, int page) {
  const CLocalResource resources;
  // The given control wins as parent; the active document's is used only when it is null, and the
  // dialog still receives that null control.
  CWnd* parent = control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : ActiveControl();
  CDrawSetDialog dialog(page, doc, control, parent);
  dialog.DoModal();
}

bool KvShowWebFileDialog(CString& address) {
  const CLocalResource resources;
  CGetWebFileDialog dialog(ActiveControl());
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  address = dialog.m_address;
  return true;
}

// The file name argument is not used, and the result is an empty string unless the dialog ended
// with OK.
CString TarvoFileApi::DoPreviewFileDialog(int open, PCXSTR defExt, PCXSTR /*fileName*/, unsigned long flags,
                                          PCXSTR filter, CWnd* parent, PCXSTR initialFolder, int vistaStyle) {
  const CLocalResource resources;
  CPreviewFileDialog dialog(open, defExt, filter, flags, parent, vistaStyle);
  const CString folder = initialFolder != nullptr ? CString(initialFolder) : CString();
  const std::wstring initial(reinterpret_cast<const wchar_t*>(folder.GetString()),
                             static_cast<std::size_t>(folder.GetLength()));
  // A null and an empty folder both leave the initial directory untouched. Otherwise the dialog
  // points into initial, which must live until DoModal returns.
  if (!initial.empty()) {
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
  }
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
