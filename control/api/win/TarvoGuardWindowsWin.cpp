// The message-cycle guard's answers from the window system on Windows.
#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "control/api/TarvoData.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/KvControlShell.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"

#include <windows.h>

namespace TarvoCorePlatform {

CTarvoMessageCycleSafeProc::Windows GuardWindows() {
  CTarvoMessageCycleSafeProc::Windows windows;
  windows.controlWindow = [](KvDocBase* doc) -> HWND {
    const TarvoData& data = Tarvo52::Data();
    const COcxDlg* control = data.m_instances ? data.m_instances->FindByDocument(doc) : nullptr;
    return control && control->HasValidWindow() ? control->GetSafeHwnd() : nullptr;
  };
  windows.isInside = [](HWND control, HWND wnd) { return wnd == control || ::IsChild(control, wnd) != FALSE; };
  windows.parent = [](HWND wnd) { return ::GetParent(wnd); };
  windows.send = [](HWND wnd, UINT message) { return ::SendMessageW(wnd, message, 0, 0); };
  windows.post = [](const MSG& msg) { ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam); };
  windows.isAltDown = [] { return ::GetKeyState(VK_MENU) < 0; };
  windows.isDynamicInputEditing = [](KvDocBase* doc) {
    return doc != nullptr && doc->GetCmdFace()->GetDynamicInput()->IsEnableEdit();
  };
  // The command line's input in the control's window; keys pass where they are without one.
  windows.commandLineWindow = [](KvDocBase* doc) -> HWND {
    const TarvoData& data = Tarvo52::Data();
    const COcxDlg* control = data.m_instances ? data.m_instances->FindByDocument(doc) : nullptr;
    const auto* shell = control != nullptr ? dynamic_cast<const KvControlShell*>(control->GetHooks()) : nullptr;
    const CCmdChildDlg* line = shell != nullptr ? shell->GetCommandLine() : nullptr;
    return line != nullptr ? line->GetInputHwnd() : nullptr;
  };
  return windows;
}

}  // namespace TarvoCorePlatform
