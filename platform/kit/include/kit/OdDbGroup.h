// OdDbGroup: a named (or anonymous) ordered selection of entities of one database, kept in the group
// dictionary.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdDbObject.h"

#include <vector>

class KVKITDB_API OdDbGroup : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbGroup)
  KIT_RX_DECLARE_CREATE(OdDbGroup)

 public:
  ~OdDbGroup() override;

  //! An anonymous group put into the group dictionary under "" or "*" gets the key "*A<n>".
  void setAnonymous() noexcept { m_anonymous = true; }
  bool isAnonymous() const noexcept { return m_anonymous; }
  const OdString& description() const noexcept { return m_description; }
  void setDescription(const OdString& description) { m_description = description; }
  bool isSelectable() const noexcept { return m_selectable; }
  void setSelectable(bool selectable) noexcept { m_selectable = selectable; }

  //! Members in the order they were appended; erased ones are left out.
  void allEntityIds(OdDbObjectIdArray& ids) const;
  //! Adds an entity once (a member already present is ignored). Refuses (eInvalidInput) a null id, an
  //! object that is not an entity, an entity of another database than the group's (once resident).
  void append(OdDbObjectId id);
  //! Members that are not erased.
  OdUInt32 numEntities() const;
  bool has(OdDbObjectId id) const;
  void clear();
  //! Every member, erased ones included, in order (for writers).
  const std::vector<OdDbObjectId>& memberIds() const noexcept { return m_members; }

 protected:
  OdDbGroup();

 private:
  std::vector<OdDbObjectId> m_members;
  OdString m_description;
  bool m_anonymous = false;
  bool m_selectable = true;
};

using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;
