// Growable arrays of the curve library: the growth rule, removal, sorting, tolerant search, ownership
// of objects, vectors and point arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "curves/C3Vector.h"
#include "curves/CControlPoints.h"
#include "curves/CControlVertices.h"
#include "curves/CGeoObjectArray.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"
#include "curves/CUser.h"
#include "curves/CVector.h"
#include "curves/CVertex.h"

namespace {

// An empty array may have null data with a count of 0, which still makes a valid empty range.
// Vectors go through this helper too.
std::vector<double> itemsOf(const CRealArray& a) { return std::vector<double>(a.data(), a.data() + a.count()); }

// The values arrive one append at a time, in the given order, so the sorted flag is updated as in
// ordinary use. The status of each append is dropped, so a failure shows only in the caller's
// later checks.
void fill(CRealArray* a, std::initializer_list<double> values) {
  for (double v : values) a->append(v);
}

TEST(CRealArrayTest, GrowthFollowsGrowStepThenShortfall) {
  CRealArray a;
  EXPECT_EQ(a.capacity(), 0);
  std::vector<int32_t> capacities;
  for (int32_t i = 0; i < 11; ++i) {
    ASSERT_EQ(a.append(i), kGeoOk);
    capacities.push_back(a.capacity());
  }
  // The first append takes room for ten values, the tenth fills it, and the eleventh adds another
  // ten.
  EXPECT_EQ(capacities.front(), 10);
  EXPECT_EQ(capacities[9], 10);
  EXPECT_EQ(capacities.back(), 20);

  // A room request larger than the grow step grows by the shortfall.
  ASSERT_EQ(a.makeRoom(a.count(), 30), kGeoOk);
  // Eleven values plus 30 slots make 41. The capacity of 20 falls short by 21, more than the step
  // of ten, so it grows by exactly 21 to 41.
  EXPECT_EQ(a.count(), 41);
  EXPECT_EQ(a.capacity(), 41);
}

TEST(CRealArrayTest, MakeRoomBeyondCountExtendsWithZeros) {
  CRealArray a;
  fill(&a, {1, 2, 3});
  // Index 5 lies two past the end of three values, so slots 3 and 4 are filled as well as the two
  // requested: 3 + 2 + 2 = 7.
  ASSERT_EQ(a.makeRoom(5, 2), kGeoOk);
  EXPECT_EQ(a.count(), 7);
  EXPECT_EQ(itemsOf(a), (std::vector<double>{1, 2, 3, 0, 0, 0, 0}));

  // Room in the middle moves the tail up and clears the opened slots.
  CRealArray b;
  fill(&b, {1, 2, 3});
  ASSERT_EQ(b.makeRoom(1, 2), kGeoOk);
  EXPECT_EQ(itemsOf(b), (std::vector<double>{1, 0, 0, 2, 3}));

  EXPECT_EQ(b.makeRoom(-1, 1), kGeoNotSupported);
  EXPECT_EQ(b.count(), 5);
}

TEST(CRealArrayTest, HugeRequestFailsAsOutOfMemoryWithoutChange) {
  CRealArray a;
  fill(&a, {4, 5});
  // With the two values already held, the total would be 2^29 + 2 doubles, over 4 GiB. The array
  // must refuse before it touches its contents.
  EXPECT_EQ(a.makeRoom(0, 1 << 29), kGeoOutOfMemory);
  EXPECT_EQ(itemsOf(a), (std::vector<double>{4, 5}));
  int32_t status = -7;
  CRealArray b((1 << 29) + 1, &status);
  EXPECT_EQ(status, kGeoOutOfMemory);
  EXPECT_EQ(b.count(), 0);
}

TEST(CRealArrayTest, RemovalKeepsOrFreesStorage) {
  CRealArray a;
  fill(&a, {1, 2, 3, 4});
  // The return value is the count left, not the number removed. As long as one value remains, the
  // storage is kept; the removal of all values below frees it.
  EXPECT_EQ(a.removeRange(1, a.count() - 1), 1);
  EXPECT_GT(a.capacity(), 0);
  EXPECT_EQ(itemsOf(a), (std::vector<double>{1}));

  CRealArray b;
  fill(&b, {1, 2, 3, 4});
  EXPECT_EQ(b.removeRange(0, b.count()), 0);
  EXPECT_EQ(b.capacity(), 0);
  EXPECT_EQ(b.data(), nullptr);

  // A range running past the end stops at the end; bad indices change nothing.
  CRealArray c;
  fill(&c, {1, 2, 3, 4, 5});
  EXPECT_EQ(c.removeRange(3, 4), 3);
  // Index 7 is past the end, and index 3 in the next call equals the count, so it is out of range
  // too. Both calls return the unchanged count of 3.
  EXPECT_EQ(c.removeRange(7, 1), 3);
  EXPECT_EQ(c.removeAt(3), 3);
  EXPECT_EQ(c.removeAt(0), 2);
  EXPECT_EQ(itemsOf(c), (std::vector<double>{2, 3}));

  ASSERT_EQ(c.freeExtra(), kGeoOk);
  EXPECT_EQ(c.capacity(), 2);
}

TEST(CRealArrayTest, SortMatchesReferenceAcrossItsThreeMethods) {
  // A fixed seed gives the same values on every run, so a failing size can be reproduced.
  CGeoRandom::srand(0);
  for (int32_t n : {0, 1, 2, 10, 11, 25, 40, 41, 200}) {
    SCOPED_TRACE(n);
    CRealArray a;
    // The remainder takes at most 99 different values, so the run of 200 is certain to contain
    // duplicates.
    for (int32_t i = 0; i < n; ++i) a.append((CGeoRandom::rand() % 50) - 25.5);  // many equal values
    std::vector<double> expected = itemsOf(a);
    std::sort(expected.begin(), expected.end());
    a.sort();
    EXPECT_TRUE(a.isSorted());
    EXPECT_EQ(itemsOf(a), expected);
  }
}

TEST(CRealArrayTest, SortedFlagFollowsEdits) {
  CRealArray a;
  fill(&a, {3, 1, 2});
  EXPECT_FALSE(a.isSorted());
  a.sort();
  ASSERT_TRUE(a.isSorted());
  // The flag survives an append that is not below the last value: 5 follows 3. The append of -1 at
  // the end of the test clears it.
  a.append(5);
  EXPECT_TRUE(a.isSorted());
  a.insertAt(4, 3);  // 1 2 3 4 5
  EXPECT_TRUE(a.isSorted());
  a.insertAt(0.5, 2);  // below its predecessor
  EXPECT_FALSE(a.isSorted());
  a.sort();
  // The copy takes over the flag along with the values, and reversing the copy must not affect the
  // flag of the source.
  int32_t status = -1;
  CRealArray copy(a, &status);
  EXPECT_EQ(status, kGeoOk);
  EXPECT_TRUE(copy.isSorted());
  copy.reverse();
  EXPECT_FALSE(copy.isSorted());
  a.append(-1);
  EXPECT_FALSE(a.isSorted());
}

TEST(CRealArrayTest, LocateAndContains) {
  struct Case {
    double value;
    int32_t index;
    int32_t hit;
  };
  // Against the sorted 1, 2, 3 with tolerance 0.1: 2.5 has no match and yields index 1, the last
  // value below it. 3.05 matches 3 and 0.95 matches 1 from below. 0.8 misses 1 by 0.2 and has
  // nothing below it, hence -1.
  const Case cases[] = {{2.5, 1, 0}, {3.05, 2, 1}, {0.8, -1, 0}, {0.95, 0, 1}, {2.0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CRealArray a;
    fill(&a, {3, 1, 2});  // locate sorts first
    int32_t index = 99;
    EXPECT_EQ(a.locate(c.value, 0.1, &index), c.hit);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(a.contains(c.value, 0.1), c.hit);
    // The call to locate has sorted the first array, so a fresh one is needed to check contains on
    // values out of order.
    CRealArray unsorted;
    fill(&unsorted, {3, 1, 2});
    EXPECT_EQ(unsorted.contains(c.value, 0.1), c.hit);
  }
  CRealArray empty;
  int32_t index = 99;
  EXPECT_EQ(empty.locate(1.0, 0.1, &index), 0);
  EXPECT_EQ(index, -1);
}

TEST(CRealArrayTest, LastNotAboveBisectsHalfOpenRange) {
  CRealArray a;
  fill(&a, {0, 1, 1, 2, 5});
  // Of equal values the last one is found: 1 stands at indices 1 and 2, and the answer is 2. The
  // bisection relies on the values being in ascending order.
  EXPECT_EQ(a.lastNotAbove(1.0, 0, 5), 2);
  EXPECT_EQ(a.lastNotAbove(4.0, 0, 5), 3);
  EXPECT_EQ(a.lastNotAbove(9.0, 0, 4), 3);   // the last index is outside the range
  EXPECT_EQ(a.lastNotAbove(-1.0, 1, 5), 1);  // none: the first of the range
}

TEST(CRealArrayTest, InsertUniqueKeepsOrderAndSkipsNearValues) {
  CRealArray a;
  fill(&a, {1, 2, 3});
  int32_t index = -1;
  // The value is 1e-7 from the stored 2, inside the tolerance, so nothing is inserted and the
  // index of the existing value is reported with an ok status.
  EXPECT_EQ(a.insertUnique(2.0000001, 1e-6, &index), kGeoOk);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(a.count(), 3);

  EXPECT_EQ(a.insertUnique(2.5, 1e-6, &index), kGeoOk);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(a.insertUnique(-4, 1e-6, &index), kGeoOk);
  EXPECT_EQ(index, 0);
  // No tolerance is passed here; the one the method uses by itself covers the gap of 5e-7 to the
  // stored 3.
  EXPECT_EQ(a.addUnique(3.0000005), kGeoOk);
  EXPECT_EQ(itemsOf(a), (std::vector<double>{-4, 1, 2, 2.5, 3}));
  EXPECT_TRUE(a.isSorted());

  CRealArray empty;
  EXPECT_EQ(empty.insertUnique(7, 1e-6, &index), kGeoOk);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(itemsOf(empty), (std::vector<double>{7}));
}

// An object that counts live instances, to see what the owning array deletes.
class Counted : public CGeoObject {
 public:
  explicit Counted(int32_t id) : m_id(id) { ++s_live; }
  ~Counted() override { --s_live; }
  int32_t id() const { return m_id; }
  // The counter is shared by all tests in the process, and they compare it with absolute numbers,
  // so each test must bring it back to zero.
  static int32_t s_live;

 private:
  int32_t m_id;
};
int32_t Counted::s_live = 0;

// An empty slot reads as -1, an id that no test gives to an object. The cast is valid only because
// these tests store nothing but Counted objects.
int32_t idAt(const CGeoObjectArray& a, int32_t i) {
  const CGeoObject* o = a.getAt(i);
  return o == nullptr ? -1 : static_cast<const Counted*>(o)->id();
}

TEST(CGeoObjectArrayTest, OwnsAndDeletesItsElements) {
  {
    // The inner block ends the array's life before the live count is checked, so the final zero
    // also covers what its destructor deletes.
    CGeoObjectArray a;
    for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(a.add(new Counted(i)), kGeoOk);
    ASSERT_EQ(a.insertAt(new Counted(9), 1), kGeoOk);  // 0 9 1 2 3
    EXPECT_EQ(Counted::s_live, 5);

    // This object lives on the stack. A failed insert must leave ownership with the caller, or the
    // array would later delete memory that was never allocated with new.
    Counted refused(77);
    EXPECT_EQ(a.insertAt(&refused, -1), kGeoNotSupported);
    EXPECT_EQ(a.count(), 5);

    a.deleteAt(1);  // slot stays, object gone
    EXPECT_EQ(a.count(), 5);
    EXPECT_EQ(a.getAt(1), nullptr);
    EXPECT_EQ(Counted::s_live, 5);  // 4 in the array + `refused`
    a.deleteAt(17);

    // The popped pointer is handed over undeleted, so the caller has to own it from here on.
    std::unique_ptr<CGeoObject> last(a.pop());
    EXPECT_EQ(static_cast<Counted*>(last.get())->id(), 3);
    EXPECT_EQ(a.count(), 4);

    // The pointer is taken before removeAt closes the slot, since afterwards the array no longer
    // knows the object. What remains is the empty slot, 1 and 2.
    std::unique_ptr<CGeoObject> removed(a.getAt(0));
    EXPECT_EQ(a.removeAt(0), 3);  // not deleted: `removed` owns it now
    EXPECT_EQ(idAt(a, 0), -1);
    EXPECT_EQ(idAt(a, 1), 1);
    EXPECT_EQ(a.getAt(3), nullptr);
    EXPECT_EQ(a.getAt(-1), nullptr);

    // Opened room holds no stale pointers, so deleting everything deletes each object once.
    ASSERT_EQ(a.makeRoom(0, 3), kGeoOk);
    EXPECT_EQ(a.getAt(0), nullptr);
  }
  EXPECT_EQ(Counted::s_live, 0);

  CGeoObjectArray empty;
  EXPECT_EQ(empty.pop(), nullptr);
}

TEST(CGeoObjectArrayTest, AppendRangeMovesOwnership) {
  CGeoObjectArray source;
  CGeoObjectArray target;
  for (int32_t i = 0; i < 5; ++i) source.add(new Counted(i));
  target.add(new Counted(100));
  EXPECT_EQ(target.appendRange(source, 1, 5), kGeoInvalidArgument);  // past the source's end
  // The source still counts five elements after this call. Both steps are needed for a move:
  // removeRange then drops the three slots without deleting the objects, which target goes on
  // reading.
  ASSERT_EQ(target.appendRange(source, 1, 3), kGeoOk);
  source.removeRange(1, 3);  // the moved pointers belong to target now
  EXPECT_EQ(source.count(), 2);
  EXPECT_EQ(idAt(target, 0), 100);
  EXPECT_EQ(idAt(target, 3), 3);
  target.reverse();
  EXPECT_EQ(idAt(target, 0), 3);
  source.deleteAll();
  target.deleteAll();
  EXPECT_EQ(Counted::s_live, 0);
  EXPECT_EQ(target.capacity(), 0);
}

TEST(CVectorTest, NormalizeOnlyAboveOneMillionth) {
  // A length equal to the limit still counts as too short, and the vector stays exactly as it was.
  C3Vector small(1e-6, 0, 0);
  small.normalize();
  EXPECT_EQ(small.x(), 1e-6);
  C3Vector larger(2e-6, 0, 0);
  larger.normalize();
  EXPECT_DOUBLE_EQ(larger.x(), 1.0);

  C3Vector v(3, 0, 4);
  std::unique_ptr<CVector> unit = v.normalized();
  ASSERT_TRUE(unit);
  EXPECT_DOUBLE_EQ(unit->norm(), 1.0);
  EXPECT_EQ(v.norm(), 5.0);  // the original is unchanged
  std::unique_ptr<CVector> twice = v.scaled(2.0);
  ASSERT_TRUE(twice);
  EXPECT_EQ((*twice)[2], 8.0);
}

TEST(CVectorTest, ProductsAnglesAndEquality) {
  C3Vector x(1, 0, 0);
  C3Vector y(0, 2, 0);
  std::unique_ptr<C3Vector> z = x.cross(y);
  ASSERT_TRUE(z);
  EXPECT_EQ(z->toPoint().z, 2.0);
  EXPECT_TRUE(x.isPerpendicular(y));
  EXPECT_NEAR(x.angleTo(y), 1.5707963267948966, 1e-15);
  // A cosine that rounds past 1 must still give an angle, not NaN.
  C3Vector a(0.1, 0.2, 0.3);
  C3Vector b(0.3, 0.6, 0.9);
  EXPECT_FALSE(std::isnan(a.angleTo(b)));
  // The arc cosine is steep near 1: a rounding error of 1e-16 in the cosine becomes an angle of
  // about 1.5e-8, so the tolerance is far wider than for the right angle above.
  EXPECT_NEAR(a.angleTo(b), 0.0, 1e-7);

  std::unique_ptr<C3Vector> minusX = x.negated();
  ASSERT_TRUE(minusX);
  EXPECT_EQ(minusX->x(), -1.0);
  const C3Point moved = x + C3Point(1, 2, 3);
  EXPECT_EQ(moved.x, 2.0);

  CVector shortOne(2);
  EXPECT_FALSE(shortOne.isEqual(x));
  C3Vector same(1, 0, 0);
  EXPECT_TRUE(same.isEqual(x));
  same.setAt(1, 1e-300);
  EXPECT_FALSE(same.isEqual(x));  // exact comparison, no tolerance
}

TEST(CVectorTest, ResizeAndAssign) {
  CVector v(2);
  v.setAt(0, 5);
  v.setAt(1, 6);
  ASSERT_EQ(v.resize(4), kGeoOk);
  EXPECT_EQ(itemsOf(v), (std::vector<double>{5, 6, 0, 0}));
  const int32_t capacity = v.capacity();
  ASSERT_EQ(v.resize(1), kGeoOk);
  // Shrinking to a nonzero size keeps the storage; only the resize to zero below releases it.
  EXPECT_EQ(v.capacity(), capacity);
  ASSERT_EQ(v.resize(0), kGeoOk);
  EXPECT_EQ(v.capacity(), 0);

  // A point reaches a vector through a temporary three-component vector.
  CVector target;
  ASSERT_EQ(target.assign(C3Vector(C3Point(7, 8, 9))), kGeoOk);
  EXPECT_EQ(itemsOf(target), (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(target.capacity(), 3);
  // Assigning a vector to itself must not release or clear the storage it is about to read.
  ASSERT_EQ(target.assign(target), kGeoOk);
  EXPECT_EQ(target.count(), 3);
  // Dot product over the components both have.
  CVector two(2);
  two.setAt(0, 1);
  two.setAt(1, 1);
  // Only 7 and 8 take part, each times 1; the 9 has no partner and is left out.
  EXPECT_EQ(target.dot(two), 15.0);
}

TEST(CPointArrayTest, SlotsGrowPackAndReverse) {
  CPointArray a;
  ASSERT_EQ(a.append(C3Point(1, 2, 3)), kGeoOk);
  EXPECT_EQ(a.capacity(), 10);
  ASSERT_EQ(a.insertSlots(0, 12), kGeoOk);  // capacity grows by max(grow step, n)
  // One point plus 12 slots exceeds the capacity of ten by only 3, yet it grows by the full 12.
  // The real array would add its step of ten here.
  EXPECT_EQ(a.capacity(), 22);
  EXPECT_EQ(a.count(), 13);
  EXPECT_EQ(a[0].x, 0.0);
  EXPECT_EQ(a[12].z, 3.0);
  // Index 14 is past the count of 13 and is refused, whereas makeRoom of the real array fills such
  // a gap with zeros.
  EXPECT_EQ(a.insertSlots(14, 1), kGeoNotSupported);

  CPointArray b;
  b.append(C3Point(1, 2, 3));
  b.append(C3Point(4, 5, 6));
  b.reverse();
  EXPECT_EQ(b[0].x, 4.0);
  std::vector<uint8_t> buffer(static_cast<size_t>(b.packedSize()));
  uint8_t* cursor = buffer.data();
  ASSERT_EQ(b.pack(&cursor), kGeoOk);
  // A count of 4 bytes and two points of three 8-byte doubles make 4 + 48 = 52; pack moves the
  // caller's cursor past them.
  EXPECT_EQ(cursor, buffer.data() + 52);
  int32_t count = 0;
  double values[6];
  // The doubles start at offset 4, which need not be aligned for them, so they are copied out
  // rather than read through a cast pointer.
  std::memcpy(&count, buffer.data(), 4);
  std::memcpy(values, buffer.data() + 4, sizeof(values));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(values[0], 4.0);
  EXPECT_EQ(values[5], 3.0);

  int32_t status = -1;
  CPointArray copy(b, &status);
  EXPECT_EQ(status, kGeoOk);
  EXPECT_EQ(copy[1].y, 2.0);
  copy.removeAll();
  EXPECT_EQ(copy.capacity(), 0);
}

TEST(CUserTest, OneInstanceForTheProcess) {
  ASSERT_NE(CUser::instance(), nullptr);
  EXPECT_EQ(CUser::instance(), CUser::instance());
}

}  // namespace

// Homogeneous vertices: blending, reallocating copies and wrapped access of the control vertices.
TEST(CVertexTest, BlendAssignAndWrappedStorage) {
  int32_t status = -1;
  const C4Vertex a(C3Point(2, 4, 6), 2.0, &status);
  ASSERT_EQ(status, kGeoOk);
  const C3Vertex b(C3Point(1, 1, 1), &status);
  CVertex mixed;
  EXPECT_EQ(CControlVertices::blend(a, b, 0.5, &mixed), kGeoInvalidArgument);  // 4 against 3 components
  const C4Vertex c(C3Point(0, 0, 10), 4.0, &status);
  ASSERT_EQ(CControlVertices::blend(a, c, 0.25, &mixed), kGeoOk);
  ASSERT_EQ(mixed.count(), 4);
  // The blend is a + t(c - a) on each stored component: x is 0.75 * 2 = 1.5, z is 0.75 * 6 + 0.25
  // * 10 = 7, the weight 0.75 * 2 + 0.25 * 4 = 2.5. The point comes back without division by the
  // weight.
  EXPECT_EQ(C3Point::distance(mixed.point(), C3Point(1.5, 3, 7)), 0.0);
  EXPECT_DOUBLE_EQ(mixed.weight(), 2.5);
  ASSERT_EQ(mixed.assign(b), kGeoOk);  // the storage shrinks to three components
  EXPECT_EQ(mixed.count(), 3);
  // With three components there is no stored weight, and it reads as 1.
  EXPECT_EQ(mixed.weight(), 1.0);

  CControlPoints points(3, &status);
  CRealArray weights(3, &status);
  for (int32_t i = 0; i < 3; ++i) {
    // The points are stored already multiplied by their weights: for i = 2, (2, 4, 0) becomes (6,
    // 12, 0) with weight 3.
    points.setAt(i, C3Point(i, 2 * i, 0) * (i + 1.0));
    weights.setAt(i, i + 1.0);
  }
  for (const CRealArray* w : {static_cast<const CRealArray*>(&weights), static_cast<const CRealArray*>(nullptr)}) {
    SCOPED_TRACE(w ? "rational" : "plain");
    const CControlVertices vertices(points, w, &status);
    ASSERT_EQ(status, kGeoOk);
    EXPECT_EQ(vertices.isRational(), w != nullptr);
    // Indices wrap round, so -1 is the last vertex, and its point is still the weighted one.
    EXPECT_EQ(C3Point::distance(vertices.at(-1).point(), points[2]), 0.0);
    // Stored from index 2 on, the vertices come round: 2, 0, 1.
    CControlPoints out(3, &status);
    CRealArray outWeights(3, &status);
    vertices.storeInto(2, &out, &outWeights);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(C3Point::distance(out[i], points[(i + 2) % 3]), 0.0);
      // Plain vertices also fill the weight array, with ones, so its earlier contents never
      // remain.
      EXPECT_EQ(outWeights[i], w ? weights[(i + 2) % 3] : 1.0);
    }
  }
}
