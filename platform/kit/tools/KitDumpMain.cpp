// kitdump FILE: prints what the kit reads from a drawing file (see KitDumpProgram.h).
#include "kit/testing/KitDumpProgram.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
// (after <windows.h>)
#  include <shellapi.h>
#endif

int main(int argc, char** argv) {
  std::vector<OdString> args;
#if defined(_WIN32)
  // Wide arguments, so file names outside the ANSI code page arrive whole.
  (void)argv;
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) {
      args.emplace_back(reinterpret_cast<const OdChar*>(wide[i]));
    }
    LocalFree(wide);
  }
#else
  for (int i = 1; i < argc; ++i) {
    args.push_back(OdString::fromUtf8(argv[i]));
  }
#endif
  (void)argc;
  std::string out;
  std::string err;
  const int code = kitDumpRun(args, out, err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return code;
}
