// A stand-in map library for the loading tests: "Init" counts its calls and answers
// KV_MAP_TEST_INIT_ANSWER; built without "Init" under KV_MAP_TEST_NO_INIT, and also standing in for
// the image library the map library needs.
#include <cstdint>

#define KV_MAP_TEST_EXPORT extern "C" __declspec(dllexport)

namespace {
std::int32_t g_initCalls = 0;
}  // namespace

KV_MAP_TEST_EXPORT std::int32_t InitCalls() { return g_initCalls; }

#if !defined(KV_MAP_TEST_NO_INIT)
KV_MAP_TEST_EXPORT bool Init() {
  ++g_initCalls;
  return KV_MAP_TEST_INIT_ANSWER;
}
#endif

KV_MAP_TEST_EXPORT void Uninit() {}
