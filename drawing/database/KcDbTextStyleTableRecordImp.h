// KcDbTextStyleTableRecordImp: the fonts and default text geometry of a text style.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbDwgFiler;

class KVARX52_API KcDbTextStyleTableRecordImp : public UseMemPoolBaseObject {
 public:
  KcDbTextStyleTableRecordImp() = default;
  ~KcDbTextStyleTableRecordImp() override;
  KcDbTextStyleTableRecordImp(const KcDbTextStyleTableRecordImp&) = delete;
  KcDbTextStyleTableRecordImp& operator=(const KcDbTextStyleTableRecordImp&) = delete;

  void dwgOutFields(KcDbDwgFiler* filer) const;
  //! Every item is stored as read, without the setters' checks.
  void dwgInFields(KcDbDwgFiler* filer);

  bool m_bIsShapeFile = false;
  bool m_bIsVertical = false;
  double m_dTextSize = 1.0;
  double m_dXScale = 1.0;
  double m_dObliquingAngle = 0.0;
  std::uint8_t m_nFlagBits = 0;
  double m_dPriorSize = 1.0;
  CString m_fileName;
  CString m_bigFontFileName;
  CString m_typeface;
  bool m_bBold = false;
  bool m_bItalic = false;
  std::int32_t m_nCharset = 0;
  std::int32_t m_nPitchAndFamily = 0;
};
