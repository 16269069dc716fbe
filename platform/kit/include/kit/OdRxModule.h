// OdRxModule: a loadable part of the kit (a built-in module that a kit library provides). Modules are
// made known by their library with odrxRegisterModuleFactory and loaded by name through the linker.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

class KVKITCORE_API OdRxModule : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdRxModule)

 public:
  ~OdRxModule() override;

  //! The name it was loaded under (set by the linker before initApp).
  const OdString& moduleName() const noexcept { return m_name; }
  //! Called once when the module is loaded (register classes, services); a throw fails the load.
  virtual void initApp();
  //! Called once when it is unloaded, and for every loaded module by odrxUninitialize (last loaded first).
  virtual void uninitApp();

 protected:
  OdRxModule() = default;

 private:
  friend class OdRxDynamicLinker;
  OdString m_name;
};

using OdRxModulePtr = OdSmartPtr<OdRxModule>;

//! Creates a new module object (no references yet).
using OdRxModuleFactory = OdRxModule* (*)();

//! Makes a module known by name. Kit libraries call it once per module when they are loaded, before
//! odrxInitialize; the table lives for the process. A module with `loadAtInitialize` is loaded by every
//! odrxInitialize (the database module); the others load only when odrxEnableStaticModules named them.
//! Registering a name again replaces its factory.
KVKITCORE_API void odrxRegisterModuleFactory(const OdString& name, OdRxModuleFactory factory,
                                             bool loadAtInitialize = false);
