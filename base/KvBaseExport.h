// Export macro of KvBase52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVBASE52_STATIC)
#  define KVBASE52_API
#elif defined(_WIN32)
#  if defined(KVBASE52_EXPORTS)
#    define KVBASE52_API __declspec(dllexport)
#  else
#    define KVBASE52_API __declspec(dllimport)
#  endif
#else
#  define KVBASE52_API __attribute__((visibility("default")))
#endif
