// The tolerances the kit's own code shares (internal to the kit). A tolerance a caller may set stays in
// OdGeTol; these are the fixed ones the classes check their input and their arithmetic with.
#pragma once

#include "kit/OdGeTol.h"

namespace OdGeTolerances {

//! A length or vector size at most this is no length: the vector has no direction.
inline constexpr double kNoLength = 1e-12;
//! The relative tolerance of shapes: two lengths this close (relative to the larger) are equal, two
//! directions whose cosine is this small are perpendicular.
inline constexpr double kRelative = 1e-9;
//! The kit's default absolute tolerance (as OdGeContext's): scales, factors, cosines and control points
//! this close to zero or to each other count as zero or equal.
inline constexpr double kDefault = OdGeTol::kDefaultTolerance;
//! Above this a value can be divided by (it is not zero or denormal).
inline constexpr double kDivisible = 1e-300;

}  // namespace OdGeTolerances
