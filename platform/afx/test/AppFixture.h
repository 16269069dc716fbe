// Test double: an application object with an in-memory profile in the current module state, or (the
// NoApp variant) a guaranteed absence of one. The state's previous application comes back at the end.
#pragma once

#include "afx/core/afxapp.h"

#include <memory>
#include <vector>

namespace afx::test {

class AppFixture {
 public:
  enum NoAppTag { NoApp };

  //! A CWinApp named "KvTestApp" with a CMemoryProfileStore.
  AppFixture();
  //! No application object while the fixture lives: AfxGetApp() is null.
  explicit AppFixture(NoAppTag);
  ~AppFixture();
  AppFixture(const AppFixture&) = delete;
  AppFixture& operator=(const AppFixture&) = delete;

  //! Null for the NoApp variant.
  CWinApp* app() const { return m_app.get(); }
  //! The memory store of the application (the NoApp variant has none: do not call).
  CMemoryProfileStore& store() const { return *m_store; }

  //! Starting values; not recorded as writes.
  void seed(PCXSTR section, PCXSTR entry, int value) { store().Seed(section, entry, value); }
  void seed(PCXSTR section, PCXSTR entry, PCXSTR value) { store().Seed(section, entry, value); }
  //! Every profile write since the fixture started, oldest first.
  std::vector<CMemoryProfileStore::Write> writes() const { return store().Writes(); }

 private:
  AFX_MODULE_STATE* m_state;
  CWinApp* m_savedApp;
  PCXSTR m_savedName;
  std::unique_ptr<CWinApp> m_app;
  CMemoryProfileStore* m_store = nullptr;  // owned by m_app
};

}  // namespace afx::test
