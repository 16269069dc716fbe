// OdRxClass: class records, protocol extensions and the class dictionary's create and delete operations.
#include "kit/OdRxClass.h"

#include "kit/OdError_NotThatKindOfClass.h"
#include "kit/OdRxDictionary.h"
#include "kit/core/OdRxRuntime_p.h"

#include <algorithm>

KIT_RX_DEFINE_MEMBERS(OdRxClass, OdRxObject)

// The friend of OdRxClass that creates, fills and unregisters class records.
struct OdRxClassRegistry {
  static OdRxClass* create(const OdString& name, OdRxClass* parent, OdRxPseudoConstructor constructor, int dwgVer,
                           int maintVer, OdUInt32 proxyFlags, const OdString& dxfName, const OdString& appName) {
    OdSmartPtr<OdRxClass> cls(new OdRxClass);
    cls->m_name = name;
    cls->m_parent = parent;
    cls->m_constructor = constructor;
    cls->m_dwgVersion = dwgVer;
    cls->m_maintVersion = maintVer;
    cls->m_proxyFlags = proxyFlags;
    cls->m_dxfName = dxfName;
    cls->m_appName = appName;
    return cls.detach();
  }

  static void dropExtensions(OdRxClass& cls) { cls.m_extensions.clear(); }
};

OdRxClass::~OdRxClass() = default;

bool OdRxClass::isDerivedFrom(const OdRxClass* other) const noexcept {
  for (const OdRxClass* cls = this; cls; cls = cls->myParent()) {
    if (cls == other) {
      return true;
    }
  }
  return false;
}

OdRxObjectPtr OdRxClass::create() const { return m_constructor ? m_constructor() : OdRxObjectPtr(); }

OdRxObjectPtr OdRxClass::addX(const OdRxClass* protocolClass, OdRxObject* extension) {
  if (!extension) {
    return delX(protocolClass);
  }
  if (!protocolClass || !extension->isKindOf(protocolClass)) {
    throw OdError_NotThatKindOfClass(extension->isA(), protocolClass);
  }
  for (auto& entry : m_extensions) {
    if (entry.first == protocolClass) {
      OdRxObjectPtr previous = entry.second;
      entry.second = extension;
      return previous;
    }
  }
  m_extensions.emplace_back(protocolClass, OdRxObjectPtr(extension));
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* protocolClass) {
  auto it = std::find_if(m_extensions.begin(), m_extensions.end(),
                         [protocolClass](const auto& entry) { return entry.first == protocolClass; });
  if (it == m_extensions.end()) {
    return OdRxObjectPtr();
  }
  OdRxObjectPtr removed = std::move(it->second);
  m_extensions.erase(it);
  return removed;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const { return OdRxObjectPtr(findX(protocolClass)); }

OdRxObject* OdRxClass::findX(const OdRxClass* protocolClass) const noexcept {
  for (const auto& entry : m_extensions) {
    if (entry.first == protocolClass) {
      return entry.second.get();
    }
  }
  return nullptr;
}

OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent, OdRxPseudoConstructor constructor, int dwgVer,
                        int maintVer, OdUInt32 proxyFlags, const OdString& dxfName, const OdString& appName) {
  OdRxDictionary* classes = OdRxRuntime::get().classes.get();
  if (!classes) {
    throw OdError(eNullObjectPointer, u"The kit runtime is not initialised");
  }
  if (classes->has(name)) {
    throw OdError(eDuplicateKey);
  }
  OdSmartPtr<OdRxClass> cls;
  cls.attach(OdRxClassRegistry::create(name, parent, constructor, dwgVer, maintVer, proxyFlags, dxfName, appName));
  classes->putAt(name, cls.get());
  return cls.get();  // the dictionary holds it now
}

void deleteOdRxClass(OdRxClass* cls) {
  OdRxDictionary* classes = OdRxRuntime::get().classes.get();
  if (!classes || !cls) {
    throw OdError(eKeyNotFound);
  }
  // Found by identity before anything is read through `cls`: a caller may hold a pointer to a class that
  // was deleted already (by name), and that must give eKeyNotFound, not a read of freed memory.
  OdString name;
  bool registered = false;
  for (OdRxDictionaryIteratorPtr it = classes->newIterator(); !it->done() && !registered; it->next()) {
    if (it->object().get() == cls) {
      name = it->getKey();
      registered = true;
    }
  }
  if (!registered) {
    throw OdError(eKeyNotFound);
  }
  // Keep the record alive until it is fully unhooked; a child class may still hold it as its parent.
  OdSmartPtr<OdRxClass> keep(cls);
  for (OdRxDictionaryIteratorPtr it = classes->newIterator(); !it->done(); it->next()) {
    // C++ casts here: the kit classes of the runtime may already be unregistered during odrxUninitialize.
    OdRxObjectPtr entry = it->object();
    if (auto* other = dynamic_cast<OdRxClass*>(entry.get())) {
      other->delX(cls);
    }
  }
  OdRxClassRegistry::dropExtensions(*cls);
  classes->remove(name);
}

void odrxDeleteClass(const OdString& name) {
  OdRxDictionary* classes = OdRxRuntime::get().classes.get();
  OdRxObjectPtr entry = classes ? classes->getAt(name) : OdRxObjectPtr();
  auto* cls = dynamic_cast<OdRxClass*>(entry.get());
  if (!cls) {
    throw OdError(eKeyNotFound);
  }
  deleteOdRxClass(cls);
}

OdRxDictionaryPtr odrxClassDictionary() { return OdRxRuntime::get().classes; }
