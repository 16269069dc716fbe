// Fuzz entry of tarvo-host's outside input: the bytes as NUL-separated arguments (UTF-8) for the command
// line, and as the head of a file whose version is told.
#include "tools/host/HostCommandLine.h"
#include "tools/host/HostVersions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<CString> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(CString::FromUtf8(current.c_str()));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(CString::FromUtf8(current.c_str()));
  HostCommand command;
  CString error;
  HostCommandLine::Parse(args, command, error);
  HostVersions::OfBytes(reinterpret_cast<const char*>(data), size);
  return 0;
}
