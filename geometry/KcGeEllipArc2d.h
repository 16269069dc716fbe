// KcGeEllipArc2d: the elliptical arc handle (entity id 16).
#pragma once

#include "geometry/KcGeCurve2d.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KvGeExport.h"

class KVGE52_API KcGeEllipArc2d : public KcGeCurve2d {
 public:
  //! The kernel's default elliptical arc (the unit circle).
  KcGeEllipArc2d();
  //! Adopts the kernel arc (ownership passes to the handle), or a default one for null.
  explicit KcGeEllipArc2d(void* kernelObject);
  //! The kernel's elliptical arc over the parametric angles; the default arc when it refuses the data.
  KcGeEllipArc2d(const KcGePoint2d& center, const KcGeVector2d& majorAxis, const KcGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle, double endAngle);
  KcGeEllipArc2d(const KcGeEllipArc2d& other) = default;
  KcGeEllipArc2d& operator=(const KcGeEllipArc2d& other) = default;
  ~KcGeEllipArc2d() override;

  KcGePoint2d center() const;
  KcGeVector2d majorAxis() const;
  KcGeVector2d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  double startAng() const;
  double endAng() const;
  KcGePoint2d startPoint() const;
  KcGePoint2d endPoint() const;
  bool isClockWise() const;

  //! The kernel's transform; a kernel failure is logged and ignored.
  KcGeEllipArc2d& transformBy(const KcGeMatrix2d& matrix);
};
