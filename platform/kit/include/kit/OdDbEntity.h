// OdDbEntity: the base of the objects that block records hold. The core knows an entity's block; the
// common properties and the entity classes build on this class.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

class KVKITDB_API OdDbEntity : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbEntity)

 public:
  ~OdDbEntity() override;
  //! The owning block record (the owner, when it is one).
  OdDbObjectId blockId() const;

 protected:
  OdDbEntity();
};

using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
