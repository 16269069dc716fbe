// The command "Kv_Array": its argument form (rows, columns, offsets, angle, a count and that many
// object ids) places the array at once; any other call opens the array dialog.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

#include <cstdint>

struct resbuf;

struct KvArrayArguments {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  double rowOffset = 0;
  double columnOffset = 0;
  double angle = 0;
  KcArray<KcDbObjectId> ids;
};

//! Reads the argument form: three 16-bit integers and three reals in their order, then up to
//! `count` (above 0) old-style ids; false when a node is missing or of another type, or no id came.
KVEDIT52_API bool readArrayArguments(const resbuf* arguments, KvArrayArguments& out);

//! The array type of the array dialog last shown in this process (0 rectangular, 1 polar); before
//! any, the type the dialog would start with, from the profile ("KvArray"/"Type").
KVEDIT52_API int currentArrayType();
//! Called by the array dialog with the type it ends with.
KVEDIT52_API void rememberArrayType(int type);
//! Forgets that type, as before any array dialog was shown (a test's fresh start).
KVEDIT52_API void forgetArrayType();

//! The argument form: a rectangular array of the given values, or for the polar type two items half
//! a turn apart about the origin. False, doing nothing, when the arguments do not read.
KVEDIT52_API bool runArrayArguments(const resbuf* arguments);

//! The body of "Kv_Array": the argument form, else the dialog through `dialog` (none: nothing).
KVEDIT52_API void runArrayCommand(void (*dialog)());
