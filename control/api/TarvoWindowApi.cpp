// The facade's members for control instances, windows and coordinates.
#include "control/api/TarvoWindowApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoViewAccess_p.h"
#include "control/api/TarvoViewHooks.h"
#include "control/api/TarvoWindowPlatform_p.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KvViewArx.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewData.h"

#include <cmath>
#include <limits>

namespace {

using namespace TarvoViewAccess;

bool IsLiveControl(const COcxDlg* control) {
  const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  return control != nullptr && instances != nullptr && instances->Contains(control);
}

//! Redraws the command bars and the window with its children; nothing without a window.
void RedrawControl(COcxDlg* control) {
  if (!control->HasValidWindow()) {
    return;
  }
  if (auto redrawBars = TarvoViewHooks::Installed().redrawCommandBars) {
    redrawBars(control);
  } else {
    control->RedrawCommandBars();
  }
  control->RedrawFrame();
}

}  // namespace

TarvoViewHooks& TarvoViewHooks::Installed() {
  static TarvoViewHooks hooks;
  return hooks;
}

COcxDlg* TarvoWindowApi::GetCurOcxHandle() { return OrCurrent(nullptr); }

COcxDlg* TarvoWindowApi::SetCurOcxHandle(COcxDlg* control) {
  COcxDlg* previous = GetCurOcxHandle();
  if (IsLiveControl(control) && control->GetDocument() != nullptr) {
    Kv::SetActiveDoc(control->GetDocument());
  }
  return previous;
}

void TarvoWindowApi::getAllTarvo(std::vector<COcxDlg*>& controls) {
  if (const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances) {
    controls.insert(controls.end(), instances->Controls().begin(), instances->Controls().end());
  }
}

void TarvoWindowApi::InitParentTarvo(COcxDlg* child, COcxDlg* parent) {
  if (child != nullptr) {
    child->SetParentControl(parent);
  }
}

COcxDlg* TarvoWindowApi::getParentTarvo(COcxDlg* control) {
  COcxDlg* parent = control != nullptr ? control->GetParentControl() : nullptr;
  return IsLiveControl(parent) ? parent : nullptr;
}

CWnd* TarvoWindowApi::GetTarvoWnd(COcxDlg* control) {
  control = OrCurrent(control);
  return control != nullptr ? TarvoWindowPlatform::WindowObject(control->GetSafeHwnd()) : nullptr;
}

KvViewBase* TarvoWindowApi::GetTarvoView(COcxDlg* control) {
  const KvDocBase* doc = DocumentOf(OrCurrent(control));
  return doc != nullptr ? doc->GetView() : nullptr;
}

CPoint TarvoWindowApi::DocToViewCoord(COcxDlg* control, const KcGePoint3d& point) {
  const KvViewData* view = ViewDataOf(control);
  if (view == nullptr) {
    return CPoint(0, 0);
  }
  return CPoint(view->Display_DxToVVx(point.x, point.y), view->Display_DyToVVy(point.x, point.y));
}

KcGePoint3d TarvoWindowApi::ViewToDocCoord(COcxDlg* control, const CPoint& pixel) {
  const KvViewData* view = ViewDataOf(control);
  if (view == nullptr) {
    return KcGePoint3d(0, 0, 0);
  }
  const double x = pixel.x;
  const double y = pixel.y;
  return KcGePoint3d(view->VxToDx(x, y), view->VyToDy(x, y), 0);
}

long TarvoWindowApi::DocLongToViewCoord(COcxDlg* control, double length) {
  const KvViewData* view = ViewDataOf(control);
  if (view == nullptr) {
    return 0;
  }
  const double pixels = std::trunc(length / view->GetUnitsPerPixel());
  constexpr double kMost = static_cast<double>(std::numeric_limits<long>::max());
  constexpr double kLeast = static_cast<double>(std::numeric_limits<long>::min());
  if (std::isnan(pixels)) {
    return 0;
  }
  return pixels >= kMost    ? std::numeric_limits<long>::max()
         : pixels <= kLeast ? std::numeric_limits<long>::min()
                            : static_cast<long>(pixels);
}

double TarvoWindowApi::ViewLongToDocCoord(COcxDlg* control, long pixels) {
  const KvViewData* view = ViewDataOf(control);
  return view != nullptr ? static_cast<double>(pixels) * view->GetUnitsPerPixel() : 0.0;
}

void TarvoWindowApi::UpdateDisplay(COcxDlg* control) {
  control = OrCurrent(control);
  Repaint(DocumentOf(control), DisplayOf(control));
}

void TarvoWindowApi::ReDraw(COcxDlg* control) {
  if (control != nullptr) {
    RedrawControl(control);
    return;
  }
  std::vector<COcxDlg*> controls;
  getAllTarvo(controls);
  for (COcxDlg* each : controls) {
    RedrawControl(each);
  }
}

void TarvoWindowApi::SetUcs(COcxDlg* control, double x, double y, double z) {
  if (KcDbDatabase* database = DatabaseOf(OrCurrent(control))) {
    database->GetImp()->setUcsMatrix(KcGeMatrix3d::translation(KcGeVector3d(x, y, z)));
  }
}

void TarvoWindowApi::SetUcsMatrix(COcxDlg* control, const KcGeMatrix3d& matrix) {
  control = OrCurrent(control);
  KcDbDatabase* database = DatabaseOf(control);
  if (database == nullptr) {
    return;
  }
  database->GetImp()->setUcsMatrix(matrix);
  if (KvDisplay* display = DisplayOf(control)) {
    KvDisplay::InvalidateTempObjectBufer(display);
  }
}

int TarvoWindowApi::SuddenExit(COcxDlg* control) {
  if (control == nullptr) {
    return IsSystemLeaving() ? 1 : 0;
  }
  const KvDocBase* doc = DocumentOf(control);
  return doc != nullptr && doc->IsFastExit() ? 1 : 0;
}

void TarvoWindowApi::DisableExitProcess(bool on) { Tarvo52::Data().m_disableExitProcess = on ? 1 : 0; }

int TarvoWindowApi::IsInstalledTarvoXOcx() { return TarvoWindowPlatform::IsControlShellInstalled() ? 1 : 0; }

void TarvoWindowApi::setDefalutViewSize(COcxDlg* control, int width, int height) {
  if (KvViewArx* view = ViewOf(control)) {
    view->Settings().defaultWidth = width;
    view->Settings().defaultHeight = height;
  }
}
