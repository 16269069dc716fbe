// KcDbTextStyleTableRecord: the checked members of a text style.
#include "drawing/database/KcDbTextStyleTableRecord.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbTextStyleTableRecordImp.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "kernel/fonts/KvShxFilesManage.h"

KCRX_DEFINE_MEMBERS(KcDbTextStyleTableRecord, KcDbSymbolTableRecord, KcRxFamily::create<KcDbTextStyleTableRecord>)

KcDbTextStyleTableRecord::KcDbTextStyleTableRecord() : m_pTextStyleImp(new KcDbTextStyleTableRecordImp()) {}

KcDbTextStyleTableRecord::~KcDbTextStyleTableRecord() { delete m_pTextStyleImp; }

bool KcDbTextStyleTableRecord::isShapeFile() const {
  assertReadEnabled();
  return m_pTextStyleImp->m_bIsShapeFile;
}

void KcDbTextStyleTableRecord::setIsShapeFile(bool on) {
  assertWriteEnabled();
  m_pTextStyleImp->m_bIsShapeFile = on;
}

bool KcDbTextStyleTableRecord::isVertical() const {
  assertReadEnabled();
  return m_pTextStyleImp->m_bIsVertical;
}

void KcDbTextStyleTableRecord::setIsVertical(bool on) {
  assertWriteEnabled();
  m_pTextStyleImp->m_bIsVertical = on;
}

double KcDbTextStyleTableRecord::textSize() const {
  assertReadEnabled();
  return m_pTextStyleImp->m_dTextSize;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::setTextSize(double size) {
  assertWriteEnabled();
  if (size < 0.0) {
    return Kcad::eInvalidInput;
  }
  m_pTextStyleImp->m_dTextSize = size;
  return Kcad::eOk;
}

double KcDbTextStyleTableRecord::xScale() const {
  assertReadEnabled();
  return m_pTextStyleImp->m_dXScale;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::setXScale(double scale) {
  assertWriteEnabled();
  m_pTextStyleImp->m_dXScale = scale;
  return Kcad::eOk;
}

double KcDbTextStyleTableRecord::obliquingAngle() const {
  assertReadEnabled();
  return m_pTextStyleImp->m_dObliquingAngle;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  assertWriteEnabled();
  m_pTextStyleImp->m_dObliquingAngle = angle;
  return Kcad::eOk;
}

std::uint8_t KcDbTextStyleTableRecord::flagBits() const {
  assertReadEnabled();
  return m_pTextStyleImp->m_nFlagBits;
}

void KcDbTextStyleTableRecord::setFlagBits(std::uint8_t bits) {
  assertWriteEnabled();
  m_pTextStyleImp->m_nFlagBits = bits;
}

double KcDbTextStyleTableRecord::priorSize() const {
  assertReadEnabled();
  return m_pTextStyleImp->m_dPriorSize;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::setPriorSize(double size) {
  assertWriteEnabled();
  if (size < 0.0) {
    return Kcad::eInvalidInput;
  }
  m_pTextStyleImp->m_dPriorSize = size;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::fileName(XCHAR*& name) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pTextStyleImp->m_fileName.GetString(), name);
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::fileName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pTextStyleImp->m_fileName.GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::setFileName(const XCHAR* name) {
  assertWriteEnabled();
  if (!name || !*name) {
    return Kcad::eInvalidInput;
  }
  m_pTextStyleImp->m_fileName = name;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::bigFontFileName(XCHAR*& name) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pTextStyleImp->m_bigFontFileName.GetString(), name);
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::bigFontFileName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pTextStyleImp->m_bigFontFileName.GetString();
  return Kcad::eOk;
}

namespace {

//! Whether the shape-font manager loads `name` (without falling back to the default font) as a
//! big font.
bool loadsAsBigFont(const XCHAR* name) {
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const long id = fonts->LoadShxFile(name, true, false, nullptr, false);
  int format = KvShxFilesManage::kUnknownFormat;
  return id != KvShxFilesManage::kInvalidShxId && fonts->GetShxFileFormat(id, format) &&
         format == KvShxFilesManage::kBigFont;
}

}  // namespace

Kcad::ErrorStatus KcDbTextStyleTableRecord::setBigFontFileName(const XCHAR* name) {
  assertWriteEnabled();
  if (!name || !*name) {
    m_pTextStyleImp->m_bigFontFileName.Empty();
    return Kcad::eOk;
  }
  if (!loadsAsBigFont(name)) {
    return Kcad::eNothingDone;
  }
  m_pTextStyleImp->m_bigFontFileName = name;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::setFont(const XCHAR* typeface, bool bold, bool italic, std::int32_t charset,
                                                    std::int32_t pitchAndFamily) {
  assertWriteEnabled();
  KcDbTextStyleTableRecordImp& imp = *m_pTextStyleImp;
  imp.m_typeface = typeface ? typeface : u"";
  imp.m_bBold = bold;
  imp.m_bItalic = italic;
  imp.m_nCharset = charset;
  imp.m_nPitchAndFamily = pitchAndFamily;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::font(XCHAR*& typeface, bool& bold, bool& italic, std::int32_t& charset,
                                                 std::int32_t& pitchAndFamily) const {
  const XCHAR* own = nullptr;
  _font(own, bold, italic, charset, pitchAndFamily);
  return Kv::kcutNewString(own, typeface);
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::_font(const XCHAR*& typeface, bool& bold, bool& italic,
                                                  std::int32_t& charset, std::int32_t& pitchAndFamily) const {
  assertReadEnabled();
  const KcDbTextStyleTableRecordImp& imp = *m_pTextStyleImp;
  typeface = imp.m_typeface.IsEmpty() ? nullptr : imp.m_typeface.GetString();
  bold = imp.m_bBold;
  italic = imp.m_bItalic;
  charset = imp.m_nCharset;
  pitchAndFamily = imp.m_nPitchAndFamily;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pTextStyleImp->dwgInFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbTextStyleTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pTextStyleImp->dwgOutFields(filer);
  return Kcad::eOk;
}
