// Export macro of the PDF import module (KvDwgNew52(202105).dll): DLL import/export on Windows, nothing in the static
// native build.
#pragma once

#if defined(KVPDF52_STATIC)
#  define KVPDF52_API
#elif defined(_WIN32)
#  if defined(KVPDF52_EXPORTS)
#    define KVPDF52_API __declspec(dllexport)
#  else
#    define KVPDF52_API __declspec(dllimport)
#  endif
#else
#  define KVPDF52_API __attribute__((visibility("default")))
#endif
