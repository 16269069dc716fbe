// The DXF description of the spatial filter (SPATIAL_FILTER), the clip boundary of a block reference: its
// record, its groups in the writer's order and the conversions to and from the kit object. Its boundary
// points and its two matrices are repeated groups of the class; the matrices' values share group 40 with
// the front clip distance, so the class's hook `readEntry` takes every 40 (and every 10) of a file.
#pragma once

#include "kit/OdDbSpatialFilter.h"
#include "kit/dxf/DxfClass_p.h"

#include <vector>

namespace kitdxf {

struct DxfSpatialFilterObject {
  using Object = OdDbSpatialFilter;
  static constexpr const char* kSubclass = nullptr;
  static constexpr std::size_t kMatrixValues = 24;  //!< two matrices, three rows of four values each
  struct Data {
    int count = 0;  //!< 70: the number of points (written only: the points read are the list)
    std::vector<OdGePoint2d> points;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    OdGePoint3d origin;
    int enabled = 1;
    int frontClipOn = 0;
    double frontClip = 0.0;
    int backClipOn = 0;
    double backClip = 0.0;
    bool frontTaken = false;       //!< (read) the front distance was read: the 40s after it are the matrices'
    std::vector<double> matrices;  //!< the inverse block transform's values, then the clip space's
    int inverted = 0;

    static bool frontOn(const Data& d) { return d.frontClipOn != 0; }
    static bool backOn(const Data& d) { return d.backClipOn != 0; }
    static bool isInverted(const Data& d) { return d.inverted != 0; }
  };

  static void writePoints(DxfGroupWriter& out, const Data& d) {
    for (const OdGePoint2d& p : d.points) out.point2(10, p);
  }
  static void writeMatrices(DxfGroupWriter& out, const Data& d) {
    for (const double v : d.matrices) out.real(40, v);
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbFilter"),
      dxfMarker<Data>("AcDbSpatialFilter"),
      dxfInt(70, &Data::count, DxfOut::WrittenOnly),
      dxfHook<Data>(&writePoints),
      dxfVector(210, &Data::normal),
      dxfPoint(11, &Data::origin),
      dxfFlag(71, &Data::enabled),
      dxfFlag(72, &Data::frontClipOn),
      dxfWhen(&Data::frontOn, dxfReal(40, &Data::frontClip)),
      dxfFlag(73, &Data::backClipOn),
      dxfWhen(&Data::backOn, dxfReal(41, &Data::backClip)),
      dxfHook<Data>(&writeMatrices),
      dxfWhen(&Data::isInverted, dxfFlag(290, &Data::inverted)),
  };

  //! A point (10) or a 40 into `d`: a 40 is the front distance when the front clip is on and none was read
  //! yet, else the matrices' next value (those beyond both matrices are passed over). False for other codes.
  template <class Value>
  static bool readEntry(Data& d, int code, const Value& v) {
    if (code == 10) {
      const OdGePoint3d p = v.point();
      d.points.emplace_back(p.x, p.y);
    } else if (code == 40) {
      if (d.frontClipOn && !d.frontTaken) {
        d.frontClip = v.real();
        d.frontTaken = true;
      } else if (d.matrices.size() < kMatrixValues) {
        d.matrices.push_back(v.real());
      }
    } else {
      return false;
    }
    return true;
  }

  //! The inverted flag is set whatever the definition's check says; the matrices only when the file
  //! gives both whole. The definition may be refused (OdError(eInvalidInput), nothing stored).
  static void apply(OdDbSpatialFilter& o, const Data& d) {
    o.setInverted(d.inverted != 0);
    OdDbSpatialFilterDefinition s;
    for (const OdGePoint2d& p : d.points) s.points.append(p);
    s.normal = d.normal;
    s.origin = d.origin;
    s.enabled = d.enabled != 0;
    s.frontClipOn = d.frontClipOn != 0;
    s.frontClip = d.frontClip;
    s.backClipOn = d.backClipOn != 0;
    s.backClip = d.backClip;
    if (d.matrices.size() == kMatrixValues) {
      OdGeMatrix3d* targets[] = {&s.inverseBlockXform, &s.clipSpaceToWcs};
      for (std::size_t k = 0; k < kMatrixValues; ++k) {
        const std::size_t which = k / 12, within = k % 12;
        (*targets[which])(static_cast<unsigned>(within / 4), static_cast<unsigned>(within % 4)) = d.matrices[k];
      }
    }
    o.setDefinition(s);
  }
  static Data capture(const OdDbSpatialFilter& o) {
    OdDbSpatialFilterDefinition s;
    o.getDefinition(s);
    Data d;
    d.count = static_cast<int>(s.points.size());
    d.points.assign(s.points.begin(), s.points.end());
    d.normal = s.normal;
    d.origin = s.origin;
    d.enabled = s.enabled ? 1 : 0;
    d.frontClipOn = s.frontClipOn ? 1 : 0;
    d.frontClip = s.frontClip;
    d.backClipOn = s.backClipOn ? 1 : 0;
    d.backClip = s.backClip;
    for (const OdGeMatrix3d* m : {&s.inverseBlockXform, &s.clipSpaceToWcs}) {
      for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 4; ++column) d.matrices.push_back((*m)(row, column));
      }
    }
    d.inverted = o.isInverted() ? 1 : 0;
    return d;
  }
  //! A file's filter starts from a new definition's values.
  static Data readStart(const OdDbSpatialFilter&) { return {}; }
};

}  // namespace kitdxf
