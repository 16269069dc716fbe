// OdRxModule and the dynamic linker: modules are created from the factories kit libraries register and
// stay loaded, one object per name, until unloaded. Names compare case-insensitively, as module file
// names do on Windows.
#include "kit/OdRxModule.h"

#include "kit/OdDiagnostics.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxDynamicLinker.h"
#include "kit/core/OdRxRuntime_p.h"

#include <algorithm>

KIT_RX_DEFINE_MEMBERS(OdRxModule, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdRxDynamicLinker, OdRxObject)

OdRxModule::~OdRxModule() = default;

void OdRxModule::initApp() {}

void OdRxModule::uninitApp() {}

void odrxRegisterModuleFactory(const OdString& name, OdRxModuleFactory factory, bool loadAtInitialize) {
  OdRxRuntime& runtime = OdRxRuntime::get();
  for (OdRxRuntime::Factory& entry : runtime.factories) {
    if (entry.name.iCompare(name) == 0) {
      entry.create = factory;
      entry.loadAtInitialize = loadAtInitialize;
      return;
    }
  }
  runtime.factories.push_back({name, factory, loadAtInitialize});
}

OdRxDynamicLinker::~OdRxDynamicLinker() = default;

OdRxModulePtr OdRxDynamicLinker::loadModule(const OdString& name, bool silent) {
  if (OdRxModulePtr loaded = getModule(name)) {
    return loaded;
  }
  const OdRxRuntime& runtime = OdRxRuntime::get();
  const OdRxRuntime::Factory* factory = runtime.findFactory(name);
  OdRxModulePtr module;
  if (factory && factory->create && (factory->loadAtInitialize || runtime.isEnabled(name))) {
    module = factory->create();
  }
  if (!module) {
    if (silent) {
      return OdRxModulePtr();
    }
    throw OdError(eCantOpenFile, OdString().format(u"Module %ls cannot be loaded", name.c_str()));
  }
  module->m_name = name;
  module->initApp();  // a throw leaves the module unloaded; the error passes to the caller
  m_loaded.push_back(module);
  return module;
}

bool OdRxDynamicLinker::unloadModule(const OdString& name) {
  auto it = std::find_if(m_loaded.begin(), m_loaded.end(),
                         [&name](const OdRxModulePtr& module) { return module->moduleName().iCompare(name) == 0; });
  if (it == m_loaded.end()) {
    return false;
  }
  OdRxModulePtr module = *it;
  m_loaded.erase(it);
  module->uninitApp();
  return true;
}

OdRxModulePtr OdRxDynamicLinker::getModule(const OdString& name) const {
  for (const OdRxModulePtr& module : m_loaded) {
    if (module->moduleName().iCompare(name) == 0) {
      return module;
    }
  }
  return OdRxModulePtr();
}

void OdRxDynamicLinker::unloadAll() {
  while (!m_loaded.empty()) {
    OdRxModulePtr module = m_loaded.back();
    m_loaded.pop_back();
    try {
      module->uninitApp();
    } catch (const OdError& error) {
      // Shutting down goes on: the other modules still get their uninitApp.
      odTrace(u"Module %ls failed to uninitialise: %ls\n", module->moduleName().c_str(), error.description().c_str());
    }
  }
}

OdRxDynamicLinkerPtr odrxDynamicLinker() { return OdRxRuntime::get().linker; }
