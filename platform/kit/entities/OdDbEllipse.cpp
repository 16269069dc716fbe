// Ellipses: the refusal rules of set(), extents from the coordinate extremes inside the parameter
// range, and the transformation of the axes.
#include "kit/OdDbEllipse.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <utility>

using namespace kitent;

// Holds an ellipse as a centre, a unit normal, a major axis vector, a ratio and two parameter
// angles. The minor axis is not stored but derived from normal, major axis and ratio, so those
// three have to stay consistent. set() and transformBy() check their input before they write, the
// first throwing and the second returning eNotApplicable.
KIT_DB_DEFINE_CREATE(OdDbEllipse, OdDbEntity, u"ELLIPSE")

OdDbEllipse::OdDbEllipse() = default;
OdDbEllipse::~OdDbEllipse() = default;

namespace {

// The upper limit of 1 keeps the minor axis from being longer than the major one.
bool isRatio(double ratio) noexcept { return std::isfinite(ratio) && ratio > 0.0 && ratio <= 1.0; }

}  // namespace

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
                      double radiusRatio, double startAngle, double endAngle) {
  KIT_FAULT_POINT("OdDbEllipse::set");
  if (!isRatio(radiusRatio) || !isFinite(center) || !isFinite(normal) || !isFinite(majorAxis) ||
      !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
    throw OdError(eInvalidInput);
  }
  const double axisLength = majorAxis.length();
  const double normalLength = normal.length();
  // The negated comparisons also catch NaN, and the finite test catches an overflowing product.
  // Perpendicularity is judged relative to both lengths, so the size of the drawing does not
  // matter.
  if (!(axisLength > 0.0) || !(normalLength > 0.0) || !std::isfinite(axisLength * normalLength) ||
      std::fabs(majorAxis.dotProduct(normal)) > OdGeTolerances::kRelative * axisLength * normalLength) {
    throw OdError(eInvalidInput);
  }
  m_center = center;
  m_normal = normal / normalLength;
  m_majorAxis = majorAxis;
  m_ratio = radiusRatio;
  m_startAngle = startAngle;
  m_endAngle = endAngle;
}

void OdDbEllipse::setCenter(const OdGePoint3d& center) { m_center = finitePoint(center); }

// The normal has unit length, so major axis (4,0,0), normal (0,0,1) and ratio 0.5 give (0,2,0).
OdGeVector3d OdDbEllipse::minorAxis() const noexcept { return m_normal.crossProduct(m_majorAxis) * m_ratio; }

void OdDbEllipse::setRadiusRatio(double ratio) {
  if (!isRatio(ratio)) {
    throw OdError(eInvalidInput);
  }
  m_ratio = ratio;
}

void OdDbEllipse::setStartAngle(double angle) { m_startAngle = finiteOr0(angle); }
void OdDbEllipse::setEndAngle(double angle) { m_endAngle = finiteOr0(angle); }

bool OdDbEllipse::isClosed() const noexcept {
  // A rest near zero or near a full turn both count as closed, so equal angles mean a whole
  // ellipse.
  const double rest = std::fmod(std::fabs(m_endAngle - m_startAngle), kTwoPi);
  return rest <= OdGeTolerances::kDefault || kTwoPi - rest <= OdGeTolerances::kDefault;
}

OdResult OdDbEllipse::getGeomExtents(OdGeExtents3d& extents) const {
  double start = m_startAngle;
  double end = m_endAngle;
  if (isClosed()) {
    start = 0.0;
    end = kTwoPi;
  } else {
    start = normalizeAngle(start);
    end = normalizeAngle(end);
    // The end must lie beyond the start: 3π/2 to π/2 becomes 3π/2 to 5π/2.
    if (end <= start) {
      end += kTwoPi;
    }
  }
  extents = OdGeExtents3d();
  addEllipseArcExtents(extents, m_center, m_majorAxis, minorAxis(), start, end);
  return eOk;
}

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d center = matrix * m_center;
  OdGeVector3d major = matrix * m_majorAxis;
  OdGeVector3d minor = matrix * minorAxis();
  const double lMajor = major.length();
  const double lMinor = minor.length();
  // A skewing matrix can leave the axes no longer perpendicular; it is refused before a member
  // changes.
  if (!isFinite(center) || !(lMajor > 0.0) || !(lMinor > 0.0) || !std::isfinite(lMajor * lMinor) ||
      std::fabs(major.dotProduct(minor)) > OdGeTolerances::kRelative * lMajor * lMinor) {
    return eNotApplicable;
  }
  double start = m_startAngle;
  double end = m_endAngle;
  if (lMinor > lMajor) {
    // The minor axis became the longer one: it is the new major axis, the old major axis (negated) the
    // new minor one, and the parameters shift by a quarter turn.
    std::swap(major, minor);
    minor = -minor;
    start -= std::numbers::pi / 2.0;
    end -= std::numbers::pi / 2.0;
  }
  const OdGeVector3d normal = major.crossProduct(minor);
  m_center = center;
  m_normal = repairNormal(normal);
  m_majorAxis = major;
  // Rounding could push the quotient slightly above 1, which isRatio() would not accept.
  m_ratio = std::min(1.0, minor.length() / major.length());
  m_startAngle = start;
  m_endAngle = end;
  return eOk;
}
