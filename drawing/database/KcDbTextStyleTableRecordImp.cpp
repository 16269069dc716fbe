// KcDbTextStyleTableRecordImp: the record of a text style.
#include "drawing/database/KcDbTextStyleTableRecordImp.h"

#include "drawing/database/KcDbDwgFiler.h"

namespace {

bool readFlagItem(KcDbDwgFiler* filer) {
  int value = 0;
  filer->readInt(&value);
  return value == 1;
}

CString readStringItem(KcDbDwgFiler* filer) {
  const XCHAR* text = nullptr;
  filer->readString(text);
  return CString(text ? text : u"");
}

}  // namespace

KcDbTextStyleTableRecordImp::~KcDbTextStyleTableRecordImp() = default;

void KcDbTextStyleTableRecordImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeInt(m_bIsShapeFile ? 1 : 0);
  filer->writeInt(m_bIsVertical ? 1 : 0);
  filer->writeDouble(m_dTextSize);
  filer->writeDouble(m_dXScale);
  filer->writeDouble(m_dObliquingAngle);
  filer->writeInt(m_nFlagBits);
  filer->writeDouble(m_dPriorSize);
  filer->writeString(m_fileName.GetString());
  filer->writeString(m_bigFontFileName.GetString());
  filer->writeString(m_typeface.GetString());
  filer->writeInt(m_bBold ? 1 : 0);
  filer->writeInt(m_bItalic ? 1 : 0);
  filer->writeInt(m_nCharset);
  filer->writeInt(m_nPitchAndFamily);
}

void KcDbTextStyleTableRecordImp::dwgInFields(KcDbDwgFiler* filer) {
  m_bIsShapeFile = readFlagItem(filer);
  m_bIsVertical = readFlagItem(filer);
  filer->readDouble(&m_dTextSize);
  filer->readDouble(&m_dXScale);
  filer->readDouble(&m_dObliquingAngle);
  int flagBits = 0;
  filer->readInt(&flagBits);
  m_nFlagBits = static_cast<std::uint8_t>(flagBits & 0xFF);
  filer->readDouble(&m_dPriorSize);
  m_fileName = readStringItem(filer);
  m_bigFontFileName = readStringItem(filer);
  m_typeface = readStringItem(filer);
  m_bBold = readFlagItem(filer);
  m_bItalic = readFlagItem(filer);
  int value = 0;
  filer->readInt(&value);
  m_nCharset = value;
  value = 0;
  filer->readInt(&value);
  m_nPitchAndFamily = value;
}
