// Application-object double for tests of code that reads and writes the profile.
#include "afx/test/AppFixture.h"

namespace afx::test {
namespace {

// Hides the state's application so that the fixture's own object can take the slot.
void vacate(AFX_MODULE_STATE* state) {
  state->m_pCurrentWinApp = nullptr;
  state->m_lpszCurrentAppName = nullptr;
}

}  // namespace

AppFixture::AppFixture()
    : m_state(AfxGetModuleState()), m_savedApp(m_state->m_pCurrentWinApp), m_savedName(m_state->m_lpszCurrentAppName) {
  vacate(m_state);
  m_app = std::make_unique<CWinApp>(u"KvTestApp");
  auto store = std::make_unique<CMemoryProfileStore>();
  m_store = store.get();
  m_app->SetProfileStore(std::move(store));
}

AppFixture::AppFixture(NoAppTag)
    : m_state(AfxGetModuleState()), m_savedApp(m_state->m_pCurrentWinApp), m_savedName(m_state->m_lpszCurrentAppName) {
  vacate(m_state);
}

AppFixture::~AppFixture() {
  m_app.reset();
  m_state->m_pCurrentWinApp = m_savedApp;
  m_state->m_lpszCurrentAppName = m_savedName;
}

}  // namespace afx::test
