// The straight 2D handles: line, segment and ray.
#include "geometry/KcGeLinearEnt2d.h"

#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeRay2d.h"

#include "base/KvDebug.h"

#include "kit/OdError.h"

#include <memory>

namespace {

// The kernel refuses a line or ray through one point; the handle then keeps a default kernel object.
template <class T>
T* newKernel(const KcGePoint2d& p1, const KcGePoint2d& p2) {
  // When the two-point constructor throws, the language releases its allocation before the handler
  // runs, so the default object is the only one handed on. Exceptions of other types are not
  // turned into a default and reach the caller.
  try {
    return new T(kvge::od(p1), kvge::od(p2));
  } catch (const OdError&) {
    return new T();
  }
}

}  // namespace

KcGeLinearEnt2d::~KcGeLinearEnt2d() = default;

KcGeLinearEnt2d& KcGeLinearEnt2d::transformBy(const KcGeMatrix2d& matrix) {
  // The implementation object and the kernel object inside it can each be absent, so both are
  // tested, in this order, before any kernel access. Without them the call does nothing.
  if (m_pImp && m_pImp->kernel()) {
    try {
      m_pImp->GetOdGeLinearEnt2d().transformBy(kvge::od(matrix));
    } catch (const OdError&) {
      // A degenerate matrix: the kernel leaves the entity as it was.
    }
  }
  return *this;
}

bool KcGeLinearEnt2d::intersectWith(const KcGeLinearEnt2d& other, KcGePoint2d& point, const KcGeTol& tol) const {
  if (!m_pImp || !m_pImp->kernel() || !other.m_pImp || !other.m_pImp->kernel()) {
    return false;
  }
  try {
    // The kernel writes into a local point, and the caller's point is assigned only on the way to
    // returning true. After false, whether from a missing kernel object, no intersection or a
    // kernel error, it still has its old value.
    OdGePoint2d p;
    if (!m_pImp->GetOdGeLinearEnt2d().intersectWith(other.m_pImp->GetOdGeLinearEnt2d(), p, kvge::od(tol))) {
      return false;
    }
    point = kvge::kc(p);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

bool KcGeLinearEnt2d::isParallelTo(const KcGeLinearEnt2d& other, const KcGeTol& tol) const {
  // A missing kernel object on either side is answered like a kernel failure, with true. A caller
  // that needs to know that two directions were really compared has to make sure of the kernel
  // objects first.
  if (!m_pImp || !m_pImp->kernel() || !other.m_pImp || !other.m_pImp->kernel()) {
    return true;
  }
  try {
    return m_pImp->GetOdGeLinearEnt2d().isParallelTo(other.m_pImp->GetOdGeLinearEnt2d(), kvge::od(tol));
  } catch (const OdError&) {
    KvDebug& debug = Kv::BugObj();
    debug.OutInfoBegin(u"File:%s,Line:%d", u"KcGeLinearEnt2d", 39);
    debug.OutInfoEnd(u"KcGeLinearEnt2d::isParallelTo 出现异常，被捕获，并做了特殊处理");
    return true;
  } catch (...) {
    // Anything thrown that is not an OdError gets the same answer, but without the debug output.
    return true;
  }
}

KcGeLine2d::KcGeLine2d() : KcGeLinearEnt2d(KcGe::kLine2d) {}

KcGeLine2d::KcGeLine2d(const KcGePoint2d& p1, const KcGePoint2d& p2)
    : KcGeLinearEnt2d(KcGe::kLine2d, newKernel<OdGeLine2d>(p1, p2)) {}

// Only x and y take part, so points that differ in z alone coincide after the projection: (1, 2,
// 0) and (1, 2, 5) both become (1, 2) and yield the default line.
KcGeLine2d::KcGeLine2d(const KcGePoint3d& p1, const KcGePoint3d& p2)
    : KcGeLine2d(p1.convertXYPlanar2d(), p2.convertXYPlanar2d()) {}

KcGeLine2d::~KcGeLine2d() = default;

KcGeLine2d& KcGeLine2d::set(const KcGePoint2d& p1, const KcGePoint2d& p2) {
  if (m_pImp && m_pImp->kernel()) {
    try {
      m_pImp->GetOdGeLine2d().set(kvge::od(p1), kvge::od(p2));
    } catch (const OdError&) {
      // Coincident points define no line: the line stays as it was.
    }
  }
  return *this;
}

// The 2D overload does the work, so two points lying one above the other count as coincident and
// leave the line as it was.
KcGeLine2d& KcGeLine2d::set(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  return set(p1.convertXYPlanar2d(), p2.convertXYPlanar2d());
}

KcGeLineSeg2d::KcGeLineSeg2d() : KcGeLinearEnt2d(KcGe::kLineSeg2d) {}

KcGeLineSeg2d::KcGeLineSeg2d(void* kernelObject) : KcGeLinearEnt2d(KcGe::kLineSeg2d, kernelObject) {}

// The segment does not go through newKernel: an OdError raised here would leave the constructor
// instead of producing a default segment.
KcGeLineSeg2d::KcGeLineSeg2d(const KcGePoint2d& p1, const KcGePoint2d& p2)
    : KcGeLinearEnt2d(KcGe::kLineSeg2d, new OdGeLineSeg2d(kvge::od(p1), kvge::od(p2))) {}

KcGeLineSeg2d::~KcGeLineSeg2d() = default;

KcGeLineSeg2d& KcGeLineSeg2d::set(const KcGePoint2d& p1, const KcGePoint2d& p2) {
  if (m_pImp && m_pImp->kernel()) {
    m_pImp->GetOdGeLineSeg2d().set(kvge::od(p1), kvge::od(p2));
  }
  return *this;
}

// Without a kernel object the answer is the origin, which is also a possible start point, so the
// result alone does not tell the two cases apart. midPoint and endPoint follow the same rule.
KcGePoint2d KcGeLineSeg2d::startPoint() const {
  return m_pImp && m_pImp->kernel() ? kvge::kc(m_pImp->GetOdGeLineSeg2d().startPoint()) : KcGePoint2d::kOrigin;
}

KcGePoint2d KcGeLineSeg2d::midPoint() const {
  return m_pImp && m_pImp->kernel() ? kvge::kc(m_pImp->GetOdGeLineSeg2d().midPoint()) : KcGePoint2d::kOrigin;
}

KcGePoint2d KcGeLineSeg2d::endPoint() const {
  return m_pImp && m_pImp->kernel() ? kvge::kc(m_pImp->GetOdGeLineSeg2d().endPoint()) : KcGePoint2d::kOrigin;
}

KcGeRay2d::KcGeRay2d() : KcGeLinearEnt2d(KcGe::kRay2d) {}

// Coincident points give no direction; newKernel then supplies the kernel's default ray, which
// need not pass through p1.
KcGeRay2d::KcGeRay2d(const KcGePoint2d& p1, const KcGePoint2d& p2)
    : KcGeLinearEnt2d(KcGe::kRay2d, newKernel<OdGeRay2d>(p1, p2)) {}

KcGeRay2d::~KcGeRay2d() = default;
