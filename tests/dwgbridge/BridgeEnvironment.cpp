// The bridge is loaded once for the whole test program, as the drawing library's loader does.
#include "tests/dwgbridge/BridgeTestKit.h"

namespace {
::testing::Environment* const g_bridge = ::testing::AddGlobalTestEnvironment(new bridgetest::BridgeEnvironment);
}  // namespace
