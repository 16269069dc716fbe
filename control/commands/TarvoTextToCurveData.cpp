// Text to curves through an off-screen drawing of the text.
#include "control/commands/TarvoTextToCurveData.h"

#include "control/api/TarvoLinetypeApi.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"
#include "kernel/core/SpaceData.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeNurbCurve2d.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace SpaceData;

namespace {

//! The off-screen view the text is fitted into.
constexpr int kViewPixels = 2000;
//! Draw settings of the pass: no cached result, texts as curves, no drag, scale 1, regeneration 4.
constexpr double kTraitsScale = 1.0;
constexpr KcGiRegenType kRegenType = kKcGiRenderCommand;
//! A cubic segment is sampled to 1 % of its control box, never finer than this.
constexpr double kSmallestSegment = 1e-7;

KcDbPolyline* newPolyline() { return new KcDbPolyline(); }

void appendVertex(KcDbPolyline* polyline, const KcGePoint2d& p) { polyline->addVertexAt(polyline->numVerts(), p); }

void collectStroke(const stuStrokeUnit& unit, KcArray<void*>& out) {
  if (unit.m_nNodeKind == stuStrokeUnit::kArc) {
    const double* arc = unit.Arc();
    out.append(new KcDbArc(KcGePoint3d(arc[0], arc[1], 0.0), arc[2], arc[3], arc[4]));
    return;
  }
  KcDbPolyline* polyline = newPolyline();
  KcGePoint2d line[2];
  const KcGePoint2d* pts = unit.Points(line);
  for (int32_t i = 0; i < unit.m_nPoints; ++i) {
    appendVertex(polyline, pts[i]);
  }
  out.append(polyline);
}

bool samePoint(const KcGePoint2d& a, const KcGePoint2d& b) { return a.isEqualTo(b, KcGeContext::gTol); }

//! Whether `p` lies on the segment a-b within the global tolerance.
bool onChord(const KcGePoint2d& p, const KcGePoint2d& a, const KcGePoint2d& b) {
  const KcGeVector2d ab = b - a;
  const double length = ab.length();
  const double eps = KcGeContext::gTol.equalPoint();
  if (length <= eps) {
    return samePoint(p, a);
  }
  const KcGeVector2d ap = p - a;
  const double along = ap.dotProduct(ab) / length;
  const double across = std::fabs(ap.x * ab.y - ap.y * ab.x) / length;
  return across <= eps && along >= -eps && along <= length + eps;
}

//! The polyline of one cubic segment p0 p1 p2 p3, or null when sampling gives nothing.
KcDbPolyline* cubicPolyline(const KcGePoint2d& p0, const KcGePoint2d& p1, const KcGePoint2d& p2,
                            const KcGePoint2d& p3) {
  // A straight edge: either the form (start, end, start, end) or control points on the chord.
  if (samePoint(p0, p2) && samePoint(p1, p3)) {
    KcDbPolyline* line = newPolyline();
    appendVertex(line, p0);
    appendVertex(line, p1);
    return line;
  }
  if (onChord(p1, p0, p3) && onChord(p2, p0, p3)) {
    KcDbPolyline* line = newPolyline();
    appendVertex(line, p0);
    appendVertex(line, p3);
    return line;
  }
  KcArray<KcGePoint2d> control;
  for (const KcGePoint2d& p : {p0, p1, p2, p3}) {
    control.append(p);
  }
  KcArray<double> knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) {
    knots.append(k);
  }
  KcGeNurbCurve2d curve;
  curve.set(3, knots, control, KcArray<double>());
  const double minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
  const double minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
  const double size = std::max({maxX - minX, maxY - minY, kSmallestSegment});
  KcArray<KcGePoint2d> samples;
  KcArray<double> params;
  curve.InnerGetSamplePoints(size / 100.0, samples, params);
  if (samples.isEmpty()) {
    return nullptr;
  }
  KcDbPolyline* polyline = newPolyline();
  for (int i = 0; i < samples.length(); ++i) {
    appendVertex(polyline, samples[i]);
  }
  return polyline;
}

//! One contour: a start point, then groups of three points, each a cubic segment from the previous
//! end. The kernel keeps outline points in drawing units, so no view conversion is needed here.
void collectContour(const std::vector<KcGePoint2d>& contour, KcArray<void*>& out) {
  if (contour.size() <= 2) {
    return;
  }
  const KcGePoint2d start = contour[0];
  KcGePoint2d p0 = start;
  for (size_t i = 1; i + 3 <= contour.size(); i += 3) {
    const KcGePoint2d& p1 = contour[i];
    const KcGePoint2d& p2 = contour[i + 1];
    const KcGePoint2d& p3 = contour[i + 2];
    KcDbPolyline* polyline = cubicPolyline(p0, p1, p2, p3);
    if (polyline) {
      if (i + 3 == contour.size()) {
        appendVertex(polyline, start);
      }
      out.append(polyline);
    }
    p0 = p3;
  }
}

bool isText(const KcDbEntity* entity) { return KcDbText::cast(entity) || KcDbMText::cast(entity); }

}  // namespace

TarvoTextToCurveData::TarvoTextToCurveData(KvDisplay* display, bool useSearchSpacePool, int spaceMode)
    : GraphUnitOpt(display, useSearchSpacePool, spaceMode) {}

TarvoTextToCurveData::~TarvoTextToCurveData() {
  while (m_pHead) {
    stuGraphUnit* next = m_pHead->m_pNext;
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(m_pHead);
    m_pHead = next;
  }
}

void TarvoTextToCurveData::OnAddGraphUnitData(stuGraphUnit* unit) {
  unit->m_pNext = m_pHead;
  m_pHead = unit;
  ++m_nCount;
}

bool TarvoTextToCurveData::CollectCurves(TarvoTextToCurveData* collector, KcArray<void*>& out, KvViewData*) {
  for (const stuGraphUnit* unit = collector->Head(); unit; unit = unit->m_pNext) {
    if (unit->Kind() == kStrokeUnit) {
      collectStroke(static_cast<const stuStrokeUnit&>(*unit), out);
    } else if (unit->Kind() == kOutlineUnit) {
      for (const std::vector<KcGePoint2d>& contour : static_cast<const stuOutlineUnit&>(*unit).m_contours) {
        collectContour(contour, out);
      }
    }
  }
  return !out.isEmpty();
}

bool TarvoTextToCurveData::TextToCurves(KcDbEntity* entity, KcArray<void*>& out) {
  if (!entity || !isText(entity) || !entity->database()) {
    return false;
  }
  KvDisplay* display = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  if (!display) {
    return false;
  }
  KvViewData* view = KvDisplay::GetViewData(display);
  view->SetViewSize(kViewPixels, kViewPixels, true);
  KcDbExtents extents;
  if (entity->getGeomExtents(extents) != Kcad::eOk ||
      extents.minPoint().isEqualTo(extents.maxPoint(), KcGeContext::gTol)) {
    KvDisplay::Release(display);
    return false;
  }
  view->ZoomW(extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y);
  {
    TarvoTextToCurveData collector(display, false, -1);
    EntityWorldDrawOption option(&collector, entity->database(), false, true, false, kTraitsScale, kRegenType, false);
    option.WorldDraw(entity, false, KcDbObjectId());
    CollectCurves(&collector, out, view);
  }
  KvDisplay::Release(display);
  return !out.isEmpty();
}

int TarvoLinetypeApi::TextToCurves(KcDbEntity* entity, KcArray<void*>& out) {
  return TarvoTextToCurveData::TextToCurves(entity, out) ? 1 : 0;
}
