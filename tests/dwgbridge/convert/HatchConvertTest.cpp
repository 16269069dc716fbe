// Hatches carried into the program's database and back: loops of every edge kind and polyline loops with
// bulges, predefined, solid, gradient and user-defined fills survive the round trip; the area the
// bridge's hatch-area call gives matches the analytic area of the loops; and the writer's edge cases
// (a seed point closing a polyline loop, an edge loop the kit refuses, unique custom pattern names, a
// solid name the kit refuses, true-colour gradient stops, the plain-hatch switch, a refused pattern).
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/runtime/KcCmColor.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeLineSeg2d.h"

#include "base/KvConstants.h"

#include "kit/OdDbHatch.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdGeKnotVector.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGeNurbCurve2d.h"
#include "kit/testing/KitFaults.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace {

using converttest::addKit;
using converttest::kitLayer;
using converttest::modelSpaceLines;

using KvConst::kPi;

// Prints ten significant digits and turns anything below 1e-12 in size into 0, so that round-off
// and a negative zero do not make two equal hatches differ as strings. For example, -1e-17 gives
// "0" and half of pi gives "1.570796327".
std::string num(double value) {
  std::ostringstream out;
  out.precision(10);
  out << (std::fabs(value) < 1e-12 ? 0.0 : value);
  return out.str();
}

std::string pt(const OdGePoint2d& p) { return "(" + num(p.x) + "," + num(p.y) + ")"; }

//! Everything a kit hatch carries, loops edge by edge (ends and middle point) and pattern lines whole.
std::string hatchProperties(const OdDbHatch* hatch) {
  // The result is one line of text, so a round trip can be checked by comparing strings and a
  // mismatch shows which property changed.
  std::ostringstream out;
  out << "style=" << hatch->hatchStyle() << " object=" << hatch->hatchObjectType()
      << " pattern=" << hatch->patternType() << ":" << hatch->patternName().toUtf8().view()
      << " angle=" << num(hatch->patternAngle()) << " scale=" << num(hatch->patternScale())
      << " space=" << num(hatch->patternSpace()) << " double=" << hatch->patternDouble()
      << " solid=" << hatch->isSolidFill() << " elevation=" << num(hatch->elevation())
      << " normal=" << num(hatch->normal().z) << " color=" << hatch->color().color()
      << " layer=" << hatch->layer().toUtf8().view();
  for (int i = 0; i < hatch->numLoops(); ++i) {
    const OdInt32 type = hatch->loopTypeAt(i);
    out << " | loop " << type << ":";
    // The flag decides which getLoopAt() overload fits: vertices with bulges for a polyline loop,
    // curves for an edge loop.
    if (type & OdDbHatch::kPolyline) {
      OdInt32 ignored = 0;
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      hatch->getLoopAt(i, ignored, vertices, bulges);
      for (unsigned int k = 0; k < vertices.length(); ++k) {
        // The bulge array may be shorter than the vertex array, even empty; a vertex without an
        // entry counts as the start of a straight segment.
        out << pt(vertices[k]) << "b" << num(k < bulges.length() ? bulges[k] : 0.0);
      }
      continue;
    }
    OdInt32 ignored = 0;
    OdGeCurve2dPtrArray edges;
    hatch->getLoopAt(i, ignored, edges);
    for (const OdGeCurve2d* edge : edges) {
      OdGeInterval interval;
      edge->getInterval(interval);
      // Ends alone would not tell an arc from its chord. The point at the middle parameter does:
      // the half circle from (20,0) to (20,10) gives (25,5), its chord (20,5).
      const double mid = 0.5 * (interval.lowerBound() + interval.upperBound());
      out << " e" << edge->type() << pt(edge->evalPoint(interval.lowerBound())) << pt(edge->evalPoint(mid))
          << pt(edge->evalPoint(interval.upperBound()));
    }
  }
  for (int i = 0; i < hatch->numPatternDefinitions(); ++i) {
    double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
    OdGeDoubleArray dashes;
    hatch->getPatternDefinitionAt(i, angle, bx, by, ox, oy, dashes);
    out << " | line " << num(angle) << " " << num(bx) << "," << num(by) << " " << num(ox) << "," << num(oy);
    for (double dash : dashes) {
      out << " " << num(dash);
    }
  }
  if (hatch->isGradient()) {
    OdCmColorArray colors;
    OdGeDoubleArray values;
    hatch->getGradientColors(colors, values);
    out << " | gradient " << hatch->gradientType() << ":" << hatch->gradientName().toUtf8().view()
        << " angle=" << num(hatch->gradientAngle()) << " shift=" << num(hatch->gradientShift())
        << " one=" << hatch->getGradientOneColorMode() << " tint=" << num(hatch->getShadeTintValue());
    // A stop's colour by its red, green and blue: the program keeps index colours as their RGB.
    for (unsigned int i = 0; i < colors.length(); ++i) {
      out << " " << int(colors[i].red()) << "," << int(colors[i].green()) << "," << int(colors[i].blue()) << "@"
          << num(values[i]);
    }
  }
  return out.str();
}

// Entities that are not hatches stay in the list as null pointers, so its size and order match
// model space and a stray entity shows up in the size checks.
std::vector<OdDbHatchPtr> kitHatches(OdDbDatabase* kit) {
  std::vector<OdDbHatchPtr> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    out.push_back(OdDbHatch::cast(it->entity()));
  }
  return out;
}

// A null entry becomes a fixed text instead of being dereferenced, and so fails the comparison
// with the hatch expected there.
std::vector<std::string> hatchProperties(OdDbDatabase* kit) {
  std::vector<std::string> out;
  for (const OdDbHatchPtr& hatch : kitHatches(kit)) {
    out.push_back(hatch.isNull() ? "not a hatch" : hatchProperties(hatch.get()));
  }
  return out;
}

//! The outer edge loop: a 20 by 10 rectangle whose right side is a half circle of radius 5 bulging
//! out, whose top side is a half ellipse (radii 5 and 3) over its left half, and whose left side is a
//! quadratic NURBS bulging 4 to the left; one edge of each kind.
OdGeCurve2dPtrArray outerEdges() {
  // The edges run counterclockwise and each starts where the one before ends: (0,0), (20,0),
  // (20,10), (10,10), (0,10) and back to (0,0). Changing one edge means changing its neighbours
  // and kOuterArea too.
  OdGeCurve2dPtrArray edges;
  edges.append(new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(20, 0)));
  // Centre (20,5) and radius 5: the angle -pi/2 gives (20,0) and pi/2 gives (20,10), passing
  // through (25,5).
  edges.append(new OdGeCircArc2d(OdGePoint2d(20, 5), 5, -kPi / 2, kPi / 2));
  edges.append(new OdGeLineSeg2d(OdGePoint2d(20, 10), OdGePoint2d(10, 10)));
  // Angle 0 is (10,10) and pi is (0,10), with the top of the arc at (5,13), above the rectangle.
  edges.append(new OdGeEllipArc2d(OdGePoint2d(5, 10), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 5, 3, 0, kPi));
  OdGePoint2dArray controls;
  // At parameter 0.5 the middle control weighs one half, so x is 0.5 * -8 = -4 there, the bulge of
  // 4.
  for (const OdGePoint2d& p : {OdGePoint2d(0, 10), OdGePoint2d(-8, 5), OdGePoint2d(0, 0)}) {
    controls.append(p);
  }
  OdGeDoubleArray knots;
  // Degree 2 with three controls needs 3 + 2 + 1 = 6 knots. Repeating each end knot three times
  // makes the curve start and end exactly on the outer controls, which closes the loop.
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) {
    knots.append(k);
  }
  edges.append(new OdGeNurbCurve2d(2, OdGeKnotVector(knots), controls));
  return edges;
}
//! Rectangle, half circle, half ellipse and the parabolic segment (2/3 of its control triangle, whose
//! apex lies 8 off the chord, so the curve bulges 4).
const double kOuterArea = 200.0 + kPi * 25 / 2 + kPi * 15 / 2 + 2.0 / 3.0 * (0.5 * 10 * 8);

//! The island: a 3 by 3 square whose right side is a half circle bulging out.
void islandLoop(OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) {
  // Appends to both arrays without clearing them, so callers pass empty ones.
  for (const OdGePoint2d& p : {OdGePoint2d(5, 2), OdGePoint2d(8, 2), OdGePoint2d(8, 5), OdGePoint2d(5, 5)}) {
    vertices.append(p);
  }
  // A bulge belongs to the segment that starts at its vertex and is the tangent of a quarter of
  // the arc's angle. The 1.0 on (8,2) therefore makes a half circle up to (8,5), with radius 1.5,
  // out to x = 9.5.
  for (double b : {0.0, 1.0, 0.0, 0.0}) {
    bulges.append(b);
  }
}
// The square's 9 plus a half disc of radius 1.5, together about 12.53.
const double kIslandArea = 9.0 + kPi * 1.5 * 1.5 / 2;

// Fixture for both directions. m_kit is the source for read(), m_db holds the program's hatches,
// and write() goes to a database the test supplies, so a round trip never mixes its result with
// its source.
class HatchConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  void SetUp() override { m_programWalls = kvtest::makeLayer(*m_db, u"Walls"); }

  // One pairing serves both directions, with the kit id first and the program id second. The ids
  // are taken from the kit database passed in, because a database written to has other ids than
  // m_kit.
  void pairTables(KvOptDatabase& transfer, OdDbDatabase* kit) {
    transfer.pair(KvOptDatabase::kLayers).add(kit->getLayerZeroId(), m_db->zeroLayerId());
    transfer.pair(KvOptDatabase::kLayers).add(kitLayer(kit, u"Walls"), m_programWalls);
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeByLayerId(), converttest::programLinetype(*m_db, u"ByLayer"));
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeContinuousId(), converttest::programLinetype(*m_db, u"Continuous"));
  }

  bool read() {
    return converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& t) { pairTables(t, m_kit.get()); }).ok;
  }

  // Each call sets up its own pairing and sets the plain switch inside the lambda, so one write's
  // setting does not carry over to the next.
  bool write(OdDbDatabase* kit, bool plain = false) {
    return converttest::writeEntities(m_db.get(), kit,
                                      [&](KvOptDatabase& t) {
                                        pairTables(t, kit);
                                        t.m_bWriteHatchAsPlain = plain;
                                      })
        .ok;
  }

  std::vector<KcDbObjectId> programEntities() { return converttest::modelSpaceEntities(*m_db); }

  //! A program hatch with one closed polyline loop (a 10 by 10 square) and `lines` pattern lines.
  KcDbObjectId programHatch(KcDbHatch::HatchPatternType type, const XCHAR* name, int lines = 1) {
    auto* hatch = new KcDbHatch();
    hatch->setPattern(type, name);
    KcArray<KcGePoint2d> vertices;
    for (const KcGePoint2d& p : {KcGePoint2d(0, 0), KcGePoint2d(10, 0), KcGePoint2d(10, 10), KcGePoint2d(0, 10)}) {
      vertices.append(p);
    }
    // The empty bulge array means four straight sides.
    hatch->appendLoop(KcDbHatch::kExternal | KcDbHatch::kPolyline, vertices, KcArray<double>());
    // Each line differs from the one before by one radian (0.785..., then 1.785...), so swapped
    // lines would show. With lines = 0 the hatch keeps no definition added by the test, which the
    // solid, gradient and user-defined cases use.
    for (int i = 0; i < lines; ++i) {
      KcArray<double> dashes;
      dashes.append(1.0);
      dashes.append(-0.5);
      hatch->addPatternDefinition(0.785398163 + i, 0.5, 0.25, -0.7, 0.7, dashes);
    }
    return kvtest::appendEntity(m_db->modelSpace(), hatch);
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  KcDbObjectId m_programWalls;
  KitFaultsScope m_faults;
};

}  // namespace

// Four hatches go from the kit to the program and back into a new kit database. They are compared
// twice, by the general dump of model space and by hatchProperties(), which adds loops, pattern
// lines and gradient stops.
TEST_F(HatchConvert, HatchesOfEveryLoopAndFillKindComeBackWhole) {
  // A predefined pattern with its lines, over an edge loop of every kind and a polyline island.
  OdDbHatchPtr patterned = OdDbHatch::createObject();
  patterned->setHatchStyle(OdDbHatch::kOuter);
  OdHatchPattern lines;
  for (int i = 0; i < 2; ++i) {
    OdHatchPatternLine line;
    // The two line families stand at right angles, 0.3 and 0.3 + pi/2, and have different base
    // points, so their order and origins are both tested.
    line.m_dLineAngle = 0.3 + i * kPi / 2;
    line.m_basePoint = OdGePoint2d(0.5 * i, 0.25);
    line.m_patternOffset = OdGeVector2d(-1.2, 2.4);
    line.m_dashes.append(2.0);
    line.m_dashes.append(-1.0);
    lines.append(line);
  }
  patterned->setPattern(OdDbHatch::kPreDefined, u"ANSI37", 0.3, 2.0, lines);
  patterned->appendLoop(OdDbHatch::kExternal, outerEdges());
  OdGePoint2dArray island;
  OdGeDoubleArray bulges;
  islandLoop(island, bulges);
  // The island is added as vertices with bulges and the outer loop as curves, so this one hatch
  // carries both forms of loop.
  patterned->appendLoop(OdDbHatch::kDefault, island, bulges);
  patterned->setElevation(2.5);
  patterned->setPixelSize(0.5);
  patterned->setColor(OdCmColor::fromIndex(1));
  patterned->setLayer(kitLayer(m_kit.get(), u"Walls"));
  addKit(m_kit.get(), patterned.get());

  OdDbHatchPtr solid = OdDbHatch::createObject();
  solid->setPattern(OdDbHatch::kPreDefined, u"SOLID");
  solid->appendLoop(OdDbHatch::kExternal, island, bulges);
  addKit(m_kit.get(), solid.get());

  OdDbHatchPtr gradient = OdDbHatch::createObject();
  // The gradient lies over a SOLID pattern, so the pattern is set first and the gradient after it.
  gradient->setPattern(OdDbHatch::kPreDefined, u"SOLID");
  gradient->setGradient(OdDbHatch::kPreDefinedGradient, u"CYLINDER");
  gradient->setGradientAngle(0.7);
  gradient->setGradientShift(0.25f);
  gradient->setGradientOneColorMode(true);
  gradient->setShadeTintValue(0.5f);
  // One stop is given by red, green and blue, the other by index. hatchProperties() prints both as
  // RGB, so the way a stop's colour is stored does not enter this comparison.
  OdCmColor colors[] = {OdCmColor(), OdCmColor::fromIndex(5)};
  colors[0].setRGB(10, 200, 30);
  const double values[] = {0.0, 1.0};
  gradient->setGradientColors(2, colors, values);
  gradient->appendLoop(OdDbHatch::kExternal, island, bulges);
  addKit(m_kit.get(), gradient.get());

  OdDbHatchPtr user = OdDbHatch::createObject();
  // Angle, spacing and the double flag are set ahead of the pattern, so the kit has them at hand
  // when setPattern() is called for the user-defined type.
  user->setPatternAngle(0.5);
  user->setPatternSpace(2.5);
  user->setPatternDouble(true);
  user->setPattern(OdDbHatch::kUserDefined, u"_USER");
  user->appendLoop(OdDbHatch::kExternal, outerEdges());
  addKit(m_kit.get(), user.get());

  // Both descriptions are taken before read(), so a change that reading made to the source hatches
  // would also show up as a difference.
  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  const std::vector<std::string> propertiesBefore = hatchProperties(m_kit.get());
  ASSERT_TRUE(read());
  ASSERT_EQ(programEntities().size(), 4u);
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  EXPECT_EQ(modelSpaceLines(back.get()), dumpBefore);
  EXPECT_EQ(hatchProperties(back.get()), propertiesBefore);
}

// Checks the bridge's area call and the program's own area against a value worked out from the
// shapes, then the call's answers to unusable input.
TEST_F(HatchConvert, TheHatchAreaCallMatchesTheAnalyticAreaOfTheLoops) {
  OdDbHatchPtr kitHatch = OdDbHatch::createObject();
  kitHatch->setPattern(OdDbHatch::kPreDefined, u"SOLID");
  kitHatch->appendLoop(OdDbHatch::kExternal, outerEdges());
  OdGePoint2dArray island;
  OdGeDoubleArray bulges;
  islandLoop(island, bulges);
  kitHatch->appendLoop(OdDbHatch::kDefault, island, bulges);
  addKit(m_kit.get(), kitHatch.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 1u);
  KcDbObjectPointer<KcDbHatch> hatch(ids[0], KcDb::kForRead);
  ASSERT_EQ(hatch.openStatus(), Kcad::eOk);
  ASSERT_EQ(hatch->numLoops(), 2);

  // The loops were sampled for the area; the analytic value holds to their sampling's precision.
  const double expected = kOuterArea - kIslandArea;
  // Starts at a value no area can have, so a call that returns true without writing a result fails
  // the next check.
  double area = -1.0;
  EXPECT_TRUE(IOdbdImp::instance().customCall(1, hatch.object(), &area));
  EXPECT_NEAR(area, expected, expected * 2e-3);
  // The program's own area of the read loops agrees as well.
  double programArea = 0.0;
  double girth = 0.0;
  ASSERT_TRUE(hatch->clacAreaAndGirth(programArea, girth));
  EXPECT_NEAR(programArea, expected, expected * 2e-3);

  // Call 1 answers false when either the hatch or the place for the result is null.
  EXPECT_FALSE(IOdbdImp::instance().customCall(1, nullptr, &area));
  EXPECT_FALSE(IOdbdImp::instance().customCall(1, hatch.object(), nullptr));
  // A call number other than 1 must answer false even with usable arguments, and must leave the
  // caller's 7.0 as it was.
  area = 7.0;
  EXPECT_FALSE(IOdbdImp::instance().customCall(2, hatch.object(), &area));
  EXPECT_EQ(area, 7.0);
}

// When the last vertex of a polyline loop equals the hatch's seed point, reading drops it: four
// vertices become three, ending on (4,4).
TEST_F(HatchConvert, APolylineLoopEndingOnTheSeedPointReadsWithoutThatVertex) {
  OdDbHatchPtr kitHatch = OdDbHatch::createObject();
  kitHatch->setPattern(OdDbHatch::kPreDefined, u"SOLID");
  OdGePoint2dArray vertices;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4), OdGePoint2d(1, 1)}) {
    vertices.append(p);
  }
  kitHatch->appendLoop(OdDbHatch::kExternal, vertices, OdGeDoubleArray());
  // The same vertices serve as a second loop of another type, so the rule is checked on more than
  // the first loop.
  kitHatch->appendLoop(OdDbHatch::kDefault, vertices, OdGeDoubleArray());
  // Matches the last vertex, (1,1), exactly; this is what makes that vertex go.
  kitHatch->appendSeedPoint(OdGePoint2d(1, 1));
  addKit(m_kit.get(), kitHatch.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 1u);
  KcDbObjectPointer<KcDbHatch> hatch(ids[0], KcDb::kForRead);
  for (int i = 0; i < 2; ++i) {
    long type = 0;
    // Hides the fixture's read() within this loop body.
    KcArray<KcGePoint2d> read;
    KcArray<double> readBulges;
    ASSERT_EQ(hatch->getLoopAt(i, type, read, readBulges), Kcad::eOk);
    ASSERT_EQ(read.length(), 3);
    EXPECT_TRUE(read[2].isEqualTo(KcGePoint2d(4, 4)));
  }
}

// An edge loop with an edge the kit will not take must still arrive, as a polyline of sampled
// points with the same outline and nearly the same area.
TEST_F(HatchConvert, AnEdgeLoopTheKitRefusesIsWrittenAsThePolylineOfItsSamples) {
  auto* hatch = new KcDbHatch();
  hatch->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  // A right triangle with legs of 10 whose hypotenuse is a half circle bulging out, and a zero-length
  // edge, which the kit refuses.
  KcArray<void*> edges;
  KcArray<int> types;
  edges.append(new KcGeLineSeg2d(KcGePoint2d(0, 0), KcGePoint2d(10, 0)));
  edges.append(new KcGeLineSeg2d(KcGePoint2d(10, 0), KcGePoint2d(10, 0)));
  // Half the hypotenuse of 10 * sqrt(2), about 7.071, so the arc's centre (5,5) is the
  // hypotenuse's midpoint.
  const double radius = std::sqrt(50.0);
  // From -45 degrees at (10,0) to 135 degrees at (0,10), counterclockwise and away from the corner
  // at the origin.
  edges.append(new KcGeCircArc2d(KcGePoint2d(5, 5), radius, -kPi / 4, 3 * kPi / 4));
  edges.append(new KcGeLineSeg2d(KcGePoint2d(0, 10), KcGePoint2d(0, 0)));
  // Runs parallel to the edges: 1 for a line segment, 2 for a circular arc. The edges are untyped
  // pointers, so an entry out of step would have a curve read as the wrong class.
  for (int type : {1, 1, 2, 1}) {
    types.append(type);
  }
  ASSERT_EQ(hatch->appendLoop(KcDbHatch::kExternal, edges, types), Kcad::eOk);
  kvtest::appendEntity(m_db->modelSpace(), hatch);
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<OdDbHatchPtr> hatches = kitHatches(back.get());
  ASSERT_EQ(hatches.size(), 1u);
  ASSERT_EQ(hatches[0]->numLoops(), 1);
  // The external flag survives; the polyline flag shows that the loop was replaced by its samples.
  EXPECT_EQ(hatches[0]->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kPolyline);
  OdInt32 type = 0;
  OdGePoint2dArray points;
  OdGeDoubleArray bulges;
  hatches[0]->getLoopAt(0, type, points, bulges);
  // The corners alone would give only a handful of points, so more than 20 shows that the arc was
  // sampled.
  EXPECT_GT(points.length(), 20u);
  // The arc is carried by its points, not by a bulge, so each segment is straight.
  for (double bulge : bulges) {
    EXPECT_EQ(bulge, 0.0);
  }
  // Every sample lies on the loop: on a leg or on the circle.
  for (const OdGePoint2d& p : points) {
    // The legs lie on the axes, so y = 0 or x = 0 is enough to recognise them.
    const bool onLeg = std::fabs(p.y) < 1e-9 || std::fabs(p.x) < 1e-9;
    const bool onArc = std::fabs(std::hypot(p.x - 5, p.y - 5) - radius) < 1e-9;
    EXPECT_TRUE(onLeg || onArc) << p.x << "," << p.y;
  }
  double area = 0.0;
  ASSERT_EQ(hatches[0]->getArea(area), eOk);
  // Triangle 50 plus a half disc of radius sqrt(50), about 128.54. The samples cut slightly inside
  // the arc, hence the tolerance of 0.2 percent.
  const double expected = 50.0 + kPi * 50.0 / 2;
  EXPECT_NEAR(area, expected, expected * 2e-3);
}

// Pattern names are made unique within one write while the lines, scale and angle of each hatch
// stay its own.
TEST_F(HatchConvert, CustomPatternsGetNamesUniqueInTheWriteAndKeepTheirLines) {
  std::vector<KcDbObjectId> ids;
  // Three equal names and one that differs in case only: the last must also count as taken.
  for (const XCHAR* name : {u"Stone", u"Stone", u"Stone", u"STONE"}) {
    ids.push_back(programHatch(KcDbHatch::kCustomDefined, name, 2));
  }
  {
    // Drawn at scale 3 and angle 0.4: the registered pattern must give back the same lines.
    KcDbObjectPointer<KcDbHatch> first(ids[0], KcDb::kForWrite);
    first->setPatternScale(3.0);
    first->setPatternAngle(0.4);
  }
  // A comma in a name, here on a predefined pattern, is written as an underscore.
  programHatch(KcDbHatch::kPreDefined, u"AR,B816");
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<OdDbHatchPtr> hatches = kitHatches(back.get());
  ASSERT_EQ(hatches.size(), 5u);
  // The first user keeps the bare name and later ones get a rising number. "STONE" clashes with
  // "Stone" regardless of case, continues the count at 3 and keeps its own capitals.
  const char16_t* names[] = {u"Stone", u"Stone1", u"Stone2", u"STONE3", u"AR_B816"};
  for (std::size_t i = 0; i < hatches.size(); ++i) {
    EXPECT_EQ(hatches[i]->patternName(), OdString(names[i])) << i;
  }
  EXPECT_EQ(hatches[0]->patternType(), OdDbHatch::kCustomDefined);
  EXPECT_EQ(hatches[0]->patternScale(), 3.0);
  EXPECT_EQ(hatches[0]->patternAngle(), 0.4);
  KcDbObjectPointer<KcDbHatch> first(ids[0], KcDb::kForRead);
  // The program hatch is the reference here: its definitions are compared one by one with those in
  // the kit, since a scale or angle applied twice, or not at all, would shift the offsets, base
  // points or dashes.
  ASSERT_EQ(hatches[0]->numPatternDefinitions(), first->numPatternDefinitions());
  for (int i = 0; i < first->numPatternDefinitions(); ++i) {
    double a = 0, bx = 0, by = 0, ox = 0, oy = 0, ka = 0, kbx = 0, kby = 0, kox = 0, koy = 0;
    KcArray<double> dashes;
    OdGeDoubleArray kitDashes;
    first->getPatternDefinitionAt(i, a, bx, by, ox, oy, dashes);
    hatches[0]->getPatternDefinitionAt(i, ka, kbx, kby, kox, koy, kitDashes);
    EXPECT_NEAR(ka, a, 1e-12);
    EXPECT_NEAR(kbx, bx, 1e-12);
    EXPECT_NEAR(kby, by, 1e-12);
    EXPECT_NEAR(kox, ox, 1e-12);
    EXPECT_NEAR(koy, oy, 1e-12);
    // Equal lengths must hold before the dashes are indexed together.
    ASSERT_EQ(static_cast<int>(kitDashes.length()), dashes.length());
    for (int k = 0; k < dashes.length(); ++k) {
      EXPECT_NEAR(kitDashes[k], dashes[k], 1e-12);
    }
  }
}

// Two fills that carry no pattern lines: a user-defined one, whose lines the kit works out from
// angle, spacing and the double flag, and a solid one under an unfamiliar name.
TEST_F(HatchConvert, UserDefinedWithoutLinesAndASolidNameTheKitRefuses) {
  const KcDbObjectId user = programHatch(KcDbHatch::kUserDefined, u"_USER", 0);
  {
    KcDbObjectPointer<KcDbHatch> hatch(user, KcDb::kForWrite);
    hatch->setPatternAngle(0.25);
    hatch->setPatternDouble(true);
    hatch->setPatternScale(2.0);
    hatch->setPatternSpace(1.5);
  }
  // A custom pattern whose name starts with "SOLID" is a solid fill the kit does not know by that name.
  programHatch(KcDbHatch::kCustomDefined, u"SOLIDX", 0);
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<OdDbHatchPtr> hatches = kitHatches(back.get());
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_EQ(hatches[0]->patternType(), OdDbHatch::kUserDefined);
  EXPECT_EQ(hatches[0]->patternAngle(), 0.25);
  EXPECT_TRUE(hatches[0]->patternDouble());
  EXPECT_EQ(hatches[0]->patternScale(), 2.0);
  EXPECT_EQ(hatches[0]->patternSpace(), 1.5);
  // The double flag gives the second family; the count would be 1 without it.
  ASSERT_EQ(hatches[0]->numPatternDefinitions(), 2);  // made by the kit, one family each way
  double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
  OdGeDoubleArray dashes;
  hatches[0]->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes);
  EXPECT_NEAR(angle, 0.25, 1e-12);
  // The offset's length is the distance between neighbouring lines whatever its direction. It
  // equals the spacing of 1.5, not 1.5 times the scale of 2.0.
  EXPECT_NEAR(std::hypot(ox, oy), 1.5, 1e-12);
  // The custom "SOLIDX" arrives as the predefined SOLID, so type and name both change while the
  // fill stays solid.
  EXPECT_TRUE(hatches[1]->isSolidFill());
  EXPECT_EQ(hatches[1]->patternType(), OdDbHatch::kPreDefined);
  EXPECT_EQ(hatches[1]->patternName(), OdString(u"SOLID"));
}

// One program hatch is written twice, without and with the plain switch, and the two results
// differ in whether the gradient is there.
TEST_F(HatchConvert, GradientStopsKeepTheirTrueColourAndThePlainSwitchDropsTheGradient) {
  const KcDbObjectId id = programHatch(KcDbHatch::kPreDefined, u"SOLID", 0);
  {
    KcDbObjectPointer<KcDbHatch> hatch(id, KcDb::kForWrite);
    hatch->setHatchObjectType(KcDbHatch::kGradientObject);
    hatch->setGradient(KcDbHatch::kPreDefinedGradient, u"LINEAR");
    hatch->setGradientAngle(1.2);
    KcArray<KcCmColor> colors;
    // Must have as many entries as the colours, since each value places the colour at the same
    // index.
    KcArray<double> values;
    KcCmColor exact;
    exact.setRGB(12, 34, 56);
    KcCmColor indexed;
    indexed.setColorIndex(3);
    colors.append(exact);
    colors.append(indexed);
    values.append(0.0);
    values.append(1.0);
    ASSERT_EQ(hatch->setGradientColors(colors, values), Kcad::eOk);
  }
  // Each pass writes to a new kit database, so each must hold exactly one hatch.
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain);
    OdDbDatabasePtr back = bridgetest::newKitDatabase();
    ASSERT_TRUE(write(back.get(), plain));
    const std::vector<OdDbHatchPtr> hatches = kitHatches(back.get());
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0]->isGradient(), !plain);
    OdCmColorArray colors;
    OdGeDoubleArray values;
    hatches[0]->getGradientColors(colors, values);
    // The plain hatch must report no stops at all, and the checks below would index an empty
    // array, so this pass ends here.
    if (plain) {
      EXPECT_TRUE(colors.isEmpty());
      continue;
    }
    EXPECT_EQ(hatches[0]->gradientName(), OdString(u"LINEAR"));
    EXPECT_EQ(hatches[0]->gradientAngle(), 1.2);
    ASSERT_EQ(colors.length(), 2u);
    // The first stop must stay a true colour with its exact components, not the nearest index
    // colour; the second must still answer index 3.
    EXPECT_EQ(colors[0].colorMethod(), OdCmEntityColor::kByColor);
    EXPECT_EQ(colors[0].red(), 12);
    EXPECT_EQ(colors[0].green(), 34);
    EXPECT_EQ(colors[0].blue(), 56);
    EXPECT_EQ(colors[1].colorIndex(), 3);
  }
}

// A pattern the kit turns down must not lose the hatch. It is still written, with its edge loop
// turned into a sampled polyline.
TEST_F(HatchConvert, AHatchWhosePatternTheKitRefusesIsWrittenWithItsEdgeLoopsApproximated) {
  OdDbHatchPtr kitHatch = OdDbHatch::createObject();
  kitHatch->setPattern(OdDbHatch::kPreDefined, u"ANSI31", 0.0, 1.0, OdHatchPattern());
  kitHatch->appendLoop(OdDbHatch::kExternal, outerEdges());
  addKit(m_kit.get(), kitHatch.get());
  ASSERT_TRUE(read());
  {
    KcDbObjectPointer<KcDbHatch> hatch(programEntities()[0], KcDb::kForWrite);
    KcArray<double> dashes;
    // The hatch was read with an empty pattern, so it gets one line here; the empty dash array
    // makes that line continuous.
    hatch->addPatternDefinition(0.78, 0, 0, -0.1, 0.1, dashes);
  }
  // Set after the source hatch was built and read, because building it calls setPattern() too and
  // that call has to succeed.
  KitFaults::refuse("OdDbHatch::setPattern");
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<OdDbHatchPtr> hatches = kitHatches(back.get());
  ASSERT_EQ(hatches.size(), 1u);
  ASSERT_EQ(hatches[0]->numLoops(), 1);
  // The source loop was made of edges, so the polyline flag shows that the sampled form was
  // written.
  EXPECT_EQ(hatches[0]->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kPolyline);
  double area = 0.0;
  ASSERT_EQ(hatches[0]->getArea(area), eOk);
  // The line, arc, ellipse and NURBS edges together must still enclose about 289.50, within
  // roughly 0.58.
  EXPECT_NEAR(area, kOuterArea, kOuterArea * 2e-3);
}
