// Repeated groups described once. A class's sub-records (a hatch's loops and their edges, its pattern
// lines) are described by a function template over a codec: each call names a value, its DXF group code
// and how the DWG bit stream stores it, in the order both forms give them, and the codec reads or writes
// it. The DXF writer's codec is here; the DXF reader's runs inside the reader, the DWG filers' in
// dwg/DwgFields_p.h. A reading codec takes the record as it fills it, a writing codec the const record.
//
// Every codec offers:
//   kReads                          whether it fills the record
//   integer(v, code, bits)          an int or bool
//   real(v, code), angle(v, code)   a double; an angle in degrees in DXF files, radians in DWG
//   point2(p, code)                 a 2D point (x at the code, y at code + 10; 2RD in DWG)
//   derived(v, code, bits, f)       a value the writers compute by `f` (a read stores it in v); gives it
//   constant(value, code, bits)     written as `value`; passed over when read (DXF: when present)
//   count(list, code, bits, least)  a list's length (items of `least` bits at least); gives it
//   items(list, n, each)            the n items, `each(item, index)` describing one
//   list(list, code, bits, least, each)  count and items together
//   element(values, k, code, missing)    the k-th of values that follow other items (a bulge, a weight)
//   arcEnds(start, end, ccw)        an arc's angles and direction (DWG stores clockwise ones mirrored)
//   sources(code)                   a count of source objects, whose handles are not kept (written 0)
//   passOverFitData()               a spline's fit data, which the record does not keep
//   refuse(what)                    a value that leaves the rest unreadable
#pragma once

#include "kit/OdError.h"
#include "kit/OdGePoint2d.h"
#include "kit/dxf/DxfGroupWriter_p.h"

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace kitdxf {

//! How the DWG bit stream stores a value of a sub-record.
enum class DwgBits : std::uint8_t { B, RC, BS, BL };

//! What a reader takes when an element's group is missing (DXF files may leave them out).
enum class Missing : bool {
  Zero,  //!< a 0 in its place (a polyline loop's bulge)
  None,  //!< nothing (a spline's weight)
};

//! A reading codec's items: each described into a fresh item, kept only once its read is whole.
template <class T, class Each>
void readDescribedItems(std::vector<T>& list, std::size_t n, Each&& each) {
  for (std::size_t k = 0; k < n; ++k) {
    T item{};
    each(item, k);
    list.push_back(std::move(item));
  }
}
//! A writing codec's items.
template <class T, class Each>
void writeDescribedItems(const std::vector<T>& list, Each&& each) {
  for (std::size_t k = 0; k < list.size(); ++k) each(list[k], k);
}

//! Writes described values as DXF groups.
struct DxfFieldWriter {
  static constexpr bool kReads = false;
  DxfGroupWriter& out;

  template <class T>
  void integer(const T& v, int code, DwgBits) {
    out.integer(code, static_cast<std::int64_t>(v));
  }
  void real(double v, int code) { out.real(code, v); }
  void angle(double v, int code) { out.real(code, v * (180.0 / std::numbers::pi)); }
  void point2(const OdGePoint2d& p, int code) { out.point2(code, p); }
  template <class T, class F>
  T derived(const T&, int code, DwgBits bits, F&& compute) {
    const T v = compute();
    integer(v, code, bits);
    return v;
  }
  void constant(int value, int code, DwgBits bits) { integer(value, code, bits); }
  template <class T>
  std::size_t count(const std::vector<T>& list, int code, DwgBits, std::size_t) {
    out.integer(code, static_cast<std::int64_t>(list.size()));
    return list.size();
  }
  template <class T, class Each>
  void items(const std::vector<T>& list, std::size_t, Each&& each) {
    writeDescribedItems(list, each);
  }
  template <class T, class Each>
  void list(const std::vector<T>& list, int code, DwgBits bits, std::size_t least, Each&& each) {
    items(list, count(list, code, bits, least), each);
  }
  void element(const std::vector<double>& values, std::size_t k, int code, Missing) {
    out.real(code, k < values.size() ? values[k] : 0.0);
  }
  void arcEnds(double start, double end, bool ccw) {
    angle(start, 50);
    angle(end, 51);
    integer(ccw, 73, DwgBits::B);
  }
  void sources(int code) { out.integer(code, 0); }
  void passOverFitData() {}
  [[noreturn]] void refuse(const char*) { throw OdError(eInvalidInput); }
};

}  // namespace kitdxf
