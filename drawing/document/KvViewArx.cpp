// KvViewArx: the portable part of the view window (resizing, timers' steps, deferred commands and
// tasks, tips).
#include "drawing/document/KvViewArx.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordCloseEvent.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/document/CPPToolTip.h"
#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdInputPointManagerImp.h"
#include "drawing/editor/KvDynamicHighlight.h"
#include "drawing/editor/KvDynamicInput.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include <set>

namespace {

// Shared by the views of the whole process. While it is null, DynToolTipTimeEvent returns before
// it looks for entities, so no provider simply means no entity tip.
KvViewArx::ToolTipTextProvider g_toolTipProvider = nullptr;

}  // namespace

// The tooltip delay is copied from the switches once, here. A later change of the switch does not
// reach an existing view, which takes a new delay through SetToolTipTime.
KvViewArx::KvViewArx()
    : m_pToolTip(new CPPToolTip),
      m_pHighlight(std::make_unique<KvDynamicHighlight>()),
      m_nToolTipTime(static_cast<std::uint32_t>(ArxData::current()->switches().m_nDynToolTipTime)) {
  m_pToolTip->freeTipFollowsMouse = true;
  m_pToolTip->SetDefaultDirection(1);
  if (KvSystemEventManager* events = Kv::SystemEventManager()) {
    // The manager holds a plain pointer to this view from here on, so the destructor has to remove
    // it, or DatabaseReInit would be called on a destroyed view.
    events->RegisterReactor(this);
  }
}

// Made on first use and owned by the view: the destructor deletes it, so callers must not keep the
// pointer beyond the view's life.
KvDynamicWindowManager* KvViewArx::getDynamicWindowManager() {
  if (m_pDynamicWindows == nullptr) {
    m_pDynamicWindows = new KvDynamicWindowManager(this);
  }
  return m_pDynamicWindows;
}

KvViewArx::~KvViewArx() {
  if (KvSystemEventManager* events = Kv::SystemEventManager()) {
    events->RemoveReactor(this);
  }
  delete m_pDynamicWindows;
  m_pDynamicWindows = nullptr;
  delete m_pToolTip;
  m_pToolTip = nullptr;
  // A command that never ran keeps no chain alive, and a task that never ran leaves the table.
  Kv::kcutRelRb(m_pTimeCommandArgs);
  m_pTimeCommandArgs = nullptr;
  // A nonzero token means the task was queued but its 50 ms step has not run. OnTimerImp zeroes
  // the token before it sends the task, so a task already sent is not dropped here.
  if (m_nTaskToken != 0) {
    KvThreadTaskTable::Drop(m_nTaskToken);
  }
}

// The liveness check has to come before the dynamic_cast, because the cast reads the object
// itself. The result is null for a missing document, one no longer live, or one of another class,
// and callers must allow for that.
KvDocArx* KvViewArx::GetDocArx() const {
  KvDocBase* doc = GetDocBase();
  return doc && KvDocBase::IsLiveDoc(doc) ? dynamic_cast<KvDocArx*>(doc) : nullptr;
}

// Gives 0 for a timer that is not pending.
std::uint32_t KvViewArx::TimerInterval(std::uintptr_t id) const {
  auto it = m_timers.find(id);
  return it == m_timers.end() ? 0 : it->second;
}

// The step function stops the timer itself. The result says whether the timer was pending, not
// what OnTimerImp returned, so a thread-task step without a task still gives true here.
bool KvViewArx::FireTimer(std::uintptr_t id) {
  if (!IsTimerPending(id)) {
    return false;
  }
  OnTimerImp(id);
  return true;
}

void KvViewArx::SetToolTipDelayTime(std::uint32_t ms) { m_pToolTip->SetAutoPopTime(ms); }

// Called again before the delay has run out, it starts the wait afresh with the new point. The
// highlight keeps its own copy of the point because its timer runs with a separate delay, 200 ms
// unless changed.
void KvViewArx::DynToolTipStartTime(const KcGePoint3d& point) {
  m_toolTipPoint = point;
  StartTimer(kToolTipTimer, m_nToolTipTime);
  if (Kv::isDynamicHighlight()) {
    m_highlightPoint = point;
    StartTimer(kHighlightTimer, m_nHighlightDelay);
  }
}

void KvViewArx::DynToolTipKillTime() { StopTimer(kToolTipTimer); }

void KvViewArx::clearDynamicHighlight() {
  if (Kv::isDynamicHighlight()) {
    StopTimer(kHighlightTimer);
    m_pHighlight->Clear();
  }
}

// A step that falls into a running pan is dropped, not postponed: the timer is already stopped,
// and the next DynToolTipStartTime has to start it again.
void KvViewArx::OnTimerDynamicHighlight() {
  StopTimer(kHighlightTimer);
  IKvArx* control = ArxData::current()->controlInterface();
  if (control != nullptr && control->IsPanRunning()) {
    return;
  }
  m_pHighlight->HighlightEntityAtCursor(m_highlightPoint, GetDocArx());
}

void KvViewArx::OnTimerDynToolTip() {
  StopTimer(kToolTipTimer);
  KvDocArx* doc = GetDocArx();
  auto* apDoc = doc != nullptr ? dynamic_cast<KcApDocumentImp*>(doc->KcApDoc()) : nullptr;
  KcEdInputPointManagerImp* manager = apDoc != nullptr ? apDoc->inputPointManagerImp() : nullptr;
  // One registered monitor is enough to hand the whole event to the manager; the view's own
  // provider is then not asked.
  if (manager != nullptr && !manager->Monitors().empty()) {
    manager->DynToolTipTimeEvent();
    return;
  }
  DynToolTipTimeEvent();
}

// Stopping first makes a call without a drag cycle cancel a waiting tick, while a call during a
// drag restarts the 350 ms wait.
void KvViewArx::StartiDynamicTraceTime() {
  StopTimer(kTraceTimer);
  if (m_pDragCycle) {
    StartTimer(kTraceTimer, kTraceInterval);
  }
}

void KvViewArx::KillDynamicTraceTime() { StopTimer(kTraceTimer); }

// Text and point are copied because the caller's objects may be gone when the timer fires. Without
// a point m_tipPoint keeps its old value, and m_bTipAtPoint keeps CallShowtipImp from using it.
void KvViewArx::CallShowTip(const CString& text, const CPoint* point) {
  m_tipText = text;
  m_bTipAtPoint = point != nullptr;
  if (point) {
    m_tipPoint = *point;
  }
  StartTimer(kShowTipTimer, kShowTipInterval);
}

void KvViewArx::ShowDynToolTip(const CString& text, const CPoint* point) {
  if (!m_pToolTip->IsCreated() || text.IsEmpty()) {
    return;
  }
  if (point) {
    m_pToolTip->hookOnShow = false;
  }
  m_pToolTip->ShowFreeTip(text, point);
}

// Takes ownership of the chain. The waiting chain is released before the new one is stored, so
// `arguments` must not be the chain that is already waiting.
void KvViewArx::DoTimeCommand(const CString& command, resbuf* arguments) {
  StartTimer(kTimeCommandTimer, kTimeCommandInterval);
  m_timeCommand = command;
  Kv::kcutRelRb(m_pTimeCommandArgs);
  m_pTimeCommandArgs = arguments;
}

// Builds the chain and sees that it finds an owner on each path: DoTimeCommand when deferred,
// RunCmd when the document can run commands, and otherwise it is released here and the task leaves
// the table.
void KvViewArx::SendThreadTask(std::int32_t token, const CString& name, bool deferred) {
  resbuf* chain = KvThreadTaskTable::BuildArguments(token, name);
  if (deferred) {
    DoTimeCommand(KvThreadTaskTable::kCommandName, chain);
    return;
  }
  KvDocArx* doc = GetDocArx();
  if (!doc || !doc->CmdRun()) {
    Kv::kcutRelRb(chain);
    KvThreadTaskTable::Drop(token);
    return;
  }
  doc->CmdRun()->RunCmd(KvThreadTaskTable::kCommandName, false, chain, false);
}

// The two modes reach the command differently. With sendNow the command waits 100 ms in
// DoTimeCommand; without it the task waits 50 ms in m_nTaskToken and SendThreadTask then calls
// RunCmd directly.
void KvViewArx::ExecuteThreadedTask(KvThreadTaskFunction function, const XCHAR* name, void* argument, bool sendNow) {
  const CString title(name ? name : u"");
  const std::int32_t token = KvThreadTaskTable::Add(function, argument, title);
  // Token 0 stands for "no task" throughout this class, so nothing is queued for it.
  if (token == 0) {
    return;
  }
  if (sendNow) {
    SendThreadTask(token, title, true);
    return;
  }
  // There is one waiting slot. If token 7 still waits when token 8 arrives, 7 is dropped from the
  // table and its function does not run through this timer.
  if (m_nTaskToken != 0) {
    KvThreadTaskTable::Drop(m_nTaskToken);
  }
  m_nTaskToken = token;
  m_taskName = title;
  StartTimer(kThreadTaskTimer, kThreadTaskInterval);
}

void KvViewArx::OnSizeImp(unsigned type, int cx, int cy) {
  KvDocArx* doc = GetDocArx();
  KvDisplay* display = doc ? doc->DisplayHandle() : nullptr;
  if (!display) {
    return;
  }
  // A zero side becomes 1, so a window of 0 x 0 is handled as 1 x 1 and no zero size goes into the
  // view data or the viewport record.
  cx = cx == 0 ? 1 : cx;
  cy = cy == 0 ? 1 : cy;
  onWindowSize(cx, cy);
  KvViewData* view = KvDisplay::GetViewData(display);
  if (!view) {
    return;
  }
  // The same drawing point stays in the middle: the base moves by half the change of size, turned
  // by the view's twist.
  double baseX = 0.0;
  double baseY = 0.0;
  view->GetViewBase(baseX, baseY);
  // GetVxlong and GetVylong must still give the old size here, so this comes before SetViewSize.
  // Without twist, going from 800 to 1000 pixels wide moves a base of 0 to -100, and the new
  // middle, pixel 500, lies at 400 as the old middle did.
  KcGePoint2d base(baseX + (view->GetVxlong() - cx) * 0.5, baseY + (view->GetVylong() - cy) * 0.5);
  base.transformBy(KcGeMatrix2d::rotation(view->GetTwist()));
  view->SetViewBase(base.x, base.y);
  // If the first call returns false, the size is set again with the last argument true, and the
  // view data and the space data are then rebuilt for it.
  if (!view->SetViewSize(cx, cy, false)) {
    view->SetViewSize(cx, cy, true);
    view->ReCalcData(-1, -1, -1, true);
    KvBulidSpaceDataOpt::Do(display, doc->GetCurLayoutBlockTableRecordId(), nullptr, true, false, -1.0, false);
  }

  KcDbDatabase* db = doc->DataBase();
  KvDabebaseSystemVariable* vars = db && db->GetImp() ? db->GetImp()->SysVar() : nullptr;
  if (vars) {
    const KcDbObjectId viewportId = vars->GetCurViewportId();
    // The conversion relies on the base and size set above, so it must follow them. The record's
    // size is pixels times units per pixel: 1000 pixels at 0.5 give a width of 500.
    KcGePoint2d centre(view->VxToDx(cx * 0.5, cy * 0.5), view->VyToDy(cx * 0.5, cy * 0.5));
    double twist = view->GetTwist();
    KcDbAbstractViewTableRecordImp::SetData(viewportId, cx * view->GetUnitsPerPixel(), cy * view->GetUnitsPerPixel(),
                                            centre, &twist);
    IKcDbAbstractViewTableRecordCloseEvent* event = ArxData::current()->switches().m_pViewRecordCloseEvent;
    if (event && !CTempDisableKcDbAbstractViewTableRecordCloseEvent::IsDisable()) {
      KcDbObject* object = KvIdAccess::linkedObject(viewportId);
      if (object && KcDbAbstractViewTableRecord::cast(object)) {
        event->OnClose(object);
      }
    }
  }
  if (KvSystemEventManager* events = Kv::SystemEventManager()) {
    events->FireKvViewOnSize(doc, type, cx, cy);
  }
}

// The tooltip and highlight steps stop their timers in their own functions; the other known ids
// are stopped here before any work, so a step may start its timer again. Unknown ids are left
// alone and give true.
bool KvViewArx::OnTimerImp(std::uintptr_t id) {
  switch (id) {
    case kToolTipTimer:
      OnTimerDynToolTip();
      return true;
    case kHighlightTimer:
      OnTimerDynamicHighlight();
      return true;
    case kTraceTimer:
      StopTimer(id);
      // EndDrag does not stop the timer, so a late tick can find no cycle and then does nothing.
      if (m_pDragCycle) {
        m_pDragCycle->DynTraceTime();
      }
      return true;
    case kShowTipTimer:
      StopTimer(id);
      CallShowtipImp();
      return true;
    case kTimeCommandTimer:
      StopTimer(id);
      RunTimeCommand();
      return true;
    case kThreadTaskTimer: {
      StopTimer(id);
      if (m_nTaskToken == 0) {
        return false;
      }
      // Token and name are moved out before sending. If the task queues another one meanwhile,
      // ExecuteThreadedTask finds the slot free, and the new token is not wiped afterwards.
      const std::int32_t token = m_nTaskToken;
      const CString name = m_taskName;
      m_nTaskToken = 0;
      m_taskName.Empty();
      SendThreadTask(token, name, false);
      return true;
    }
    default:
      return true;
  }
}

void KvViewArx::CallShowtipImp() {
  if (!m_tipText.IsEmpty()) {
    ShowDynToolTip(m_tipText, m_bTipAtPoint ? &m_tipPoint : nullptr);
  }
  m_tipText.Empty();
}

// Takes the waiting command and its chain out of the members before sending them, so a
// DoTimeCommand call made during the sending neither releases this chain nor loses its own.
// Without a document the command is given up and the chain released.
void KvViewArx::RunTimeCommand() {
  SetFocus();
  const CString command = m_timeCommand;
  resbuf* arguments = m_pTimeCommandArgs;
  m_timeCommand.Empty();
  m_pTimeCommandArgs = nullptr;
  KvDocArx* doc = GetDocArx();
  if (!doc) {
    Kv::kcutRelRb(arguments);
    return;
  }
  Kv::kcDocManagerImp()->sendStringToExecute(doc->KcApDoc(), command.GetString(), true, false, true, arguments, false,
                                             false);
}

// Collects each entity once, in the order its first unit is found, and skips units with old id 0:
// units with 12, 0, 12, 15 give the ids 12 and 15. The found data belongs to this method, which
// deletes it after the walk.
std::vector<KcDbObjectId> KvViewArx::EntitiesAt(const KcGePoint3d& point) const {
  std::vector<KcDbObjectId> ids;
  KvDocArx* doc = GetDocArx();
  KvDisplay* display = doc ? doc->DisplayHandle() : nullptr;
  if (!display) {
    return ids;
  }
  SpaceDataForGet* found = KvDisplay::GetDataFromPointForFastExitWhenMessage(point.x, point.y, display, -1, true);
  if (!found) {
    return ids;
  }
  std::set<std::int64_t> seen;
  for (const SpaceData::stuGraphUnit* u = found->Data; u; u = u->m_pNext) {
    if (u->m_nOldId != 0 && seen.insert(u->m_nOldId).second) {
      KcDbObjectId id;
      id.setFromOldId(u->m_nOldId);
      ids.push_back(id);
    }
  }
  delete found;
  return ids;
}

void KvViewArx::SetToolTipTextProvider(ToolTipTextProvider provider) { g_toolTipProvider = provider; }

void KvViewArx::DynToolTipTimeEvent() {
  KvDocArx* doc = GetDocArx();
  if (!doc || doc->IsRuningCommand() || !ArxData::current()->switches().m_bDynToolTip || !g_toolTipProvider) {
    return;
  }
  const std::vector<KcDbObjectId> ids = EntitiesAt(m_toolTipPoint);
  if (ids.empty()) {
    return;
  }
  const CString text = g_toolTipProvider(doc, ids, m_toolTipPoint);
  KvViewData* view = KvDisplay::GetViewData(doc->DisplayHandle());
  if (text.IsEmpty() || !view) {
    return;
  }
  // The tip needs client pixels, while the resting point is in drawing coordinates. The cast cuts
  // off fractions, so 120.8 becomes 120.
  const CPoint at(static_cast<int>(view->DxToVx(m_toolTipPoint.x, m_toolTipPoint.y)),
                  static_cast<int>(view->DyToVy(m_toolTipPoint.x, m_toolTipPoint.y)));
  ShowDynToolTip(text, &at);
}

// The event may concern another view's document, hence the comparison. For this view's own
// document a waiting tip is dropped, since it was meant for the drawing's state before the reset.
void KvViewArx::DatabaseReInit(KvDocBase* doc) {
  if (doc == GetDocBase()) {
    StopTimer(kToolTipTimer);
  }
}

// Settings without their bit leave the display's own value alone: hostSet 0x5 passes on the
// background colour and the line-weight switch, nothing else. The bits are not cleared, so another
// display can be given the same settings later.
void KvViewArx::ApplySettings(KvDisplay* display) const {
  if (display == nullptr) {
    return;
  }
  const KvViewSettings& s = m_settings;
  if ((s.hostSet & KvViewSettings::kBkColor) != 0 && KvDisplay::GetSpaceType(display) == KvDisplay::kModelSpace) {
    KvDisplay::SetBkColor(display, s.bkColor);
  }
  if ((s.hostSet & KvViewSettings::kGradient) != 0) {
    KvDisplay::SetBkGradientColor(display, s.gradientColor, s.gradientMode);
  }
  if ((s.hostSet & KvViewSettings::kShowWeight) != 0) {
    KvDisplay::SetIsShowWidth(display, s.showWeight);
  }
  if ((s.hostSet & KvViewSettings::kShowWeightScale) != 0) {
    KvDisplay::SetShowWidthScale(display, s.showWeightScale);
  }
}
