// KcDbGroupImp: the definitions of what KcDbGroupImp.h declares (described there).
#include "drawing/database/KcDbGroupImp.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"

#include <cstdint>

namespace {

bool nextIsHardPointer(const KcDbDwgFiler* filer) {
  const resbuf* item = filer->imp()->peekItem();
  return item && item->restype == KcDbDwgFilerImp::kItemHardPointerId;
}

}  // namespace

KcDbGroupImp::~KcDbGroupImp() = default;

Kcad::ErrorStatus KcDbGroupImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeString(m_description);
  filer->writeBool(m_selectable);
  filer->writeString(m_name);
  filer->writeBool(m_anonymous);
  filer->writeInt(static_cast<int>(m_ids.size() & 0xFFFF));
  for (const KcDbObjectId& id : m_ids) {
    filer->writeHardPointerId(id);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbGroupImp::dwgInFields(KcDbDwgFiler* filer) {
  const XCHAR* text = nullptr;
  if (filer->readString(text) == Kcad::eOk && text) {
    m_description = text;
  }
  filer->readBool(&m_selectable);
  text = nullptr;
  if (filer->readString(text) == Kcad::eOk && text) {
    m_name = text;
  }
  filer->readBool(&m_anonymous);
  int count = 0;
  filer->readInt(&count);
  // The count is a 16-bit item and wraps for sets of more than 65535 ids, so the ids are read for
  // as long as the record holds hard pointers after it (the group's part ends the record); ids a
  // damaged count promises but the record lacks are not made up.
  m_ids.clear();
  while (nextIsHardPointer(filer)) {
    KcDbHardPointerId id;
    filer->readHardPointerId(&id);
    m_ids.insert(id);
  }
  return Kcad::eOk;
}
