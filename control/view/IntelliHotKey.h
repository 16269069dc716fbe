// The view tools that connect raw input with the rest of the system: the hot keys (delete, copy,
// cut, paste, undo, redo, ortho and snap), the input-point monitor that hands every mouse and key
// event in drawing coordinates to the editor's input-point manager, the host's message filters,
// which see a view message before every other tool, and the relay of display updates to the
// filters, the aerial view and the host.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/IMessage.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"

#include <functional>

class CTarvoFilterWinMsgObject;

class TARVO52_API IntelliHotKey : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  //! 1 when the key was taken; F3 toggles snapping and passes the key on.
  long OnCmdEditMsg(MSG* msg) override;
};

class TARVO52_API IntelliMouseInputPointMonitor : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  // Each: the input-point manager's answer.
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  long OnViewMButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewMButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseWheel(unsigned flags, short delta, KcGePoint2d screenPoint) override;
  long OnViewMButtonDblClk(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonUp(unsigned flags, KcGePoint2d point) override;
  //! Key down and up; 0 for other messages.
  long OnCmdEditMsg(MSG* msg) override;
};

//! The host's filters of the document's view (IntelliCmdDocData::WinMsgFilters): the plain functions
//! and the filter objects see every raw view message, the objects every command-line key, every
//! mouse event, the view's changes and (through IntelliFilterWinMsgForUpDispaly) its display
//! updates; the first non-zero answer takes the message away from the other tools. While an object
//! handles a mouse event or a view change, its current control is this document's.
class TARVO52_API IntelliFilterWinMsg : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  long OnViewMsg(MSG* msg) override;
  long OnCmdEditMsg(MSG* msg) override;
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  long OnViewMButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewMButtonUp(unsigned flags, KcGePoint2d point) override;
  //! The objects get the wheel's screen point as a CPoint.
  long OnViewMouseWheel(unsigned flags, short delta, KcGePoint2d screenPoint) override;
  long OnViewMButtonDblClk(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonUp(unsigned flags, KcGePoint2d point) override;
  //! The document's current view changed: every object hears of its centre and size.
  void FireViewModify(double x, double y, double width, double height);
  //! FireViewModify of the filter tool of `doc`, when it has one (the facade's view-record close).
  static void FireViewModifyOf(KvDocBase* doc, double x, double y, double width, double height);

 private:
  long ToObjects(const std::function<long(CTarvoFilterWinMsgObject&)>& call) const;
};

//! After every display update of a document's view: its filter objects hear of it with the update's
//! two flags; with the update flag set, the control's aerial view is invalidated and, while no pan
//! runs, the host gets "Kv_UpdateDisplay" with the second flag as a long (0 or 1).
class TARVO52_API IntelliFilterWinMsgForUpDispaly : public KvSystemEventCallUpDisplayReactor {
 public:
  void update(KvDisplay* display, bool updateNow, bool tempOnly) override;
  static IntelliFilterWinMsgForUpDispaly& Instance();
};
