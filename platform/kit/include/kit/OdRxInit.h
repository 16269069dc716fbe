// Start and end of the kit runtime, the static module list and the service dictionary. Registries are
// changed by one thread only (the one that runs the conversion); they take no locks.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdArray.h"
#include "kit/OdRxDictionary.h"
#include "kit/OdString.h"

class OdRxSystemServices;

//! Registers the kit's classes, then loads the modules registered to load at initialisation. The
//! services object is kept (not owned, not counted) until odrxUninitialize. A second call without
//! odrxUninitialize throws OdError(eDuplicateKey) and changes nothing.
KVKITCORE_API void odrxInitialize(OdRxSystemServices* services);
//! Unloads every module (last loaded first), empties the service dictionary and removes the classes.
//! Does nothing when the runtime is not initialised.
KVKITCORE_API void odrxUninitialize();
KVKITCORE_API bool odrxIsInitialized();
//! The services given to odrxInitialize; null outside it.
KVKITCORE_API OdRxSystemServices* odrxSystemServices();
//! Names of the modules the host links statically: a name the kit implements becomes loadable; an
//! unknown name is ignored with one trace line. May be called before odrxInitialize; the list is kept
//! for the process and added to by further calls.
KVKITCORE_API void odrxEnableStaticModules(const OdArray<OdString>& names);
//! The service dictionary (e.g. "OdCrypt"); null outside odrxInitialize/odrxUninitialize.
KVKITCORE_API OdRxDictionaryPtr odrxServiceDictionary();
