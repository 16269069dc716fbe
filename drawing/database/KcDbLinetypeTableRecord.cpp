// KcDbLinetypeTableRecord: the checked members of a linetype.
#include "drawing/database/KcDbLinetypeTableRecord.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLinetypeTableRecordImp.h"
#include "drawing/runtime/KvStringBuffers.h"

KCRX_DEFINE_MEMBERS(KcDbLinetypeTableRecord, KcDbSymbolTableRecord, KcRxFamily::create<KcDbLinetypeTableRecord>)

KcDbLinetypeTableRecord::KcDbLinetypeTableRecord() : m_pLinetypeImp(new KcDbLinetypeTableRecordImp()) {}

KcDbLinetypeTableRecord::~KcDbLinetypeTableRecord() { delete m_pLinetypeImp; }

Kcad::ErrorStatus KcDbLinetypeTableRecord::comments(XCHAR*& text) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pLinetypeImp->description().GetString(), text);
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::asciiDescription(XCHAR*& text) const { return comments(text); }

Kcad::ErrorStatus KcDbLinetypeTableRecord::comments(const XCHAR*& text) const {
  assertReadEnabled();
  text = m_pLinetypeImp->description().GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::asciiDescription(const XCHAR*& text) const { return comments(text); }

Kcad::ErrorStatus KcDbLinetypeTableRecord::_comments(const XCHAR*& text) const { return comments(text); }

Kcad::ErrorStatus KcDbLinetypeTableRecord::commentsEx(CString& text) const {
  assertReadEnabled();
  text = m_pLinetypeImp->description();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setComments(const XCHAR* text) {
  assertWriteEnabled();
  if (!text || !*text) {
    return Kcad::eInvalidInput;
  }
  m_pLinetypeImp->setDescription(text);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setAsciiDescription(const XCHAR* text) { return setComments(text); }

Kcad::ErrorStatus KcDbLinetypeTableRecord::_setComments(const XCHAR* text) { return setComments(text); }

double KcDbLinetypeTableRecord::patternLength() const {
  assertReadEnabled();
  return m_pLinetypeImp->patternLength();
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setPatternLength(double length) {
  assertWriteEnabled();
  m_pLinetypeImp->setPatternLength(length);
  return Kcad::eOk;
}

int KcDbLinetypeTableRecord::numDashes() const {
  assertReadEnabled();
  return m_pLinetypeImp->numDashes();
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setNumDashes(int count) {
  assertWriteEnabled();
  m_pLinetypeImp->setNumDashes(count);
  return Kcad::eOk;
}

double KcDbLinetypeTableRecord::dashLengthAt(int index) const {
  assertReadEnabled();
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  return element ? element->m_dLength : 0.0;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  assertWriteEnabled();
  m_pLinetypeImp->setDashLengthAt(index, length);
  return Kcad::eOk;
}

KcDbObjectId KcDbLinetypeTableRecord::shapeStyleAt(int index) const {
  assertReadEnabled();
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  if (!element ||
      (element->m_nKind != KcDbLinetypeDashElement::kText && element->m_nKind != KcDbLinetypeDashElement::kShape)) {
    return KcDbObjectId();
  }
  return element->m_style;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setShapeStyleAt(int index, const KcDbObjectId& id) {
  assertWriteEnabled();
  if (KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index)) {
    element->m_style = id;
  }
  return Kcad::eOk;
}

std::int32_t KcDbLinetypeTableRecord::shapeNumberAt(int index) const {
  assertReadEnabled();
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  return element && element->m_nKind == KcDbLinetypeDashElement::kShape ? element->m_nShapeNumber : 0;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setShapeNumberAt(int index, std::int32_t number) {
  assertWriteEnabled();
  m_pLinetypeImp->setShapeNumberAt(index, number);
  return Kcad::eOk;
}

KcGeVector2d KcDbLinetypeTableRecord::shapeOffsetAt(int index) const {
  assertReadEnabled();
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  return element ? element->m_offset : KcGeVector2d();
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setShapeOffsetAt(int index, const KcGeVector2d& offset) {
  assertWriteEnabled();
  if (KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index)) {
    element->m_offset = offset;
  }
  return Kcad::eOk;
}

double KcDbLinetypeTableRecord::shapeScaleAt(int index) const {
  assertReadEnabled();
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  return element ? element->m_dScale : 1.0;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setShapeScaleAt(int index, double scale) {
  assertWriteEnabled();
  if (KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index)) {
    element->m_dScale = scale;
  }
  return Kcad::eOk;
}

double KcDbLinetypeTableRecord::shapeRotationAt(int index) const {
  assertReadEnabled();
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  return element ? element->m_dRotation : 0.0;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setShapeRotationAt(int index, double rotation) {
  assertWriteEnabled();
  if (KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index)) {
    element->m_dRotation = rotation;
  }
  return Kcad::eOk;
}

bool KcDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const {
  assertReadEnabled();
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  return element && element->m_nNotUcsOriented == 0;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool ucsOriented) {
  assertWriteEnabled();
  if (KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index)) {
    element->m_nNotUcsOriented = ucsOriented ? 0 : 1;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::textAt(int index, const XCHAR*& text) const {
  assertReadEnabled();
  text = nullptr;
  const KcDbLinetypeDashElement* element = m_pLinetypeImp->elementAt(index);
  if (!element || element->m_nKind != KcDbLinetypeDashElement::kText) {
    return Kcad::eNothingDone;
  }
  text = element->m_text.GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::setTextAt(int index, const XCHAR* text) {
  assertWriteEnabled();
  return m_pLinetypeImp->setTextAt(index, text) ? Kcad::eOk : Kcad::eNothingDone;
}

bool KcDbLinetypeTableRecord::isScaledToFit() const {
  assertReadEnabled();
  return m_pLinetypeImp->isScaledToFit();
}

void KcDbLinetypeTableRecord::setIsScaledToFit(bool on) {
  assertWriteEnabled();
  m_pLinetypeImp->setIsScaledToFit(on);
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pLinetypeImp->dwgInFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLinetypeTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pLinetypeImp->dwgOutFields(filer);
  return Kcad::eOk;
}
