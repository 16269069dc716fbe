// KcDbTextStyleTableRecord: a text style: the font file, big font file and typeface of texts with
// their default size, width factor, obliquing angle and flags.
#pragma once

#include "drawing/database/KcDbSymbolTableRecord.h"

#include <cstdint>

class KcDbTextStyleTable;
class KcDbTextStyleTableRecordImp;

class KVARX52_API KcDbTextStyleTableRecord : public KcDbSymbolTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbTextStyleTableRecord);
  using TableType = KcDbTextStyleTable;

  KcDbTextStyleTableRecord();
  ~KcDbTextStyleTableRecord() override;

  KcDbTextStyleTableRecordImp* GetTextStyleImp() const { return m_pTextStyleImp; }

  bool isShapeFile() const;
  void setIsShapeFile(bool on);
  bool isVertical() const;
  void setIsVertical(bool on);
  double textSize() const;
  //! 3 (unchanged) for a negative size.
  Kcad::ErrorStatus setTextSize(double size);
  double xScale() const;
  Kcad::ErrorStatus setXScale(double scale);
  double obliquingAngle() const;
  Kcad::ErrorStatus setObliquingAngle(double angle);
  std::uint8_t flagBits() const;
  void setFlagBits(std::uint8_t bits);
  double priorSize() const;
  //! 3 (unchanged) for a negative size.
  Kcad::ErrorStatus setPriorSize(double size);
  //! A new copy (Kv::kcutNewString; the caller frees it) or the own buffer. 0.
  Kcad::ErrorStatus fileName(XCHAR*& name) const;
  Kcad::ErrorStatus fileName(const XCHAR*& name) const;
  //! 3 for a null or empty name; the file is not opened.
  Kcad::ErrorStatus setFileName(const XCHAR* name);
  Kcad::ErrorStatus bigFontFileName(XCHAR*& name) const;
  Kcad::ErrorStatus bigFontFileName(const XCHAR*& name) const;
  //! An empty (or null) name clears the field; any other name is stored only when the shape-font
  //! manager loads it as a big font, else eNothingDone and the record is unchanged.
  Kcad::ErrorStatus setBigFontFileName(const XCHAR* name);
  //! The typeface and its options, stored unchanged. 0.
  Kcad::ErrorStatus setFont(const XCHAR* typeface, bool bold, bool italic, std::int32_t charset,
                            std::int32_t pitchAndFamily);
  //! The typeface as a new copy the caller frees. 0.
  Kcad::ErrorStatus font(XCHAR*& typeface, bool& bold, bool& italic, std::int32_t& charset,
                         std::int32_t& pitchAndFamily) const;
  //! The typeface as the own buffer, null when it is empty. 0.
  Kcad::ErrorStatus _font(const XCHAR*& typeface, bool& bold, bool& italic, std::int32_t& charset,
                          std::int32_t& pitchAndFamily) const;

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbTextStyleTableRecordImp* m_pTextStyleImp;
};
