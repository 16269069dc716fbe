// KcDbGroup: a named set of entity ids with a description and a selectable and an anonymous flag,
// kept in the group dictionary of a database. A group does not own its entities: appending,
// clearing or deleting the group never opens or changes an entity.
#pragma once

#include "drawing/database/KcDbObject.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"

#include <cstdint>

class KcDbEntity;
class KcDbGroupImp;
class KcDbGroupIterator;

class KVARX52_API KcDbGroup : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbGroup);

  //! Empty name and description, selectable and anonymous.
  KcDbGroup();
  //! A named group: not anonymous.
  explicit KcDbGroup(const XCHAR* name, bool selectable = true);
  ~KcDbGroup() override;

  //! The group's own text, valid until the name changes.
  const XCHAR* name() const;
  //! 0 and a new copy of the name that the caller frees with Kv::kcutDelString.
  Kcad::ErrorStatus getName(XCHAR*& name) const;
  Kcad::ErrorStatus setName(const XCHAR* name);
  const XCHAR* description() const;
  Kcad::ErrorStatus setDescription(const XCHAR* description);
  bool isSelectable() const;
  Kcad::ErrorStatus setSelectable(bool selectable);
  bool isAnonymous() const;
  Kcad::ErrorStatus setAnonymous(bool anonymous);
  //! Always false.
  bool isNotAccessible() const;

  //! Adds the id unless it is present already. 0.
  Kcad::ErrorStatus append(const KcDbObjectId& id);
  //! Adds each id of the array in order, unless present. 0.
  Kcad::ErrorStatus append(const KcArray<KcDbObjectId>& ids);
  //! Removes every id. 0.
  Kcad::ErrorStatus clear() override;
  //! The ids held, erased entities counted too.
  std::uint32_t numEntities() const;
  bool has(const KcDbObjectId& id) const;
  //! Always false: membership is asked by id.
  bool has(const KcDbEntity* entity) const;
  //! Appends, in id order, every id of the set that opens for read as an entity (erased ones and
  //! those open for write do not; each opened one is closed again); the array's length afterwards,
  //! earlier contents included.
  std::uint32_t allEntityIds(KcArray<KcDbObjectId>& ids) const;
  //! A new iterator on the first id in id order, deleted by the caller; it reads the live set, so
  //! the group must outlive it. Null when no memory is left.
  KcDbGroupIterator* newIterator() const;

  //! The object's fields, then description, selectable, name, anonymous, the number of ids and
  //! each id as a hard pointer.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbGroupImp* m_pGroupImp;
};
