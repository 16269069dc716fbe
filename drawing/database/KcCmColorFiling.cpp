// A colour in and out of the database's binary filers: its packed value as one 32-bit integer. Kept
// beside the filers, which the colour itself does not know.
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KcCmColor.h"

#include <cstdint>

Kcad::ErrorStatus KcCmColor::dwgIn(KcDbDwgFiler* filer) {
  if (filer) {
    auto value = static_cast<std::int32_t>(m_value);
    filer->readInt32(&value);
    m_value = static_cast<std::uint32_t>(value);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcCmColor::dwgOut(KcDbDwgFiler* filer) const {
  if (filer) {
    filer->writeInt32(static_cast<std::int32_t>(m_value));
  }
  return Kcad::eOk;
}
