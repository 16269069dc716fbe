// The root of the 2D geometry handles.
#include "geometry/KcGeEntity2d.h"

#include "geometry/KcGeEntity2dImp.h"

#include <memory>

KcGeEntity2d::KcGeEntity2d(KcGe::EntityId id, void* kernelObject) {
  // Adopt the kernel object at once, so that it is freed if the holder cannot be made.
  std::unique_ptr<OdGeEntity2d> adopted(static_cast<OdGeEntity2d*>(kernelObject));
  m_pImp = new KcGeEntity2dImp(id, adopted.get());
  adopted.release();
}

KcGeEntity2d::KcGeEntity2d(const KcGeEntity2d& other) {
  const KcGe::EntityId id = other.m_pImp ? other.m_pImp->id() : KcGe::kLineSeg2d;
  std::unique_ptr<OdGeEntity2d> kernel(KcGeEntity2dImp::NewObject(id));
  m_pImp = new KcGeEntity2dImp(id, kernel.get());
  kernel.release();
  if (other.m_pImp) {
    m_pImp->assign(*other.m_pImp);
  }
}

KcGeEntity2d::~KcGeEntity2d() { delete m_pImp; }

KcGeEntity2d& KcGeEntity2d::operator=(const KcGeEntity2d& other) {
  if (this != &other && m_pImp && other.m_pImp) {
    m_pImp->assign(*other.m_pImp);
  }
  return *this;
}

bool KcGeEntity2d::operator==(const KcGeEntity2d& other) const {
  if (!m_pImp || !other.m_pImp) {
    return false;
  }
  return m_pImp->isEqual(*other.m_pImp);
}

KcGe::EntityId KcGeEntity2d::Type() const { return m_pImp ? m_pImp->id() : KcGe::EntityId(0); }
