// KcGePlane: the plane handle (entity id 25) and the three coordinate planes.
#pragma once

#include "geometry/KcGeEntity3d.h"
#include "geometry/KvGeExport.h"

#include <cstdint>

class KVGE52_API KcGePlane : public KcGePlanarEnt {
 public:
  //! Kind 0 (a plane of its own) with the kernel's default plane, the XY plane.
  KcGePlane();
  KcGePlane(const KcGePlane& other) = default;
  KcGePlane& operator=(const KcGePlane& other) = default;
  ~KcGePlane() override;

  //! 0: the XY plane (kind 1); 1: the YZ plane (kind 2); 2: the ZX plane (kind 3); else nothing.
  void Init(int32_t kind);

  // Built at load and set by Init with 0, 1 and 2.
  static KcGePlane kXYPlane;
  static KcGePlane kYZPlane;
  static KcGePlane kZXPlane;
};
