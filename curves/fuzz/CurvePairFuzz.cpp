// Fuzz entry for curve-pair intersection. Byte 0 picks the two kinds (line, ray, elliptical arc, NURBS)
// and the tolerance, byte 1 the NURBS degree and point count, or whether an arc is circular and whether
// it is tilted out of the XY plane; every coordinate, angle, weight and knot step is a raw double from
// the rest, so NaN, infinities, huge and tiny values and zero-length or coincident curves all occur.
// Intersection must end with a status on any of them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "curves/CControlPoints.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoIntersect.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  double next() {  // 0 once the bytes run out
    double value = 0.0;
    if (size >= sizeof value) {
      std::memcpy(&value, data, sizeof value);
      data += sizeof value;
      size -= sizeof value;
    }
    return value;
  }
  C3Point point() {
    const double x = next();
    return C3Point(x, next(), 0.0);
  }
};

std::unique_ptr<CCurve> makeCurve(int kind, uint8_t shape, Reader& in) {
  if (kind == 0) {
    const C3Point start = in.point();
    return std::make_unique<CLine>(start, in.point());
  }
  if (kind == 1) {
    const C3Point origin = in.point();
    return std::make_unique<CRay>(origin, in.point());
  }
  if (kind == 2) {
    const C3Point centre = in.point();
    const C3Point u = in.point();
    const C3Point v = (shape & 1) != 0 ? C3Point(-u.y, u.x, 0.0) : in.point();  // circular or elliptical
    const double start = in.next();
    const double end = start + in.next();
    if ((shape & 2) == 0) return std::make_unique<CEllipArc>(centre, u, v, start, end);
    // Tilted about the x axis: two arcs tilted alike share a plane, others lie in planes that cross.
    const double angle = in.next();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    auto tilt = [c, s](const C3Point& p) { return C3Point(p.x, p.y * c, p.y * s); };
    return std::make_unique<CEllipArc>(tilt(centre), tilt(u), tilt(v), start, end);
  }
  // Clamped knots with raw steps; weights on odd shapes. The curve adopts the arrays and checks them.
  const int32_t degree = 1 + shape % 3;
  const int32_t count = degree + 1 + (shape / 3) % 4;
  auto* knots = new CKnots(degree, count, nullptr);
  auto* points = new CControlPoints(count, nullptr);
  CRealArray* weights = (shape & 0x80) != 0 ? new CRealArray(count, nullptr) : nullptr;
  double knot = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    if (i > degree) knot += in.next();
    knots->setAt(i, knot);
    const double w = weights != nullptr ? in.next() : 1.0;
    if (weights != nullptr) weights->setAt(i, w);
    points->setAt(i, in.point() * w);
  }
  knots->setAt(count, knot + in.next());
  int32_t status = 0;
  return std::make_unique<CNURBS>(knots, points, weights, &status);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const double kTolerances[] = {1e-9, 1e-6, 1e-3, 0.0};
  Reader in{data + 2, size - 2};
  const std::unique_ptr<CCurve> a = makeCurve(data[0] & 3, data[1], in);
  const std::unique_ptr<CCurve> b = makeCurve((data[0] >> 2) & 3, static_cast<uint8_t>(data[1] >> 4), in);
  const double tolerance = (data[0] >> 4) < 12 ? kTolerances[(data[0] >> 4) & 3] : in.next();
  CRealArray paramsA;
  CRealArray paramsB;
  intersectCurves(*a, *b, &paramsA, &paramsB, tolerance);
  return 0;
}
