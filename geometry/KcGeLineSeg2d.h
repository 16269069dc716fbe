// KcGeLineSeg2d: the 2D segment handle (entity id 22).
#pragma once

#include "geometry/KcGeLinearEnt2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KvGeExport.h"

class KVGE52_API KcGeLineSeg2d : public KcGeLinearEnt2d {
 public:
  //! The kernel's default segment, (0, 0) to (1, 0).
  KcGeLineSeg2d();
  //! Adopts the kernel segment (ownership passes to the handle), or a default one for null.
  explicit KcGeLineSeg2d(void* kernelObject);
  KcGeLineSeg2d(const KcGePoint2d& p1, const KcGePoint2d& p2);
  KcGeLineSeg2d(const KcGeLineSeg2d& other) = default;
  KcGeLineSeg2d& operator=(const KcGeLineSeg2d& other) = default;
  ~KcGeLineSeg2d() override;

  KcGeLineSeg2d& set(const KcGePoint2d& p1, const KcGePoint2d& p2);
  KcGePoint2d startPoint() const;
  KcGePoint2d midPoint() const;
  KcGePoint2d endPoint() const;
};
