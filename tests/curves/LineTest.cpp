// Segments, rays and unbounded lines: their closed-form answers, editing, projection and the piece and
// visitor protocols.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "curves/CAffine.h"
#include "curves/CCurveVisitor.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CInterceptor.h"
#include "curves/CLine.h"
#include "curves/CMappedCurve.h"
#include "curves/CPlane.h"
#include "curves/CPointArray.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CUnboundedLine.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::RecordingCache;

// Dispatch probe for the visitor calls. Each callback logs its name in call order and answers 7,
// so a caller that sees 7 knows the callback's own result was passed back, while kGeoOk or
// kGeoNotSupported must have come from the curve.
class KindVisitor : public CCurveVisitor {
 public:
  int32_t visitCurve(CCurve*) override { return record("curve"); }
  int32_t visitSegment(CLine* segment) override {
    // The end point is copied during the callback, so the test can check it later without keeping
    // the segment pointer.
    segmentEnd = segment->endPoint();
    return record("segment");
  }
  int32_t visitUnboundedLine(CUnboundedLine*) override { return record("unbounded"); }
  int32_t record(const char* kind) {
    seen.push_back(kind);
    return 7;
  }
  std::vector<std::string> seen;
  C3Point segmentEnd;
};

// A map that only knows points.
class Bend : public CTransform {
 public:
  // The shear by x squared turns a straight segment into a parabola. (1,0,2), (2,0,2) and (3,0,2)
  // go to y = 1, 4 and 9, which are not collinear, so mapping the two ends of a line would give a
  // wrong curve.
  int32_t transformPoint(const C3Point& p, C3Point* out) const override {
    *out = C3Point(p.x, p.y + p.x * p.x, p.z);
    return kGeoOk;
  }
};

// The tolerance is absolute and applies per coordinate. Near 32767 the spacing of doubles is about
// 3.6e-12, so with the default 1e-12 those comparisons are in effect exact.
void expectPoint(const C3Point& actual, const C3Point& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CLineTest, MeasuresAlongASegment) {
  // A 3-4-5 triangle gives a length of exactly 5, which lets the checks below use exact equality.
  const CLine line(C3Point(0, 0, 0), C3Point(3, 4, 0));
  double value = 0;
  ASSERT_EQ(line.length(&value), kGeoOk);
  EXPECT_EQ(value, 5.0);
  ASSERT_EQ(line.distanceAtParam(0.5, &value), kGeoOk);
  EXPECT_EQ(value, 2.5);
  // Without the snap the distance would be 5.00000000025 and the exact comparison below would
  // fail. A parameter well outside, such as 1.2, is refused instead of being pulled back.
  ASSERT_EQ(line.distanceAtParam(1.0 + 5e-11, &value), kGeoOk);  // snapped onto the end
  EXPECT_EQ(value, 5.0);
  EXPECT_EQ(line.distanceAtParam(1.2, &value), kGeoNotSupported);
  ASSERT_EQ(line.paramAtDistance(2.5, &value), kGeoOk);
  EXPECT_EQ(value, 0.5);
  C3Point p;
  // Distance 4 of 5 is parameter 0.8, hence the point (0.8 * 3, 0.8 * 4).
  ASSERT_EQ(line.pointAtDistance(4.0, &value, &p), kGeoOk);
  expectPoint(p, C3Point(2.4, 3.2, 0));
  EXPECT_EQ(line.pointAtDistance(5.0, &value, &p), kGeoNotSupported);  // strictly inside only

  double sum = 0;
  // The expected 2 is the cross product of the ends, 1 * 2 - 0 * 1. That is twice the area of the
  // triangle they form with the origin, so a halved term would give 1 and fail.
  const CLine side(C3Point(1, 0, 0), C3Point(1, 2, 0));
  ASSERT_EQ(side.addAreaIntegral(&sum, nullptr), kGeoOk);
  EXPECT_EQ(sum, 2.0);
  // The ends differ by 5e-10 in z, so the degeneracy test works with a tolerance and not with
  // exact equality.
  EXPECT_EQ(CLine(C3Point(1, 1, 1), C3Point(1, 1, 1 + 5e-10)).isDegenerate(), 1);
  // The piece a zero-length segment hands out is degenerate too; a real segment's piece is not.
  EXPECT_EQ(CUnboundedLine(CLine(C3Point(1, 1, 1), C3Point(1, 1, 1))).isDegenerate(), 1);
  EXPECT_EQ(CUnboundedLine(CLine(C3Point(1, 1, 1), C3Point(1, 1, 2))).isDegenerate(), 0);
}

TEST(CLineTest, ClosestPointsOfStraightCurves) {
  const CLine line(C3Point(0, 0, 0), C3Point(3, 4, 0));
  C3Point closest;
  double t = 0;
  double d = 0;
  // The foot lies at t = (10 * 3 + 0 * 4) / 25 = 1.2, past the end. The status rejects it, yet t
  // is still written, so a caller has to look at the status before using t.
  EXPECT_EQ(line.closestPointTo(C3Point(10, 0, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoNothingToDo);
  EXPECT_DOUBLE_EQ(t, 1.2);
  // With ends allowed, the same query falls back to the nearer end: (3,4) is about 8.06 away, the
  // start is 10 away.
  ASSERT_EQ(line.closestPointWithEnds(C3Point(10, 0, 0), &closest, &t, &d, 0), kGeoOk);
  expectPoint(closest, C3Point(3, 4, 0));
  EXPECT_EQ(t, 1.0);
  // The projection gives t = 5 * 4 / 25 = 0.8, the foot (2.4, 3.2) and the distance sqrt(5.76 +
  // 3.24) = 3.
  ASSERT_EQ(line.closestPointTo(C3Point(0, 5, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_DOUBLE_EQ(t, 0.8);
  EXPECT_DOUBLE_EQ(d, 3.0);
  // Only the last argument differs from the accepted query above. Moving it from kGeoInfinity to
  // within 5e-7 of the foot's parameter turns the answer into kGeoNothingToDo.
  EXPECT_EQ(line.closestPointTo(C3Point(0, 5, 0), &closest, &t, &d, 1e-9, 0.8 + 5e-7), kGeoNothingToDo);

  // A ray accepts every foot ahead of its origin; an unbounded line every foot on its range.
  const CRay ray(C3Point(1, 1, 0), C3Point(2, 0, 0));
  // The parameter counts multiples of the stored direction, not distance: the foot is 100 units
  // ahead and the direction has length 2, so t is 50.
  ASSERT_EQ(ray.closestPointTo(C3Point(101, 5, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_EQ(t, 50.0);
  // This foot is at t = (-5 - 1) / 2 = -3, behind the origin. The unbounded line below has the
  // same origin and direction and accepts that value.
  EXPECT_EQ(ray.closestPointTo(C3Point(-5, 5, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoNothingToDo);
  const CUnboundedLine unbounded(C3Point(1, 1, 0), C3Point(2, 0, 0));
  ASSERT_EQ(unbounded.closestPointTo(C3Point(-5, 5, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_EQ(t, -3.0);

  // The foot of the perpendicular carries the curve's own parameter.
  const CLine diagonal(C3Point(0, 0, 0), C3Point(4, 0, 0));
  C3Point foot;
  // The foot is 1 unit along a segment of length 4, so t is 0.25 and not the distance 1. From x =
  // 6 the foot would be at 1.5, off the segment, and is refused.
  ASSERT_EQ(diagonal.perpendicularFrom(C3Point(1, 2, 0), nullptr, &foot, &t), kGeoOk);
  EXPECT_EQ(t, 0.25);
  expectPoint(foot, C3Point(1, 0, 0));
  EXPECT_EQ(diagonal.perpendicularFrom(C3Point(6, 2, 0), nullptr, &foot, &t), kGeoNothingToDo);
}

TEST(CLineTest, RayCrossingsOfASegment) {
  const CLine segment(C3Point(0, 0, 0), C3Point(0, 2, 0));
  struct Case {
    const char* name;
    CRay ray;
    int32_t status;
    int32_t count;
  };
  // The status separates two kinds of zero. kGeoOk with 0 is a definite miss, while
  // kGeoNothingToDo marks a ray whose count cannot be relied on, because it touches an end or runs
  // parallel. The last ray reaches x = 0 at y = 3.1, above the end at 2.
  const Case cases[] = {
      {"through the middle", CRay(C3Point(-1, 1, 0), C3Point(1, 0, 0)), kGeoOk, 1},
      {"through an end point", CRay(C3Point(-1, 2, 0), C3Point(1, 0, 0)), kGeoNothingToDo, 0},
      {"parallel", CRay(C3Point(-1, 0, 0), C3Point(0, 1, 0)), kGeoNothingToDo, 0},
      {"pointing away", CRay(C3Point(-1, 1, 0), C3Point(-1, 0, 0)), kGeoOk, 0},
      {"passing beyond the segment", CRay(C3Point(-1, 3, 0), C3Point(1, 0.1, 0)), kGeoOk, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from 0 means the rows that expect 0 hold whether the call writes 0 or leaves the
    // count alone.
    int32_t count = 0;
    EXPECT_EQ(segment.countRayCrossings(c.ray, &count), c.status);
    EXPECT_EQ(count, c.count);
  }
}

TEST(CLineTest, JoinTrimAndSetEnds) {
  CLine line(C3Point(0, 0, 0), C3Point(1, 0, 0));
  // Joining extends the receiver in place, from x = 1 to x = 3, and reports 1. The refused joins
  // that follow must leave that end where it is, since the trim below computes from a length of 3.
  EXPECT_EQ(line.joinWith(CLine(C3Point(1, 0, 0), C3Point(3, 0, 0))), 1);
  expectPoint(line.endPoint(), C3Point(3, 0, 0));
  EXPECT_EQ(line.joinWith(CLine(C3Point(3, 0, 0), C3Point(2, 0, 0))), 0);  // turning back
  EXPECT_EQ(line.joinWith(CLine(C3Point(3, 0, 0), C3Point(4, 1, 0))), 0);  // not collinear
  EXPECT_EQ(line.joinWith(CRay(C3Point(3, 0, 0), C3Point(1, 0, 0))), 0);   // no end point
  EXPECT_EQ(CRay(C3Point(), C3Point(1, 0, 0)).joinWith(line), 0);

  // The pointer starts out non-null, so the null check after the refused trim shows that failure
  // clears it.
  CCurve* out = &line;
  EXPECT_EQ(line.trim(0.7, 0.2, &out), kGeoInvalidArgument);
  EXPECT_EQ(out, nullptr);
  // Trimming works on the line itself and hands back the same object, so there is no second curve
  // to delete. Parameters 0.2 and 0.5 of length 3 give x = 0.6 and 1.5.
  ASSERT_EQ(line.trim(0.2, 0.5, &out), kGeoOk);
  EXPECT_EQ(out, &line);
  expectPoint(line.startPoint(), C3Point(0.6, 0, 0));
  expectPoint(line.endPoint(), C3Point(1.5, 0, 0));

  CRay ray(C3Point(0, 0, 0), C3Point(2, 0, 0));
  // A ray has no way to store a far end, so a finite interval is refused. Only its start can move.
  EXPECT_EQ(ray.trim(1, 5, &out), kGeoNotSupported);
  EXPECT_EQ(out, nullptr);
  // The origin moves to 0 + 1 * 2 = 2 and the direction keeps its length, so the parameter spacing
  // along the ray is unchanged.
  ASSERT_EQ(ray.trim(1, kGeoInfinity, &out), kGeoOk);
  expectPoint(*ray.originRef(), C3Point(2, 0, 0));
  expectPoint(ray.direction(), C3Point(2, 0, 0));
  // The far end of a ray cannot move; moving it would overwrite the direction.
  EXPECT_EQ(ray.setEndParam(3), kGeoNotSupported);
  expectPoint(ray.direction(), C3Point(2, 0, 0));

  CUnboundedLine unbounded(C3Point(), C3Point(1, 0, 0));
  // An interval just 1e-10 wide is treated as empty and refused.
  EXPECT_EQ(unbounded.setInterval(2, 2 + 1e-10), kGeoNotSupported);
  ASSERT_EQ(unbounded.trim(-1, 4, &out), kGeoOk);
  EXPECT_EQ(unbounded.startParam(), -1.0);
  // The range is now -1 to 4. A start of 5 or an end of -2 would turn it inside out, so both are
  // refused, while an end of 3 fits.
  EXPECT_EQ(unbounded.setStartParam(5), kGeoNotSupported);
  EXPECT_EQ(unbounded.setEndParam(-2), kGeoNotSupported);
  EXPECT_EQ(unbounded.setEndParam(3), kGeoOk);
  EXPECT_EQ(unbounded.endParam(), 3.0);
}

TEST(CUnboundedLineTest, RangesEndsAndReversal) {
  const CLine segment(C3Point(1, 1, 0), C3Point(4, 5, 0));
  // The line built from a segment keeps its range 0 to 1 and the unnormalised direction (3,4),
  // which is why its length is 5 and its end points exist.
  CUnboundedLine fromSegment(segment);
  double length = 0;
  ASSERT_EQ(fromSegment.length(&length), kGeoOk);
  EXPECT_EQ(length, 5.0);
  C3Point start;
  C3Point end;
  EXPECT_EQ(fromSegment.getEndPoints(&start, &end), kGeoOk);
  expectPoint(end, C3Point(4, 5, 0));

  const CUnboundedLine free(C3Point(1, 1, 0), C3Point(3, 4, 0));
  // Infinity is written even though the status is not kGeoOk, so the output can be used to
  // recognise an endless line.
  EXPECT_EQ(free.length(&length), kGeoNothingToDo);
  EXPECT_EQ(length, kGeoInfinity);
  EXPECT_EQ(free.getEndPoint(&end), kGeoNothingToDo);
  EXPECT_EQ(free.isBounded(), 0);
  int32_t status = kGeoOk;
  // A constructor has no return value, so the failure to make a segment from an endless line
  // arrives through the status pointer.
  CLine clipped(free, &status);
  EXPECT_EQ(status, kGeoNothingToDo);

  // Reversal keeps the points and runs them backwards.
  ASSERT_EQ(fromSegment.reverse(), kGeoOk);
  // Reversal negates both the direction and the range and keeps the base point. The point once at
  // t is now at -t: for t = 0.3, (1,1) + -0.3 * (-3,-4) = (1.9, 2.2), the same as going forward.
  EXPECT_EQ(fromSegment.startParam(), -1.0);
  EXPECT_EQ(fromSegment.endParam(), 0.0);
  expectPoint(fromSegment.direction(), C3Point(-3, -4, 0));
  for (double t : {0.0, 0.3, 1.0}) {
    C3Point forward;
    C3Point backward;
    segment.evaluatePoint(t, &forward);
    fromSegment.evaluatePoint(-t, &backward);
    expectPoint(backward, forward);
  }
  EXPECT_EQ(fromSegment.isZeroLength(), 0);
  // A reversed ray would have to begin at infinity, so the call is refused.
  EXPECT_EQ(CRay(C3Point(), C3Point(1, 0, 0)).reverse(), kGeoNotSupported);
}

TEST(CLineTest, PiecesAndVisitors) {
  // Held by a raw pointer because nextPiece takes over its lifetime. Deleting it here as well
  // would free it twice.
  CCurve* owned = new CLine(C3Point(1, 2, 0), C3Point(4, 6, 0));
  int32_t count = 0;
  CCurve* piece = nullptr;
  // The segment consumes itself and hands out an unbounded line tracing the same points.
  EXPECT_EQ(owned->nextPiece(&count, &piece), kGeoNothingToDo);
  std::unique_ptr<CCurve> line(piece);
  ASSERT_EQ(line->typeCode(), CCurve::kUnboundedLineType);
  EXPECT_EQ(count, 1);
  C3Point p;
  line->evaluatePoint(1, &p);
  expectPoint(p, C3Point(4, 6, 0));

  KindVisitor visitor;
  CLine segment(C3Point(), C3Point(1, 0, 0));
  CRay ray(C3Point(), C3Point(1, 0, 0));
  CUnboundedLine bounded(segment);
  CUnboundedLine free(C3Point(), C3Point(1, 0, 0));
  // The general visit reports through visitCurve for a segment and a bounded line. The free line
  // answers kGeoOk without calling back, and a ray refuses both protocols.
  EXPECT_EQ(segment.acceptVisitor(&visitor), 7);
  EXPECT_EQ(ray.acceptVisitor(&visitor), kGeoNotSupported);
  EXPECT_EQ(free.acceptVisitor(&visitor), kGeoOk);
  EXPECT_EQ(bounded.acceptVisitor(&visitor), 7);
  EXPECT_EQ(segment.acceptKindVisitor(&visitor), 7);
  EXPECT_EQ(ray.acceptKindVisitor(&visitor), kGeoNotSupported);
  // A bounded line is visited as a segment, not as an unbounded line, and the segment it passes
  // has the matching end point.
  EXPECT_EQ(bounded.acceptKindVisitor(&visitor), 7);
  expectPoint(visitor.segmentEnd, C3Point(1, 0, 0));
  EXPECT_EQ(free.acceptKindVisitor(&visitor), 7);
  // Five entries for eight calls: the ray's two refusals and the free line's general visit leave
  // no trace.
  const std::vector<std::string> expected = {"curve", "curve", "segment", "segment", "unbounded"};
  EXPECT_EQ(visitor.seen, expected);
}

TEST(CLineTest, TessellationAndExtents) {
  const CLine segment(C3Point(1, 1, 0), C3Point(3, 2, 0));
  RecordingCache all;
  // A straight segment needs just its two ends, whatever the chord tolerance.
  ASSERT_EQ(segment.tessellate(0.01, nullptr, &all), kGeoOk);
  ASSERT_EQ(all.points.size(), 2u);
  EXPECT_EQ(all.params[1], 1.0);
  RecordingCache skip(true);
  const CAffine shift(C3Point(10, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), nullptr);
  // With the cache built with true, the start of the range at (1.5, 1.25) is left out. What
  // remains is parameter 0.5, the point (2, 1.5), shifted by 10 in x.
  ASSERT_EQ(segment.tessellateRange(0.25, 0.5, 0.01, &shift, &skip), kGeoOk);
  ASSERT_EQ(skip.points.size(), 1u);
  expectPoint(skip.points[0], C3Point(12, 1.5, 0));

  // A ray goes to the receiver's working square; an unbounded line both ways.
  RecordingCache rayPoints;
  ASSERT_EQ(CRay(C3Point(0, 0, 0), C3Point(1, 1, 0)).tessellate(0.01, nullptr, &rayPoints), kGeoOk);
  ASSERT_EQ(rayPoints.points.size(), 2u);
  expectPoint(rayPoints.points[1], C3Point(32767, 32767, 0));
  RecordingCache linePoints;
  // The direction points towards negative x, yet the first point expected is the one at -32767, so
  // the order here does not follow the direction.
  ASSERT_EQ(CUnboundedLine(C3Point(0, 5, 0), C3Point(-1, 0, 0)).tessellate(0.01, nullptr, &linePoints), kGeoOk);
  ASSERT_EQ(linePoints.points.size(), 2u);
  expectPoint(linePoints.points[0], C3Point(-32767, 5, 0));
  expectPoint(linePoints.points[1], C3Point(32767, 5, 0));

  CExtents box;
  const CRay ray(C3Point(1, 2, 0), C3Point(0, -1, 0));
  // The tight box takes the origin and the point at parameter 1, giving y from 1 to 2. This must
  // run before addToExtents, which stretches the same box to -1e30 and would hide the tight
  // result.
  ray.addToTightExtents(0, &box, nullptr);
  EXPECT_EQ(box.minY, 1.0);
  EXPECT_EQ(box.maxY, 2.0);
  ray.addToExtents(0, 1, &box, nullptr);
  EXPECT_EQ(box.minY, -1e30);
}

TEST(CLineTest, TransformsProjectionsAndOffsets) {
  CLine line(C3Point(1, 0, 2), C3Point(3, 0, 2));
  // A refused map must leave the line as it was, which the next check confirms at its end point.
  EXPECT_EQ(line.transformBy(Bend()), kGeoNotSupported);
  expectPoint(line.endPoint(), C3Point(3, 0, 2));

  CCurve* raw = nullptr;
  ASSERT_EQ(line.getOffsetCurve(0.5, &raw, nullptr), kGeoOk);
  std::unique_ptr<CCurve> offset(raw);
  C3Point p;
  offset->getStartPoint(&p);
  expectPoint(p, C3Point(1, 0.5, 2));  // to the left of the direction of travel
  // The segment is too short to yield an offset direction. raw still holds the earlier offset's
  // address, so the null check shows that the failure resets it. The earlier curve stays with its
  // unique_ptr.
  EXPECT_EQ(CLine(C3Point(), C3Point(1e-7, 0, 0)).getOffsetCurve(0.5, &raw, nullptr), kGeoZeroVector);
  EXPECT_EQ(raw, nullptr);

  // Coordinate planes drop a coordinate, or keep the in-plane pair as x, y.
  const CLine space(C3Point(1, 2, 3), C3Point(4, 5, 6));
  struct Case {
    C3Point normal;
    uint8_t flag;
    C3Point start;
  };
  // With normal (1,0,0), flag 0 zeroes x and flag 1 moves (y, z) into x and y. The last normal is
  // not of unit length: (1,2,3) - (5 / 2) * (0,1,1) = (1, -0.5, 0.5), so the projection has to
  // divide by the squared length.
  const Case cases[] = {
      {C3Point(0, 0, 1), 0, C3Point(1, 2, 0)},      {C3Point(0, 0, 1), 1, C3Point(1, 2, 0)},
      {C3Point(1, 0, 0), 0, C3Point(0, 2, 3)},      {C3Point(1, 0, 0), 1, C3Point(2, 3, 0)},
      {C3Point(0, 1, 1), 0, C3Point(1, -0.5, 0.5)},
  };
  for (const Case& c : cases) {
    // The number identifies the failing row: 0 and 1 for the z normal, 10 and 11 for the x normal,
    // 100 for the slanted one.
    SCOPED_TRACE(c.normal.x * 10 + c.normal.y * 100 + c.flag);
    std::unique_ptr<CCurve> projected(space.projectOntoPlane(CPlane(c.normal), nullptr, c.flag));
    ASSERT_TRUE(projected);
    EXPECT_EQ(projected->flagByte(), c.flag);
    projected->getStartPoint(&p);
    expectPoint(p, c.start);
  }
}

TEST(CLineTest, PackBulgesAndSmallMembers) {
  const CLine line(C3Point(1, 2, 3), C3Point(4, 5, 6));
  // Four bytes of type code plus six doubles of eight bytes: 4 + 48 = 52.
  ASSERT_EQ(line.packedSize(), 52);
  uint8_t buffer[52] = {};
  uint8_t* cursor = buffer;
  ASSERT_EQ(line.pack(&cursor), kGeoOk);
  EXPECT_EQ(cursor, buffer + 52);
  int32_t type = -1;
  double values[6] = {};
  // The doubles start at offset 4, which need not be aligned for them, so they are copied out
  // rather than read through a cast pointer.
  std::memcpy(&type, buffer, 4);
  std::memcpy(values, buffer + 4, 48);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(values[3], 4.0);
  // The packed form holds segments only: a ray or unbounded line is not written as one.
  cursor = buffer;
  EXPECT_EQ(CRay(C3Point(), C3Point(1, 0, 0)).pack(&cursor), kGeoNotSupported);
  // A refused pack leaves the cursor alone, so the caller can go on writing at the same place.
  EXPECT_EQ(cursor, buffer);

  CPointArray vertices;
  CRealArray bulges;
  int32_t count = -1;
  // A segment contributes one vertex, not two, with bulge 0 for a straight run. One of length 5e-7
  // contributes none but still succeeds.
  ASSERT_EQ(line.getBulgeVertices(&vertices, &bulges, &count), kGeoOk);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(bulges[0], 0.0);
  ASSERT_EQ(CLine(C3Point(), C3Point(5e-7, 0, 0)).getBulgeVertices(&vertices, &bulges, &count), kGeoOk);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CUnboundedLine(C3Point(), C3Point(1, 0, 0)).getBulgeVertices(&vertices, &bulges, &count), kGeoNothingToDo);

  // A horizontal segment qualifies by itself. The vertical ones qualify here when their x equals
  // the second argument, 3, and the first argument is null.
  EXPECT_EQ(CLine(C3Point(0, 1, 0), C3Point(5, 1, 0)).isHorizontalOrBorder(nullptr, 3), 1);
  EXPECT_EQ(CLine(C3Point(3, 0, 0), C3Point(3, 1, 0)).isHorizontalOrBorder(nullptr, 3), 1);
  EXPECT_EQ(CLine(C3Point(3, 0, 0), C3Point(3, 1, 0)).isHorizontalOrBorder(&line, 3), 0);
  EXPECT_EQ(CLine(C3Point(2, 0, 0), C3Point(2, 1, 0)).isHorizontalOrBorder(nullptr, 3), 0);

  // Rays measure from their origin along the stored direction.
  C3Point p;
  C3Point unit;
  double zero = 1;
  // The position uses the stored direction, 1 + 2 * 2 = 5, while the direction handed out is
  // normalised to (0,1,0).
  ASSERT_EQ(CRay(C3Point(1, 1, 0), C3Point(0, 2, 0)).evaluateWithDirection(2, &p, &unit, &zero), kGeoOk);
  expectPoint(p, C3Point(1, 5, 0));
  expectPoint(unit, C3Point(0, 1, 0));
  EXPECT_EQ(zero, 0.0);
  EXPECT_EQ(CRay(C3Point(), C3Point(1, 0, 0)).evaluateRay(1e30, &p, &unit, &zero), kGeoInvalidArgument);

  // The interceptor and the plane take the straight curve's own line.
  int32_t status = kGeoOk;
  const CLine across(C3Point(0, -1, 0), C3Point(0, 1, 0));
  CInterceptor interceptor(&across, &status);
  ASSERT_EQ(status, kGeoOk);
  double param = 0;
  double weight = 0;
  // The first step gives the interceptor its starting point. The second closes the move from x =
  // -1 to x = 1, which crosses the segment at y = 0.5, parameter (0.5 + 1) / 2 = 0.75.
  interceptor.step(C3Point(-1, 0.5, 0), &param, &weight);
  EXPECT_EQ(interceptor.step(C3Point(1, 0.5, 0), &param, &weight), 1);
  EXPECT_DOUBLE_EQ(param, 0.75);
  double value = 0;
  EXPECT_EQ(CPlane(C3Point(0, 1, 0)).intersectLine(across, &value), 1);
}

}  // namespace
