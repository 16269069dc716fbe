// A stand-in format library for the dispatch tests, built under each of the five library names.
// "Init" and "Uninit" forward to a hook in the test program, whose address the test puts into the
// environment variable KV_FORMAT_TEST_HOOK (hexadecimal); the hook registers or unregisters the
// test's implementation object for this module. Without the variable Init answers false, as a
// library that could not start would.
#include <cstdint>
#include <cstdlib>

#if defined(_WIN32)
#  define KV_FORMAT_MODULE_EXPORT __declspec(dllexport)
#else
#  define KV_FORMAT_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

//! The hook: module name and event (1 Init, 0 Uninit); the answer of Init.
typedef bool (*KvFormatTestHook)(const char* module, int event);

KvFormatTestHook hook() {
  const char* text = std::getenv("KV_FORMAT_TEST_HOOK");
  if (text == nullptr || text[0] == 0) {
    return nullptr;
  }
  const auto address = static_cast<std::uintptr_t>(std::strtoull(text, nullptr, 16));
  return reinterpret_cast<KvFormatTestHook>(address);
}

}  // namespace

extern "C" {

KV_FORMAT_MODULE_EXPORT bool Init() {
  KvFormatTestHook call = hook();
  return call != nullptr && call(KV_FORMAT_MODULE_NAME, 1);
}

KV_FORMAT_MODULE_EXPORT void Uninit() {
  if (KvFormatTestHook call = hook()) {
    call(KV_FORMAT_MODULE_NAME, 0);
  }
}

}  // extern "C"
