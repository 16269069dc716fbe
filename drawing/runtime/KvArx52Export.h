// Export macro of KvArx52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVARX52_STATIC)
#  define KVARX52_API
#elif defined(_WIN32)
#  if defined(KVARX52_EXPORTS)
#    define KVARX52_API __declspec(dllexport)
#  else
#    define KVARX52_API __declspec(dllimport)
#  endif
#else
#  define KVARX52_API __attribute__((visibility("default")))
#endif
