// Export macro of KvGe52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVGE52_STATIC)
#  define KVGE52_API
#elif defined(_WIN32)
#  if defined(KVGE52_EXPORTS)
#    define KVGE52_API __declspec(dllexport)
#  else
#    define KVGE52_API __declspec(dllimport)
#  endif
#else
#  define KVGE52_API __attribute__((visibility("default")))
#endif
