// The handlers of the dimension commands of the group "SysCmd": aligned, horizontal, radius,
// diameter and two-line angular dimensions placed with a jig, and the change of a linear dimension's
// oblique angle. The handler CmdX is registered under the command name "_X". The commands that place
// a dimension hand its measured value back as the result list (one real, 5001); the two-line angle is
// that of the sector between the lines that holds the placed arc point, in degrees.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

namespace KvDimensionCommands {

TARVO52_API void CmdDrawAlignedDimension();       //!< "_DrawAlignedDimension"
TARVO52_API void CmdDrawRotatedDimension();       //!< "_DrawRotatedDimension": horizontal
TARVO52_API void CmdDrawRadialDimension();        //!< "_DrawRadialDimension"
TARVO52_API void CmdDrawDiametricDimension();     //!< "_DrawDiametricDimension"
TARVO52_API void CmdDraw2LineAngularDimension();  //!< "_Draw2LineAngularDimension"
TARVO52_API void CmdObliqueDimension();           //!< "_ObliqueDimension"

//! Shows the oblique-angle dialog with `text` (degrees) in its field and answers whether it was closed
//! with OK; `text` then holds what was entered.
using ObliqueDialog = bool (*)(CString& text);
//! The control's own dialog is installed at load; without a dialog the oblique command changes
//! nothing. Returns the dialog it replaces.
TARVO52_API ObliqueDialog SetObliqueDialog(ObliqueDialog dialog);

//! The oblique-angle dialog's round trip: shows `current` (radians) in degrees, a zero angle as 90,
//! and on OK gives the entered angle in radians in `angle`, a quarter turn as 0. False on Cancel.
TARVO52_API bool AskObliqueAngle(double& angle, double current);

//! The value of a horizontal dimension from its extension-line origins `a`, `b` and text position `t`:
//! the horizontal distance with the text above both origins, else the vertical distance when the
//! text lies right of the first origin and above the second, else the larger of the two.
TARVO52_API double RotatedDimensionValue(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& t);

}  // namespace KvDimensionCommands
