// Private bridge to the geometry kernel (platform/kit): the value types share their layouts with the
// kernel's, so they cross by a bit copy. Included by geometry/*.cpp only.
#pragma once

#include "geometry/KcGeInterval.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KcGeVector3d.h"

#include "kit/OdGeInterval.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeScale3d.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector2d.h"
#include "kit/OdGeVector3d.h"

#include <bit>
#include <cstddef>
#include <type_traits>

namespace kvge {

// The bits of value become a new To object, so both types need the same size and must be trivially
// copyable, which the assertion checks at compile time. Field order is not checked: exchanging two
// doubles in one of the types would still compile and would silently swap their values, so a
// change of layout has to be made in both types, field for field.
template <class To, class From>
inline To same(const From& value) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return std::bit_cast<To>(value);
}

// The od overloads go towards the kernel and the kc overloads come back. Each returns a separate
// value, so a kernel call that modifies a converted matrix has no effect on the source until the
// result is converted back and assigned, as KcGeMatrix2d::setTranslation does.
inline OdGePoint2d od(const KcGePoint2d& p) noexcept { return same<OdGePoint2d>(p); }
inline OdGePoint3d od(const KcGePoint3d& p) noexcept { return same<OdGePoint3d>(p); }
inline OdGeVector2d od(const KcGeVector2d& v) noexcept { return same<OdGeVector2d>(v); }
inline OdGeVector3d od(const KcGeVector3d& v) noexcept { return same<OdGeVector3d>(v); }
inline OdGeScale3d od(const KcGeScale3d& s) noexcept { return same<OdGeScale3d>(s); }
inline OdGeTol od(const KcGeTol& t) noexcept { return same<OdGeTol>(t); }
inline OdGeMatrix2d od(const KcGeMatrix2d& m) noexcept { return same<OdGeMatrix2d>(m); }
inline OdGeMatrix3d od(const KcGeMatrix3d& m) noexcept { return same<OdGeMatrix3d>(m); }
inline OdGeInterval od(const KcGeInterval& i) noexcept { return same<OdGeInterval>(i); }

// Points, vectors, matrices and intervals can return from the kernel; scales and tolerances have
// an od overload only, since they are passed in as arguments.
inline KcGePoint2d kc(const OdGePoint2d& p) noexcept { return same<KcGePoint2d>(p); }
inline KcGePoint3d kc(const OdGePoint3d& p) noexcept { return same<KcGePoint3d>(p); }
inline KcGeVector2d kc(const OdGeVector2d& v) noexcept { return same<KcGeVector2d>(v); }
inline KcGeVector3d kc(const OdGeVector3d& v) noexcept { return same<KcGeVector3d>(v); }
inline KcGeMatrix2d kc(const OdGeMatrix2d& m) noexcept { return same<KcGeMatrix2d>(m); }
inline KcGeMatrix3d kc(const OdGeMatrix3d& m) noexcept { return same<KcGeMatrix3d>(m); }
inline KcGeInterval kc(const OdGeInterval& i) noexcept { return same<KcGeInterval>(i); }

//! The kernel's default tolerance (1e-10 for both), used where a query names no tolerance.
inline OdGeTol kernelTol() noexcept { return OdGeTol(); }

}  // namespace kvge
