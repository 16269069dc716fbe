// KcEdCommand: one entry of the command stack: its group, global and local names, flag word,
// handler, a command-undefined flag and an extra-data text pointer (stored as given, never freed).
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

//! A command handler: no arguments, no result.
using KcEdCommandFunc = void (*)();

class KcEdCommandImp;

class KVARX52_API KcEdCommand : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcEdCommand);

 public:
  //! An empty entry: flags 3, no handler, empty names.
  KcEdCommand();
  ~KcEdCommand() override;
  //! Copies all seven values into this entry's own record.
  KcEdCommand(const KcEdCommand& other);
  KcEdCommand& operator=(const KcEdCommand& other);

  PCXSTR globalName() const;
  void SetGlobalName(PCXSTR name);
  PCXSTR localName() const;
  void SetLocalName(PCXSTR name);
  PCXSTR groupName() const;
  void SetGroupName(PCXSTR name);
  std::int32_t commandFlags() const;
  void SetCommandFlags(std::int32_t flags);
  KcEdCommandFunc functionAddr() const;
  void SetFunctionAddr(KcEdCommandFunc function);
  CString* exData() const;
  void setExData(CString* data);
  bool commandUndef() const;
  void SetCommandUndef(bool undefined);

 private:
  KcEdCommandImp* m_pImp;
};
