// The registration of the property providers on the class descriptors, and their withdrawal when
// the plug-in goes (registerPropertyProviders, withdrawPropertyProviders of CObjectPropertyKcDbEntity.h).
#include "plugins/inspector/CObjectPropertyKcDbEntity.h"
#include "plugins/inspector/CurvePropertyProviders.h"
#include "plugins/inspector/OtherPropertyProviders.h"
#include "plugins/inspector/TextPropertyProviders.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/runtime/KvRxClassApi.h"

#include <utility>
#include <vector>

namespace {

// Attaches one property provider to each of a fixed set of entity classes and takes them off
// again. Registration records each provider with its class in a shared list, and withdrawal walks
// that list, so the two stay in step without a second table of classes. The flag makes repeated
// registration harmless and is cleared by withdrawal, after which registration can run anew.
bool g_registered = false;

//! The providers made here with the class each was offered to; `attached` when addX kept it.
struct Attachment {
  KcRxClass* cls;
  CObjectPropertyKcDbEntity* provider;
  bool attached;
};
std::vector<Attachment>& Attachments() {
  static std::vector<Attachment> attachments;
  return attachments;
}

template <class Provider>
void Attach(KcRxClass* protocol, KcRxClass* cls) {
  if (cls == nullptr) {
    return;
  }
  auto* provider = new Provider();
  // addX hands back the object that holds the place, so a different pointer means another
  // extension was there first. The provider is recorded in either case, because withdrawal is what
  // deletes it.
  const bool kept = cls->addX(protocol, provider) == provider;
  Attachments().push_back({cls, provider, kept});
}

KcRxClass* EnsureProtocolClass() {
  KcRxClass* protocol = CObjectPropertyKcDbEntity::protocolClass();
  // The protocol class is created by name only when the lookup finds none, then looked up again;
  // the result can still be null, and registration then stops.
  if (protocol == nullptr) {
    Kv::newKcRxClass(CString(u"CObjectPropertyKcDbEntity"), CString(u"KcRxObject"), nullptr, u"", u"");
    protocol = CObjectPropertyKcDbEntity::protocolClass();
  }
  return protocol;
}

}  // namespace

void registerPropertyProviders() {
  if (g_registered || !Tarvo::IsEnablePropertyEditWindow()) {
    return;
  }
  KcRxClass* protocol = EnsureProtocolClass();
  if (protocol == nullptr) {
    return;
  }
  // Set only once the protocol class exists, so a call that came too early or with the property
  // window disabled can be repeated. A class whose descriptor is null at this point is skipped
  // until the next withdrawal and registration.
  g_registered = true;
  Attach<CObjectPropertyKcDbEntity>(protocol, KcDbEntity::desc());
  Attach<CObjectPropertyKcDbCurve>(protocol, KcDbCurve::desc());
  Attach<CObjectPropertyKcDbLine>(protocol, KcDbLine::desc());
  Attach<CObjectPropertyKcDbCircle>(protocol, KcDbCircle::desc());
  Attach<CObjectPropertyKcDbArc>(protocol, KcDbArc::desc());
  Attach<CObjectPropertyKcDbPolyine>(protocol, KcDbPolyline::desc());
  Attach<CObjectPropertyKcDbText>(protocol, KcDbText::desc());
  Attach<CObjectPropertyKcDbMText>(protocol, KcDbMText::desc());
  Attach<CObjectPropertyKcDbBlockReference>(protocol, KcDbBlockReference::desc());
  Attach<CObjectPropertyKcDbDimension>(protocol, KcDbDimension::desc());
  Attach<CObjectPropertyKcDbRasterImage>(protocol, KcDbRasterImage::desc());
}

void withdrawPropertyProviders() {
  KcRxClass* protocol = CObjectPropertyKcDbEntity::protocolClass();
  for (const Attachment& attachment : Attachments()) {
    // Only our own extension is taken off; one another module attached first stays.
    if (attachment.attached && protocol != nullptr) {
      KcRxObject* removed = attachment.cls->delX(protocol);
      // The place may have changed hands since registration; an extension that is not ours is put
      // back.
      if (removed != nullptr && removed != attachment.provider) {
        attachment.cls->addX(protocol, removed);
      }
    }
    // Deleted after delX, so the class descriptor does not keep a pointer to a freed provider.
    delete attachment.provider;
  }
  Attachments().clear();
  // The protocol class is forgotten only after the loop, which needs it for delX; the next
  // registration then looks it up afresh.
  CObjectPropertyKcDbEntity::forgetProtocolClass();
  g_registered = false;
}

bool arePropertyProvidersRegistered() { return g_registered; }
