// The facade's members for the control window: its cursors and full screen. They
// forward to the control's document (its view cursor manager) and window.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoInputControls_p.h"
#include "control/api/TarvoText_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/CStatusBarInformationManager.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

namespace {

ViewCursorManager* CursorManagerOf(COcxDlg* control) {
  COcxDoc* doc = TarvoInput::DocOf(control);
  return doc != nullptr ? doc->GetViewCursorManager() : nullptr;
}

bool IsFastExit(COcxDlg* control) {
  const COcxDoc* doc = TarvoInput::DocOf(control);
  return doc == nullptr || doc->IsFastExit();
}

COcxDlg* ControlOrCurrent(COcxDlg* control) {
  return control != nullptr ? control : TarvoCallbacks::ControlOf(Kv::ActiveDoc());
}

}  // namespace

HICON Tarvo::SetCursor(COcxDlg* control, HICON cursor) {
  ViewCursorManager* manager = CursorManagerOf(control);
  if (manager == nullptr || IsFastExit(control)) {
    return nullptr;
  }
  const HICON previous = manager->GetCurrentCursor();
  manager->SetCurrentCursor(cursor != nullptr ? cursor : manager->GetDefaultCursor());
  TarvoCorePlatform::SetSystemCursor(manager->GetCurrentCursor());
  return previous;
}

HICON Tarvo::SetCursor(COcxDlg* control, CString file) {
  const HCURSOR cursor = Tarvo52::Data().LoadCursorFile(file);
  return cursor != nullptr ? SetCursor(control, cursor) : nullptr;
}

HICON Tarvo::SetCursor(COcxDlg* control, InternalCursorType type) {
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  HICON cursor = nullptr;
  if (type >= kFirstInternalCursor && type <= kLastInternalCursor && resources != nullptr) {
    cursor = resources->GetCursor(type - kFirstInternalCursor);
  }
  return SetCursor(control, cursor);
}

void Tarvo::SetDefaultCursor(HICON cursor, COcxDlg* control) {
  if (control == nullptr) {
    Kv::SetDefaultCursor(cursor);
    return;
  }
  ViewCursorManager* manager = CursorManagerOf(control);
  if (manager == nullptr) {
    return;
  }
  manager->SetDefaultCursor(cursor);
  manager->SetCurrentCursor(cursor);
  KvDisplay* display = TarvoInput::DocOf(control)->DisplayHandle();
  if (KvCursorDrawManager* drawn = display != nullptr ? KvDisplay::GetCursorDrawManager(display) : nullptr) {
    drawn->ChangeCursor(cursor != nullptr ? KvCursorDrawManager::kNoDrawnCursor : KvCursorDrawManager::kCrossHair);
  }
}

void Tarvo::SetDefaultCursor(CString file, COcxDlg* control) {
  if (const HCURSOR cursor = Tarvo52::Data().LoadCursorFile(file)) {
    SetDefaultCursor(cursor, control);
  }
}

void Tarvo::SetInputCursorPos(COcxDlg* control, const KcGePoint3d& point) {
  if (ViewCursorManager* manager = CursorManagerOf(control)) {
    manager->SetInputCursorPos(point);
  }
}

void Tarvo::FullScreen(COcxDlg* control, int on) {
  if ((control = ControlOrCurrent(control)) != nullptr) {
    control->FullScreen(on);
  }
}

bool Tarvo::IsFullScreen(COcxDlg* control) {
  control = ControlOrCurrent(control);
  return control != nullptr && control->IsFullScreen();
}

namespace {

CStatusBarInformationManager* StatusRelayOf(COcxDlg* control) {
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  return doc != nullptr ? CStatusBarInformationManager::Of(doc) : nullptr;
}

}  // namespace

void Tarvo::RegisterStatusBarInformationReactor(COcxDlg* control, CStatusBarInformationReactor* reactor) {
  if (CStatusBarInformationManager* relay = StatusRelayOf(control); relay != nullptr && reactor != nullptr) {
    relay->RegisterReactor(reactor);
  }
}

void Tarvo::RemoveStatusBarInformationReactor(COcxDlg* control, CStatusBarInformationReactor* reactor) {
  if (CStatusBarInformationManager* relay = StatusRelayOf(control); relay != nullptr && reactor != nullptr) {
    relay->RemoveReactor(reactor);
  }
}
