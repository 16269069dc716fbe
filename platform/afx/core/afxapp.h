// The application object (portable part: no window code) and its profile stores: memory, INI file
// and, on Windows, the registry.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxcoll.h"  // POSITION
#include "afx/core/afxobject.h"
#include "afx/core/afxstate.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CWnd;
class CDocTemplate;

//! Where an application keeps its settings. Section and entry names match ignoring ASCII case. A null
//! section or entry (where a name is needed) makes a read give the default and a write fail.
class AFX_EXT_CLASS IProfileStore {
 public:
  virtual ~IProfileStore();

  virtual int GetInt(PCXSTR section, PCXSTR entry, int def) = 0;
  virtual bool WriteInt(PCXSTR section, PCXSTR entry, int value) = 0;
  //! `def` null reads as empty.
  virtual CString GetString(PCXSTR section, PCXSTR entry, PCXSTR def) = 0;
  //! `value` null deletes the entry; `entry` null deletes the whole section.
  virtual bool WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) = 0;
  //! False (and `data` emptied) when the entry is missing or holds no binary value.
  virtual bool GetBinary(PCXSTR section, PCXSTR entry, std::vector<BYTE>& data) = 0;
  virtual bool WriteBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) = 0;
};

//! Settings in memory, for tests and hosts without storage. Values keep the type they were written
//! with: reading a value as another type gives the default (int, string) or false (binary). Every
//! write is recorded, in order.
class AFX_EXT_CLASS CMemoryProfileStore : public IProfileStore {
 public:
  enum class Kind { Int, String, Binary, DeleteEntry, DeleteSection };
  //! One recorded write. `value`: decimal for Int, the text for String, upper-case hex for Binary,
  //! empty for deletes (and `entry` empty for DeleteSection).
  struct Write {
    CString section;
    CString entry;
    Kind kind;
    CString value;
  };

  CMemoryProfileStore();
  ~CMemoryProfileStore() override;

  int GetInt(PCXSTR section, PCXSTR entry, int def) override;
  bool WriteInt(PCXSTR section, PCXSTR entry, int value) override;
  CString GetString(PCXSTR section, PCXSTR entry, PCXSTR def) override;
  bool WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) override;
  bool GetBinary(PCXSTR section, PCXSTR entry, std::vector<BYTE>& data) override;
  bool WriteBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) override;

  //! Stores a value without recording a write (a test's starting state).
  void Seed(PCXSTR section, PCXSTR entry, int value);
  void Seed(PCXSTR section, PCXSTR entry, PCXSTR value);
  //! Every recorded write, oldest first (a copy: the store may be written from other threads).
  std::vector<Write> Writes() const;
  void ClearWrites();

 private:
  struct Value;
  struct Entry;
  struct Section;
  void store(PCXSTR section, PCXSTR entry, Value value);
  const Value* find(PCXSTR section, PCXSTR entry) const;

  mutable std::mutex m_mutex;
  std::vector<Section> m_sections;
  std::vector<Write> m_writes;
};

//! Settings in an INI file. Integers are written as decimal; reading takes the leading decimal
//! integer with its sign, and a present value that has none reads 0. Strings lose leading and
//! trailing blanks and one pair of enclosing double quotes. Binary values are upper-case hex text.
//! Natively the file is UTF-8 and read with our own reader; on Windows the system's private-profile
//! functions do the work (a bare file name then lives in the Windows folder).
class AFX_EXT_CLASS CIniProfileStore : public IProfileStore {
 public:
  explicit CIniProfileStore(const CString& path);
  ~CIniProfileStore() override;

  int GetInt(PCXSTR section, PCXSTR entry, int def) override;
  bool WriteInt(PCXSTR section, PCXSTR entry, int value) override;
  CString GetString(PCXSTR section, PCXSTR entry, PCXSTR def) override;
  bool WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) override;
  bool GetBinary(PCXSTR section, PCXSTR entry, std::vector<BYTE>& data) override;
  bool WriteBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) override;

  const CString& GetPath() const { return m_path; }

 private:
  //! The raw value (blanks and quotes already removed); false when the entry is missing or the file
  //! cannot be read.
  bool readValue(PCXSTR section, PCXSTR entry, CString& value);

  CString m_path;
  std::mutex m_mutex;  // one read-modify-write of the file at a time
};

#if defined(_WIN32)
//! Settings under HKEY_CURRENT_USER\Software\<company>\<application>\<section>. Integers are
//! REG_DWORD, strings REG_SZ (REG_EXPAND_SZ is read, unexpanded), binary REG_BINARY; a value of
//! another type reads as the default (false for binary).
class AFX_EXT_CLASS CRegistryProfileStore : public IProfileStore {
 public:
  CRegistryProfileStore(PCXSTR company, PCXSTR application);
  ~CRegistryProfileStore() override;

  int GetInt(PCXSTR section, PCXSTR entry, int def) override;
  bool WriteInt(PCXSTR section, PCXSTR entry, int value) override;
  CString GetString(PCXSTR section, PCXSTR entry, PCXSTR def) override;
  bool WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) override;
  bool GetBinary(PCXSTR section, PCXSTR entry, std::vector<BYTE>& data) override;
  bool WriteBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes) override;

  //! "Software\<company>\<application>", below HKEY_CURRENT_USER.
  const CString& GetKeyPath() const { return m_keyPath; }

 private:
  CString m_keyPath;
};
#endif

//! The application object. One per module state: the host program's in the process state, a regular
//! DLL's in its own (AfxRegularDllAttach). The base class creates no windows.
class AFX_EXT_CLASS CWinApp : public CObject {
  DECLARE_DYNAMIC(CWinApp)

 public:
  //! Becomes the current module state's application object unless that state already has one (then
  //! it waits for AfxRegularDllAttach). `appName` null: the program's file title.
  explicit CWinApp(PCXSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  // Names; the strings belong to the application object (assigning other pointers is allowed, as
  // long as they outlive it).
  PCXSTR m_pszAppName = nullptr;
  PCXSTR m_pszExeName = nullptr;
  PCXSTR m_pszProfileName = nullptr;  //!< INI file name, or the application key after SetRegistryKey
  PCXSTR m_pszRegistryKey = nullptr;  //!< company key of SetRegistryKey, null before
  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;

  //! Keeps the profile in HKCU\Software\<company>\<application> (Windows; natively the INI file
  //! $HOME/.config/kv/<company>/<application>.ini). A store given to SetProfileStore stays in place.
  void SetRegistryKey(PCXSTR company);

  //! GetProfileInt returns the stored int's bits (callers cast to int).
  UINT GetProfileInt(PCXSTR section, PCXSTR entry, int def);
  CString GetProfileString(PCXSTR section, PCXSTR entry, PCXSTR def = nullptr);
  BOOL WriteProfileInt(PCXSTR section, PCXSTR entry, int value);
  //! `value` null deletes the entry; `entry` null deletes the section.
  BOOL WriteProfileString(PCXSTR section, PCXSTR entry, PCXSTR value);
  //! `*data` is allocated with new[] and freed by the caller with delete[]; null and 0 when missing.
  BOOL GetProfileBinary(PCXSTR section, PCXSTR entry, BYTE** data, UINT* bytes);
  BOOL WriteProfileBinary(PCXSTR section, PCXSTR entry, const BYTE* data, UINT bytes);

  //! Replaces the profile store (tests, hosts); null returns to the default store.
  void SetProfileStore(std::unique_ptr<IProfileStore> store);
  //! The store in use; created on first use (INI file "<exe>.ini": in the Windows folder on Windows,
  //! in $HOME/.config/kv natively) unless one was set.
  IProfileStore& GetProfileStore();

  void BeginWaitCursor() { DoWaitCursor(1); }
  void EndWaitCursor() { DoWaitCursor(-1); }
  void RestoreWaitCursor() { DoWaitCursor(0); }
  //! 1 begins, -1 ends, 0 restores the process-wide wait cursor.
  virtual void DoWaitCursor(int code);

  //! Calls the handler of SetEnableModelessHandler; does nothing without one.
  virtual void EnableModeless(BOOL enable);
  void SetEnableModelessHandler(std::function<void(BOOL)> handler);

  CWnd* GetMainWnd() { return m_pMainWnd; }

  //! Document templates: none unless a host adds some (there is no document framework here).
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  void AddDocTemplate(CDocTemplate* docTemplate);

  //! The module state this application object belongs to; null while it waits to be attached.
  AFX_MODULE_STATE* GetModuleState() const { return m_pModuleState; }

 private:
  friend BOOL AfxRegularDllAttach(CWinApp&, HINSTANCE);
  friend void AfxRegularDllDetach(CWinApp&);
  void attachTo(AFX_MODULE_STATE* state);
  void detach();
  void setName(CString& storage, PCXSTR& field, const CString& value);

  AFX_MODULE_STATE* m_pModuleState = nullptr;
  CString m_strAppName, m_strExeName, m_strProfileName, m_strRegistryKey;
  std::unique_ptr<IProfileStore> m_store;
  bool m_storeExplicit = false;  // set through SetProfileStore: SetRegistryKey leaves it alone
  bool m_nameGiven = false;      // the constructor got a name: attaching to a DLL keeps it
  std::function<void(BOOL)> m_enableModeless;
  std::vector<CDocTemplate*> m_docTemplates;
};

//! The current module state's application object, or null when there is none.
AFX_EXT_API CWinApp* AfxGetApp();

//! Gives a regular DLL its own module state (application `app`, instance and resource handle
//! `instance`, application name from the DLL's file title unless `app` was named) and runs
//! `app.InitInstance()` in it. FALSE, with the state removed again, when InitInstance fails or
//! `instance` already has a state. Windows: from the DLL's DllMain; natively: from its start-up call.
AFX_EXT_API BOOL AfxRegularDllAttach(CWinApp& app, HINSTANCE instance);
//! Runs `app.ExitInstance()` in the DLL's state and removes that state.
AFX_EXT_API void AfxRegularDllDetach(CWinApp& app);
