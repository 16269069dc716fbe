// Zooming the current view with the mouse: the wheel about the drawing point under the cursor (and a
// middle double click to the drawing's extents), the drag zoom of the command "ZoomR" (drag up to
// enlarge, down to shrink, about the view's centre) as a modal cycle or a temporary message command,
// and the right-button click that starts "WindowZoom" when that setting is on.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/view/ZoomPanKit_p.h"

#include "drawing/database/KcDbObjectReactor.h"

#include "afx/core/afxtypes.h"
#include "geometry/KcGePoint2d.h"
#include "kernel/core/IMessage.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"

#include <memory>

class CPushDisplayDataForKcDbAbstractViewTableRecord;

class TARVO52_API IntelliRealTimeZoom : public IIntelliCmd {
 public:
  explicit IntelliRealTimeZoom(KvDocBase* doc);

  //! One step of 1 + |delta| x wheel scale / 240 about the point under the cursor; 1 when enabled
  //! (also when the point lies outside the view and nothing zooms), else 0.
  long OnViewMouseWheel(unsigned flags, short delta, KcGePoint2d screenPoint) override;
  //! Zooms to the drawing's extents; 1 when enabled, else 0.
  long OnViewMButtonDblClk(unsigned flags, KcGePoint2d point) override;

  //! Forgets the last wheel position, so that the next step takes the point under the cursor anew.
  void ForgetWheelPoint() { m_lastX = m_lastY = -1; }
  //! The drawing point the last wheel step zoomed about.
  const KcGePoint2d& WheelPoint() const { return m_wheelPoint; }

  //! The wheel step's new view scale for `delta` notches (120 a notch) at `wheelScale`.
  static double WheelScale(double scale, short delta, double wheelScale);
  //! The real-time zoom of `doc`, or null.
  static IntelliRealTimeZoom* Of(KvDocBase* doc);

 private:
  //! The wheel's point in client pixels; false when the step must not zoom.
  bool ClientPoint(const KcGePoint2d& screen, CPoint& client) const;
  KcGePoint2d ZoomPoint(const CPoint& client);

  int m_lastX = -1;
  int m_lastY = -1;
  KcGePoint2d m_wheelPoint;
};

//! The right-button click queues "WindowZoom" with the click as its first corner, when the right-button
//! zoom window is switched on.
class TARVO52_API IntelliZoomWindow : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;
};

//! The drag zoom of "ZoomR" while a command waits for input: a modal command cycle ended by Escape,
//! Enter or the context menu; the left button only starts and stops dragging.
class TARVO52_API KvRealTimeZoomMsgCyc : public KvCmdMessageCycle {
 public:
  explicit KvRealTimeZoomMsgCyc(KvDocBase* doc);
  ~KvRealTimeZoomMsgCyc() override;

  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  //! While dragging: one step of d / 40 + 1 for a move of d view pixels; 1 (0 when not dragging).
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  int BeginMsgCyc() override;
  int EndMsgCyc() override;

  //! The special cursor keeps the current cursor when it goes (the document is closing).
  void KeepCursor();
  bool IsDragging() const { return m_bDragging != 0; }

  //! The new view scale of a drag from `from` to `to` (view pixels).
  static double DragScale(double scale, const KcGePoint2d& from, const KcGePoint2d& to);

 private:
  KcGePoint2d m_last;
  int m_bDragging = 0;
  HCURSOR m_hCursorBefore = nullptr;
  KcGePoint2d m_center;
  ZoomPanKit::ToolCursor m_specialCursor;
};

//! "ZoomR" without a waiting command: the drag zoom as a temporary message command.
class TARVO52_API TempRealTimeZoomMessageCommand : public CTempMessageCommand {
 public:
  explicit TempRealTimeZoomMessageCommand(KvDocBase* doc);
  ~TempRealTimeZoomMessageCommand() override;

  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;

 private:
  KvRealTimeZoomMsgCyc m_cycle;
  std::unique_ptr<CPushDisplayDataForKcDbAbstractViewTableRecord> m_pPrevious;
};

namespace ZoomPanTools {
//! Zooms the document's current viewport record to `scale` about `point`; the record's zoom answer
//! (0, or the scale limit's class 16 or 32). `redrawn` tells whether the view changed and was redrawn.
TARVO52_API int ZoomView(KvDocBase* doc, double scale, const KcGePoint2d& point, bool* redrawn = nullptr);
}  // namespace ZoomPanTools
