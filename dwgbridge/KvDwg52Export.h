// Export macro of KvDwg52: DLL import/export on Windows, nothing in the static native build. The
// library's product face is its two plain exports (Init, Uninit); the classes marked with the macro
// are exported for the library's own tests.
#pragma once

#if defined(KVDWG52_STATIC)
#  define KVDWG52_API
#elif defined(_WIN32)
#  if defined(KVDWG52_EXPORTS)
#    define KVDWG52_API __declspec(dllexport)
#  else
#    define KVDWG52_API __declspec(dllimport)
#  endif
#else
#  define KVDWG52_API __attribute__((visibility("default")))
#endif
