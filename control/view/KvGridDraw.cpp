// The drawing grid of a control's model-space view.
#include "control/view/KvGridDraw.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "base/KvMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

namespace {

constexpr double kMinSpacing = 1e-6;
constexpr double kMaxGap = 900000000.0;
constexpr double kMinGap = 1e-7;
//! The part of a step added at the ends of a grid line run.
constexpr double kSlackPart = 1e-9;
constexpr int kLineGapPixels = 21;
constexpr int kDotGapPixels = 42;
constexpr int kMajorEvery = 5;

std::map<KvDocBase*, std::unique_ptr<KvGridDraw>>& Drawers() {
  static std::map<KvDocBase*, std::unique_ptr<KvGridDraw>> drawers;
  return drawers;
}

//! The spacing after zooming out: the view's least gap `gap` over the smaller spacing, truncated
//! and taken to the nearest multiple of five (at least one), times the y spacing. Negative: none.
double CoarseSpacing(double sx, double sy, double gap) {
  const double smaller = std::min(sx, sy);
  if (smaller >= gap) {
    return 0.0;
  }
  auto k = static_cast<std::int64_t>(gap / smaller);
  const std::int64_t rest = k % kMajorEvery;
  k += rest >= 3 ? kMajorEvery - rest : -rest;
  if (k < 0) {
    return -1.0;
  }
  return sy * static_cast<double>(std::max<std::int64_t>(k, 1));
}

//! `value` taken to a multiple of `step`, upward or downward; a value on a multiple stays.
double ToMultiple(double value, double step, bool up) {
  if (std::fabs(std::fmod(value, step)) <= KvBase::kDblEpsilon) {
    return value;
  }
  return (up ? std::ceil(value / step) : std::floor(value / step)) * step;
}

//! The extent `whole` cut to whole spacings, then to whole groups of five.
double Extent(double whole, double step) {
  const double spaced = whole - std::fmod(whole, step);
  return spaced - std::fmod(spaced, kMajorEvery * step);
}

//! The colour as a true colour.
KcCmColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  KcCmColor colour;
  colour.setRGB(r, g, b);
  return colour;
}

//! A little slack at the ends, so that the last line of a whole extent is not lost to rounding.
double Slack(double step) { return step * kSlackPart; }

void DrawLines(KcGiWorldDraw& draw, const KvGridLayout& grid, bool white) {
  KcGiSubEntityTraits& traits = draw.subEntityTraits();
  KcGiWorldGeometry& geometry = draw.geometry();
  const KcCmColor minor = white ? Rgb(230, 230, 230) : Rgb(20, 20, 20);
  const KcCmColor major = white ? Rgb(200, 200, 200) : Rgb(50, 50, 50);
  int count = 0;
  for (double x = grid.start.x; x <= grid.end.x + Slack(grid.sx); x += grid.sx, ++count) {
    traits.setTrueColor(count % kMajorEvery == 0 ? major : minor);
    geometry.line(KcGePoint2d(x, grid.start.y), KcGePoint2d(x, grid.end.y));
  }
  count = 0;
  for (double y = grid.start.y; y >= grid.end.y - Slack(grid.sy); y -= grid.sy, ++count) {
    traits.setTrueColor(count % kMajorEvery == 0 ? major : minor);
    geometry.line(KcGePoint2d(grid.start.x, y), KcGePoint2d(grid.end.x, y));
  }
}

void DrawDots(KcGiWorldDraw& draw, const KvGridLayout& grid, bool white) {
  KcGiSubEntityTraits& traits = draw.subEntityTraits();
  if (white) {
    traits.setTrueColor(Rgb(10, 10, 10));
  } else {
    traits.setColor(7);
  }
  KcGiWorldGeometry& geometry = draw.geometry();
  for (double x = grid.start.x; x <= grid.end.x + Slack(grid.sx); x += grid.sx) {
    for (double y = grid.start.y; y >= grid.end.y - Slack(grid.sy); y -= grid.sy) {
      geometry.point(KcGePoint3d(x, y, 0.0));
    }
  }
}

bool IsModelSpaceLayout(const KcDbObjectId& layoutId) {
  KvIdListDirectReadObject read(layoutId);
  const KcDbLayout* layout = dynamic_cast<KcDbLayout*>(read.GetObjectW());
  return layout != nullptr && layout->IsModelSpace();
}

KvDabebaseSystemVariable* VariablesOf(const KcDbDatabase* database) {
  return database != nullptr && database->GetImp() != nullptr ? database->GetImp()->SysVar() : nullptr;
}

}  // namespace

std::optional<KvGridLayout> KvGridLayout::For(const KvViewData& view, const KcGePoint2d& snap, bool lines) {
  if (snap.x < kMinSpacing || snap.y < kMinSpacing) {
    return std::nullopt;
  }
  const double u = view.GetUnitsPerPixel();
  const double gap = (lines ? kLineGapPixels : kDotGapPixels) * u;
  if (!(gap <= kMaxGap && gap >= kMinGap)) {
    return std::nullopt;
  }
  KvGridLayout grid;
  grid.sx = snap.x;
  grid.sy = snap.y;
  const double coarse = CoarseSpacing(snap.x, snap.y, gap);
  if (coarse < 0.0) {
    return std::nullopt;
  }
  if (coarse > 0.0) {
    grid.sx = grid.sy = coarse;
  }
  // The grid covers the view with two views' widths to spare on every side, so that a pan of the
  // picture before the next regeneration still shows grid.
  const double longer = std::max(view.GetVxlong(), view.GetVylong());
  const double extent = 6.0 * longer * u;
  const KcGePoint2d corner = view.VpointToDpoint(KcGePoint2d(-2.0 * longer, -2.0 * longer));
  grid.start.x = ToMultiple(corner.x, grid.sx, true);
  grid.start.y = ToMultiple(corner.y, grid.sy, false);
  grid.end.x = grid.start.x + Extent(extent, grid.sx);
  grid.end.y = grid.start.y - Extent(extent, grid.sy);
  return grid;
}

KvGridDraw::KvGridDraw(COcxDlg* control) : m_pControl(control) {}

KvGridDraw::~KvGridDraw() = default;

void KvGridDraw::WordDrawBackGround(const KcDbDatabase* database, KcGiWorldDraw* worldDraw, KcDbObjectId layoutId) {
  auto* doc = m_pControl != nullptr ? dynamic_cast<KvDocArx*>(m_pControl->GetDocument()) : nullptr;
  if (worldDraw == nullptr || doc == nullptr || database != doc->DataBase() || !IsModelSpaceLayout(layoutId)) {
    return;
  }
  KvDabebaseSystemVariable* variables = VariablesOf(database);
  std::int32_t mode = 0;
  KcGePoint2d snap;
  if (variables == nullptr || !variables->GetSysVar(u"GRIDMODE", mode) || mode == 0 ||
      !variables->GetSysVar(u"SNAPUNIT", snap)) {
    return;
  }
  const KvViewData* view = KvDisplay::GetViewData(doc->DisplayHandle());
  const bool lines = Tarvo52::Data().m_drawGridLine;
  const std::optional<KvGridLayout> grid = view != nullptr ? KvGridLayout::For(*view, snap, lines) : std::nullopt;
  if (!grid) {
    return;
  }
  const bool white = worldDraw->subEntityTraits().isMarkerWhite();
  if (lines) {
    DrawLines(*worldDraw, *grid, white);
  } else {
    DrawDots(*worldDraw, *grid, white);
  }
}

bool KvGridDraw::TouchViewport() {
  auto* doc = m_pControl != nullptr ? dynamic_cast<KvDocArx*>(m_pControl->GetDocument()) : nullptr;
  KvLayoutViewportComponent* component = doc != nullptr ? doc->GetViewprotComponent() : nullptr;
  if (component == nullptr || !doc->IsModelSpace() || doc->DataBase() == nullptr) {
    return false;
  }
  const KcDbObjectId viewport = component->ActiveViewRecordId();
  if (viewport.isNull()) {
    return false;
  }
  {
    CNoRecordUndoManager noUndo(doc->DataBase()->GetImp()->UndoController(), false);
    KcDbObjectPointer<KcDbObject> record(viewport, KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      return false;
    }
    record->assertWriteEnabled(true, true, true);
  }
  // Closing a modified view record redraws the view but regenerates it only when its window moved
  // far: the grid is part of the regenerated picture, so the layout is regenerated here.
  Kv::Regen(doc->KcApDoc());
  return true;
}

KvGridDraw* KvGridDraw::Of(KvDocBase* doc) {
  if (KvGridDraw* found = Find(doc)) {
    return found;
  }
  auto* control = dynamic_cast<COcxDoc*>(doc);
  if (control == nullptr || control->DataBase() == nullptr) {
    return nullptr;
  }
  auto drawer = std::make_unique<KvGridDraw>(control->GetOwner());
  control->DataBase()->addReactor(drawer.get());
  return (Drawers()[doc] = std::move(drawer)).get();
}

KvGridDraw* KvGridDraw::Find(KvDocBase* doc) {
  const auto it = Drawers().find(doc);
  return it != Drawers().end() ? it->second.get() : nullptr;
}

bool KvGridDraw::IsShown(KvDocBase* doc) {
  auto* control = dynamic_cast<KvDocArx*>(doc);
  KvDabebaseSystemVariable* variables = control != nullptr ? VariablesOf(control->DataBase()) : nullptr;
  std::int32_t mode = 0;
  return Find(doc) != nullptr && variables != nullptr && variables->GetSysVar(u"GRIDMODE", mode) && mode != 0;
}

void KvGridDraw::Release(KvDocBase* doc) {
  const auto it = Drawers().find(doc);
  if (it == Drawers().end()) {
    return;
  }
  if (auto* control = dynamic_cast<KvDocArx*>(doc); control != nullptr && control->DataBase() != nullptr) {
    control->DataBase()->removeReactor(it->second.get());
  }
  Drawers().erase(it);
}
