// The kernel's callbacks into the control core.
#include "control/api/KernelInterface.h"

#include "control/api/CKvPrintGraphData.h"
#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoStartupParts.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/KvWebFiles.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"

#include "base/KvConstants.h"
#include "base/KvDebug.h"

#include "afx/core/afxcodepage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TarvoCallbacks {

COcxDlg* ControlOf(const KvDocBase* doc) {
  const TarvoData& data = Tarvo52::Data();
  return data.m_instances ? data.m_instances->FindByDocument(doc) : nullptr;
}

HCURSOR CurrentCursor(KvDocBase* doc) { return doc ? doc->GetCurrentCursor() : nullptr; }

HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor) {
  if (doc == nullptr) {
    return nullptr;
  }
  const HCURSOR current = cursor ? cursor : doc->GetDefaultCursor();
  doc->SetCurrentCursor(current);
  return TarvoCorePlatform::SetSystemCursor(current);
}

}  // namespace TarvoCallbacks

namespace {

//! The drawing pass of a page printed from a view.
constexpr auto kPrintRegenType = static_cast<KcGiRegenType>(4);

//! The corners of a view in drawing coordinates.
struct ViewCorners {
  KcGePoint2d lowerLeft, upperRight, upperLeft, lowerRight;
};

ViewCorners CornersOf(const KvViewData& view) {
  const double width = view.GetVxlong(), height = view.GetVylong();
  return {view.VpointToDpoint(KcGePoint2d(0, height - 1)), view.VpointToDpoint(KcGePoint2d(width, 0)),
          view.VpointToDpoint(KcGePoint2d(0, 0)), view.VpointToDpoint(KcGePoint2d(width, height - 1))};
}

//! The entities the display's spatial index holds within the corners' extents, each once, in the
//! order the index gives them.
std::vector<KcDbObjectId> EntitiesAround(const ViewCorners& c, KvDisplay* display) {
  const double xs[] = {c.lowerLeft.x, c.upperRight.x, c.upperLeft.x, c.lowerRight.x};
  const double ys[] = {c.lowerLeft.y, c.upperRight.y, c.upperLeft.y, c.lowerRight.y};
  const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
  const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
  std::unique_ptr<SpaceDataForGet> found(
      KvDisplay::GetFastSelectData(*minX, *minY, *maxX, *maxY, display, SpaceData::kCrossing, false));
  std::vector<KcDbObjectId> ids;
  std::set<KcDbObjectId> seen;
  for (const SpaceData::stuGraphUnit* unit = found ? found->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    if (!id.isNull() && seen.insert(id).second) {
      ids.push_back(id);
    }
  }
  return ids;
}

//! A temporary display of the page's size showing the view's window with the view's twist and
//! settings; null when it cannot be made.
KvDisplay* PageDisplay(const KvViewData& source, const ViewCorners& c, double width, double height) {
  const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  if (w < 1 || h < 1) {
    return nullptr;
  }
  KvDisplay* page = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  if (page == nullptr) {
    return nullptr;
  }
  KvViewData* view = KvDisplay::GetViewData(page);
  double arcDensity = 0.0;
  bool highQuality = false;
  source.GetViewSettings(arcDensity, highQuality);
  view->SetViewSettings(arcDensity, highQuality);
  double twist = source.GetTwist();
  if (!view->SetViewSize(w, h, true) ||
      !view->ZoomW(c.lowerLeft.x, c.lowerLeft.y, c.upperRight.x, c.upperRight.y, &twist)) {
    KvDisplay::Release(page);
    return nullptr;
  }
  return page;
}

//! Drawing units to page pixels: the page view's drawing-to-pixel mapping (pixels counted up from its
//! bottom edge) moved to the rectangle's corner.
KcGeMatrix2d ToPage(const KvViewData& view, double x1, double y1) {
  const KcGeMatrix3d m = KcGeMatrix3d::translation(KcGeVector3d(x1, y1, 0.0)) * view.getVToDMatrix().inverse();
  KcGeMatrix2d page;
  for (unsigned row = 0; row < 2; ++row) {
    page.entry[row][0] = m.entry[row][0];
    page.entry[row][1] = m.entry[row][1];
    page.entry[row][2] = m.entry[row][3];
  }
  return page;
}

//! What every entity of one page is printed with.
struct PagePrint {
  CDC* dc;
  KcGeMatrix2d toPage;
  double lineweightFactor;
  double pixelsPerMillimetre;
  double pixelsPerUnit;
  double linetypeFactor;
  bool showLineweights;
};

//! Draws the entity into a print graph of the page display and prints that into the device.
void PrintEntity(const KcDbObjectId& id, KvDisplay* page, const PagePrint& print) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  CKvPrintGraphData graph(page);
  {
    EntityWorldDrawOption option(&graph, entity->database(), false, false, false, print.linetypeFactor,
                                 kPrintRegenType);
    option.WorldDraw(entity.object());
  }
  if (graph.Head() == nullptr) {
    return;
  }
  GraphUnitDraw draw({graph.Head()}, KvDisplay::GetViewData(page));
  draw.PrintDraw(print.lineweightFactor, print.toPage, print.pixelsPerUnit, print.pixelsPerMillimetre, print.dc, -1, -1,
                 print.showLineweights);
}

}  // namespace

void KernelInterface::DrawViewToDC(KvDisplay* display, CDC* dc, double x1, double y1, double x2, double y2, double a,
                                   double b) {
  const KvViewData* view = KvDisplay::GetViewData(display);
  if (view == nullptr || dc == nullptr) {
    return;
  }
  const ViewCorners corners = CornersOf(*view);
  const double drawingWidth = corners.upperRight.x - corners.lowerLeft.x;
  if (std::fabs(x2 - x1) <= KvConst::kZeroTol || std::fabs(drawingWidth) <= KvConst::kZeroTol ||
      std::fabs(y2 - y1) <= KvConst::kZeroTol) {
    return;
  }
  const std::vector<KcDbObjectId> ids = EntitiesAround(corners, display);
  if (ids.empty()) {
    return;
  }
  KvDisplay* page = PageDisplay(*view, corners, x2 - x1, y2 - y1);
  if (page == nullptr) {
    return;
  }
  const PagePrint print{dc,
                        ToPage(*KvDisplay::GetViewData(page), x1, y1),
                        a,
                        b,
                        (x2 - x1) / drawingWidth,
                        view->GetDlongToLlongDoubleForViewPortLineType(),
                        KvDisplay::GetIsShowWidth(display)};
  for (const KcDbObjectId& id : ids) {
    PrintEntity(id, page, print);
  }
  KvDisplay::Release(page);
}

int KernelInterface::FetchWebFile(CString url, CString& localFile) {
  return KvWebFiles::DownLoadWebFile(url, localFile, false) ? 1 : 0;
}

int KernelInterface::FreeControl(KvDocBase* doc) {
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  if (control == nullptr) {
    return 1;
  }
  if (doc == Kv::ActiveDoc()) {
    COcxDlg* other = Tarvo52::Data().m_instances->FirstOther(control);
    Kv::SetActiveDoc(other ? other->GetDocument() : nullptr);
    Kv::BugObj().OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(), __LINE__);
    Kv::BugObj().OutInfoEndNoFormat(u"FreeTarvoMem SetCurOcxHandle");
  }
  control->DestroyControlWindow();
  Tarvo52::Data().m_instances->Free_ctl(control);
  return 1;
}

HCURSOR KernelInterface::GetCurrentCursor(KvDocBase* doc) { return TarvoCallbacks::CurrentCursor(doc); }

HCURSOR KernelInterface::SetViewCursor(KvDocBase* doc, HCURSOR cursor) {
  return TarvoCallbacks::SetViewCursor(doc, cursor);
}

HCURSOR KernelInterface::SetViewCursorByIndex(KvDocBase* doc, unsigned index) {
  // Indexes 1 to 30 name the shared cursors; any other selects none, which shows the document's
  // default cursor.
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  const bool named = resources != nullptr && index >= 1 && index <= KvResourcesManager::kCursorCount;
  return TarvoCallbacks::SetViewCursor(doc, named ? resources->GetCursor(static_cast<int>(index) - 1) : nullptr);
}

int KernelInterface::ClearSelection(KvDocBase* doc) {
  // No document: the current control's selection; a document of no control has none.
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  if (doc != nullptr && control == nullptr) {
    return 0;
  }
  return Tarvo::ClearCurrentSelect(control, 0);
}

PCXSTR KernelInterface::LanguageText(const char* key, PCXSTR /*def*/) {
  const auto& text = TarvoStartupParts::Installed().languageText;
  if (key == nullptr || !text) {
    return nullptr;
  }
  return text(afx::ToWide(key, -1, afx::GetACP()));
}

CString& KernelInterface::LanguageKey(CString& key) {
  const auto& code = TarvoStartupParts::Installed().languageCode;
  if (code) {
    key = code();
  }
  return key;
}

void KernelInterface::IgnoredNotification(void* /*data*/) {}

void KernelInterface::DrawTwinkle(KvDocBase* doc, CDC* dc) {
  if (const auto draw = TarvoViewHooks::Installed().drawTwinkle) {
    draw(doc, dc);
  }
}

bool KernelInterface::AskWhetherToConvertTz() { return CTarvoSystemEventManager::Instance().AskWhetherToConvertTz(); }

int KernelInterface::PostConvertTzEvent(HWND wnd, int event, int param) {
  if (TarvoCorePlatform::IsWindowHandle(wnd)) {
    CStringA line;
    line.Format("event:%d,param:%d", event, param);
    Kv::WriteLogNew(std::string(line.GetString()), "convertTzEvent");
    TarvoCorePlatform::PostToWindow(wnd, kConvertTzMessage, static_cast<WPARAM>(event), static_cast<LPARAM>(param));
  }
  return 1;
}
