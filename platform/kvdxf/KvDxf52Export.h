// Export macro of KvDxf52: DLL import/export on Windows, nothing in the static native build.
#pragma once

#if defined(KVDXF52_STATIC)
#  define KVDXF52_API
#elif defined(_WIN32)
#  if defined(KVDXF52_EXPORTS)
#    define KVDXF52_API __declspec(dllexport)
#  else
#    define KVDXF52_API __declspec(dllimport)
#  endif
#else
#  define KVDXF52_API __attribute__((visibility("default")))
#endif
