// KcRxObject: the root of every run-time typed class, and the member family (cached descriptor,
// desc, isA, rxInit, cast) that each such class declares with KCRX_DECLARE_MEMBERS and defines with
// KCRX_DEFINE_MEMBERS.
#pragma once

#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <new>

class KVARX52_API KcRxObject {
 public:
  KcRxObject() = default;
  KcRxObject(const KcRxObject&) = default;
  KcRxObject& operator=(const KcRxObject&) = default;
  virtual ~KcRxObject();

  //! The descriptor of the object's class.
  virtual KcRxClass* isA() const;
  //! A copy of the object; here a new plain KcRxObject.
  virtual KcRxObject* clone() const;
  //! The application name of the object's class (empty when the class is not registered).
  virtual PCXSTR appName() const;

  //! True when the object's class is `cls` or derives from it.
  bool isKindOf(const KcRxClass* cls) const;

  static KcRxClass* gpDesc;
  static KcRxClass* desc();
  //! Every object is a KcRxObject.
  static KcRxObject* cast(const KcRxObject* inPtr) { return const_cast<KcRxObject*>(inPtr); }
};

//! The shared bodies of the member family.
namespace KcRxFamily {

//! The cached descriptor, looked up by exact name in the class tree while it is still null.
KVARX52_API KcRxClass* lookupDesc(KcRxClass*& cache, PCXSTR className);
//! True when the class of `object` is `cls` or derives from it (false for a null object or class).
KVARX52_API bool isDerived(const KcRxObject* object, const KcRxClass* cls);
//! The same test inline, for the casts every drawn entity goes through: one virtual call for the
//! object's class, then the parent links read directly.
inline bool isDerivedInline(const KcRxObject* object, const KcRxClass* cls) {
  if (!object || !cls) {
    return false;
  }
  for (const KcRxClass* c = object->isA(); c; c = c->parentClass()) {
    if (c == cls) {
      return true;
    }
  }
  return false;
}
//! Registers a library class once: nothing when `cache` is set already.
KVARX52_API void registerBuiltIn(KcRxClass*& cache, PCXSTR className, PCXSTR parentName, KcRxCreateFunc creator,
                                 PCXSTR dxfName, std::int16_t fileId, PCXSTR appName);

//! The creator of a class with a default constructor; null when allocation fails.
template <class T>
KcRxObject* create() {
  return new (std::nothrow) T();
}

}  // namespace KcRxFamily

#define KCRX_DECLARE_MEMBERS(CLASS_NAME)                                   \
 public:                                                                   \
  static KcRxClass* gpDesc;                                                \
  static KcRxClass* desc();                                                \
  static CLASS_NAME* cast(const KcRxObject* inPtr);                        \
  static void rxInit(PCXSTR dxfName, std::int16_t fileId, PCXSTR appName); \
  KcRxClass* isA() const override

// CREATOR: KcRxFamily::create<CLASS_NAME> for classes made by name, nullptr for the others.
#define KCRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_NAME, CREATOR)                                                  \
  KcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                     \
  KcRxClass* CLASS_NAME::desc() { return gpDesc ? gpDesc : KcRxFamily::lookupDesc(gpDesc, _T(#CLASS_NAME)); }  \
  KcRxClass* CLASS_NAME::isA() const { return desc(); }                                                        \
  CLASS_NAME* CLASS_NAME::cast(const KcRxObject* inPtr) {                                                      \
    return inPtr && KcRxFamily::isDerivedInline(inPtr, desc())                                                 \
               ? static_cast<CLASS_NAME*>(const_cast<KcRxObject*>(inPtr))                                      \
               : nullptr;                                                                                      \
  }                                                                                                            \
  void CLASS_NAME::rxInit(PCXSTR dxfName, std::int16_t fileId, PCXSTR appName) {                               \
    KcRxFamily::registerBuiltIn(gpDesc, _T(#CLASS_NAME), _T(#PARENT_NAME), CREATOR, dxfName, fileId, appName); \
  }
