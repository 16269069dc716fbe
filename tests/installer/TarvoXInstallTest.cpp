// The installer control under Wine (each test run has a prefix of its own): its registration lays the
// carried files down under the Windows folder byte for byte as the build made them and registers the
// control shell (the tests' stand-in) once from there, through regsvr32 as through the export; the
// current directory is put back; a target held open keeps its bytes and fails the result; the
// unregistration and the type library answer as the control's identity says.
#include <windows.h>

#include <olectl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ManifestRow {
  std::string folder;
  std::string name;
  fs::path source;
};

std::vector<ManifestRow> manifest() {
  std::vector<ManifestRow> rows;
  std::ifstream in(KV_INSTALL_MANIFEST);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    ManifestRow row;
    std::string source;
    std::getline(fields, row.folder, '\t');
    std::getline(fields, row.name, '\t');
    std::getline(fields, source);
    row.source = source;  // a Unix path of the build folder, which Wine maps through its Z: drive
    rows.push_back(row);
  }
  return rows;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path windowsFolder() {
  wchar_t buffer[MAX_PATH] = {};
  ::GetWindowsDirectoryW(buffer, MAX_PATH);
  return fs::path(buffer);
}

fs::path root() { return windowsFolder() / "Tarvo52.11.0.0.2"; }

fs::path installer() {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path() / "TarvoXInstall.ocx";
}

using Entry = HRESULT(STDAPICALLTYPE*)();

HRESULT callExport(const char* name) {
  HMODULE library = ::LoadLibraryW(installer().c_str());
  EXPECT_NE(library, nullptr);
  if (!library) {
    return E_FAIL;
  }
  auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
  const HRESULT result = entry ? entry() : E_NOTIMPL;
  ::FreeLibrary(library);
  return result;
}

//! The lines of the stand-in's record: one current directory per registration.
std::vector<std::wstring> shellCalls() {
  const std::string bytes = bytesOf(root() / "TarvoX.calls");
  std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
  std::vector<std::wstring> lines;
  std::wistringstream in(text);
  for (std::wstring line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

//! Runs `command` in `folder`; its exit code (-1 when it did not start or end within two minutes).
long runIn(const fs::path& folder, std::wstring command) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
    return -1;
  }
  const bool ended = ::WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0;
  DWORD code = 1;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return ended ? static_cast<long>(code) : -1;
}

void expectInstalled(const std::vector<ManifestRow>& rows) {
  for (const ManifestRow& row : rows) {
    const fs::path installed = (row.folder.empty() ? root() : root() / row.folder) / row.name;
    const std::string expected = bytesOf(row.source);
    ASSERT_FALSE(expected.empty()) << row.source;
    EXPECT_TRUE(bytesOf(installed) == expected) << installed;
  }
  // The shape font copied into Shx too; nothing left under a temporary name.
  EXPECT_EQ(bytesOf(root() / "Shx" / "txt.shx"), bytesOf(root() / "txt.shx"));
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root())) {
    EXPECT_EQ(entry.path().string().find(".tmp-install"), std::string::npos) << entry.path();
  }
  for (const char* folder : {"Shx", "Shx/hztxt", "Shx/vedevor", "Blk"}) {
    EXPECT_TRUE(fs::is_directory(root() / folder)) << folder;
  }
}

TEST(TarvoXInstallTest, UnregisteringWhatWasNeverRegisteredFailsAtTheTypeLibrary) {
  EXPECT_EQ(callExport("DllUnregisterServer"), SELFREG_E_TYPELIB);
}

TEST(TarvoXInstallTest, RegistrationLaysTheSystemDownAndRegistersTheShellOnce) {
  const std::vector<ManifestRow> rows = manifest();
  ASSERT_GE(rows.size(), 20u);
  std::error_code ignored;
  fs::remove_all(root(), ignored);
  const fs::path before = fs::current_path();

  ASSERT_EQ(callExport("DllRegisterServer"), S_OK);
  EXPECT_EQ(fs::current_path(), before) << "the current directory is put back";
  expectInstalled(rows);
  ASSERT_EQ(shellCalls().size(), 1u);
  EXPECT_EQ(fs::path(shellCalls()[0]), root()) << "the shell registers from the root folder";

  // Again, through regsvr32 as a user runs it: the same folder, the shell registered a second time.
  EXPECT_EQ(runIn(before, L"regsvr32 /s \"" + installer().wstring() + L"\""), 0);
  expectInstalled(rows);
  EXPECT_EQ(shellCalls().size(), 2u);
}

// The folder laid down works: the host program put into it runs on the libraries there (Windows looks
// in the program's own folder first) and draws the sample drawing through the installed bridge.
TEST(TarvoXInstallTest, TheInstalledLibrariesOpenAndDrawADrawing) {
  ASSERT_EQ(callExport("DllRegisterServer"), S_OK);
  const fs::path bin = installer().parent_path();
  std::error_code ignored;
  fs::copy_file(bin / "tarvo-host.exe", root() / "tarvo-host.exe", fs::copy_options::overwrite_existing, ignored);
  ASSERT_FALSE(ignored) << ignored.message();
  const fs::path picture = root() / "sample.png";
  fs::remove(picture, ignored);
  const std::wstring command = L"\"" + (root() / "tarvo-host.exe").wstring() + L"\" render \"" +
                               (bin / "samples" / "sample.dxf").wstring() + L"\" -o \"" + picture.wstring() + L"\"";
  EXPECT_EQ(runIn(root(), command), 0);
  const std::string png = bytesOf(picture);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  fs::remove(root() / "tarvo-host.exe", ignored);
  fs::remove(picture, ignored);
}

TEST(TarvoXInstallTest, ATargetHeldOpenKeepsItsBytesAndFailsTheResult) {
  ASSERT_EQ(callExport("DllRegisterServer"), S_OK);
  const fs::path held = root() / "KvFile52.dll";
  const std::string old = "held by a running host";
  { std::ofstream(held, std::ios::binary | std::ios::trunc) << old; }
  HANDLE file = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(callExport("DllRegisterServer"), SELFREG_E_CLASS);
  ::CloseHandle(file);
  EXPECT_EQ(bytesOf(held), old);
  // The rest was written all the same, and a later run mends the file.
  EXPECT_EQ(bytesOf(root() / "KvDxf52.dll").empty(), false);
  EXPECT_EQ(callExport("DllRegisterServer"), S_OK);
  EXPECT_NE(bytesOf(held), old);
}

TEST(TarvoXInstallTest, TheTypeLibraryHoldsTheAboutBoxAtItsStandardId) {
  ITypeLib* library = nullptr;
  ASSERT_EQ(::LoadTypeLib(installer().c_str(), &library), S_OK);
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  const GUID expected = {0x17CB05FE, 0xA92F, 0x43A1, {0x98, 0xBB, 0x72, 0xAB, 0xA8, 0x8A, 0xCA, 0xF1}};
  EXPECT_TRUE(IsEqualGUID(attributes->guid, expected));
  EXPECT_EQ(attributes->wMajorVerNum, 1);
  EXPECT_EQ(attributes->wMinorVerNum, 0);
  library->ReleaseTLibAttr(attributes);
  const GUID dispatch = {0x8ED0F6AB, 0x76B6, 0x4F85, {0x93, 0x85, 0x96, 0xDE, 0x55, 0x87, 0xBA, 0xBE}};
  ITypeInfo* info = nullptr;
  ASSERT_EQ(library->GetTypeInfoOfGuid(dispatch, &info), S_OK);
  MEMBERID id = 0;
  OLECHAR name[] = L"AboutBox";
  LPOLESTR names[] = {name};
  EXPECT_EQ(info->GetIDsOfNames(names, 1, &id), S_OK);
  EXPECT_EQ(id, -552);
  info->Release();
  library->Release();
}

}  // namespace

namespace {

bool keyExists(const wchar_t* key) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  ::RegCloseKey(opened);
  return true;
}

void makeKey(const wchar_t* key) {
  HKEY made = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &made, nullptr), ERROR_SUCCESS)
      << key;
  ::RegCloseKey(made);
}

// What a caller registered of the control (its type library, classes and ProgIDs) goes; a neighbour's
// class stays.
TEST(TarvoXInstallTest, UnregisteringRemovesOnlyTheControlsOwnRegistration) {
  ITypeLib* library = nullptr;
  ASSERT_EQ(::LoadTypeLibEx(installer().c_str(), REGKIND_REGISTER, &library), S_OK);
  library->Release();
  const wchar_t* own[] = {L"CLSID\\{9D1FA5FB-9715-49E2-8E07-F33BA18842BF}", L"TARVOXINSTALL.TarvoXInstallCtrl.1",
                          L"CLSID\\{6CFEFDC8-8CA4-4B12-A651-C61F7655A7FC}", L"TARVOXINSTALL.TarvoXInstallPropPage.1"};
  const wchar_t* neighbour = L"CLSID\\{0D0D0D0D-1111-2222-3333-444455556666}";
  for (const wchar_t* key : own) {
    makeKey(key);
  }
  makeKey(neighbour);
  EXPECT_EQ(callExport("DllUnregisterServer"), S_OK);
  for (const wchar_t* key : own) {
    EXPECT_FALSE(keyExists(key)) << key;
  }
  EXPECT_TRUE(keyExists(neighbour));
  const GUID id = {0x17CB05FE, 0xA92F, 0x43A1, {0x98, 0xBB, 0x72, 0xAB, 0xA8, 0x8A, 0xCA, 0xF1}};
  ITypeLib* registered = nullptr;
  EXPECT_TRUE(FAILED(::LoadRegTypeLib(id, 1, 0, 0, &registered)));
  // Nothing left to unregister: the type library step fails again.
  EXPECT_EQ(callExport("DllUnregisterServer"), SELFREG_E_TYPELIB);
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, neighbour);
}

}  // namespace
