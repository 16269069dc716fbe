// Export macro of KvKernel52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVKERNEL52_STATIC)
#  define KVKERNEL52_API
#elif defined(_WIN32)
#  if defined(KVKERNEL52_EXPORTS)
#    define KVKERNEL52_API __declspec(dllexport)
#  else
#    define KVKERNEL52_API __declspec(dllimport)
#  endif
#else
#  define KVKERNEL52_API __attribute__((visibility("default")))
#endif
