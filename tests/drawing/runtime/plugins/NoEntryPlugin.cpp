// A module for the loader tests that exports something, but not the entry point.
#include <cstdint>

#if defined(_WIN32)
#  define KV_TEST_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define KV_TEST_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" KV_TEST_PLUGIN_EXPORT std::int32_t kvxTestNotAnEntryPoint(std::int32_t message) { return message; }
