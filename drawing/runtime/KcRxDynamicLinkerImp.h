// KcRxDynamicLinkerImp: the plug-in loader behind KcRxDynamicLinker. It keeps the table of loaded
// modules, keyed by the completed, upper-cased file name, and owns their packets.
#pragma once

#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <map>

class KVARX52_API KcRxDynamicLinkerImp : public KcRxDynamicLinker {
  KCRX_DECLARE_MEMBERS(KcRxDynamicLinkerImp);

 public:
  //! Longest module name accepted, in characters, folder included (Windows' MAX_PATH less the
  //! terminating null); longer names are refused by every operation.
  enum { kMaxModuleNameLength = 259 };

  KcRxDynamicLinkerImp();
  //! Drops the table; modules are neither unloaded nor their packets deleted (the shutdown through
  //! KcRxDynamicLinkerImpEvent has done both).
  ~KcRxDynamicLinkerImp() override;
  KcRxDynamicLinkerImp(const KcRxDynamicLinkerImp&) = delete;
  KcRxDynamicLinkerImp& operator=(const KcRxDynamicLinkerImp&) = delete;

  bool loadModule(PCXSTR moduleName, bool flag1, bool flag2) override;
  bool unloadModule(PCXSTR moduleName, bool flag) override;
  bool isModuleLoaded(PCXSTR moduleName) override;
  bool isModuleLocked(PCXSTR moduleName) override;
  bool lockModule(void* appPacket) override;
  bool unlockModule(void* appPacket) override;

  //! Shutdown, first half: kUnloadModule to every loaded module in key order, answers ignored;
  //! nothing is unloaded.
  void notifyUnloadAll();
  //! Shutdown, second half: frees every module's library and deletes its packet in key order, then
  //! empties the table. No message is sent.
  void freeAll();

  //! The table key for `moduleName`: without any "." it gets "52" and ".kvx" appended, then the
  //! whole text is upper-cased. False (and `completed` emptied) for a null, empty or overlong name.
  static bool completeModuleName(PCXSTR moduleName, CString& completed);

 private:
  KcRxAppPacket* findPacket(PCXSTR moduleName) const;

  std::map<CString, KcRxAppPacket*> m_modules;  //!< ordered by code units; owns the packets
};
