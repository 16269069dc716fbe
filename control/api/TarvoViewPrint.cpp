// Printing what a control's active view shows into a caller's device context: the entities the display
// holds inside the view are drawn again into a temporary display and its graph units printed at the
// device's millimetre scale.
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoImageApi.h"
#include "control/api/TarvoPlatform_p.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeVector2d.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr double kSmallestView = 0.001;
constexpr COLORREF kWhite = 0xFFFFFF;
// The redraw's dash limits and scales, as a printed page takes them.
constexpr int kMaxDashedLines = 2000;
constexpr double kMinDashLength = -1000.0;
constexpr double kPenScalePerPixelMm = 0.2;

struct ViewArea {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

//! The drawing area the active viewport record shows; false without one or when it is too small.
bool activeViewArea(KvDocArx* doc, ViewArea& area) {
  KcDbObjectPointer<KcDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(), KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  const KcGePoint2d centre = record->centerPoint();
  const double width = record->width(), height = record->height();
  if (width < kSmallestView || height < kSmallestView) {
    return false;
  }
  area = ViewArea{centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
  return true;
}

//! The entities the display holds inside the area, each once, in the display's order.
std::vector<KcDbObjectId> entitiesInView(KvDocArx* doc, const ViewArea& area) {
  std::vector<KcDbObjectId> ids;
  std::set<KcDbObjectId> seen;
  std::unique_ptr<SpaceDataForGet> found(
      KvDisplay::GetFastSelectData(area.x1, area.y1, area.x2, area.y2, doc->DisplayHandle(), 1, true));
  for (SpaceData::stuGraphUnit* unit = found ? found->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    if (seen.insert(id).second) {
      ids.push_back(id);
    }
  }
  return ids;
}

//! Drawing units to page pixels (the printer's page runs from its lower-left corner, y up): the view's
//! lower-left corner goes to the rectangle's, scaled by `scale` pixels a unit.
KcGeMatrix2d toPage(const ViewArea& area, const CRect& rect, int pageHeight, double scale) {
  return KcGeMatrix2d::translation(KcGeVector2d(rect.left, pageHeight - rect.bottom)) * KcGeMatrix2d::rotation(0.0) *
         KcGeMatrix2d::scaling(scale) * KcGeMatrix2d::translation(KcGeVector2d(-area.x1, -area.y1));
}

//! Draws the entities into a temporary display of the rectangle's size and prints its units.
void printEntities(KvDocArx* doc, const std::vector<KcDbObjectId>& ids, const ViewArea& area, CDC* dc,
                   const CRect& rect, const TarvoDevicePage& page, int flag) {
  const double pixelsPerMm = static_cast<double>(page.widthPixels) / page.widthMillimetres;
  const double widthMm = rect.Width() / pixelsPerMm, heightMm = rect.Height() / pixelsPerMm;
  const double scale = pixelsPerMm / std::max((area.x2 - area.x1) / widthMm, (area.y2 - area.y1) / heightMm);
  KvDisplay* display = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  if (display == nullptr) {
    return;
  }
  KvViewData* view = KvDisplay::GetViewData(display);
  view->SetViewSize(rect.Width(), rect.Height(), true);
  view->ZoomW(area.x1, area.y1, area.x2, area.y2);
  KvDisplay::SetBkColor(display, kWhite);
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display, nullptr, doc->DataBase(), kMaxDashedLines,
                                                     kMinDashLength, 1.0, false, -1.0, 0);
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualUnits = nullptr;
  if (KvDisplay::GetDisplayDataAndVirtual(heads, virtualUnits, display, true)) {
    GraphUnitDraw draw(heads, view);
    draw.PrintDraw(kPenScalePerPixelMm * pixelsPerMm, toPage(area, rect, page.heightPixels, scale), scale, pixelsPerMm,
                   dc, rect.Width(), rect.Height(), flag != 0);
  }
  KvDisplay::Release(display);
}

}  // namespace

int TarvoImageApi::PrintEntityInViewToDc(COcxDlg* control, CDC* dc, CRect rect, int flag) {
  const TarvoDevicePage page = TarvoDevicePageOf(dc);
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  ViewArea area;
  if (rect.Width() <= 0 || rect.Height() <= 0 || page.widthPixels <= 0 || page.widthMillimetres <= 0 ||
      doc == nullptr || doc->DataBase() == nullptr || !activeViewArea(doc, area)) {
    return 0;
  }
  const std::vector<KcDbObjectId> ids = entitiesInView(doc, area);
  if (!ids.empty()) {
    printEntities(doc, ids, area, dc, rect, page, flag);
  }
  return 1;
}
