// The message interfaces of the view and the command line: IMessage (a handler of view and
// command-line messages), IIntelliCmd (a command that listens to one document's view) and
// IMessagePorc (a document's message strategy: the idle one and the one of a running command).
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint2d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KvDocBase;

//! A handler of messages; every answer is non-zero when the message was handled. Slot order is part
//! of the interface.
class KVKERNEL52_API IMessage {
 public:
  //! OnViewMsg first; unanswered button, move, wheel, double-click and cursor messages are decoded
  //! and handed to their handlers (points in view pixels; the wheel's in screen pixels).
  virtual long ViewMsg(MSG* msg);
  virtual long CmdEditMsg(MSG* msg);
  virtual long OnViewMsg(MSG* msg);
  virtual long OnCmdEditMsg(MSG* msg);
  virtual long OnViewLButtonDown(unsigned flags, KcGePoint2d point);
  virtual long OnViewLButtonUp(unsigned flags, KcGePoint2d point);
  virtual long OnViewMouseMove(unsigned flags, KcGePoint2d point);
  virtual long OnViewMButtonDown(unsigned flags, KcGePoint2d point);
  virtual long OnViewMButtonUp(unsigned flags, KcGePoint2d point);
  virtual long OnViewMouseWheel(unsigned flags, short delta, KcGePoint2d screenPoint);
  virtual long OnViewMButtonDblClk(unsigned flags, KcGePoint2d point);
  virtual long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point);
  virtual long OnViewRButtonDown(unsigned flags, KcGePoint2d point);
  virtual long OnViewRButtonUp(unsigned flags, KcGePoint2d point);
  virtual long OnSetCursor(HWND wnd, unsigned hitTest, unsigned message);
  virtual ~IMessage();
};

//! A command that listens to the view of one document.
class KVKERNEL52_API IIntelliCmd : public IMessage {
 public:
  explicit IIntelliCmd(KvDocBase* doc) : m_pDoc(doc) {}
  KvDocBase* GetDoc() const { return m_pDoc; }

 private:
  KvDocBase* m_pDoc;
};

//! A message strategy of a document. The document owns it and sets itself as its document.
class KVKERNEL52_API IMessagePorc : public IMessage {
 public:
  IMessagePorc() = default;
  IMessagePorc(const IMessagePorc&) = delete;
  IMessagePorc& operator=(const IMessagePorc&) = delete;

  KvDocBase* GetDoc() const { return m_pDoc; }
  void SetDoc(KvDocBase* doc) { m_pDoc = doc; }
  //! Appends a listening command (not owned; null and repeats are ignored).
  void RegistIntelliCmd(IIntelliCmd* cmd);
  void RemoveIntelliCmd(IIntelliCmd* cmd);
  const std::vector<IIntelliCmd*>& GetIntelliCmds() const { return m_cmds; }
  //! When the i-th command registered, on the clock the document's message manager shares.
  std::uint64_t GetRegistStamp(std::size_t i) const { return m_stamps[i]; }
  //! The next tick of the registration clock of every strategy and message manager.
  static std::uint64_t NextRegistStamp();

 private:
  KvDocBase* m_pDoc = nullptr;
  std::vector<IIntelliCmd*> m_cmds;
  std::vector<std::uint64_t> m_stamps;
};
