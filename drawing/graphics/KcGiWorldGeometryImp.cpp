// KcGiWorldGeometryImp and KcGiWorldDrawImp: primitives into the graph-unit builder.
#include "drawing/graphics/KcGiWorldGeometryImp.h"

#include "drawing/graphics/KcGiEntityPrimitives.h"

#include "kernel/core/KvExtents.h"
#include "kernel/core/KvViewData.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeTool.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"

#include <algorithm>
#include <cmath>

namespace {

// One absolute tolerance serves the zero test and the radius, normal and sweep checks below, so
// those thresholds do not scale with the size of the drawing.
constexpr double kDblEpsilon = KvConst::kZeroTol;
using KvConst::kHalfPi;
using KvConst::kTwoPi;

// Brings an angle into 0 to one turn with both ends kept: exactly kTwoPi stays kTwoPi rather than
// folding to 0, which lets Ellipse recognise a sweep from 0 to a full turn. For example -pi/2
// gives 3pi/2, and 3pi gives pi.
double intoTurn(double a) {
  if (a > kTwoPi) {
    return std::fmod(a, kTwoPi);
  }
  if (a < 0.0) {
    return std::fmod(a, kTwoPi) + kTwoPi;
  }
  return a;
}

bool isZero(double v) { return std::fabs(v) <= kDblEpsilon; }

}  // namespace

KCRX_DEFINE_MEMBERS(KcGiGeometry, KcRxObject, nullptr)
KCRX_DEFINE_MEMBERS(KcGiWorldGeometry, KcGiGeometry, nullptr)
KCRX_DEFINE_MEMBERS(KcGiWorldGeometryImp, KcGiWorldGeometry, nullptr)
KCRX_DEFINE_MEMBERS(KcGiCommonDraw, KcRxObject, nullptr)
KCRX_DEFINE_MEMBERS(KcGiWorldDraw, KcGiCommonDraw, nullptr)
KCRX_DEFINE_MEMBERS(KcGiWorldDrawImp, KcGiWorldDraw, nullptr)
KCRX_DEFINE_MEMBERS(KcGiSubEntityTraits, KcRxObject, nullptr)

// The interfaces' destructors and the context's defaults.
KcGiContext::~KcGiContext() = default;
// A runtime type test: null in, or an object that is not a context, gives null. The constness of
// the argument is dropped in the result.
KcGiContext* KcGiContext::cast(const KcRxObject* object) {
  return dynamic_cast<KcGiContext*>(const_cast<KcRxObject*>(object));
}
// The context defaults describe plain screen drawing: no plot, no clipping, no nesting, no
// database. Callers must therefore expect database() to be null unless a derived context overrides
// it.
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

// The builder is held as a raw pointer and is not deleted by the destructor, so it must outlive
// the sink. Traits are still null at this point and arrive through SetWordDraw.
KcGiWorldGeometryImp::KcGiWorldGeometryImp(GraphUnitOpt* builder) : m_pBuilder(builder) {}

KcGiWorldGeometryImp::~KcGiWorldGeometryImp() = default;

// Checks and normalises the arc's frame, then leaves the dispersal to KcGeTool. Being static, it
// touches neither builder nor traits, so a false result has no effect on the drawing state. An
// early refusal leaves `points` empty.
bool KcGiWorldGeometryImp::disperseCircularArc(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal,
                                               const KcGeVector3d& startVector, double sweep, double tolerance,
                                               std::vector<KcGePoint2d>& points) {
  points.clear();
  const double normalLength = normal.length();
  // The comparisons are written as negated "greater than" so that a NaN fails them too; a plain
  // `radius <= kDblEpsilon` would let NaN through.
  if (!(radius > kDblEpsilon) || !std::isfinite(radius) || !std::isfinite(sweep) || !(normalLength > kDblEpsilon) ||
      !std::isfinite(normalLength) || !(tolerance > 0.0)) {
    return false;
  }
  KcGeVector3d n = normal / normalLength;
  // The start direction across the normal; a start vector along the normal gives none.
  const KcGeVector3d across = startVector - n * startVector.dotProduct(n);
  // The threshold grows with the start vector's length because the rounding error of the
  // subtraction does too. With normal (0,0,1), a start vector (3,0,4) leaves (3,0,0), while
  // (0,0,4) leaves nothing and is refused.
  if (!(across.length() > kDblEpsilon * (startVector.length() + 1.0))) {
    return false;
  }
  // A clockwise sweep is an anticlockwise one about the reversed normal; one turn is the most.
  if (sweep < 0.0) {
    // Normal and sweep must flip together to keep the same path: a sweep of -pi/2 about (0,0,1)
    // becomes pi/2 about (0,0,-1). `across` does not depend on the sign of the normal, so the arc
    // still starts at the same point.
    n = -n;
    sweep = -sweep;
  }
  sweep = std::min(sweep, kTwoPi);
  if (!(sweep > 0.0)) {
    return false;
  }
  // A run of fewer than two points has no segment to draw and counts as no arc.
  return KcGeTool::circularArcProc(centre, radius, n, across, sweep, tolerance, points) && points.size() >= 2;
}

// Dispersal comes before the commit, so an arc that is refused neither applies the traits nor
// reaches the builder. The tolerance is asked of the builder for this radius.
bool KcGiWorldGeometryImp::circularArc(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal,
                                       const KcGeVector3d& startVector, double sweep) {
  std::vector<KcGePoint2d> points;
  if (!disperseCircularArc(centre, radius, normal, startVector, sweep, m_pBuilder->ToolCalcDisperseApproxEps(radius),
                           points)) {
    return false;
  }
  commit();
  m_pBuilder->Lines(points, false, false);
  return true;
}

// There is no commit here because the installed function receives the sink itself, whose
// primitives commit on their own. False when no traits are bound or no function is installed.
bool KcGiWorldGeometryImp::point(const KcDbPoint& entity) {
  const KcGiEntityPrimitives::PointDraw draw = KcGiEntityPrimitives::installed().point;
  return m_pTraits && draw && draw(entity, *this, *m_pTraits);
}

bool KcGiWorldGeometryImp::drawKvShell(std::vector<Kv::stuShell*>* shells) {
  commit();
  m_pBuilder->drawKvShell(shells, nullptr);
  return true;
}

bool KcGiWorldGeometryImp::drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data) {
  commit();
  m_pBuilder->drawExDrawingEntity(data, nullptr);
  return true;
}

// Must run before the first primitive, since commit() dereferences the traits without a check.
// Both pointers are borrowed.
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
  // A radius within the tolerance of zero is output as a zero-length line at the centre, so the
  // entity still reaches the builder as something.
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

// Without a view the unit square stands in, giving 2. A document 300 wide and 200 high gives 500,
// so an xline runs 500 to either side of its first point and a ray 500 from its base.
double KcGiWorldGeometryImp::unboundedLength() const {
  double x0 = 0.0, y0 = 0.0, x1 = 1.0, y1 = 1.0;
  if (const KvViewData* view = m_pBuilder->GetViewData()) {
    view->GetDocBound(x0, y0, x1, y1);
  }
  return (y1 - y0) + (x1 - x0);
}

bool KcGiWorldGeometryImp::xline(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  // Coincident points give no direction to normalise, so they are refused before anything is
  // committed.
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
  // The length is tested before normal() is taken; after that the vector's magnitude has no
  // influence on how far the ray runs.
  if (direction.length() <= KcGeContext::gTol.equalPoint()) {
    return false;
  }
  const KcGeVector3d d = direction.normal();
  const double length = unboundedLength();
  commit();
  m_pBuilder->Line(base, base + d * length);
  return true;
}

// Flattens to x and y, then goes through the virtual lines(), so a derived sink that overrides
// lines() also receives polylines. A null array or a count of zero or less becomes an empty run,
// which lines() accepts as nothing to draw.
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
  // Too few points is not an error: the result is true, with no commit and no output.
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
  // The copy replaces the dash pattern and clears the complex one, so the run follows `dashes`
  // alone while its other settings stay those of the committed record.
  own.dashes = dashes;
  own.complex.clear();
  double gap = 0.0;
  for (const double d : dashes) {
    // Gaps are the negative entries, so the minimum finds the longest one: {5, -2, 1, -3} gives -3
    // and a largestGap of 3. A pattern without negatives gives 0.
    gap = std::min(gap, d);
  }
  own.largestGap = std::fabs(gap);
  m_pBuilder->m_pCurDisplay = &own;
  m_pBuilder->Lines(points, true, false);
  // `own` lives on this stack frame, so the builder must be pointed back at the traits' record
  // before returning or it would keep a dangling pointer.
  m_pBuilder->m_pCurDisplay = &m_pTraits->displayRecord();
  return true;
}

// The corners form the ring in the order given, p1 to p4, without reordering. The bounding box is
// gathered in the same loop because both the loop record and SolidFill need it.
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

bool KcGiWorldGeometryImp::Ellipse(const KcGePoint3d& centre, double a, double b, double rotation, double startAngle,
                                   double endAngle) {
  // Only when both axes vanish does the ellipse collapse to a point; with one axis left it
  // continues as a curve.
  if (isZero(a) && isZero(b)) {
    commit();
    m_pBuilder->Line(centre, centre);
    return true;
  }
  const double e = intoTurn(endAngle);
  const double s = intoTurn(startAngle);
  // A sweep from 0 to within kWholeTurnSlack of a turn, or ending where it starts, is a whole circle.
  constexpr double kWholeTurnSlack = 1e-4;
  constexpr double kSameAngle = 1e-7;
  // Both angles are already within one turn here. From 0 to 2pi meets the first test; from pi to
  // 3pi becomes pi to pi and meets the second. Equal angles therefore mean a full ellipse, not an
  // empty arc.
  const bool whole = (isZero(s) && std::fabs(e - kTwoPi) <= kWholeTurnSlack) || std::fabs(s - e) <= kSameAngle;
  if (whole) {
    commit();
    m_pBuilder->Ellipse(centre.x, centre.y, a, b, rotation);
    return true;
  }
  return ImpEllipseArc(centre, a, b, rotation, s, e, nullptr, 1.0);
}

// Disperses the arc about its own centre and axes first and applies the matrix to the resulting
// points. `scale` counts only when a matrix is given.
bool KcGiWorldGeometryImp::ImpEllipseArc(const KcGePoint3d& centre, double a, double b, double rotation,
                                         double startAngle, double endAngle, const KcGeMatrix2d* matrix, double scale) {
  const KcGeVector2d major(std::cos(rotation), std::sin(rotation));
  const KcGeVector2d minor(std::cos(rotation + kHalfPi), std::sin(rotation + kHalfPi));
  double s = startAngle;
  double e = endAngle;
  KvT::ComputerEllipseArcAng(startAngle, &s, a, b, 0);
  KvT::ComputerEllipseArcAng(endAngle, &e, a, b, 0);
  KvT::NormalizerAng(&s, &e);
  // Angles that coincide after normalising are widened to a full turn, as an arc from s to s would
  // have no extent.
  if (std::fabs(s - e) <= kDblEpsilon) {
    s = 0.0;
    e = kTwoPi;
  }
  const KcGeEllipArc2d arc(KcGePoint2d(centre.x, centre.y), major, minor, a, b, s, e);
  double precision = std::max(a, b);
  if (matrix) {
    // The points are made before the transform, so the size handed to the dispersal is scaled to
    // match the size after it: a larger axis of 10 with scale 3 passes 30.
    precision *= scale;
  }
  std::vector<KcGePoint2d> pts;
  KcGePoint2d lo, hi;
  m_pBuilder->ToolDisperseEllipArc(arc, pts, lo, hi, precision);
  if (matrix) {
    for (KcGePoint2d& p : pts) {
      p.transformBy(*matrix);
    }
  }
  commit();
  m_pBuilder->Lines(pts, false, true);
  return true;
}

bool KcGiWorldGeometryImp::SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  commit();
  m_pBuilder->SelectLine(p1, p2);
  return true;
}

// The array is copied into a std::vector because that is what the builder takes. An empty array is
// still committed and passed on.
bool KcGiWorldGeometryImp::TempDrawLines(const KcArray<KcGePoint2d>& points) {
  std::vector<KcGePoint2d> run;
  run.reserve(static_cast<std::size_t>(points.length()));
  for (int i = 0; i < points.length(); ++i) {
    run.push_back(points[i]);
  }
  commit();
  m_pBuilder->TempDrawLines(run);
  return true;
}

bool KcGiWorldGeometryImp::PermanentGrid(const KcGePoint3d& position, std::uint32_t size, std::int32_t colour) {
  commit();
  // The builder takes colour before size, the reverse of this method's own parameters; both are
  // integers, so a swap would compile.
  m_pBuilder->PermanentGrid(position, colour, size);
  return true;
}

bool KcGiWorldGeometryImp::Wiepout(const KcArray<KcGePoint3d>& points, bool frame) {
  // Fewer than three points enclose no area; the call succeeds without output. The check also
  // protects the read of points[0] below.
  if (points.length() < 3) {
    return true;
  }
  std::vector<GraphUnitOpt::stuLoop> loops(1);
  GraphUnitOpt::stuLoop& loop = loops[0];
  double minx = points[0].x, miny = points[0].y, maxx = points[0].x, maxy = points[0].y;
  for (int i = 0; i < points.length(); ++i) {
    const KcGePoint3d& p = points[i];
    loop.pts.append(KcGePoint2d(p.x, p.y));
    minx = std::min(minx, p.x);
    miny = std::min(miny, p.y);
    maxx = std::max(maxx, p.x);
    maxy = std::max(maxy, p.y);
  }
  loop.minx = minx;
  loop.miny = miny;
  loop.maxx = maxx;
  loop.maxy = maxy;
  commit();
  m_pBuilder->SolidFill(loops, minx, miny, maxx, maxy, true, 255, frame, false);
  return true;
}

bool KcGiWorldGeometryImp::lineXCLIPFRAME(const KcGePoint2d& start, const KcGePoint2d& end) {
  // The qualified name bypasses virtual dispatch: a derived sink's override of line() is not used
  // for clip frames.
  return KcGiWorldGeometryImp::line(start, end);
}

// Dividing by the view's scale turns a view length into document units: 20 at a scale of 4 gives
// 5. Without a view the length comes back unchanged.
double KcGiWorldGeometryImp::ViewLongToDocLong(double length) const {
  const KvViewData* view = m_pBuilder->GetViewData();
  return view ? length / view->GetVscale() : length;
}

double KcGiWorldGeometryImp::ViewHeightInDocUnits() const {
  const KvViewData* view = m_pBuilder->GetViewData();
  // Zero means there is no view, so a caller that divides by the height must check for it.
  return view ? view->GetVylong() * view->GetUnitsPerPixel() : 0.0;
}

double KcGiWorldGeometryImp::getSamplePointsApproxPrecision(double value) const {
  return m_pBuilder->CalceSamplePointsApproxPrecision(value);
}

bool KcGiWorldGeometryImp::OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                                     KvOwnerReleaseFun release, bool f1, bool f2) {
  commit();
  m_pBuilder->OwnerDraw(p1, p2, user, draw, release, f1, f2);
  return true;
}

bool KcGiWorldGeometryImp::DrawImage(const KcGePoint2d& ll, const KcGePoint2d& ul, const KcGePoint2d& ur,
                                     const KcGePoint2d& lr, Gdiplus::Image*& image,
                                     const std::vector<KcGePoint2d>& clip) {
  commit();
  m_pBuilder->Image(ll, ul, ur, lr, image, clip);
  return true;
}

bool KcGiWorldGeometryImp::ViewProt(const KcGePoint3d& ll, const KcGePoint3d& ur, const KcArray<KcGePoint3d>& boundary,
                                    void* display, double factor) {
  commit();
  m_pBuilder->ViewPort(ll, ur, boundary, display, factor);
  return true;
}

bool KcGiWorldGeometryImp::OleDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3,
                                   const KcGePoint2d& p4, COleDocument* document, COleClientItem* item) {
  commit();
  m_pBuilder->Ole(p1, p2, p3, p4, document, item);
  return true;
}

KcGiWorldDrawImp::KcGiWorldDrawImp(KcGiWorldGeometryImp* geometry, KcGiSubEntityTraitsImp* traits, bool dragging,
                                   KcGiRegenType regenType, bool stepDraw)
    : m_pGeometry(geometry), m_pTraits(traits), m_bDragging(dragging), m_regenType(regenType), m_bStepDraw(stepDraw) {
  // A null sink is accepted here, but geometry() dereferences the pointer, so one must be
  // installed before it is called.
  if (m_pGeometry) {
    m_pGeometry->SetWordDraw(this, traits);
  }
}

KcGiWorldDrawImp::~KcGiWorldDrawImp() = default;

// Only the pointer is exchanged. The new sink is not bound to this context or its traits, so it
// needs its own SetWordDraw before it draws, and neither sink is deleted.
KcGiWorldGeometryImp* KcGiWorldDrawImp::setGeometry(KcGiWorldGeometryImp* geometry) {
  KcGiWorldGeometryImp* previous = m_pGeometry;
  m_pGeometry = geometry;
  return previous;
}

// A geometry that does not override this reports the polyline as not drawn.
bool KcGiGeometry::pline(const KcDbPolyline&, std::uint32_t, std::uint32_t, bool) { return false; }

bool KcGiWorldGeometryImp::pline(const KcDbPolyline& polyline, std::uint32_t, std::uint32_t, bool continuous) {
  const KcGiEntityPrimitives::PlineDraw draw = KcGiEntityPrimitives::installed().pline;
  if (!draw) {
    return false;
  }
  // The installed function is given the builder directly, bypassing the sink's primitives, so the
  // traits have to be committed here. The two index arguments are not used.
  commit();
  draw(polyline, nullptr, m_pBuilder, continuous, true, 1.0);
  return true;
}
