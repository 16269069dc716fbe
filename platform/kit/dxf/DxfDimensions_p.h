// The DXF description of dimensions (DIMENSION of every kind, ARC_DIMENSION, LARGE_RADIAL_DIMENSION): one
// record for the family, the common part's rows (subclass "AcDbDimension", and the places R12 files give
// some of its groups) joined with each kind's own, and the conversions between the record and the kit
// entities. The block and the dimension style go out by name; the reader resolves the names it reads.
#pragma once

#include "kit/OdDbDimension.h"
#include "kit/dxf/DxfClass_p.h"

#include <cmath>
#include <limits>
#include <span>
#include <string_view>

namespace kitdxf {

//! The groups of a dimension of any kind. The points of groups 13 to 17 and the values of groups 40, 41,
//! 50, 52, 70 and 71 of the kind's part mean what each kind makes of them.
struct DxfDimensionData {
  static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
  int version = 0;  //!< 280: the object's own version, not kept
  OdString block;   //!< 2: the name of the dimension's block
  OdString style;   //!< 3: the dimension style's name ("Standard" for none)
  OdGePoint3d definition;
  OdGePoint3d textPosition;
  OdGePoint3d blockPosition;  //!< 12: the origin is left out; the reader starts it unread (the entity's kept)
  int flags = 0;              //!< 70: the kind (bits 0-3), ordinate along x 64, text placed by the user 128
  int attachment = 5, spacingStyle = 1;
  double spacing = 1.0;
  OdString text;
  double textRotation = 0.0, horizontal = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdGePoint3d p13, p14, p15, p16, p17;
  double rotation = 0.0, oblique = 0.0;
  double leader = 0.0;                  //!< 40 of diametric and radial dimensions
  double jog = 0.0;                     //!< 40 of a jogged radial dimension
  double arcStart = 0.0, arcEnd = 0.0;  //!< 40 and 41 of an arc dimension
  int partial = 0, hasLeader = 0;       //!< 70 and 71 of an arc dimension
  // Kept by the DWG fields only (DwgDimensions_p.h): the block's scale and rotation (written, not read),
  // the measurement (written 0) and the arrows' bits of AC1021 on (read, not kept).
  OdGeVector3d blockScale = OdGeVector3d(1.0, 1.0, 1.0);
  double blockRotation = 0.0, measurement = 0.0;
  int arrows = 0;
};

//! The common part. R12 files give the style after the block and the two rotations and the normal after
//! the kind's groups (kDxfDimensionR12Tail), and know neither the attachment nor the line spacing.
inline constexpr DxfGroup<DxfDimensionData> kDxfDimensionCommon[] = {
    dxfMarker<DxfDimensionData>("AcDbDimension"),
    dxfInt(280, &DxfDimensionData::version, DxfOut::Constant, DxfVersions::FromAC1024),
    dxfText(2, &DxfDimensionData::block),
    dxfText(3, &DxfDimensionData::style, DxfOut::Always, DxfVersions::R12Only),
    dxfPoint(10, &DxfDimensionData::definition),
    dxfPoint(11, &DxfDimensionData::textPosition),
    dxfPoint(12, &DxfDimensionData::blockPosition, DxfOut::UnlessDefault),
    dxfInt(70, &DxfDimensionData::flags),
    dxfInt(71, &DxfDimensionData::attachment, DxfOut::Always, DxfVersions::FromR13),
    dxfInt(72, &DxfDimensionData::spacingStyle, DxfOut::Always, DxfVersions::FromR13),
    dxfReal(41, &DxfDimensionData::spacing, DxfOut::Always, DxfVersions::FromR13),
    dxfText(1, &DxfDimensionData::text, DxfOut::UnlessDefault),
    dxfAngle(53, &DxfDimensionData::textRotation, DxfOut::UnlessDefault, DxfVersions::FromR13),
    dxfAngle(51, &DxfDimensionData::horizontal, DxfOut::UnlessDefault, DxfVersions::FromR13),
    dxfVector(210, &DxfDimensionData::normal, DxfOut::UnlessDefault, DxfVersions::FromR13),
    dxfText(3, &DxfDimensionData::style, DxfOut::Always, DxfVersions::FromR13),
};
inline constexpr DxfGroup<DxfDimensionData> kDxfDimensionR12Tail[] = {
    dxfAngle(51, &DxfDimensionData::horizontal, DxfOut::UnlessDefault, DxfVersions::R12Only),
    dxfAngle(53, &DxfDimensionData::textRotation, DxfOut::UnlessDefault, DxfVersions::R12Only),
    dxfVector(210, &DxfDimensionData::normal, DxfOut::UnlessDefault, DxfVersions::R12Only),
};

//! The common part of `e` (the kind's type bits are the kind's).
inline DxfDimensionData dxfDimensionCommon(const OdDbDimension& e) {
  DxfDimensionData d;
  d.block = dxfRecordNameOf(e.dimBlockId());
  d.style = dxfRecordNameOf(e.dimensionStyle());
  if (d.style.isEmpty()) d.style = u"Standard";
  d.textPosition = e.textPosition();
  d.blockPosition = e.dimBlockPosition();
  const OdGeScale3d& scale = e.dimBlockScale();
  d.blockScale = OdGeVector3d(scale.sx, scale.sy, scale.sz);
  d.blockRotation = e.dimBlockRotation();
  d.flags = 32 | (e.isUsingDefaultTextPosition() ? 0 : 128);
  d.attachment = e.textAttachment();
  d.spacingStyle = e.textLineSpacingStyle();
  d.spacing = e.textLineSpacingFactor();
  d.text = e.dimensionText();
  d.textRotation = e.textRotation();
  d.horizontal = e.horizontalRotation();
  d.normal = e.normal();
  return d;
}
//! The common part into `e` (block and style are the reader's): a value the entity refuses keeps its own.
inline void dxfApplyDimensionCommon(OdDbDimension& e, const DxfDimensionData& d) {
  dxfKeepRefused([&] { e.setNormal(d.normal); });
  dxfKeepRefused([&] { e.setTextPosition(d.textPosition); });
  if (!(d.flags & 128)) e.useDefaultTextPosition();
  if (!std::isnan(d.blockPosition.x)) dxfKeepRefused([&] { e.setDimBlockPosition(d.blockPosition); });
  e.setTextAttachment(d.attachment);
  e.setTextLineSpacingStyle(d.spacingStyle);
  dxfKeepRefused([&] { e.setTextLineSpacingFactor(d.spacing); });
  e.setDimensionText(d.text);
  dxfKeepRefused([&] { e.setTextRotation(d.textRotation); });
  dxfKeepRefused([&] { e.setHorizontalRotation(d.horizontal); });
}

//! One kind: its entity, the name of its object and its type in group 70. Each kind gives its part's rows
//! (`kPart`, joined with the common ones in `kGroups`) and converts its own values (`applyPart`,
//! `capturePart`); the common part is converted by the callers' dxfApplyDimensionCommon.
template <class Kind, class E, const char* Name, int Type>
struct DxfDimensionKind {
  using Entity = E;
  using Data = DxfDimensionData;
  static constexpr const char* kName = Name;
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr int kType = Type;
  static void apply(E& e, const Data& d) { Kind::applyPart(e, d); }
  static Data capture(const E& e) {
    Data d = dxfDimensionCommon(e);
    d.flags |= Type;
    Kind::capturePart(e, d);
    return d;
  }
};

inline constexpr char kDxfDimensionName[] = "DIMENSION";
inline constexpr char kDxfArcDimensionName[] = "ARC_DIMENSION";
inline constexpr char kDxfLargeRadialDimensionName[] = "LARGE_RADIAL_DIMENSION";

//! Linear dimensions share the aligned part; a rotated one gives its rotation (in R12 files only when not
//! 0) and a marker of its own.
struct DxfRotatedDimension : DxfDimensionKind<DxfRotatedDimension, OdDbRotatedDimension, kDxfDimensionName, 0> {
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDbAlignedDimension"),
      dxfPoint(13, &Data::p13),
      dxfPoint(14, &Data::p14),
      dxfAngle(50, &Data::rotation, DxfOut::Always, DxfVersions::FromR13),
      dxfAngle(50, &Data::rotation, DxfOut::UnlessDefault, DxfVersions::R12Only),
      dxfAngle(52, &Data::oblique, DxfOut::UnlessDefault),
      dxfMarker<Data>("AcDbRotatedDimension"),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDbRotatedDimension& e, const Data& d) {
    e.setDimLinePoint(d.definition);
    e.setXLine1Point(d.p13);
    e.setXLine2Point(d.p14);
    e.setRotation(d.rotation);
    e.setOblique(d.oblique);
  }
  static void capturePart(const OdDbRotatedDimension& e, Data& d) {
    d.definition = e.dimLinePoint();
    d.p13 = e.xLine1Point();
    d.p14 = e.xLine2Point();
    d.rotation = e.rotation();
    d.oblique = e.oblique();
  }
};

struct DxfAlignedDimension : DxfDimensionKind<DxfAlignedDimension, OdDbAlignedDimension, kDxfDimensionName, 1> {
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDbAlignedDimension"),
      dxfPoint(13, &Data::p13),
      dxfPoint(14, &Data::p14),
      dxfAngle(52, &Data::oblique, DxfOut::UnlessDefault),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDbAlignedDimension& e, const Data& d) {
    e.setDimLinePoint(d.definition);
    e.setXLine1Point(d.p13);
    e.setXLine2Point(d.p14);
    e.setOblique(d.oblique);
  }
  static void capturePart(const OdDbAlignedDimension& e, Data& d) {
    d.definition = e.dimLinePoint();
    d.p13 = e.xLine1Point();
    d.p14 = e.xLine2Point();
    d.oblique = e.oblique();
  }
};

//! 10: the second line's end, 13 and 14: the first line, 15: the second line's start, 16: the arc.
struct Dxf2LineAngularDimension
    : DxfDimensionKind<Dxf2LineAngularDimension, OdDb2LineAngularDimension, kDxfDimensionName, 2> {
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDb2LineAngularDimension"),
      dxfPoint(13, &Data::p13),
      dxfPoint(14, &Data::p14),
      dxfPoint(15, &Data::p15),
      dxfPoint(16, &Data::p16),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDb2LineAngularDimension& e, const Data& d) {
    e.setXLine2End(d.definition);
    e.setXLine1Start(d.p13);
    e.setXLine1End(d.p14);
    e.setXLine2Start(d.p15);
    e.setArcPoint(d.p16);
  }
  static void capturePart(const OdDb2LineAngularDimension& e, Data& d) {
    d.definition = e.xLine2End();
    d.p13 = e.xLine1Start();
    d.p14 = e.xLine1End();
    d.p15 = e.xLine2Start();
    d.p16 = e.arcPoint();
  }
};

//! 10: the far chord point, 15: the chord point.
struct DxfDiametricDimension : DxfDimensionKind<DxfDiametricDimension, OdDbDiametricDimension, kDxfDimensionName, 3> {
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDbDiametricDimension"),
      dxfPoint(15, &Data::p15),
      dxfReal(40, &Data::leader),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDbDiametricDimension& e, const Data& d) {
    e.setFarChordPoint(d.definition);
    e.setChordPoint(d.p15);
    e.setLeaderLength(d.leader);
  }
  static void capturePart(const OdDbDiametricDimension& e, Data& d) {
    d.definition = e.farChordPoint();
    d.p15 = e.chordPoint();
    d.leader = e.leaderLength();
  }
};

//! 10: the centre, 15: the chord point.
struct DxfRadialDimension : DxfDimensionKind<DxfRadialDimension, OdDbRadialDimension, kDxfDimensionName, 4> {
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDbRadialDimension"),
      dxfPoint(15, &Data::p15),
      dxfReal(40, &Data::leader),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDbRadialDimension& e, const Data& d) {
    e.setCenter(d.definition);
    e.setChordPoint(d.p15);
    e.setLeaderLength(d.leader);
  }
  static void capturePart(const OdDbRadialDimension& e, Data& d) {
    d.definition = e.center();
    d.p15 = e.chordPoint();
    d.leader = e.leaderLength();
  }
};

//! 10: the arc, 13 and 14: the extension lines' points, 15: the centre.
struct Dxf3PointAngularDimension
    : DxfDimensionKind<Dxf3PointAngularDimension, OdDb3PointAngularDimension, kDxfDimensionName, 5> {
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDb3PointAngularDimension"),
      dxfPoint(13, &Data::p13),
      dxfPoint(14, &Data::p14),
      dxfPoint(15, &Data::p15),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDb3PointAngularDimension& e, const Data& d) {
    e.setArcPoint(d.definition);
    e.setXLine1Point(d.p13);
    e.setXLine2Point(d.p14);
    e.setCenterPoint(d.p15);
  }
  static void capturePart(const OdDb3PointAngularDimension& e, Data& d) {
    d.definition = e.arcPoint();
    d.p13 = e.xLine1Point();
    d.p14 = e.xLine2Point();
    d.p15 = e.centerPoint();
  }
};

//! 10: the origin, 13: the defining point, 14: the leader's end; along x when group 70 has 64.
struct DxfOrdinateDimension : DxfDimensionKind<DxfOrdinateDimension, OdDbOrdinateDimension, kDxfDimensionName, 6> {
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDbOrdinateDimension"),
      dxfPoint(13, &Data::p13),
      dxfPoint(14, &Data::p14),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDbOrdinateDimension& e, const Data& d) {
    e.setOrigin(d.definition);
    e.setDefiningPoint(d.p13);
    e.setLeaderEndPoint(d.p14);
    if (d.flags & 64)
      e.useXAxis();
    else
      e.useYAxis();
  }
  static void capturePart(const OdDbOrdinateDimension& e, Data& d) {
    d.definition = e.origin();
    d.p13 = e.definingPoint();
    d.p14 = e.leaderEndPoint();
    if (e.isUsingXAxis()) d.flags |= 64;
  }
};

//! Not in R12 files. Its type is 8; files before AC1032 give 5 (the writer puts that in).
struct DxfArcDimension : DxfDimensionKind<DxfArcDimension, OdDbArcDimension, kDxfArcDimensionName, 8> {
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDbArcDimension"),
      dxfPoint(13, &Data::p13),
      dxfPoint(14, &Data::p14),
      dxfPoint(15, &Data::p15),
      dxfReal(40, &Data::arcStart),
      dxfReal(41, &Data::arcEnd),
      dxfFlag(70, &Data::partial),
      dxfFlag(71, &Data::hasLeader),
      dxfPoint(16, &Data::p16),
      dxfPoint(17, &Data::p17),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDbArcDimension& e, const Data& d) {
    e.setArcPoint(d.definition);
    e.setXLine1Point(d.p13);
    e.setXLine2Point(d.p14);
    e.setCenterPoint(d.p15);
    e.setLeader1Point(d.p16);
    e.setLeader2Point(d.p17);
    e.setArcStartParam(d.arcStart);
    e.setArcEndParam(d.arcEnd);
    e.setIsPartial(d.partial != 0);
    e.setHasLeader(d.hasLeader != 0);
  }
  static void capturePart(const OdDbArcDimension& e, Data& d) {
    d.definition = e.arcPoint();
    d.p13 = e.xLine1Point();
    d.p14 = e.xLine2Point();
    d.p15 = e.centerPoint();
    d.p16 = e.leader1Point();
    d.p17 = e.leader2Point();
    d.arcStart = e.arcStartParam();
    d.arcEnd = e.arcEndParam();
    d.partial = e.isPartial() ? 1 : 0;
    d.hasLeader = e.hasLeader() ? 1 : 0;
  }
};

//! Not in R12 files. 10: the centre, 13: the chord point, 14: the centre drawn, 15: the jog; 40 the jog's
//! angle (in radians in the file too).
struct DxfLargeRadialDimension
    : DxfDimensionKind<DxfLargeRadialDimension, OdDbRadialDimensionLarge, kDxfLargeRadialDimensionName, 9> {
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  static constexpr DxfGroup<Data> kPart[] = {
      dxfMarker<Data>("AcDbRadialDimensionLarge"),
      dxfPoint(13, &Data::p13),
      dxfPoint(14, &Data::p14),
      dxfPoint(15, &Data::p15),
      dxfReal(40, &Data::jog),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kDxfDimensionCommon, kPart, kDxfDimensionR12Tail);
  static void applyPart(OdDbRadialDimensionLarge& e, const Data& d) {
    e.setCenter(d.definition);
    e.setChordPoint(d.p13);
    e.setOverrideCenter(d.p14);
    e.setJogPoint(d.p15);
    e.setJogAngle(d.jog);
  }
  static void capturePart(const OdDbRadialDimensionLarge& e, Data& d) {
    d.definition = e.center();
    d.p13 = e.chordPoint();
    d.p14 = e.overrideCenter();
    d.p15 = e.jogPoint();
    d.jog = e.jogAngle();
  }
};

//! The rows a reader takes a dimension's group by outside the parts of arc and jogged radial dimensions
//! (whose groups 40, 41, 70 and 71 are their own): the common part and the other kinds' groups, under
//! whichever subclass the file gives them (R12 files give none).
inline constexpr auto kDxfDimensionReadRows =
    dxfJoin<DxfDimensionData>(kDxfDimensionCommon, DxfRotatedDimension::kPart, Dxf2LineAngularDimension::kPart,
                              DxfDiametricDimension::kPart, DxfArcDimension::kPart, kDxfDimensionR12Tail);

//! The rows of the kind part a reader is in: those of an arc or a jogged radial dimension under their
//! subclass, none elsewhere.
inline std::span<const DxfGroup<DxfDimensionData>> dxfDimensionPartRows(std::string_view subclass) {
  if (subclass == DxfArcDimension::kPart[0].marker) return DxfArcDimension::kPart;
  if (subclass == DxfLargeRadialDimension::kPart[0].marker) return DxfLargeRadialDimension::kPart;
  return {};
}

//! Calls `visit(Kind{})` for the kind of dimension a file names by its object's name `type` and the type
//! bits of group 70; false (not called) for a kind the kit does not know.
template <class Visit>
bool visitDxfDimensionKind(std::string_view type, int flags, Visit&& visit) {
  if (type == DxfArcDimension::kName) return visit(DxfArcDimension{}), true;
  if (type == DxfLargeRadialDimension::kName) return visit(DxfLargeRadialDimension{}), true;
  switch (flags & 0x0F) {
    case DxfRotatedDimension::kType:
      return visit(DxfRotatedDimension{}), true;
    case DxfAlignedDimension::kType:
      return visit(DxfAlignedDimension{}), true;
    case Dxf2LineAngularDimension::kType:
      return visit(Dxf2LineAngularDimension{}), true;
    case DxfDiametricDimension::kType:
      return visit(DxfDiametricDimension{}), true;
    case DxfRadialDimension::kType:
      return visit(DxfRadialDimension{}), true;
    case Dxf3PointAngularDimension::kType:
      return visit(Dxf3PointAngularDimension{}), true;
    case DxfOrdinateDimension::kType:
      return visit(DxfOrdinateDimension{}), true;
    default:
      return false;
  }
}

//! Calls `visit(Kind{}, entity)` for the kind `e` is of and returns its answer; false when it is of none.
template <class Visit>
bool visitDxfDimension(const OdDbDimension* e, Visit&& visit) {
  if (const auto* x = OdDbRotatedDimension::cast(e).get()) return visit(DxfRotatedDimension{}, *x);
  if (const auto* x = OdDbAlignedDimension::cast(e).get()) return visit(DxfAlignedDimension{}, *x);
  if (const auto* x = OdDb2LineAngularDimension::cast(e).get()) return visit(Dxf2LineAngularDimension{}, *x);
  if (const auto* x = OdDbDiametricDimension::cast(e).get()) return visit(DxfDiametricDimension{}, *x);
  if (const auto* x = OdDbRadialDimension::cast(e).get()) return visit(DxfRadialDimension{}, *x);
  if (const auto* x = OdDb3PointAngularDimension::cast(e).get()) return visit(Dxf3PointAngularDimension{}, *x);
  if (const auto* x = OdDbOrdinateDimension::cast(e).get()) return visit(DxfOrdinateDimension{}, *x);
  if (const auto* x = OdDbArcDimension::cast(e).get()) return visit(DxfArcDimension{}, *x);
  if (const auto* x = OdDbRadialDimensionLarge::cast(e).get()) return visit(DxfLargeRadialDimension{}, *x);
  return false;
}

}  // namespace kitdxf
