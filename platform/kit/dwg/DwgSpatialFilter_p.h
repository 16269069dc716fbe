// The DWG fields of the spatial filter (SPATIAL_FILTER), the clip boundary of a block reference, beside its
// DXF description (DxfSpatialFilter_p.h): the boundary's points, normal and origin, whether it is on, the
// front and back clips (each distance stored only when its clip is on) and the two matrices. The reader
// and the writer follow these rows (`readDwgObject`, `writeDwgObject`) and convert through the DXF class's
// `apply` and `capture`. The DWG form stores no inverted flag (the record's stays 0, as a new filter has it).
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dwg/DwgObjects_p.h"
#include "kit/dxf/DxfSpatialFilter_p.h"

#include <cstddef>

namespace kitdwg {

template <>
struct DwgObjectFields<kitdxf::DxfSpatialFilterObject> {
  using Class = kitdxf::DxfSpatialFilterObject;
  using Data = Class::Data;

  //! The points' count as a bit short (checked against the bits left: each point takes 128), then the
  //! points as raw doubles; the record's count is the points read.
  static void readPoints(BitReader& b, Data& d) {
    const int n = b.readBS();
    if (n < 0 || std::size_t(n) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    for (int i = 0; i < n; ++i) {
      const Point2 p = b.read2RD();
      d.points.emplace_back(p.x, p.y);
    }
    d.count = n;
  }
  static void writePoints(BitWriter& b, const Data& d) {
    b.writeBS(static_cast<std::int16_t>(d.points.size()));
    for (const OdGePoint2d& p : d.points) b.write2RD(Point2{p.x, p.y});
  }
  static void readFrontClip(BitReader& b, Data& d) {
    if (d.frontClipOn) d.frontClip = b.readBD();
  }
  static void writeFrontClip(BitWriter& b, const Data& d) {
    if (d.frontClipOn) b.writeBD(d.frontClip);
  }
  static void readBackClip(BitReader& b, Data& d) {
    if (d.backClipOn) d.backClip = b.readBD();
  }
  static void writeBackClip(BitWriter& b, const Data& d) {
    if (d.backClipOn) b.writeBD(d.backClip);
  }
  //! The inverse block transform, then the clip space's: three rows of four values each (the translation
  //! last in each row), as in DXF files. A record without both whole is written with identity rows.
  static void readMatrices(BitReader& b, Data& d) {
    d.matrices.clear();
    for (std::size_t k = 0; k < Class::kMatrixValues; ++k) d.matrices.push_back(b.readBD());
  }
  static void writeMatrices(BitWriter& b, const Data& d) {
    for (std::size_t k = 0; k < Class::kMatrixValues; ++k) {
      const std::size_t within = k % 12;
      b.writeBD(d.matrices.size() == Class::kMatrixValues ? d.matrices[k] : (within / 4 == within % 4 ? 1.0 : 0.0));
    }
  }

  // The flags are bit shorts: any value but 0 turns the clip on.
  static constexpr DwgField<Data> kFields[] = {
      dwgPacked<Data>(&readPoints, &writePoints),     dwgVector(DwgKind::Vector3BD, &Data::normal),
      dwgPoint(DwgKind::Point3BD, &Data::origin),     dwgInt(DwgKind::BS, &Data::enabled),
      dwgInt(DwgKind::BS, &Data::frontClipOn),        dwgPacked<Data>(&readFrontClip, &writeFrontClip),
      dwgInt(DwgKind::BS, &Data::backClipOn),         dwgPacked<Data>(&readBackClip, &writeBackClip),
      dwgPacked<Data>(&readMatrices, &writeMatrices),
  };
};

}  // namespace kitdwg
