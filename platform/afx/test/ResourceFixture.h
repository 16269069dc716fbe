// Test double: fake resource modules with string tables, and a checked push/pop stack over the current
// module state's resource handle. Everything is undone at the end of the fixture.
#pragma once

#include "afx/core/afxstate.h"
#include "afx/core/afxstrtable.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace afx::test {

class ResourceFixture {
 public:
  //! Remembers the resource handle.
  ResourceFixture();
  //! Fails the test when pushes and pops did not balance; restores the handle and removes
  //! the fake modules' tables.
  ~ResourceFixture();
  ResourceFixture(const ResourceFixture&) = delete;
  ResourceFixture& operator=(const ResourceFixture&) = delete;

  //! A new fake module handle (unique, never a loaded module) whose string table holds `strings`.
  HINSTANCE addModule(std::initializer_list<std::pair<UINT, PCXSTR>> strings = {});

  //! Makes `module` the current resource handle, remembering the one it replaces.
  void push(HINSTANCE module);
  //! Fails the test when the current resource handle is not the last one pushed (someone changed it
  //! without putting it back), then restores the handle from before that push.
  void pop();
  std::size_t depth() const { return m_stack.size(); }
  //! The resource handle when the fixture started.
  HINSTANCE original() const { return m_original; }

 private:
  struct FakeModule;
  AFX_MODULE_STATE* m_state;
  HINSTANCE m_original;
  std::vector<std::pair<HINSTANCE, HINSTANCE>> m_stack;  // (pushed, replaced)
  std::vector<std::unique_ptr<FakeModule>> m_modules;
};

}  // namespace afx::test
