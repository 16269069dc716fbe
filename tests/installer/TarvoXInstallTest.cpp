// The installer control under Wine, on a prefix made fresh for the program (scripts/winelib.sh): its
// registration lays the carried files down under the Windows folder byte for byte as the build made
// them, and nothing else, nothing of the modules outside the system, and registers the control shell
// (the tests' stand-in) once from there, through regsvr32 as through the export; the current
// directory is put back; the installed folder runs the control with every plug-in and draws a
// drawing; a target held open keeps its bytes and fails the result; a library that lacks a row's
// resource fails the result, names the row on the debug output and lays nothing of it down; the
// unregistration and the type library answer as the control's identity says.
#include <windows.h>

#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ManifestRow {
  std::string folder;
  std::string name;
  //! Empty for a module outside the system, of which nothing may be laid down.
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

//! The file's bytes in one read (the libraries are large); empty when it cannot be read.
std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    return std::string();
  }
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return in ? bytes : std::string();
}

std::string utf8(const std::wstring& text) {
  std::string out(text.size() * 3, '\0');
  out.resize(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr));
  return out;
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

HRESULT callExport(const char* name, const fs::path& path = installer()) {
  HMODULE library = ::LoadLibraryW(path.c_str());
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

fs::path installedPath(const ManifestRow& row) {
  return (row.folder.empty() ? root() : root() / row.folder) / row.name;
}

//! The folder holds the manifest's files with the build's bytes and nothing else but the stand-in's
//! record.
void expectInstalled(const std::vector<ManifestRow>& rows) {
  std::vector<fs::path> expected;
  expected.push_back((root() / "TarvoX.calls").lexically_normal());
  for (const ManifestRow& row : rows) {
    const fs::path installed = installedPath(row);
    if (row.source.empty()) {
      EXPECT_FALSE(fs::exists(installed)) << installed << ": a module outside the system";
      continue;
    }
    expected.push_back(installed.lexically_normal());
    const std::string bytes = bytesOf(row.source);
    ASSERT_FALSE(bytes.empty()) << row.source;
    EXPECT_TRUE(bytesOf(installed) == bytes) << installed << " differs from " << row.source;
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root())) {
    if (entry.is_regular_file()) {
      EXPECT_NE(std::find(expected.begin(), expected.end(), entry.path().lexically_normal()), expected.end())
          << entry.path() << " was laid down but is no row of the table";
    }
  }
  for (const char* folder : {"Shx", "Shx/hztxt", "Shx/vedevor", "Blk"}) {
    EXPECT_TRUE(fs::is_directory(root() / folder)) << folder;
  }
}

struct ToolBarFile {
  //! The header's name, upper-cased as the toolbar manager keys it (UTF-8).
  std::string name;
  //! Rows after the header that are no comments.
  int rows = 0;
};

//! A toolbar file as its own text says: the rows are lines, "//" and ";" start comments, the header's
//! fourth quoted text names the toolbar; the file is in the Chinese code page.
ToolBarFile readToolBarFile(const fs::path& path) {
  const std::string bytes = bytesOf(path);
  std::wstring text(bytes.size(), L'\0');
  text.resize(::MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                    static_cast<int>(text.size())));
  ToolBarFile out;
  std::wistringstream in(text);
  bool header = true;
  for (std::wstring line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(L" \t\r");
    if (start == std::wstring::npos || line.compare(start, 2, L"//") == 0 || line[start] == L';') {
      continue;
    }
    if (!header) {
      ++out.rows;
      continue;
    }
    header = false;
    std::vector<std::size_t> quotes;
    for (std::size_t at = line.find(L'"'); at != std::wstring::npos; at = line.find(L'"', at + 1)) {
      quotes.push_back(at);
    }
    // Type, module, dock side, name: the fourth quoted text (the colour is not quoted).
    if (quotes.size() >= 8) {
      std::wstring name = line.substr(quotes[6] + 1, quotes[7] - quotes[6] - 1);
      ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
      char utf8[256] = {};
      ::WideCharToMultiByte(CP_UTF8, 0, name.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
      out.name = utf8;
    }
  }
  return out;
}

//! The texts of each language of the language file, as the generator lays it out: a language's
//! member opens a line of its own one blank in, its texts are the lines two blanks in.
std::map<std::string, int> languageTexts(const fs::path& path) {
  std::map<std::string, int> counts;
  std::istringstream in(bytesOf(path));
  std::string language;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(" \"", 0) == 0) {
      language = line.substr(2, line.find('"', 2) - 2);
      counts[language] = 0;
    } else if (line.rfind("  \"", 0) == 0 && !language.empty()) {
      ++counts[language];
    }
  }
  return counts;
}

//! The aliases of the alias file: the quoted texts of each row after its command.
int aliasCount(const fs::path& path) {
  std::istringstream in(bytesOf(path));
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("(", 0) == 0) {
      const int quotes = static_cast<int>(std::count(line.begin(), line.end(), '"'));
      count += quotes > 2 ? quotes / 2 - 1 : 0;
    }
  }
  return count;
}

// The folder laid down works: the small host put into it runs on the libraries there (Windows looks
// in the program's own folder first), the control system loads the bridge, the format modules and
// every plug-in from there, reads a shared sample drawing through the installed bridge and draws it.
void expectTheFolderRunsTheControl() {
  const fs::path host = root() / "TarvoXInstallHost.exe";
  std::error_code failed;
  fs::copy_file(installer().parent_path() / "TarvoXInstallHost.exe", host, fs::copy_options::overwrite_existing,
                failed);
  ASSERT_FALSE(failed) << failed.message();
  const fs::path report = root() / "host.txt";
  const fs::path picture = root() / "host.bmp";
  const fs::path drawing = fs::path(KV_SHARED_TEST_DATA) / "dwg" / "2000_entities-2d.dwg";
  ASSERT_TRUE(fs::exists(drawing)) << drawing;
  const long status = runIn(root(), L"\"" + host.wstring() + L"\" \"" + report.wstring() + L"\" \"" +
                                        drawing.wstring() + L"\" \"" + picture.wstring() + L"\"");
  const std::string text = bytesOf(report);
  EXPECT_EQ(status, 0) << text;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  auto has = [&lines](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
  };
  // Each module from the installed folder (the report gives the folders as Windows names them).
  char rootName[MAX_PATH] = {};
  ::WideCharToMultiByte(CP_UTF8, 0, root().c_str(), -1, rootName, MAX_PATH, nullptr, nullptr);
  for (const char* module :
       {"Tarvo52.dll", "KvArx52.dll", "KvKernel52.dll", "KvDwg52.dll", "KvDxf52.dll", "KvFile52.dll", "KvKvxDbg52.kvx",
        "KvEdit52.kvx", "Showcase52.kvx", "KvExpressTools52.kvx"}) {
    EXPECT_TRUE(has(std::string("module ") + module + ": " + rootName)) << module << "\n" << text;
  }
  for (const char* loaded : {"成功 加载KvDwg52", "加载 KvKvxDbg模块成功", "成功 加载KvDxf52.dll", "成功 加载KvFile52",
                             "加载 KvEdit模块成功", "加载 Showcase模块成功", "加载 KvExpressTools模块成功"}) {
    EXPECT_TRUE(has(loaded)) << loaded << "\n" << text;
  }
  EXPECT_FALSE(has("模块失败") || has("没有 加载")) << text;
  // Every toolbar file of the folder but the browsing mode's made its toolbar, a button or separator a
  // row after the header.
  for (const fs::directory_entry& entry : fs::directory_iterator(root())) {
    const std::wstring file = entry.path().filename().wstring();
    if (entry.path().extension() != ".kvt" || file == L"Tarvo-Browner_ToolBar.kvt") {
      continue;
    }
    const ToolBarFile toolbar = readToolBarFile(entry.path());
    EXPECT_TRUE(has("toolbar " + toolbar.name + ": " + std::to_string(toolbar.rows))) << entry.path() << "\n" << text;
  }
  // The language file's languages load whole (Chinese is the control's own); the alias file was read
  // at start-up.
  const std::map<std::string, int> languages = languageTexts(root() / "tarvolanguage.json");
  ASSERT_EQ(languages.count("en"), 1u);
  for (const auto& [code, count] : languages) {
    EXPECT_GT(count, 0) << code;
    EXPECT_TRUE(has("language " + code + ": " + std::to_string(count))) << code << "\n" << text;
  }
  const int aliases = aliasCount(root() / "QuickCommand.ini");
  EXPECT_GT(aliases, 20);
  EXPECT_TRUE(has("aliases: " + std::to_string(aliases))) << text;
  // The picture: the drawing's ink over the background.
  HBITMAP bitmap = static_cast<HBITMAP>(
      ::LoadImageW(nullptr, picture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(bitmap, nullptr) << picture;
  DIBSECTION section{};
  ASSERT_EQ(::GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidth, 640);
  const auto* bits = static_cast<const unsigned char*>(section.dsBm.bmBits);
  const int pixelBytes = section.dsBm.bmBitsPixel / 8;
  ASSERT_GE(pixelBytes, 3);
  std::size_t background = 0, ink = 0;
  const unsigned char* corner = bits;
  for (int y = 0; y < section.dsBm.bmHeight; ++y) {
    const unsigned char* row = bits + static_cast<std::size_t>(y) * section.dsBm.bmWidthBytes;
    for (int x = 0; x < section.dsBm.bmWidth; ++x) {
      const unsigned char* pixel = row + x * pixelBytes;
      (std::equal(pixel, pixel + 3, corner) ? background : ink) += 1;
    }
  }
  EXPECT_GT(ink, 500u) << "the drawing's entities are drawn";
  EXPECT_GT(background, ink) << "over the background";
  ::DeleteObject(bitmap);
  for (const fs::path& made : {host, report, picture}) {
    fs::remove(made, failed);
  }
}

TEST(TarvoXInstallTest, UnregisteringWhatWasNeverRegisteredFailsAtTheTypeLibrary) {
  EXPECT_EQ(callExport("DllUnregisterServer"), SELFREG_E_TYPELIB);
  EXPECT_NE(runIn(installer().parent_path(), L"regsvr32 /s /u \"" + installer().wstring() + L"\""), 0);
}

// The folder laid down, byte for byte and at work, then laid down again by regsvr32.
TEST(TarvoXInstallTest, RegistrationLaysTheSystemDownAndRegistersTheShellOnce) {
  const std::vector<ManifestRow> rows = manifest();
  ASSERT_GE(rows.size(), 20u);
  std::error_code ignored;
  fs::remove_all(root(), ignored);
  const fs::path before = fs::current_path();

  ASSERT_EQ(callExport("DllRegisterServer"), S_OK);
  EXPECT_EQ(fs::current_path(), before) << "the current directory is put back";
  expectInstalled(rows);
  // Three big fonts of one name, each of its own.
  const std::string big[] = {bytesOf(root() / "Shx" / "gbcbig.shx"), bytesOf(root() / "Shx/hztxt/gbcbig.shx"),
                             bytesOf(root() / "Shx/vedevor/gbcbig.shx")};
  EXPECT_TRUE(big[0] != big[1] && big[1] != big[2] && big[0] != big[2]);
  ASSERT_EQ(shellCalls().size(), 1u);
  EXPECT_EQ(fs::path(shellCalls()[0]), root()) << "the shell registers from the root folder";
  expectTheFolderRunsTheControl();

  // Again, through regsvr32 as a user runs it: the same folder, the shell registered a second time.
  EXPECT_EQ(runIn(before, L"regsvr32 /s \"" + installer().wstring() + L"\""), 0);
  expectInstalled(rows);
  EXPECT_EQ(shellCalls().size(), 2u);
}

TEST(TarvoXInstallTest, ATargetHeldOpenKeepsItsBytesAndFailsTheResult) {
  fs::create_directories(root());
  const fs::path held = root() / "KvFile52.dll";
  const std::string old = "held by a running host";
  { std::ofstream(held, std::ios::binary | std::ios::trunc) << old; }
  HANDLE file = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(callExport("DllRegisterServer"), SELFREG_E_CLASS);
  ::CloseHandle(file);
  EXPECT_EQ(bytesOf(held), old);
  // The rest was written all the same, and a later run mends the file.
  const std::vector<ManifestRow> rows = manifest();
  auto sourceOf = [&rows](const char* name) {
    for (const ManifestRow& row : rows) {
      if (row.folder.empty() && row.name == name) {
        return bytesOf(row.source);
      }
    }
    return std::string();
  };
  EXPECT_TRUE(bytesOf(root() / "KvDxf52.dll") == sourceOf("KvDxf52.dll"));
  EXPECT_EQ(callExport("DllRegisterServer"), S_OK);
  EXPECT_TRUE(bytesOf(held) == sourceOf("KvFile52.dll"));
}

//! What this process writes on the debug output while it lives: OutputDebugString raises an exception
//! that the first vectored handler sees, before a debugger would (the wide form, or the narrow one the
//! wide form passes on to).
class DebugOutput {
 public:
  DebugOutput() : m_handler(::AddVectoredExceptionHandler(1, &DebugOutput::handle)) { s_text.clear(); }
  ~DebugOutput() { ::RemoveVectoredExceptionHandler(m_handler); }
  DebugOutput(const DebugOutput&) = delete;
  DebugOutput& operator=(const DebugOutput&) = delete;
  const std::wstring& text() const { return s_text; }

 private:
  static LONG CALLBACK handle(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (record.NumberParameters < 2 || record.ExceptionInformation[1] == 0) {
      return EXCEPTION_CONTINUE_SEARCH;
    }
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
      s_text += reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]);
    } else if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
      const char* narrow = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
      std::wstring wide(std::strlen(narrow), L'\0');
      wide.resize(::MultiByteToWideChar(CP_ACP, 0, narrow, static_cast<int>(wide.size()), wide.data(),
                                        static_cast<int>(wide.size())));
      s_text += wide;
    } else {
      return EXCEPTION_CONTINUE_SEARCH;
    }
    s_text += L"\n";
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  static inline std::wstring s_text;
  void* m_handler;
};

//! The file offset of `rva` in the mapped image `base`, or 0 when no section holds it.
DWORD fileOffset(const unsigned char* base, DWORD rva) {
  const auto* nt =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    if (rva >= section->VirtualAddress && rva < section->VirtualAddress + section->SizeOfRawData) {
      return rva - section->VirtualAddress + section->PointerToRawData;
    }
  }
  return 0;
}

//! True when the named entry `entry` of the resource tree at `tree` is called `name`.
bool entryNamed(const unsigned char* tree, const IMAGE_RESOURCE_DIRECTORY_ENTRY& entry, const wchar_t* name) {
  const auto* text = reinterpret_cast<const IMAGE_RESOURCE_DIR_STRING_U*>(tree + entry.NameOffset);
  return std::wstring(text->NameString, text->Length) == name;
}

//! A copy of the installer whose resource tree lacks the "INSTALLDATA" entries `missing`, made in a
//! folder of its own as a damaged download would be: each entry is taken out of its directory, the
//! ones after it moved up, so the directory stays sorted for the loader's search; empty when the copy
//! could not be made.
fs::path installerWithout(const std::vector<WORD>& missing) {
  const fs::path folder = fs::temp_directory_path() / "TarvoXInstallDamaged";
  std::error_code failed;
  fs::create_directories(folder, failed);
  const fs::path copy = folder / "TarvoXInstall.ocx";
  fs::copy_file(installer(), copy, fs::copy_options::overwrite_existing, failed);
  HANDLE file = failed
                    ? INVALID_HANDLE_VALUE
                    : ::CreateFileW(copy.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return fs::path();
  }
  HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  auto* base = mapping ? static_cast<unsigned char*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
  std::size_t removed = 0;
  if (base) {
    const auto* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    unsigned char* tree =
        base + fileOffset(base, nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress);
    const auto* types = reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY*>(tree);
    const auto* type = reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY_ENTRY*>(types + 1);
    for (WORD i = 0; i < types->NumberOfNamedEntries; ++i, ++type) {
      if (!entryNamed(tree, *type, L"INSTALLDATA")) {
        continue;
      }
      auto* ids = reinterpret_cast<IMAGE_RESOURCE_DIRECTORY*>(tree + type->OffsetToDirectory);
      auto* first = reinterpret_cast<IMAGE_RESOURCE_DIRECTORY_ENTRY*>(ids + 1) + ids->NumberOfNamedEntries;
      for (WORD id : missing) {
        IMAGE_RESOURCE_DIRECTORY_ENTRY* last = first + ids->NumberOfIdEntries;
        IMAGE_RESOURCE_DIRECTORY_ENTRY* at =
            std::find_if(first, last, [id](const IMAGE_RESOURCE_DIRECTORY_ENTRY& e) { return e.Id == id; });
        if (at != last) {
          std::copy(at + 1, last, at);
          --ids->NumberOfIdEntries;
          ++removed;
        }
      }
    }
    ::UnmapViewOfFile(base);
  }
  if (mapping) {
    ::CloseHandle(mapping);
  }
  ::CloseHandle(file);
  return removed == missing.size() ? copy : fs::path();
}

// A library that lacks the bytes of some rows fails the result and names each row on the debug output;
// nothing of those rows is laid down (not even under a temporary name, nor the root font's copy in
// "Shx"), an old file of such a row stays whole, and everything else is installed and the shell
// registered all the same. The whole library mends the folder afterwards.
TEST(TarvoXInstallTest, ARowWithoutItsResourceFailsTheResultAndIsNamed) {
  const fs::path damaged = installerWithout({220, 270});
  ASSERT_FALSE(damaged.empty()) << "the resources could not be taken out of a copy";
  {
    HMODULE data = ::LoadLibraryExW(damaged.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(::FindResourceW(data, MAKEINTRESOURCEW(220), L"INSTALLDATA"), nullptr);
    EXPECT_NE(::FindResourceW(data, MAKEINTRESOURCEW(227), L"INSTALLDATA"), nullptr);
    ::FreeLibrary(data);
  }
  std::error_code ignored;
  fs::remove_all(root(), ignored);
  fs::create_directories(root() / "Blk");
  const fs::path stamp = root() / "Blk" / "Stamp.dwg";
  const std::string old = "the stamp of an earlier installation";
  { std::ofstream(stamp, std::ios::binary | std::ios::trunc) << old; }

  std::wstring said;
  {
    DebugOutput output;
    EXPECT_EQ(callExport("DllRegisterServer", damaged), SELFREG_E_CLASS);
    said = output.text();
  }
  EXPECT_NE(said.find(L"no resource 220 for hztxt.shx"), std::wstring::npos) << utf8(said);
  EXPECT_NE(said.find(L"no resource 270 for Stamp.dwg"), std::wstring::npos) << utf8(said);
  EXPECT_EQ(bytesOf(stamp), old);
  fs::remove(stamp);
  std::vector<ManifestRow> rows = manifest();
  for (ManifestRow& row : rows) {
    if (row.name == "hztxt.shx" || row.name == "Stamp.dwg") {
      row.source.clear();  // nothing of it may be there
    }
  }
  expectInstalled(rows);
  EXPECT_EQ(shellCalls().size(), 1u);

  // regsvr32 tells its user the registration failed.
  EXPECT_NE(runIn(damaged.parent_path(), L"regsvr32 /s \"" + damaged.wstring() + L"\""), 0);
  EXPECT_FALSE(fs::exists(root() / "hztxt.shx"));

  EXPECT_EQ(callExport("DllRegisterServer"), S_OK);
  expectInstalled(manifest());
  fs::remove_all(damaged.parent_path(), ignored);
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
