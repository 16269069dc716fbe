// The class pattern of the plug-in's three entity classes: each registers under "KcDbEntity" with
// the file version 500, the version 201 and the proxy flags 3071, its creation function, its DXF name
// and its application name, and keeps the class object in its class pointer. A class the class
// dictionary already knows is taken from there.
#pragma once

#include "drawing/runtime/KcRxObject.h"

#include "afx/core/afxstr.h"

class KcDbDwgFiler;
class KcRxClass;

namespace Showcase {

struct ClassNames {
  const XCHAR* className;
  const XCHAR* dxfName;
  const XCHAR* appName;
};

//! Registers (or finds) the class and stores it in `pointer`; the class, null when refused.
KcRxClass* RegisterEntityClass(const ClassNames& names, KcRxObject* (*create)(), KcRxClass*& pointer);

//! True when the filer carries the common entity record (every filer but the custom-entity one).
bool CarriesCommonData(const KcDbDwgFiler* filer);

}  // namespace Showcase

//! The members KCRX_DECLARE_MEMBERS declares, for a class of the plug-in named `name`.
#define SHOWCASE_DEFINE_MEMBERS(Class, name)                                                                   \
  KcRxClass* Class::gpDesc = nullptr;                                                                          \
  KcRxClass* Class::desc() { return gpDesc ? gpDesc : KcRxFamily::lookupDesc(gpDesc, name); }                  \
  KcRxClass* Class::isA() const { return desc(); }                                                             \
  Class* Class::cast(const KcRxObject* inPtr) {                                                                \
    return inPtr && KcRxFamily::isDerived(inPtr, desc()) ? static_cast<Class*>(const_cast<KcRxObject*>(inPtr)) \
                                                         : nullptr;                                            \
  }                                                                                                            \
  void Class::rxInit(PCXSTR, std::int16_t, PCXSTR) { registerClass(); }
