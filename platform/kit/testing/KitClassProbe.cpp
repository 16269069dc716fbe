// The test-only entity class and its registration (see KitClassProbe.h).
#include "KitClassProbe.h"

// Defines a minimal entity class that is registered by the constructor of KitClassProbe and
// unregistered by its destructor, so probe entities belong within the lifetime of such an object.
KIT_RX_DEFINE_MEMBERS_EX(KitProbeEntity, OdDbEntity, &odrxPseudoConstructor<KitProbeEntity>, 0, 0, 0,
                         OdString(u"KV_PROBE_ENTITY"), OdString(u"KvKitTest"))
OdSmartPtr<KitProbeEntity> KitProbeEntity::createObject() { return OdSmartPtr<KitProbeEntity>(new KitProbeEntity); }

KitProbeEntity::KitProbeEntity() = default;
KitProbeEntity::~KitProbeEntity() = default;

KitClassProbe::KitClassProbe() { KitProbeEntity::rxInit(); }
KitClassProbe::~KitClassProbe() { KitProbeEntity::rxUninit(); }
