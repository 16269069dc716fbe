// Points and vectors between the kit's and the program's value types (the same members in the same
// order on both sides); private to the converters.
#pragma once

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

namespace kvconvert {

inline KcGePoint3d kc(const OdGePoint3d& p) { return KcGePoint3d(p.x, p.y, p.z); }
inline KcGePoint2d kc(const OdGePoint2d& p) { return KcGePoint2d(p.x, p.y); }
inline KcGeVector3d kc(const OdGeVector3d& v) { return KcGeVector3d(v.x, v.y, v.z); }
inline OdGePoint3d od(const KcGePoint3d& p) { return OdGePoint3d(p.x, p.y, p.z); }
inline OdGePoint2d od(const KcGePoint2d& p) { return OdGePoint2d(p.x, p.y); }
inline OdGeVector3d od(const KcGeVector3d& v) { return OdGeVector3d(v.x, v.y, v.z); }

}  // namespace kvconvert
