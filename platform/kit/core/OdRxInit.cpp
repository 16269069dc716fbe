// Start and end of the kit runtime: the built-in classes, the service dictionary, the linker and the
// modules that load with it.
#include "kit/OdRxInit.h"

#include "kit/OdDiagnostics.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxDynamicLinker.h"
#include "kit/OdRxModule.h"
#include "kit/OdRxVariantValue.h"
#include "kit/core/OdRxRuntime_p.h"

namespace {

struct BuiltinClass {
  void (*init)();
  void (*uninit)();
};

// Parents before children; removed in the reverse order.
constexpr BuiltinClass kBuiltinClasses[] = {
    {&OdRxObject::rxInit, &OdRxObject::rxUninit},
    {&OdRxClass::rxInit, &OdRxClass::rxUninit},
    {&OdRxDictionary::rxInit, &OdRxDictionary::rxUninit},
    {&OdRxDictionaryIterator::rxInit, &OdRxDictionaryIterator::rxUninit},
    {&OdRxVariantValue::rxInit, &OdRxVariantValue::rxUninit},
    {&OdRxModule::rxInit, &OdRxModule::rxUninit},
    {&OdRxDynamicLinker::rxInit, &OdRxDynamicLinker::rxUninit},
};

}  // namespace

OdRxRuntime& OdRxRuntime::get() {
  static OdRxRuntime* runtime = new OdRxRuntime;
  return *runtime;
}

const OdRxRuntime::Factory* OdRxRuntime::findFactory(const OdString& name) const {
  for (const Factory& factory : factories) {
    if (factory.name.iCompare(name) == 0) {
      return &factory;
    }
  }
  return nullptr;
}

bool OdRxRuntime::isEnabled(const OdString& name) const {
  for (const OdString& enabled : enabledModules) {
    if (enabled.iCompare(name) == 0) {
      return true;
    }
  }
  return false;
}

OdRxDynamicLinkerPtr OdRxRuntime::newLinker() { return OdRxDynamicLinkerPtr(new OdRxDynamicLinker); }

void odrxInitialize(OdRxSystemServices* services) {
  OdRxRuntime& runtime = OdRxRuntime::get();
  if (runtime.initialized) {
    throw OdError(eDuplicateKey);
  }
  runtime.initialized = true;
  runtime.services = services;
  runtime.classes = OdRxDictionary::createObject();
  try {
    for (const BuiltinClass& cls : kBuiltinClasses) {
      cls.init();
    }
    runtime.serviceDictionary = OdRxDictionary::createObject();
    runtime.linker = OdRxRuntime::newLinker();
    // Copy the names: a module's initApp may register further factories.
    std::vector<OdString> autoLoad;
    for (const OdRxRuntime::Factory& factory : runtime.factories) {
      if (factory.loadAtInitialize) {
        autoLoad.push_back(factory.name);
      }
    }
    for (const OdString& name : autoLoad) {
      runtime.linker->loadModule(name, false);
    }
  } catch (...) {
    odrxUninitialize();
    throw;
  }
}

void odrxUninitialize() {
  OdRxRuntime& runtime = OdRxRuntime::get();
  if (!runtime.initialized) {
    return;
  }
  if (runtime.linker) {
    OdRxRuntime::unloadAll(*runtime.linker);
  }
  runtime.linker.release();
  runtime.serviceDictionary.release();
  for (auto cls = std::rbegin(kBuiltinClasses); cls != std::rend(kBuiltinClasses); ++cls) {
    try {
      cls->uninit();
    } catch (const OdError&) {
      // Already deleted by name: nothing left to remove.
    }
  }
  // Classes a host left registered go with the dictionary.
  runtime.classes.release();
  runtime.services = nullptr;
  runtime.initialized = false;
}

bool odrxIsInitialized() { return OdRxRuntime::get().initialized; }

OdRxSystemServices* odrxSystemServices() { return OdRxRuntime::get().services; }

void odrxEnableStaticModules(const OdArray<OdString>& names) {
  OdRxRuntime& runtime = OdRxRuntime::get();
  for (const OdString& name : names) {
    if (!runtime.findFactory(name)) {
      odTrace(u"Static module %ls is not part of the kit: ignored\n", name.c_str());
    } else if (!runtime.isEnabled(name)) {
      runtime.enabledModules.push_back(name);
    }
  }
}

OdRxDictionaryPtr odrxServiceDictionary() { return OdRxRuntime::get().serviceDictionary; }
