// Where the control lets Windows look for modules: after its start-up a module named without a folder
// is never taken from the current folder, and its file dialogs leave the current folder as it was.
#include "control/commands/KvFileCommands.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "base/KvProcessFiles.h"

#include "afx/test/win/CommonDialogScript.h"
#include "afx/win/afxdlgs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

std::wstring Wide(const CString& text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.GetString()), static_cast<size_t>(text.GetLength()));
}

std::filesystem::path ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

class ModuleSearchTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
};

// A drawing's folder made current must not supply a module that is asked for by name.
TEST_F(ModuleSearchTest, AModuleInTheCurrentFolderIsNotLoadedByName) {
  const kvtest::ScratchFolder folder(Kv::GetTempPathW() + u"kv-module-search");
  const std::filesystem::path probe = std::filesystem::path(Wide(folder.path())) / L"kvcwdprobe.dll";
  std::filesystem::copy_file(ProgramFolder() / L"libwinpthread-1.dll", probe);
  wchar_t previous[MAX_PATH] = {};
  ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, previous), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryW(probe.parent_path().c_str()));
  HMODULE byName = ::LoadLibraryW(L"kvcwdprobe.dll");
  ::SetCurrentDirectoryW(previous);
  HMODULE byPath = ::LoadLibraryW(probe.c_str());
  EXPECT_EQ(byName, nullptr) << "taken from the current folder";
  EXPECT_NE(byPath, nullptr) << "a module given with its folder still loads";
  for (HMODULE module : {byName, byPath}) {
    if (module != nullptr) {
      ::FreeLibrary(module);
    }
  }
}

TEST_F(ModuleSearchTest, TheFileDialogsLeaveTheCurrentFolder) {
  for (const bool open : {true, false}) {
    afx::test::CommonDialogScript script;
    script.file(u"C:\\drawings\\a.dwg");
    KvFileCommands::FileDialogRequest request;
    request.open = open;
    request.filter = u"Drawings (*.dwg)|*.dwg||";
    request.extension = u"dwg";
    request.folder = u"C:\\";
    CString path;
    ASSERT_TRUE(KvFileCommands::AskFile(request, path));
    EXPECT_EQ(path, CString(u"C:\\drawings\\a.dwg"));
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_NE(script.seen()[0].flags & OFN_NOCHANGEDIR, 0u) << (open ? "open" : "save");
  }
}

}  // namespace
