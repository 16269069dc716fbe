// "Kv_Rectang": a rectangle as one closed polyline by two corners, by length and width, or by area and
// one side; optionally rotated, with a constant width and chamfered or filleted corners. The settings
// are remembered for the process.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "geometry/KcGePoint3d.h"

class KcDbPolyline;

namespace KvRectangCommand {

//! The command; a width of 0 or more (the command's real argument) becomes the remembered width.
void Run(double width);

struct Settings {
  double first = 0.0;   //!< first chamfer distance, also the fillet radius
  double second = 0.0;  //!< second chamfer distance
  bool fillet = false;
  double width = 0.0;
  double rotation = 0.0;  //!< radians
  double length = 10.0, breadth = 10.0;
};
KVEDIT52_API Settings& Remembered();

//! The corners chamfered or filleted as the settings say, convex corners in vertex order, each
//! treated only where both its edges keep more than the cut plus 0.01; `centre` tells the inside.
//! Answers a new polyline in place of the given one (then deleted), or the given one unchanged.
KVEDIT52_API KcDbPolyline* TreatCorners(KcDbPolyline* polyline, const KcGePoint3d& centre, const Settings& settings);

}  // namespace KvRectangCommand
