// KcDbKvQrCode: a QR Code symbol of a text shown in the drawing: a light square with a quiet zone of
// two modules and one filled square per dark module, centred on a point, scaled (the size of one
// module) and rotated. The symbol is encoded once, when the text is set, and kept as a module matrix.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "afx/core/afxstr.h"

#include <memory>

class KcDbKvQrCodeImp;

class KVARX52_API KcDbKvQrCode : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbKvQrCode);

  KcDbKvQrCode();
  ~KcDbKvQrCode() override;

  CString text() const;
  //! Stores and encodes the text (nothing happens for the stored text); an empty text, or one the
  //! encoder cannot hold, leaves no symbol (a text that fails is cleared). Whether a symbol exists.
  bool setText(const CString& text);
  KcGePoint3d center() const;
  void setCenter(const KcGePoint3d& center);
  //! The size of one module in drawing units.
  double scale() const;
  void setScale(double scale);
  //! Radians about the centre.
  double rotation() const;
  void setRotation(double rotation);

  //! Modules per side (21 to 177), 0 without a symbol.
  int symbolSize() const;
  //! Whether module (column, row) is dark; row 0 is the top.
  bool isDark(int column, int row) const;
  //! Local symbol coordinates (one unit a module) to the drawing.
  KcGeMatrix3d localToDrawing() const;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The object and entity parts (except for the custom-entity filer), then the symbol's own.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! The box of the drawn square (quiet zone and rotation included); the centre without a symbol.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! The background solid, then one solid per dark module; a point without a symbol.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;

 private:
  std::unique_ptr<KcDbKvQrCodeImp> m_imp;
};
