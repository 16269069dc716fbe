// KcDbLinetypeTableRecordImp: the element rules of a linetype and its record.
#include "drawing/database/KcDbLinetypeTableRecordImp.h"

#include "drawing/database/KcDbDwgFiler.h"

#include "base/KvMath.h"

namespace {

//! The description a linetype gets when it is given dashes.
const XCHAR kCustomDescription[] = u"定制线型";

void writeOffsetAndStyleFields(KcDbDwgFiler* filer, const KcDbLinetypeDashElement& element) {
  filer->writeHardPointerId(element.m_style);
  filer->writeDouble(element.m_dScale);
  filer->writeInt(element.m_nNotUcsOriented);
  filer->writeDouble(element.m_dRotation);
  filer->writeDouble(element.m_offset.x);
  filer->writeDouble(element.m_offset.y);
}

void readOffsetAndStyleFields(KcDbDwgFiler* filer, KcDbLinetypeDashElement& element) {
  filer->readHardPointerId(&element.m_style);
  filer->readDouble(&element.m_dScale);
  int notUcsOriented = 0;
  filer->readInt(&notUcsOriented);
  element.m_nNotUcsOriented = notUcsOriented;
  filer->readDouble(&element.m_dRotation);
  filer->readDouble(&element.m_offset.x);
  filer->readDouble(&element.m_offset.y);
}

}  // namespace

KcDbLinetypeTableRecordImp::KcDbLinetypeTableRecordImp() : m_description(u"Continuous") {}

KcDbLinetypeTableRecordImp::~KcDbLinetypeTableRecordImp() = default;

void KcDbLinetypeTableRecordImp::setNumDashes(int count) {
  if (count == numDashes()) {
    return;
  }
  m_elements.clear();
  if (count <= 0) {
    m_nPatternKind = kPatternContinuous;
    m_dPatternLength = 1.0;
    return;
  }
  m_nPatternKind = kPatternDashes;
  m_description = kCustomDescription;
  m_elements.resize(static_cast<std::size_t>(count));
  double length = 1.0;
  for (auto& element : m_elements) {
    element.m_dLength = length;
    length = -length;
  }
  m_nElementsChanged = 1;
}

KcDbLinetypeDashElement* KcDbLinetypeTableRecordImp::elementAt(int index) {
  return index >= 0 && index < numDashes() ? &m_elements[static_cast<std::size_t>(index)] : nullptr;
}

const KcDbLinetypeDashElement* KcDbLinetypeTableRecordImp::elementAt(int index) const {
  return index >= 0 && index < numDashes() ? &m_elements[static_cast<std::size_t>(index)] : nullptr;
}

void KcDbLinetypeTableRecordImp::setDashLengthAt(int index, double length) {
  KcDbLinetypeDashElement* element = elementAt(index);
  if (!element) {
    return;
  }
  m_nElementsChanged = 1;
  element->m_nKind = KcDbLinetypeDashElement::kDash;
  element->m_dLength = KvT::IsZero(length, KvBase::kDblEpsilon) ? KvBase::kDblEpsilon : length;
}

void KcDbLinetypeTableRecordImp::setShapeNumberAt(int index, std::int32_t number) {
  KcDbLinetypeDashElement* element = elementAt(index);
  if (!element || number <= 0) {
    return;
  }
  element->m_nKind = KcDbLinetypeDashElement::kShape;
  element->m_nShapeNumber = number;
  m_nElementsChanged = 1;
}

bool KcDbLinetypeTableRecordImp::setTextAt(int index, PCXSTR text) {
  KcDbLinetypeDashElement* element = elementAt(index);
  if (!element || !text || !*text) {
    return false;
  }
  element->m_nKind = KcDbLinetypeDashElement::kText;
  element->m_text = text;
  m_nElementsChanged = 1;
  return true;
}

const KcDbLinetypeTableRecordImp::Elements* KcDbLinetypeTableRecordImp::dashElements(bool& allPlain) {
  if (m_nPatternKind != kPatternDashes) {
    return nullptr;
  }
  if (m_nElementsChanged) {
    m_nAllPlain = 1;
    for (const auto& element : m_elements) {
      if (element.m_nKind == KcDbLinetypeDashElement::kText || element.m_nKind == KcDbLinetypeDashElement::kShape) {
        m_nAllPlain = 0;
        break;
      }
    }
    m_nElementsChanged = 0;
  }
  allPlain = m_nAllPlain != 0;
  return &m_elements;
}

void KcDbLinetypeTableRecordImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeInt(m_nPatternKind);
  filer->writeDouble(m_dPatternLength);
  filer->writeString(m_description.GetString());
  filer->writeInt(m_nScaledToFit ? 1 : 0);
  for (const auto& element : m_elements) {
    filer->writeInt(element.m_nKind);
    switch (element.m_nKind) {
      case KcDbLinetypeDashElement::kDash:
        filer->writeDouble(element.m_dLength);
        break;
      case KcDbLinetypeDashElement::kText:
        filer->writeDouble(element.m_dLength);
        filer->writeString(element.m_text.GetString());
        writeOffsetAndStyleFields(filer, element);
        break;
      case KcDbLinetypeDashElement::kShape:
        filer->writeDouble(element.m_dLength);
        filer->writeInt(element.m_nShapeNumber);
        writeOffsetAndStyleFields(filer, element);
        break;
      default:
        break;
    }
  }
  filer->writeInt(KcDbLinetypeDashElement::kEnd);
}

void KcDbLinetypeTableRecordImp::dwgInFields(KcDbDwgFiler* filer) {
  int kind = 0;
  filer->readInt(&kind);
  m_nPatternKind = kind;
  filer->readDouble(&m_dPatternLength);
  const XCHAR* description = nullptr;
  filer->readString(description);
  m_description = description ? description : u"";
  int scaled = 0;
  filer->readInt(&scaled);
  m_nScaledToFit = scaled == 1 ? 1 : 0;

  m_elements.clear();
  m_nElementsChanged = 1;
  // Each element begins with a non-zero kind item; a missing item reads as 0 and ends the list,
  // so a damaged record cannot run past its end.
  for (;;) {
    int elementKind = 0;
    filer->readInt(&elementKind);
    if (elementKind == KcDbLinetypeDashElement::kEnd) {
      break;
    }
    KcDbLinetypeDashElement element;
    element.m_nKind = elementKind;
    switch (elementKind) {
      case KcDbLinetypeDashElement::kDash:
        filer->readDouble(&element.m_dLength);
        break;
      case KcDbLinetypeDashElement::kText: {
        filer->readDouble(&element.m_dLength);
        const XCHAR* text = nullptr;
        filer->readString(text);
        element.m_text = text ? text : u"";
        readOffsetAndStyleFields(filer, element);
        break;
      }
      case KcDbLinetypeDashElement::kShape: {
        filer->readDouble(&element.m_dLength);
        int number = 0;
        filer->readInt(&number);
        element.m_nShapeNumber = number;
        readOffsetAndStyleFields(filer, element);
        break;
      }
      default:
        break;
    }
    m_elements.push_back(element);
  }
}
