// The DWG fields of dimensions, beside their DXF description (DxfDimensions_p.h): the part every kind
// shares and each kind's own points and values, over the family's record, in the order the object's data
// stores them. The reader and the writer follow these rows and convert through the kinds' `apply` and
// `capture` and the common part's conversions; the style and the block are handles of the object.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfDimensions_p.h"

#include <algorithm>
#include <array>
#include <span>

namespace kitdwg {

using kitdxf::DxfDimensionData;

//! The text's position: x and y as raw doubles, then its z, the elevation of the 2D points that follow.
inline void readDwgDimensionText(BitReader& b, DxfDimensionData& d) {
  const Point2 p = b.read2RD();
  d.textPosition = OdGePoint3d(p.x, p.y, b.readBD());
}
inline void writeDwgDimensionText(BitWriter& b, const DxfDimensionData& d) {
  b.write2RD(Point2{d.textPosition.x, d.textPosition.y});
  b.writeBD(d.textPosition.z);
}
//! A raw char: 1 when the text is at its default position (the DXF flags' 128 clear).
inline void readDwgDimensionFlags(BitReader& b, DxfDimensionData& d) { d.flags = (b.readRC() & 1) ? 0 : 128; }
inline void writeDwgDimensionFlags(BitWriter& b, const DxfDimensionData& d) { b.writeRC(d.flags & 128 ? 0 : 1); }
//! A 2D point at the text's elevation.
template <OdGePoint3d DxfDimensionData::*Member>
void readDwgDimension2d(BitReader& b, DxfDimensionData& d) {
  const Point2 p = b.read2RD();
  d.*Member = OdGePoint3d(p.x, p.y, d.textPosition.z);
}
template <OdGePoint3d DxfDimensionData::*Member>
void writeDwgDimension2d(BitWriter& b, const DxfDimensionData& d) {
  b.write2RD(Point2{(d.*Member).x, (d.*Member).y});
}
//! An ordinate dimension's raw char: 1 along x (the DXF flags' 64).
inline void readDwgOrdinateAxis(BitReader& b, DxfDimensionData& d) {
  d.flags = (b.readRC() & 1) ? (d.flags | 64) : (d.flags & ~64);
}
inline void writeDwgOrdinateAxis(BitWriter& b, const DxfDimensionData& d) { b.writeRC(d.flags & 64 ? 1 : 0); }

//! The part every kind shares (from AC1024 after a version byte).
inline constexpr DwgField<DxfDimensionData> kDwgDimensionCommon[] = {
    dwgInt(DwgKind::RC, &DxfDimensionData::version, 1024),
    dwgVector(DwgKind::Vector3BD, &DxfDimensionData::normal),
    dwgPacked<DxfDimensionData>(&readDwgDimensionText, &writeDwgDimensionText),
    dwgPacked<DxfDimensionData>(&readDwgDimensionFlags, &writeDwgDimensionFlags),
    dwgText(&DxfDimensionData::text),
    dwgReal(DwgKind::BD, &DxfDimensionData::textRotation),
    dwgReal(DwgKind::BD, &DxfDimensionData::horizontal),
    dwgVector(DwgKind::Vector3BD, &DxfDimensionData::blockScale),
    dwgReal(DwgKind::BD, &DxfDimensionData::blockRotation),
    dwgInt(DwgKind::BS, &DxfDimensionData::attachment, 1015),
    dwgInt(DwgKind::BS, &DxfDimensionData::spacingStyle, 1015),
    dwgReal(DwgKind::BD, &DxfDimensionData::spacing, 1015),
    dwgReal(DwgKind::BD, &DxfDimensionData::measurement, 1015),
    dwgFlagBit(&DxfDimensionData::arrows, 1, 1021),  // unknown
    dwgFlagBit(&DxfDimensionData::arrows, 2, 1021),  // the first arrow flipped
    dwgFlagBit(&DxfDimensionData::arrows, 4, 1021),  // the second
    dwgPacked<DxfDimensionData>(&readDwgDimension2d<&DxfDimensionData::blockPosition>,
                                &writeDwgDimension2d<&DxfDimensionData::blockPosition>),
};

//! The common part's rows followed by `part`'s.
template <std::size_t N>
constexpr std::array<DwgField<DxfDimensionData>, std::size(kDwgDimensionCommon) + N> dwgDimensionFields(
    const DwgField<DxfDimensionData> (&part)[N]) {
  std::array<DwgField<DxfDimensionData>, std::size(kDwgDimensionCommon) + N> all{};
  std::copy(std::begin(kDwgDimensionCommon), std::end(kDwgDimensionCommon), all.begin());
  std::copy(part, part + N, all.begin() + std::size(kDwgDimensionCommon));
  return all;
}

//! The rows of the dimension kind `Kind` (a kind of DxfDimensions_p.h); declared for each kind the files
//! carry below, with the name of its object.
template <class Kind>
struct DwgDimensionFields;

#define KIT_DWG_DIMENSION_FIELDS(KIND, NAME, ...)                        \
  template <>                                                            \
  struct DwgDimensionFields<kitdxf::KIND> {                              \
    static constexpr const char* kType = NAME;                           \
    static constexpr DwgField<DxfDimensionData> kPart[] = {__VA_ARGS__}; \
    static constexpr auto kFields = dwgDimensionFields(kPart);           \
  };

KIT_DWG_DIMENSION_FIELDS(DxfOrdinateDimension, "DIMENSION_ORDINATE",
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p13),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p14),
                         dwgPacked<DxfDimensionData>(&readDwgOrdinateAxis, &writeDwgOrdinateAxis))
KIT_DWG_DIMENSION_FIELDS(DxfRotatedDimension, "DIMENSION_LINEAR", dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p13),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p14),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition),
                         dwgReal(DwgKind::BD, &DxfDimensionData::oblique),
                         dwgReal(DwgKind::BD, &DxfDimensionData::rotation))
KIT_DWG_DIMENSION_FIELDS(DxfAlignedDimension, "DIMENSION_ALIGNED", dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p13),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p14),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition),
                         dwgReal(DwgKind::BD, &DxfDimensionData::oblique))
KIT_DWG_DIMENSION_FIELDS(Dxf3PointAngularDimension, "DIMENSION_ANG3PT",
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p13),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p14),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p15))
KIT_DWG_DIMENSION_FIELDS(Dxf2LineAngularDimension, "DIMENSION_ANG2LN",
                         dwgPacked<DxfDimensionData>(&readDwgDimension2d<&DxfDimensionData::p16>,
                                                     &writeDwgDimension2d<&DxfDimensionData::p16>),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p13),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p14),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p15),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition))
KIT_DWG_DIMENSION_FIELDS(DxfRadialDimension, "DIMENSION_RADIUS",
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p15),
                         dwgReal(DwgKind::BD, &DxfDimensionData::leader))
KIT_DWG_DIMENSION_FIELDS(DxfDiametricDimension, "DIMENSION_DIAMETER",
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p15),
                         dwgReal(DwgKind::BD, &DxfDimensionData::leader))
// An object of its class (ARC_DIMENSION): the arc's point, the extension lines' ends and the centre, whether
// the dimension covers part of the arc, the arc's parameters, then its leader.
KIT_DWG_DIMENSION_FIELDS(DxfArcDimension, "ARC_DIMENSION", dwgPoint(DwgKind::Point3BD, &DxfDimensionData::definition),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p13),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p14),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p15), dwgFlagBit(&DxfDimensionData::partial, 1),
                         dwgReal(DwgKind::BD, &DxfDimensionData::arcStart),
                         dwgReal(DwgKind::BD, &DxfDimensionData::arcEnd), dwgFlagBit(&DxfDimensionData::hasLeader, 1),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p16),
                         dwgPoint(DwgKind::Point3BD, &DxfDimensionData::p17))
#undef KIT_DWG_DIMENSION_FIELDS

template <class Kind>
constexpr std::span<const DwgField<DxfDimensionData>> dwgDimensionFieldsOf() {
  return DwgDimensionFields<Kind>::kFields;
}

}  // namespace kitdwg
