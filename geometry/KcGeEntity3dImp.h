// KcGeEntity3dImp: the holder behind the plane handles. Private to the geometry library.
#pragma once

#include "geometry/KcGe.h"
#include "geometry/KcGeEntity3d.h"

#include "base/UseMemPoolBaseObject.h"

#include "kit/OdGePlane.h"

#include <cstdint>
#include <memory>

class KcGeEntity3dImp : public UseMemPoolBaseObject {
 public:
  enum PlaneKind : int32_t { kOwnPlane = 0, kXY = 1, kYZ = 2, kZX = 3, kBuilding = 4 };

  //! Id 25, kind 0 and the kernel's default plane.
  KcGeEntity3dImp();
  //! A copy of the other holder (id, kind and plane).
  KcGeEntity3dImp(const KcGeEntity3dImp& other);
  ~KcGeEntity3dImp() override;
  KcGeEntity3dImp& operator=(const KcGeEntity3dImp&) = delete;

  static KcGeEntity3dImp* of(const KcGeEntity3d& entity) noexcept { return entity.m_pImp; }

  //! When the ids are equal: the kind and, for id 25, the kernel plane.
  void assign(const KcGeEntity3dImp& other);
  bool isEqual(const KcGeEntity3dImp& other) const;

  KcGe::EntityId id() const noexcept { return m_id; }
  int32_t kind() const noexcept { return m_kind; }
  void setKind(int32_t kind) noexcept { m_kind = kind; }
  OdGePlane* plane() const noexcept { return m_plane.get(); }

 private:
  KcGe::EntityId m_id = KcGe::kPlane;
  std::unique_ptr<OdGePlane> m_plane;
  int32_t m_kind = kOwnPlane;
};
