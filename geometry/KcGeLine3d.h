// KcGeLine3d: an empty class of the interface; its constructors, set and assignment do nothing.
#pragma once

#include "geometry/KvGeExport.h"

class KcGePoint3d;
class KcGeVector3d;

class KVGE52_API KcGeLine3d {
 public:
  KcGeLine3d() noexcept = default;
  KcGeLine3d(const KcGePoint3d& point, const KcGeVector3d& direction) noexcept;
  KcGeLine3d(const KcGePoint3d& p1, const KcGePoint3d& p2) noexcept;
  KcGeLine3d(const KcGeLine3d& other) noexcept;
  KcGeLine3d& operator=(const KcGeLine3d& other) noexcept;

  static const KcGeLine3d kXAxis;
  static const KcGeLine3d kYAxis;
  static const KcGeLine3d kZAxis;

  KcGeLine3d& set(const KcGePoint3d& point, const KcGeVector3d& direction) noexcept;
  KcGeLine3d& set(const KcGePoint3d& p1, const KcGePoint3d& p2) noexcept;
};
