// The facade's members for the control window: its cursors, full screen and raster images. They
// forward to the control's document (its view cursor manager) and window.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoText_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/CStatusBarInformationManager.h"
#include "control/window/KvDrawImage.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"

#include "drawing/database/KcDbDatabase.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include "base/KvError.h"

namespace {

ViewCursorManager* CursorManagerOf(COcxDlg* control) {
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  return doc != nullptr ? doc->GetViewCursorManager() : nullptr;
}

bool IsFastExit(COcxDlg* control) {
  const COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  return doc == nullptr || doc->IsFastExit();
}

COcxDlg* ControlOrCurrent(COcxDlg* control) {
  return control != nullptr ? control : TarvoCallbacks::ControlOf(Kv::ActiveDoc());
}

//! The database new images go into and the block record they go to (the current space for null).
KcDbDatabase* ImageTarget(COcxDlg* control, KcDbObjectId& owner) {
  Kv::ErrObj().Clear();
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  KcDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  if (database != nullptr && owner.isNull()) {
    owner = database->currentSpaceId();
  }
  return database;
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
  KvDisplay* display = control->GetOcxDoc()->DisplayHandle();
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

KcDbObjectId Tarvo::DrawImage(COcxDlg* control, const wchar_t* file, double x, double y, double scale, double angle,
                              KcDbObjectId owner, const wchar_t* name) {
  KcDbDatabase* database = ImageTarget(control, owner);
  if (database == nullptr) {
    return KcDbObjectId();
  }
  const CString text = name != nullptr ? TarvoText::FromWide(name) : CString();
  return KvDrawImage::DrawImageAtPoint(database, TarvoText::FromWide(file), x, y, scale, angle, owner,
                                       name != nullptr ? text.GetString() : nullptr);
}

KcDbObjectId Tarvo::DrawImage(COcxDlg* control, const wchar_t* file, const KcGePoint3d& p1, const KcGePoint3d& p2,
                              const KcGePoint3d& p3, const KcGePoint3d& p4, KcDbObjectId owner, const wchar_t* name) {
  KcDbDatabase* database = ImageTarget(control, owner);
  if (database == nullptr) {
    return KcDbObjectId();
  }
  const CString text = name != nullptr ? TarvoText::FromWide(name) : CString();
  return KvDrawImage::DrawImageByCorners(database, TarvoText::FromWide(file), p1, p2, p3, p4, owner,
                                         name != nullptr ? text.GetString() : nullptr);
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
