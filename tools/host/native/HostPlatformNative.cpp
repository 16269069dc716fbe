// The platform of tarvo-host natively: UTF-8 arguments, /proc/self/exe, the statically linked bridge.
#include "tools/host/HostPlatform.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/startup/ArxBuiltInClasses.h"

#include "afx/core/afxpath.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace HostPlatform {

std::vector<CString> Arguments(int argc, char** argv) {
  std::vector<CString> args;
  for (int i = 1; i < argc; ++i) {
    args.push_back(CString::FromUtf8(argv[i]));
  }
  return args;
}

CString ProgramFolder() {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? CString(u".") : afx::FromNativePath(CString::FromUtf8(self.parent_path().string().c_str()));
}

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

bool LoadComponent(CString& error) {
  ArxBuiltInClasses::registerAll();
  if (!Init()) {
    error = u"the DWG bridge did not start";
    return false;
  }
  return true;
}

void UnloadComponent() { Uninit(); }

}  // namespace HostPlatform
