// The platform of tarvo-host on Windows: wide arguments, the module's own path, and the bridge
// KvDwg52.dll loaded by the drawing library as the product loads it.
#include "tools/host/HostPlatform.h"

#include "drawing/database/KvFormatLibraries.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "afx/core/afxpath.h"

#include <windows.h>
// CommandLineToArgvW needs the Windows headers first.
#include <shellapi.h>

#include <io.h>

#include <cstdio>
#include <cstdlib>

namespace {

CString FromWide(const wchar_t* text) {
  return CString(reinterpret_cast<const char16_t*>(text), static_cast<int>(wcslen(text)));
}

}  // namespace

namespace HostPlatform {

std::vector<CString> Arguments(int, char**) {
  std::vector<CString> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; wide != nullptr && i < count; ++i) {
    args.push_back(FromWide(wide[i]));
  }
  LocalFree(wide);
  return args;
}

CString ProgramFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  if (n == 0 || n >= std::size(path)) {
    return u".";
  }
  CString full = FromWide(path);
  const int slash = full.ReverseFind(u'\\');
  return slash > 0 ? full.Left(slash) : CString(u".");
}

bool ErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

bool LoadComponent(CString& error) {
  ArxBuiltInClasses::registerAll();
  if (!IOdbd2::AtuoLoadOdbd() || IOdbd2::registered() == nullptr) {
    error = u"KvDwg52.dll was not found beside the drawing library";
    return false;
  }
  return true;
}

void UnloadComponent() { IOdbd2::UnLoadOdbd(); }

void EndProcess(int status) {
  std::fflush(nullptr);
  // Not ExitProcess: the libraries' detach handlers would still tear down what they hold.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  std::abort();  // not reached: a process that terminates itself does not come back
}

}  // namespace HostPlatform
