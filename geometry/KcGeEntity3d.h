// KcGeEntity3d: the root of the 3D geometry handles (the planes). A handle holds one holder, which
// owns a kernel plane and remembers whether it is one of the three coordinate planes.
#pragma once

#include "geometry/KvGeExport.h"

class KcGeEntity3dImp;

class KVGE52_API KcGeEntity3d {
 public:
  virtual ~KcGeEntity3d();

  //! Copies kind and kernel plane when both holders have the same id.
  KcGeEntity3d& operator=(const KcGeEntity3d& other);
  //! Same holder; else same id 25 with both planes present: equal kinds when both kinds are set,
  //! otherwise the kernel's isEqualTo with its default tolerance.
  bool operator==(const KcGeEntity3d& other) const;
  bool operator!=(const KcGeEntity3d& other) const { return !(*this == other); }

 protected:
  //! No holder.
  KcGeEntity3d() noexcept = default;
  //! A new holder copied from the source's.
  KcGeEntity3d(const KcGeEntity3d& other);

  KcGeEntity3dImp* m_pImp = nullptr;

 private:
  friend class KcGeEntity3dImp;
};

class KVGE52_API KcGeSurface : public KcGeEntity3d {
 public:
  ~KcGeSurface() override;
  KcGeSurface& operator=(const KcGeSurface& other) = default;

 protected:
  KcGeSurface() noexcept = default;
  KcGeSurface(const KcGeSurface& other) = default;
};

class KVGE52_API KcGePlanarEnt : public KcGeSurface {
 public:
  ~KcGePlanarEnt() override;
  KcGePlanarEnt& operator=(const KcGePlanarEnt& other) = default;

 protected:
  KcGePlanarEnt() noexcept = default;
  KcGePlanarEnt(const KcGePlanarEnt& other) = default;
};
