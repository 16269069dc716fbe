// The plug-in protocol as both sides see it: the messages a module's entry point receives and the
// application packet the loader hands it with each of them. Plug-ins compile against this header,
// so the layout of KcRxAppPacket is shared with every module.
#pragma once

#include "afx/core/afxwintypes.h"

#include <cstdint>

//! The messages of a module's entry point.
enum KcRxModuleMessage : std::int32_t {
  //! Sent once, right after the module is loaded: 0 accepts the load, any other answer makes the
  //! loader unload the module again.
  kLoadModule = 1,
  //! Sent before the module is unloaded: 0 allows the unload, any other answer refuses it. At
  //! shutdown every loaded module gets it and the answer is ignored.
  kUnloadModule = 2,
};

//! The entry point every module exports by the plain name "kcrxEntryPoint"; `appPacket` is the
//! module's KcRxAppPacket.
typedef std::int32_t (*KcRxEntryPointFunc)(std::int32_t message, void* appPacket);

//! One per loaded module, made and owned by the loader, valid while the module is loaded. The
//! handle and the entry are pointer-wide; the field order and the one-byte lock flag are fixed.
struct KcRxAppPacket {
  HMODULE hModule;                 //!< the loaded library
  KcRxEntryPointFunc pEntryPoint;  //!< its "kcrxEntryPoint"
  std::uint8_t bLocked;            //!< 1 when made; KcRxDynamicLinker::unlockModule sets 0
};
