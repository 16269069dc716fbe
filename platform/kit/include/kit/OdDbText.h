// Single-line text and the attribute entities: positions in the object coordinate system of the normal.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdDbMText.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

//! [TEXT]
class KVKITDB_API OdDbText : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbText)
  KIT_RX_DECLARE_CREATE(OdDbText)

 public:
  enum TextVertMode : int { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
  enum TextHorzMode : int {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextAlign = 3,
    kTextMid = 4,
    kTextFit = 5
  };

  ~OdDbText() override;

  //! Position and alignment point are kept exactly as set.
  const OdGePoint3d& position() const noexcept { return m_position; }
  void setPosition(const OdGePoint3d& position);
  const OdGePoint3d& alignmentPoint() const noexcept { return m_alignment; }
  void setAlignmentPoint(const OdGePoint3d& point);
  const OdString& textString() const noexcept { return m_text; }
  void setTextString(const OdString& text);
  double height() const noexcept { return m_height; }
  void setHeight(double height);
  double widthFactor() const noexcept { return m_widthFactor; }
  //! Non-positive or non-finite → 1.
  void setWidthFactor(double factor);
  double rotation() const noexcept { return m_rotation; }
  void setRotation(double angle);
  double oblique() const noexcept { return m_oblique; }
  void setOblique(double angle);
  TextVertMode verticalMode() const noexcept { return m_vertical; }
  //! Outside 0–3 → baseline.
  void setVerticalMode(TextVertMode mode);
  TextHorzMode horizontalMode() const noexcept { return m_horizontal; }
  //! Outside 0–5 → left.
  void setHorizontalMode(TextHorzMode mode);
  bool isMirroredInX() const noexcept { return m_mirrorX; }
  void mirrorInX(bool mirror) noexcept { m_mirrorX = mirror; }
  bool isMirroredInY() const noexcept { return m_mirrorY; }
  void mirrorInY(bool mirror) noexcept { m_mirrorY = mirror; }
  OdDbObjectId textStyle() const noexcept { return m_textStyle; }
  void setTextStyle(OdDbObjectId style) noexcept { m_textStyle = style; }
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);
  //! Positions are stored as set, so there is nothing to adjust.
  void adjustAlignment(OdDbDatabase* db = nullptr);

  //! The box of the position, height × width factor × 0.6 per character, rotated (no font metrics).
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! The multi-line text rule in the text's own plane: positions follow the matrix, the new normal is
  //! x' × y', height × |y'|, width factor × |x'| / |y'|, rotation measured in the new OCS.
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbText();

 private:
  OdGePoint3d m_position;
  OdGePoint3d m_alignment;
  OdString m_text;
  double m_height = 1.0;
  double m_widthFactor = 1.0;
  double m_rotation = 0.0;
  double m_oblique = 0.0;
  TextVertMode m_vertical = kTextBase;
  TextHorzMode m_horizontal = kTextLeft;
  bool m_mirrorX = false;
  bool m_mirrorY = false;
  OdDbObjectId m_textStyle;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

//! [ATTDEF]
class KVKITDB_API OdDbAttributeDefinition : public OdDbText {
  KIT_RX_DECLARE_MEMBERS(OdDbAttributeDefinition)
  KIT_RX_DECLARE_CREATE(OdDbAttributeDefinition)

 public:
  ~OdDbAttributeDefinition() override;
  //! Stored as given.
  const OdString& tag() const noexcept { return m_tag; }
  void setTag(const OdString& tag) { m_tag = tag; }
  const OdString& prompt() const noexcept { return m_prompt; }
  void setPrompt(const OdString& prompt) { m_prompt = prompt; }
  OdUInt16 fieldLength() const noexcept { return m_fieldLength; }
  void setFieldLength(OdUInt16 length) noexcept { m_fieldLength = length; }
  bool isInvisible() const noexcept { return m_invisible; }
  void setInvisible(bool value) noexcept { m_invisible = value; }
  bool isConstant() const noexcept { return m_constant; }
  void setConstant(bool value) noexcept { m_constant = value; }
  bool isVerifiable() const noexcept { return m_verifiable; }
  void setVerifiable(bool value) noexcept { m_verifiable = value; }
  bool isPreset() const noexcept { return m_preset; }
  void setPreset(bool value) noexcept { m_preset = value; }
  bool lockPositionInBlock() const noexcept { return m_lockPosition; }
  void setLockPositionInBlock(bool value) noexcept { m_lockPosition = value; }

  bool isMTextAttributeDefinition() const noexcept { return m_mtext != nullptr; }
  OdDbMTextPtr getMTextAttributeDefinition() const { return m_mtext; }
  //! Takes the text over (it becomes the owner of a resident one); null makes it single-line again.
  void setMTextAttributeDefinition(OdDbMText* mtext);
  //! true: makes a multi-line text from the single-line properties when there is none; false: drops it.
  void convertIntoMTextAttributeDefinition(bool toMText = true);
  void updateMTextAttributeDefinition() {}

 protected:
  OdDbAttributeDefinition();

 private:
  OdString m_tag;
  OdString m_prompt;
  OdUInt16 m_fieldLength = 0;
  bool m_invisible = false;
  bool m_constant = false;
  bool m_verifiable = false;
  bool m_preset = false;
  bool m_lockPosition = false;
  OdDbMTextPtr m_mtext;
};

//! [ATTRIB] owned by its insert.
class KVKITDB_API OdDbAttribute : public OdDbText {
  KIT_RX_DECLARE_MEMBERS(OdDbAttribute)
  KIT_RX_DECLARE_CREATE(OdDbAttribute)

 public:
  ~OdDbAttribute() override;
  const OdString& tag() const noexcept { return m_tag; }
  void setTag(const OdString& tag) { m_tag = tag; }
  OdUInt16 fieldLength() const noexcept { return m_fieldLength; }
  void setFieldLength(OdUInt16 length) noexcept { m_fieldLength = length; }
  bool isInvisible() const noexcept { return m_invisible; }
  void setInvisible(bool value) noexcept { m_invisible = value; }
  bool isConstant() const noexcept { return m_constant; }
  void setConstant(bool value) noexcept { m_constant = value; }
  bool lockPositionInBlock() const noexcept { return m_lockPosition; }
  void setLockPositionInBlock(bool value) noexcept { m_lockPosition = value; }

  bool isMTextAttribute() const noexcept { return m_mtext != nullptr; }
  OdDbMTextPtr getMTextAttribute() const { return m_mtext; }
  void setMTextAttribute(OdDbMText* mtext);
  void convertIntoMTextAttribute(bool toMText = true);
  void updateMTextAttribute() {}

  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbAttribute();

 private:
  OdString m_tag;
  OdUInt16 m_fieldLength = 0;
  bool m_invisible = false;
  bool m_constant = false;
  bool m_lockPosition = false;
  OdDbMTextPtr m_mtext;
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;
using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
