// Receiver of the samples of a NURBS curve walk (ray crossings, line intercepts).
#pragma once

#include <cstdint>

class CProber {
 public:
  virtual ~CProber();
  // One walked sample: homogeneous point (x, y, z), weight and curve parameter. A nonzero status stops
  // the walk and is returned by it.
  virtual int32_t probe(double x, double y, double z, double weight, double param) = 0;
};
