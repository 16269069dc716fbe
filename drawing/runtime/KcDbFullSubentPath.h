// KcDbFullSubentPath: the path of containers (outermost block reference first) down to an entity,
// and the sub-entity id of a part of that entity.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbSubentId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"

#include <cstdint>

class KVARX52_API KcDbFullSubentPath {
 public:
  //! Empty path (grow length 8), null sub-entity id.
  KcDbFullSubentPath();
  KcDbFullSubentPath(std::uint32_t type, std::int32_t index);
  KcDbFullSubentPath(const KcDbFullSubentPath& other);
  KcDbFullSubentPath& operator=(const KcDbFullSubentPath& other);
  ~KcDbFullSubentPath();

  //! Empty path, sub-entity type 0 and index -1.
  static const KcDbFullSubentPath kNullSubent;

  KcArray<KcDbObjectId>& objectIds() { return m_ids; }
  const KcArray<KcDbObjectId>& objectIds() const { return m_ids; }
  //! Copies the path into `ids`.
  void objectIds(KcArray<KcDbObjectId>& ids) const;
  KcDbSubentId& subentId() { return m_subentId; }
  KcDbSubentId subentId() const { return m_subentId; }

 private:
  KcArray<KcDbObjectId> m_ids;
  KcDbSubentId m_subentId;
};
