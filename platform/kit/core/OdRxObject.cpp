// OdRxObject: reference counting, class queries and the protocol-extension lookup.
#include "kit/OdRxObject.h"

#include "kit/OdDiagnostics.h"
#include "kit/OdError_NotThatKindOfClass.h"
#include "kit/OdRxClass.h"

OdRxClass* OdRxObject::g_pDesc = nullptr;

OdRxClass* OdRxObject::desc() { return g_pDesc; }

OdSmartPtr<OdRxObject> OdRxObject::cast(const OdRxObject* object) { return OdRxObjectPtr(object); }

void OdRxObject::rxInit() { g_pDesc = newOdRxClass(u"OdRxObject", nullptr); }

void OdRxObject::rxUninit() {
  OdRxClass* cls = g_pDesc;
  g_pDesc = nullptr;
  deleteOdRxClass(cls);
}

OdRxObject::~OdRxObject() = default;

OdRxObject* OdRxObject::queryX(const OdRxClass* protocolClass) const {
  if (!protocolClass) {
    return nullptr;
  }
  if (isKindOf(protocolClass)) {
    OdRxObject* self = const_cast<OdRxObject*>(this);
    self->addRef();
    return self;
  }
  for (const OdRxClass* cls = isA(); cls; cls = cls->myParent()) {
    if (OdRxObject* extension = cls->findX(protocolClass)) {
      extension->addRef();
      return extension;
    }
  }
  return nullptr;
}

OdRxObjectPtr OdRxObject::x(const OdRxClass* protocolClass) const {
  OdRxObject* found = queryX(protocolClass);
  if (!found) {
    throw OdError_NotThatKindOfClass(isA(), protocolClass);
  }
  OdRxObjectPtr result;
  result.attach(found);
  return result;
}

OdRxClass* OdRxObject::isA() const { return g_pDesc; }

void OdRxObject::addRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }

void OdRxObject::release() {
  // acq_rel: whichever thread drops the last reference sees every write the other holders made.
  const OdInt32 previous = m_refs.fetch_sub(1, std::memory_order_acq_rel);
  if (previous == 1) {
    delete this;
    return;
  }
  // Releasing an object nobody holds is a caller's bug: reported, and the object is left alone.
  KIT_ASSERT(previous > 0);
}

int OdRxObject::numRefs() const { return m_refs.load(std::memory_order_relaxed); }

bool OdRxObject::isKindOf(const OdRxClass* cls) const {
  const OdRxClass* mine = isA();
  return cls && mine && mine->isDerivedFrom(cls);
}

OdRxObjectPtr OdRxObject::clone() const {
  const OdRxClass* cls = isA();
  OdRxObjectPtr copy = cls ? cls->create() : OdRxObjectPtr();
  if (copy) {
    copy->copyFrom(this);
  }
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject* source) {
  if (!source) {
    odThrowError(eNullObjectPointer);
  }
  if (!source->isKindOf(isA())) {
    throw OdError_NotThatKindOfClass(source->isA(), isA());
  }
}

bool OdRxObject::isEqualTo(const OdRxObject* other) const { return other == this; }
