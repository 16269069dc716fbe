// KcDbSubentId: the type and class setters, which keep the two consistent.
#include "drawing/runtime/KcDbSubentId.h"

void KcDbSubentId::setType(std::uint32_t type) {
  m_type = type;
  if (type != kClassSubentType) {
    m_pTypeClass = nullptr;
  }
}

void KcDbSubentId::setTypeClass(KcRxClass* typeClass) {
  m_pTypeClass = typeClass;
  if (typeClass) {
    m_type = kClassSubentType;
  }
}
