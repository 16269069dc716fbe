// The DXF description of single-line texts and attributes (TEXT, ATTRIB, ATTDEF): one record for the
// family, TEXT's rows shared by the attributes with their own (tag, prompt, flags) placed where each version
// puts them, and the conversions between the record and the kit entity. The style's name comes from and
// goes to the style table by the callers.
#pragma once

#include "kit/OdDbText.h"
#include "kit/dxf/DxfClass_p.h"

#include <cmath>
#include <limits>

namespace kitdxf {

struct DxfTextData {
  static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
  double thickness = 0.0;
  OdGePoint3d position;
  double height = 0.0;  //!< a height of 0 or less keeps the entity's
  OdString value;
  double rotation = 0.0, widthFactor = 1.0, oblique = 0.0;
  OdString style;      //!< 7: the style's name, given and resolved by the callers
  int generation = 0;  //!< 71: mirrored in x (2), in y (4)
  int horizontal = 0, vertical = 0;
  OdGePoint3d alignment = OdGePoint3d(kUnread, kUnread, kUnread);  //!< unread: the position
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdString tag, prompt;  //!< the attributes' (the prompt a definition's only)
  int flags = 0;         //!< 70 of the attributes: invisible 1, constant 2, verifiable 4, preset 8

  //! The alignment point is written for any but the left-aligned text on its base line.
  static bool aligned(const DxfTextData& d) { return d.horizontal != 0 || d.vertical != 0; }

  //! The text part of `e` (its style's name is the caller's).
  static DxfTextData of(const OdDbText& e) {
    DxfTextData d;
    d.thickness = e.thickness();
    d.position = e.position();
    d.height = e.height();
    d.value = e.textString();
    d.rotation = e.rotation();
    d.widthFactor = e.widthFactor();
    d.oblique = e.oblique();
    d.generation = (e.isMirroredInX() ? 2 : 0) | (e.isMirroredInY() ? 4 : 0);
    d.horizontal = e.horizontalMode();
    d.vertical = e.verticalMode();
    d.alignment = e.alignmentPoint();
    d.normal = e.normal();
    return d;
  }
  //! The text part into `e` (the style is the caller's): heights and width factors of 0 or less and
  //! modes out of range keep the entity's.
  void applyText(OdDbText& e) const {
    e.setNormal(normal);
    e.setPosition(position);
    e.setAlignmentPoint(std::isnan(alignment.x) ? position : alignment);
    e.setTextString(value);
    if (height > 0) e.setHeight(height);
    if (widthFactor > 0) e.setWidthFactor(widthFactor);
    e.setRotation(rotation);
    e.setOblique(oblique);
    e.setThickness(thickness);
    if (horizontal >= 0 && horizontal <= 5) e.setHorizontalMode(static_cast<OdDbText::TextHorzMode>(horizontal));
    if (vertical >= 0 && vertical <= 3) e.setVerticalMode(static_cast<OdDbText::TextVertMode>(vertical));
    e.mirrorInX(generation & 2);
    e.mirrorInY(generation & 4);
  }
};

//! The rows every member of the family begins with, up to the value.
inline constexpr DxfGroup<DxfTextData> kDxfTextFirst[] = {
    dxfReal(39, &DxfTextData::thickness, DxfOut::UnlessDefault),
    dxfPoint(10, &DxfTextData::position),
    dxfReal(40, &DxfTextData::height),
    dxfText(1, &DxfTextData::value),
};
//! The rows after the value, up to the normal.
inline constexpr DxfGroup<DxfTextData> kDxfTextPlacement[] = {
    dxfAngle(50, &DxfTextData::rotation, DxfOut::UnlessDefault),
    dxfReal(41, &DxfTextData::widthFactor, DxfOut::UnlessDefault),
    dxfAngle(51, &DxfTextData::oblique, DxfOut::UnlessDefault),
    dxfText(7, &DxfTextData::style, DxfOut::UnlessDefault),
    dxfInt(71, &DxfTextData::generation, DxfOut::UnlessDefault),
    dxfInt(72, &DxfTextData::horizontal, DxfOut::UnlessDefault),
    dxfWhen(dxfPoint(11, &DxfTextData::alignment), &DxfTextData::aligned),
    dxfVector(210, &DxfTextData::normal, DxfOut::UnlessDefault),
};

struct DxfText {
  using Entity = OdDbText;
  using Data = DxfTextData;
  static constexpr const char* kName = "TEXT";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  //! The vertical mode is 73 (a 74 reads as it too); a 70 is read and not kept.
  static constexpr DxfGroup<Data> kOwn[] = {
      dxfMarker<Data>("AcDbText"),
      dxfInt(73, &Data::vertical, DxfOut::UnlessDefault),
      dxfInt(74, &Data::vertical, DxfOut::Never),
      dxfInt(70, &Data::flags, DxfOut::Never),
  };
  static constexpr auto kGroups = dxfJoin<Data>({dxfMarker<Data>("AcDbText")}, kDxfTextFirst, kDxfTextPlacement, kOwn);
  static void apply(OdDbText& e, const Data& d) { d.applyText(e); }
  static Data capture(const OdDbText& e) { return Data::of(e); }
};

//! An attribute of a block reference: its tag and flags follow the value in R12 files, the text's groups
//! under their own subclass in later ones; the vertical mode is 74.
struct DxfAttribute {
  using Entity = OdDbAttribute;
  using Data = DxfTextData;
  static constexpr const char* kName = "ATTRIB";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kOwnR12[] = {
      dxfIn(DxfVersions::R12Only, dxfText(2, &Data::tag)),
      dxfInt(70, &Data::flags, DxfOut::Always, DxfVersions::R12Only),
  };
  static constexpr DxfGroup<Data> kOwn[] = {
      dxfMarker<Data>("AcDbAttribute"),
      dxfIn(DxfVersions::FromR13, dxfText(2, &Data::tag)),
      dxfInt(70, &Data::flags, DxfOut::Always, DxfVersions::FromR13),
      dxfInt(74, &Data::vertical, DxfOut::UnlessDefault),
  };
  static constexpr auto kGroups =
      dxfJoin<Data>({dxfMarker<Data>("AcDbText")}, kDxfTextFirst, kOwnR12, kDxfTextPlacement, kOwn);
  static void apply(OdDbAttribute& e, const Data& d) {
    d.applyText(e);
    e.setTag(d.tag);
    e.setInvisible(d.flags & 1);
    e.setConstant(d.flags & 2);
  }
  static Data capture(const OdDbAttribute& e) {
    Data d = Data::of(e);
    d.tag = e.tag();
    d.flags = (e.isInvisible() ? 1 : 0) | (e.isConstant() ? 2 : 0);
    return d;
  }
};

//! An attribute's definition in a block: an attribute's groups and the prompt before the tag.
struct DxfAttributeDefinition {
  using Entity = OdDbAttributeDefinition;
  using Data = DxfTextData;
  static constexpr const char* kName = "ATTDEF";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kOwnR12[] = {
      dxfIn(DxfVersions::R12Only, dxfText(3, &Data::prompt)),
      dxfIn(DxfVersions::R12Only, dxfText(2, &Data::tag)),
      dxfInt(70, &Data::flags, DxfOut::Always, DxfVersions::R12Only),
  };
  static constexpr DxfGroup<Data> kOwn[] = {
      dxfMarker<Data>("AcDbAttributeDefinition"),
      dxfIn(DxfVersions::FromR13, dxfText(3, &Data::prompt)),
      dxfIn(DxfVersions::FromR13, dxfText(2, &Data::tag)),
      dxfInt(70, &Data::flags, DxfOut::Always, DxfVersions::FromR13),
      dxfInt(74, &Data::vertical, DxfOut::UnlessDefault),
  };
  static constexpr auto kGroups =
      dxfJoin<Data>({dxfMarker<Data>("AcDbText")}, kDxfTextFirst, kOwnR12, kDxfTextPlacement, kOwn);
  static void apply(OdDbAttributeDefinition& e, const Data& d) {
    d.applyText(e);
    e.setTag(d.tag);
    e.setPrompt(d.prompt);
    e.setInvisible(d.flags & 1);
    e.setConstant(d.flags & 2);
    e.setVerifiable(d.flags & 4);
    e.setPreset(d.flags & 8);
  }
  static Data capture(const OdDbAttributeDefinition& e) {
    Data d = Data::of(e);
    d.prompt = e.prompt();
    d.tag = e.tag();
    d.flags =
        (e.isInvisible() ? 1 : 0) | (e.isConstant() ? 2 : 0) | (e.isVerifiable() ? 4 : 0) | (e.isPreset() ? 8 : 0);
    return d;
  }
};

//! Calls `visit(Class{}, entity)` for the class of the family `e` belongs to and returns its answer; false
//! when `e` is of none.
template <class Visit>
bool visitDxfTextEntity(const OdDbEntity* e, Visit&& visit) {
  if (const OdDbAttributeDefinition* x = OdDbAttributeDefinition::cast(e).get())
    return visit(DxfAttributeDefinition{}, *x);
  if (const OdDbAttribute* x = OdDbAttribute::cast(e).get()) return visit(DxfAttribute{}, *x);
  if (const OdDbText* x = OdDbText::cast(e).get()) return visit(DxfText{}, *x);
  return false;
}

}  // namespace kitdxf
