// Death tests start from a folder the system code page cannot spell: the program runs itself again through
// links whose names the code page spells (Windows; elsewhere the paths are bytes and nothing is needed).
#include "tests/support/AnsiPathRelaunch.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(_WIN32)
#  include <windows.h>

#  include <chrono>
#  include <filesystem>
#  include <string>
#endif

namespace {

TEST(AnsiPathDeathTest, TheChildStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::abort(), "");
}

#if defined(_WIN32)

namespace fs = std::filesystem;

fs::path ThisProgram() {
  wchar_t buffer[32768];
  const DWORD n = ::GetModuleFileNameW(nullptr, buffer, 32768);
  return fs::path(std::wstring(buffer, n));
}

// Runs `program` with the arguments in `folder` as its working folder; its exit code, -1 when it cannot start.
int RunProgram(const fs::path& program, const std::wstring& arguments, const fs::path& folder) {
  std::wstring line = L"\"" + program.wstring() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
    return -1;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

TEST(AnsiPathRelaunch, DeathTestsRunFromAFolderOutsideTheCodePage) {
  const fs::path self = ThisProgram();
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path folder = fs::temp_directory_path() / (L"kvtest-\u015D\u00F8\u0111-" + std::to_wstring(stamp));
  ASSERT_FALSE(kvtest::SpeltInAnsiCodePage(folder.c_str()));
  ASSERT_TRUE(fs::create_directories(folder));
  // The program and the runtime libraries beside it.
  for (const fs::directory_entry& entry : fs::directory_iterator(self.parent_path())) {
    const fs::path name = entry.path().filename();
    if (name == self.filename() || (name.wstring().rfind(L"lib", 0) == 0 && name.extension() == L".dll")) {
      fs::copy_file(entry.path(), folder / name);
    }
  }
  const int code = RunProgram(folder / self.filename(), L"--gtest_filter=AnsiPathDeathTest.*", folder);
  std::error_code ec;
  fs::remove_all(folder, ec);
  EXPECT_EQ(code, 0);
}

#endif

}  // namespace
