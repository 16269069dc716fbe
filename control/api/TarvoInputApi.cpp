// The facade's input members that need only the document, its drawing and the kernel: cursors, pick
// box and cross-hair, the previous input point, commands, run state, dynamic drawings, key switches
// and undo. The members over the view tools live with the commands (TarvoInputViewTools.cpp).
#include "control/api/TarvoInputApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoDynamicDrawObject.h"
#include "control/api/CTarvoDynamicDrawPart_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoInputControls_p.h"
#include "control/api/TarvoText_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/ViewCursorManager.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvDraftingSettings.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include <cstdint>
#include <list>

namespace TarvoInput {

COcxDoc* DocOf(COcxDlg* control) {
  const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  if (control == nullptr || instances == nullptr || !instances->Contains(control)) {
    return nullptr;
  }
  return dynamic_cast<COcxDoc*>(control->GetDocument());
}

COcxDlg* ControlOrCurrent(COcxDlg* control) {
  const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  if (instances == nullptr) {
    return nullptr;
  }
  if (control == nullptr) {
    return instances->FindByDocument(Kv::ActiveDoc());
  }
  return instances->Contains(control) ? control : nullptr;
}

COcxDoc* DocOrCurrent(COcxDlg* control) { return DocOf(ControlOrCurrent(control)); }

}  // namespace TarvoInput

namespace {

using TarvoInput::DocOf;
using TarvoInput::DocOrCurrent;

KvCursorDrawManager* DrawnCursorOf(KvDocBase* doc) {
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetCursorDrawManager(display) : nullptr;
}

KvDabebaseSystemVariable* SysVarsOf(COcxDoc* doc) {
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  return db != nullptr && db->GetImp() != nullptr ? db->GetImp()->SysVar() : nullptr;
}

KvUndo* UndoOf(COcxDoc* doc) {
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  return db != nullptr ? db->undoController() : nullptr;
}

bool IsApplicationExiting() {
  const KvSystemEventManager* events = Kv::SystemEventManager();
  return events->IsSystemDestroying() || events->IsSuddenExitApping();
}

//! The common rule of the pick-box and cross-hair setters with a control: 1 while the document exits
//! fast (nothing to do), 0 while the system is being destroyed, -1 to go on.
int ControlSetterGate(const COcxDoc* doc) {
  if (doc->IsFastExit()) {
    return 1;
  }
  return Kv::SystemEventManager()->IsSystemDestroying() ? 0 : -1;
}

}  // namespace

// --- Cursor, pick box and cross-hair.

HICON TarvoInputApi::GetCursor(COcxDlg* control) {
  COcxDoc* doc = DocOf(control);
  if (doc == nullptr || doc->IsFastExit() || doc->GetViewCursorManager() == nullptr) {
    return nullptr;
  }
  return doc->GetViewCursorManager()->GetCurrentCursor();
}

KcGePoint3d TarvoInputApi::GetInputCursorPos(COcxDlg* control) {
  KcGePoint3d point = KcGePoint3d::kOrigin;
  const KvCursorDrawManager* drawn = DrawnCursorOf(DocOf(control));
  if (drawn == nullptr || !drawn->GetCursorPosDocCoord(point)) {
    return KcGePoint3d::kOrigin;
  }
  point.z = 0.0;
  return point;
}

int TarvoInputApi::SetDrawCursor(COcxDlg* control, DrawCursorType type) {
  COcxDoc* doc = DocOf(control);
  KvCursorDrawManager* drawn = doc != nullptr && !doc->IsFastExit() ? DrawnCursorOf(doc) : nullptr;
  return drawn != nullptr ? drawn->ChangeCursor(type) : 1;
}

int TarvoInputApi::GetCursorPickRect(COcxDlg* control, int& width) {
  if (control == nullptr) {
    width = Kv::CursorRectWidth();
    return 1;
  }
  const COcxDoc* doc = DocOf(control);
  if (doc == nullptr) {
    return 0;
  }
  width = doc->GetPickBox();
  return 1;
}

int TarvoInputApi::SetCursorPickRect(COcxDlg* control, int width) {
  if (control == nullptr) {
    if (!IsApplicationExiting()) {
      Kv::SetCursorRectWidth(width);
    }
    return 1;
  }
  COcxDoc* doc = DocOf(control);
  if (doc == nullptr) {
    return 0;
  }
  if (const int gate = ControlSetterGate(doc); gate >= 0) {
    return gate;
  }
  // The document keeps the width for displays made later and for its readers; a display that
  // exists now is told at once.
  doc->SetPickBox(width);
  if (KvCursorDrawManager* drawn = DrawnCursorOf(doc)) {
    drawn->SetPickBoxWidth(width);
  }
  return 1;
}

int TarvoInputApi::GetCursorCrossLong(COcxDlg* control, int& length) {
  if (control == nullptr) {
    length = Kv::GetCrossLong();
    return 1;
  }
  const COcxDoc* doc = DocOf(control);
  if (doc == nullptr) {
    return 0;
  }
  length = doc->GetCrossLong();
  return 1;
}

int TarvoInputApi::SetCursorCrossLong(COcxDlg* control, int length, bool force) {
  if (control == nullptr) {
    if (!IsApplicationExiting()) {
      Kv::SetCrossLong(length);
    }
    return 1;
  }
  COcxDoc* doc = DocOf(control);
  if (doc == nullptr) {
    return 0;
  }
  if (const int gate = ControlSetterGate(doc); gate >= 0) {
    return gate;
  }
  if (doc->IsRuningCommand() && !force) {
    return 0;
  }
  doc->SetCrossLong(length);
  if (KvCursorDrawManager* drawn = DrawnCursorOf(doc)) {
    drawn->SetCrossLong(length);
  }
  return 1;
}

// --- The previous input point.

void TarvoInputApi::SetPreviousInputPoint(COcxDlg* control, const KcGePoint3d& point) {
  if (KvDabebaseSystemVariable* vars = SysVarsOf(DocOrCurrent(control))) {
    vars->SetSysVar(u"LASTPOINT", point, true);
    std::int32_t status = 0;
    vars->GetSysVar(u"GETPOINTESTATUS", status);
    vars->SetSysVar(u"GETPOINTESTATUS", status & ~KvJigPointStatus::kNoLastPoint, true);
  }
}

bool TarvoInputApi::GetPreviousInputPoint(COcxDlg* control, KcGePoint3d& point) {
  const KvDabebaseSystemVariable* vars = SysVarsOf(DocOrCurrent(control));
  if (vars == nullptr) {
    return false;
  }
  vars->GetSysVar(u"LASTPOINT", point);
  std::int32_t status = 0;
  vars->GetSysVar(u"GETPOINTESTATUS", status);
  return (status & KvJigPointStatus::kNoLastPoint) == 0;
}

void TarvoInputApi::ClearPreviousInputPoint(COcxDlg* control) {
  if (KvDabebaseSystemVariable* vars = SysVarsOf(DocOrCurrent(control))) {
    std::int32_t status = 0;
    vars->GetSysVar(u"GETPOINTESTATUS", status);
    vars->SetSysVar(u"GETPOINTESTATUS", status | KvJigPointStatus::kNoLastPoint, true);
  }
}

// --- Commands and the run state.

bool TarvoInputApi::AddCommand(const wchar_t* group, const wchar_t* globalName, const wchar_t* localName,
                               int /*unused*/, void (*handler)()) {
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  if (stack == nullptr || group == nullptr || globalName == nullptr || *globalName == 0 || handler == nullptr) {
    return false;
  }
  const CString global = TarvoText::FromWide(globalName);
  const CString local = localName != nullptr ? TarvoText::FromWide(localName) : global;
  return stack->addCommand(TarvoText::FromWide(group), global, local, 1, handler) == Kcad::eOk;
}

bool TarvoInputApi::SendStringToExecute(COcxDlg* control, const wchar_t* text, bool activate, bool wrapUpInactiveDoc,
                                        bool echo, resbuf* arguments, bool direct, bool deferred) {
  COcxDoc* doc = DocOrCurrent(control);
  KcApDocManager* manager = Kv::kcDocManager();
  if (doc == nullptr || manager == nullptr || text == nullptr) {
    Kv::kcutRelRb(arguments);
    return false;
  }
  return manager->sendStringToExecute(doc->KcApDoc(), TarvoText::FromWide(text), activate, wrapUpInactiveDoc, echo,
                                      arguments, direct, deferred) == Kcad::eOk;
}

int TarvoInputApi::IsRuningCommand(CString* name) {
  const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  if (instances == nullptr) {
    return 0;
  }
  for (COcxDlg* control : instances->Controls()) {
    const COcxDoc* doc = DocOf(control);
    if (doc != nullptr && doc->IsRuningCommand()) {
      if (name != nullptr) {
        *name = doc->GetRuningCommandName();
      }
      return 1;
    }
  }
  return 0;
}

void TarvoInputApi::StopAllCommand() {
  const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  if (instances == nullptr) {
    return;
  }
  // Ending a command may free a control (its document exits fast): walk a copy of the list and ask
  // only controls that are still listed.
  const std::list<COcxDlg*> controls = instances->Controls();
  for (COcxDlg* control : controls) {
    COcxDoc* doc = DocOf(control);
    if (doc != nullptr && doc->IsRuningCommand() && doc->CmdRun() != nullptr) {
      doc->CmdRun()->ExitAllCmd();
    }
  }
}

void TarvoInputApi::SetRunStatus(RunStatus status) {
  Kv::SetRunStatus(status);
  if (status == kRuningAtIE) {
    Tarvo52::Data().m_commandMessageModify = 1;
  }
}

TarvoInputApi::RunStatus TarvoInputApi::GetRunStatus() { return static_cast<RunStatus>(Kv::GetRunStatus()); }

void TarvoInputApi::SetCommandMessgaeModify(int modify) {
  Tarvo52::Data().m_commandMessageModify = modify == 0 || modify == 1 ? modify : 0;
}

void TarvoInputApi::DisableTmpMessageCycle(COcxDlg* control) {
  if (COcxDoc* doc = DocOf(control)) {
    doc->SetUseTmpMessageCycle(false);
  }
}

void TarvoInputApi::UpDisplayCurrentKcEdJig() { KcEdJig::upCurrentDisplay(); }

// --- Dynamic drawings.

void TarvoInputApi::RegistDynamicDrawObject(CTarvoDynamicDrawObject* object, int repaint) {
  COcxDoc* doc = object != nullptr ? DocOf(object->GetControl()) : nullptr;
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (display == nullptr) {
    return;
  }
  CTarvoDynamicDrawObject::Part& part = *object->m_part;
  if (part.drawer == nullptr) {
    part.drawer = object;  // the hook that drew it is gone: this copy draws from now on
  }
  part.Attach(display);
  if (repaint != 0) {
    KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, true, false, false);
  }
}

void TarvoInputApi::UnRegistDynamicDrawObject(CTarvoDynamicDrawObject* object, int repaint) {
  if (object == nullptr) {
    return;
  }
  KvDisplay* display = object->m_part->Detach();
  if (repaint == 0 || display == nullptr) {
    return;
  }
  COcxDoc* doc = DocOf(object->GetControl());
  const bool exiting = doc != nullptr ? doc->IsFastExit() : IsApplicationExiting();
  if (!exiting && doc != nullptr && doc->DisplayHandle() == display) {
    KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, true, false, false);
  }
}

// --- View behaviour and keys (the switches the view tools do not hold).

void TarvoInputApi::RButtonDownZoomWindow(int on) { Tarvo52::Data().m_rButtonZoomWindow = on != 0 ? 1 : 0; }

void TarvoInputApi::SetMouseWheelScale(double scale) { Tarvo52::Data().m_mouseWheelScale = scale; }

void TarvoInputApi::SetMouseRButtonEnter(bool on) { Kv::SetMouseRButtonEnter(on); }

void TarvoInputApi::SetPoloarTrace(COcxDlg* control, bool on) {
  constexpr std::int32_t kPolarTracking = 8;
  KvDabebaseSystemVariable* vars = SysVarsOf(DocOf(control));
  if (vars == nullptr) {
    return;
  }
  std::int32_t autoSnap = 0;
  vars->GetSysVar(u"AUTOSNAP", autoSnap);
  autoSnap = on ? (autoSnap | kPolarTracking) : (autoSnap & ~kPolarTracking);
  vars->SetSysVar(u"AUTOSNAP", autoSnap, true);
  Kv::SetAutoOsnap(autoSnap);
}

bool TarvoInputApi::SetTranslateKeyMessage(COcxDlg* control, bool on) {
  COcxDoc* doc = DocOrCurrent(control);
  if (doc == nullptr) {
    return true;
  }
  const bool previous = doc->IsTranslateKeyMessage();
  doc->SetTranslateKeyMessage(on);
  return previous;
}

bool TarvoInputApi::IsDisableEditText(COcxDlg* control) {
  const COcxDoc* doc = DocOrCurrent(control);
  return doc != nullptr && doc->IsDisableEditText();
}

void TarvoInputApi::SetDisableEditText(COcxDlg* control, bool disable) {
  if (COcxDoc* doc = DocOrCurrent(control)) {
    doc->SetDisableEditText(disable);
  }
}

bool TarvoInputApi::IsDefaultShowModle(COcxDlg* control) {
  const COcxDoc* doc = DocOrCurrent(control);
  return doc != nullptr && doc->IsDefaultShowModel();
}

void TarvoInputApi::SetDefaultShowModle(COcxDlg* control, bool on) {
  if (COcxDoc* doc = DocOrCurrent(control)) {
    doc->SetDefaultShowModel(on);
  }
}

bool TarvoInputApi::EnableClipboard(bool on) {
  TarvoData& data = Tarvo52::Data();
  const bool previous = data.m_clipboard;
  data.m_clipboard = on;
  return previous;
}

// --- Undo.

bool TarvoInputApi::EnableUndo(bool on) {
  const bool previous = Kv::IsEnableUndo();
  Kv::SetIsEnableUndo(on);
  return previous;
}

void TarvoInputApi::UndoMark(COcxDlg* control) {
  if (KvUndo* undo = UndoOf(DocOrCurrent(control))) {
    undo->UndoMark();
  }
}

void TarvoInputApi::UndoBack(COcxDlg* control) {
  if (KvUndo* undo = UndoOf(DocOrCurrent(control))) {
    undo->UndoBack();
  }
}

void TarvoInputApi::ClearUndoData(COcxDlg* control) {
  if (KvUndo* undo = UndoOf(DocOrCurrent(control))) {
    undo->Clear();
  }
}

bool TarvoInputApi::HasUndo(COcxDlg* control) {
  const KvUndo* undo = UndoOf(DocOf(control));
  return undo != nullptr && !undo->UndoDataIsEmpty();
}

bool TarvoInputApi::HasRedo(COcxDlg* control) {
  const KvUndo* undo = UndoOf(DocOf(control));
  return undo != nullptr && !undo->RedoDataIsEmpty();
}

void TarvoInputApi::DisableUndoHotKey(bool disable) { Tarvo52::Data().m_disableUndoHotKey = disable; }
