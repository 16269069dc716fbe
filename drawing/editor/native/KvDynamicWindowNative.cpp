// Natively there are no windows: no dynamic-input window can be made, so no input starts, and the
// calls on windows have nothing to act on.
#include "drawing/editor/KvDynamicWindow_p.h"

namespace KvDynamicWindows {

KvDynamicWindow* Make(KvViewArx*, KvDynamicInput*, bool) { return nullptr; }
void Destroy(KvDynamicWindow*) {}
bool IsField(KvDynamicWindow*) { return false; }
void Reset(KvDynamicWindow*, KvDynamicInput*) {}
bool Exists(KvDynamicWindow*) { return false; }
bool IsVisible(KvDynamicWindow*) { return false; }
void Show(KvDynamicWindow*, bool) {}
int SetTextAndPos(KvDynamicWindow*, int, int, const CString&, bool, void**) { return 0; }
RECT ScreenRect(KvDynamicWindow*) { return RECT{0, 0, 0, 0}; }
void MoveTo(KvDynamicWindow*, int, int) {}
void SetActive(KvDynamicWindow*, bool) {}
bool IsActive(KvDynamicWindow*) { return false; }
bool IsEditing(KvDynamicWindow*) { return false; }
void BeginEdit(KvDynamicWindow*, const MSG*) {}
void EndEdit(KvDynamicWindow*) {}
CString GetText(KvDynamicWindow*) { return CString(); }
void* BeginDefer(int) { return nullptr; }
void EndDefer(void*) {}
bool ViewScreenRect(KvViewArx*, RECT&) { return false; }
bool ViewToScreen(KvViewArx*, const CPoint&, CPoint&) { return false; }

}  // namespace KvDynamicWindows
