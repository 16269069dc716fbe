// StrokeJigs: the definitions of what StrokeJigs.h declares (described there).
#include "plugins/expresstools/StrokeJigs.h"

#include "control/api/Tarvo.h"

#include "drawing/graphics/KcGiWorldDraw.h"

#include "geometry/KcGePoint2d.h"

namespace ExpressTools {
namespace {

// Each sampler call reads one cursor event and decides whether its position joins the entity's
// `points`; `current` follows the cursor for the rubber line. A status other than normal returns
// before any point is kept. The commands read the entity's points once the drag is over. What is
// painted on the view is a separate copy in the dynamic drawings, which must be unregistered
// before they are freed.
constexpr int kEndOnBothMarkedPicks = 3;
constexpr int kEndOnSecondMarkedPick = 2;
constexpr int kEndOnUnmarkedPicks = 0;

// The distance must exceed the step: with step 5, a move from (0, 0) to (3, 4) is exactly 5 long
// and is not kept.
bool FartherThan(const std::vector<KcGePoint3d>& points, const KcGePoint3d& point, double step) {
  return points.empty() || point.distanceTo(points.back()) > step;
}

}  // namespace

bool CPencilEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  if (!points.empty()) {
    worldDraw->geometry().line(KcGePoint2d(points.back().x, points.back().y), KcGePoint2d(current.x, current.y));
  }
  return true;
}

CPencilJig::CPencilJig() = default;

CPencilJig::~CPencilJig() {
  // This runs before the members are destroyed, so the control lets go of the drawing before
  // `m_draw` frees it.
  if (m_draw != nullptr) {
    Tarvo::UnRegistDynamicDrawObject(m_draw.get(), 0);
  }
}

void CPencilJig::show(const KcGePoint3d& point) {
  // Made with the first kept move, so a drag that only places the start registers nothing.
  if (m_draw == nullptr) {
    m_draw = std::make_unique<CPencilDynamicDraw>(Tarvo::GetCurOcxHandle());
    Tarvo::RegistDynamicDrawObject(m_draw.get(), 1);
  }
  Tarvo::ClearTempObjectDisplayBuffer(nullptr);
  m_draw->points.push_back(point);
}

KcEdJig::DragStatus CPencilJig::sampler() {
  KcGePoint3d point;
  if (firstPoint) {
    const DragStatus status = acquirePoint(point, nullptr, kEndOnBothMarkedPicks);
    m_entity.current = point;
    return status;
  }
  UserInputEventType event = kNoCursorEvent;
  const DragStatus status = acquirePoint(point, &event, kEndOnBothMarkedPicks);
  if (status != kNormal) {
    return status;
  }
  if (event == kCursorMove) {
    if (FartherThan(m_entity.points, point, minimumStep)) {
      m_entity.points.push_back(point);
      show(point);
    }
  } else {
    // Kept whatever its distance and not painted. PencilStroke relies on this being the last entry
    // when it drops one point.
    m_entity.points.push_back(point);
  }
  m_entity.current = point;
  return kNormal;
}

KcEdJig::DragStatus CSignNameJig::sampler() {
  KcGePoint3d point;
  UserInputEventType event = kNoCursorEvent;
  const DragStatus status = acquirePoint(point, &event, kEndOnSecondMarkedPick);
  if (status != kNormal) {
    return status;
  }
  if (event == kMarkedMove && FartherThan(m_entity.points, point, minimumStep)) {
    m_entity.points.push_back(point);
    // Painted chain and kept points grow together here, so both hold the same positions.
    if (m_draw != nullptr) {
      m_draw->addPoint(point);
    }
  }
  m_entity.current = point;
  return status;
}

CRevcloudJig::~CRevcloudJig() { dropArcs(); }

void CRevcloudJig::dropArcs() {
  // The control holds plain pointers to the arcs, so they are all unregistered before clear()
  // frees them. A second call finds the list empty and does nothing.
  for (const auto& arc : m_arcs) {
    Tarvo::UnRegistDynamicDrawObject(arc.get(), 0);
  }
  m_arcs.clear();
}

KcEdJig::DragStatus CRevcloudJig::sampler() {
  KcGePoint3d point;
  UserInputEventType event = kNoCursorEvent;
  const DragStatus status = acquirePoint(point, &event, kEndOnUnmarkedPicks);
  if (status != kNormal) {
    return status;
  }
  std::vector<KcGePoint3d>& points = m_entity.points;
  if (event == kCursorMove || event == kMarkedMove) {
    // This measures the straight chord and adds at most one vertex per event: with length 20, a
    // jump of 70 gives one segment of 70, not three of 20.
    if (!points.empty() && point.distanceTo(points.back()) > arcLength) {
      // Built before the new vertex is added, while back() is still the arc's start. The arc
      // copies both points, so later growth of the list does not affect it.
      auto arc = std::make_unique<CArcDynamicDraw>(Tarvo::GetCurOcxHandle(), points.back(), point, bulge);
      Tarvo::RegistDynamicDrawObject(arc.get(), 1);
      m_arcs.push_back(std::move(arc));
      points.push_back(point);
    }
  } else {
    // The final pick skips the distance test, so the last segment can be shorter than the others;
    // no preview arc is made for it.
    points.push_back(point);
  }
  m_entity.current = point;
  return kNormal;
}

}  // namespace ExpressTools
