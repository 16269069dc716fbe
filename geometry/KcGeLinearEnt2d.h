// KcGeLinearEnt2d: the straight 2D handles (line, segment, ray) and the polyline.
#pragma once

#include "geometry/KcGeContext.h"
#include "geometry/KcGeCurve2d.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KvGeExport.h"

class KVGE52_API KcGeLinearEnt2d : public KcGeCurve2d {
 public:
  ~KcGeLinearEnt2d() override;

  //! The kernel's transform.
  virtual KcGeLinearEnt2d& transformBy(const KcGeMatrix2d& matrix);
  //! The kernel's intersection of the two linear entities: true with the point when they meet.
  virtual bool intersectWith(const KcGeLinearEnt2d& other, KcGePoint2d& point,
                             const KcGeTol& tol = KcGeContext::gTol) const;
  //! The kernel's test; true when the kernel fails.
  virtual bool isParallelTo(const KcGeLinearEnt2d& other, const KcGeTol& tol = KcGeContext::gTol) const;

 protected:
  explicit KcGeLinearEnt2d(KcGe::EntityId id, void* kernelObject = nullptr) : KcGeCurve2d(id, kernelObject) {}
  KcGeLinearEnt2d(const KcGeLinearEnt2d& other) = default;
  KcGeLinearEnt2d& operator=(const KcGeLinearEnt2d& other) = default;
};
