// Fake resource modules and the checked resource-handle stack for tests of the resource chain.
#include "afx/test/ResourceFixture.h"

#include <gtest/gtest.h>

namespace afx::test {

// Zeroed memory: a Windows resource lookup given this "module" finds no image header and fails
// cleanly instead of reading beyond it.
struct ResourceFixture::FakeModule {
  alignas(64) unsigned char bytes[256] = {};
};

ResourceFixture::ResourceFixture() : m_state(AfxGetModuleState()), m_original(m_state->m_hCurrentResourceHandle) {}

ResourceFixture::~ResourceFixture() {
  if (!m_stack.empty()) {
    ADD_FAILURE() << "ResourceFixture: " << m_stack.size() << " resource handle push(es) without pop";
  }
  m_state->m_hCurrentResourceHandle = m_original;
  for (const auto& module : m_modules) AfxUnregisterStringTable(reinterpret_cast<HINSTANCE>(module->bytes));
}

HINSTANCE ResourceFixture::addModule(std::initializer_list<std::pair<UINT, PCXSTR>> strings) {
  m_modules.push_back(std::make_unique<FakeModule>());
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(m_modules.back()->bytes);
  if (strings.size() > 0) AfxRegisterStringTable(module, strings);
  return module;
}

void ResourceFixture::push(HINSTANCE module) {
  m_stack.emplace_back(module, AfxGetResourceHandle());
  AfxSetResourceHandle(module);
}

void ResourceFixture::pop() {
  if (m_stack.empty()) {
    ADD_FAILURE() << "ResourceFixture: pop without push";
    return;
  }
  const auto [pushed, replaced] = m_stack.back();
  m_stack.pop_back();
  EXPECT_EQ(AfxGetResourceHandle(), pushed) << "the resource handle was changed and not restored";
  AfxSetResourceHandle(replaced);
}

}  // namespace afx::test
