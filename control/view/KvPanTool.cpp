// The pan engine, the button pans of the view and the command "P".
#include "control/view/KvPanTool.h"

#include "control/view/KvGridDraw.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoData.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/IntelliSelect.h"
#include "control/view/KvGridDraw.h"
#include "control/view/ZoomPanKit_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbAbstractViewTableRecordPushGuard.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvViewFilingSwitches.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewBase.h"

namespace {

namespace kit = ZoomPanKit;

// Pans the view while the mouse drags. KvPanTool remembers a reference point, and PanTo turns each
// move into a pixel offset that the current viewport record applies. The callers drive it in one
// order: BeginPan, then PanTo for the moves, then EndPan, or AbandonPan when the document is
// closing. Button pans run in a modal cycle started by RunButtonPan, while "P" stays active over
// several drags. The running flag sits in the shared TarvoData, so it is visible outside the tool,
// and EndPan uses it to do its closing work once per pan.
constexpr int kPanHandResource = 4003;
constexpr int kSpecialCursorKind = 3;
constexpr unsigned long kLimitLeft = 0x1;
constexpr unsigned long kLimitTop = 0x2;
constexpr unsigned long kLimitRight = 0x4;
constexpr unsigned long kLimitBottom = 0x8;

KvDocArx* ArxOf(KvDocBase* doc) { return dynamic_cast<KvDocArx*>(doc); }

CKvCDCBackGroud* HostBackground(KvDocBase* doc) {
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  return control != nullptr ? control->GetCDCBackGround() : nullptr;
}

bool HasHostBackground(KvDocBase* doc) {
  const CKvCDCBackGroud* background = HostBackground(doc);
  return background != nullptr && background->HasReactors();
}

void FireUpdateDisplay(KvDocBase* doc) {
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  // Without a control or an installed event handler there is nobody to tell, and the message is
  // skipped.
  if (control == nullptr || Tarvo52::Data().m_customEvent == nullptr) {
    return;
  }
  KvResbuf params;
  CString result;
  Tarvo::FireCustomEventToTarvoX(control, L"Kv_UpdateDisplay", &params, result);
}

//! Opens and closes the current viewport record, so that its reactors see a modification.
void TouchViewport(KvDocBase* doc) {
  // Opening for write is the whole effect: the smart pointer closes the record again when it goes
  // out of scope on return.
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(kit::CurrentViewport(doc), KcDb::kForWrite);
}

void SetCapture(KvDocBase* doc, bool on) {
  KvViewBase* view = doc != nullptr ? doc->GetView() : nullptr;
  if (view == nullptr) {
    return;
  }
  on ? view->KvSetCapture() : view->KvReleaseCapture();
}

//! A button pan: the pan begins at `point` and the modal cycle runs it until the button goes up.
void RunButtonPan(IntelliPanToolMsgCyc& cycle, KvDocArx* doc, const KcGePoint2d& point, bool markUndo,
                  const KcDbObjectId& viewport) {
  // BeginPan comes before the cycle starts because the cycle's BeginMsgCyc puts up the hand
  // cursor; the cursor remembered for EndPan must be the one from before that.
  cycle.Tool().BeginPan(point.x, point.y);
  if (markUndo) {
    kit::MarkUndo(doc, u"IntelliPanTool", 0);
  }
  // Built before the first move and alive until the cycle returns, so it brackets the whole pan
  // from the view as it was at the button press.
  CPushDisplayDataForKcDbAbstractViewTableRecord previous(doc, viewport, kit::kPrvPan, true);
  kit::ToolCursor cursor;
  cursor.Set(doc, kSpecialCursorKind);
  Kv::MessageCycleManager()->DoMessageCycle(&cycle);
}

}  // namespace

// --- KvPanTool

KvPanTool::KvPanTool(KvDocArx* doc, bool capture) : m_pDoc(doc), m_bCapture(capture) {}

KvPanTool::~KvPanTool() { AbandonPan(); }

bool KvPanTool::IsPanRunning() { return Tarvo52::Data().m_panRunning; }

// The flags are matched as an exact combination: left and top together are 0x1 | 0x2 = 0x3 and
// give 4004. No flags, and combinations without a case such as left with right, show the plain
// hand.
int KvPanTool::LimitCursorResource(unsigned long limits) {
  switch (limits) {
    case kLimitLeft:
      return 4005;
    case kLimitTop:
      return 4002;
    case kLimitLeft | kLimitTop:
      return 4004;
    case kLimitRight:
      return 4008;
    case kLimitRight | kLimitTop:
      return 4007;
    case kLimitBottom:
      return 4010;
    case kLimitBottom | kLimitLeft:
      return 4006;
    case kLimitBottom | kLimitRight:
      return 4009;
    case kLimitLeft | kLimitTop | kLimitRight | kLimitBottom:
      return 4001;
    default:
      return kPanHandResource;
  }
}

void KvPanTool::CreateMoveBuffer(double x, double y) {
  // The old buffer goes first, so an early return below leaves no copy from a previous pan.
  m_pMoveBuffer.reset();
  // Only map documents move a copy of the host-drawn background along, and only one it has painted.
  const COcxDoc* ocx = dynamic_cast<COcxDoc*>(m_pDoc);
  CKvCDCBackGroud* background = HostBackground(m_pDoc);
  if (ocx == nullptr || !ocx->IsKvGisMode() || background == nullptr || !background->HasReactors() ||
      !background->HasCache()) {
    return;
  }
  // The buffer starts from the background's cached picture, with (x, y) as the point later shifts
  // are measured from.
  m_pMoveBuffer = std::make_unique<CKvCDCBackGroudMoveViewingBuffer>(background->GetCache(), background, x, y);
}

void KvPanTool::BeginPan(double x, double y) {
  m_bPanning = true;
  Tarvo52::Data().m_panRunning = true;
  m_lastX = x;
  m_lastY = y;
  // Must be read before any limit cursor is shown. During "P" the hand is already up at this
  // point, so the end of one drag brings back the hand for the next.
  m_hCursorBefore = kit::CurrentCursor(m_pDoc);
  if (m_bCapture) {
    SetCapture(m_pDoc, true);
  }
  CreateMoveBuffer(x, y);
}

int KvPanTool::PanTo(double x, double y) {
  // Mouse moves arrive here even when no button is held, as "P" passes them all on; without a
  // running pan they do nothing.
  if (!m_bPanning || m_pDoc == nullptr) {
    return 0;
  }
  unsigned long limits = 0;
  bool panned = false;
  bool changed = false;
  std::unique_ptr<KvBmpDC> shifted;
  {
    // The inner block closes the record before the redraw below, while the shifted bitmap is
    // declared outside it and lives until the function returns.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(kit::CurrentViewport(m_pDoc), KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      return 0;
    }
    if (m_pMoveBuffer) {
      // Each step takes ownership of a new shifted bitmap; with no move buffer, Pan receives null.
      shifted.reset(m_pMoveBuffer->GetShifted(x, y, kit::View(m_pDoc)));
    }
    // The record pans by the mouse's offset in view pixels (x right, y down: the drawing follows the
    // mouse), truncated to whole pixels.
    const int dx = static_cast<int>(x - m_lastX);
    const int dy = static_cast<int>(y - m_lastY);
    panned = record->GetViewImp()->Pan(dx, dy, limits, m_pDoc->IsModelSpace(), shifted.get(), changed);
  }
  if (changed) {
    kit::Redraw(m_pDoc);
  }
  if (panned) {
    // An axis that hit a limit keeps its old reference point, so later offsets still count from
    // there. With the last x at 100 and a limited move to 130, x stays 100, and a move to 125 asks
    // for 25 and not for -5. The other axis advances independently.
    if ((limits & (kLimitLeft | kLimitRight)) == 0) {
      m_lastX = x;
    }
    if ((limits & (kLimitTop | kLimitBottom)) == 0) {
      m_lastY = y;
    }
  }
  if (m_bCapture) {
    // Runs on every step that got this far, so the hand returns as soon as a step reports no
    // limit.
    kit::SetCursorResource(m_pDoc, LimitCursorResource(limits));
  }
  return 0;
}

void KvPanTool::EndPan() {
  // Capture and cursor are given back only by a tool that began a pan itself; an idle tool took
  // neither.
  if (m_bPanning && m_bCapture) {
    SetCapture(m_pDoc, false);
    kit::RestoreCursor(m_pDoc, m_hCursorBefore);
  }
  TarvoData& data = Tarvo52::Data();
  // Kept before the flag is cleared, because EndPan is often called again for the same pan, by
  // SetBasePoint and by the end of the cycle. The later calls find the flag off and stop below, so
  // the host is told once.
  const bool wasRunning = data.m_panRunning;
  data.m_panRunning = false;
  m_pMoveBuffer.reset();
  m_bPanning = false;
  if (!wasRunning || kit::IsClosing(m_pDoc)) {
    return;
  }
  // Read before the host's handler and the viewport's reactors run, so the decision rests on the
  // grid as it was when the pan ended.
  const bool gridOn = KvGridDraw::IsShown(m_pDoc);
  FireUpdateDisplay(m_pDoc);
  // Scripts switch this on through "Kv_SetPanExitNofity"; reactors on the viewport record then
  // learn that the pan is over.
  if (data.m_panExitNotify) {
    TouchViewport(m_pDoc);
  }
  // Each step has shifted the picture and painted its uncovered strips; a host-drawn background is
  // drawn for the whole view only now, and the grid, which the strips cut, is drawn whole again.
  if (HasHostBackground(m_pDoc)) {
    // The buffers are invalidated before the redraw so that the background is painted anew and not
    // taken from the shifted picture.
    KvDisplay::InvalidateAllBufer(m_pDoc->DisplayHandle());
    kit::Redraw(m_pDoc);
  } else if (gridOn) {
    kit::Redraw(m_pDoc);
  }
}

// Also runs from the destructor. The process-wide flag is cleared only if this tool was panning,
// so destroying an idle tool does not end another tool's pan. Capture, cursor and host are left
// alone.
void KvPanTool::AbandonPan() {
  if (m_bPanning) {
    Tarvo52::Data().m_panRunning = false;
  }
  m_bPanning = false;
  m_pMoveBuffer.reset();
}

void KvPanTool::SetBasePoint(double x, double y) {
  EndPan();
  m_lastX = x;
  m_lastY = y;
}

// --- The button pans

long IntelliPanTool::OnViewMButtonDown(unsigned /*flags*/, KcGePoint2d point) {
  KvDocArx* doc = ArxOf(GetDoc());
  // A second pan is refused while one runs, since the running flag is shared by the whole process.
  if (doc == nullptr || !kit::IsEnabled(doc, IntelliCmdDocData::kPanTool) || KvPanTool::IsPanRunning()) {
    return 0;
  }
  IntelliPanToolMsgCyc cycle(doc, false);
  // An undo mark is set only outside a running command and when view undo is not disabled. The
  // call returns after the modal cycle has ended.
  RunButtonPan(cycle, doc, point, !doc->IsRuningCommand() && !Kv::IsDisableViewUndo(), kit::CurrentViewport(doc));
  return 0;
}

long IntelliPanToolForLB::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d point) {
  KvDocArx* doc = ArxOf(GetDoc());
  if (doc == nullptr || !kit::IsEnabled(doc, IntelliCmdDocData::kPanToolForLB)) {
    return 0;
  }
  // The selection tool is told before the pan takes over the left button, which the two share.
  if (IntelliSelect* select = IntelliSelect::Of(doc)) {
    select->ClearBeforeLeftButtonPan();
  }
  KvDocArx* active = ArxOf(Kv::ActiveDoc());
  IntelliPanToolMsgCycForLB cycle(doc);
  // The saved view belongs to the active document's viewport; the tool's own document stands in
  // when there is no active one of the right type.
  RunButtonPan(cycle, doc, point, !doc->IsRuningCommand(), kit::CurrentViewport(active != nullptr ? active : doc));
  return 1;
}

IntelliPanToolMsgCyc::IntelliPanToolMsgCyc(KvDocArx* doc, bool leftButton)
    : KvTmpMessageCycle(doc), m_tool(doc, true), m_bLeftButton(leftButton) {}

int IntelliPanToolMsgCyc::BeginMsgCyc() {
  kit::SetCursorResource(m_pDoc, kPanHandResource);
  return 1;
}

int IntelliPanToolMsgCyc::EndMsgCyc() {
  // After a button release the pan is already finished and this changes nothing; it matters when
  // the cycle ends in another way.
  m_tool.EndPan();
  return 1;
}

long IntelliPanToolMsgCyc::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d point) {
  m_tool.PanTo(point.x, point.y);
  return 1;
}

long IntelliPanToolMsgCyc::Release(KcGePoint2d point) {
  // The end flag stops the modal cycle; the pan is finished here at once and does not wait for
  // EndMsgCyc.
  m_nEndFlag = 1;
  m_tool.EndPan();
  m_tool.SetBasePoint(point.x, point.y);
  return 1;
}

long IntelliPanToolMsgCyc::OnViewMButtonUp(unsigned /*flags*/, KcGePoint2d point) {
  // Only the release of the button that started the pan ends it; the other button's release
  // answers 0 and the pan goes on.
  return m_bLeftButton ? 0 : Release(point);
}

long IntelliPanToolMsgCyc::OnViewLButtonUp(unsigned /*flags*/, KcGePoint2d point) {
  return m_bLeftButton ? Release(point) : 0;
}

// --- "P" in a modal cycle

KvPanToolMsgCyc::KvPanToolMsgCyc(KvDocArx* doc) : KvCmdMessageCycle(doc), m_tool(doc, true) {}

KvPanToolMsgCyc::~KvPanToolMsgCyc() = default;

int KvPanToolMsgCyc::BeginMsgCyc() {
  kit::SetCursorResource(m_pDoc, kPanHandResource);
  m_specialCursor.Set(m_pDoc, kSpecialCursorKind);
  return 1;
}

int KvPanToolMsgCyc::EndMsgCyc() {
  // A closing document takes the silent path: no host message, no redraw and no cursor change
  // through the pan tool.
  if (kit::IsClosing(m_pDoc)) {
    m_specialCursor.ResetKeeping();
    m_tool.AbandonPan();
  } else {
    m_tool.EndPan();
    kit::RestoreCursor(m_pDoc, nullptr);
  }
  m_specialCursor.Reset();
  return 1;
}

long KvPanToolMsgCyc::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d point) {
  m_tool.BeginPan(point.x, point.y);
  return 0;
}

long KvPanToolMsgCyc::OnViewLButtonUp(unsigned /*flags*/, KcGePoint2d point) {
  // The release ends this drag but not the command, so another press can begin a new pan.
  m_tool.EndPan();
  m_tool.SetBasePoint(point.x, point.y);
  return 0;
}

long KvPanToolMsgCyc::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d point) {
  m_tool.PanTo(point.x, point.y);
  return 0;
}

// Overridden to do nothing, unlike the temporary command, where a double click zooms.
long KvPanToolMsgCyc::OnViewLButtonDblClk(unsigned /*flags*/, KcGePoint2d /*point*/) { return 0; }

// --- "P" as a temporary message command

TempPanToolMessageCommand::TempPanToolMessageCommand(KvDocArx* doc) : CTempMessageCommand(doc), m_tool(doc, true) {}

TempPanToolMessageCommand::~TempPanToolMessageCommand() = default;

void TempPanToolMessageCommand::OnBeginCommand() {
  CTempMessageCommand::OnBeginCommand();
  kit::SetCursorResource(m_pDoc, kPanHandResource);
  m_specialCursor.Set(m_pDoc, kSpecialCursorKind);
  // One guard spans the whole command, so all drags between begin and end share the view saved
  // here.
  m_pPrevious = std::make_unique<CPushDisplayDataForKcDbAbstractViewTableRecord>(m_pDoc, kit::CurrentViewport(m_pDoc),
                                                                                 kit::kPrvPan, true);
}

void TempPanToolMessageCommand::OnEndCommand(bool forced) {
  CTempMessageCommand::OnEndCommand(forced);
  // Released before the pan is finished, and on the forced path as well.
  m_pPrevious.reset();
  // A forced end is handled like a closing document: the pan is dropped without telling the host.
  if (forced || kit::IsClosing(m_pDoc)) {
    m_specialCursor.ResetKeeping();
    m_tool.AbandonPan();
  } else {
    m_tool.EndPan();
    kit::RestoreCursor(m_pDoc, nullptr);
  }
  m_specialCursor.Reset();
}

long TempPanToolMessageCommand::OnViewLButtonDown(unsigned /*flags*/, KcGePoint2d point) {
  m_tool.BeginPan(point.x, point.y);
  return 1;
}

long TempPanToolMessageCommand::OnViewLButtonUp(unsigned /*flags*/, KcGePoint2d point) {
  m_tool.EndPan();
  m_tool.SetBasePoint(point.x, point.y);
  return 1;
}

long TempPanToolMessageCommand::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d point) {
  // PanTo answers 0, so moves return 0 here while the button handlers return 1.
  return m_tool.PanTo(point.x, point.y);
}

long TempPanToolMessageCommand::OnViewLButtonDblClk(unsigned /*flags*/, KcGePoint2d /*point*/) {
  KvDocArx* doc = ArxOf(m_pDoc);
  Kv::ZoomE(doc != nullptr ? doc->KcApDoc() : nullptr);
  kit::Redraw(m_pDoc);
  return 1;
}
