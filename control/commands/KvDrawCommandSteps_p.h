// Steps shared by the drawing and dimension commands: prompt texts by language key, the working
// database, user to world coordinates, and appending a finished entity to the current space.
#pragma once

#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxstr.h"
#include "drawing/runtime/Resbuf.h"
#include "geometry/KcGePoint3d.h"

namespace KvDrawSteps {

//! Result codes of the prompt functions.
using KvRb::kRtNone;
using KvRb::kRtNorm;

//! The text of a language key, looked up when it is shown.
inline CString Text(const char* key, PCXSTR def) { return Kv::GetLanguageString(key, def); }

inline void Print(PCXSTR text) { Kv::kcutPrintf(u"%s", text); }
inline void PrintKeyed(const char* key, PCXSTR def) { Print(Text(key, def).GetString()); }

inline KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

//! A point of a prompt (user coordinates) in world coordinates.
inline KcGePoint3d ToWorld(const double p[3]) { return KvxDbgUtils::ucsToWcs(KcGePoint3d(p[0], p[1], p[2])); }

//! Appends the entity to the current space and closes it; deletes it when it could not be appended.
inline bool Append(KcDbEntity* entity) {
  if (KvxDbgUtils::addToCurrentSpaceAndClose(entity) == 0) {
    return true;
  }
  delete entity;
  return false;
}

}  // namespace KvDrawSteps
