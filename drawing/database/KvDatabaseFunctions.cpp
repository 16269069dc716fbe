// Plain functions over database objects.
#include "drawing/database/KvDatabaseFunctions.h"

#include "drawing/database/KvIdList.h"

// Turns ids into open objects, and into the pair of 32-bit words that stands for an id in
// scripting, and back. The two name functions are inverses: one splits the id's 64-bit value, the
// other joins the words and has the id list check the result before it counts as an id.
Kcad::ErrorStatus Kv::kcdbOpenKcDbObject(KcDbObject*& object, const KcDbObjectId& id, KcDb::OpenMode mode,
                                         bool openErased) {
  KcDbObject* opened = nullptr;
  const Kcad::ErrorStatus status = KvIdList::openObject(id, opened, mode, openErased);
  if (status == Kcad::eOk) {
    object = opened;
  }
  return status;
}

Kcad::ErrorStatus Kv::kcdbGetAdsName(std::int32_t (&name)[2], const KcDbObjectId& id) {
  const auto value = static_cast<std::uint64_t>(id.asOldId());
  // The value 0x0000000123456789 gives name[0] = 0x23456789 and name[1] = 1.
  name[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
  name[1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 32));
  return Kcad::eOk;
}

Kcad::ErrorStatus Kv::kcdbGetObjectId(KcDbObjectId& id, const std::int32_t name[2]) {
  if (!name) {
    id = KcDbObjectId::kNull;
    return Kcad::eInvalidInput;
  }
  // Each word passes through uint32_t first: a negative word such as -1 would otherwise be
  // sign-extended and fill the upper half with ones.
  const std::uint64_t value = static_cast<std::uint64_t>(static_cast<std::uint32_t>(name[0])) |
                              (static_cast<std::uint64_t>(static_cast<std::uint32_t>(name[1])) << 32);
  id = KvIdList::checkedId(static_cast<std::int64_t>(value));
  // A null id from a non-zero value means the list refused it; the name (0, 0) is the null id
  // itself and succeeds.
  return id.isNull() && value != 0 ? Kcad::eUnknownHandle : Kcad::eOk;
}
