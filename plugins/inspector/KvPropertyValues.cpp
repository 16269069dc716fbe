// KvPropertyValues: the definitions of what KvPropertyValues.h declares (described there).
#include "plugins/inspector/KvPropertyValues.h"

#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"
#include "geometry/KcGePoint3d.h"

namespace KvPropertyValues {

// Builds one-node value chains and reads them back. The builders pass a type code, the value and a
// closing kNone; since the list is variadic, the C++ type of each value has to match its code.
resbuf* Real(double value) { return Kv::kcutBuildList(KvRb::kReal, value, KvRb::kNone); }

resbuf* Point(const KcGePoint3d& point) {
  // The point travels as the address of three consecutive doubles, hence the local array.
  const double xyz[3] = {point.x, point.y, point.z};
  return Kv::kcutBuildList(KvRb::kPoint3d, xyz, KvRb::kNone);
}

resbuf* Text(const XCHAR* text) { return Kv::kcutBuildList(KvRb::kString, text, KvRb::kNone); }

resbuf* Integer(std::int32_t value) { return Kv::kcutBuildList(KvRb::kLong, static_cast<int>(value), KvRb::kNone); }

bool Is(const resbuf* value, std::int16_t type) { return value != nullptr && value->restype == type; }

CString TextOf(const resbuf* value) {
  if (!Is(value, KvRb::kString) || value->resval.rstring == nullptr) {
    return CString();
  }
  return CString(value->resval.rstring);
}

// Reads the node without a test, so the caller first makes sure that it is a point, for example
// with Is.
KcGePoint3d PointOf(const resbuf* value) {
  return KcGePoint3d(value->resval.rpoint[0], value->resval.rpoint[1], value->resval.rpoint[2]);
}

// Pi / 2 gives 90, and Radians turns 90 back into pi / 2.
double Degrees(double radians) { return radians * 180.0 / KvConst::kPi; }
double Radians(double degrees) { return degrees * KvConst::kPi / 180.0; }

}  // namespace KvPropertyValues
