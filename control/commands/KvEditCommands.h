// The handlers of the built-in edit commands of the group "SysCmd" (erase, move, copy, scale,
// mirror), of the commands that hand over to other parts of the control (block insertion, curve
// sampling) and of the service commands (test exception, tile entities, threaded tasks); and the
// drag of a selection set through a caller's transformation.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "control/commands/CMoveEntitysJig.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <functional>

namespace KvEditCommands {

TARVO52_API void Erase();
TARVO52_API void Move();
TARVO52_API void Copy();
TARVO52_API void Scale();
TARVO52_API void Rotate();
TARVO52_API void Mirror();
TARVO52_API void Offset();
TARVO52_API void InsertBlock();
TARVO52_API void InsertImage();
TARVO52_API void SampleCurve();
TARVO52_API void TestException();
TARVO52_API void LoadTzEntity();
//! Runs a threaded task of the task table: the argument list must be (-8000 token, -8000 value,
//! 5005 title), and only a token the table holds is run; anything else is refused unseen.
TARVO52_API void ThreadTask();

//! What the insert-image dialog answers: the picture and its size in pixels, the insertion point
//! (world coordinates), the scale and the angle in degrees, and which of the three are asked on the
//! screen instead.
struct ImageChoice {
  CString path;
  double width = 0.0;
  double height = 0.0;
  KcGePoint3d point;
  double scale = 1.0;
  double angleDegrees = 0.0;
  bool pointOnScreen = true;
  bool scaleOnScreen = true;
  bool angleOnScreen = false;
};
//! The insert-image dialog: true for OK with `choice` filled in (it comes preset with the picture).
//! The control installs its own at start-up; without one the preset is taken as it is (point and
//! scale on the screen, angle 0). Answers the dialog it replaces.
using ImageDialog = std::function<bool(ImageChoice& choice)>;
TARVO52_API ImageDialog SetImageDialog(ImageDialog dialog);

//! Drags the entities of selection set `name` through `transform` after printing `prompt` (when
//! given): 5100 with the last sampled point (user coordinates) in `point`, 5000 for an empty set,
//! -5002 when cancelled. The entities are not changed.
TARVO52_API int DragGenSelectionSet(double point[3], const std::int32_t name[2], PCXSTR prompt,
                                    KvDragTransform transform);

//! The move drag behind the paste of the clipboard: drags the (hidden) pasted entities from `base`.
TARVO52_API bool DragPasted(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base, const CString& prompt,
                            KcGeVector3d& translation);

}  // namespace KvEditCommands
