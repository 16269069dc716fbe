// Natively there are no windows: the rectangle index gets no host dialog, and every call answers as
// for an index whose window was never made.
#include "control/graph/KvSearchSpaceImp.h"

namespace KvSearchSpaceHost {

CSearchSpaceDialog* NewDialog() { return nullptr; }
void DeleteDialog(CSearchSpaceDialog*) {}
bool HasWindow(const CSearchSpaceDialog*) { return false; }
bool MakeWindow(CSearchSpaceDialog*) { return false; }
void Show(CSearchSpaceDialog*, bool) {}
COcxDlg* ControlOf(const CSearchSpaceDialog*) { return nullptr; }

}  // namespace KvSearchSpaceHost
