// KcEdCommandStack: the process-wide registry of commands, entered in the system registry under
// "KCAD_REGISTERED_COMMANDS" at library start-up (Kv::kcedRegCmds finds it there). Its record,
// KcEdCommandStackImp, owns the command entries (keyed by upper-cased global name) and the status
// record of the running command. Registration and lookup of commands come with the command runner.
//
// KcEdCommandStausData: the status record of the running command, replaced at every command start;
// it carries an optional extended-capture record that nothing in the library interprets.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>

class KcEdCommand;

//! The registry key of the command stack.
inline constexpr char16_t kKcEdCommandStackKey[] = u"KCAD_REGISTERED_COMMANDS";

struct stuExtendedCapture {
  std::int32_t value = 0;
  KcGePoint3d point;
  KcDbObjectId id;
};

class KVARX52_API KcEdCommandStausData {
 public:
  KcEdCommandStausData() = default;
  virtual ~KcEdCommandStausData();
  KcEdCommandStausData(const KcEdCommandStausData&) = delete;
  KcEdCommandStausData& operator=(const KcEdCommandStausData&) = delete;

  //! Null clears the present flag (the held record stays allocated); otherwise the flag is set and
  //! every field is copied into the held record, made on the first set.
  void setExtendedCapture(const stuExtendedCapture* capture);
  //! The held record while its present flag is set; null otherwise.
  stuExtendedCapture* getExtendedCaptuer() const;

 private:
  bool m_bPresent = false;
  stuExtendedCapture* m_pCapture = nullptr;
};

class KVARX52_API KcEdCommandStackImp {
 public:
  //! No commands and a fresh status record.
  KcEdCommandStackImp();
  virtual ~KcEdCommandStackImp();
  KcEdCommandStackImp(const KcEdCommandStackImp&) = delete;
  KcEdCommandStackImp& operator=(const KcEdCommandStackImp&) = delete;

  //! Upper-cased global name -> owned entry.
  std::map<CString, KcEdCommand*>& commands() { return m_commands; }
  KcEdCommandStausData* status() const { return m_pStatus; }
  //! Replaces the status record by a fresh one (at a command start).
  void renewStatus();

 private:
  std::map<CString, KcEdCommand*> m_commands;
  KcEdCommandStausData* m_pStatus;
};

class KVARX52_API KcEdCommandStack : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcEdCommandStack);

 public:
  //! Holds a new, empty KcEdCommandStackImp.
  KcEdCommandStack();
  ~KcEdCommandStack() override;
  KcEdCommandStack(const KcEdCommandStack&) = delete;
  KcEdCommandStack& operator=(const KcEdCommandStack&) = delete;

  KcEdCommandStackImp* imp() const { return m_pImp; }
  //! The status record of the running command (owned by the stack; valid until the next start).
  KcEdCommandStausData* getCommandStaus() const { return m_pImp->status(); }

 private:
  KcEdCommandStackImp* m_pImp;
};
