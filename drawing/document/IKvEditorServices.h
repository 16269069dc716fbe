// IKvEditorServices: what the global API asks of the editor's selection sets (acquiring one,
// transforming one). The selection-set layer registers its implementation with Kv::SetEditorServices;
// until it does, the functions that need it answer their failure values. The command stack, its
// custom functions and the running command are reached directly (KvCommandContext.h, CCmdRunManager).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <vector>

class KVARX52_API IKvEditorServices {
 public:
  virtual ~IKvEditorServices();

  //! Runs the selection-set acquisition; 5100 with the members' ids in `members` on success.
  virtual int selectionSetGet(const XCHAR* mode, const KcGePoint3d* point1, const KcGePoint3d* point2,
                              const resbuf* filter, std::vector<KcDbObjectId>& members) = 0;
  //! Transforms the members of the selection set `name` by the 4×4 matrix; a result code.
  virtual int transformSelectionSet(const std::int32_t name[2], const double matrix[4][4]) = 0;
};

//! The input keywords of an interactive drag (the editor's jig answers them by number, from 1).
class KVARX52_API IKvJigKeywords {
 public:
  virtual ~IKvJigKeywords();
  //! The keyword `number` (1 to 20) of the jig's keyword list; empty when it has none.
  virtual CString inputKeyword(int number) const = 0;
};

namespace Kv {

//! Registers the editor's services (not owned); null removes them.
KVARX52_API void SetEditorServices(IKvEditorServices* services);
KVARX52_API IKvEditorServices* GetEditorServices();

}  // namespace Kv
