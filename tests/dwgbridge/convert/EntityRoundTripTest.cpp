// Kit entities carried into the program's database and back: every property of the converted classes
// survives (the model-space dump and the common and class properties the dump does not print), and the
// edge cases of the converters in either direction.
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcCmTransparency.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"

#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace {

using converttest::addKit;
using converttest::kitLayer;
using converttest::modelSpaceLines;
using converttest::programLinetype;

using KvConst::kPi;

// Nine significant digits hide the last-bit noise of a round trip, and magnitudes under 1e-12
// print as a plain 0. So -0.0 and 1e-17 both give "0", while 2.5 gives "2.5"; without the cut,
// -0.0 would print "-0" and fail a string comparison.
std::string num(double v) {
  std::ostringstream out;
  out.precision(9);
  out << (std::fabs(v) < 1e-12 ? 0.0 : v);
  return out.str();
}
std::string pt(const OdGePoint3d& p) { return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")"; }
std::string vec(const OdGeVector3d& v) { return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")"; }

//! What the dump leaves out: the common properties and the class values beyond the dump's geometry.
std::string properties(const OdDbEntity* e) {
  std::ostringstream out;
  // Layer and linetype go in by name, not by id, because the strings of two different databases
  // are compared and their ids need not agree. The switch back to std::dec keeps the integers
  // after the colour decimal.
  out << e->isA()->name().toUtf8().view() << " color=" << std::hex << e->color().color() << std::dec
      << " layer=" << e->layer().toUtf8().view() << " linetype=" << e->linetype().toUtf8().view()
      << " ltscale=" << num(e->linetypeScale()) << " visibility=" << e->visibility()
      << " lineweight=" << e->lineWeight() << " transparency=" << e->transparency().serializeOut();
  // The first matching cast adds its class values. A class without a branch here, such as the
  // xline or the ray, contributes only the common part above.
  if (auto line = OdDbLine::cast(e)) {
    out << " normal=" << vec(line->normal()) << " thickness=" << num(line->thickness());
  } else if (auto circle = OdDbCircle::cast(e)) {
    out << " thickness=" << num(circle->thickness());
  } else if (auto ellipse = OdDbEllipse::cast(e)) {
    out << " normal=" << vec(ellipse->normal());
  } else if (auto point = OdDbPoint::cast(e)) {
    out << " ecs=" << num(point->ecsRotation()) << " normal=" << vec(point->normal())
        << " thickness=" << num(point->thickness());
  } else if (auto solid = OdDbSolid::cast(e)) {
    out << " normal=" << vec(solid->normal()) << " thickness=" << num(solid->thickness());
  } else if (auto poly = OdDbPolyline::cast(e)) {
    out << " thickness=" << num(poly->thickness()) << " normal=" << vec(poly->normal());
    // The widths carry their vertex index, so a dropped or shifted vertex shows up as a different
    // label as well as a different number.
    for (unsigned int i = 0; i < poly->numVerts(); ++i) {
      double s = 0, w = 0;
      poly->getWidthsAt(i, s, w);
      out << " w" << i << "=" << num(s) << "," << num(w);
    }
  } else if (auto shape = OdDbShape::cast(e)) {
    out << " at=" << pt(shape->position()) << " size=" << num(shape->size()) << " rot=" << num(shape->rotation())
        << " width=" << num(shape->widthFactor()) << " oblique=" << num(shape->oblique())
        << " number=" << shape->shapeNumber() << " normal=" << vec(shape->normal());
  }
  return out.str();
}

// Gives one string per model-space entity in iteration order, so comparing two results also checks
// that the entities kept their order.
std::vector<std::string> modelSpaceProperties(OdDbDatabase* kit) {
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    out.push_back(properties(it->entity().get()));
  }
  return out;
}

OdCmColor indexColour(OdUInt16 index) { return OdCmColor::fromIndex(index); }

// Holds the source kit database and the program database that the entities pass through; the
// database they are written back to belongs to the test itself.
class EntityRoundTrip : public ::testing::Test {
 protected:
  // googletest runs this before it constructs the first fixture object, so the library data is
  // started before the member initialisers below build their databases.
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  void SetUp() override {
    // The layer and both application names must exist before addEverything runs: the line is put
    // on m_walls, and its extended data has one group under each name.
    m_walls = kitLayer(m_kit.get(), u"Walls");
    m_kit->newRegApp(u"KV_APP");
    m_kit->newRegApp(u"KvEntityTransparencyData");
    m_programWalls = kvtest::makeLayer(*m_db, u"Walls");
  }

  //! The pairs the table passes would make: layers "0" and "Walls", linetypes "ByLayer" and
  //! "Continuous", between `kit` and the program database.
  void pairTables(KvOptDatabase& transfer, OdDbDatabase* kit) {
    // Each pair is the kit id first, then the program id, in both directions. The read pass calls
    // this with m_kit and the write pass with the fresh target, so the kit ids have to come from
    // the `kit` argument and not from m_kit or m_walls.
    transfer.pair(KvOptDatabase::kLayers).add(kit->getLayerZeroId(), m_db->zeroLayerId());
    transfer.pair(KvOptDatabase::kLayers).add(kitLayer(kit, u"Walls"), m_programWalls);
    transfer.pair(KvOptDatabase::kLinetypes).add(kit->getLinetypeByLayerId(), programLinetype(*m_db, u"ByLayer"));
    transfer.pair(KvOptDatabase::kLinetypes).add(kit->getLinetypeContinuousId(), programLinetype(*m_db, u"Continuous"));
  }

  //! One entity of every converted class, with properties other than the defaults.
  void addEverything() {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 2, 3));
    line->setEndPoint(OdGePoint3d(4, -5, 6));
    // The vector has length 1 (0.36 + 0.64), so normalising it on the way changes nothing that
    // nine digits would show.
    line->setNormal(OdGeVector3d(0, 0.6, 0.8));
    line->setThickness(2.5);
    line->setColor(indexColour(1));
    line->setLayer(m_walls);
    line->setLinetype(m_kit->getLinetypeContinuousId());
    line->setLinetypeScale(2.0);
    line->setLineWeight(OdDb::kLnWt050);
    // The transparency group a write leaves, then an application's data of every value kind.
    OdResBufPtr xdata = OdResBuf::newRb(1001, u"KvEntityTransparencyData");
    xdata->setNext(OdResBuf::newRb(1071, OdInt32(0x02000080)).get());
    // `last` has to stay on the tail of the chain, since setNext replaces whatever followed an
    // item. Starting at the 1071 item keeps the first group whole; the next 1001 item then opens
    // the KV_APP group, to which the items after it belong.
    OdResBufPtr last = xdata->next();
    for (OdResBufPtr item :
         {OdResBuf::newRb(1001, u"KV_APP"), OdResBuf::newRb(1000, u"text"), OdResBuf::newRb(1070, OdInt32(7)),
          OdResBuf::newRb(1040, 2.5), OdResBuf::newRb(1010, OdGePoint3d(1, 2, 3)),
          OdResBuf::newRb(1071, OdInt32(123456)), OdResBuf::newRb(1005, u"1F")}) {
      last->setNext(item.get());
      last = item;
    }
    addKit(m_kit.get(), line.get());
    // Set only after addKit, when the line already belongs to the database in which SetUp
    // registered the two application names.
    line->setXData(xdata.get());

    OdDbXlinePtr xline = OdDbXline::createObject();
    xline->setBasePoint(OdGePoint3d(1, 2, 0));
    xline->setUnitDir(OdGeVector3d(0.6, 0.8, 0));
    // The one entity made invisible; the others keep the default, so a converter that ignores
    // visibility changes this line of the properties.
    xline->setVisibility(OdDb::kInvisible);
    addKit(m_kit.get(), xline.get());

    OdDbRayPtr ray = OdDbRay::createObject();
    ray->setBasePoint(OdGePoint3d(-1, 0, 0));
    ray->setUnitDir(OdGeVector3d(0, -1, 0));
    // An RGB colour here, an index on the line and ByBlock on the circle cover three different
    // ways of holding a colour.
    OdCmColor trueColour;
    trueColour.setRGB(10, 20, 30);
    ray->setColor(trueColour);
    addKit(m_kit.get(), ray.get());

    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(5, 5, 0));
    circle->setRadius(3);
    circle->setThickness(1);
    circle->setColor(OdCmColor(OdCmEntityColor::kByBlock));
    addKit(m_kit.get(), circle.get());

    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(-3, 4, 0));
    arc->setRadius(2);
    arc->setStartAngle(0.5);
    arc->setEndAngle(2.0);
    // With the normal pointing down, the sweep from 0.5 to 2.0 runs clockwise as seen from above.
    // Losing the normal, or swapping the angles to make up for it, would give another arc.
    arc->setNormal(OdGeVector3d(0, 0, -1));
    addKit(m_kit.get(), arc.get());

    // The same ellipse twice, with half axes 4 and 2 (ratio 0.5): once closed over the full turn,
    // once as an open piece from 0.3 to 2.0.
    for (const auto& [start, end] : {std::pair{0.0, 2 * kPi}, {0.3, 2.0}}) {
      OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
      ellipse->set(OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5, start, end);
      addKit(m_kit.get(), ellipse.get());
    }

    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(OdGePoint3d(7, 8, 9));
    point->setEcsRotation(0.7);
    point->setThickness(1.5);
    addKit(m_kit.get(), point.get());

    OdDbSolidPtr solid = OdDbSolid::createObject();
    // The corners go round the rectangle, but a solid joins its third and fourth points crosswise,
    // so the filled shape crosses itself. A conversion that tidied the corner order would alter
    // the points.
    const OdGePoint3d bowTie[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
    for (int i = 0; i < 4; ++i) {
      solid->setPointAt(i, bowTie[i]);
    }
    solid->setThickness(0.5);
    addKit(m_kit.get(), solid.get());
    OdDbTracePtr trace = OdDbTrace::createObject();
    for (int i = 0; i < 4; ++i) {
      // The same corners moved by 10 in x, so the trace starts at (10,0) and its third corner is
      // (14,3).
      trace->setPointAt(i, OdGePoint3d(bowTie[i].x + 10, bowTie[i].y, 0));
    }
    addKit(m_kit.get(), trace.get());

    OdDbPolylinePtr lw = OdDbPolyline::createObject();
    // The arguments after the point are bulge, start width and end width. Start and end differ on
    // vertices 0 and 2, which exposes a swap: properties() prints w0=0.5,1 w1=0,0 w2=1,0.5. The
    // polyline is closed, so the last vertex has a segment for its widths too.
    lw->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 0.5, 1.0);
    lw->addVertexAt(1, OdGePoint2d(5, 0), 0.5, 0.0, 0.0);
    lw->addVertexAt(2, OdGePoint2d(5, 5), 0.0, 1.0, 0.5);
    lw->setClosed(true);
    // The vertices are two-dimensional, so this value alone places the polyline at z = 3.
    lw->setElevation(3);
    lw->setThickness(0.25);
    addKit(m_kit.get(), lw.get());

    OdDb2dPolylinePtr poly2d = OdDb2dPolyline::createObject();
    // The polyline enters the database before its vertices are appended. The vertices belong to
    // the polyline and not to model space, so they do not add to the 14 entities the test expects.
    addKit(m_kit.get(), poly2d.get());
    for (const auto& [x, y, bulge] : {std::tuple{0.0, 10.0, 0.0}, {3.0, 10.0, 0.4}, {6.0, 12.0, 0.0}}) {
      OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(x, y, 0));
      vertex->setBulge(bulge);
      vertex->setDatabaseDefaults(m_kit.get());
      poly2d->appendVertex(vertex.get());
    }

    OdDb3dPolylinePtr poly3d = OdDb3dPolyline::createObject();
    poly3d->makeClosed();
    addKit(m_kit.get(), poly3d.get());
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3), OdGePoint3d(-1, 4, 2)}) {
      OdSmartPtr<OdDb3dPolylineVertex> vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(p);
      vertex->setDatabaseDefaults(m_kit.get());
      poly3d->appendVertex(vertex.get());
    }

    // Size, rotation, width factor and oblique angle all have different values, so mixing up two
    // of them shows in properties().
    OdDbShapePtr shape = OdDbShape::createObject();
    shape->setPosition(OdGePoint3d(2, 3, 0));
    shape->setSize(2.5);
    shape->setRotation(0.3);
    shape->setWidthFactor(0.8);
    shape->setOblique(0.1);
    shape->setShapeNumber(132);
    addKit(m_kit.get(), shape.get());
  }

  int programEntityCount() {
    KcDbObjectPointer<KcDbBlockTableRecord> space(m_db->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    space->newIterator(walk);
    // newIterator hands over a raw pointer that the caller must delete. Declared after `space`,
    // the iterator is destroyed before the record is closed.
    std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
    int n = 0;
    for (; !it->done(); it->step()) {
      ++n;
    }
    return n;
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  OdDbObjectId m_walls;
  KcDbObjectId m_programWalls;
};

}  // namespace

TEST_F(EntityRoundTrip, EveryConvertedClassComesBackWithEveryProperty) {
  addEverything();
  // Both snapshots are plain strings taken before any pass runs, so nothing the passes do to the
  // databases can change what the result is compared with.
  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  const std::vector<std::string> propertiesBefore = modelSpaceProperties(m_kit.get());
  // Fourteen is one entity for each class added, with the ellipse counted twice. A class added to
  // addEverything changes this number and the program count below.
  ASSERT_EQ(propertiesBefore.size(), 14u);

  const converttest::PassResult read =
      converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& t) { pairTables(t, m_kit.get()); });
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(read.skipped.empty());
  // Counted separately from the skipped list, so an entity that was lost without being reported,
  // or added twice, is caught here before the write.
  EXPECT_EQ(programEntityCount(), 14);

  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  back->newRegApp(u"KV_APP");
  const converttest::PassResult write =
      converttest::writeEntities(m_db.get(), back.get(), [&](KvOptDatabase& t) { pairTables(t, back.get()); });
  ASSERT_TRUE(write.ok);
  EXPECT_TRUE(write.skipped.empty());
  // Whole vectors are compared, so content, number and order must all match: the dump covers the
  // geometry, and the second comparison covers what the dump leaves out.
  EXPECT_EQ(modelSpaceLines(back.get()), dumpBefore);
  EXPECT_EQ(modelSpaceProperties(back.get()), propertiesBefore);
}
