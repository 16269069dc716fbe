// KcRxObject: the root class and the shared bodies of the class queries.
#include "drawing/runtime/KcRxObject.h"

#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"

KcRxClass* KcRxObject::gpDesc = nullptr;

KcRxObject::~KcRxObject() = default;

KcRxClass* KcRxObject::isA() const { return desc(); }

KcRxObject* KcRxObject::clone() const { return new (std::nothrow) KcRxObject(); }

PCXSTR KcRxObject::appName() const {
  const KcRxClass* cls = isA();
  return cls ? cls->App() : u"";
}

bool KcRxObject::isKindOf(const KcRxClass* cls) const { return KcRxFamily::isDerived(this, cls); }

KcRxClass* KcRxObject::desc() { return KcRxFamily::lookupDesc(gpDesc, u"KcRxObject"); }

namespace KcRxFamily {

KcRxClass* lookupDesc(KcRxClass*& cache, PCXSTR className) {
  if (!cache) {
    cache = ArxData::current()->classHierarchy()->findByName(className);
  }
  return cache;
}

bool isDerived(const KcRxObject* object, const KcRxClass* cls) { return isDerivedInline(object, cls); }

void registerBuiltIn(KcRxClass*& cache, PCXSTR className, PCXSTR parentName, KcRxCreateFunc creator, PCXSTR dxfName,
                     std::int16_t fileId, PCXSTR appName) {
  if (cache) {
    return;
  }
  cache = ArxData::current()->classHierarchy()->registerClass(className, parentName, creator, dxfName, 500, 201, 0xBFF,
                                                              appName, true, true, fileId);
}

}  // namespace KcRxFamily
