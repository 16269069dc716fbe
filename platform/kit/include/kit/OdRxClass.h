// OdRxClass: a run-time class of the kit (name, parent, constructor, file names) and the protocol
// extensions attached to it; the class dictionary holds every registered class by name.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

#include <new>
#include <utility>
#include <vector>

class OdRxDictionary;

//! Creates a new object of a class (OdRxClass::create).
using OdRxPseudoConstructor = OdRxObjectPtr (*)();

class KVKITCORE_API OdRxClass : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdRxClass)

 public:
  ~OdRxClass() override;

  const OdString& name() const noexcept { return m_name; }
  const OdString& dxfName() const noexcept { return m_dxfName; }
  const OdString& appName() const noexcept { return m_appName; }
  //! Null for a root class.
  OdRxClass* myParent() const noexcept { return m_parent.get(); }
  //! True for this class and every class below it.
  bool isDerivedFrom(const OdRxClass* other) const noexcept;
  //! A new object from the class's constructor; null when it has none.
  OdRxObjectPtr create() const;
  OdUInt32 proxyFlags() const noexcept { return m_proxyFlags; }
  int dwgVersion() const noexcept { return m_dwgVersion; }
  int maintenanceVersion() const noexcept { return m_maintVersion; }

  //! Attaches `extension` for `protocolClass` and returns the extension it replaces (may be null).
  //! The extension must be kind-of `protocolClass` (else OdError_NotThatKindOfClass): casts to the
  //! protocol class rely on it. A null extension removes the entry.
  OdRxObjectPtr addX(const OdRxClass* protocolClass, OdRxObject* extension);
  //! Removes and returns the extension for `protocolClass` (null when there was none).
  OdRxObjectPtr delX(const OdRxClass* protocolClass);
  //! The extension attached to this class itself (parents are not asked; queryX walks them).
  OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
  //! getX without a reference, for the queryX walk.
  OdRxObject* findX(const OdRxClass* protocolClass) const noexcept;

 private:
  friend struct OdRxClassRegistry;  // creates, fills and unregisters classes
  OdRxClass() = default;

  OdString m_name;
  OdString m_dxfName;
  OdString m_appName;
  OdSmartPtr<OdRxClass> m_parent;  // held, so a child outlives the deletion of its parent safely
  OdRxPseudoConstructor m_constructor = nullptr;
  int m_dwgVersion = 0;
  int m_maintVersion = 0;
  OdUInt32 m_proxyFlags = 0;
  std::vector<std::pair<const OdRxClass*, OdRxObjectPtr>> m_extensions;
};

//! Creates a class and registers it under `name` in the class dictionary; the dictionary holds it
//! until deleteOdRxClass. A name already registered throws OdError(eDuplicateKey); so does a call before
//! odrxInitialize (there is no dictionary), as OdError(eNullObjectPointer).
KVKITCORE_API OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent,
                                      OdRxPseudoConstructor constructor = nullptr, int dwgVer = 0, int maintVer = 0,
                                      OdUInt32 proxyFlags = 0, const OdString& dxfName = OdString(),
                                      const OdString& appName = OdString());
//! Removes a registered class from the dictionary, and every extension keyed by it from the other classes
//! (a later class at the same address must not find them). A class that is not registered throws
//! OdError(eKeyNotFound).
KVKITCORE_API void deleteOdRxClass(OdRxClass* cls);
//! deleteOdRxClass by name; an absent name throws OdError(eKeyNotFound).
KVKITCORE_API void odrxDeleteClass(const OdString& name);
//! The class dictionary (name → OdRxClass); null outside odrxInitialize/odrxUninitialize.
KVKITCORE_API OdSmartPtr<OdRxDictionary> odrxClassDictionary();

template <class T>
OdRxObjectPtr odrxPseudoConstructor() {
  return T::createObject();
}

//! Defines the members declared by KIT_RX_DECLARE_MEMBERS. rxInit keeps desc() unchanged when the
//! class exists (it throws OdError(eDuplicateKey)).
#define KIT_RX_DEFINE_MEMBERS_EX(ClassName, ParentName, Constructor, DwgVer, MaintVer, ProxyFlags, DxfName, AppName) \
  OdRxClass* ClassName::g_pDesc = nullptr;                                                                           \
  [[maybe_unused]] OdRxClass* ClassName::desc() { return g_pDesc; }                                                  \
  OdRxClass* ClassName::isA() const { return g_pDesc; }                                                              \
  [[maybe_unused]] OdSmartPtr<ClassName> ClassName::cast(const OdRxObject* object) {                                 \
    return odrxQueryCast<ClassName>(object);                                                                         \
  }                                                                                                                  \
  [[maybe_unused]] void ClassName::rxInit() {                                                                        \
    g_pDesc = ::newOdRxClass(u"" #ClassName, ParentName::desc(), Constructor, DwgVer, MaintVer, ProxyFlags, DxfName, \
                             AppName);                                                                               \
  }                                                                                                                  \
  [[maybe_unused]] void ClassName::rxUninit() {                                                                      \
    OdRxClass* cls = g_pDesc;                                                                                        \
    g_pDesc = nullptr;                                                                                               \
    try {                                                                                                            \
      ::deleteOdRxClass(cls);                                                                                        \
    } catch (const std::bad_alloc&) {                                                                                \
      g_pDesc = cls; /* out of memory walking the classes: it is still registered */                                 \
      throw;                                                                                                         \
    }                                                                                                                \
  }

//! An abstract class, or one without a constructor.
#define KIT_RX_DEFINE_MEMBERS(ClassName, ParentName) \
  KIT_RX_DEFINE_MEMBERS_EX(ClassName, ParentName, nullptr, 0, 0, 0, OdString(), OdString())

//! A concrete class: also defines createObject() (a new object, one reference held by the result).
#define KIT_RX_DEFINE_CREATE_MEMBERS(ClassName, ParentName)                                                           \
  KIT_RX_DEFINE_MEMBERS_EX(ClassName, ParentName, &odrxPseudoConstructor<ClassName>, 0, 0, 0, OdString(), OdString()) \
  [[maybe_unused]] OdSmartPtr<ClassName> ClassName::createObject() { return OdSmartPtr<ClassName>(new ClassName); }
