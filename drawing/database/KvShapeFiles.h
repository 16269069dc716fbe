// IKvShapeFiles: what the linetype readers ask about shape files (loading one, its id, the number of
// a named shape). By default the kernel's shape-font manager answers; a host or a test may set its own
// source with Kv::SetShapeFiles.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>

class KVARX52_API IKvShapeFiles {
 public:
  virtual ~IKvShapeFiles();
  //! The id (>= 1) of a loaded or findable shape file, found ignoring case; 0 when it cannot be found.
  virtual std::int32_t GetIdForShxFileName(const XCHAR* name) = 0;
  //! Loads the file (no replacement font) and answers its id; 0 when it does not load.
  virtual std::int32_t LoadShxFile(const XCHAR* name) = 0;
  //! The number of the shape called `shapeName` in the file of `fileId`; 0 when it has none.
  virtual std::int32_t GetQwmFormSymbolName(std::int32_t fileId, const XCHAR* shapeName) = 0;
};

namespace Kv {
//! The process's shape-file source (not owned; null forgets it).
KVARX52_API void SetShapeFiles(IKvShapeFiles* files);
//! The source set, else the kernel's shape-font manager; never null.
KVARX52_API IKvShapeFiles* ShapeFiles();
}  // namespace Kv
