// KcGeEntity2d: the root of the 2D geometry handles. A handle holds one implementation holder, which
// owns a geometry-kernel object of the handle's kind; assignment never changes a handle's kind.
#pragma once

#include "geometry/KcGe.h"
#include "geometry/KvGeExport.h"

class KcGeEntity2dImp;

class KVGE52_API KcGeEntity2d {
 public:
  virtual ~KcGeEntity2d();

  //! Copies the other's geometry when both hold the same kind of kernel object; otherwise nothing.
  KcGeEntity2d& operator=(const KcGeEntity2d& other);
  //! Same kind and the kernel's isEqualTo with its default tolerance (1e-10); false without a kernel
  //! object.
  bool operator==(const KcGeEntity2d& other) const;
  bool operator!=(const KcGeEntity2d& other) const { return !(*this == other); }

  //! The entity id of the held kernel object.
  KcGe::EntityId Type() const;

 protected:
  //! A holder of kind `id` that adopts `kernelObject` (a kernel entity of that kind), or creates a
  //! default one when it is null. Throws std::bad_alloc when an allocation fails.
  explicit KcGeEntity2d(KcGe::EntityId id, void* kernelObject = nullptr);
  //! A new holder of the source's kind, then the holder assignment.
  KcGeEntity2d(const KcGeEntity2d& other);

  KcGeEntity2dImp* m_pImp = nullptr;

 private:
  friend class KcGeEntity2dImp;
};
