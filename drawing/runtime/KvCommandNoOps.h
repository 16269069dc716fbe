// Functions of the Kv namespace that plug-ins call for custom-function results, application
// registration and redraws, and that the library accepts without acting on them.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdint>

namespace Kv {

//! Each accepts its arguments, does nothing and answers 5100.
KVARX52_API int kcedRetVoid();
KVARX52_API int kcedRetInt(int value);
KVARX52_API int kcedRetList(const resbuf* list);
KVARX52_API int kcedRetName(const std::int32_t name[2], int type);
KVARX52_API int kcedRetNil();
KVARX52_API int kcedRetPoint(const double point[3]);
KVARX52_API int kcedRetReal(double value);
KVARX52_API int kcedRetStr(const XCHAR* text);
KVARX52_API int kcedRetT();
KVARX52_API int kcedRetVal(const resbuf* value);
KVARX52_API int kcdbRegApp(const XCHAR* appName);
KVARX52_API int kcedRedraw(const std::int32_t name[2], int mode);

}  // namespace Kv
