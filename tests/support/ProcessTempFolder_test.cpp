// The temporary folder of a test program: its own, inside the one it was given, inherited by what it
// starts, and gone with its files at the end, with the given folder back in place.
#include "tests/support/ProcessTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string Pid() {
#if defined(_WIN32)
  return std::to_string(::GetCurrentProcessId());
#else
  return std::to_string(::getpid());
#endif
}

//! The temporary folder without the closing separator Windows spells it with (which its stat refuses).
fs::path Temp() {
  const fs::path temp = fs::temp_directory_path();
  return temp.filename().empty() ? temp.parent_path() : temp;
}

//! Clears the variable naming the folder of the running program while it lives, so that a new folder
//! is made as in a program of its own.
class AsANewProgram {
 public:
  AsANewProgram() {
    const char* given = std::getenv("KV_TEST_PROCESS_TEMP");
    m_given = given != nullptr ? given : "";
    Set("");
  }
  ~AsANewProgram() { Set(m_given); }
  AsANewProgram(const AsANewProgram&) = delete;
  AsANewProgram& operator=(const AsANewProgram&) = delete;

 private:
  static void Set(const std::string& value) {
#if defined(_WIN32)
    ::SetEnvironmentVariableA("KV_TEST_PROCESS_TEMP", value.empty() ? nullptr : value.c_str());
    _putenv(("KV_TEST_PROCESS_TEMP=" + value).c_str());
#else
    if (value.empty()) {
      ::unsetenv("KV_TEST_PROCESS_TEMP");
    } else {
      ::setenv("KV_TEST_PROCESS_TEMP", value.c_str(), 1);
    }
#endif
  }
  std::string m_given;
};

}  // namespace

TEST(ProcessTempFolderTest, TheRunningProgramHasAFolderOfItsOwn) {
  const fs::path temp = Temp();
  EXPECT_TRUE(fs::is_directory(temp));
  EXPECT_EQ(temp.filename().string().rfind("kvtest-" + Pid() + "-", 0), 0u) << temp;
}

TEST(ProcessTempFolderTest, AFolderIsInheritedAndRemovedWithItsFilesByItsMaker) {
  const fs::path program = Temp();
  fs::path made;
  {
    AsANewProgram fresh;
    kvtest::ProcessTempFolder folder;
    made = folder.path();
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(fs::equivalent(made.parent_path(), program)) << "inside the folder it was given";
    EXPECT_TRUE(fs::equivalent(Temp(), made));
    std::ofstream(made / "fixed-name.txt") << "scratch";
    {
      kvtest::ProcessTempFolder child;  // a death test's child finds it set
      EXPECT_EQ(child.path(), made);
    }
    EXPECT_TRUE(fs::exists(made / "fixed-name.txt")) << "a child leaves the folder to its maker";
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::equivalent(Temp(), program)) << "the given folder is back";
}
