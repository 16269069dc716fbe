// The main of every test program: GoogleTest's own, with the crash report of tests/support/CrashReport.h,
// so that a program ending in abort() or std::terminate says where, even with stderr redirected. A program
// whose path the system code page cannot spell runs itself again through the short path, where its death
// tests can start. Each program keeps its temporary files in a folder of its own (ProcessTempFolder.h).
#include "tests/support/AnsiPathRelaunch.h"
#include "tests/support/CrashReport.h"
#include "tests/support/ProcessTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  int relaunched = 0;
  if (kvtest::RelaunchUnderAnsiPath(relaunched)) {
    return relaunched;
  }
  const kvtest::ProcessTempFolder temp;
  std::printf("Running main() from %s\n", __FILE__);
  std::fflush(stdout);
  testing::InitGoogleTest(&argc, argv);
  kvtest::InstallCrashReport(argc > 0 ? argv[0] : "test program");
  return RUN_ALL_TESTS();
}
