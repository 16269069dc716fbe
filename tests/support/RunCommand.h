// Running a command line from a test (natively): its exit status and what it printed.
#pragma once

#include <cstdio>
#include <string>

namespace kvtest {

//! Runs `command` through the shell; its wait status (0 when it exited with 0), and its standard output and
//! error appended to `output`. -1 when it cannot be started.
inline int RunCommand(const std::string& command, std::string& output) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    return -1;
  }
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    output += buffer;
  }
  return pclose(pipe);
}

}  // namespace kvtest
