// A plug-in module for the loader tests. Its entry point forwards every message to a recorder in
// the test program, whose address the test puts into the environment variable KVX_TEST_HOOK
// (hexadecimal); the recorder notes the call and chooses the answer. Without the variable every
// message is accepted. The same source is built under several module names (KV_TEST_PLUGIN_NAME).
#include "drawing/runtime/KcRxAppPacket.h"

#include <cstdint>
#include <cstdlib>

#if defined(_WIN32)
#  define KV_TEST_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define KV_TEST_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

//! The recorder: module name, message, the packet as given, and this module's own entry address.
typedef std::int32_t (*KvTestPluginHook)(const char* module, std::int32_t message, void* appPacket, void* ownEntry);

KV_TEST_PLUGIN_EXPORT std::int32_t kcrxEntryPoint(std::int32_t message, void* appPacket) {
  const char* text = std::getenv("KVX_TEST_HOOK");
  if (text == nullptr || text[0] == 0) {
    return 0;
  }
  const auto address = static_cast<std::uintptr_t>(std::strtoull(text, nullptr, 16));
  if (address == 0) {
    return 0;
  }
  auto hook = reinterpret_cast<KvTestPluginHook>(address);
  return hook(KV_TEST_PLUGIN_NAME, message, appPacket, reinterpret_cast<void*>(&kcrxEntryPoint));
}

}  // extern "C"
