// OdRxDynamicLinker: loads the kit's modules by name. Modules stay loaded (one object per name) until
// unloadModule or odrxUninitialize.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdRxModule.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

#include <vector>

class KVKITCORE_API OdRxDynamicLinker : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdRxDynamicLinker)

 public:
  ~OdRxDynamicLinker() override;

  //! The loaded module of that name, loading it first when needed. A name that is unknown or not enabled
  //! gives null when `silent`, else throws OdError(eCantOpenFile). An initApp that throws fails the load
  //! and its error passes through.
  OdRxModulePtr loadModule(const OdString& name, bool silent = true);
  //! Calls uninitApp and drops the linker's reference; false when the module is not loaded.
  bool unloadModule(const OdString& name);
  //! The loaded module of that name or null; never loads.
  OdRxModulePtr getModule(const OdString& name) const;

 private:
  friend struct OdRxRuntime;
  OdRxDynamicLinker() = default;
  //! Unloads every module, last loaded first.
  void unloadAll();

  std::vector<OdRxModulePtr> m_loaded;  //!< in load order
};

using OdRxDynamicLinkerPtr = OdSmartPtr<OdRxDynamicLinker>;

//! The linker of the runtime; null outside odrxInitialize/odrxUninitialize (so `->` throws
//! OdError(eNullObjectPointer) rather than crashing).
KVKITCORE_API OdRxDynamicLinkerPtr odrxDynamicLinker();
