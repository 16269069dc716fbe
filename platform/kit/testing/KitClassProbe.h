// A kit class that exists only in test programs: an entity class derived from OdDbEntity directly,
// which no converter of the program knows. Tests of the bridge use it to show that an entity whose
// nearest registered ancestor is OdDbEntity is dropped.
#pragma once

#include "kit/OdDbEntity.h"
#include "kit/OdRxClass.h"

class KitProbeEntity : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(KitProbeEntity)
  KIT_RX_DECLARE_CREATE(KitProbeEntity)

 public:
  ~KitProbeEntity() override;

 protected:
  KitProbeEntity();
};
using KitProbeEntityPtr = OdSmartPtr<KitProbeEntity>;

//! Registers KitProbeEntity for its lifetime (inside odrxInitialize … odrxUninitialize).
class KitClassProbe {
 public:
  KitClassProbe();
  ~KitClassProbe();
  KitClassProbe(const KitClassProbe&) = delete;
  KitClassProbe& operator=(const KitClassProbe&) = delete;

  OdRxClass* probeClass() const { return KitProbeEntity::desc(); }
  //! A new, non-resident probe entity.
  OdDbEntityPtr create() const { return KitProbeEntity::createObject(); }
};
