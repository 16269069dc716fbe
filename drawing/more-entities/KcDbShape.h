// KcDbShape: one shape of a shape font drawn at a position. The font is the one of the entity's text
// style (the database's current style when the entity has none); the shape number picks the shape,
// and size, rotation, width factor and obliquing angle shape it. The name is carried and filed only.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "afx/core/afxstr.h"

#include <cstdint>

class KVARX52_API KcDbShape : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbShape);

  KcDbShape();
  ~KcDbShape() override;

  KcGePoint3d position() const;
  Kcad::ErrorStatus setPosition(const KcGePoint3d& position);
  double size() const;
  Kcad::ErrorStatus setSize(double size);
  //! A copy of the name.
  CString name() const;
  Kcad::ErrorStatus setName(const CString& name);
  //! The stored name itself.
  const XCHAR* name2() const;
  Kcad::ErrorStatus setName2(const XCHAR* name);
  double rotation() const;
  Kcad::ErrorStatus setRotation(double rotation);
  double widthFactor() const;
  Kcad::ErrorStatus setWidthFactor(double factor);
  double oblique() const;
  Kcad::ErrorStatus setOblique(double angle);
  std::int16_t shapeNumber() const;
  Kcad::ErrorStatus setShapeNumber(std::int16_t number);
  //! The entity's text style.
  KcDbObjectId styleId() const;
  Kcad::ErrorStatus setStyleId(const KcDbObjectId& id);

  //! Draws nothing when no text style opens (the entity's, else the database's current one).
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcGePoint3d m_position;
  double m_size = 1.0;
  CString m_name;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  std::int16_t m_shapeNumber = 0;
};
