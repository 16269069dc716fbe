// The PDF export module: layouts into pages.
#include "dwgbridge/export/KvPdfExporter.h"

#include "dwgbridge/export/KvDwfModules.h"
#include "dwgbridge/export/KvExportSource.h"
#include "dwgbridge/export/KvPdfDocument.h"
#include "dwgbridge/export/KvPdfUnitPainter.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "kit/OdError.h"
#include "kit/OdRxModule.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Turns an export request into a PDF in memory, then writes it to the caller's stream. exportPdf
// checks the request, resolves each layout name with SpaceOfLayout and passes the block record to
// AddPage, which converts millimetres to points and has PaintSpace fill one content stream.
// PaintSpace collects the entities and their extents, fits them to the printable area, has the
// kernel build graph units in a temporary display and paints those units. No state is kept between
// exports; the document and the display live only as long as the call that uses them.
const OdChar* const kPdfModuleName = u"TD_PdfExport";
constexpr double kPointsPerMm = 72.0 / 25.4;
//! Points of one hundredth of a millimetre of lineweight.
constexpr double kPointsPerLineweight = kPointsPerMm / 100.0;
//! The kernel's space type of displays that only paint.
constexpr int kPaintOnlySpace = 2;
//! The view the units are built for has this many pixels per page point (curves and patterns are
//! made as fine as a 288 dpi picture of the page), at most kLargestView a side.
constexpr double kViewPixelsPerPoint = 4.0;
// The finest resolution holds for pages up to 4096 points a side (16384 / 4, about 1445 mm);
// larger ones get fewer pixels per point.
constexpr double kLargestView = 16384.0;
constexpr double kSmallestView = 16.0;
//! A window this small or smaller (drawing units) is widened to it.
constexpr double kSmallestWindow = 1e-6;
//! The page a page value that is not a size falls back to (landscape A4).
constexpr double kFallbackWidth = 297.0, kFallbackHeight = 210.0;

// The comparison is false for NaN and isfinite refuses infinity, so a bad page value can't reach
// the scale computation.
double sizeOr(double value, double fallback) { return value > 0.0 && std::isfinite(value) ? value : fallback; }
double marginOf(double value) { return value > 0.0 && std::isfinite(value) ? value : 0.0; }

std::vector<KcDbObjectId> entitiesOf(const KcDbObjectId& space) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(space, KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (record.openStatus() == Kcad::eOk && record->newIterator(it, true, true) == Kcad::eOk && it) {
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      if (it->getEntityId(id) == Kcad::eOk) {
        ids.push_back(id);
      }
    }
  }
  // An iterator exists only if newIterator made one; deleting null does nothing. The record stays
  // open until the function returns, so it outlives its iterator.
  delete it;
  return ids;
}

//! The union of the entities' geometric extents (x1, y1, x2, y2); false when none has finite ones.
bool extentsOf(const std::vector<KcDbObjectId>& ids, double box[4]) {
  bool any = false;
  // Entities that can't be opened or have no finite extents are passed over here but stay in the
  // id list, so they are still handed to the kernel for drawing.
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(extents) != Kcad::eOk) {
      continue;
    }
    const KcGePoint3d a = extents.minPoint(), b = extents.maxPoint();
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
      continue;
    }
    // The first usable box replaces the start values instead of being merged with them. Otherwise
    // a lone entity from 100 to 200 would give 0 to 200, pulling the origin into the page.
    box[0] = any ? std::min(box[0], a.x) : a.x;
    box[1] = any ? std::min(box[1], a.y) : a.y;
    box[2] = any ? std::max(box[2], b.x) : b.x;
    box[3] = any ? std::max(box[3], b.y) : b.y;
    any = true;
  }
  return any;
}

//! A display of the kernel released with the object.
class TemporaryDisplay {
 public:
  TemporaryDisplay() : m_display(KvDisplay::InitDisplay(nullptr, kPaintOnlySpace)) {}
  ~TemporaryDisplay() {
    if (m_display) {
      KvDisplay::Release(m_display);
    }
  }
  // A copy would release the same display a second time.
  TemporaryDisplay(const TemporaryDisplay&) = delete;
  TemporaryDisplay& operator=(const TemporaryDisplay&) = delete;
  KvDisplay* display() const { return m_display; }

 private:
  KvDisplay* m_display;
};

//! What a page shows: the window of drawing units and the map onto the page's points.
struct PageFit {
  double window[4];
  KvPdfUnitPainter::Map map;
  int viewWidth, viewHeight;
};

// Width and height must be positive, which PaintSpace checks first. Example: extents (0, 0) to
// (100, 50) in a 400 by 400 area at (10, 10) give scale min(4, 8) = 4, a window from (0, -25) to
// (100, 75), c = 10 and f = 110. The extents then land on (10, 110) to (410, 310), centred in
// height.
PageFit fitPage(double x1, double y1, double x2, double y2, double left, double bottom, double width, double height) {
  // A horizontal line or a single point has no height; the minimum keeps the divisions below from
  // dividing by zero, and the other side then sets the scale.
  double ew = std::max(x2 - x1, kSmallestWindow), eh = std::max(y2 - y1, kSmallestWindow);
  const double scale = std::min(width / ew, height / eh);
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // The window grows on its looser side to the proportions of the area, so view and page show the
  // same section at one scale.
  ew = width / scale;
  eh = height / scale;
  PageFit fit;
  fit.window[0] = cx - ew / 2;
  fit.window[1] = cy - eh / 2;
  fit.window[2] = cx + ew / 2;
  fit.window[3] = cy + eh / 2;
  fit.map.a = scale;
  fit.map.b = 0;
  fit.map.c = left - fit.window[0] * scale;
  fit.map.d = 0;
  fit.map.e = scale;
  fit.map.f = bottom - fit.window[1] * scale;
  // One factor serves both sides, which keeps the view's proportions apart from rounding and the
  // lower limit. An area of 842 by 595 points gives 3368 by 2380 pixels.
  const double pixels = std::min(kViewPixelsPerPoint, kLargestView / std::max(width, height));
  fit.viewWidth = static_cast<int>(std::clamp(std::round(width * pixels), kSmallestView, kLargestView));
  fit.viewHeight = static_cast<int>(std::clamp(std::round(height * pixels), kSmallestView, kLargestView));
  return fit;
}

class KvPdfExportModule : public OdPdfExportModule {
 public:
  OdPdfExporterPtr create() override { return OdPdfExporterPtr(new KvPdfExporter); }
};

OdRxModule* newPdfModule() { return new KvPdfExportModule; }

}  // namespace

KcDbObjectId KvPdfExporter::SpaceOfLayout(KcDbDatabase* database, const OdString& name) {
  const CString layoutName(name.c_str());
  KcDbDictionary* layouts = nullptr;
  KcDbObjectId layoutId;
  if (database->getLayoutDictionary(layouts, KcDb::kForRead) == Kcad::eOk && layouts) {
    // The result is not tested: a name that isn't found leaves the id null, which the check below
    // catches.
    layouts->getAt(layoutName.GetString(), layoutId);
    layouts->close();
  }
  KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
  if (!layoutId.isNull() && layout.openStatus() == Kcad::eOk && !layout->getBlockTableRecordId().isNull()) {
    return layout->getBlockTableRecordId();
  }
  return layoutName.CompareNoCase(u"Model") == 0 ? database->modelSpace() : KcDbObjectId();
}

bool KvPdfExporter::PaintSpace(KvPageSink& out, KcDbDatabase* database, const KcDbObjectId& space, double left,
                               double bottom, double width, double height, const PaintStyle& style,
                               KvPdfUnitPainter::Map* used) {
  double box[4] = {0, 0, 0, 0};
  const std::vector<KcDbObjectId> ids = space.isNull() ? std::vector<KcDbObjectId>() : entitiesOf(space);
  // Written as a negation so that NaN sizes are refused too. Margins that use up the paper end
  // here as well.
  if (!(width > 0 && height > 0) || !extentsOf(ids, box)) {
    return false;
  }
  const PageFit fit = fitPage(box[0], box[1], box[2], box[3], left, bottom, width, height);
  // Set before the display is made, so the caller may have the map even when false is returned
  // later.
  if (used) {
    *used = fit.map;
  }
  TemporaryDisplay temporary;
  KvViewData* view = temporary.display() ? KvDisplay::GetViewData(temporary.display()) : nullptr;
  if (!view) {
    return false;
  }
  // Size and window are set before the entities are drawn, because the units are built for this
  // view.
  view->SetViewSize(fit.viewWidth, fit.viewHeight, true);
  view->ZoomW(fit.window[0], fit.window[1], fit.window[2], fit.window[3]);
  view->ReCalcData(-1.0, -1.0, 1.0, true);
  view->SetBkColor(style.paper);
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, temporary.display(), nullptr, database, 2000, -1000.0, 1.0,
                                                     false, -1.0, 0);
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (!KvDisplay::GetDisplayDataAndVirtual(heads, virtualChain, temporary.display(), true)) {
    return false;
  }
  KvPdfUnitPainter painter(out, fit.map, style.colourPolicy, style.unitsPerLineweight);
  painter.SetPaper(style.paper);
  // The heads are plain pointers obtained from the temporary display, so painting has to finish
  // before that display is released at the end of the function.
  painter.Paint(heads);
  return true;
}

void KvPdfExporter::AddPage(KvPdfDocument& document, KcDbDatabase* database, const KcDbObjectId& space,
                            const PDFPageParams& page, int colourPolicy) {
  const double width = sizeOr(page.paperWidth, kFallbackWidth) * kPointsPerMm;
  const double height = sizeOr(page.paperHeight, kFallbackHeight) * kPointsPerMm;
  const double left = marginOf(page.leftMargin) * kPointsPerMm, right = marginOf(page.rightMargin) * kPointsPerMm;
  const double bottom = marginOf(page.bottomMargin) * kPointsPerMm, top = marginOf(page.topMargin) * kPointsPerMm;
  KvPdfContent content;
  PaintStyle style;
  style.colourPolicy = colourPolicy;
  style.unitsPerLineweight = kPointsPerLineweight;
  // The result is ignored on purpose of the page count: a layout with nothing to show still yields
  // a page, left empty.
  PaintSpace(content, database, space, left, bottom, width - left - right, height - top - bottom, style);
  document.AddPage(width, height, content);
}

OdUInt32 KvPdfExporter::exportPdf(const PDFExportParams& params) {
  if (!params.database) {
    return kNoDatabase;
  }
  KcDbDatabase* database = KvExportSource::ProgramOf(params.database);
  if (!database) {
    return kNoSourceDrawing;
  }
  if (params.output.isNull()) {
    return kNoOutput;
  }
  const bool zoomToExtents = (params.flags & PDFExportParams::kZoomToExtentsMode) != 0;
  // With three layouts and two page parameters this fails unless the zoom flag is set; with the
  // flag, the third page takes the default parameters.
  if (!zoomToExtents && params.pageParams.size() < params.layouts.size()) {
    return PDFExportParams::kNoPageParameters;
  }
  KvPdfDocument document;
  for (std::size_t i = 0; i < params.layouts.size(); ++i) {
    const PDFPageParams page = i < params.pageParams.size() ? params.pageParams[i] : PDFPageParams();
    AddPage(document, database, SpaceOfLayout(database, params.layouts[i]), page, params.colorPolicy);
  }
  if (document.PageCount() == 0) {
    // A file without a page is no PDF: the default page, empty.
    AddPage(document, database, KcDbObjectId(), params.pageParams.empty() ? PDFPageParams() : params.pageParams[0],
            params.colorPolicy);
  }
  KvPdfInfo info;
  info.title = params.title.c_str();
  info.author = params.author.c_str();
  info.subject = params.subject.c_str();
  info.keywords = params.keywords.c_str();
  info.creator = params.creator.c_str();
  info.producer = params.producer.c_str();
  // The file is complete in memory before the first byte goes out, so the checks above return
  // without touching the output.
  const std::string bytes = document.Build(info, params.version > 0 ? static_cast<int>(params.version) : 16);
  try {
    constexpr std::size_t kChunk = 1u << 24;
    // putBytes takes a 32-bit count, so the bytes go out in pieces of at most 16 MiB; 40 MiB
    // become 16, 16 and 8.
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
      params.output->putBytes(bytes.data() + at, static_cast<OdUInt32>(std::min(kChunk, bytes.size() - at)));
    }
  } catch (const OdError&) {
    return kWriteFailed;
  }
  return kOk;
}

OdString KvPdfExporter::exportPdfErrorCode(OdUInt32 error) {
  switch (error) {
    case kOk:
      return u"No error";
    case kNoDatabase:
      return u"No drawing database given";
    case kNoSourceDrawing:
      return u"The drawing the kit copy was made from is not known";
    case kNoOutput:
      return u"No output file";
    case kWriteFailed:
      return u"The output file could not be written";
    // The kit's own number shares this switch with the exporter's 0 to 4, so a new error number
    // must differ from it.
    case PDFExportParams::kNoPageParameters:
      return u"Page parameters are missing";
    default:
      return u"Unknown error";
  }
}

void KvRegisterExportModules() {
  odrxRegisterModuleFactory(kPdfModuleName, &newPdfModule);
  KvRegisterDwfModules();
}
