// The plane handles and their holder.
#include "geometry/KcGeEntity3d.h"

#include "geometry/KcGeEntity3dImp.h"
#include "geometry/KcGePlane.h"

#include "kit/OdError.h"

// Gives plane handles value behaviour: each holder owns its own kernel plane plus a kind that
// marks the coordinate planes. Copying a handle clones the holder, while assignment writes into
// the existing one. Init stamps geometry and kind together, and equality relies on that pairing to
// compare marked planes without the kernel. The three shared planes are filled during static
// initialization, after their constructors have made their holders.
KcGeEntity3dImp::KcGeEntity3dImp() : m_plane(std::make_unique<OdGePlane>()) {}

KcGeEntity3dImp::KcGeEntity3dImp(const KcGeEntity3dImp& other)
    : UseMemPoolBaseObject(),
      m_id(other.m_id),
      m_plane(other.m_plane ? std::make_unique<OdGePlane>(*other.m_plane) : nullptr),
      m_kind(other.m_kind) {}

KcGeEntity3dImp::~KcGeEntity3dImp() = default;

void KcGeEntity3dImp::assign(const KcGeEntity3dImp& other) {
  if (this == &other || m_id != other.m_id) {
    return;
  }
  // The kind travels with the geometry: a plane assigned from kXYPlane becomes kXY too and from
  // then on compares by kind with other marked planes.
  m_kind = other.m_kind;
  if (m_id == KcGe::kPlane && m_plane && other.m_plane) {
    *m_plane = *other.m_plane;
  }
}

bool KcGeEntity3dImp::isEqual(const KcGeEntity3dImp& other) const {
  if (this == &other) {
    return true;
  }
  if (m_id != other.m_id || !m_plane || !other.m_plane || m_id != KcGe::kPlane) {
    return false;
  }
  // Two marked planes are decided by kind alone: kXY (1) against kYZ (2) is false with no kernel
  // call. If either side is kOwnPlane (0), the geometry decides, so an unmarked plane can still
  // equal kXYPlane.
  if (m_kind != kOwnPlane && other.m_kind != kOwnPlane) {
    return m_kind == other.m_kind;
  }
  return m_plane->isEqualTo(*other.m_plane, OdGeTol());
}

KcGeEntity3d::KcGeEntity3d(const KcGeEntity3d& other)
    : m_pImp(other.m_pImp ? new KcGeEntity3dImp(*other.m_pImp) : nullptr) {}

KcGeEntity3d::~KcGeEntity3d() { delete m_pImp; }

KcGeEntity3d& KcGeEntity3d::operator=(const KcGeEntity3d& other) {
  if (this != &other && m_pImp && other.m_pImp) {
    m_pImp->assign(*other.m_pImp);
  }
  return *this;
}

bool KcGeEntity3d::operator==(const KcGeEntity3d& other) const {
  if (!m_pImp || !other.m_pImp) {
    return false;
  }
  return m_pImp->isEqual(*other.m_pImp);
}

KcGeSurface::~KcGeSurface() = default;
KcGePlanarEnt::~KcGePlanarEnt() = default;

// The coordinate planes: each its own holder and kernel plane, set by Init at load.
KcGePlane KcGePlane::kXYPlane;
KcGePlane KcGePlane::kYZPlane;
KcGePlane KcGePlane::kZXPlane;

namespace {
// Its constructor needs the three holders to exist: run earlier, Init would find m_pImp null and
// return, leaving the planes as kernel defaults of kind kOwnPlane.
struct CoordinatePlanes {
  CoordinatePlanes() {
    KcGePlane::kXYPlane.Init(0);
    KcGePlane::kYZPlane.Init(1);
    KcGePlane::kZXPlane.Init(2);
  }
};
// Defined after the planes in this file, so it runs after their constructors.
const CoordinatePlanes gCoordinatePlanes;
}  // namespace

// The base classes leave m_pImp null, so the holder is made here; the base destructor deletes it.
KcGePlane::KcGePlane() { m_pImp = new KcGeEntity3dImp(); }

KcGePlane::~KcGePlane() = default;

void KcGePlane::Init(int32_t kind) {
  if (!m_pImp || !m_pImp->plane()) {
    return;
  }
  OdGePlane* plane = m_pImp->plane();
  switch (kind) {
    case 0:
      *plane = OdGePlane::kXYPlane;
      m_pImp->setKind(KcGeEntity3dImp::kXY);
      break;
    case 1:
      *plane = OdGePlane::kYZPlane;
      m_pImp->setKind(KcGeEntity3dImp::kYZ);
      break;
    case 2:
      *plane = OdGePlane::kZXPlane;
      m_pImp->setKind(KcGeEntity3dImp::kZX);
      break;
    default:
      break;
  }
}
