// The measuring commands of the plug-in; nothing measured stays in the drawing.
//
// - _KvMeasurementDistance: two picks; the distance in world coordinates in a message box ("%lf").
// - KvET_CaleArea: points picked one by one with a preview that closes back to the first point, ended
//   by any answer but a point (Enter); with three points or more the closed polygon's area and
//   perimeter ("%.2lf" each, joined by a comma) on the command line and in a message box. The keyword
//   "D" measures instead the closed region around a picked inside point (through a temporary hatch,
//   erased afterwards), asking again while a point lies in no closed region.
//
// A language text that serves as a format is used only when its conversions are those of the default
// text; otherwise the default is used (one key serves four texts of the area command, and a text with
// other conversions would read arguments that were never passed).
#pragma once

#include "drawing/editor/KcEdJigGraphData.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <vector>

namespace ExpressTools {

//! The area command's preview: lines through the picked points and the cursor point, and back to the
//! first point once the cursor makes three points or more.
class KvCaleAreaWorldDraw : public KcEdGetPointWorldDraw {
 public:
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;

  std::vector<KcGePoint3d> points;
};

//! The language text of `key`, or `defaultText` when that text's conversions differ from the default's.
CString FormatText(const char* key, PCXSTR defaultText);
//! The conversion specifications of a format in order ("%.2lf" gives "lf", "%*d" gives "*" and "d");
//! "%%" is none.
std::vector<CString> FormatConversions(const CString& format);

void MeasureDistanceCommand();
void CaleAreaCommand();

}  // namespace ExpressTools
