// The DXF description of the annotations read and written through group tables: the tolerance frame
// (TOLERANCE), its record, rows and conversions. The dimension style's name comes from and goes to the
// style table by the callers.
#pragma once

#include "kit/OdDbLeader.h"
#include "kit/dxf/DxfClass_p.h"

#include <cmath>
#include <limits>

namespace kitdxf {

//! Not in R12 files.
struct DxfTolerance {
  using Entity = OdDbFcf;
  static constexpr const char* kName = "TOLERANCE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  struct Data {
    static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
    OdString style;  //!< 3: the dimension style's name, given and resolved by the callers
    OdGePoint3d location;
    OdString text;
    OdGeVector3d normal = OdGeVector3d::kZAxis;     //!< the reader starts it unread: the entity's is kept
    OdGeVector3d direction = OdGeVector3d::kXAxis;  //!< the same
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbFcf"), dxfText(3, &Data::style),      dxfPoint(10, &Data::location),
      dxfText(1, &Data::text),    dxfVector(210, &Data::normal), dxfVector(11, &Data::direction),
  };
  static void apply(OdDbFcf& e, const Data& d) {
    e.setText(d.text);
    e.setLocation(d.location);
    if (!std::isnan(d.normal.x)) e.setNormal(d.normal);
    if (!std::isnan(d.direction.x)) e.setDirection(d.direction);
  }
  static Data capture(const OdDbFcf& e) { return {OdString(), e.location(), e.text(), e.normal(), e.direction()}; }
};

}  // namespace kitdxf
