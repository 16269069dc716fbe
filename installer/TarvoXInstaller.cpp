// The installation.
#include "installer/TarvoXInstaller.h"

#include "installer/TarvoXInstallTable.h"

#include <olectl.h>

#include <string>

namespace TarvoXInstall {

namespace {

std::wstring wide(const char* text) {
  std::wstring out;
  for (; *text; ++text) {
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
  }
  return out;
}

void debug(const std::wstring& text) { ::OutputDebugStringW(text.c_str()); }

std::wstring windowsFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const UINT length = ::GetWindowsDirectoryW(buffer, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

class Installation {
 public:
  explicit Installation(HMODULE self) : m_self(self), m_root(windowsFolder() + L"\\" + wide(kRootFolder)) {}

  HRESULT run();

 private:
  std::wstring folderPath(const char* folder) const { return *folder ? m_root + L"\\" + wide(folder) : m_root; }
  void makeFolder(const char* folder) { ::CreateDirectoryW(folderPath(folder).c_str(), nullptr); }
  void writeRows(bool (*wanted)(const InstallRow&));
  void writeRow(const InstallRow& row);
  bool putInPlace(const std::wstring& temporary, const std::wstring& target);
  void copyFont(const char* file);
  void registerShell();
  void fail(const std::wstring& what) {
    debug(L"TarvoXInstall: " + what);
    m_failed = true;
  }

  HMODULE m_self;
  std::wstring m_root;
  bool m_failed = false;
};

bool inRoot(const InstallRow& row) { return !*row.folder; }
bool inShx(const InstallRow& row) { return std::string(row.folder).rfind("Shx", 0) == 0; }
bool inBlk(const InstallRow& row) { return std::string(row.folder) == "Blk"; }

HRESULT Installation::run() {
  if (m_root.size() <= wide(kRootFolder).size() + 1) {
    debug(L"TarvoXInstall: no Windows folder");
    return SELFREG_E_CLASS;
  }
  makeFolder("");
  writeRows(inRoot);
  makeFolder("Shx");
  std::size_t fonts = 0;
  const char* const* names = copiedFonts(fonts);
  for (std::size_t i = 0; i < fonts; ++i) {
    copyFont(names[i]);
  }
  makeFolder("Shx\\hztxt");
  makeFolder("Shx\\vedevor");
  writeRows(inShx);
  makeFolder("Blk");
  writeRows(inBlk);
  registerShell();
  return m_failed ? SELFREG_E_CLASS : S_OK;
}

void Installation::writeRows(bool (*wanted)(const InstallRow&)) {
  std::size_t count = 0;
  const InstallRow* rows = installRows(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (wanted(rows[i])) {
      writeRow(rows[i]);
    }
  }
}

bool Installation::putInPlace(const std::wstring& temporary, const std::wstring& target) {
  if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  ::DeleteFileW(temporary.c_str());
  return false;
}

void Installation::writeRow(const InstallRow& row) {
  const std::wstring name = wide(row.file);
  if (!row.carried) {
    return;  // a module outside this system: nothing to lay down
  }
  HRSRC found = ::FindResourceW(m_self, MAKEINTRESOURCEW(row.resource), L"INSTALLDATA");
  HGLOBAL loaded = found ? ::LoadResource(m_self, found) : nullptr;
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  const DWORD size = found ? ::SizeofResource(m_self, found) : 0;
  if (!bytes) {
    fail(L"no resource " + std::to_wstring(row.resource) + L" for " + name);
    return;
  }
  const std::wstring target = folderPath(row.folder) + L"\\" + name;
  const std::wstring temporary = target + L".tmp-install";
  HANDLE file =
      ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    fail(L"cannot create " + temporary);
    return;
  }
  DWORD written = 0;
  const bool whole = ::WriteFile(file, bytes, size, &written, nullptr) && written == size && ::FlushFileBuffers(file);
  ::CloseHandle(file);
  if (!whole) {
    ::DeleteFileW(temporary.c_str());
    fail(L"cannot write " + temporary);
    return;
  }
  if (!putInPlace(temporary, target)) {
    fail(L"cannot replace " + target + L" (kept as it was)");
  }
}

void Installation::copyFont(const char* file) {
  const std::wstring source = m_root + L"\\" + wide(file);
  const std::wstring target = folderPath("Shx") + L"\\" + wide(file);
  const bool exists = ::GetFileAttributesW(source.c_str()) != INVALID_FILE_ATTRIBUTES;
  debug(std::wstring(exists ? L"OK" : L"NO") + L"S:" + source + L",D:" + target);
  if (!exists) {
    return;  // its row already said so
  }
  const std::wstring temporary = target + L".tmp-install";
  if (!::CopyFileW(source.c_str(), temporary.c_str(), FALSE) || !putInPlace(temporary, target)) {
    ::DeleteFileW(temporary.c_str());
    fail(L"cannot copy " + source + L" to " + target);
  }
}

void Installation::registerShell() {
  wchar_t previous[MAX_PATH] = {};
  const DWORD kept = ::GetCurrentDirectoryW(MAX_PATH, previous);
  ::SetCurrentDirectoryW(m_root.c_str());
  const std::wstring shell = m_root + L"\\TarvoX.ocx";
  // The full path of the file just written, its own folder first for what it loads.
  HMODULE library = ::LoadLibraryExW(shell.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library) {
    fail(L"Reg TarvoX.ocx Fialid");
  } else {
    using Register = HRESULT(STDAPICALLTYPE*)();
    auto entry = reinterpret_cast<Register>(reinterpret_cast<void*>(::GetProcAddress(library, "DllRegisterServer")));
    if (!entry || FAILED(entry())) {
      fail(L"lpDllEntryPoint Reg TarvoX.ocx Fialid");
    } else {
      debug(L"Reg TarvoX.ocx OK");
    }
    ::FreeLibrary(library);
  }
  if (kept > 0 && kept < MAX_PATH) {
    ::SetCurrentDirectoryW(previous);
  }
}

}  // namespace

HRESULT install(HMODULE self) { return Installation(self).run(); }

}  // namespace TarvoXInstall
