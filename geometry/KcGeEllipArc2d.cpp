// Elliptical arc handles.
#include "geometry/KcGeEllipArc2d.h"

#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeKit_p.h"

#include "afx/core/afxhost.h"

#include "kit/OdError.h"

namespace {

// Builds, reads and transforms elliptical arcs by forwarding to the geometry kernel; no geometry
// is computed here. A constructor passes a kernel arc, or null, to the base, and the holder in
// m_pImp owns what results. The accessors and transformBy reach that arc through
// GetOdGeEllipArc2d, which casts without testing the id, so the kEllipArc2d given by the
// constructors is what makes the cast valid. Values cross the border through kvge::od on the way
// in and kvge::kc on the way out.
OdGeEllipArc2d* newEllipse(const KcGePoint2d& center, const KcGeVector2d& majorAxis, const KcGeVector2d& minorAxis,
                           double majorRadius, double minorRadius, double startAngle, double endAngle) {
  try {
    return new OdGeEllipArc2d(kvge::od(center), kvge::od(majorAxis), kvge::od(minorAxis), majorRadius, minorRadius,
                              startAngle, endAngle);
  } catch (const OdError&) {
    // Zero or parallel axes, radii not above 0: the kernel refuses them; keep a default arc.
    return new OdGeEllipArc2d();
  }
}

}  // namespace

KcGeEllipArc2d::KcGeEllipArc2d() : KcGeCurve2d(KcGe::kEllipArc2d) {}

// The untyped pointer is cast back unchecked, so it must address an elliptical arc created with
// new that nothing else deletes.
KcGeEllipArc2d::KcGeEllipArc2d(void* kernelObject) : KcGeCurve2d(KcGe::kEllipArc2d, kernelObject) {}

KcGeEllipArc2d::KcGeEllipArc2d(const KcGePoint2d& center, const KcGeVector2d& majorAxis, const KcGeVector2d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
    : KcGeCurve2d(KcGe::kEllipArc2d,
                  newEllipse(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle)) {}

KcGeEllipArc2d::~KcGeEllipArc2d() = default;

KcGePoint2d KcGeEllipArc2d::center() const { return kvge::kc(m_pImp->GetOdGeEllipArc2d().center()); }
KcGeVector2d KcGeEllipArc2d::majorAxis() const { return kvge::kc(m_pImp->GetOdGeEllipArc2d().majorAxis()); }
KcGeVector2d KcGeEllipArc2d::minorAxis() const { return kvge::kc(m_pImp->GetOdGeEllipArc2d().minorAxis()); }
double KcGeEllipArc2d::majorRadius() const { return m_pImp->GetOdGeEllipArc2d().majorRadius(); }
double KcGeEllipArc2d::minorRadius() const { return m_pImp->GetOdGeEllipArc2d().minorRadius(); }
double KcGeEllipArc2d::startAng() const { return m_pImp->GetOdGeEllipArc2d().startAng(); }
double KcGeEllipArc2d::endAng() const { return m_pImp->GetOdGeEllipArc2d().endAng(); }
KcGePoint2d KcGeEllipArc2d::startPoint() const { return kvge::kc(m_pImp->GetOdGeEllipArc2d().startPoint()); }
KcGePoint2d KcGeEllipArc2d::endPoint() const { return kvge::kc(m_pImp->GetOdGeEllipArc2d().endPoint()); }
bool KcGeEllipArc2d::isClockWise() const { return m_pImp->GetOdGeEllipArc2d().isClockWise(); }

KcGeEllipArc2d& KcGeEllipArc2d::transformBy(const KcGeMatrix2d& matrix) {
  try {
    m_pImp->GetOdGeEllipArc2d().transformBy(kvge::od(matrix));
  } catch (...) {
    // Exceptions of any type end here, so a chained call goes on with the same handle and the
    // debug output is the only sign of the failure.
    AfxOutputDebugString(u"Kv KcGeEllipArc2d::transformBy error");
  }
  return *this;
}
