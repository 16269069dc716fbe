// The KcGe namespace: the status enum of the geometry out-parameters and the entity ids of the handles.
#pragma once

#include <cstdint>

namespace KcGe {

//! The status of the out-parameters of some geometry queries. No operation of the library writes it:
//! such an argument keeps the value the caller gave it.
enum ErrorCondition : int32_t {
  kOk = 0,
  k0This = 1,
  k0Arg1 = 2,
  k0Arg2 = 3,
  kPerpendicularArg1Arg2 = 4,
  kEqualArg1Arg2 = 5,
  kEqualArg1Arg3 = 6,
  kEqualArg2Arg3 = 7,
  kLinearlyDependentArg1Arg2Arg3 = 8,
  kArg1TooBig = 9,
  kArg1OnThis = 10,
  kArg1InsideThis = 11,
  kNonCoplanarGeometry = 12,
  kDegenerateGeometry = 13,
  kSingularPoint = 14,
};

//! The kind of object a handle holds (the geometry kernel's own numbering).
enum EntityId : int32_t {
  kCircArc2d = 10,
  kEllipArc2d = 16,
  kLine2d = 18,
  kLineSeg2d = 22,
  kPlane = 25,
  kRay2d = 26,
  kPolyline2d = 34,
  kNurbCurve2d = 36,
  kBoundBlock2d = 61,
};

}  // namespace KcGe
