// The DXF description of texts: single-line texts and attributes (TEXT, ATTRIB, ATTDEF: one record for
// the family, TEXT's rows shared by the attributes with their own (tag, prompt, flags) placed where each
// version puts them) and the fixed groups of multi-line texts (MTEXT; its columns are DxfMTextColumns_p.h's),
// with the conversions between the records and the kit entities. The style's name comes from and goes to the
// style table by the callers.
#pragma once

#include "kit/OdDbMText.h"
#include "kit/OdDbText.h"
#include "kit/dxf/DxfClass_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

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
  int lockPosition = 0;  //!< 280 of the attributes (AC1021 on): the position locked in the block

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

//! From AC1024 an attribute's subclass opens with the version of its record (280, 0 for the form of
//! AC1024), before the tag; the reader takes it as the lock on the position (the same code), which the
//! lock's own group after it gives again. Written by a hook: the lock's row is the one its code names.
inline void writeDxfAttributeVersion(DxfGroupWriter& out, const DxfTextData&) { out.integer(280, 0); }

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
    dxfWhen(&DxfTextData::aligned, dxfPoint(11, &DxfTextData::alignment)),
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
//! under their own subclass in later ones; the vertical mode is 74, and from AC1021 the lock on the
//! position in the block 280 follows it (also when off).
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
      dxfIn(DxfVersions::FromAC1024, dxfHook<Data>(&writeDxfAttributeVersion)),
      dxfIn(DxfVersions::FromR13, dxfText(2, &Data::tag)),
      dxfInt(70, &Data::flags, DxfOut::Always, DxfVersions::FromR13),
      dxfInt(74, &Data::vertical, DxfOut::UnlessDefault),
      dxfFlag(280, &Data::lockPosition, DxfOut::Always, DxfVersions::FromAC1021),
  };
  static constexpr auto kGroups =
      dxfJoin<Data>({dxfMarker<Data>("AcDbText")}, kDxfTextFirst, kOwnR12, kDxfTextPlacement, kOwn);
  static void apply(OdDbAttribute& e, const Data& d) {
    d.applyText(e);
    e.setTag(d.tag);
    e.setInvisible(d.flags & 1);
    e.setConstant(d.flags & 2);
    e.setLockPositionInBlock(d.lockPosition != 0);
  }
  static Data capture(const OdDbAttribute& e) {
    Data d = Data::of(e);
    d.tag = e.tag();
    d.flags = (e.isInvisible() ? 1 : 0) | (e.isConstant() ? 2 : 0);
    d.lockPosition = e.lockPositionInBlock() ? 1 : 0;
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
      dxfIn(DxfVersions::FromAC1024, dxfHook<Data>(&writeDxfAttributeVersion)),
      dxfIn(DxfVersions::FromR13, dxfText(3, &Data::prompt)),
      dxfIn(DxfVersions::FromR13, dxfText(2, &Data::tag)),
      dxfInt(70, &Data::flags, DxfOut::Always, DxfVersions::FromR13),
      dxfInt(74, &Data::vertical, DxfOut::UnlessDefault),
      dxfFlag(280, &Data::lockPosition, DxfOut::Always, DxfVersions::FromAC1021),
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
    e.setLockPositionInBlock(d.lockPosition != 0);
  }
  static Data capture(const OdDbAttributeDefinition& e) {
    Data d = Data::of(e);
    d.prompt = e.prompt();
    d.tag = e.tag();
    d.flags =
        (e.isInvisible() ? 1 : 0) | (e.isConstant() ? 2 : 0) | (e.isVerifiable() ? 4 : 0) | (e.isPreset() ? 8 : 0);
    d.lockPosition = e.lockPositionInBlock() ? 1 : 0;
    return d;
  }
};

//! Not in R12 files: the R12 form writes a multi-line text as a TEXT per paragraph.
struct DxfMText {
  using Entity = OdDbMText;
  static constexpr const char* kName = "MTEXT";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  struct Data {
    static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
    OdGePoint3d location;
    double height = 1.0, width = 0.0;
    double columnsHeight = 0.0;  //!< 46: written for a text with linked columns only
    bool columns = false;
    int attachment = OdDbMText::kTopLeft, flow = OdDbMText::kLtoR;
    std::u16string contents;                     //!< read: the pieces before the last
    OdString last;                               //!< read: the last piece (group 1)
    OdString style;                              //!< 7: the style's name, given and resolved by the callers
    OdGeVector3d normal = OdGeVector3d::kZAxis;  //!< the reader starts it unread: the entity's is kept
    OdGeVector3d direction = OdGeVector3d(kUnread, kUnread, kUnread);  //!< unread: by the rotation
    int spacingStyle = 1;
    double spacingFactor = 1.0;
    double rotation = kUnread;  //!< 50, read only: the direction in the text's plane when 11 is missing

    static bool hasColumns(const Data& d) { return d.columns; }
  };

  //! The contents in pieces of 250 characters: 3 for all but the last, 1 for the last.
  static void writeContents(DxfGroupWriter& out, const Data& d) {
    const std::u16string_view all = d.contents;
    std::size_t at = 0;
    while (all.size() - at > 250) {
      std::size_t n = 250;
      if (all[at + n - 1] >= 0xD800 && all[at + n - 1] < 0xDC00) --n;  // keep surrogate pairs whole
      out.text(3, OdString(std::u16string(all.substr(at, n)).c_str()));
      at += n;
    }
    out.text(1, OdString(std::u16string(all.substr(at)).c_str()));
  }
  //! A piece of the contents into `d` (`text` reads the group's text); false for any other group.
  template <class Text>
  static bool readContentsGroup(Data& d, int code, Text&& text) {
    if (code == 3) {
      d.contents += text().view();
      return true;
    }
    if (code != 1) return false;
    d.last = text();
    return true;
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbMText"),
      dxfPoint(10, &Data::location),
      dxfReal(40, &Data::height),
      dxfReal(41, &Data::width),
      dxfWhen(&Data::hasColumns, dxfReal(46, &Data::columnsHeight)),
      dxfInt(71, &Data::attachment),
      dxfInt(72, &Data::flow),
      dxfHook<Data>(&writeContents),
      dxfText(7, &Data::style),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
      dxfVector(11, &Data::direction),
      dxfInt(73, &Data::spacingStyle),
      dxfReal(44, &Data::spacingFactor),
      dxfAngle(50, &Data::rotation, DxfOut::Never),
  };

  //! Heights and spacing factors of 0 or less and codes out of range keep the entity's; the direction
  //! lies in the plane of the normal, a rotation counts only without a direction.
  static void apply(OdDbMText& e, const Data& d) {
    e.setLocation(d.location);
    if (!std::isnan(d.normal.x)) e.setNormal(d.normal);
    if (!std::isnan(d.direction.x)) e.setDirection(d.direction);
    if (d.height > 0) e.setTextHeight(d.height);
    e.setWidth(std::max(0.0, d.width));
    if (d.spacingFactor > 0) e.setLineSpacingFactor(d.spacingFactor);
    e.setLineSpacingStyle(d.spacingStyle);
    if (d.attachment >= 1 && d.attachment <= 9) e.setAttachment(static_cast<OdDbMText::AttachmentPoint>(d.attachment));
    if (d.flow >= 1 && d.flow <= 5) e.setFlowDirection(static_cast<OdDbMText::FlowDirection>(d.flow));
    const std::u16string all = d.contents + std::u16string(d.last.view());
    e.setContents(OdString(all.c_str(), static_cast<int>(all.size())));
    if (!std::isnan(d.rotation) && std::isnan(d.direction.x)) e.setRotation(d.rotation);
  }
  //! The text's own groups (its style's name and its columns are the caller's).
  static Data capture(const OdDbMText& e) {
    Data d;
    d.location = e.location();
    d.height = e.textHeight();
    d.width = e.width();
    d.attachment = e.attachment();
    d.flow = e.flowDirection();
    d.contents = std::u16string(e.contents().view());
    d.normal = e.normal();
    d.direction = e.direction();
    d.spacingStyle = e.lineSpacingStyle();
    d.spacingFactor = e.lineSpacingFactor();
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
