// The empty 3D line of the interface.
#include "geometry/KcGeLine3d.h"

// Provides a line type without state: the constructors and set ignore their points and directions,
// so the three axis constants hold no direction and differ only in their addresses.
const KcGeLine3d KcGeLine3d::kXAxis;
const KcGeLine3d KcGeLine3d::kYAxis;
const KcGeLine3d KcGeLine3d::kZAxis;

KcGeLine3d::KcGeLine3d(const KcGePoint3d&, const KcGeVector3d&) noexcept {}
KcGeLine3d::KcGeLine3d(const KcGePoint3d&, const KcGePoint3d&) noexcept {}
KcGeLine3d::KcGeLine3d(const KcGeLine3d&) noexcept {}
KcGeLine3d& KcGeLine3d::operator=(const KcGeLine3d&) noexcept { return *this; }
KcGeLine3d& KcGeLine3d::set(const KcGePoint3d&, const KcGeVector3d&) noexcept { return *this; }
KcGeLine3d& KcGeLine3d::set(const KcGePoint3d&, const KcGePoint3d&) noexcept { return *this; }
