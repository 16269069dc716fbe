// The small system helpers (see the header for the two binaries that compile them).
#include "afx/cmdbars/KvSystemHelpers.h"

// Answers small questions about the running system; the shared object below holds no data, so it
// needs no set-up before use.
CMyMultiMonitor MyMultiMonitor;

BOOL CMySystemVersion::IsWin7OrGreater() {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  // RtlGetVersion is looked up at run time and reports the real version, regardless of the
  // application's manifest.
  auto fn = ntdll ? reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")))
                  : nullptr;
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (fn == nullptr || fn(&info) != 0) return FALSE;
  // Windows 7 is version 6.1, so 6.0 fails while 6.1 and 10.0 pass.
  return info.dwMajorVersion > 6 || (info.dwMajorVersion == 6 && info.dwMinorVersion >= 1);
}

CMyModuleHandle::~CMyModuleHandle() {
  if (m_module) ::FreeLibrary(m_module);
}

HMODULE CMyModuleHandle::Get(PCXSTR name) {
  // Once a module is loaded, later names are ignored; a failed load is tried again.
  if (m_module == nullptr && name != nullptr) m_module = ::LoadLibraryW(afx::W(name));
  return m_module;
}

CRect CMyMultiMonitor::GetWorkArea() const {
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!::GetMonitorInfoW(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &mi)) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return CRect(work);
  }
  return CRect(mi.rcWork);
}
