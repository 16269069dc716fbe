// Before every test of the program the display's pointer goes to the screen's last pixel, away from
// the windows the tests make: a view draws its cross-hair and pick box where the pointer stands, and
// the pointer an earlier test (or the display's start) left over a view would show in the pixels a
// later test compares.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

class PointerAway : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
  }
};

[[maybe_unused]] const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new PointerAway);
  return true;
}();

}  // namespace
