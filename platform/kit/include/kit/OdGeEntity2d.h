// OdGeEntity2d: the root of the kit's 2D geometry entities. Every entity is a copyable value with a
// virtual destructor; the geometry library's handles own them through a base pointer and copy or
// compare them by kind.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGe.h"
#include "kit/OdGeContext.h"
#include "kit/OdGeTol.h"

class OdGeMatrix2d;

class KVKITCORE_API OdGeEntity2d {
 public:
  virtual ~OdGeEntity2d();

  //! The concrete kind (one of the fixed ids of OdGe::EntityId).
  virtual OdGe::EntityId type() const = 0;
  //! True for the entity's own kind and for each abstract kind it derives from.
  virtual bool isKindOf(OdGe::EntityId id) const;
  //! A new object of the same class and data, owned by the caller.
  virtual OdGeEntity2d* copy() const = 0;
  //! Same class and defining data equal: points within tol.equalPoint, vectors within tol.equalVector,
  //! scalars within tol.equalPoint.
  virtual bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGeEntity2d& transformBy(const OdGeMatrix2d& matrix) = 0;

  bool operator==(const OdGeEntity2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity2d& other) const { return !isEqualTo(other); }

 protected:
  OdGeEntity2d() = default;
  OdGeEntity2d(const OdGeEntity2d&) = default;
  OdGeEntity2d& operator=(const OdGeEntity2d&) = default;
};
