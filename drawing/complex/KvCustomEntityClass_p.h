// The run-time class members of the library's own custom entities (comment, image mark, QR code):
// they register as non-system classes with file id -2 and their own default DXF and application
// names, where the built-in classes register as system entities.
#pragma once

#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxObject.h"

#define KV_DEFINE_CUSTOM_ENTITY_MEMBERS(CLASS_NAME, PARENT_NAME, DXF_DEFAULT, APP_DEFAULT)                            \
  KcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                            \
  KcRxClass* CLASS_NAME::desc() { return gpDesc ? gpDesc : KcRxFamily::lookupDesc(gpDesc, _T(#CLASS_NAME)); }         \
  KcRxClass* CLASS_NAME::isA() const { return desc(); }                                                               \
  CLASS_NAME* CLASS_NAME::cast(const KcRxObject* inPtr) {                                                             \
    return inPtr && KcRxFamily::isDerived(inPtr, desc()) ? static_cast<CLASS_NAME*>(const_cast<KcRxObject*>(inPtr))   \
                                                         : nullptr;                                                   \
  }                                                                                                                   \
  void CLASS_NAME::rxInit(PCXSTR dxfName, std::int16_t, PCXSTR appName) {                                             \
    if (gpDesc) {                                                                                                     \
      return;                                                                                                         \
    }                                                                                                                 \
    gpDesc = ArxData::current()->classHierarchy()->registerClass(                                                     \
        _T(#CLASS_NAME), _T(#PARENT_NAME), KcRxFamily::create<CLASS_NAME>, dxfName ? dxfName : DXF_DEFAULT, 500, 201, \
        3071, appName ? appName : APP_DEFAULT, false, true, -2);                                                      \
  }
