// Modal message cycles: a cycle is an IMessage that a command runs modally to take its input (a drag,
// a prompt, a real-time zoom). The cycle manager pumps messages while the cycle runs and routes the
// document's view and command-line messages to the innermost cycle first; the cycle ends when its end
// flag is set or when it is broken off (a command ends everything, the document closes, the program
// quits). The messages come from a message source: the thread's queue on Windows, a script in the
// native tests.
#pragma once

#include "kernel/core/IMessage.h"
#include "kernel/core/KvKernelExport.h"

#include <vector>

class KvDocBase;

//! A modal cycle. Slot order after IMessage is part of the interface.
class KVKERNEL52_API KvMessageCycle : public IMessage {
 public:
  explicit KvMessageCycle(KvDocBase* doc);
  ~KvMessageCycle() override;

  //! Enter and Escape key-downs that OnCmdEditMsg leaves go to OnPrvMsg.
  long CmdEditMsg(MSG* msg) override;
  //! With Kv::IsMouseRButtonEnter the right button's release is an Enter (OnEnter (2)).
  long OnViewRButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;

  virtual void SetExitStatus(int status);
  //! Marks the temporary-object buffer of the document's display stale, so the next paint redraws
  //! the drag.
  virtual void UpDisplay(bool full);
  //! Non-zero when the cycle takes typed input.
  virtual int IsCanInput();
  //! Enter key-down: OnEnter (2); Escape key-down: OnCancel unless the manager keeps Escape from
  //! ending cycles. 1 when the key was handled.
  virtual long OnPrvMsg(MSG* msg);
  //! Called once before the first message; 1 by default.
  virtual int BeginMsgCyc();
  //! Called once after the last message, however the cycle ended; 1 by default.
  virtual int EndMsgCyc();
  //! Sets the end flag; 1.
  virtual int OnCancel();
  //! Sets the end flag; 1.
  virtual int OnEnter(int how);

  KvDocBase* GetDoc() const { return m_pDoc; }
  void SetDoc(KvDocBase* doc) { m_pDoc = doc; }
  //! 0: the cycle does not take command strings.
  int GetFlag() const { return m_nFlag; }
  int GetExitStatus() const { return m_nExitStatus; }
  //! True for the cycles that set the document's command-input state while they run.
  bool IsCommandInputCycle() const { return m_bCommandInput; }

  //! 1 stops the cycle after the message being handled.
  int m_nEndFlag = 0;
  //! 0: a Space typed on the command line counts as Enter.
  int m_nInputOption = 0;

 protected:
  KvDocBase* m_pDoc;
  int m_nFlag = 0;
  int m_nExitStatus = 0;
  bool m_bCommandInput = false;
};

//! A cycle that takes command strings: flag word 1, typed input allowed, and the document is in its
//! command-input state while it runs.
class KVKERNEL52_API KvCmdMessageCycle : public KvMessageCycle {
 public:
  explicit KvCmdMessageCycle(KvDocBase* doc);
  int IsCanInput() override;
};

//! A cycle that takes no command strings (flag word 0, no typed input). A null document means the
//! active document.
class KVKERNEL52_API KvTmpMessageCycle : public KvMessageCycle {
 public:
  explicit KvTmpMessageCycle(KvDocBase* doc = nullptr);
  int IsCanInput() override;
};

//! Where a cycle takes its messages from.
class KVKERNEL52_API IKvMessageSource {
 public:
  virtual ~IKvMessageSource();
  //! Takes the next message, waiting for it. False when there is none to come: WM_QUIT (message set
  //! to WM_QUIT and posted again for the loops outside) or an exhausted source (message WM_NULL).
  virtual bool GetMessage(MSG& msg) = 0;
  //! Pre-translation and key translation; true when pre-translation consumed the message (it is
  //! then not dispatched).
  virtual bool Translate(MSG& msg) = 0;
  virtual void Dispatch(MSG& msg) = 0;
  //! Mouse or key input is waiting.
  virtual bool HasPendingInput() = 0;
};

class KVKERNEL52_API KvMessageCycleManager {
 public:
  KvMessageCycleManager();
  ~KvMessageCycleManager();
  KvMessageCycleManager(const KvMessageCycleManager&) = delete;
  KvMessageCycleManager& operator=(const KvMessageCycleManager&) = delete;

  //! Runs `cycle` modally (not owned; its end flag is cleared before BeginMsgCyc): 1 when it ended by its end flag, 0
  //! when it was broken off (SetExitMessageCycleFlag, its document closing or gone, WM_QUIT, the system shutting down,
  //! the source running dry) or when there is no cycle. Nested cycles end before the outer one goes on.
  int DoMessageCycle(KvMessageCycle* cycle);
  //! Breaks off the innermost running cycle.
  void SetExitMessageCycleFlag();
  //! The innermost running cycle, or null.
  KvMessageCycle* GetCurMessageCycle() const;
  //! The innermost running cycle of `doc`, or null.
  KvMessageCycle* GetDocMessageCycle(const KvDocBase* doc) const;
  //! Breaks off every running cycle of `doc` (it is closing).
  void BreakOffDocCycles(const KvDocBase* doc);
  int GetCycleDepth() const { return static_cast<int>(m_stack.size()); }
  //! 0: Escape does not cancel cycles (an input field is being edited); 1 (the default): it does.
  void SetAllowEscExit(int allow) { m_nAllowEscExit = allow; }
  int IsAllowEscExit() const { return m_nAllowEscExit; }
  //! The innermost cycle's IsCanInput; 1 without a cycle.
  int IsCanInput() const;

  //! Installs the message source (not owned); null puts back the platform's own. Returns the one
  //! installed before.
  IKvMessageSource* SetMessageSource(IKvMessageSource* source);
  IKvMessageSource* GetMessageSource() const;
  //! Escape allowed again and the platform's source back (test fixtures).
  void Reset();

 private:
  struct Running {
    KvMessageCycle* cycle;
    bool brokenOff;
  };
  std::vector<Running> m_stack;
  IKvMessageSource* m_pSource = nullptr;
  int m_nAllowEscExit = 1;
};

namespace Kv {

KVKERNEL52_API KvMessageCycleManager* MessageCycleManager();

}  // namespace Kv
