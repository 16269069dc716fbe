// The control core's module and its panel window classes.
#include "control/window/win/KvShellWin_p.h"

namespace KvShellWin {

HINSTANCE ControlModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ControlModule), &module);
  return module;
}

bool RegisterClassOnce(PCXSTR name, UINT style, HCURSOR cursor, HBRUSH background) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ControlModule();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszClassName = afx::W(name);
  return AfxRegisterClass(&wc) != FALSE;
}

}  // namespace KvShellWin
