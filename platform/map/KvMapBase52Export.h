// Export macro of KvMapBase52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVMAPBASE52_STATIC)
#  define KVMAPBASE52_API
#elif defined(_WIN32)
#  if defined(KVMAPBASE52_EXPORTS)
#    define KVMAPBASE52_API __declspec(dllexport)
#  else
#    define KVMAPBASE52_API __declspec(dllimport)
#  endif
#else
#  define KVMAPBASE52_API __attribute__((visibility("default")))
#endif
