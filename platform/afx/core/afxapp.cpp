// The application object, its profile front end, the memory profile store and the value rules shared
// by the stores.
#include "afx/core/afxapp.h"

#include "afx/core/afxcrt.h"
#include "afx/core/afxhost.h"
#include "afx/core/afxmodule_p.h"
#include "afx/core/afxprofile_p.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// --- Value rules

namespace afx::profile {

// Gives the application object named settings that are kept in a replaceable store. The CWinApp
// profile calls go through GetProfileStore, which builds the default store on first use unless
// SetProfileStore supplied one. The memory store keeps typed values in sections and also logs the
// writes, with one mutex guarding both, while the INI store carries binary data as hex text
// through the helpers here. The application object is also tied to a module state, and the regular
// DLL functions move it to the DLL's own state, run InitInstance and ExitInstance there and undo
// the tie.
int ParseInt(PCXSTR text) { return text ? afx::wtoi(text) : 0; }

CString IntText(int value) {
  const std::string digits = std::to_string(value);
  return CString::FromUtf8(digits.c_str(), static_cast<int>(digits.size()));
}

CString CleanValue(const CString& raw) {
  CString value(raw);
  // Trimming comes first so that quotes surrounded by blanks are recognised. Blanks inside the
  // quotes survive, only one pair is removed, and a single quote character stays as it is.
  value.Trim(u" \t");
  const int n = value.GetLength();
  if (n >= 2 && value[0] == u'"' && value[n - 1] == u'"') value = value.Mid(1, n - 2);
  return value;
}

CString HexText(const BYTE* data, UINT bytes) {
  static const char16_t digits[] = u"0123456789ABCDEF";
  CString text;
  if (data == nullptr || bytes == 0) return text;
  // Every byte takes exactly two characters, high half first: 0x3F becomes "3F".
  XCHAR* out = text.GetBufferSetLength(static_cast<int>(bytes * 2));
  for (UINT i = 0; i < bytes; ++i) {
    out[2 * i] = digits[data[i] >> 4];
    out[2 * i + 1] = digits[data[i] & 0x0F];
  }
  text.ReleaseBuffer(static_cast<int>(bytes * 2));
  return text;
}

namespace {
int hexDigit(XCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}
}  // namespace

bool ParseHex(const CString& text, std::vector<BYTE>& data) {
  data.clear();
  const int n = text.GetLength();
  // An odd length cannot be whole bytes. Empty text passes and yields no bytes.
  if (n % 2 != 0) return false;
  data.reserve(static_cast<std::size_t>(n / 2));
  for (int i = 0; i < n; i += 2) {
    const int hi = hexDigit(text[i]);
    const int lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) {
      // Bytes decoded before the bad character are discarded, so a failure never leaves partial
      // data.
      data.clear();
      return false;
    }
    // "3F" gives 3 and 15, and 3 << 4 | 15 is 63.
    data.push_back(static_cast<BYTE>(hi << 4 | lo));
  }
  return true;
}

}  // namespace afx::profile

IProfileStore::~IProfileStore() = default;

// --- CMemoryProfileStore

struct CMemoryProfileStore::Value {
  // Tells which of the following fields holds the value; the getters treat an entry of another
  // kind as absent.
  Kind kind;
  int number = 0;
  CString text;
  std::vector<BYTE> bytes;
};

struct CMemoryProfileStore::Entry {
  CString name;
  Value value;
};

struct CMemoryProfileStore::Section {
  CString name;
  // Names are unique without regard to case, because store() searches before it adds.
  std::vector<Entry> entries;
};

CMemoryProfileStore::CMemoryProfileStore() = default;
// Defined here, where Section is a complete type, as destroying the vector of sections requires.
CMemoryProfileStore::~CMemoryProfileStore() = default;

// The caller must hold m_mutex and pass non-null names; both are checked or taken in the public
// methods.
void CMemoryProfileStore::store(PCXSTR section, PCXSTR entry, Value value) {
  auto s = std::find_if(m_sections.begin(), m_sections.end(),
                        [section](const Section& x) { return x.name.CompareNoCase(section) == 0; });
  if (s == m_sections.end()) {
    m_sections.push_back(Section{CString(section), {}});
    // Adding a section may move the vector's storage, so the iterator is taken anew.
    s = m_sections.end() - 1;
  }
  auto e = std::find_if(s->entries.begin(), s->entries.end(),
                        [entry](const Entry& x) { return x.name.CompareNoCase(entry) == 0; });
  if (e == s->entries.end()) {
    s->entries.push_back(Entry{CString(entry), std::move(value)});
  } else {
    // The kind is replaced along with the value: after a string is written over a number, GetInt
    // returns its default.
    e->value = std::move(value);
  }
}

// The result points into the store's vectors, so it may be used only while the caller still holds
// m_mutex.
const CMemoryProfileStore::Value* CMemoryProfileStore::find(PCXSTR section, PCXSTR entry) const {
  if (section == nullptr || entry == nullptr) return nullptr;
  for (const Section& s : m_sections) {
    if (s.name.CompareNoCase(section) != 0) continue;
    for (const Entry& e : s.entries) {
      if (e.name.CompareNoCase(entry) == 0) return &e.value;
    }
  }
  return nullptr;
}

int CMemoryProfileStore::GetInt(PCXSTR section, PCXSTR entry, int def) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const Value* v = find(section, entry);
  return v && v->kind == Kind::Int ? v->number : def;
}

bool CMemoryProfileStore::WriteInt(PCXSTR section, PCXSTR entry, int value) {
  if (section == nullptr || entry == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  store(section, entry, Value{Kind::Int, value, {}, {}});
  // The log receives the value as text, and repeated writes to one entry are all kept in order.
  m_writes.push_back(Write{CString(section), CString(entry), Kind::Int, afx::profile::IntText(value)});
  return true;
}

CString CMemoryProfileStore::GetString(PCXSTR section, PCXSTR entry, PCXSTR def) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const Value* v = find(section, entry);
  return v && v->kind == Kind::String ? v->text : CString(def);
}

bool CMemoryProfileStore::WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) {
  if (section == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  // A null entry deletes the whole section. The request is logged and succeeds even if there was
  // no such section.
  if (entry == nullptr) {
    std::erase_if(m_sections, [section](const Section& s) { return s.name.CompareNoCase(section) == 0; });
    m_writes.push_back(Write{CString(section), CString(), Kind::DeleteSection, CString()});
    return true;
  }
  // A null value deletes one entry; its section remains, possibly empty.
  if (value == nullptr) {
    for (Section& s : m_sections) {
      if (s.name.CompareNoCase(section) != 0) continue;
      std::erase_if(s.entries, [entry](const Entry& e) { return e.name.CompareNoCase(entry) == 0; });
    }
    m_writes.push_back(Write{CString(section), CString(entry), Kind::DeleteEntry, CString()});
    return true;
  }
  store(section, entry, Value{Kind::String, 0, CString(value), {}});
  m_writes.push_back(Write{CString(section), CString(entry), Kind::String, CString(value)});
  return true;
}

bool CMemoryProfileStore::GetBinary(PCXSTR section, PCXSTR entry, std::vector<BYTE>& data) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const Value* v = find(section, entry);
  if (v == nullptr || v->kind != Kind::Binary) {
    // Clearing keeps the caller from mistaking old content of its vector for a stored value.
    data.clear();
    return false;
  }
  data = v->bytes;
  return true;
}

bool CMemoryProfileStore::WriteBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) {
  // Null data is accepted only with a length of zero, which stores an empty value.
  if (section == nullptr || entry == nullptr || (data == nullptr && bytes != 0)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  store(section, entry, Value{Kind::Binary, 0, {}, std::vector<BYTE>(data, data + bytes)});
  m_writes.push_back(Write{CString(section), CString(entry), Kind::Binary, afx::profile::HexText(data, bytes)});
  return true;
}

// Binary values of an INI file are hex text, the same on both builds; reading and writing the text is
// the platform half of the store.
bool CIniProfileStore::GetBinary(PCXSTR section, PCXSTR entry, std::vector<BYTE>& data) {
  CString value;
  if (!readValue(section, entry, value)) {
    data.clear();
    return false;
  }
  // Text that is not valid hex counts as a failure and leaves the vector empty.
  return afx::profile::ParseHex(value, data);
}

bool CIniProfileStore::WriteBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) {
  // A null entry is refused here because profile string writes conventionally take it as a request
  // to delete the section.
  if (entry == nullptr || (data == nullptr && bytes != 0)) return false;
  return WriteString(section, entry, afx::profile::HexText(data, bytes));
}

void CMemoryProfileStore::Seed(PCXSTR section, PCXSTR entry, int value) {
  if (section == nullptr || entry == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Nothing is added to m_writes, so prepared values do not appear among the writes a caller
  // inspects later.
  store(section, entry, Value{Kind::Int, value, {}, {}});
}

void CMemoryProfileStore::Seed(PCXSTR section, PCXSTR entry, PCXSTR value) {
  if (section == nullptr || entry == nullptr || value == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  store(section, entry, Value{Kind::String, 0, CString(value), {}});
}

std::vector<CMemoryProfileStore::Write> CMemoryProfileStore::Writes() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Returns a copy, which stays usable after the lock is released and the store changes.
  return m_writes;
}

void CMemoryProfileStore::ClearWrites() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writes.clear();
}

// --- CWinApp

IMPLEMENT_DYNAMIC(CWinApp, CObject)

CWinApp::CWinApp(PCXSTR appName) {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  m_hInstance = state->m_hCurrentInstanceHandle;
  const CString title = afx::ModuleTitle(m_hInstance);
  setName(m_strExeName, m_pszExeName, title);
  setName(m_strAppName, m_pszAppName, appName ? CString(appName) : title);
  setName(m_strProfileName, m_pszProfileName, title + u".ini");
  // Lets AfxRegularDllAttach keep a name given explicitly and replace only a derived one.
  m_nameGiven = appName != nullptr;
  // The first application object of a module becomes the current one; a later one does not
  // displace it.
  if (state->m_pCurrentWinApp == nullptr) attachTo(state);
}

CWinApp::~CWinApp() { detach(); }

// The pointer field refers to the buffer of its string, so the two must change together; assigning
// the string alone could leave the pointer dangling.
void CWinApp::setName(CString& storage, PCXSTR& field, const CString& value) {
  storage = value;
  field = storage.GetString();
}

void CWinApp::attachTo(AFX_MODULE_STATE* state) {
  m_pModuleState = state;
  state->m_pCurrentWinApp = this;
  // The state borrows this pointer, so the name has to be set before attaching.
  state->m_lpszCurrentAppName = m_pszAppName;
}

void CWinApp::detach() {
  if (m_pModuleState == nullptr) return;
  // The state may name another application object by now, and that entry must not be cleared.
  if (m_pModuleState->m_pCurrentWinApp == this) {
    m_pModuleState->m_pCurrentWinApp = nullptr;
    if (m_pModuleState->m_lpszCurrentAppName == m_pszAppName) m_pModuleState->m_lpszCurrentAppName = nullptr;
  }
  m_pModuleState = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetRegistryKey(PCXSTR company) {
  if (company == nullptr || *company == 0) return;
  setName(m_strRegistryKey, m_pszRegistryKey, CString(company));
  // With a registry key the profile name is the plain application name, without the ".ini" given
  // by the constructor.
  setName(m_strProfileName, m_pszProfileName, CString(m_pszAppName));
  // Dropping a default store makes the next access build one from the new names; a store supplied
  // by the caller is kept.
  if (!m_storeExplicit) m_store.reset();
}

IProfileStore& CWinApp::GetProfileStore() {
  // Creating the store this late leaves time to call SetRegistryKey first.
  if (!m_store) m_store = afx::profile::MakeDefaultStore(m_pszProfileName, m_pszRegistryKey);
  return *m_store;
}

void CWinApp::SetProfileStore(std::unique_ptr<IProfileStore> store) {
  // Must be read before the move empties the argument. Passing null returns to the default store
  // at the next access.
  m_storeExplicit = store != nullptr;
  m_store = std::move(store);
}

UINT CWinApp::GetProfileInt(PCXSTR section, PCXSTR entry, int def) {
  return static_cast<UINT>(GetProfileStore().GetInt(section, entry, def));
}

CString CWinApp::GetProfileString(PCXSTR section, PCXSTR entry, PCXSTR def) {
  return GetProfileStore().GetString(section, entry, def);
}

BOOL CWinApp::WriteProfileInt(PCXSTR section, PCXSTR entry, int value) {
  return GetProfileStore().WriteInt(section, entry, value) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileString(PCXSTR section, PCXSTR entry, PCXSTR value) {
  return GetProfileStore().WriteString(section, entry, value) ? TRUE : FALSE;
}

// On success the caller owns the array and must free it with delete[], even when the length is 0.
// When the store has no such value, the outputs are null and 0.
BOOL CWinApp::GetProfileBinary(PCXSTR section, PCXSTR entry, BYTE** data, UINT* bytes) {
  if (data == nullptr || bytes == nullptr) return FALSE;
  *data = nullptr;
  *bytes = 0;
  std::vector<BYTE> value;
  if (!GetProfileStore().GetBinary(section, entry, value)) return FALSE;
  *data = new BYTE[value.size()];
  std::copy(value.begin(), value.end(), *data);
  *bytes = static_cast<UINT>(value.size());
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) {
  return GetProfileStore().WriteBinary(section, entry, data, bytes) ? TRUE : FALSE;
}

void CWinApp::DoWaitCursor(int code) {
  if (code > 0) {
    AfxBeginWaitCursor();
  } else if (code < 0) {
    AfxEndWaitCursor();
  } else {
    AfxRestoreWaitCursor();
  }
}

void CWinApp::EnableModeless(BOOL enable) {
  if (m_enableModeless) m_enableModeless(enable);
}

void CWinApp::SetEnableModelessHandler(std::function<void(BOOL)> handler) { m_enableModeless = std::move(handler); }

// A POSITION here is the 1-based index of the next template.
POSITION CWinApp::GetFirstDocTemplatePosition() const {
  // Counting from 1 leaves the null position free to mean that there are no more templates.
  return m_docTemplates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(pos);
  if (index == 0 || index > m_docTemplates.size()) {
    pos = nullptr;
    return nullptr;
  }
  // With two templates, position 1 returns the first and moves to 2, then position 2 returns the
  // second and becomes null, which ends the caller's loop.
  pos = index < m_docTemplates.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
  return m_docTemplates[index - 1];
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
  if (docTemplate != nullptr) m_docTemplates.push_back(docTemplate);
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

// --- Regular DLLs

BOOL AfxRegularDllAttach(CWinApp& app, HINSTANCE instance) {
  if (instance == nullptr) return FALSE;
  AFX_MODULE_STATE* state = afx::detail::CreateDllState(instance);
  if (state == nullptr) return FALSE;

  // The object registered itself with the state that was current while the DLL's statics ran (the
  // caller's); it belongs to the DLL's own state.
  app.detach();
  app.m_hInstance = instance;
  const CString title = afx::ModuleTitle(instance);
  app.setName(app.m_strExeName, app.m_pszExeName, title);
  if (!app.m_nameGiven) app.setName(app.m_strAppName, app.m_pszAppName, title);
  app.setName(app.m_strProfileName, app.m_pszProfileName, title + u".ini");
  // Attaching follows the naming because the state takes over the current name pointer.
  app.attachTo(state);

  BOOL ok = FALSE;
  {
    // While this scope lasts the DLL's state is current, so AfxGetApp() inside InitInstance
    // returns this object. The scope closes before the state can be destroyed below.
    AFX_MAINTAIN_STATE2 scope(state);
    try {
      ok = app.InitInstance();
    } catch (...) {
      AfxOutputDebugString(u"AfxRegularDllAttach: InitInstance threw; the DLL is not attached.");
      ok = FALSE;
    }
  }
  if (!ok) {
    // The object lets go of the state first, since detach() still writes to it.
    app.detach();
    afx::detail::DestroyDllState(state);
    return FALSE;
  }
  return TRUE;
}

void AfxRegularDllDetach(CWinApp& app) {
  AFX_MODULE_STATE* state = app.m_pModuleState;
  // The state is null after a failed attach or an earlier detach, so a repeated call does nothing.
  // A state that does not belong to a DLL is left alone.
  if (state == nullptr || !state->m_bDLL) return;
  {
    AFX_MAINTAIN_STATE2 scope(state);
    try {
      app.ExitInstance();
    } catch (...) {
      AfxOutputDebugString(u"AfxRegularDllDetach: ExitInstance threw.");
    }
  }
  app.detach();
  afx::detail::DestroyDllState(state);
}
