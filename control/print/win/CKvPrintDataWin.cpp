// The print settings' common dialogs and the system's default printer setup.
#include "control/print/CKvPrintDataPlatform_p.h"

#include "kernel/core/KvDocBase.h"

#include "afx/win/afxdlgs.h"
#include "afx/win/afxwin.h"

namespace CKvPrintDataPlatform {

// Runs the printer and page setup dialogs over two global memory handles, one for the device mode
// and one for the device names. Each run lends the caller's handles to the dialog and takes back
// whatever handles the dialog holds at the end, after a cancel too, since a dialog may replace the
// blocks while it is open. The result code goes back unchanged, with the extended error beside it.
bool DefaultBlocks(HGLOBAL& devMode, HGLOBAL& devNames) {
  CPrintDialog dialog(TRUE);
  if (!dialog.GetDefaults()) {
    return false;
  }
  devMode = dialog.m_pd.hDevMode;
  devNames = dialog.m_pd.hDevNames;
  return devMode != nullptr && devNames != nullptr;
}

INT_PTR RunPageSetup(CWnd* parent, HGLOBAL& devMode, HGLOBAL& devNames, CRect& margins, DWORD& error) {
  CPageSetupDialog dialog(PSD_MARGINS, parent);
  // Exactly one unit is left set, so margins travel in hundredths of a millimetre whatever the
  // locale: 25.4 mm is 2540.
  dialog.m_psd.Flags &= ~(PSD_INWININIINTLMEASURE | PSD_INTHOUSANDTHSOFINCHES);
  dialog.m_psd.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
  dialog.m_psd.hDevMode = devMode;
  dialog.m_psd.hDevNames = devNames;
  dialog.m_psd.rtMargin = margins;
  const INT_PTR result = dialog.DoModal();
  error = (result == IDOK || result == IDCANCEL) ? 0 : CommDlgExtendedError();
  devMode = dialog.m_psd.hDevMode;
  devNames = dialog.m_psd.hDevNames;
  // After a cancel the caller's margins stay as they were.
  if (result == IDOK) {
    margins = dialog.m_psd.rtMargin;
  }
  return result;
}

INT_PTR RunPrintSetup(CWnd* parent, HGLOBAL& devMode, HGLOBAL& devNames, DWORD& error) {
  CPrintDialog dialog(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                      parent);
  dialog.m_pd.hDevMode = devMode;
  dialog.m_pd.hDevNames = devNames;
  const INT_PTR result = dialog.DoModal();
  error = (result == IDOK || result == IDCANCEL) ? 0 : CommDlgExtendedError();
  devMode = dialog.m_pd.hDevMode;
  devNames = dialog.m_pd.hDevNames;
  return result;
}

CWnd* ActiveControlWindow() {
  KvDocBase* doc = Kv::ActiveDoc();
  HWND window = doc != nullptr ? doc->GetControlWnd() : nullptr;
  return window != nullptr ? CWnd::FromHandle(window) : nullptr;
}

}  // namespace CKvPrintDataPlatform
