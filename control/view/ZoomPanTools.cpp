// The zoom, pan and key tools' factory and starter.
#include "control/view/ZoomPanTools.h"

#include "control/api/TarvoViewHooks.h"
#include "control/commands/TarvoSysCommands.h"
#include "control/view/IntelliHotKey.h"
#include "control/view/IntelliRealTimeZoom.h"
#include "control/view/KvPanTool.h"
#include "control/view/TempZoomWindowMessageCommand.h"
#include "control/view/ZoomPanKit_p.h"

#include "drawing/database/KcDbAbstractViewTableRecordPushGuard.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"

namespace {

namespace kit = ZoomPanKit;
using ViewTool = TarvoSysCommands::ViewTool;

void PrintCycleExit() {
  // The text is passed as an argument to "%s", so a percent sign in a translated prompt is not
  // read as a format.
  Kv::kcutPrintf(
      u"%s", TarvoSysCommands::Text(u"ID_ARX_ZoomR", u"按 Esc 或 Enter 键退出，或单击右键显示快捷菜单\n").GetString());
}

//! "P" and "ZoomR" while a command waits for input: the tool runs as a modal cycle, the view before it
//! kept as the previous view.
void RunCycle(KvMessageCycle& cycle, KvDocArx* document, PrvDisplayDataType kind) {
  // The prompt has to come before DoMessageCycle, which returns only when the modal cycle has
  // ended.
  PrintCycleExit();
  // This guard is a local, so it spans the whole cycle and is destroyed only after the cycle has
  // returned. The viewport is read here, before the tool can change the view.
  CPushDisplayDataForKcDbAbstractViewTableRecord previous(document, kit::CurrentViewport(document), kind, true);
  Kv::MessageCycleManager()->DoMessageCycle(&cycle);
}

// False after a modal run means that the tool has already finished, not that it failed; true means
// that a temporary command was handed over and goes on after the return.
bool RunOrStart(ViewTool tool, KvDocArx* document) {
  // Both conditions are needed: with nested cycles switched off, a temporary command is used even
  // while another command waits for input.
  const bool modal = Kv::GetIsUseTmpMessageCycle() && document->IsCommandInput();
  if (modal && tool == ViewTool::kPan) {
    KvPanToolMsgCyc cycle(document);
    RunCycle(cycle, document, kit::kPrvPan);
    return false;
  }
  // StartTool lets only the pan and the real-time zoom through, so what remains here is the zoom.
  if (modal) {
    KvRealTimeZoomMsgCyc cycle(document);
    RunCycle(cycle, document, kit::kPrvZoom);
    // This must follow the cycle and come before the return, where the local cycle object is
    // destroyed. The pan branch has no such step.
    cycle.KeepCursor();
    return false;
  }
  CTempMessageCommandManager* commands = document->GetTempMessageCommandManager();
  if (commands == nullptr) {
    return false;
  }
  if (tool == ViewTool::kPan) {
    commands->RunCmd(new TempPanToolMessageCommand(document));
  } else {
    commands->RunCmd(new TempRealTimeZoomMessageCommand(document));
  }
  return true;
}

}  // namespace

namespace ZoomPanTools {

// Each call makes a new object and hands the caller a raw pointer; nothing is kept here.
IIntelliCmd* MakeTool(IntelliCmdDocData::Tool tool, KvDocBase* doc) {
  switch (tool) {
    case IntelliCmdDocData::kRealTimeZoom:
      return new IntelliRealTimeZoom(doc);
    case IntelliCmdDocData::kPanTool:
      return new IntelliPanTool(doc);
    case IntelliCmdDocData::kPanToolForLB:
      return new IntelliPanToolForLB(doc);
    case IntelliCmdDocData::kZoomWindow:
      return new IntelliZoomWindow(doc);
    case IntelliCmdDocData::kMouseInputPointMonitor:
      return new IntelliMouseInputPointMonitor(doc);
    case IntelliCmdDocData::kFilterWinMsg:
      return new IntelliFilterWinMsg(doc);
    case IntelliCmdDocData::kHotKey:
      return new IntelliHotKey(doc);
    default:
      return nullptr;
  }
}

// firstCorner is null or points to at least two doubles, x then y. It matters only for the zoom
// window and is ignored for the pan and the real-time zoom.
bool StartTool(ViewTool tool, KvDocArx* document, const double* firstCorner) {
  if (document == nullptr) {
    return false;
  }
  if (tool == ViewTool::kPan || tool == ViewTool::kRealTimeZoom) {
    return RunOrStart(tool, document);
  }
  if (tool != ViewTool::kZoomWindow) {
    return false;
  }
  CTempMessageCommandManager* commands = document->GetTempMessageCommandManager();
  if (commands == nullptr) {
    return false;
  }
  // {10, 20} becomes the point (10, 20) and the command waits for the second corner; null is
  // passed on as null. The local corner ends with this function while the command lives on, so the
  // command must copy the point and not keep its address.
  const KcGePoint2d corner = firstCorner != nullptr ? KcGePoint2d(firstCorner[0], firstCorner[1]) : KcGePoint2d();
  commands->RunCmd(new TempZoomWindowMessageCommand(document, firstCorner != nullptr ? &corner : nullptr));
  return true;
}

// The relay joins the display-update manager, which is reached separately from the general
// system-event manager that ViewTools::Install uses.
void Install() {
  Kv::SystemEventCallUpDisplayFunManager()->RegisterReactor(&IntelliFilterWinMsgForUpDispaly::Instance());
  TarvoViewHooks::Installed().viewModified = IntelliFilterWinMsg::FireViewModifyOf;
}

void Uninstall() {
  Kv::SystemEventCallUpDisplayFunManager()->RemoveReactor(&IntelliFilterWinMsgForUpDispaly::Instance());
  // Cleared so that the shared hook set no longer points at a function of the tools being removed;
  // ~Registration calls this.
  TarvoViewHooks::Installed().viewModified = nullptr;
}

}  // namespace ZoomPanTools
