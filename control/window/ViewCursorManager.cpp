// The view cursor manager.
#include "control/window/ViewCursorManager.h"

#include "control/api/TarvoCorePlatform_p.h"
#include "control/window/KvResourcesManager.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvDocArx.h"

#include "geometry/KcGeMatrix3d.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvViewData.h"

#include <cmath>

namespace {

KvDisplay* DisplayOf(KvDocBase* doc) { return doc ? doc->DisplayHandle() : nullptr; }

void DrawCrossHair(KvDisplay* display, CPoint pixel) {
  if (KvCursorDrawManager* cursor = KvDisplay::GetCursorDrawManager(display)) {
    cursor->DrawCursor(pixel);
  }
}

}  // namespace

ViewCursorManager::ViewCursorManager(KvDocBase* doc, const KvResourcesManager* resources, HCURSOR defaultCursor)
    : IIntelliCmd(doc), m_pResources(resources), m_current(defaultCursor), m_default(defaultCursor) {}

long ViewCursorManager::OnSetCursor(HWND /*wnd*/, unsigned /*hitTest*/, unsigned /*message*/) {
  TarvoCorePlatform::SetSystemCursor(m_current);
  return 1;
}

long ViewCursorManager::OnViewMouseMove(unsigned /*flags*/, KcGePoint2d point) {
  KvDisplay* display = DisplayOf(GetDoc());
  KvViewData* data = display ? KvDisplay::GetViewData(display) : nullptr;
  if (data == nullptr) {
    return 0;
  }
  // `point` is already a client pixel of the view (sub-pixel when the message carried it).
  DrawCrossHair(display, CPoint(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))));
  const double z = GetDoc()->GetCursorPosPrecisionMag()->GetReal3dPoint().z;
  ShowCoordinates(KcGePoint3d(data->VxToDx(point.x, point.y), data->VyToDy(point.x, point.y), z), true);
  return 0;
}

void ViewCursorManager::IntelliRealZoomedEvent() {
  if (GetDoc() != nullptr) {
    OnViewMouseMove(0, GetDoc()->GetCursorPosPrecisionMag()->GetCurCursorPos());
  }
}

void ViewCursorManager::SetCursorKind(int kind) {
  m_current = m_pResources != nullptr && kind >= 1 && kind <= KvResourcesManager::kCursorCount
                  ? m_pResources->GetCursor(kind - 1)
                  : nullptr;
  TarvoCorePlatform::SetSystemCursor(m_current);
}

void ViewCursorManager::SetInputCursorPos(const KcGePoint3d& world) {
  KvDisplay* display = DisplayOf(GetDoc());
  KvViewData* data = display ? KvDisplay::GetViewData(display) : nullptr;
  if (data != nullptr) {
    DrawCrossHair(display, CPoint(data->Display_DxToVVx(world.x, world.y), data->Display_DyToVVy(world.x, world.y)));
  }
  ShowCoordinates(world, false);
}

void ViewCursorManager::ShowCoordinates(const KcGePoint3d& world, bool withZ) {
  KvDocBase* doc = GetDoc();
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  KcGePoint3d user = world;
  if (arx != nullptr && arx->DataBase() != nullptr) {
    user.transformBy(arx->DataBase()->getUcsMatrix()->inverse());
  }
  CInformationFace* face = doc->GetInformationFace();
  face->SetCursorCoord(user.x, user.y, withZ ? user.z : 0.0);
  face->Notify();
}
