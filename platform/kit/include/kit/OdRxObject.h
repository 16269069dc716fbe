// OdRxObject: root of every kit object: run-time class, protocol extensions and an atomic reference
// count, so the last reference may be released on any thread.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdTypes.h"

#include <atomic>

class OdRxClass;
template <class T>
class OdSmartPtr;

//! Declares the run-time class members of a kit class (inside the class, derived from OdRxObject):
//! desc() (null until the class is registered by rxInit), cast() (null when not kind-of), isA(),
//! rxInit() (creates and registers the class, OdError(eDuplicateKey) when it exists) and rxUninit().
//! Define them with one of the KIT_RX_DEFINE_* macros of kit/OdRxClass.h.
#define KIT_RX_DECLARE_MEMBERS(ClassName)                      \
 public:                                                       \
  static OdRxClass* desc();                                    \
  static OdSmartPtr<ClassName> cast(const OdRxObject* object); \
  static void rxInit();                                        \
  static void rxUninit();                                      \
  OdRxClass* isA() const override;                             \
                                                               \
 private:                                                      \
  static OdRxClass* g_pDesc;                                   \
                                                               \
 public:

//! Declares createObject() of a concrete kit class (defined by KIT_RX_DEFINE_CREATE_MEMBERS).
#define KIT_RX_DECLARE_CREATE(ClassName) \
 public:                                 \
  static OdSmartPtr<ClassName> createObject();

class KVKITCORE_API OdRxObject {
 public:
  //! The class "OdRxObject"; null before odrxInitialize.
  static OdRxClass* desc();
  static OdSmartPtr<OdRxObject> cast(const OdRxObject* object);
  static void rxInit();
  static void rxUninit();

  // The order of these eleven virtuals is part of the interface: callers derive from this class.
  virtual ~OdRxObject();
  //! This object (one reference added) when it is kind-of `protocolClass`; otherwise the extension for
  //! `protocolClass` of the nearest class in isA()'s chain that carries one (one reference added); else null.
  virtual OdRxObject* queryX(const OdRxClass* protocolClass) const;
  //! queryX, but null throws OdError_NotThatKindOfClass(isA(), protocolClass).
  virtual OdSmartPtr<OdRxObject> x(const OdRxClass* protocolClass) const;
  virtual OdRxClass* isA() const;
  virtual void addRef();
  //! Drops one reference; the last one deletes the object, on whichever thread releases it.
  virtual void release();
  virtual int numRefs() const;
  virtual bool isKindOf(const OdRxClass* cls) const;
  //! A new object of this class (its constructor) with copyFrom(this); null when the class has none.
  virtual OdSmartPtr<OdRxObject> clone() const;
  //! Copies the state of `source`, which must be kind-of this object's class (else
  //! OdError_NotThatKindOfClass); the root has no state to copy.
  virtual void copyFrom(const OdRxObject* source);
  //! Identity for the root; classes with values compare them.
  virtual bool isEqualTo(const OdRxObject* other) const;

 protected:
  OdRxObject() noexcept = default;
  // A copy is a new object: it starts without references.
  OdRxObject(const OdRxObject&) noexcept {}
  OdRxObject& operator=(const OdRxObject&) noexcept { return *this; }

 private:
  std::atomic<OdInt32> m_refs{0};  //!< a new object has none; the first smart pointer adds one
  static OdRxClass* g_pDesc;
};

#include "kit/OdSmartPtr.h"
