// The handlers of the drawing commands of the group "SysCmd": lines, points, rectangles, three-point
// arcs, circles, single-line texts, splines, ellipses and elliptical arcs. Each takes no arguments and
// returns nothing; the handler CmdX is registered under the command name "_X". The new entities go to
// the current space of the working database.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

namespace KvDrawingCommands {

TARVO52_API void CmdLine();            //!< "_Line": lines between successive picked points
TARVO52_API void CmdDrawPoint();       //!< "_DrawPoint": point entities at picked points
TARVO52_API void CmdDrawRect();        //!< "_DrawRect": closed four-vertex polyline from two corners
TARVO52_API void CmdDrawArc();         //!< "_DrawArc": arc through three points
TARVO52_API void CmdDrawCircle();      //!< "_DrawCircle": circle by centre and radius
TARVO52_API void CmdDrawText();        //!< "_DrawText": single-line text with a remembered height
TARVO52_API void CmdDrawSpline();      //!< "_DrawSpline": spline through fit points
TARVO52_API void CmdDrawEllipse();     //!< "_DrawEllipse": ellipse by an axis and a half-axis length
TARVO52_API void CmdDrawEllipseArc();  //!< "_DrawEllipseArc": elliptical arc, then start and end angle

//! The content and the rotation (degrees, as typed) of a single-line text.
struct TextParameters {
  CString text;
  CString angle = u"0.0";
};
//! Shows the text dialog (the parameters hold its starting texts) and answers whether it was closed
//! with OK; the parameters then hold what was entered.
using TextDialog = bool (*)(TextParameters& parameters);
//! The control's own dialog is installed at load; without a dialog the text command ends as if it was
//! cancelled. Returns the dialog it replaces.
TARVO52_API TextDialog SetTextDialog(TextDialog dialog);

//! The profile section and value that remember the text height between runs.
inline constexpr PCXSTR kTextSection = u"DrawText";
inline constexpr PCXSTR kTextHeightEntry = u"DrawTextHeight";

}  // namespace KvDrawingCommands
