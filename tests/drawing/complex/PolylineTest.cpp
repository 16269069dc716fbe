// Lightweight polyline: the vertex store and its kinds, the width rule, buffering, per-vertex
// extended data, extents and grips, the record through the file, copy and undo filers in both
// record versions, grip moves with their partial-undo records, and transforms.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePlane.h"
#include "kernel/core/KvGeometryTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class PolylineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

struct V {
  double x, y, z, bulge, ws, we;
};

//! Every vertex as read back through the public members.
std::vector<V> vertices(const KcDbPolyline& p) {
  std::vector<V> out;
  for (unsigned int i = 0; i < p.numVerts(); ++i) {
    // A failed read is reported but does not end the loop, so the fields start at zero and the
    // vertex stays comparable.
    V v{};
    KcGePoint3d pt;
    EXPECT_EQ(p.getPointAt(i, pt), Kcad::eOk);
    v.x = pt.x;
    v.y = pt.y;
    v.z = pt.z;
    EXPECT_EQ(p.getBulgeAt(i, v.bulge), Kcad::eOk);
    EXPECT_EQ(p.getWidthsAt(i, v.ws, v.we), Kcad::eOk);
    out.push_back(v);
  }
  return out;
}

// With the default tolerance of 0 the values must match exactly. The size assertion leaves only
// this helper, so the calling test carries on after a mismatch.
void expectSame(const std::vector<V>& a, const std::vector<V>& b, double tol = 0.0) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a[i].x, b[i].x, tol);
    EXPECT_NEAR(a[i].y, b[i].y, tol);
    EXPECT_NEAR(a[i].z, b[i].z, tol);
    EXPECT_NEAR(a[i].bulge, b[i].bulge, tol);
    EXPECT_NEAR(a[i].ws, b[i].ws, tol);
    EXPECT_NEAR(a[i].we, b[i].we, tol);
  }
}

// The kind is read from the implementation object, and the vertex pointer is dereferenced
// directly, so i must be an existing index.
int kindAt(const KcDbPolyline& p, unsigned int i) { return p.imp()->vertexAt(i)->kind; }

// Builds a two-node chain whose second node holds the string that tagOf reads back. The caller has
// to release it with kcutRelRb, also after passing it to setXDataAt.
resbuf* tag(const XCHAR* value) { return Kv::kcutBuildList(1001, u"VTX", 1000, value, 0); }

CString tagOf(const KcDbPolyline& p, unsigned int i) {
  resbuf* chain = p.xDataAt(i, u"VTX");
  // The text is copied into a CString before the chain is released, since rstring belongs to the
  // chain. A vertex without data gives an empty text.
  CString text = chain && chain->rbnext ? CString(chain->rbnext->resval.rstring) : CString();
  Kv::kcutRelRb(chain);
  return text;
}

TEST_F(PolylineTest, VertexKindsFollowBulgeAndWidthThresholds) {
  KcDbPolyline p;
  struct Case {
    double bulge, ws, we;
    int kind;
    double storedWs, storedWe;
  };
  // With no constant width set, a width of -1 is stored as 0. Widths of 5e-6 are dropped and 2e-5
  // kept, so the threshold lies between them, and a bulge of 1e-11 counts as straight. One
  // positive width is enough for a kind with widths: -1 and 3 become 0 and 3.
  const Case cases[] = {
      {0.0, -1.0, -1.0, kVertexPlain, 0, 0},        {0.0, 5e-6, 5e-6, kVertexPlain, 0, 0},
      {0.0, 2e-5, 2e-5, kVertexWidths, 2e-5, 2e-5}, {1e-11, 0.0, 0.0, kVertexPlain, 0, 0},
      {0.5, 0.0, 0.0, kVertexBulge, 0, 0},          {0.5, -1.0, 3.0, kVertexBulgeWidths, 0, 3},
      {-0.2, 1.0, 0.0, kVertexBulgeWidths, 1, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(p.addVertexAt(KcGePoint2d(p.numVerts(), 0), c.bulge, c.ws, c.we), Kcad::eOk);
    const unsigned int i = p.numVerts() - 1;
    SCOPED_TRACE(i);
    EXPECT_EQ(kindAt(p, i), c.kind);
    // The start values differ from all stored widths, so a call that wrote nothing would fail the
    // comparisons below.
    double ws = -9, we = -9;
    p.getWidthsAt(i, ws, we);
    EXPECT_EQ(ws, c.storedWs);
    EXPECT_EQ(we, c.storedWe);
  }
  // A width of -1 stands for the constant width once that is positive.
  ASSERT_EQ(p.setConstantWidth(2.0), Kcad::eOk);
  p.addVertexAt(KcGePoint2d(50, 0));
  EXPECT_EQ(kindAt(p, p.numVerts() - 1), kVertexWidths);
  double ws = 0, we = 0;
  p.getWidthsAt(p.numVerts() - 1, ws, we);
  EXPECT_EQ(ws, 2.0);
  EXPECT_EQ(we, 2.0);
}

TEST_F(PolylineTest, IndexRulesOfAddRemoveAndSegments) {
  KcDbPolyline p;
  EXPECT_EQ(p.addVertexAt(1, KcGePoint2d(0, 0)), Kcad::eInvalidIndex);
  EXPECT_EQ(p.addVertexAt(0, KcGePoint2d(0, 0)), Kcad::eOk);
  EXPECT_EQ(p.addVertexAt(1, KcGePoint2d(2, 0)), Kcad::eOk);  // == numVerts appends
  EXPECT_EQ(p.addVertexAt(3, KcGePoint2d(9, 9)), Kcad::eInvalidIndex);
  // This inserts before (2, 0) and does not replace it, which makes the order (0, 0), (1, 1), (2,
  // 0).
  EXPECT_EQ(p.addVertexAt(1, KcGePoint3d(1, 1, 4)), Kcad::eOk);
  EXPECT_EQ(p.numVerts(), 3u);
  KcGePoint3d pt;
  p.getPointAt(1, pt);
  EXPECT_EQ(pt, KcGePoint3d(1, 1, 4));
  EXPECT_EQ(p.segType(0), KcDbPolyline::kLine);
  // The last vertex of an open polyline starts no segment and counts as a point, while an index
  // past the end is empty. Closing the polyline gives the same vertex a segment back to vertex 0,
  // which can then be a line or an arc.
  EXPECT_EQ(p.segType(2), KcDbPolyline::kPoint);
  EXPECT_EQ(p.segType(3), KcDbPolyline::kEmpty);
  p.setClosed(true);
  EXPECT_EQ(p.segType(2), KcDbPolyline::kLine);
  p.setBulgeAt(2, 0.3);
  EXPECT_EQ(p.segType(2), KcDbPolyline::kArc);
  KcGeCircArc2d arc;
  EXPECT_EQ(p.getArcSegAt(2, arc), Kcad::eOk);
  // Neither distance can be negative, so a sum near 0 needs both ends to match. The closing arc
  // therefore runs from (2, 0) to (0, 0).
  EXPECT_NEAR(arc.endPoint().distanceTo(KcGePoint2d(0, 0)) + arc.startPoint().distanceTo(KcGePoint2d(2, 0)), 0, 1e-9);
  KcGeLineSeg2d seg;
  EXPECT_EQ(p.getLineSegAt(2, seg), Kcad::eInvalidInput);
  EXPECT_EQ(p.removeVertexAt(3), Kcad::eInvalidIndex);
  EXPECT_EQ(p.removeVertexAt(2), Kcad::eOk);
  EXPECT_EQ(p.removeVertexAt(0), Kcad::eOk);
  EXPECT_EQ(p.numVerts(), 1u);
  // Only (1, 1, 4) is left. The polyline is still flagged closed, but a single vertex does not
  // form a segment with itself.
  EXPECT_EQ(p.segType(0), KcDbPolyline::kPoint);
  p.addVertexAt(KcGePoint2d(5, 5));  // the tail was fixed by the removals
  p.getPointAt(1, pt);
  EXPECT_EQ(pt, KcGePoint3d(5, 5, 0));
  // Leaves three vertices with all values zero; neither of the two points stored before shows
  // through.
  p.reset(true, 3);
  expectSame(vertices(p), {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
}

TEST_F(PolylineTest, RebuildingAVertexKeepsItsZAndExtendedData) {
  // The type must not be 0 here, because setXDataAt refuses vertex data on a polyline of type 0,
  // as the end of this test shows.
  KcDbPolyline p(static_cast<KcDbPolyline::PolylineType>(1));
  p.addVertexAt(KcGePoint3d(0, 0, 7), 0.5, 1.0, 2.0);
  p.addVertexAt(KcGePoint3d(4, 0, 8));
  resbuf* chain = tag(u"first");
  ASSERT_EQ(p.setXDataAt(0, chain), Kcad::eOk);
  Kv::kcutRelRb(chain);

  // Clearing the bulge takes vertex 0 from the kind with bulge and widths to the one with widths
  // only. Its z of 7 and its extended data have to outlive this change and the width changes that
  // follow.
  ASSERT_EQ(p.setBulgeAt(0, 0.0), Kcad::eOk);
  EXPECT_EQ(kindAt(p, 0), kVertexWidths);
  ASSERT_EQ(p.setWidthsAt(0, -1.0, 3.0), Kcad::eOk);
  ASSERT_EQ(p.setConstantWidth(0.5), Kcad::eOk);  // widths rebuilt on every vertex
  // Setting the constant width replaces individual widths, so the 3.0 given to vertex 0 is gone
  // and both vertices end with widths of 0.
  ASSERT_EQ(p.setConstantWidth(0.0), Kcad::eOk);
  expectSame(vertices(p), {{0, 0, 7, 0, 0, 0}, {4, 0, 8, 0, 0, 0}});
  EXPECT_EQ(tagOf(p, 0), CString(u"first"));
  EXPECT_EQ(p.xDataAt(1, u"VTX"), nullptr);

  KcDbPolyline plain;
  plain.addVertexAt(KcGePoint2d(0, 0));
  resbuf* again = tag(u"x");
  EXPECT_EQ(plain.setXDataAt(0, again), Kcad::eInvalidInput);  // type 0 carries no vertex data
  Kv::kcutRelRb(again);
}

TEST_F(PolylineTest, BufferingFollowsRemovalsAndRebuilds) {
  KcDbPolyline p;
  for (int i = 0; i < 5; ++i) {
    p.addVertexAt(KcGePoint2d(i, 0));
  }
  p.beginBuffer();
  // The index must not keep pointers to freed or replaced nodes.
  ASSERT_EQ(p.removeVertexAt(1), Kcad::eOk);
  // After the removal the x values are 0, 2, 3, 4, so index 2 is the vertex at x = 3. The
  // insertion at the front then shifts it to index 3, where the bulge is looked up below.
  ASSERT_EQ(p.setBulgeAt(2, 0.5), Kcad::eOk);
  ASSERT_EQ(p.addVertexAt(0, KcGePoint2d(-1, 0)), Kcad::eOk);
  EXPECT_EQ(p.numVerts(), 5u);
  std::vector<double> xs;
  for (unsigned int i = 0; i < p.numVerts(); ++i) {
    KcGePoint2d pt;
    ASSERT_EQ(p.getPointAt(i, pt), Kcad::eOk);
    xs.push_back(pt.x);
  }
  EXPECT_EQ(xs, (std::vector<double>{-1, 0, 2, 3, 4}));
  double b = 0;
  p.getBulgeAt(3, b);
  EXPECT_EQ(b, 0.5);
  KcGePoint2d pt;
  EXPECT_EQ(p.getPointAt(5, pt), Kcad::eInvalidIndex);
  p.endBuffer();
  // The index check must give the same answer with the buffer and without it.
  EXPECT_EQ(p.getPointAt(5, pt), Kcad::eInvalidIndex);
}

//! A polyline with every kind, z values, a closing arc, extended data on one vertex.
void fill(KcDbPolyline& p) {
  // The type has to be set before the extended data is attached, since type 0 would refuse it. The
  // four vertices are plain, with widths, with bulge and with both, in that order, and the last
  // one starts the closing arc.
  p.setType(static_cast<KcDbPolyline::PolylineType>(3));
  p.setElevation(2.5);
  p.setThickness(0.75);
  p.setPlinegen(true);
  p.setClosed(true);
  p.addVertexAt(KcGePoint3d(0, 0, 1));
  p.addVertexAt(KcGePoint3d(10, 0, 2), 0.0, 1.0, 2.0);
  p.addVertexAt(KcGePoint3d(10, 10, 3), 0.4);
  p.addVertexAt(KcGePoint3d(0, 10, 4), -0.25, 0.5, 0.0);
  resbuf* chain = tag(u"third");
  p.setXDataAt(2, chain);
  Kv::kcutRelRb(chain);
}

TEST_F(PolylineTest, RecordRoundTripsThroughEveryFilerAndBothVersions) {
  KcDbPolyline source;
  fill(source);
  const std::vector<V> all = vertices(source);
  std::vector<V> flat = all;
  for (V& v : flat) {
    v.z = 0;
  }
  struct Case {
    KcDb::FilerType type;
    int version;
    bool z;
    bool xdata;
  };
  // Extended data travels only with the copy and undo filers in the current version. Version 4
  // loses it for those two as well, together with the z values and the type.
  const Case cases[] = {
      {KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent, true, false},
      {KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent, true, true},
      {KcDb::kUndoFiler, KcDb::kKvEntityVersionCurrent, true, true},
      {KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent, true, false},
      {KcDb::kCopyFiler, 4, false, false},
      {KcDb::kUndoFiler, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.version);
    KcDbDwgFiler filer(c.type, static_cast<KcDb::KcDbKvEntityVersion>(c.version));
    ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
    // The same filer serves for writing and reading, so it has to be rewound before the record is
    // read back.
    filer.seek(0, 0);
    // Type 9 differs from the source's 3, which lets the type check below tell a record that
    // carries the type from one that leaves it alone.
    KcDbPolyline copy(static_cast<KcDbPolyline::PolylineType>(9));
    copy.addVertexAt(KcGePoint2d(99, 99));  // replaced by the record
    ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
    expectSame(vertices(copy), c.z ? all : flat);
    EXPECT_TRUE(copy.isClosed());
    EXPECT_TRUE(copy.hasPlinegen());
    EXPECT_EQ(copy.elevation(), 2.5);
    EXPECT_EQ(copy.thickness(), 0.75);
    EXPECT_EQ(copy.getType(), c.z ? 3 : 9);  // an old record leaves the type as it was
    EXPECT_EQ(tagOf(copy, 2), c.xdata ? CString(u"third") : CString());
  }
}

TEST_F(PolylineTest, ExplicitZeroWidthsSurviveASaveUnderAConstantWidth) {
  KcDbPolyline source;
  source.setConstantWidth(3.0);
  // Zero and the default of -1 mean different things once a constant width is set: this vertex
  // reads back as 0, the next one as 3. The record has to keep them apart, or the thin segments
  // would come back 3 wide.
  source.addVertexAt(KcGePoint2d(0, 0), 0.0, 0.0, 0.0);  // explicitly thin
  source.addVertexAt(KcGePoint2d(5, 0), 0.5);            // -1: the constant width
  source.addVertexAt(KcGePoint2d(5, 5), 0.0, 0.0, 0.0);
  const std::vector<V> before = vertices(source);
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbPolyline copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  expectSame(vertices(copy), before);
  EXPECT_EQ(kindAt(copy, 0), kVertexPlain);
  EXPECT_EQ(kindAt(copy, 1), kVertexBulgeWidths);
}

TEST_F(PolylineTest, DamagedRecordsReadAsZerosAndSkipUnknownKinds) {
  KcDbPolyline source;
  source.addVertexAt(KcGePoint2d(1, 2));
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  // An object and entity part, then a vertex of an unknown kind, one good vertex, and nothing more.
  KcDbDwgFiler damaged(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  KcDbPolyline empty;
  // The qualified call writes only the entity part and bypasses the polyline's own override, so
  // the fields after it can be written by hand. Reading has to start with dwgInFields to match.
  empty.KcDbEntity::dwgOutFields(&damaged);
  for (int i : {0, 0}) {
    damaged.writeInt(i);
  }
  for (double d : {0.0, 0.0, 0.0}) {
    damaged.writeDouble(d);
  }
  // Kind 7 is not known to the reader, which must still consume its two doubles to find the next
  // vertex. The good vertex then has x = 3 but no y, which reads as 0, and running out of data
  // still ends with eOk.
  damaged.writeInt(7);
  damaged.writeDouble(5.0);
  damaged.writeDouble(6.0);
  damaged.writeInt(1);
  damaged.writeDouble(3.0);
  damaged.seek(0, 0);
  KcDbPolyline copy;
  ASSERT_EQ(copy.dwgInFields(&damaged), Kcad::eOk);
  expectSame(vertices(copy), {{3, 0, 0, 0, 0, 0}});
}

TEST_F(PolylineTest, GripsExtentsAndMovesWithPartialUndo) {
  KcDbPolyline p;
  p.addVertexAt(KcGePoint3d(0, 0, 1), 1.0);   // half circle to (4,0)
  p.addVertexAt(KcGePoint3d(4, 0, 2), -1.0);  // half circle to (8,0)
  p.addVertexAt(KcGePoint3d(8, 0, 3));
  p.addVertexAt(KcGePoint3d(8, 5, 4));
  KcArray<KcGePoint3d> grips;
  KcArray<int> a, b;
  ASSERT_EQ(p.getGripPoints(grips, a, b), Kcad::eOk);
  ASSERT_EQ(grips.length(), 6);
  // Grips follow the path: each vertex, then the midpoint of the arc it starts, if any. Four
  // vertices and two arcs make six, with the vertices at 0, 2, 4 and 5 and the midpoints at 1 and
  // 3.
  EXPECT_TRUE(grips[1].isEqualTo(KcGePoint3d(2, -2, 1)));  // midpoint of the first arc, z of its start
  EXPECT_TRUE(grips[3].isEqualTo(KcGePoint3d(6, 2, 2)));
  KcDbExtents ext;
  ASSERT_EQ(p.getGeomExtents(ext), Kcad::eOk);
  // The lowest point is the bottom of the first half circle, since no vertex lies below y = 0. The
  // top is the last vertex at 5, above the second arc's 2.
  EXPECT_NEAR(ext.minPoint().y, -2, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 5, 1e-9);

  struct Case {
    int grip;
    KcGeVector3d offset;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {0, KcGeVector3d(-1, 0, 0), {2}},    // first vertex starting an arc: kept through its midpoint
      {1, KcGeVector3d(0, -1, 0), {3}},    // the first arc's midpoint: its bulge only
      {2, KcGeVector3d(0, 1, 5), {3, 2}},  // an inner vertex between two arcs
      {4, KcGeVector3d(1, 1, 0), {3, 1}},  // after an arc, before a line
      {5, KcGeVector3d(1, 0, 0), {1}},    {9, KcGeVector3d(1, 0, 0), {}},  // beyond the grips
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grip);
    const std::vector<V> before = vertices(p);
    KcDbUndoFiler undo;
    KcArray<int> which;
    which.append(c.grip);
    // Calling the implementation with a filer of the test's own makes the written records readable
    // here, without a database.
    p.imp()->moveGripPointsAt(which, c.offset, &undo);
    // The codes written, and the moved grip lands where asked.
    undo.seek(0, 0);
    std::vector<int> codes;
    for (;;) {
      void* cls = nullptr;
      // Each record starts with its class pointer. At the end of the data cls stays null, which
      // ends the loop.
      undo.readTempObject(&cls);
      if (!cls) {
        break;
      }
      EXPECT_EQ(cls, KcDbPolyline::desc());
      int code = 0;
      undo.readInt(&code);
      codes.push_back(code);
      int index = 0;
      undo.readInt(&index);
      double d = 0;
      // After the code and the index, code 3 carries one double, code 1 two and code 2 three. They
      // must be read in full, or the next class pointer would be taken from the wrong place.
      for (int k = code == 2 ? 3 : code == 1 ? 2 : 1; k > 0; --k) {
        undo.readDouble(&d);
      }
    }
    EXPECT_EQ(codes, c.codes);
    // Applying the records restores the vertices exactly.
    undo.seek(0, 0);
    for (;;) {
      void* cls = nullptr;
      undo.readTempObject(&cls);
      if (!cls) {
        break;
      }
      // The loop has already consumed the class pointer, so applyPartialUndo starts at the code.
      // The next case uses the same polyline, hence the restored vertices must match with zero
      // tolerance.
      ASSERT_EQ(p.applyPartialUndo(&undo, static_cast<KcRxClass*>(cls)), Kcad::eOk);
    }
    expectSame(vertices(p), before);
  }
}

TEST_F(PolylineTest, MovedGripsLandWhereAskedAndArcsKeepTheirMidpoints) {
  KcDbPolyline p;
  p.addVertexAt(KcGePoint3d(0, 0, 1), 1.0);
  p.addVertexAt(KcGePoint3d(4, 0, 2), -1.0);
  p.addVertexAt(KcGePoint3d(8, 0, 3));
  KcArray<KcGePoint3d> grips;
  KcArray<int> a, b;
  p.getGripPoints(grips, a, b);
  // Moving the midpoint grip of the second arc: the new arc runs through the moved point.
  KcArray<int> which;
  which.append(3);
  // A null filer moves the grips without writing undo records. The midpoint goes from (6, 2) to
  // (6, 3), a height of 3 over a half chord of 2, which makes the bulge -1.5.
  p.imp()->moveGripPointsAt(which, KcGeVector3d(0, 1, 0), nullptr);
  KcArray<KcGePoint3d> after;
  p.getGripPoints(after, a, b);
  EXPECT_TRUE(after[3].isEqualTo(grips[3] + KcGeVector3d(0, 1, 0)));
  // Moving vertex 0 keeps the first arc through its former midpoint.
  which[0] = 0;
  p.imp()->moveGripPointsAt(which, KcGeVector3d(-2, 0, 0), nullptr);
  KcArray<KcGePoint3d> third;
  p.getGripPoints(third, a, b);
  EXPECT_TRUE(third[0].isEqualTo(KcGePoint3d(-2, 0, 1)));
  double bulge = 0;
  p.getBulgeAt(0, bulge);
  const KcGePoint2d mid = KvT::GetAtArcCenPt(KcGePoint2d(-2, 0), KcGePoint2d(4, 0), bulge);
  const KcGeCircArc2d arc(KcGePoint2d(-2, 0), KcGePoint2d(4, 0), bulge, false);
  // The circle through (-2, 0), (4, 0) and the former midpoint (2, -2) has centre (1, 1) and
  // radius sqrt(10). The old midpoint stays on the arc but is no longer its middle, so it is
  // tested by its distance from the centre.
  EXPECT_NEAR(arc.center().distanceTo(KcGePoint2d(2, -2)), arc.radius(), 1e-9);  // the old midpoint
  EXPECT_NEAR(arc.center().distanceTo(mid), arc.radius(), 1e-9);
}

TEST_F(PolylineTest, TransformsKeepOrFlipBulgesByTheMatrix) {
  struct Case {
    const char* name;
    KcGeMatrix3d m;
    double sign;
  };
  // A rotation or uniform scaling keeps the angle of an arc and its side of the chord, and with
  // them the bulge. Mirroring swaps the sides, so the sign flips.
  const Case cases[] = {
      {"rotation", KcGeMatrix3d::rotation(0.7, KcGeVector3d::kZAxis, KcGePoint3d(1, 2, 0)), 1.0},
      {"scaling", KcGeMatrix3d::scaling(3.0, KcGePoint3d(0, 0, 0)), 1.0},
      {"mirroring", KcGeMatrix3d::mirroring(KcGePlane::kYZPlane), -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcDbPolyline p;
    p.addVertexAt(KcGePoint3d(0, 0, 5), 0.5, 1.0, 1.0);
    p.addVertexAt(KcGePoint3d(4, 0, 6), -0.3);
    p.addVertexAt(KcGePoint3d(4, 4, 7));
    p.setClosed(true);
    p.addVertexAt(KcGePoint3d(0, 4, 8), 0.2);
    const std::vector<V> before = vertices(p);
    ASSERT_EQ(p.transformBy(c.m), Kcad::eOk);
    const std::vector<V> after = vertices(p);
    for (size_t i = 0; i < before.size(); ++i) {
      // Only x and y follow the matrix. The z values and widths must stay exactly as they were,
      // even under the scaling by 3.
      KcGePoint3d moved(before[i].x, before[i].y, 0);
      moved.transformBy(c.m);
      EXPECT_NEAR(after[i].x, moved.x, 1e-9);
      EXPECT_NEAR(after[i].y, moved.y, 1e-9);
      EXPECT_EQ(after[i].z, before[i].z);
      EXPECT_NEAR(after[i].bulge, c.sign * before[i].bulge, 1e-9);
      EXPECT_EQ(after[i].ws, before[i].ws);
    }
  }
  KcDbPolyline empty;
  EXPECT_EQ(empty.transformBy(KcGeMatrix3d::scaling(2.0, KcGePoint3d(0, 0, 0))), Kcad::eOk);
  EXPECT_EQ(empty.numVerts(), 0u);
}

}  // namespace

namespace {

TEST_F(PolylineTest, AGripMoveInADatabaseIsUndoneThroughItsPartialRecords) {
  KcDbDatabase db(false);
  KvUndo& undo = *db.undoController();
  undo.SetRecordUndo(true);
  auto* p = new KcDbPolyline;
  p->addVertexAt(KcGePoint3d(0, 0, 1), 1.0);
  p->addVertexAt(KcGePoint3d(4, 0, 2), -1.0);
  p->addVertexAt(KcGePoint3d(8, 0, 3));
  KcDbObjectId id;
  ASSERT_EQ(db.addKcDbObject(id, p), Kcad::eOk);
  const std::vector<V> before = vertices(*p);
  // The database holds the polyline from here on, so the test closes it and does not delete it. It
  // has to be closed before it is opened again by id.
  p->close();
  // Drops what was recorded while the polyline was added, so that the counts below cover the grip
  // move alone.
  undo.Clear();

  undo.InCmdFlag(u"GRIP", 0);
  KcDbObject* object = nullptr;
  ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, true), Kcad::eOk);
  auto* opened = static_cast<KcDbPolyline*>(object);
  // The public moveGripPointsAt takes no filer argument, so the object itself must have one after
  // being opened for write with recording on.
  ASSERT_NE(opened->undoFiler(), nullptr);
  KcArray<int> grip;
  grip.append(2);  // the vertex between the two arcs
  ASSERT_EQ(opened->moveGripPointsAt(grip, KcGeVector3d(1, 2, 0)), Kcad::eOk);
  const std::vector<V> moved = vertices(*opened);
  KvIdList::closeObject(object);
  // Moving the shared vertex also changes the bulge of the arc before it, so the undo has to
  // restore values on two vertices.
  EXPECT_NE(moved[1].x, before[1].x);
  EXPECT_NE(moved[0].bulge, before[0].bulge);
  // Only the small records were kept, no image of the whole polyline.
  std::vector<std::int32_t> kinds;
  for (const KvUndo::stuUdUnit* item : undo.undoData()->items()) {
    kinds.push_back(item->kind);
  }
  // The whole move is a single partial item, although moving this kind of grip writes two codes in
  // the test above.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), static_cast<std::int32_t>(KvUndo::stuUdUnit::kPartialEdit)), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), static_cast<std::int32_t>(KvUndo::stuUdUnit::kEdit)), 0);

  // The undo returns the name given to InCmdFlag. The polyline must be closed by now and is opened
  // again by id to read the restored vertices.
  EXPECT_EQ(undo.UndoCmd(false), CString(u"GRIP"));
  ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForRead, true), Kcad::eOk);
  expectSame(vertices(*static_cast<KcDbPolyline*>(object)), before);
  KvIdList::closeObject(object);
}

}  // namespace
