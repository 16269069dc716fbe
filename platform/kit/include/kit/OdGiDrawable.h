// OdGiDrawable: anything that can describe itself to a world-draw context. Every database object is
// one (OdDbObject derives from it); entities with geometry override worldDraw.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdRxObject.h"

class OdGiWorldDraw;

class KVKITDB_API OdGiDrawable : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdGiDrawable)

 public:
  ~OdGiDrawable() override;

  //! Sends the drawable's primitives and traits to `worldDraw`. True when the drawing is complete;
  //! false when the drawable drew nothing of its own (the default).
  virtual bool worldDraw(OdGiWorldDraw* worldDraw) const;
  //! The id of a database-resident drawable; null for others.
  virtual OdDbObjectId id() const;
  //! True for a drawable that a database holds.
  virtual bool isPersistent() const;

 protected:
  OdGiDrawable() noexcept = default;
};

using OdGiDrawablePtr = OdSmartPtr<OdGiDrawable>;
