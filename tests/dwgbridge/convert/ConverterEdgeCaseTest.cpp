// The converters' own rules, one entity at a time: the ellipse the kit accepts, the normal and widths
// of a lightweight polyline, the elevation of a written polyline, the vertices of heavy polylines, and
// the construction line the kit refuses.
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"

#include "afx/test/DebugCapture.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdStaticRxObject.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using converttest::addKit;

using KvConst::kPi;

// Each test gets its own fresh pair of databases, a transfer between them and a pass on that
// transfer. A test either converts a single entity through bound() or read(), or fills one
// database and runs the whole entity pass over it with the converttest helpers.
class ConverterEdgeCases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  //! A converter bound to a pass over this test's databases, as the registry binds it.
  template <class T>
  std::unique_ptr<OdStaticRxObject<T>> bound() {
    // The converter keeps the address of the fixture's pass, so it must not outlive the test that
    // asked for it.
    auto creator = std::make_unique<OdStaticRxObject<T>>();
    creator->Bind(&m_pass);
    return creator;
  }

  //! The program entity for a kit entity (not appended anywhere).
  template <class Creator, class Result>
  std::unique_ptr<Result> read(OdDbEntity* entity) {
    // The converter is a temporary that is gone when this statement ends; only the entity
    // survives, owned by the caller. The cast is unchecked, so Result must name the class that
    // Creator really produces for this kit entity.
    return std::unique_ptr<Result>(static_cast<Result*>(bound<Creator>()->GetKvEntity(entity, nullptr)));
  }

  OdDbBlockTableRecordPtr modelSpace() { return m_kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite); }

  // The order of these members matters: the transfer is built from raw pointers to both databases
  // and the pass from the address of the transfer. Members are built top down and destroyed bottom
  // up, so each one outlives whatever points to it.
  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  KvOptDatabase m_transfer{m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr};
  KvOptBlockTableRecordEntity m_pass{&m_transfer};
};

}  // namespace

//! The point of the kit ellipse at parameter t (the parametric form of the file format).
OdGePoint3d kitPointAt(const OdDbEllipse& e, double t) {
  // The minor axis is normal × major axis, scaled by the ratio, which takes a normal of unit
  // length. With normal +Z, major axis (10,0,0) and ratio 0.5 it is (0,5,0), so t = π/2 gives the
  // centre plus (0,5,0). The parameter t equals the geometric angle only at the axes, or for a
  // ratio of 1.
  const OdGeVector3d minor = e.normal().crossProduct(e.majorAxis()) * e.radiusRatio();
  return e.center() + e.majorAxis() * std::cos(t) + minor * std::sin(t);
}

// Writes the same base ellipse with different ratios and angles and compares end points rather
// than angles, since the written ellipse may describe the same curve from another axis.
TEST_F(ConverterEdgeCases, AnEllipseIsWrittenAsTheKitAcceptsIt) {
  // ratio, start and end go into the program's ellipse; wantRatio and wantMajor are what the kit's
  // ellipse must report after the conversion.
  struct Case {
    const char* name;
    double ratio, start, end;
    double wantRatio;
    OdGeVector3d wantMajor;
  };
  // In the first row the major axis (10,0,0) with ratio 2 has a minor axis of length 20 along +Y.
  // The longer one has to become the major axis, giving (0,20,0) and ratio 10/20 = 0.5, and the
  // parameters move back a quarter turn: the old 0 is the new -π/2. In the second row the end 1.0
  // lies behind the start 5.0, so a forward run ends a turn later, at about 7.28, a sweep of about
  // 2.28.
  const Case cases[] = {
      {"ratio above 1 swaps the axes", 2.0, 0.0, kPi, 0.5, OdGeVector3d(0, 20, 0)},
      {"end before start", 0.5, 5.0, 1.0, 0.5, OdGeVector3d(10, 0, 0)},
      {"a quarter", 0.3, 0.4, 0.4 + kPi / 2, 0.3, OdGeVector3d(10, 0, 0)},
      {"equal angles give a sliver", 0.5, 1.0, 1.0, 0.5, OdGeVector3d(10, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcDbEllipse ellipse(KcGePoint3d(1, 2, 0), KcGeVector3d::kZAxis, KcGeVector3d(10, 0, 0), c.ratio, c.start, c.end);
    OdDbEntityPtr written = bound<CreatorOdEllipse>()->GetOdEntity(&ellipse, modelSpace().get());
    OdDbEllipsePtr kit(static_cast<const OdRxObject*>(written.get()));
    EXPECT_NEAR(kit->radiusRatio(), c.wantRatio, 1e-12);
    EXPECT_NEAR((kit->majorAxis() - c.wantMajor).length(), 0.0, 1e-9);
    // The kit's ends are where the program's are, and it runs forward from start to end.
    KcGePoint3d start, end;
    ASSERT_EQ(ellipse.getStartPoint(start), Kcad::eOk);
    ASSERT_EQ(ellipse.getEndPoint(end), Kcad::eOk);
    EXPECT_LT(kitPointAt(*kit, kit->startAngle()).distanceTo(OdGePoint3d(start.x, start.y, start.z)), 1e-6);
    // The end has a looser tolerance than the start because of the row with equal angles, whose
    // end must be moved a little to leave a sliver. With a major axis of 10 the point moves at
    // most 10 units per unit of parameter, so a shift of up to 1e-6 stays within 1e-5.
    EXPECT_LT(kitPointAt(*kit, kit->endAngle()).distanceTo(OdGePoint3d(end.x, end.y, end.z)), 1e-5);
    // Together these two checks shut out both an empty sweep and a full ellipse, the two ways in
    // which equal angles could be misread.
    EXPECT_GT(kit->endAngle(), kit->startAngle());
    EXPECT_LT(kit->endAngle() - kit->startAngle(), 2 * kPi);
  }
}

// The major axis is tilted and the sweep is longer than half a turn, so swapped ends or a wrongly
// turned minor axis would show. The end points are compared, not the stored parameters.
TEST_F(ConverterEdgeCases, AKitEllipseArcIsReadWithItsEndsInPlace) {
  OdDbEllipsePtr kit = OdDbEllipse::createObject();
  kit->set(OdGePoint3d(5, 5, 0), OdGeVector3d::kZAxis, OdGeVector3d(6, 3, 0), 0.4, 0.7, 4.9);
  auto ellipse = read<CreatorOdEllipse, KcDbEllipse>(kit.get());
  KcGePoint3d start, end;
  ASSERT_EQ(ellipse->getStartPoint(start), Kcad::eOk);
  ASSERT_EQ(ellipse->getEndPoint(end), Kcad::eOk);
  // For this ellipse the minor axis is (-3,6,0) * 0.4 = (-1.2,2.4,0), so the start at 0.7 lies
  // near (8.82,8.84,0).
  EXPECT_LT(kitPointAt(*kit, 0.7).distanceTo(OdGePoint3d(start.x, start.y, start.z)), 1e-9);
  EXPECT_LT(kitPointAt(*kit, 4.9).distanceTo(OdGePoint3d(end.x, end.y, end.z)), 1e-9);
}

// The kit's ellipse runs from 1.0 to 1.0 + 2π. Where a closed ellipse starts has no effect on its
// shape, and the reader is expected to drop that offset.
TEST_F(ConverterEdgeCases, AFullKitEllipseReadsFromZeroToAFullTurn) {
  OdDbEllipsePtr kit = OdDbEllipse::createObject();
  kit->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0), 0.5, 1.0, 1.0 + 2 * kPi);
  // Makes sure the kit itself takes this sweep as closed; otherwise the checks below would be
  // looking at an arc.
  ASSERT_TRUE(kit->isClosed());
  auto ellipse = read<CreatorOdEllipse, KcDbEllipse>(kit.get());
  EXPECT_EQ(ellipse->startAngle(), 0.0);
  // Doubles next to 2π are about 8.9e-16 apart, so this tolerance leaves room for one rounding
  // step and no more.
  EXPECT_NEAR(ellipse->endAngle(), 2 * kPi, 1e-15);
}

// The centre is a world point while the angles are measured in the plane of the normal. Neither
// may be mirrored on the way: taking the centre for plane coordinates under a downward normal
// would turn (3,4,0) into (-3,4,0). The arc is then written back to check the other direction as
// well.
TEST_F(ConverterEdgeCases, AnArcWithADownwardNormalKeepsItsCentreAndAngles) {
  OdDbArcPtr kit = OdDbArc::createObject();
  kit->setCenter(OdGePoint3d(3, 4, 0));
  kit->setRadius(2);
  kit->setStartAngle(0.5);
  kit->setEndAngle(2.0);
  kit->setNormal(OdGeVector3d(0, 0, -1));
  auto arc = read<CreatorOdDbArc, KcDbArc>(kit.get());
  EXPECT_TRUE(kvtest::samePoint(arc->center(), KcGePoint3d(3, 4, 0)));
  EXPECT_DOUBLE_EQ(arc->startAngle(), 0.5);
  EXPECT_DOUBLE_EQ(arc->endAngle(), 2.0);
  EXPECT_EQ(arc->normal().z, -1.0);
  OdDbEntityPtr back = bound<CreatorOdDbArc>()->GetOdEntity(arc.get(), modelSpace().get());
  OdDbArcPtr written(static_cast<const OdRxObject*>(back.get()));
  EXPECT_EQ(written->center(), OdGePoint3d(3, 4, 0));
  EXPECT_DOUBLE_EQ(written->startAngle(), 0.5);
  EXPECT_DOUBLE_EQ(written->endAngle(), 2.0);
}

// Reads several lightweight polylines one after another: a downward normal, a tilted normal, a
// constant width and widths of single vertices.
TEST_F(ConverterEdgeCases, ALightweightPolylineSettlesItsNormalAndWidths) {
  // A shape symmetric about the y axis with a downward normal: the program's extents and the kit's start
  // at the same corner, so it reads upward with its bulges negated.
  OdDbPolylinePtr symmetric = OdDbPolyline::createObject();
  // With normal (0,0,-1) the plane's x axis points along world -X, so this vertex lies at world x
  // = 5. The outline is symmetric, so it covers x from -5 to 5 whichever way it is read.
  symmetric->addVertexAt(0, OdGePoint2d(-5, 0), 0.0);
  symmetric->addVertexAt(1, OdGePoint2d(5, 0), 0.5);
  symmetric->addVertexAt(2, OdGePoint2d(5, 3), 0.0);
  symmetric->addVertexAt(3, OdGePoint2d(-5, 3), 0.0);
  symmetric->setClosed(true);
  symmetric->setNormal(OdGeVector3d(0, 0, -1));
  auto up = read<CreatorLWPLine, KcDbPolyline>(symmetric.get());
  EXPECT_EQ(up->normal().z, 1.0);
  double bulge = 0.0;
  up->getBulgeAt(1, bulge);
  // The arc bends the other way when seen from the opposite side, so 0.5 becomes -0.5. Only the
  // sign changes, which is why an exact comparison works.
  EXPECT_EQ(bulge, -0.5);
  EXPECT_TRUE(up->isClosed());

  // A tilted normal reads as +Z.
  symmetric->setNormal(OdGeVector3d(0, 0.6, 0.8));
  // samePoint compares points, so the normal is added to the origin to make one of it.
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + read<CreatorLWPLine, KcDbPolyline>(symmetric.get())->normal(),
                                KcGePoint3d(0, 0, 1)));

  // A constant width reaches every vertex; a vertex of widths 0 and 0 has no width of its own.
  OdDbPolylinePtr constant = OdDbPolyline::createObject();
  constant->addVertexAt(0, OdGePoint2d(0, 0));
  constant->addVertexAt(1, OdGePoint2d(4, 0));
  // The width is set once for the whole polyline after its vertices exist, and is then looked for
  // on the second vertex, which was given none.
  constant->setConstantWidth(2.0);
  auto wide = read<CreatorLWPLine, KcDbPolyline>(constant.get());
  double s = 0, e = 0;
  wide->getWidthsAt(1, s, e);
  EXPECT_EQ(s, 2.0);
  EXPECT_EQ(e, 2.0);
  OdDbPolylinePtr mixed = OdDbPolyline::createObject();
  mixed->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 1.0, 1.0);
  mixed->addVertexAt(1, OdGePoint2d(4, 0), 0.0, 0.0, 0.0);
  auto own = read<CreatorLWPLine, KcDbPolyline>(mixed.get());
  own->getWidthsAt(1, s, e);
  // Zero and a negative value both pass here, since either one means that the vertex brings no
  // width.
  EXPECT_LE(s, 0.0);
  EXPECT_LE(e, 0.0);
  own->getWidthsAt(0, s, e);
  EXPECT_EQ(s, 1.0);
}

// The elevation set on the polyline (1.0) and the height of its vertices (5) disagree on purpose:
// the first vertex wins. Without vertices there is nothing to take the height from, so the
// polyline's own 2.5 is written.
TEST_F(ConverterEdgeCases, AWrittenPolylineTakesItsElevationFromItsFirstVertex) {
  KcDbPolyline polyline;
  polyline.setElevation(1.0);
  polyline.addVertexAt(KcGePoint3d(0, 0, 5));
  polyline.addVertexAt(KcGePoint3d(3, 0, 5));
  OdDbEntityPtr written = bound<CreatorLWPLine>()->GetOdEntity(&polyline, modelSpace().get());
  EXPECT_EQ(OdDbPolylinePtr(static_cast<const OdRxObject*>(written.get()))->elevation(), 5.0);
  KcDbPolyline empty;
  empty.setElevation(2.5);
  written = bound<CreatorLWPLine>()->GetOdEntity(&empty, modelSpace().get());
  EXPECT_EQ(OdDbPolylinePtr(static_cast<const OdRxObject*>(written.get()))->elevation(), 2.5);
}

// Builds a 3D and a 2D polyline in the program, writes both in one pass and walks the kit's model
// space to check class, vertices and vertex data.
TEST_F(ConverterEdgeCases, ProgramPolylinesOfTheHeavyKindsAreWrittenAsTheirKitClasses) {
  {
    // The application name must be in the program's table before extended data can be set under
    // it. The block ends here so that the table is closed again before the polylines are added.
    KcDbSymbolTablePointer<KcDbRegAppTable> apps(m_db.get(), KcDb::kForWrite);
    auto* app = new KcDbRegAppTableRecord;
    app->setName(u"VERTEX_APP");
    ASSERT_EQ(apps->add(app), Kcad::eOk);
    app->close();
  }
  auto* threeD = new KcDbPolyline(static_cast<KcDbPolyline::PolylineType>(CreatorLWPLine::k3d));
  threeD->addVertexAt(KcGePoint3d(0, 0, 0), 0.5, 1.0, 1.0);
  threeD->addVertexAt(KcGePoint3d(1, 2, 3), 0.0);
  auto* twoD = new KcDbPolyline(static_cast<KcDbPolyline::PolylineType>(CreatorLWPLine::k2d));
  twoD->addVertexAt(KcGePoint3d(0, 0, 0), 0.25, 0.5, 1.0);
  twoD->addVertexAt(KcGePoint3d(4, 0, 0), 0.0);
  twoD->setClosed(true);
  // Code 1001 names the application, 1070 carries a 16-bit integer, and the final 0 ends the
  // argument list.
  resbuf* xdata = Kv::kcutBuildList(1001, u"VERTEX_APP", 1070, 9, 0);
  ASSERT_EQ(twoD->setXDataAt(1, xdata), Kcad::eOk);
  // The test releases the list it built as soon as it has handed it over, yet the value 9 is still
  // expected on the kit's vertex at the end.
  Kv::kcutRelRb(xdata);
  // The 3D polyline goes in first; the iterator below relies on that order when it takes the first
  // entity as 3D and the second as 2D.
  kvtest::appendEntity(m_db->modelSpace(), threeD);
  kvtest::appendEntity(m_db->modelSpace(), twoD);

  ASSERT_TRUE(converttest::writeEntities(m_db.get(), m_kit.get()).ok);
  OdDbBlockTableRecordPtr space = m_kit->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  OdDb3dPolylinePtr kit3d(static_cast<const OdRxObject*>(it->entity().get()));
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr v = kit3d->vertexIterator(); !v->done(); v->step()) {
    points.push_back(OdSmartPtr<OdDb3dPolylineVertex>(static_cast<const OdRxObject*>(v->entity().get()))->position());
  }
  EXPECT_EQ(points, (std::vector<OdGePoint3d>{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)}));
  it->step();
  OdDb2dPolylinePtr kit2d(static_cast<const OdRxObject*>(it->entity().get()));
  EXPECT_TRUE(kit2d->isClosed());
  std::vector<OdSmartPtr<OdDb2dVertex>> vertices;
  for (OdDbObjectIteratorPtr v = kit2d->vertexIterator(); !v->done(); v->step()) {
    vertices.push_back(OdSmartPtr<OdDb2dVertex>(static_cast<const OdRxObject*>(v->entity().get())));
  }
  // An assertion rather than an expectation, because the lines below index both vertices.
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_EQ(vertices[0]->bulge(), 0.25);
  EXPECT_EQ(vertices[0]->endWidth(), 1.0);
  // The vertex's application was registered in the kit before its data was set.
  OdDbSymbolTablePtr apps = m_kit->getRegAppTableId().safeOpenObject();
  EXPECT_TRUE(apps->has(u"VERTEX_APP"));
  OdResBufPtr carried = vertices[1]->xData(u"VERTEX_APP");
  ASSERT_FALSE(carried.isNull());
  // The first item of the chain is the application name, so the value is in the next one.
  EXPECT_EQ(carried->next()->getInt16(), 9);
}

// Mixes control and fit vertices at x = 0, 1, 2, 3. Only the fit vertices at 1 and 3 are to be
// read, and their z comes from the polyline's elevation of 3.
TEST_F(ConverterEdgeCases, ASplineFitTwoDPolylineReadsItsFitVerticesAtItsElevation) {
  OdDb2dPolylinePtr kit = OdDb2dPolyline::createObject();
  kit->setElevation(3.0);
  addKit(m_kit.get(), kit.get());
  m_kit->newRegApp(u"FIT_APP");
  const struct {
    OdDb::Vertex2dType type;
    double x;
  } vertices[] = {{OdDb::k2dSplineCtlVertex, 0},
                  {OdDb::k2dSplineFitVertex, 1},
                  {OdDb::k2dSplineCtlVertex, 2},
                  {OdDb::k2dSplineFitVertex, 3}};
  for (const auto& v : vertices) {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
    vertex->setVertexType(v.type);
    vertex->setPosition(OdGePoint3d(v.x, 0, 0));
    kit->appendVertex(vertex.get());
    // Only the last fit vertex gets data. It is the fourth vertex in the kit but the second one
    // read, so the data must follow the vertices that are kept and not the kit's count.
    if (v.x == 3) {
      OdResBufPtr xdata = OdResBuf::newRb(1001, u"FIT_APP");
      xdata->setNext(OdResBuf::newRb(1000, u"second fit vertex").get());
      vertex->setXData(xdata.get());
    }
  }
  ASSERT_TRUE(converttest::readEntities(m_kit.get(), m_db.get()).ok);
  KcDbObjectPointer<KcDbBlockTableRecord> space(m_db->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  KcDbObjectPointer<KcDbPolyline> polyline;
  KcDbObjectId id;
  it->getEntityId(id);
  KcDbObjectPointer<KcDbPolyline> read(id, KcDb::kForRead);
  ASSERT_EQ(read.openStatus(), Kcad::eOk);
  ASSERT_EQ(read->numVerts(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    KcGePoint3d point;
    read->getPointAt(i, point);
    // i = 0 gives (1,0,3) and i = 1 gives (3,0,3).
    EXPECT_TRUE(kvtest::samePoint(point, KcGePoint3d(1 + 2.0 * i, 0, 3)));
  }
  resbuf* carried = read->xDataAt(1, u"FIT_APP");
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(CString(carried->rbnext->resval.rstring), CString(u"second fit vertex"));
  Kv::kcutRelRb(carried);
  EXPECT_EQ(read->xDataAt(0, u"FIT_APP"), nullptr);
}

// A zero vector has no direction, so the kit cannot take it. The converter must report this in the
// debug output and still return a line, which then points along the x axis.
TEST_F(ConverterEdgeCases, AConstructionLineTheKitRefusesIsStillWritten) {
  KcDbXline xline;
  xline.setBasePoint(KcGePoint3d(1, 1, 0));
  xline.setUnitDir(KcGeVector3d(0, 0, 0));
  // The capture has to exist before the conversion, or the message would be gone by the time it is
  // looked for.
  afx::test::DebugCapture debug;
  OdDbEntityPtr written = bound<CreatorXLine>()->GetOdEntity(&xline, modelSpace().get());
  ASSERT_FALSE(written.isNull());
  EXPECT_TRUE(debug.contains(u"CreatorXLine::GetOdEntity  error"));
  EXPECT_EQ(OdDbXlinePtr(static_cast<const OdRxObject*>(written.get()))->unitDir(), OdGeVector3d::kXAxis);
}

// The vertices' data must be collected while they still exist. Each vertex carries its own number
// (10, 11, 12), so data that is lost or moved to another vertex is noticed.
TEST_F(ConverterEdgeCases, APlainTwoDPolylineKeepsTheExtendedDataOfItsVertices) {
  // Plain vertices: the kit converts the polyline to a lightweight one, which erases the vertices.
  OdDb2dPolylinePtr kit = OdDb2dPolyline::createObject();
  addKit(m_kit.get(), kit.get());
  m_kit->newRegApp(u"PLAIN_APP");
  for (int i = 0; i < 3; ++i) {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(i, i * i, 0));
    kit->appendVertex(vertex.get());
    OdResBufPtr xdata = OdResBuf::newRb(1001, u"PLAIN_APP");
    xdata->setNext(OdResBuf::newRb(1070, OdInt32(10 + i)).get());
    vertex->setXData(xdata.get());
  }
  ASSERT_TRUE(converttest::readEntities(m_kit.get(), m_db.get()).ok);
  KcDbObjectPointer<KcDbBlockTableRecord> space(m_db->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  KcDbObjectId id;
  it->getEntityId(id);
  KcDbObjectPointer<KcDbPolyline> read(id, KcDb::kForRead);
  ASSERT_EQ(read.openStatus(), Kcad::eOk);
  ASSERT_EQ(read->numVerts(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    resbuf* carried = read->xDataAt(i, u"PLAIN_APP");
    ASSERT_NE(carried, nullptr) << "vertex " << i;
    // rbnext steps over the item with the application name. The values were 10 + i in the kit's
    // vertex order, so this checks the order too.
    EXPECT_EQ(carried->rbnext->resval.rint, 10 + static_cast<int>(i));
    Kv::kcutRelRb(carried);
  }
}
