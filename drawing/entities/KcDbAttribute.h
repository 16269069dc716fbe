// KcDbAttribute and KcDbAttributeDefinition: the named text fields of blocks. A definition lives in
// a block's entity list and describes a field (tag, prompt, flags; its own text is the default
// value); an attribute is the field's value on one block reference, owned by the reference. Both are
// texts and share the text's alignment, grips, transformation, extents and drawing.
#pragma once

#include "drawing/entities/KcDbText.h"

#include <cstdint>

class KcDbMText;

class KVARX52_API KcDbAttribute : public KcDbText {
 public:
  KCRX_DECLARE_MEMBERS(KcDbAttribute);

  //! A default text, invisible.
  KcDbAttribute();
  //! The text constructor with height 3 and rotation 0, and the tag.
  KcDbAttribute(const KcGePoint3d& position, const XCHAR* text, const XCHAR* tag, KcDbObjectId style = KcDbObjectId());
  ~KcDbAttribute() override;

  const XCHAR* tagConst() const;
  //! A new copy (Kv::kcutNewString), null when the copy fails.
  XCHAR* tag() const;
  Kcad::ErrorStatus setTag(const XCHAR* tag);
  bool isInvisible() const;
  Kcad::ErrorStatus setInvisible(bool on);
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  std::uint16_t fieldLength() const;
  Kcad::ErrorStatus setFieldLength(std::uint16_t length);
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool on);
  bool isMTextAttribute() const;
  KcDbObjectId getMTextAttribute() const;
  void setMTextAttribute(const KcDbObjectId& id);
  //! Links the multi-line text that carries the attribute's text: 3 when a live one is linked
  //! already; in a database the text is added to it when new and owned by the attribute; outside
  //! one the text must already be in a database (124 otherwise).
  Kcad::ErrorStatus appendMTextAttribute(KcDbMText* mtext);

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  CString m_tag;
  bool m_invisible = true;
  bool m_constant = false;
  bool m_verifiable = false;
  bool m_preset = false;
  std::uint16_t m_fieldLength = 0;
  bool m_lockPosition = false;
  KcDbObjectId m_mtext;
};

class KVARX52_API KcDbAttributeDefinition : public KcDbText {
 public:
  KCRX_DECLARE_MEMBERS(KcDbAttributeDefinition);

  //! A default text, invisible.
  KcDbAttributeDefinition();
  ~KcDbAttributeDefinition() override;

  const XCHAR* tagConst() const;
  XCHAR* tag() const;
  Kcad::ErrorStatus setTag(const XCHAR* tag);
  const XCHAR* promptConst() const;
  XCHAR* prompt() const;
  Kcad::ErrorStatus setPrompt(const XCHAR* prompt);
  bool isInvisible() const;
  Kcad::ErrorStatus setInvisible(bool on);
  bool isConstant() const;
  Kcad::ErrorStatus setConstant(bool on);
  bool isVerifiable() const;
  Kcad::ErrorStatus setVerifiable(bool on);
  bool isPreset() const;
  Kcad::ErrorStatus setPreset(bool on);
  std::uint16_t fieldLength() const;
  Kcad::ErrorStatus setFieldLength(std::uint16_t length);
  KcDbObjectId getMTextAttribute() const;
  void setMTextAttribute(const KcDbObjectId& id);
  //! As KcDbAttribute::appendMTextAttribute.
  Kcad::ErrorStatus appendMTextAttribute(KcDbMText* mtext);

  //! Drawn showing its tag, not its default value.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The box of the tag.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  CString m_tag;
  CString m_prompt;
  bool m_invisible = true;
  bool m_constant = false;
  bool m_verifiable = false;
  bool m_preset = false;
  std::uint16_t m_fieldLength = 0;
  KcDbObjectId m_mtext;
};
