// Panning the view by dragging: the engine KvPanTool (it moves the current viewport record by the
// mouse's offsets, keeps its reference point on an axis where the view hit a limit, shows the limit's
// cursor and tells the host when a pan ends), the middle-button and left-button tools of the view and
// their modal cycles, and the command "P" as a modal cycle or a temporary message command.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/view/ZoomPanKit_p.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/IMessage.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"

#include <memory>

class CKvCDCBackGroudMoveViewingBuffer;
class CPushDisplayDataForKcDbAbstractViewTableRecord;
class KvDocArx;

class TARVO52_API KvPanTool {
 public:
  explicit KvPanTool(KvDocArx* doc = nullptr, bool capture = true);
  virtual ~KvPanTool();
  KvPanTool(const KvPanTool&) = delete;
  KvPanTool& operator=(const KvPanTool&) = delete;

  void SetDoc(KvDocArx* doc) { m_pDoc = doc; }
  KvDocArx* GetDoc() const { return m_pDoc; }

  //! Starts a pan at (x, y) (view pixels): the process's pan flag on, the cursor remembered, the mouse
  //! captured when the capture flag is set.
  void BeginPan(double x, double y);
  //! Pans by the offset from the last point; 0.
  int PanTo(double x, double y);
  //! Ends a pan: the capture and cursor back, the pan flag off, and after a real pan the host's
  //! "Kv_UpdateDisplay" and the redraws a host-drawn background needs.
  void EndPan();
  //! Drops a running pan without a word to anyone (its document is closing).
  void AbandonPan();
  //! EndPan, then (x, y) becomes the last point.
  void SetBasePoint(double x, double y);

  bool IsPanning() const { return m_bPanning; }
  KcGePoint2d LastPoint() const { return KcGePoint2d(m_lastX, m_lastY); }
  //! The copy of the host-drawn background moved along by the running pan; null when none.
  const CKvCDCBackGroudMoveViewingBuffer* MoveBuffer() const { return m_pMoveBuffer.get(); }

  //! The cursor resource shown for the limit flags of a refused or partial pan.
  static int LimitCursorResource(unsigned long limits);
  //! A pan runs somewhere in the process.
  static bool IsPanRunning();

 private:
  void CreateMoveBuffer(double x, double y);

  double m_lastX = 0.0;
  double m_lastY = 0.0;
  bool m_bPanning = false;
  HCURSOR m_hCursorBefore = nullptr;
  KvDocArx* m_pDoc;
  bool m_bCapture;
  std::unique_ptr<CKvCDCBackGroudMoveViewingBuffer> m_pMoveBuffer;
};

//! The middle button pans while it is held (always, when enabled); the button goes on to the other
//! tools afterwards (0).
class TARVO52_API IntelliPanTool : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  long OnViewMButtonDown(unsigned flags, KcGePoint2d point) override;
};

//! The left button pans while it is held, when the settings ask for it; 1 after the pan.
class TARVO52_API IntelliPanToolForLB : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
};

//! The modal cycle of a button pan: moves pan, the button's release ends the cycle.
class TARVO52_API IntelliPanToolMsgCyc : public KvTmpMessageCycle {
 public:
  IntelliPanToolMsgCyc(KvDocArx* doc, bool leftButton);
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  long OnViewMButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  int BeginMsgCyc() override;
  int EndMsgCyc() override;
  KvPanTool& Tool() { return m_tool; }

 private:
  long Release(KcGePoint2d point);

  KvPanTool m_tool;
  bool m_bLeftButton;
};

//! The left-button form of the button pan's cycle.
class TARVO52_API IntelliPanToolMsgCycForLB : public IntelliPanToolMsgCyc {
 public:
  explicit IntelliPanToolMsgCycForLB(KvDocArx* doc) : IntelliPanToolMsgCyc(doc, true) {}
};

//! "P" while a command waits for input: the left button pans, Escape or Enter ends.
class TARVO52_API KvPanToolMsgCyc : public KvCmdMessageCycle {
 public:
  explicit KvPanToolMsgCyc(KvDocArx* doc);
  ~KvPanToolMsgCyc() override;
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) override;
  int BeginMsgCyc() override;
  int EndMsgCyc() override;

 private:
  KvPanTool m_tool;
  ZoomPanKit::ToolCursor m_specialCursor;
};

//! "P" otherwise: the same as a temporary message command, a left double click zooms to extents.
class TARVO52_API TempPanToolMessageCommand : public CTempMessageCommand {
 public:
  explicit TempPanToolMessageCommand(KvDocArx* doc);
  ~TempPanToolMessageCommand() override;
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) override;
  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  const KvPanTool& Tool() const { return m_tool; }

 private:
  KvPanTool m_tool;
  std::unique_ptr<CPushDisplayDataForKcDbAbstractViewTableRecord> m_pPrevious;
  ZoomPanKit::ToolCursor m_specialCursor;
};
