// Selection sets: the set functions, the selection driver's modes, window and crossing selection of
// random curves checked against their densely sampled geometry, and the box modes over block
// references, hidden, erased and redrawn entities.
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvEditorUtilities.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <vector>

namespace {

// Frees a list from its head, so a test that links items through rbnext hands over the first item
// alone and must not release the others.
struct ChainRelease {
  void operator()(resbuf* chain) const { Kv::kcutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

using Region = std::vector<KcGePoint2d>;

// Splits a 64-bit id into the two 32-bit words that the set functions take as a name, low word
// first: 0x100000002 becomes {2, 1}.
void NameOf(const KcDbObjectId& id, std::int32_t name[2]) {
  name[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(id.asOldId()));
  name[1] = static_cast<std::int32_t>(id.asOldId() >> 32);
}

// Copies the ids out, so the result stays usable after the set is freed. A null array gives an
// empty result. Order and duplicates are lost in a std::set, which is why tests that care about
// them read SelectionSetIds or kcedSSName directly.
std::set<KcDbObjectId> Members(const std::int32_t set[2]) {
  std::set<KcDbObjectId> ids;
  if (const KcArray<KcDbObjectId>* array = Kv::SelectionSetIds(set)) {
    for (int i = 0; i < array->length(); ++i) {
      ids.insert((*array)[i]);
    }
  }
  return ids;
}

// A segment against a box (min x, min y, max x, max y), from its end points: inside when both ends
// are; meeting when their boxes overlap and the box's corners are not all strictly on one side.
namespace kv_test_box {
// The ends may come in either order; the functions below take the minimum and maximum themselves.
// The box q, by contrast, must already have its smaller coordinates first.
struct Segment {
  double x0, y0, x1, y1;
};
// The comparisons include equality, so a segment that lies on the box's edge counts as inside.
bool Inside(const Segment& s, const double q[4]) {
  return std::min(s.x0, s.x1) >= q[0] && std::max(s.x0, s.x1) <= q[2] && std::min(s.y0, s.y1) >= q[1] &&
         std::max(s.y0, s.y1) <= q[3];
}
// Touching counts as meeting. For the segment (0,3)-(3,0) and the box 2,2,4,4 the bounding boxes
// overlap, but side is 3, 9, 15 and 9 at the corners, so pos reaches 4 and the answer is false.
bool Meets(const Segment& s, const double q[4]) {
  if (std::max(s.x0, s.x1) < q[0] || std::min(s.x0, s.x1) > q[2] || std::max(s.y0, s.y1) < q[1] ||
      std::min(s.y0, s.y1) > q[3]) {
    return false;
  }
  const double cx[4] = {q[0], q[2], q[2], q[0]}, cy[4] = {q[1], q[1], q[3], q[3]};
  int pos = 0, neg = 0;
  for (int i = 0; i < 4; ++i) {
    // The cross product's sign tells on which side of the segment's line the corner lies. A corner
    // exactly on the line adds to neither count, so a line through one corner still meets the box.
    const double side = (s.x1 - s.x0) * (cy[i] - s.y0) - (s.y1 - s.y0) * (cx[i] - s.x0);
    pos += side > 0;
    neg += side < 0;
  }
  // For a segment of zero length the four sides are 0 and both counts stay 0, so the overlap test
  // above alone decides.
  return pos != 4 && neg != 4;
}
}  // namespace kv_test_box

// Exact geometry of the tests: points of a curve no farther apart than `step`.
std::vector<KcGePoint2d> Sample(const KcDbObjectId& id, double step) {
  // Opened for reading until the function returns; callers must not hold the same curve open for
  // writing.
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  double start = 0;
  double end = 0;
  curve->getStartParam(start);
  curve->getEndParam(end);
  // Starts over with twice as many intervals until no two neighbouring points are farther apart
  // than step. There is no upper limit, so step must be positive and the curve finite.
  for (int count = 256;; count *= 2) {
    std::vector<KcGePoint2d> points;
    bool dense = true;
    for (int i = 0; i <= count; ++i) {
      KcGePoint3d point;
      // Multiplying by i before dividing keeps the arithmetic in double; i / count on its own
      // would be integer division and give 0 up to the last point.
      curve->getPointAtParam(start + (end - start) * i / count, point);
      points.emplace_back(point.x, point.y);
      // The test for i == 0 comes first because the first point has no predecessor to measure
      // against.
      dense = dense && (i == 0 || points[i].distanceTo(points[i - 1]) <= step);
    }
    if (dense) {
      return points;
    }
  }
}

// Serves the failure messages. Characters are narrowed one by one, which suits plain ASCII class
// names, and an entity that does not open gives an empty string.
std::string KindOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  std::string kind;
  for (const XCHAR* c = entity.openStatus() == Kcad::eOk ? entity->isA()->name() : u""; *c; ++c) {
    kind += static_cast<char>(*c);
  }
  return kind;
}

// Even-odd rule: counts the edges crossed by a ray running from p towards larger x. In the square
// from (0,0) to (10,10), the point (5,5) crosses the edge at x = 10 but not the one at x = 0, so
// one toggle makes it inside. Polygons whose edges cross each other follow the same rule.
bool Inside(const Region& polygon, const KcGePoint2d& p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const KcGePoint2d& a = polygon[i];
    const KcGePoint2d& b = polygon[j];
    // The first half takes a vertex at p's height as below the ray, so two edges sharing it are
    // not miscounted. It also drops horizontal edges before the division by b.y - a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Takes the smallest distance to any edge, including the closing one from the last vertex to the
// first, since j starts at the last index. Neighbouring vertices must differ, because the squared
// edge length is a divisor.
double DistanceToBoundary(const Region& polygon, const KcGePoint2d& p) {
  double best = 1e300;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const KcGeVector2d edge = polygon[i] - polygon[j];
    // t is the foot of the perpendicular along the edge, from 0 to 1. Clamping moves a foot beyond
    // an end back to that end, so the edge is measured as a segment and not as an endless line.
    const double t = std::clamp((p - polygon[j]).dotProduct(edge) / edge.dotProduct(edge), 0.0, 1.0);
    best = std::min(best, p.distanceTo(polygon[j] + edge * t));
  }
  return best;
}

// Whether the sampled curve is selected by the window and by the crossing polygon; unknown (skipped)
// when the answer depends on which side of the boundary a near sample lies. Samples closer than the
// margin to each other cannot step across the boundary band unseen.
enum class Expect { kNo, kYes, kUnknown };
struct Expected {
  Expect window;
  Expect crossing;
};

// Sorts the samples into deep inside, deep outside and near, then derives both answers from which
// groups occur. A curve with deep samples on both sides is a sure no for the window and a sure yes
// for crossing, whatever its near samples are. One with near samples alone leaves both unknown.
Expected Classify(const std::vector<KcGePoint2d>& samples, const Region& polygon, double margin) {
  bool anyDeepInside = false;
  bool anyDeepOutside = false;
  bool anyNear = false;
  for (const KcGePoint2d& p : samples) {
    if (DistanceToBoundary(polygon, p) <= margin) {
      anyNear = true;
    } else if (Inside(polygon, p)) {
      anyDeepInside = true;
    } else {
      anyDeepOutside = true;
    }
  }
  Expected expected{Expect::kUnknown, Expect::kUnknown};
  // One point clearly outside rules out the window even if others are near the boundary; a yes
  // needs the samples to be without exception deep inside.
  if (anyDeepOutside) {
    expected.window = Expect::kNo;
  } else if (!anyNear) {
    expected.window = Expect::kYes;
  }
  // The mirror case: one point clearly inside is enough for crossing, while a no is given just
  // when no sample came near the boundary.
  if (anyDeepInside) {
    expected.crossing = Expect::kYes;
  } else if (!anyNear) {
    expected.crossing = Expect::kNo;
  }
  return expected;
}

// Gives each test its own document with a view, made the active one. kcedSSGet takes no document
// argument, so the selections depend on this global state.
class SelectionSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 2000, 1500}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::RegisterSelectionServices();  // other tests install their own editor services
    // Leaves a border of 10 around the square from 0 to 100 in which most tests place their
    // geometry.
    ASSERT_TRUE(Kv::ZoomW(-10, -10, 110, 110, m_doc.KcApDoc()));
  }
  // The active document is a global pointer to m_doc, so it is cleared before the fixture and its
  // document are destroyed.
  void TearDown() override { Kv::SetActiveDoc(nullptr); }

  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(m_doc.DataBase()->modelSpace(), entity);
    EXPECT_FALSE(id.isNull());
    return id;
  }

  // Draws one of five curve kinds near a random place and adds it to model space. The order in
  // which function arguments are evaluated is left open by the language, so the same seed may give
  // other curves with another compiler. Expectations must therefore come from the curves
  // themselves and not from fixed numbers.
  KcDbObjectId RandomCurve(std::mt19937& random) {
    std::uniform_real_distribution<double> place(0, 100);
    std::uniform_real_distribution<double> size(0.5, 12);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    const KcGePoint3d at(place(random), place(random), 0);
    switch (random() % 5) {
      case 0:
        // size gives 0.5 to 12, so subtracting 6 makes offsets from -5.5 to 6 and the line can run
        // in any direction.
        return Add(new KcDbLine(at, at + KcGeVector3d(size(random) - 6, size(random) - 6, 0)));
      case 1:
        return Add(new KcDbArc(at, size(random), angle(random), angle(random)));
      case 2: {
        const double a = angle(random);
        const KcGeVector3d major(size(random) * std::cos(a), size(random) * std::sin(a), 0);
        // The axis ratio runs from 0.2 to 0.893, so the minor axis stays shorter than the major
        // one and the ellipse does not become flat.
        return Add(new KcDbEllipse(at, KcGeVector3d::kZAxis, major, 0.2 + 0.7 * (random() % 100) / 100.0, angle(random),
                                   angle(random)));
      }
      case 3: {
        auto* spline = new KcDbSpline;
        KcArray<KcGePoint3d> points;
        for (int i = 0; i < 5; ++i) {
          points.append(at + KcGeVector3d(size(random) - 6, size(random) - 6, 0));
        }
        KcArray<double> knots;
        // Degree 3 with five control points needs 5 + 3 + 1 = 9 knots. The fourfold knots at both
        // ends make the spline start and end on its outer control points.
        for (double k : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0}) {
          knots.append(k);
        }
        EXPECT_EQ(spline->setNurbsData(3, false, false, false, points, knots, KcArray<double>(), 0, 0), Kcad::eOk);
        return Add(spline);
      }
      default: {
        auto* polyline = new KcDbPolyline;
        KcGePoint2d vertex(at.x, at.y);
        for (unsigned i = 0; i < 4; ++i) {
          // The bulge runs from -1.00 to 0.99, so segments bend to either side, up to a half
          // circle.
          polyline->addVertexAt(i, vertex, (random() % 200) / 100.0 - 1.0);
          vertex += KcGeVector2d(size(random) - 6, size(random) - 6);
        }
        return Add(polyline);
      }
    }
  }

  KvDocArx m_doc;
};

}  // namespace

TEST_F(SelectionSetTest, SetFunctionsAddRemoveNameAndFree) {
  const KcDbObjectId a = Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
  const KcDbObjectId b = Add(new KcDbLine(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0)));
  std::int32_t nameA[2];
  std::int32_t nameB[2];
  NameOf(a, nameA);
  NameOf(b, nameB);
  std::int32_t set[2] = {0, 0};
  // A null set asks for a new one, whose name is returned in the last argument.
  ASSERT_EQ(Kv::kcedSSAdd(nameA, nullptr, set), KvRb::kRtNorm);
  std::int32_t count = -1;
  ASSERT_EQ(Kv::kcedSSLength(set, &count), KvRb::kRtNorm);
  EXPECT_EQ(count, 0);  // the entity is not added to a new set

  std::int32_t out[2] = {0, 0};
  EXPECT_EQ(Kv::kcedSSAdd(nameA, set, out), KvRb::kRtNorm);
  EXPECT_EQ(out[0], set[0]);
  EXPECT_EQ(out[1], set[1]);
  EXPECT_EQ(Kv::kcedSSAdd(nameB, set, out), KvRb::kRtNorm);
  EXPECT_EQ(Kv::kcedSSAdd(nameA, set, out), KvRb::kRtNorm);
  // Plain adding accepted A a second time, but this call leaves out B, which is already a member,
  // and still reports success. That is why the count below is 3 and not 4.
  EXPECT_EQ(Kv::kcedSSAddProcRepeat(nameB, set, out), KvRb::kRtNorm);
  ASSERT_EQ(Kv::kcedSSLength(set, &count), KvRb::kRtNorm);
  EXPECT_EQ(count, 3);  // A, B, A

  EXPECT_EQ(Kv::kcedSSDel(nameA, set), KvRb::kRtNorm);  // the first A only
  std::int32_t entity[2];
  ASSERT_EQ(Kv::kcedSSName(set, 0, entity), KvRb::kRtNorm);
  EXPECT_EQ(entity[0], nameB[0]);
  ASSERT_EQ(Kv::kcedSSName(set, 1, entity), KvRb::kRtNorm);
  EXPECT_EQ(entity[0], nameA[0]);
  // With B and A left, the valid indexes are 0 and 1.
  EXPECT_EQ(Kv::kcedSSName(set, 2, entity), KvRb::kRtRejected);
  EXPECT_EQ(Kv::kcedSSName(set, -1, entity), KvRb::kRtRejected);
  EXPECT_EQ(Kv::kcedSSDel(nameA, set), KvRb::kRtNorm);
  // Removing an entity that is not in the set is a cancel; a zero entity name, tested next, is
  // rejected.
  EXPECT_EQ(Kv::kcedSSDel(nameA, set), KvRb::kRtCancel);
  const std::int32_t zero[2] = {0, 0};
  EXPECT_EQ(Kv::kcedSSDel(zero, set), KvRb::kRtRejected);
  EXPECT_EQ(Kv::kcedSSAdd(zero, set, out), KvRb::kRtRejected);

  // Names that are not live sets are refused without being followed.
  const std::int32_t madeUp[2] = {0x1234560, 0};
  // Three kinds of wrong name: zero, an invented number, and the name of an entity, which exists
  // but is not a set.
  for (const std::int32_t* name : std::initializer_list<const std::int32_t*>{zero, madeUp, nameA}) {
    EXPECT_EQ(Kv::kcedSSLength(name, &count), KvRb::kRtRejected);
    EXPECT_EQ(Kv::kcedSSAdd(nameB, name, out), KvRb::kRtRejected);
    EXPECT_EQ(Kv::kcedSSFree(name), KvRb::kRtRejected);
  }
  EXPECT_EQ(Kv::kcedSSFree(set), KvRb::kRtNorm);
  // The name dies with the set, so asking for its length or freeing it again is rejected.
  EXPECT_EQ(Kv::kcedSSLength(set, &count), KvRb::kRtRejected);
  EXPECT_EQ(Kv::kcedSSFree(set), KvRb::kRtRejected);
}

// Sets made one after another, of sizes up and down, while others live and after others were freed
// (their memory is used again): each holds exactly its own ids, and grows as any set does.
TEST_F(SelectionSetTest, SetsMadeAfterFreedOnesHoldOnlyTheirOwnIds) {
  // Makes a set of count ids spaced 7 apart, beginning at first. The ids belong to no entities;
  // different starting values let a leftover from another set show up as a wrong number.
  auto make = [](int count, std::int64_t first, std::int32_t name[2]) {
    std::vector<std::int64_t> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      ids[static_cast<size_t>(i)] = first + 7 * i;
    }
    Kv::MakeSelectionSet(ids.data(), count, name);
  };
  // Compares length, values and order with the series that make produces for the same first and
  // count.
  auto holds = [](const std::int32_t name[2], int count, std::int64_t first) {
    const KcArray<KcDbObjectId>* ids = Kv::SelectionSetIds(name);
    if (!ids || ids->length() != count) {
      return false;
    }
    for (int i = 0; i < count; ++i) {
      if ((*ids)[i].asOldId() != first + 7 * i) {
        return false;
      }
    }
    return true;
  };
  std::int32_t a[2], b[2], c[2], d[2];
  make(3000, 100, a);
  ASSERT_TRUE(holds(a, 3000, 100));
  EXPECT_EQ(Kv::kcedSSFree(a), KvRb::kRtNorm);
  // Follows the release of 3000 ids with a smaller and a larger set, so memory that is used again
  // is tried both ways. Both are checked after both exist, to show that making c left b intact.
  make(1200, 50000, b);
  make(5000, 90000, c);
  EXPECT_TRUE(holds(b, 1200, 50000));
  EXPECT_TRUE(holds(c, 5000, 90000));
  EXPECT_EQ(Kv::kcedSSFree(c), KvRb::kRtNorm);
  EXPECT_EQ(Kv::kcedSSFree(b), KvRb::kRtNorm);
  make(10, 3, d);
  EXPECT_TRUE(holds(d, 10, 3));
  // The next number of the series, 3 + 7 * 10 = 73, so that after adding it the set can be checked
  // as a series of 11.
  const std::int32_t more[2] = {3 + 7 * 10, 0};
  std::int32_t out[2];
  EXPECT_EQ(Kv::kcedSSAdd(more, d, out), KvRb::kRtNorm);
  EXPECT_TRUE(holds(d, 11, 3));
  // An empty set is still a live one: it has an array of length 0 and can be freed.
  make(0, 1, a);
  EXPECT_TRUE(holds(a, 0, 1));
  EXPECT_EQ(Kv::kcedSSFree(a), KvRb::kRtNorm);
  EXPECT_EQ(Kv::kcedSSFree(d), KvRb::kRtNorm);
}

TEST_F(SelectionSetTest, ModesFiltersAndFailures) {
  // The horizontal line a and the vertical line c cross at (15,10). The line c reaches up to y =
  // 40, beyond the window used below, so window and crossing must give different answers.
  const KcDbObjectId a = Add(new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(20, 10, 0)));
  const KcDbObjectId b = Add(new KcDbCircle(KcGePoint3d(50, 50, 0), KcGeVector3d::kZAxis, 5));
  const KcDbObjectId c = Add(new KcDbLine(KcGePoint3d(15, 5, 0), KcGePoint3d(15, 40, 0)));
  Kv::Regen(m_doc.KcApDoc());
  std::int32_t set[2];

  // The mode is accepted in lower case here and with a leading underscore further down.
  ASSERT_EQ(Kv::kcedSSGet(u"x", nullptr, nullptr, nullptr, set), KvRb::kRtNorm);
  ASSERT_NE(Kv::SelectionSetIds(set), nullptr);
  EXPECT_EQ(Kv::SelectionSetIds(set)->length(), 3);
  Kv::kcedSSFree(set);
  Chain circles(Kv::kcutBuildList(5020, u"CIRCLE", 0));
  ASSERT_EQ(Kv::kcedSSGet(u"_A", nullptr, nullptr, circles.get(), set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), std::set<KcDbObjectId>{b});
  Kv::kcedSSFree(set);
  Chain invalid(Kv::kcutBuildList(-4, u"<OR", 62, 1, 0));
  // A filter that does not compile makes the whole call fail, and the set name comes back as zero.
  EXPECT_EQ(Kv::kcedSSGet(u"X", nullptr, nullptr, invalid.get(), set), KvRb::kRtError);
  EXPECT_EQ(set[0] | set[1], 0);
  Chain none(Kv::kcutBuildList(5020, u"TEXT", 0));
  // In mode X a search without a match is an error, while the crossing box over empty space below
  // returns a cancel.
  EXPECT_EQ(Kv::kcedSSGet(u"X", nullptr, nullptr, none.get(), set), KvRb::kRtError);

  const KcGePoint3d p1(5, 0, 0);
  const KcGePoint3d p2(25, 20, 0);
  ASSERT_EQ(Kv::kcedSSGet(u"W", &p1, &p2, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), std::set<KcDbObjectId>{a});
  Kv::kcedSSFree(set);
  // The corners are passed in the opposite order to the window call, so the driver has to sort
  // them itself.
  ASSERT_EQ(Kv::kcedSSGet(u"_C", &p2, &p1, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (std::set<KcDbObjectId>{a, c}));
  Kv::kcedSSFree(set);
  const KcGePoint3d far1(80, 80, 0);
  const KcGePoint3d far2(90, 90, 0);
  EXPECT_EQ(Kv::kcedSSGet(u"C", &far1, &far2, nullptr, set), KvRb::kRtCancel);
  EXPECT_EQ(Kv::kcedSSGet(u"W", &p1, nullptr, nullptr, set), KvRb::kRtError);

  // Centre 50 plus radius 5: the pick lies on the curve, at its rightmost point.
  const KcGePoint3d onCircle(55, 50, 0);
  ASSERT_EQ(Kv::kcedSSGet(u"_POINT", &onCircle, nullptr, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), std::set<KcDbObjectId>{b});
  Kv::kcedSSFree(set);

  const double v1[3] = {0, 0, 0};
  const double v2[3] = {40, 0, 0};
  const double v3[3] = {0, 40, 0};
  Chain twoVertices(Kv::kcutBuildList(10, v1, 10, v2, 0));
  EXPECT_EQ(Kv::kcedSSGet(u"CP", twoVertices.get(), nullptr, nullptr, set), KvRb::kRtError);
  Chain triangle(Kv::kcutBuildList(10, v1, 10, v2, 10, v3, 0));
  // The slanted edge is x + y = 40. The ends of a add up to 20 and 30 and are inside; c starts at
  // 20 but ends at 55, so the window polygon leaves it out and the crossing polygon takes it.
  ASSERT_EQ(Kv::kcedSSGet(u"WP", triangle.get(), nullptr, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), std::set<KcDbObjectId>{a});
  Kv::kcedSSFree(set);
  ASSERT_EQ(Kv::kcedSSGet(u"_CP", triangle.get(), nullptr, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (std::set<KcDbObjectId>{a, c}));
  Kv::kcedSSFree(set);

  EXPECT_EQ(Kv::kcedSSGet(u"Q", nullptr, nullptr, nullptr, set), KvRb::kRtError);

  m_doc.DataBase()->GetImp()->AddCurSelectEntId(c, false);
  m_doc.DataBase()->GetImp()->AddCurSelectEntId(b, false);
  ASSERT_EQ(Kv::kcedSSGet(u"I", nullptr, nullptr, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (std::set<KcDbObjectId>{b, c}));
  EXPECT_EQ(m_doc.DataBase()->GetImp()->CurSelectEntId().size(), 2u);  // not consumed

  // The global API reaches the driver and the transformation through the registered services.
  const double move[4][4] = {{1, 0, 0, 100}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(Kv::kcedXformSS(set, move), KvRb::kRtNorm);
  Kv::kcedSSFree(set);
  {
    KcDbObjectPointer<KcDbCircle> circle(b, KcDb::kForRead);
    EXPECT_DOUBLE_EQ(circle->center().x, 150.0);
  }
  KcArray<KcDbObjectId> ids;
  EXPECT_EQ(Kv::SSGet(u"X", nullptr, nullptr, circles.get(), ids), 1);
  EXPECT_EQ(ids.length(), 1);
}

TEST_F(SelectionSetTest, WindowAndCrossingSelectionMatchTheSampledGeometry) {
  // A fixed seed repeats the same rounds in each run of one build, so a failure can be reproduced
  // from its round and index.
  std::mt19937 random(20261218);
  std::vector<KcDbObjectId> ids;
  for (int i = 0; i < 60; ++i) {
    ids.push_back(RandomCurve(random));
  }
  Kv::Regen(m_doc.KcApDoc());
  constexpr double kMargin = 0.25;
  std::vector<std::vector<KcGePoint2d>> samples;
  for (const KcDbObjectId& id : ids) {
    // Samples lie at most 0.125 apart while the near band is 0.25 wide on each side of the
    // boundary, 0.5 in total. A curve passing from deep inside to deep outside must therefore
    // leave a near sample.
    samples.push_back(Sample(id, kMargin / 2));
  }
  std::uniform_real_distribution<double> place(0, 100);
  int checkedWindow = 0;
  int checkedCrossing = 0;
  int selectedWindow = 0;
  for (int round = 0; round < 40; ++round) {
    Region polygon;
    // Even rounds use a box given by two corners, odd rounds a polygon of 3 to 5 vertices, which
    // may cross itself.
    const bool box = round % 2 == 0;
    const KcGePoint3d p1(place(random), place(random), 0);
    const KcGePoint3d p2(place(random), place(random), 0);
    if (box) {
      polygon = {{p1.x, p1.y}, {p2.x, p1.y}, {p2.x, p2.y}, {p1.x, p2.y}};
    } else {
      for (int i = 0; i < 3 + round % 3; ++i) {
        polygon.emplace_back(place(random), place(random));
      }
    }
    Chain vertices;
    resbuf* last = nullptr;
    for (const KcGePoint2d& v : polygon) {
      const double point[3] = {v.x, v.y, 0};
      resbuf* item = Kv::kcutBuildList(10, point, 0);
      // Links the one-item lists into a chain: the first item goes to vertices, which then owns
      // the rest through rbnext. The comma expression gives both branches the same pointer type.
      last ? last->rbnext = item : (vertices.reset(item), item);
      last = item;
    }
    std::int32_t window[2];
    std::int32_t crossing[2];
    // The return code is not asserted, since a random region may well contain nothing. The cast
    // gives both branches of the conditional the type const void*.
    Kv::kcedSSGet(box ? u"W" : u"WP", box ? static_cast<const void*>(&p1) : vertices.get(), &p2, nullptr, window);
    Kv::kcedSSGet(box ? u"C" : u"CP", box ? static_cast<const void*>(&p1) : vertices.get(), &p2, nullptr, crossing);
    const std::set<KcDbObjectId> inWindow = Members(window);
    const std::set<KcDbObjectId> inCrossing = Members(crossing);
    Kv::kcedSSFree(window);
    Kv::kcedSSFree(crossing);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Expected expected = Classify(samples[i], polygon, kMargin);
      if (expected.window != Expect::kUnknown) {
        ++checkedWindow;
        selectedWindow += expected.window == Expect::kYes;
        EXPECT_EQ(inWindow.contains(ids[i]), expected.window == Expect::kYes)
            << "window, round " << round << " #" << i << " " << KindOf(ids[i]);
      }
      if (expected.crossing != Expect::kUnknown) {
        ++checkedCrossing;
        EXPECT_EQ(inCrossing.contains(ids[i]), expected.crossing == Expect::kYes)
            << "crossing, round " << round << " #" << i << " " << KindOf(ids[i]);
      }
    }
  }
  // The random rounds decided most entities and selected some by window.
  EXPECT_GT(checkedWindow, 2000);
  // There are 60 * 40 = 2400 pairs of curve and region, so at most 399 may stay undecided. Without
  // these limits a margin chosen too large would skip nearly everything and the test would still
  // pass.
  EXPECT_GT(checkedCrossing, 2000);
  EXPECT_GT(selectedWindow, 20);
}

// The box modes decide from the display's units: a block reference with a line far out of the window
// is not in it (crossing takes it), lines on the window's edges are, erased entities and entities on
// a layer turned off are in neither set, an entity on a locked layer is in both. Then hundreds of
// lines, some of them moved after the regeneration (their units are filed again at the end, out of
// id order): the sets equal the lines' own geometry and come in ascending id order.
TEST_F(SelectionSetTest, BoxModesOverReferencesHiddenErasedAndRedrawnEntities) {
  KcDbDatabase& db = *m_doc.DataBase();
  const KcDbObjectId block = kvtest::makeBlock(db, u"TWO");
  kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
  // With the reference at (10,10) this line lies at x = 60 to 61. The box up to x = 20 therefore
  // cuts the reference, and the one up to x = 70 holds it whole.
  kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(50, 0, 0), KcGePoint3d(51, 0, 0)));
  const KcDbObjectId reference = Add(new KcDbBlockReference(KcGePoint3d(10, 10, 0), block));
  // Runs along the lower edge of the first box from corner to corner, so it is selected only if
  // the edges belong to the window.
  const KcDbObjectId onEdge = Add(new KcDbLine(KcGePoint3d(5, 5, 0), KcGePoint3d(20, 5, 0)));
  const KcDbObjectId erased = Add(new KcDbLine(KcGePoint3d(12, 12, 0), KcGePoint3d(13, 13, 0)));
  const KcDbObjectId hidden = Add(new KcDbLine(KcGePoint3d(14, 12, 0), KcGePoint3d(15, 13, 0)));
  const KcDbObjectId locked = Add(new KcDbLine(KcGePoint3d(16, 12, 0), KcGePoint3d(17, 13, 0)));
  auto* lockedLayer = new KcDbLayerTableRecord();
  lockedLayer->setName(u"LOCKED");
  lockedLayer->setIsLocked(true);
  const KcDbObjectId lockedLayerId = kvtest::addLayerRecord(db, lockedLayer);
  const KcDbObjectId offLayerId = kvtest::makeLayer(db, u"OFF", false, true);
  {
    // The blocks close the entities before Regen, so the display is built from the changed layers
    // and the erased state.
    KcDbObjectPointer<KcDbEntity> entity(hidden, KcDb::kForWrite);
    entity->setLayer(offLayerId);
  }
  {
    KcDbObjectPointer<KcDbEntity> entity(locked, KcDb::kForWrite);
    entity->setLayer(lockedLayerId);
  }
  {
    KcDbObjectPointer<KcDbEntity> entity(erased, KcDb::kForWrite);
    entity->erase();
  }
  Kv::Regen(m_doc.KcApDoc());
  std::int32_t set[2];
  const KcGePoint3d w1(5, 5, 0), w2(20, 20, 0), wide(70, 20, 0);
  ASSERT_EQ(Kv::kcedSSGet(u"W", &w1, &w2, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (std::set<KcDbObjectId>{onEdge, locked}));
  Kv::kcedSSFree(set);
  ASSERT_EQ(Kv::kcedSSGet(u"C", &w1, &w2, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (std::set<KcDbObjectId>{reference, onEdge, locked}));
  Kv::kcedSSFree(set);
  ASSERT_EQ(Kv::kcedSSGet(u"W", &w1, &wide, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (std::set<KcDbObjectId>{reference, onEdge, locked}));
  Kv::kcedSSFree(set);

  // A field of short lines right of x = 30.
  std::mt19937 random(84);
  std::uniform_real_distribution<double> place(30, 100), step(-3, 3);
  std::vector<std::pair<KcDbObjectId, std::array<double, 4>>> lines;
  for (int i = 0; i < 600; ++i) {
    // Lines start between 30 and 100 in x and between 0 and 70 in y, and their ends lie at most 3
    // further off.
    const double x = place(random), y = place(random) - 30;
    const double e[4] = {x, y, x + step(random), y + step(random)};
    lines.push_back(
        {Add(new KcDbLine(KcGePoint3d(e[0], e[1], 0), KcGePoint3d(e[2], e[3], 0))), {e[0], e[1], e[2], e[3]}});
  }
  Kv::Regen(m_doc.KcApDoc());
  for (std::size_t i = 0; i < lines.size(); i += 7) {
    // A reference into lines: changing e also updates the geometry from which the expected sets
    // are computed.
    auto& [id, e] = lines[i];
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForWrite);
    e[0] -= 20;  // moved left, drawn again at the end of the display's filing order
    // No Regen is called after this loop, so the selections below must work on the display as
    // these edits left it.
    ASSERT_EQ(line->setStartPoint(KcGePoint3d(e[0], e[1], 0)), Kcad::eOk);
  }
  // The first box holds the unmoved lines completely, since they reach from 27 to 103 in x and -3
  // to 73 in y; just moved lines can stick out on its left. The second box cuts through the middle
  // of the field.
  for (const auto& [c1, c2] : {std::pair{KcGePoint3d(25, -5, 0), KcGePoint3d(105, 75, 0)},
                               std::pair{KcGePoint3d(40, 10, 0), KcGePoint3d(80, 50, 0)}}) {
    const double q[4] = {c1.x, c1.y, c2.x, c2.y};
    std::set<KcDbObjectId> window, crossing;
    for (const auto& [id, e] : lines) {
      const kv_test_box::Segment seg{e[0], e[1], e[2], e[3]};
      if (kv_test_box::Inside(seg, q)) {
        window.insert(id);
      }
      if (kv_test_box::Meets(seg, q)) {
        crossing.insert(id);
      }
    }
    for (const bool isWindow : {true, false}) {
      ASSERT_EQ(Kv::kcedSSGet(isWindow ? u"W" : u"C", &c1, &c2, nullptr, set), KvRb::kRtNorm);
      // Refers to the set's own array, so everything is read from it before kcedSSFree.
      const KcArray<KcDbObjectId>& ids = *Kv::SelectionSetIds(set);
      std::set<KcDbObjectId> field;
      for (int i = 0; i < ids.length(); ++i) {
        if (i > 0) {
          // Strictly less, so an id that occurs twice fails as well.
          EXPECT_LT(ids[i - 1], ids[i]);
        }
        // These three are not in lines. The reference in particular has its second line at
        // (60,10), within reach of both boxes.
        if (ids[i] != onEdge && ids[i] != locked && ids[i] != reference) {
          field.insert(ids[i]);
        }
      }
      Kv::kcedSSFree(set);
      EXPECT_EQ(field, isWindow ? window : crossing) << (isWindow ? "window " : "crossing ") << q[0];
    }
    // Makes sure that the comparison was not between empty or nearly empty sets.
    EXPECT_GT(window.size(), 100u);
  }
}

// Box selections over a field of lines large enough for the display's index, straight after the
// regeneration (the lines inside the box are answered from the index's entries, in its cell order),
// then after some lines were erased: each set equals the lines' own geometry, in ascending id order.
TEST_F(SelectionSetTest, BoxSelectionsOverAFieldFromTheIndex) {
  std::mt19937 random(66);
  std::uniform_real_distribution<double> place(0, 200), step(-4, 4);
  std::vector<std::pair<KcDbObjectId, std::array<double, 4>>> lines;
  for (int i = 0; i < 1500; ++i) {
    // Start points and the x of the end points are whole numbers, like the box edges, so many
    // lines touch an edge exactly; the y of the end stays fractional.
    const double x = std::round(place(random)), y = std::round(place(random));
    const double e[4] = {x, y, x + std::round(step(random)), y + step(random)};
    lines.push_back(
        {Add(new KcDbLine(KcGePoint3d(e[0], e[1], 0), KcGePoint3d(e[2], e[3], 0))), {e[0], e[1], e[2], e[3]}});
  }
  Kv::Regen(m_doc.KcApDoc());
  // Captures lines by reference, so the second call compares with the coordinates as changed after
  // erasing. An ASSERT that fails here leaves the lambda but not the test.
  auto check = [&](const char* stage) {
    // Box edges on whole numbers, where many lines start or end.
    for (const auto& [c1, c2] : {std::pair{KcGePoint3d(20, 30, 0), KcGePoint3d(150, 170, 0)},
                                 std::pair{KcGePoint3d(60, 0, 0), KcGePoint3d(100, 200, 0)}}) {
      const double q[4] = {c1.x, c1.y, c2.x, c2.y};
      std::set<KcDbObjectId> window, crossing;
      for (const auto& [id, e] : lines) {
        const kv_test_box::Segment seg{e[0], e[1], e[2], e[3]};
        if (kv_test_box::Inside(seg, q)) {
          window.insert(id);
        }
        if (kv_test_box::Meets(seg, q)) {
          crossing.insert(id);
        }
      }
      for (const bool isWindow : {true, false}) {
        std::int32_t set[2];
        ASSERT_EQ(Kv::kcedSSGet(isWindow ? u"W" : u"C", &c1, &c2, nullptr, set), KvRb::kRtNorm);
        const KcArray<KcDbObjectId>& ids = *Kv::SelectionSetIds(set);
        for (int i = 1; i < ids.length(); ++i) {
          // The order is checked here because Members sorts the ids and would hide a wrong one.
          EXPECT_LT(ids[i - 1], ids[i]) << stage;
        }
        EXPECT_EQ(Members(set), isWindow ? window : crossing)
            << stage << (isWindow ? ", window " : ", crossing ") << q[0];
        Kv::kcedSSFree(set);
      }
      EXPECT_GT(window.size(), 200u) << stage;
    }
  };
  check("regenerated");
  for (std::size_t i = 0; i < lines.size(); i += 9) {
    KcDbObjectPointer<KcDbEntity> line(lines[i].first, KcDb::kForWrite);
    ASSERT_EQ(line->erase(), Kcad::eOk);
    // The entry stays in the list with coordinates far outside both boxes, so the same code
    // expects the erased line in neither set. No Regen follows, so the display dates from before
    // the erasing.
    lines[i].second = {1e9, 1e9, 1e9, 1e9};  // in no box
  }
  check("after erasing");
}

TEST_F(SelectionSetTest, ThePickApertureIsMeasuredOnTheScreen) {
  // At several zooms a point pick takes the line when the aperture (0.6 of the pick box, whose size
  // is in pixels) reaches it, and not when it falls short.
  const KcDbObjectId line = Add(new KcDbLine(KcGePoint3d(0, 50, 0), KcGePoint3d(100, 50, 0)));
  // Each step makes the visible area four times as wide, so one pixel covers more drawing units
  // and the same pick box reaches farther in the drawing.
  for (const double size : {120.0, 480.0, 1920.0}) {
    ASSERT_TRUE(Kv::ZoomW(50 - size / 2, 50 - size / 2, 50 + size / 2, 50 + size / 2, m_doc.KcApDoc()));
    Kv::Regen(m_doc.KcApDoc());
    // Must be read after ZoomW, because the value depends on the current zoom.
    const double unitsPerPixel = KvDisplay::GetViewData(m_doc.DisplayHandle())->GetUnitsPerPixel();
    const double reach = 0.6 * m_doc.GetPickBox() * unitsPerPixel;
    // With a reach of 0 both picks would fall on the line itself and say nothing about the
    // aperture.
    ASSERT_GT(reach, 0.0);
    std::int32_t set[2];
    // Half the reach above the line at y = 50 must hit, one and a half times the reach must miss.
    // At x = 50 the ends of the line are far away and play no part.
    const KcGePoint3d within(50, 50 + 0.5 * reach, 0);
    ASSERT_EQ(Kv::kcedSSGet(u"_POINT", &within, nullptr, nullptr, set), KvRb::kRtNorm) << size;
    EXPECT_EQ(Members(set), std::set<KcDbObjectId>{line});
    Kv::kcedSSFree(set);
    const KcGePoint3d beyond(50, 50 + 1.5 * reach, 0);
    EXPECT_EQ(Kv::kcedSSGet(u"_POINT", &beyond, nullptr, nullptr, set), KvRb::kRtCancel) << size;
  }
}
