// The facade's input members that act on a document's view tools: the first-run pan, the zoom and
// pan switches of the mouse and the host's message filters. The tools themselves read these values
// from the document's IntelliCmdDocData.
#include "control/api/TarvoInputApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoInputControls_p.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"

namespace {

//! The built-in cursor of the first-run pan (built-in cursor 4).
constexpr int kPanCursorIndex = 3;

// Callers test the result for null, which stands for a control without usable tools.
IntelliCmdDocData* ToolsOf(COcxDlg* control) { return IntelliCmdDocData::Of(TarvoInput::DocOf(control)); }

// Serves the two members that take no control: passing null asks for the current document.
IntelliCmdDocData* CurrentTools() { return IntelliCmdDocData::Of(TarvoInput::DocOrCurrent(nullptr)); }

// Needs a non-null document; the cursor manager and the display are each optional. Turning the pan
// off sets a null cursor in the manager and brings the drawn cross-hair back.
void ShowPanCursor(COcxDoc* doc, bool on) {
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  const HCURSOR cursor = on && resources != nullptr ? resources->GetCursor(kPanCursorIndex) : nullptr;
  if (ViewCursorManager* manager = doc->GetViewCursorManager()) {
    manager->SetDefaultCursor(cursor);
    manager->SetCurrentCursor(cursor);
  }
  KvDisplay* display = doc->DisplayHandle();
  if (KvCursorDrawManager* drawn = display != nullptr ? KvDisplay::GetCursorDrawManager(display) : nullptr) {
    drawn->ChangeCursor(on ? KvCursorDrawManager::kNoDrawnCursor : KvCursorDrawManager::kCrossHair);
  }
}

}  // namespace

// With idleOnly set, a running command makes the call do nothing. Otherwise cursor and stored flag
// change together, so IsFirstRunPanStaus agrees with what is shown.
void TarvoInputApi::SetFirstRunPan(COcxDlg* control, bool on, bool idleOnly) {
  COcxDoc* doc = TarvoInput::DocOf(control);
  if (doc == nullptr || (idleOnly && doc->IsRuningCommand())) {
    return;
  }
  ShowPanCursor(doc, on);
  IntelliCmdDocData::Of(doc)->SetFirstRunPan(on ? 1 : 0);
}

bool TarvoInputApi::IsFirstRunPanStaus(COcxDlg* control) {
  const IntelliCmdDocData* tools = ToolsOf(control);
  return tools != nullptr && tools->GetFirstRunPan() != 0;
}

void TarvoInputApi::EnableRealTimeZoomView(COcxDlg* control, int on) {
  if (IntelliCmdDocData* tools = ToolsOf(control)) {
    tools->SetEnabled(IntelliCmdDocData::kRealTimeZoom, on != 0);
  }
}

void TarvoInputApi::EnableZoomMoveView(COcxDlg* control, int on) {
  if (IntelliCmdDocData* tools = ToolsOf(control)) {
    tools->SetEnabled(IntelliCmdDocData::kPanTool, on != 0);
  }
}

// Without a control it switches the shared flag in the facade's data; with one it switches both
// tools of that document. The answer is the former state of the zoom switch alone: with zoom on
// and pan off, a call with 0 returns 1 and leaves both off. A control without tools also answers
// 0.
int TarvoInputApi::EnableMouseMoveView(COcxDlg* control, int on) {
  if (control == nullptr) {
    TarvoData& data = Tarvo52::Data();
    const bool previous = data.m_mouseMoveView;
    data.m_mouseMoveView = on != 0;
    return previous ? 1 : 0;
  }
  IntelliCmdDocData* tools = ToolsOf(control);
  if (tools == nullptr) {
    return 0;
  }
  const bool previous = tools->IsEnabled(IntelliCmdDocData::kRealTimeZoom);
  tools->SetEnabled(IntelliCmdDocData::kRealTimeZoom, on != 0);
  tools->SetEnabled(IntelliCmdDocData::kPanTool, on != 0);
  return previous ? 1 : 0;
}

// The answer 1 says that the current document has tools, not that the set grew: a null or already
// registered filter also gives 1.
int TarvoInputApi::kcedRegisterFilterWinMsg(int (*filter)(MSG* message)) {
  IntelliCmdDocData* tools = CurrentTools();
  if (tools == nullptr) {
    return 0;
  }
  tools->WinMsgFilters().AddFunction(filter);
  return 1;
}

// Also answers 1 when the filter was not registered. It works on the document current now, so
// another document must not have become current since registering.
int TarvoInputApi::kcedRemoveFilterWinMsg(int (*filter)(MSG* message)) {
  IntelliCmdDocData* tools = CurrentTools();
  if (tools == nullptr) {
    return 0;
  }
  tools->WinMsgFilters().RemoveFunction(filter);
  return 1;
}

// The pointer is kept and not owned, so the host must unregister the filter from the same control
// before destroying it.
void TarvoInputApi::RegisterFilterWinMsg(COcxDlg* control, CTarvoFilterWinMsgObject* filter) {
  if (IntelliCmdDocData* tools = ToolsOf(control)) {
    tools->WinMsgFilters().AddObject(filter);
  }
}

void TarvoInputApi::UnRegisterFilterWinMsg(COcxDlg* control, CTarvoFilterWinMsgObject* filter) {
  // Removing makes no set: only a set that exists is searched.
  if (IntelliCmdDocData* tools = IntelliCmdDocData::Find(TarvoInput::DocOf(control))) {
    tools->WinMsgFilters().RemoveObject(filter);
  }
}
