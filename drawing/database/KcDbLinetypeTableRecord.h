// KcDbLinetypeTableRecord: a linetype: its description, pattern length, scaled-to-fit flag and the
// dash elements (dashes, gaps, texts and shapes) that break a line. An index i is valid when
// 0 <= i < numDashes(); accessors answer neutral values for other indexes and setters ignore them.
#pragma once

#include "drawing/database/KcDbSymbolTableRecord.h"

#include "geometry/KcGeVector2d.h"

#include <cstdint>

class KcDbLinetypeTable;
class KcDbLinetypeTableRecordImp;

class KVARX52_API KcDbLinetypeTableRecord : public KcDbSymbolTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbLinetypeTableRecord);
  using TableType = KcDbLinetypeTable;

  KcDbLinetypeTableRecord();
  ~KcDbLinetypeTableRecord() override;

  KcDbLinetypeTableRecordImp* GetLinetypeImp() const { return m_pLinetypeImp; }

  //! A new copy of the description (Kv::kcutNewString; the caller frees it). 0.
  Kcad::ErrorStatus comments(XCHAR*& text) const;
  Kcad::ErrorStatus asciiDescription(XCHAR*& text) const;
  //! The record's own description buffer. 0.
  Kcad::ErrorStatus comments(const XCHAR*& text) const;
  Kcad::ErrorStatus asciiDescription(const XCHAR*& text) const;
  Kcad::ErrorStatus _comments(const XCHAR*& text) const;
  Kcad::ErrorStatus commentsEx(CString& text) const;
  //! 3 for a null or empty text.
  Kcad::ErrorStatus setComments(const XCHAR* text);
  Kcad::ErrorStatus setAsciiDescription(const XCHAR* text);
  Kcad::ErrorStatus _setComments(const XCHAR* text);

  double patternLength() const;
  Kcad::ErrorStatus setPatternLength(double length);
  int numDashes() const;
  //! A different count replaces the elements: n > 0 alternating dashes and gaps of length 1 (and
  //! the description "定制线型"), n <= 0 a continuous linetype. 0.
  Kcad::ErrorStatus setNumDashes(int count);
  double dashLengthAt(int index) const;
  //! The element becomes a plain dash; 0 is stored as 1e-10. 0.
  Kcad::ErrorStatus setDashLengthAt(int index, double length);
  //! The style of a text or shape element, else the null id.
  KcDbObjectId shapeStyleAt(int index) const;
  Kcad::ErrorStatus setShapeStyleAt(int index, const KcDbObjectId& id);
  //! The number of a shape element, else 0.
  std::int32_t shapeNumberAt(int index) const;
  //! Only for n > 0: the element becomes a shape element with that number.
  Kcad::ErrorStatus setShapeNumberAt(int index, std::int32_t number);
  KcGeVector2d shapeOffsetAt(int index) const;
  Kcad::ErrorStatus setShapeOffsetAt(int index, const KcGeVector2d& offset);
  double shapeScaleAt(int index) const;
  Kcad::ErrorStatus setShapeScaleAt(int index, double scale);
  double shapeRotationAt(int index) const;
  Kcad::ErrorStatus setShapeRotationAt(int index, double rotation);
  bool shapeIsUcsOrientedAt(int index) const;
  Kcad::ErrorStatus setShapeIsUcsOrientedAt(int index, bool ucsOriented);
  //! 291 (null text) for an invalid index or an element that is no text; else its text and 0.
  Kcad::ErrorStatus textAt(int index, const XCHAR*& text) const;
  //! 291 for an invalid index or an empty text; else the element becomes a text element. 0.
  Kcad::ErrorStatus setTextAt(int index, const XCHAR* text);
  bool isScaledToFit() const;
  void setIsScaledToFit(bool on);

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbLinetypeTableRecordImp* m_pLinetypeImp;
};
