// Natively there are no windows: the dialogs do not open.
#include "control/api/TarvoFileApi.h"
#include "control/api/TarvoLinetypeApi.h"
#include "control/dialogs/KvDialogs.h"

// Answers for the dialogs where none can be shown: the functions return at once, with false or an
// empty string where a result is due, and leave their reference arguments unchanged, so a caller
// sees the same as no choice.
bool KvShowLayerManager() { return false; }

CString TarvoFileApi::DoPreviewFileDialog(int, PCXSTR, PCXSTR, unsigned long, PCXSTR, CWnd*, PCXSTR, int) {
  return CString();
}

bool KvShowDrawTextDialog(CString&, CString&) { return false; }

bool KvShowObliqueDimDialog(CString&) { return false; }

bool KvShowInsertImageDialog(KvInsertImageForm&, double, double) { return false; }

void KvShowDrawSetDialog(KvDocArx*, COcxDlg*, int) {}
bool KvShowWebFileDialog(CString&) { return false; }

bool TarvoLinetypeApi::ShowLoadLinetypeDialog(CString&, CString&, CString&, CWnd*) { return false; }
