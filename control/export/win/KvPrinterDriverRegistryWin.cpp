// The PDF printer's driver data in the registry under HKEY_LOCAL_MACHINE: "Folder" (REG_SZ with its
// terminating zero, read up to 260 characters) and the flags "UseDefFileName", "Overwrite" and
// "OpenFile" (REG_DWORD).
#include "control/export/TarvoConvertPdf.h"

#include <windows.h>

namespace {

constexpr DWORD kFolderChars = 260;
const REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

class OpenKey {
 public:
  explicit OpenKey(int key) {
    const CString path = KvPrinterDriverRegistry::KeyPath(key);
    if (path.IsEmpty() || ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<LPCWSTR>(path.GetString()), 0, kAccess,
                                          &m_key) != ERROR_SUCCESS) {
      m_key = nullptr;
    }
  }
  ~OpenKey() {
    if (m_key != nullptr) {
      ::RegCloseKey(m_key);
    }
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

bool readFlag(HKEY key, const wchar_t* name, bool& flag) {
  DWORD type = 0, value = 0, size = sizeof value;
  if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof value) {
    flag = value != 0;
    return true;
  }
  return false;
}

bool writeFlag(HKEY key, const wchar_t* name, bool flag) {
  const DWORD value = flag ? 1 : 0;
  return ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

}  // namespace

namespace KvPrinterDriverRegistry {

CString KeyPath(int key) {
  static const XCHAR* const paths[3] = {
      u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData",
      u"SYSTEM\\ControlSet001\\Control\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData",
      u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData"};
  return key >= 0 && key < 3 ? CString(paths[key]) : CString();
}

bool Read(int key, KvPrinterDriverData& data) {
  OpenKey open(key);
  if (open.get() == nullptr) {
    return false;
  }
  data.overwrite = data.useDefFileName = data.openFile = false;
  wchar_t folder[kFolderChars + 1] = {};
  DWORD type = 0, size = kFolderChars * sizeof(wchar_t);
  // A string of even length ending in its zero replaces the text; anything else leaves it.
  if (::RegQueryValueExW(open.get(), L"Folder", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size) ==
          ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size % 2 == 0 && size >= 2 && folder[size / 2 - 1] == 0) {
    data.folder = CString(reinterpret_cast<const XCHAR*>(folder));
  }
  readFlag(open.get(), L"UseDefFileName", data.useDefFileName);
  readFlag(open.get(), L"Overwrite", data.overwrite);
  readFlag(open.get(), L"OpenFile", data.openFile);
  return true;
}

bool Write(int key, const KvPrinterDriverData& data) {
  OpenKey open(key);
  if (open.get() == nullptr) {
    return false;
  }
  const DWORD bytes = static_cast<DWORD>((data.folder.GetLength() + 1) * sizeof(wchar_t));
  if (::RegSetValueExW(open.get(), L"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.folder.GetString()),
                       bytes) != ERROR_SUCCESS) {
    return false;
  }
  writeFlag(open.get(), L"UseDefFileName", data.useDefFileName);
  writeFlag(open.get(), L"Overwrite", data.overwrite);
  writeFlag(open.get(), L"OpenFile", data.openFile);
  return true;
}

void SetForTest(int /*key*/, bool /*exists*/, bool /*refusesWrites*/) {}

bool IsHidden(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.wstring().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace KvPrinterDriverRegistry
