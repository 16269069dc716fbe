// Export macro of KvEdit52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVEDIT52_STATIC)
#  define KVEDIT52_API
#elif defined(_WIN32)
#  if defined(KVEDIT52_EXPORTS)
#    define KVEDIT52_API __declspec(dllexport)
#  else
#    define KVEDIT52_API __declspec(dllimport)
#  endif
#else
#  define KVEDIT52_API __attribute__((visibility("default")))
#endif
