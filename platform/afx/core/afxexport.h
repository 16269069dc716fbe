// Export macros of KvAfx52: AFX_EXT_CLASS for classes, AFX_EXT_API for functions, AFX_EXT_DATA for
// data. DLL import/export on Windows; default visibility natively (the library is built with
// hidden visibility, so a missing export shows up in the native build too).
#pragma once

#if defined(_WIN32)
#  if defined(KVAFX52_EXPORTS)
#    define KVAFX52_API __declspec(dllexport)
#  elif defined(KVAFX52_STATIC)
#    define KVAFX52_API
#  else
#    define KVAFX52_API __declspec(dllimport)
#  endif
#else
#  define KVAFX52_API __attribute__((visibility("default")))
#endif

#define AFX_EXT_CLASS KVAFX52_API
#define AFX_EXT_API KVAFX52_API
#define AFX_EXT_DATA KVAFX52_API
