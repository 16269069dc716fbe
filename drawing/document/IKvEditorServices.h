// IKvEditorServices: what the global API asks of the editor (the command stack with its custom
// functions, selection sets, the running command). The editor registers its implementation with
// Kv::SetEditorServices; until it does, the functions that need it answer their failure values.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <vector>

class KvResbuf;

//! A custom function: the input and output lists (either may be null); its answer is the result.
using KvCustomFunction = bool (*)(KvResbuf* input, KvResbuf* output);

class KVARX52_API IKvEditorServices {
 public:
  virtual ~IKvEditorServices();

  //! Registers `function` under `group` and `name` with the command stack.
  virtual Kcad::ErrorStatus regCustomFunction(const XCHAR* group, const XCHAR* name, KvCustomFunction function,
                                              long flags) = 0;
  //! Removes the named function of the group, or every function of the group for a null name.
  virtual void removeCustomFunction(const XCHAR* group, const XCHAR* name) = 0;
  //! The function registered under `name`, or null.
  virtual KvCustomFunction findCustomFunction(const CString& name) = 0;
  //! Runs the selection-set acquisition; 5100 with the members' ids in `members` on success.
  virtual int selectionSetGet(const XCHAR* mode, const KcGePoint3d* point1, const KcGePoint3d* point2,
                              const resbuf* filter, std::vector<KcDbObjectId>& members) = 0;
  //! Transforms the members of the selection set `name` by the 4×4 matrix; a result code.
  virtual int transformSelectionSet(const std::int32_t name[2], const double matrix[4][4]) = 0;
  //! The running-command flag of the current command runner's document; 0 without a runner.
  virtual int runningCommandFlag() = 0;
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
