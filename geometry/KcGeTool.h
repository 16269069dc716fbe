// KcGeTool: start-up and helper functions of the geometry library.
#pragma once

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"
#include "geometry/KvGeExport.h"

#include <cstdint>
#include <vector>

class KVGE52_API KcGeTool {
 public:
  //! Installs the geometry kernel's error callback ("OdGe errir" to the debugger output).
  static void init();
  //! The interface version of the library: 1.
  static int32_t getVersion();
  //! Appends (x, y) of the kernel's sample points of the 3D arc (centre, normal, reference vector,
  //! radius) from angle 0 to `endAngle` under the approximation tolerance; true, or false when the
  //! kernel refuses the arc.
  static bool circularArcProc(const KcGePoint3d& center, double radius, const KcGeVector3d& normal,
                              const KcGeVector3d& refVec, double endAngle, double approxEps,
                              std::vector<KcGePoint2d>& points);
};
