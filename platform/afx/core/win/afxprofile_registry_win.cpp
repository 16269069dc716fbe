// The registry profile store: HKEY_CURRENT_USER\Software\<company>\<application>\<section>\<entry>.
#include "afx/core/afxapp.h"

#include "afx/core/afxcrt.h"

#include <cstring>
#include <vector>

namespace {

// Closes a key on every path out of a function.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (m_key) ::RegCloseKey(m_key);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  // Each object takes one open or create call at most, since a second would overwrite m_key and
  // lose the first handle. A failed call leaves m_key null, and the destructor then closes
  // nothing.
  bool open(const CString& path, REGSAM access) {
    return ::RegOpenKeyExW(HKEY_CURRENT_USER, afx::W(path.GetString()), 0, access, &m_key) == ERROR_SUCCESS;
  }
  bool create(const CString& path) {
    return ::RegCreateKeyExW(HKEY_CURRENT_USER, afx::W(path.GetString()), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr) == ERROR_SUCCESS;
  }
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

// The type and bytes of a value; false when the section or entry is missing.
bool queryValue(const CString& sectionPath, PCXSTR entry, DWORD& type, std::vector<BYTE>& data) {
  Key key;
  if (!key.open(sectionPath, KEY_READ)) return false;
  for (int attempt = 0; attempt < 4; ++attempt) {  // the value may grow between the two calls
    DWORD size = 0;
    if (::RegQueryValueExW(key.get(), afx::W(entry), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    data.resize(size);
    // The second call reads the type again, so type and bytes belong to the same version of the
    // value. ERROR_MORE_DATA means it grew after its size was read, and the loop asks for the size
    // afresh.
    const LONG rc =
        ::RegQueryValueExW(key.get(), afx::W(entry), nullptr, &type, data.empty() ? nullptr : data.data(), &size);
    if (rc == ERROR_SUCCESS) {
      // The value may also have shrunk, so the vector is cut to the bytes really returned.
      data.resize(size);
      return true;
    }
    if (rc != ERROR_MORE_DATA) return false;
  }
  return false;
}

// Creates the missing parts of the path, so the first write to a section also makes its key. Reads
// go through open instead and leave the registry unchanged.
bool setValue(const CString& sectionPath, PCXSTR entry, DWORD type, const BYTE* data, DWORD bytes) {
  Key key;
  if (!key.create(sectionPath)) return false;
  return ::RegSetValueExW(key.get(), afx::W(entry), 0, type, data, bytes) == ERROR_SUCCESS;
}

}  // namespace

CRegistryProfileStore::CRegistryProfileStore(PCXSTR company, PCXSTR application) {
  m_keyPath = u"Software\\";
  m_keyPath += company;
  m_keyPath += u"\\";
  m_keyPath += application;
}

CRegistryProfileStore::~CRegistryProfileStore() = default;

namespace {
CString sectionPath(const CString& base, PCXSTR section) {
  CString path(base);
  path += u"\\";
  path += section;
  return path;
}
}  // namespace

// Returns def for a null name, a missing entry, another type or a wrong size. The size check must
// precede the memcpy, which reads four bytes whatever was stored.
int CRegistryProfileStore::GetInt(PCXSTR section, PCXSTR entry, int def) {
  if (section == nullptr || entry == nullptr) return def;
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!queryValue(sectionPath(m_keyPath, section), entry, type, data)) return def;
  if (type != REG_DWORD || data.size() != sizeof(DWORD)) return def;
  DWORD value = 0;
  std::memcpy(&value, data.data(), sizeof value);
  return static_cast<int>(value);
}

bool CRegistryProfileStore::WriteInt(PCXSTR section, PCXSTR entry, int value) {
  if (section == nullptr || entry == nullptr) return false;
  // The bits are kept as they are: -1 is stored as 0xFFFFFFFF, and the cast in GetInt turns it
  // back into -1.
  const DWORD bits = static_cast<DWORD>(value);
  return setValue(sectionPath(m_keyPath, section), entry, REG_DWORD, reinterpret_cast<const BYTE*>(&bits), sizeof bits);
}

CString CRegistryProfileStore::GetString(PCXSTR section, PCXSTR entry, PCXSTR def) {
  if (section == nullptr || entry == nullptr) return CString(def);
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!queryValue(sectionPath(m_keyPath, section), entry, type, data)) return CString(def);
  // Text of type REG_EXPAND_SZ is returned as stored, so a %NAME% reference in it stays
  // unexpanded.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return CString(def);
  // Stored text need not end with a NUL, and its size may be odd: take whole units up to the first NUL.
  const std::size_t units = data.size() / sizeof(char16_t);
  // Five stored bytes give two units and the odd byte is dropped. Copying into char16_t storage
  // also avoids reading the byte buffer through a pointer of another type.
  std::vector<char16_t> text(units);
  if (units > 0) std::memcpy(text.data(), data.data(), units * sizeof(char16_t));
  std::size_t length = 0;
  while (length < units && text[length] != 0) ++length;
  return CString(text.data(), static_cast<int>(length));
}

// Null arguments select a deletion: a null entry removes the whole section with its subkeys, a
// null value removes one entry. Deleting what does not exist counts as success.
bool CRegistryProfileStore::WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) {
  if (section == nullptr) return false;
  const CString path = sectionPath(m_keyPath, section);
  if (entry == nullptr) {
    const LONG rc = ::RegDeleteTreeW(HKEY_CURRENT_USER, afx::W(path.GetString()));
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return false;
    // RegDeleteTree empties the key; the key itself goes separately.
    const LONG gone = ::RegDeleteKeyW(HKEY_CURRENT_USER, afx::W(path.GetString()));
    return gone == ERROR_SUCCESS || gone == ERROR_FILE_NOT_FOUND;
  }
  if (value == nullptr) {
    Key key;
    if (!key.open(path, KEY_SET_VALUE)) return true;  // no section: nothing to delete
    const LONG rc = ::RegDeleteValueW(key.get(), afx::W(entry));
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }
  // The size is in bytes and includes the terminating NUL: "ab" takes (2 + 1) * 2 = 6.
  const DWORD bytes = static_cast<DWORD>((afx::wcslen(value) + 1) * sizeof(char16_t));
  return setValue(path, entry, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
}

bool CRegistryProfileStore::GetBinary(PCXSTR section, PCXSTR entry, std::vector<BYTE>& data) {
  data.clear();
  if (section == nullptr || entry == nullptr) return false;
  DWORD type = 0;
  if (!queryValue(sectionPath(m_keyPath, section), entry, type, data) || type != REG_BINARY) {
    // When only the type is wrong, queryValue has already filled data. Clearing it keeps the rule
    // that a false result comes with an empty vector.
    data.clear();
    return false;
  }
  return true;
}

bool CRegistryProfileStore::WriteBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) {
  // A null pointer is accepted with a count of zero, which stores an empty value.
  if (section == nullptr || entry == nullptr || (data == nullptr && bytes != 0)) return false;
  return setValue(sectionPath(m_keyPath, section), entry, REG_BINARY, data, bytes);
}
