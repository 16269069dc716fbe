// Export macro of KvFile52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVFILE52_STATIC)
#  define KVFILE52_API
#elif defined(_WIN32)
#  if defined(KVFILE52_EXPORTS)
#    define KVFILE52_API __declspec(dllexport)
#  else
#    define KVFILE52_API __declspec(dllimport)
#  endif
#else
#  define KVFILE52_API __attribute__((visibility("default")))
#endif
