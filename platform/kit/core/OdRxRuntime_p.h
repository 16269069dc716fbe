// The process-wide state of the kit runtime: what odrxInitialize builds (class and service dictionaries,
// the linker) and what lives for the process (module factories, the enabled static modules). Changed
// only by the thread that runs the kit's host, so there are no locks.
#pragma once

#include "kit/OdRxDictionary.h"
#include "kit/OdRxDynamicLinker.h"
#include "kit/OdRxModule.h"
#include "kit/OdString.h"

#include <vector>

class OdRxSystemServices;

struct OdRxRuntime {
  struct Factory {
    OdString name;
    OdRxModuleFactory create = nullptr;
    bool loadAtInitialize = false;
  };

  //! The one instance; never destroyed, so objects released during process exit still find it.
  static OdRxRuntime& get();

  const Factory* findFactory(const OdString& name) const;
  bool isEnabled(const OdString& name) const;
  //! A linker for odrxInitialize (its constructor is private to this struct).
  static OdRxDynamicLinkerPtr newLinker();
  static void unloadAll(OdRxDynamicLinker& linker) { linker.unloadAll(); }

  bool initialized = false;
  OdRxSystemServices* services = nullptr;
  OdRxDictionaryPtr classes;
  OdRxDictionaryPtr serviceDictionary;
  OdRxDynamicLinkerPtr linker;

  std::vector<Factory> factories;        //!< in registration order
  std::vector<OdString> enabledModules;  //!< from odrxEnableStaticModules
};
