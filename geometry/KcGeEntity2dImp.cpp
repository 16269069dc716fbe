// The holder of the 2D handles.
#include "geometry/KcGeEntity2dImp.h"

#include "kit/OdError.h"

#include <new>

// Keeps one kernel entity together with the id that names its concrete class, and switches on that
// id where the class matters: creation, copying and deletion. The id stays as constructed, while
// replace can exchange the entity. NewObject, isOwnKind and assign list the same ids, so a new
// kind belongs in all three: without isOwnKind its object is not deleted, and without assign its
// copies silently do nothing. Comparison needs no such list, since the kernel's isEqualTo is
// called through the base class.
KcGeEntity2dImp::KcGeEntity2dImp(KcGe::EntityId id, OdGeEntity2d* kernelObject)
    : m_id(id), m_kernel(kernelObject ? kernelObject : NewObject(id)) {}

KcGeEntity2dImp::~KcGeEntity2dImp() {
  if (isOwnKind(m_id)) {
    delete m_kernel;
  }
}

bool KcGeEntity2dImp::isOwnKind(KcGe::EntityId id) noexcept {
  switch (id) {
    case KcGe::kCircArc2d:
    case KcGe::kEllipArc2d:
    case KcGe::kLine2d:
    case KcGe::kLineSeg2d:
    case KcGe::kRay2d:
    case KcGe::kPolyline2d:
    case KcGe::kNurbCurve2d:
    case KcGe::kBoundBlock2d:
      return true;
    default:
      return false;
  }
}

OdGeEntity2d* KcGeEntity2dImp::NewObject(KcGe::EntityId id) {
  switch (id) {
    case KcGe::kCircArc2d:
      return new OdGeCircArc2d();
    case KcGe::kEllipArc2d:
      return new OdGeEllipArc2d();
    case KcGe::kLine2d:
      return new OdGeLine2d();
    case KcGe::kLineSeg2d:
      return new OdGeLineSeg2d();
    case KcGe::kRay2d:
      return new OdGeRay2d();
    case KcGe::kPolyline2d:
      return new OdGePolyline2d();
    case KcGe::kNurbCurve2d:
      return new OdGeNurbCurve2d();
    case KcGe::kBoundBlock2d:
      return new OdGeBoundBlock2d();
    default:
      // A holder built with such an id and no object keeps a null m_kernel, which assign and
      // isEqual test for but the GetOdGe accessors do not.
      return nullptr;
  }
}

namespace {

// The kernel classes are values: copy the other's data into this object by its own assignment.
template <class T>
void copyAs(OdGeEntity2d* to, const OdGeEntity2d* from) {
  *static_cast<T*>(to) = *static_cast<const T*>(from);
}

}  // namespace

void KcGeEntity2dImp::assign(const KcGeEntity2dImp& other) {
  if (this == &other || m_id != other.m_id || !m_kernel || !other.m_kernel) {
    return;
  }
  // The guard has shown both ids equal, so one case gives the right type for both of copyAs's
  // unchecked casts. A kLine2d source and a kRay2d target never get here.
  switch (m_id) {
    case KcGe::kCircArc2d:
      copyAs<OdGeCircArc2d>(m_kernel, other.m_kernel);
      break;
    case KcGe::kEllipArc2d:
      copyAs<OdGeEllipArc2d>(m_kernel, other.m_kernel);
      break;
    case KcGe::kLine2d:
      copyAs<OdGeLine2d>(m_kernel, other.m_kernel);
      break;
    case KcGe::kLineSeg2d:
      copyAs<OdGeLineSeg2d>(m_kernel, other.m_kernel);
      break;
    case KcGe::kRay2d:
      copyAs<OdGeRay2d>(m_kernel, other.m_kernel);
      break;
    case KcGe::kPolyline2d:
      copyAs<OdGePolyline2d>(m_kernel, other.m_kernel);
      break;
    case KcGe::kNurbCurve2d:
      copyAs<OdGeNurbCurve2d>(m_kernel, other.m_kernel);
      break;
    case KcGe::kBoundBlock2d:
      copyAs<OdGeBoundBlock2d>(m_kernel, other.m_kernel);
      break;
    default:
      break;
  }
}

bool KcGeEntity2dImp::isEqual(const KcGeEntity2dImp& other) const {
  // Tested before the null checks, so a holder without a kernel object still equals itself.
  if (this == &other) {
    return true;
  }
  if (m_id != other.m_id || !m_kernel || !other.m_kernel) {
    return false;
  }
  try {
    return m_kernel->isEqualTo(*other.m_kernel, OdGeTol());
  } catch (const OdError&) {
    // A comparison the kernel refuses counts as unequal, which keeps OdError from leaving the
    // handles' operator==.
    return false;
  }
}

void KcGeEntity2dImp::replace(OdGeEntity2d* kernelObject) noexcept {
  // Passing the held object again must change nothing; going on would delete it and then store the
  // dangling pointer. The id is not updated, so a new object has to be of the class m_id names.
  if (kernelObject == m_kernel) {
    return;
  }
  delete m_kernel;
  m_kernel = kernelObject;
}
