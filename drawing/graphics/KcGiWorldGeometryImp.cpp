// KcGiWorldGeometryImp and KcGiWorldDrawImp: primitives into the graph-unit builder.
#include "drawing/graphics/KcGiWorldGeometryImp.h"

#include "kernel/core/KvExtents.h"
#include "kernel/core/KvViewData.h"

#include "geometry/KcGeContext.h"

#include <cmath>

namespace {

constexpr double kDblEpsilon = 1e-10;

bool isZero(double v) { return std::fabs(v) <= kDblEpsilon; }

}  // namespace

// The interfaces' destructors and the context's defaults.
KcGiContext::~KcGiContext() = default;
bool KcGiContext::isPsOut() const { return false; }
bool KcGiContext::isPlotGeneration() const { return false; }
KcDbDatabase* KcGiContext::database() const { return nullptr; }
bool KcGiContext::isBoundaryClipping() const { return false; }
void KcGiContext::disableFastMoveDrag() const {}
bool KcGiContext::isNesting() const { return false; }
std::int32_t KcGiContext::byBlockLineWeight() const { return 0; }
KcDbObjectId KcGiContext::byBlockPlotStyleNameId() const { return KcDbObjectId(); }
bool KcGiContext::supportsTrueTypeText() const { return false; }
KcGiSubEntityTraits::~KcGiSubEntityTraits() = default;
KcGiGeometry::~KcGiGeometry() = default;
KcGiWorldGeometry::~KcGiWorldGeometry() = default;
KcGiCommonDraw::~KcGiCommonDraw() = default;
KcGiWorldDraw::~KcGiWorldDraw() = default;

KcGiWorldGeometryImp::KcGiWorldGeometryImp(GraphUnitOpt* builder) : m_pBuilder(builder) {}

KcGiWorldGeometryImp::~KcGiWorldGeometryImp() = default;

void KcGiWorldGeometryImp::SetWordDraw(KcGiWorldDrawImp* worldDraw, KcGiSubEntityTraitsImp* traits) {
  m_pWorldDraw = worldDraw;
  m_pTraits = traits;
}

bool KcGiWorldGeometryImp::line(const KcGePoint2d& start, const KcGePoint2d& end) {
  commit();
  m_pBuilder->Line(start, end);
  return true;
}

bool KcGiWorldGeometryImp::line(const KcGePoint3d& start, const KcGePoint3d& end) {
  commit();
  m_pBuilder->Line(start, end);
  return true;
}

bool KcGiWorldGeometryImp::circle(const KcGePoint3d& centre, double radius, const KcGeVector3d&) {
  commit();
  if (isZero(radius)) {
    m_pBuilder->Line(centre, centre);
  } else {
    m_pBuilder->circle(centre, radius);
  }
  return true;
}

bool KcGiWorldGeometryImp::Arc(const KcGePoint2d& centre, double radius, double startAngle, double endAngle) {
  commit();
  if (isZero(radius)) {
    m_pBuilder->Line(centre, centre);
  } else {
    m_pBuilder->Arc(centre, radius, startAngle, endAngle);
  }
  return true;
}

bool KcGiWorldGeometryImp::point(const KcGePoint3d& position) {
  commit();
  m_pBuilder->Point(position);
  return true;
}

double KcGiWorldGeometryImp::unboundedLength() const {
  double x0 = 0.0, y0 = 0.0, x1 = 1.0, y1 = 1.0;
  if (const KvViewData* view = m_pBuilder->GetViewData()) {
    view->GetDocBound(x0, y0, x1, y1);
  }
  return (y1 - y0) + (x1 - x0);
}

bool KcGiWorldGeometryImp::xline(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return false;
  }
  const KcGeVector3d d = (p2 - p1).normal();
  const double length = unboundedLength();
  commit();
  m_pBuilder->Line(p1 - d * length, p1 + d * length);
  return true;
}

bool KcGiWorldGeometryImp::ray(const KcGePoint3d& base, const KcGeVector3d& direction) {
  if (direction.length() <= KcGeContext::gTol.equalPoint()) {
    return false;
  }
  const KcGeVector3d d = direction.normal();
  const double length = unboundedLength();
  commit();
  m_pBuilder->Line(base, base + d * length);
  return true;
}

bool KcGiWorldGeometryImp::polyline(std::int32_t count, const KcGePoint3d* points, const KcGeVector3d*) {
  std::vector<KcGePoint2d> run;
  if (count > 0 && points) {
    run.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      run.emplace_back(points[i].x, points[i].y);
    }
  }
  return lines(run, {});
}

bool KcGiWorldGeometryImp::lines(const std::vector<KcGePoint2d>& points, const std::vector<double>& dashes) {
  if (points.size() < 2) {
    return true;
  }
  commit();
  if (dashes.empty()) {
    m_pBuilder->Lines(points, true, false);
    return true;
  }
  // One run with its own pattern: a copy of the record for this call only.
  CDisplayParam own(m_pTraits->displayRecord());
  own.dashes = dashes;
  own.complex.clear();
  double gap = 0.0;
  for (const double d : dashes) {
    gap = std::min(gap, d);
  }
  own.largestGap = std::fabs(gap);
  m_pBuilder->m_pCurDisplay = &own;
  m_pBuilder->Lines(points, true, false);
  m_pBuilder->m_pCurDisplay = &m_pTraits->displayRecord();
  return true;
}

bool KcGiWorldGeometryImp::Solid(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3,
                                 const KcGePoint3d& p4) {
  std::vector<GraphUnitOpt::stuLoop> loops(1);
  GraphUnitOpt::stuLoop& loop = loops[0];
  double minx = p1.x, miny = p1.y, maxx = p1.x, maxy = p1.y;
  for (const KcGePoint3d* p : {&p1, &p2, &p3, &p4}) {
    loop.pts.append(KcGePoint2d(p->x, p->y));
    minx = std::min(minx, p->x);
    miny = std::min(miny, p->y);
    maxx = std::max(maxx, p->x);
    maxy = std::max(maxy, p->y);
  }
  loop.pts.append(KcGePoint2d(p1.x, p1.y));  // rings are closed
  loop.minx = minx;
  loop.miny = miny;
  loop.maxx = maxx;
  loop.maxy = maxy;
  commit();
  m_pBuilder->SolidFill(loops, minx, miny, maxx, maxy, false, 255, false, false);
  return true;
}

KcGiWorldDrawImp::KcGiWorldDrawImp(KcGiWorldGeometryImp* geometry, KcGiSubEntityTraitsImp* traits, bool dragging,
                                   KcGiRegenType regenType, bool stepDraw)
    : m_pGeometry(geometry), m_pTraits(traits), m_bDragging(dragging), m_regenType(regenType), m_bStepDraw(stepDraw) {
  if (m_pGeometry) {
    m_pGeometry->SetWordDraw(this, traits);
  }
}

KcGiWorldDrawImp::~KcGiWorldDrawImp() = default;

KcGiWorldGeometryImp* KcGiWorldDrawImp::setGeometry(KcGiWorldGeometryImp* geometry) {
  KcGiWorldGeometryImp* previous = m_pGeometry;
  m_pGeometry = geometry;
  return previous;
}
