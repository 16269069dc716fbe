// The rectangle, three-point arc and circle jigs.
#include "control/commands/CDrawShapeJigs.h"

#include "control/commands/KvDrawCommandSteps_p.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "base/KvDebug.h"
#include "base/KvMath.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGePoint2d.h"

#include <algorithm>
#include <memory>

using namespace KvDrawSteps;

namespace {

//! Two slopes this close count as equal: the three points are taken as collinear.
constexpr double kSlopeTolerance = 1.1920928955078125e-6;
//! The point mode of the jigs' acquirePoint.
constexpr int kPointMode = 3;

}  // namespace

// --- CDrawRectSelEnt

bool CDrawRectSelEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  KcGiWorldGeometry& geometry = worldDraw->geometry();
  if (m_bFirstCornerMode) {
    // The cross is two diagonals through the corner. For the corner (20, 30) they run from (15,
    // 35) to (25, 25) and from (25, 35) to (15, 25).
    const double x = m_firstCorner.x;
    const double y = m_firstCorner.y;
    const double h = kCrossHalfSize;
    geometry.line(KcGePoint3d(x - h, y + h, 0), KcGePoint3d(x + h, y - h, 0));
    geometry.line(KcGePoint3d(x + h, y + h, 0), KcGePoint3d(x - h, y - h, 0));
    return true;
  }
  // Sorting the coordinates lets the second corner lie on any side of the first.
  const double minX = std::min(m_firstCorner.x, m_secondCorner.x);
  const double maxX = std::max(m_firstCorner.x, m_secondCorner.x);
  const double minY = std::min(m_firstCorner.y, m_secondCorner.y);
  const double maxY = std::max(m_firstCorner.y, m_secondCorner.y);
  // The fifth point repeats the first, so the loop below closes the outline with its fourth line.
  const KcGePoint3d corners[] = {KcGePoint3d(minX, maxY, 0), KcGePoint3d(maxX, maxY, 0), KcGePoint3d(maxX, minY, 0),
                                 KcGePoint3d(minX, minY, 0), KcGePoint3d(minX, maxY, 0)};
  for (int i = 1; i < 5; ++i) {
    geometry.line(corners[i - 1], corners[i]);
  }
  return true;
}

// --- CDrawRectSelJig

CDrawRectSelJig::CDrawRectSelJig() = default;

CDrawRectSelJig::~CDrawRectSelJig() = default;

// One sampler serves both drags of DragRect: the entity's mode flag decides which corner the point
// goes to.
KcEdJig::DragStatus CDrawRectSelJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status != kNormal) {
    return status;
  }
  (m_entity.m_bFirstCornerMode ? m_entity.m_firstCorner : m_entity.m_secondCorner) = point;
  return kNormal;
}

bool CDrawRectSelJig::DragRect(KcGePoint3d& first, CDrawRectSelJig& jig, KcGePoint3d& second) {
  CDrawRectSelEnt& entity = jig.m_entity;
  Print(u"\n 指定矩形第一点:");
  // The mode is set again on each call because a jig that was used before is left in second-corner
  // mode.
  entity.m_bFirstCornerMode = true;
  if (jig.drag(nullptr, nullptr, 0, 2, 0, 0, 0, nullptr) != kNormal) {
    return false;
  }
  Print(u"\n 指定矩形第二点:");
  // The second corner starts on the first, so the rectangle has no size until the first sample.
  // Otherwise it would be drawn to a corner left from earlier. Both lines must come before the
  // second drag.
  entity.m_secondCorner = entity.m_firstCorner;
  entity.m_bFirstCornerMode = false;
  if (jig.drag(nullptr, nullptr, 0, 2, 0, 0, 0, nullptr) != kNormal) {
    return false;
  }
  // The results are written only after both drags ended normally, so a cancelled call leaves the
  // caller's points alone.
  first = entity.m_firstCorner;
  second = entity.m_secondCorner;
  return true;
}

void AddRectanglePolyline(double x1, double y1, double x2, double y2, double width) {
  // Any two opposite corners will do: (8, 2) and (3, 6) give the vertices (3, 2), (3, 6), (8, 6),
  // (8, 2).
  const double minX = std::min(x1, x2);
  const double maxX = std::max(x1, x2);
  const double minY = std::min(y1, y2);
  const double maxY = std::max(y1, y2);
  auto polyline = std::make_unique<KcDbPolyline>();
  const KcGePoint2d vertices[] = {KcGePoint2d(minX, minY), KcGePoint2d(minX, maxY), KcGePoint2d(maxX, maxY),
                                  KcGePoint2d(maxX, minY)};
  for (unsigned int i = 0; i < 4; ++i) {
    polyline->addVertexAt(i, vertices[i], 0.0, -1.0, -1.0);
  }
  // Closing the polyline supplies the fourth side, so the first vertex is not repeated.
  polyline->setClosed(true);
  // The width is set once the vertices exist, so that it covers all four segments.
  polyline->setConstantWidth(width);
  // release() gives up ownership, so the pointer must not be used or deleted here afterwards.
  Append(polyline.release());
}

// --- CDrawArcEnt

CDrawArcEnt::CDrawArcEnt(const KcGePoint3d& start) : m_start(start), m_second(start) {}

void CDrawArcEnt::SetPoint(const KcGePoint3d& point) {
  if (m_bEndMode) {
    m_end = point;
    // From now on worldDraw may use m_end, which holds no picked point before this.
    m_bEndSeen = true;
  } else {
    m_second = point;
  }
}

bool CDrawArcEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  // Right after the switch to end mode there is no end point yet, so the line to the second point
  // stays on show until the first sample arrives.
  if (!(m_bEndMode && m_bEndSeen)) {
    worldDraw->geometry().line(m_start, m_second);
    return true;
  }
  // The arc is rebuilt for every drawing and freed on return; the entity itself keeps only the
  // three points.
  const std::unique_ptr<KcDbArc> arc(MakeArc());
  // Points that give no arc draw nothing, but this still counts as a successful drawing, so the
  // user can move on to a valid end point.
  return arc ? arc->worldDraw(worldDraw) : true;
}

KcDbArc* CDrawArcEnt::MakeArc() const {
  if (!m_bEndMode) {
    return nullptr;
  }
  const KcGePoint2d s(m_start.x, m_start.y);
  const KcGePoint2d m(m_second.x, m_second.y);
  const KcGePoint2d e(m_end.x, m_end.y);
  // No unique circle passes through fewer than three distinct points, so each pair is compared.
  if (s.isEqualTo(m, KcGeContext::gTol) || s.isEqualTo(e, KcGeContext::gTol) || m.isEqualTo(e, KcGeContext::gTol)) {
    return nullptr;
  }
  const double dx1 = s.x - m.x;
  const double dx2 = s.x - e.x;
  // These differences are the divisors of the slopes below, so a zero must be turned away first.
  if (KvT::IsZero(dx1, KvBase::kDblEpsilon) || KvT::IsZero(dx2, KvBase::kDblEpsilon)) {
    return nullptr;
  }
  // Both slopes are taken from the start point. (0, 0), (1, 1), (3, 3) give -1/-1 and -3/-3, both
  // 1, so the points lie on one line and there is no arc.
  if (KvT::IsEqual((s.y - m.y) / dx1, (s.y - e.y) / dx2, kSlopeTolerance)) {
    return nullptr;
  }
  try {
    // An exception from the geometry code ends as a null arc and a log entry, so it does not reach
    // the drawing or the command.
    return BuildArc();
  } catch (...) {
    KvDebug& debug = Kv::BugObj();
    debug.OutInfoBegin(u"File:%s,Line:%d", u"DrawArcJig", 111);
    debug.OutInfoEnd(u"error..");
    return nullptr;
  }
}

KcDbArc* CDrawArcEnt::BuildArc() const {
  const KcGeCircArc2d arc(KcGePoint2d(m_start.x, m_start.y), KcGePoint2d(m_second.x, m_second.y),
                          KcGePoint2d(m_end.x, m_end.y));
  // The start and end angles count from the reference vector, so its own angle r is added to make
  // them absolute.
  const double r = arc.refVec().angle();
  const double a0 = arc.startAng();
  const double a1 = arc.endAng();
  // A database arc runs counter-clockwise, so a clockwise one is negated and its ends are swapped.
  // With r = π, a0 = 0 and a1 = π/2 the clockwise arc goes from π to π/2, which is stored as π/2
  // to π.
  const double from = arc.isClockWise() ? r - a1 : a0 + r;
  const double to = arc.isClockWise() ? r - a0 : a1 + r;
  const KcGePoint2d c = arc.center();
  // The caller owns the new arc. It lies at elevation 0, whatever the height of the picked points.
  return new KcDbArc(KcGePoint3d(c.x, c.y, 0), arc.radius(), from, to);
}

// --- CDrawArcJig

CDrawArcJig::CDrawArcJig() = default;

CDrawArcJig::~CDrawArcJig() { delete m_pEntity; }

KcEdJig::DragStatus CDrawArcJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status != kNormal) {
    return status;
  }
  if (m_pEntity) {
    m_pEntity->SetPoint(point);
  }
  return kNormal;
}

bool CDrawArcJig::DrawArc(CDrawArcJig& jig) {
  double start[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, u"\n 指定圆弧的起点:", start, nullptr, false) != kRtNorm) {
    return false;
  }
  Print(u"\n 指定圆弧的第二个点:");
  // A jig may be used again, so the entity of an earlier run is released first. The new one starts
  // in second-point mode.
  delete jig.m_pEntity;
  jig.m_pEntity = new CDrawArcEnt(ToWorld(start));
  if (jig.drag(nullptr, nullptr, 1, 0, 0, 0, 0, nullptr) != kNormal) {
    return false;
  }
  Print(u"\n 指定圆弧的端点:");
  // The switch must come between the drags: samples before it move the second point, samples after
  // it the end point.
  jig.m_pEntity->SetEndMode(true);
  if (jig.drag(nullptr, nullptr, 1, 0, 0, 0, 0, nullptr) != kNormal) {
    return false;
  }
  // MakeArc returns a fresh arc that the jig's entity does not hold, so Append can take it while
  // the entity stays with the jig.
  if (KcDbArc* arc = jig.m_pEntity->MakeArc()) {
    Append(arc);
  } else {
    // Points without an arc only bring this message. The method still returns true, as false is
    // kept for a cancelled prompt or drag.
    Print(u"\n 端点 *无效*");
  }
  return true;
}

// --- CDrawCircleJig

CDrawCircleJig::CDrawCircleJig() = default;

CDrawCircleJig::~CDrawCircleJig() { delete m_pCircle; }

KcDbEntity* CDrawCircleJig::DragEntity() { return m_pCircle; }

KcEdJig::DragStatus CDrawCircleJig::sampler() {
  // Without a circle there is no centre to measure from, so the drag is ended.
  if (!m_pCircle) {
    return kCancel;
  }
  double distance = 0.0;
  // A distance is tried first and used directly as the radius. If none comes, a point is acquired
  // and its distance from the centre is used, and that second status is the one reported.
  if (acquireDist(distance, m_pCircle->center()) == kNormal) {
    m_pCircle->setRadius(distance);
    return kNormal;
  }
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status == kNormal) {
    m_pCircle->setRadius(m_pCircle->center().distanceTo(point));
  }
  return status;
}

bool CDrawCircleJig::DrawCircle(CDrawCircleJig& jig) {
  double centre[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, u"\n 指定圆的圆心:", centre, nullptr, false) != kRtNorm) {
    return false;
  }
  Print(u"\n 指定圆的半径:");
  delete jig.m_pCircle;
  // The circle starts with radius 0 and grows with the first sample.
  jig.m_pCircle = new KcDbCircle(ToWorld(centre), KcGeVector3d(0, 0, 1), 0.0);
  // After a cancelled drag the circle stays with the jig, whose destructor or next run deletes it.
  if (jig.drag(nullptr, nullptr, 1, 0, 0, 0, 0, nullptr) != kNormal) {
    return false;
  }
  // The jig lets go of the circle before it is appended, because its destructor would otherwise
  // delete an entity that has been handed over.
  KcDbCircle* circle = jig.m_pCircle;
  jig.m_pCircle = nullptr;
  Append(circle);
  return true;
}
