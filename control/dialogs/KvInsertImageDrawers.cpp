// The insert-image command's rubber bands.
#include "control/dialogs/KvInsertImageDrawers.h"

#include "drawing/graphics/KcGiWorldDraw.h"

#include <algorithm>
#include <cstdint>

namespace {

// A far cursor or a very small base length can make the ratio huge, so Follow cuts it off here
// before it sizes the outline.
constexpr double kLargestScale = 100000;
constexpr double kZeroScale = 0.00001;
constexpr std::uint16_t kOutlineColour = 7;

//! The parallelogram from `origin` with sides `u` and `v`.
void DrawOutline(KcGiWorldDraw* worldDraw, const KcGePoint3d& origin, const KcGeVector3d& u, const KcGeVector3d& v) {
  if (worldDraw == nullptr) {
    return;
  }
  worldDraw->subEntityTraits().setColor(kOutlineColour);
  const KcGePoint3d corners[4] = {origin, origin + u, origin + u + v, origin + v};
  for (int i = 0; i < 4; ++i) {
    worldDraw->geometry().line(corners[i], corners[(i + 1) % 4]);
  }
}

}  // namespace

// Works from the two sizes and the cursor alone and changes no member, so the prompt may call it
// for every cursor move.
void KvInsertImageGetPostion::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  DrawOutline(worldDraw, point, KcGeVector3d::kXAxis * m_width, KcGeVector3d::kYAxis * m_height);
}

double KvInsertImageGetScale::Follow(double distance) {
  // With a base length of 200, a cursor 500 away gives 2.5. A base length of 0 with a positive
  // distance divides to infinity, which the minimum turns into 100000.
  const double scale = std::min(distance / m_baseLength, kLargestScale);
  // Ratios this close to zero would shrink the outline to a point, so the last usable scale stays.
  // The NaN of 0 / 0 fails both comparisons and keeps it too.
  if (scale > kZeroScale || scale < -kZeroScale) {
    m_scale = scale;
  }
  return m_scale;
}

void KvInsertImageGetScale::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  // Has to run before the drawing, which reads m_scale and not the returned value.
  Follow(m_base.distanceTo(point));
  DrawOutline(worldDraw, m_base, KcGeVector3d::kXAxis * (m_width * m_scale),
              KcGeVector3d::kYAxis * (m_height * m_scale));
}

void KvInsertImageGetAngle::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  const KcGeVector3d toCursor = point - m_base;
  // A cursor on the insertion point gives no direction to measure, so the previous angle stays.
  if (!toCursor.isZeroLength()) {
    // Measuring from the cursor to the X axis about -Z equals measuring from the X axis to the
    // cursor about +Z. A cursor straight above the base gives pi/2; with +Z as the reference it
    // would give 3pi/2.
    m_angle = toCursor.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis);
  }
  KcGeVector3d u = KcGeVector3d::kXAxis * (m_width * m_scale);
  KcGeVector3d v = KcGeVector3d::kYAxis * (m_height * m_scale);
  // Both sides turn by the same angle, so they stay perpendicular and the corner at m_base stays
  // fixed.
  u.rotateBy(m_angle, KcGeVector3d::kZAxis);
  v.rotateBy(m_angle, KcGeVector3d::kZAxis);
  DrawOutline(worldDraw, m_base, u, v);
}
