// Export macro of KvKitCore52: DLL import/export on Windows, default visibility natively (the library
// is built shared with hidden visibility, so a missing export shows up in the native build too).
#pragma once

#if defined(KVKITCORE_STATIC)
#  define KVKITCORE_API
#elif defined(_WIN32)
#  if defined(KVKITCORE_EXPORTS)
#    define KVKITCORE_API __declspec(dllexport)
#  else
#    define KVKITCORE_API __declspec(dllimport)
#  endif
#else
#  define KVKITCORE_API __attribute__((visibility("default")))
#endif
