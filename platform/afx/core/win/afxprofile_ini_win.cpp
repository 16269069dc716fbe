// The INI profile store of the Windows build, on the system's private-profile functions (which already
// trim blanks and remove enclosing quotes); the integer rule is ours, so that both builds read alike.
#include "afx/core/afxapp.h"

#include "afx/core/afxprofile_p.h"

#include <vector>

namespace {

// Given as the default: the answer when the entry is missing, which an empty value cannot be confused with.
constexpr wchar_t kMissing[] = L"\x01KvNoEntry\x01";

// Values longer than this are not settings; reading one gives the default.
constexpr DWORD kMaxValueChars = DWORD{1} << 20;

// A new file starts with a UTF-16 byte-order mark, so the system writes it as Unicode and any text
// round-trips whatever the ANSI code page. A bare file name is left to the system (Windows folder).
void createUnicodeFile(const CString& path) {
  if (path.FindOneOf(u"\\/") < 0) return;
  const HANDLE file =
      ::CreateFileW(afx::W(path.GetString()), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;  // exists already (or cannot be made: the write reports it)
  static const BYTE bom[] = {0xFF, 0xFE};
  DWORD written = 0;
  ::WriteFile(file, bom, sizeof bom, &written, nullptr);
  ::CloseHandle(file);
}

}  // namespace

CIniProfileStore::CIniProfileStore(const CString& path) : m_path(path) {}

CIniProfileStore::~CIniProfileStore() = default;

bool CIniProfileStore::readValue(PCXSTR section, PCXSTR entry, CString& value) {
  if (section == nullptr || entry == nullptr) return false;
  std::vector<wchar_t> buf(256);
  for (;;) {
    const DWORD n = ::GetPrivateProfileStringW(afx::W(section), afx::W(entry), kMissing, buf.data(),
                                               static_cast<DWORD>(buf.size()), afx::W(m_path.GetString()));
    // n == size - 1 means the value may have been cut: try again with more room.
    if (n + 1 < buf.size()) {
      value.SetString(afx::U(buf.data()), static_cast<int>(n));
      return value.Compare(afx::U(kMissing)) != 0;
    }
    if (buf.size() >= kMaxValueChars) return false;
    buf.resize(buf.size() * 4);
  }
}

int CIniProfileStore::GetInt(PCXSTR section, PCXSTR entry, int def) {
  CString value;
  return readValue(section, entry, value) ? afx::profile::ParseInt(value) : def;
}

bool CIniProfileStore::WriteInt(PCXSTR section, PCXSTR entry, int value) {
  if (entry == nullptr) return false;
  return WriteString(section, entry, afx::profile::IntText(value));
}

CString CIniProfileStore::GetString(PCXSTR section, PCXSTR entry, PCXSTR def) {
  CString value;
  return readValue(section, entry, value) ? value : CString(def);
}

bool CIniProfileStore::WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) {
  if (section == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  createUnicodeFile(m_path);
  return ::WritePrivateProfileStringW(afx::W(section), entry ? afx::W(entry) : nullptr,
                                      entry && value ? afx::W(value) : nullptr, afx::W(m_path.GetString())) != FALSE;
}

namespace afx::profile {

std::unique_ptr<IProfileStore> MakeDefaultStore(PCXSTR profileName, PCXSTR registryKey) {
  if (registryKey != nullptr && *registryKey != 0)
    return std::make_unique<CRegistryProfileStore>(registryKey, profileName);
  CString name(profileName);
  return std::make_unique<CIniProfileStore>(name.IsEmpty() ? CString(u"kv.ini") : name);
}

}  // namespace afx::profile
