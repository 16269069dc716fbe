// KcRxDynamicLinker: the plug-in loader as plug-ins see it. The library publishes one loader in the
// system registry under kKcRxDynamicLinkerKey; a plug-in fetches it there, casts it with
// KcRxDynamicLinker::cast and calls its operations. The order of the virtual operations below is
// part of that interface, the reserved ones included: keep it.
#pragma once

#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

//! The system-registry key of the loader.
inline constexpr char16_t kKcRxDynamicLinkerKey[] = u"DynamicLinker";

class KVARX52_API KcRxDynamicLinker : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcRxDynamicLinker);

 public:
  KcRxDynamicLinker() = default;
  ~KcRxDynamicLinker() override;

  //! Loads the module `moduleName` ("KvEdit" stands for KVEDIT52.KVX; a name with a folder is
  //! looked for in that folder only) and sends it kLoadModule. True when it is loaded, also when
  //! it was loaded already. The two flags are accepted and ignored.
  virtual bool loadModule(PCXSTR moduleName, bool flag1, bool flag2) = 0;
  //! Sends kUnloadModule and unloads the module when it agrees. True when the module is gone (or
  //! was never loaded); false when it refused or the name is unusable. The flag is ignored.
  virtual bool unloadModule(PCXSTR moduleName, bool flag) = 0;
  //! Reserved: no effect.
  virtual void reservedAction1(void* arg);
  //! Reserved: no effect.
  virtual void reservedAction2(void* arg);
  //! True when the completed, upper-cased name is loaded.
  virtual bool isModuleLoaded(PCXSTR moduleName) = 0;
  //! Reserved: answers 0.
  virtual std::int32_t reservedCount1(void* arg1, void* arg2);
  //! Reserved: answers false.
  virtual bool reservedQuery1(void* arg);
  //! Reserved: answers false.
  virtual bool reservedQuery2(void* arg1, void* arg2, void* arg3, void* arg4);
  //! Reserved: answers 0.
  virtual std::int32_t reservedCount2(void* arg1, void* arg2);
  //! Reserved: answers false.
  virtual bool reservedQuery3(void* arg1, void* arg2);
  //! The lock flag of the module's packet; false when the module is not loaded.
  virtual bool isModuleLocked(PCXSTR moduleName) = 0;
  //! Sets the packet's lock flag; true (false only for a null packet).
  virtual bool lockModule(void* appPacket) = 0;
  //! Clears the packet's lock flag; true (false only for a null packet).
  virtual bool unlockModule(void* appPacket) = 0;
  //! Reserved: answers false.
  virtual bool reservedQuery4(void* arg);
  //! Reserved: answers false.
  virtual bool reservedQuery5(void* arg);
  //! Reserved: answers false.
  virtual bool reservedQuery6(void* arg);
  //! Reserved: answers false.
  virtual bool reservedQuery7(void* arg);
  //! Reserved: no effect.
  virtual void reservedAction3(void* arg1, void* arg2);
  //! Reserved: answers 0.
  virtual std::int32_t reservedCount3();
  //! Reserved: answers 0.
  virtual std::int32_t reservedCount4();
};
