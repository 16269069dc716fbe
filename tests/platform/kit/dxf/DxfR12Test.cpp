// AC1009 writing with its conversions, AC1009 files without handles, double-byte code pages and the
// text escapes, paper-space viewports with their view, and recovery reads that keep every entity the
// damage does not touch.
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbText.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDxfR12.h"
#include "kit/OdError.h"
#include "kit/OdGeExtents3d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/testing/KitDump.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every test gets its own runtime and host services. SetUp initializes the runtime before the test
// body and TearDown closes it after. Databases and object pointers held in locals of a test body
// are released before TearDown runs, so keep them local: a database stored as a fixture member
// would outlive odrxUninitialize.
class DxfR12Test : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  // Reads a drawing held in a string as if it were a file. The stream is rewound because filling
  // it leaves the position at its end. With `recover` left false the read is strict and reports
  // damage by throwing OdError; RecoveryKeepsEveryIntactEntity relies on both modes.
  OdDbDatabasePtr read(const std::string& data, bool recover = false) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (!data.empty()) stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    return host.readFile(stream.get(), false, recover);
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

// Returns the whole stream whatever its position, and leaves it at the end. The size passes
// through an OdUInt32, so this suits outputs below 4 GiB.
std::string bytesOf(OdStreamBuf& stream) {
  std::string data(static_cast<std::size_t>(stream.length()), '\0');
  stream.seek(0, OdDb::kSeekFromStart);
  if (!data.empty()) stream.getBytes(data.data(), static_cast<OdUInt32>(data.size()));
  return data;
}

// Keeps one entry per printInfo call, so a test can count the reports of a write as well as search
// their text.
struct InfoLines : OdDbAuditInfo {
  void printInfo(const OdString& info) override { lines.push_back(std::string(info.toUtf8().view())); }
  std::vector<std::string> lines;
};

// Lists the direct entities of model space in the block's own order, which the tests rely on when
// they index the result. Attributes and polyline vertices are not in the list; they hang on their
// owners and are fetched from there.
std::vector<OdDbObjectPtr> entitiesOf(OdDbDatabase* db) {
  std::vector<OdDbObjectPtr> out;
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  for (const OdDbObjectId& id : model->entityIds()) out.push_back(id.safeOpenObject());
  return out;
}

//! The vertices of a 2D polyline in WCS.
std::vector<OdGePoint3d> wcsVertices(const OdDb2dPolyline& p) {
  std::vector<OdGePoint3d> out;
  const OdGeMatrix3d toWcs = OdGeMatrix3d::planeToWorld(p.normal());
  for (const OdDbObjectId& id : p.vertexIds()) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(id.safeOpenObject());
    // The height comes from the polyline's elevation, not from the vertex, and the point is in the
    // polyline's own plane until toWcs turns it by the normal.
    OdGePoint3d q(v->position().x, v->position().y, p.elevation());
    q.transformBy(toWcs);
    out.push_back(q);
  }
  return out;
}

// Shortest distance from `q` to any segment of the polyline. With fewer than two points and an
// open polyline there is no segment, and the result stays 1e300, which fails any tolerance.
double distanceToPolyline(const OdGePoint3d& q, const std::vector<OdGePoint3d>& pts, bool closed) {
  double best = 1e300;
  const std::size_t n = pts.size();
  // A closed polyline has one segment more, from the last point back to the first. With three
  // points the open case runs i = 0, 1; the closed case adds i = 2, whose end index (2 + 1) % 3
  // wraps to 0.
  for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    const OdGePoint3d& a = pts[i];
    const OdGePoint3d& b = pts[(i + 1) % n];
    const OdGeVector3d ab = b - a;
    const double len2 = ab.dotProduct(ab);
    // `t` is the place of the foot point along the segment, 0 at `a` and 1 at `b`. A segment of
    // zero length would divide by zero, so it counts as the point `a`.
    double t = len2 > 0 ? (q - a).dotProduct(ab) / len2 : 0.0;
    // A foot point beyond an end is pulled back to that end; otherwise the distance to the
    // infinite line would make a bad approximation look close.
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, (q - (a + ab * t)).length());
  }
  return best;
}

//! The curve `f` on [t0, t1], sampled densely, stays within `tol` of the polyline, whose ends are the
//! curve's ends (open curves).
void expectApproximates(const std::vector<OdGePoint3d>& pts, bool closed, const std::function<OdGePoint3d(double)>& f,
                        double t0, double t1, double tol) {
  // A fatal assertion leaves only this helper, not the calling test, which goes on with its next
  // curve.
  ASSERT_GE(pts.size(), 3u);
  double worst = 0;
  // Takes 4001 samples, both ends included. Measuring from the curve to the polyline catches a
  // chord that cuts a bend too widely, which a check of the vertices alone would miss.
  for (int i = 0; i <= 4000; ++i)
    worst = std::max(worst, distanceToPolyline(f(t0 + (t1 - t0) * i / 4000.0), pts, closed));
  // The relative slack of 1e-9 only absorbs rounding when the writer uses the tolerance to its
  // limit.
  EXPECT_LE(worst, tol * (1 + 1e-9));
  EXPECT_GT(worst, 0.0);  // an approximation, not the curve itself
  // A closed polyline may start anywhere on the curve, so only open ones have ends to compare.
  if (!closed) {
    EXPECT_LT((pts.front() - f(t0)).length(), 1e-9);
    EXPECT_LT((pts.back() - f(t1)).length(), 1e-9);
  }
}

// What AC1009 cannot hold as such arrives converted: lightweight polylines as POLYLINE with the same
// vertices, ellipses and splines as POLYLINE within 0.5 % of their extents (checked against dense samples
// of the curve), MTEXT as one plain TEXT per paragraph, true colours as the nearest index. A hatch is left
// out and reported once, ASCII and binary alike; the file read back has the default named objects.
TEST_F(DxfR12Test, ConversionsKeepWhatTheVersionCanCarry) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  // The arguments after the point are bulge, start width and end width. Bulges of both signs and
  // widths on the middle vertex alone make a value that lands on the wrong vertex visible.
  pl->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 0, 0);
  pl->addVertexAt(1, OdGePoint2d(4, 0), 0, 0.1, 0.2);
  pl->addVertexAt(2, OdGePoint2d(4, 3), -0.25, 0, 0);
  pl->setClosed(true);
  pl->setElevation(2);
  model->appendOdDbEntity(pl.get());
  OdDbEllipsePtr flat = OdDbEllipse::createObject();
  // An open elliptical arc from parameter 0.3 to 5.0, in a plane parallel to XY at z = 1.
  flat->set(OdGePoint3d(5, 5, 1), OdGeVector3d::kZAxis, OdGeVector3d(4, 1, 0), 0.4, 0.3, 5.0);
  model->appendOdDbEntity(flat.get());
  OdDbEllipsePtr tilted = OdDbEllipse::createObject();
  // A full ellipse in an inclined plane: its major axis (2, 0, 0) is perpendicular to the normal
  // (0, 1, 1). It tests that the polyline gets the right normal and elevation, which the flat
  // ellipse hardly does.
  tilted->set(OdGePoint3d(-3, 2, 7), OdGeVector3d(0, 1, 1).normal(), OdGeVector3d(2, 0, 0), 0.5);
  model->appendOdDbEntity(tilted.get());
  OdDbSplinePtr spline = OdDbSpline::createObject();
  OdGePoint3dArray control;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 5, 0), OdGePoint3d(5, -3, 0), OdGePoint3d(8, 4, 0),
                               OdGePoint3d(10, 0, 0)}) {
    control.append(p);
  }
  OdGeDoubleArray knots;
  // A cubic with five control points needs 5 + 3 + 1 = 9 knots. The fourfold knots at both ends
  // make the curve start and end on its first and last control points, and its parameter runs from
  // 0 to 2.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0}) knots.append(k);
  spline->setNurbsData(3, false, false, false, control, knots, OdGeDoubleArray());
  model->appendOdDbEntity(spline.get());
  OdDbMTextPtr mtext = OdDbMText::createObject();
  // The contents mix formatting that plain text must drop (font, relative height), codes that
  // become characters (a fixed space, a stacked x over y, escaped braces) and two paragraph
  // breaks, so three TEXT entities are expected.
  mtext->setContents(u"{\\fArial|b1;Bold} line\\P\\H2.5x;second\\~line\\Pa\\Sx^y; \\{c\\}");
  mtext->setLocation(OdGePoint3d(0, 10, 0));
  mtext->setTextHeight(1.5);
  model->appendOdDbEntity(mtext.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  OdCmColor rgb;
  // Not an exact palette colour, so the writer has to search for the nearest index.
  rgb.setRGB(250, 2, 3);
  line->setColor(rgb);
  model->appendOdDbEntity(line.get());
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  // The hatch goes in last and leaves nothing behind, so the positions of the entities before it
  // are the same in the file read back.
  model->appendOdDbEntity(hatch.get());

  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ascii");
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    InfoLines info;
    odDxfWriteR12(db.get(), stream.get(), binary, &info);
    ASSERT_EQ(info.lines.size(), 1u) << info.lines.front();
    EXPECT_NE(info.lines[0].find("OdDbHatch"), std::string::npos) << info.lines[0];
    // writeFile takes the same path for version 16.
    OdMemoryStreamPtr plain = OdMemoryStream::createNew();
    // kDxb selects the binary form here, matching the `binary` flag given to odDxfWriteR12.
    db->writeFile(plain.get(), binary ? OdDb::kDxb : OdDb::kDxf, OdDb::vAC1009);
    const std::string file = bytesOf(*stream);
    // Compares byte for byte, so two writes of one unchanged database must give identical output;
    // anything that varies from write to write would break this.
    ASSERT_EQ(bytesOf(*plain), file);

    OdDbDatabasePtr back = read(file);
    EXPECT_EQ(back->originalFileVersion(), OdDb::vAC1009);
    const std::vector<OdDbObjectPtr> es = entitiesOf(back.get());
    ASSERT_EQ(es.size(), 8u);  // polyline, two ellipses, spline, three paragraphs, line

    OdDb2dPolylinePtr p0 = OdDb2dPolyline::cast(es[0]);
    ASSERT_TRUE(p0);
    EXPECT_TRUE(p0->isClosed());
    EXPECT_EQ(p0->elevation(), 2.0);
    // The converted entity keeps the handle of its source, so references by handle still find it.
    EXPECT_EQ(p0->objectId().getHandle(), pl->objectId().getHandle());
    std::vector<OdDb2dVertexPtr> vs;
    for (const OdDbObjectId& id : p0->vertexIds()) vs.push_back(OdDb2dVertex::cast(id.safeOpenObject()));
    ASSERT_EQ(vs.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
      OdGePoint2d want;
      pl->getPointAt(i, want);
      EXPECT_EQ(vs[i]->position().x, want.x);
      EXPECT_EQ(vs[i]->position().y, want.y);
      EXPECT_EQ(vs[i]->bulge(), pl->getBulgeAt(i));
    }
    EXPECT_EQ(vs[1]->startWidth(), 0.1);
    EXPECT_EQ(vs[1]->endWidth(), 0.2);

    // Pairs a source entity with its exact curve. The entity pointer is borrowed from the smart
    // pointers of the enclosing test, which outlive the table.
    struct Curve {
      const OdDbEntity* source;
      std::function<OdGePoint3d(double)> f;
      double t0, t1;
      bool closed;
    };
    auto onEllipse = [](const OdDbEllipse* e) {
      // `t` is the ellipse parameter, not the true angle: the point is the centre plus cos t of
      // the major and sin t of the minor axis vector. At t = 0 it is the end of the major axis.
      return [e](double t) { return e->center() + e->majorAxis() * std::cos(t) + e->minorAxis() * std::sin(t); };
    };
    const Curve curves[] = {
        {flat.get(), onEllipse(flat.get()), 0.3, 5.0, false},
        {tilted.get(), onEllipse(tilted.get()), 0.0, 2 * std::numbers::pi, true},
        {spline.get(), [&](double t) { return spline->evalPoint(t); }, spline->startParam(), spline->endParam(), false},
    };
    for (int i = 0; i < 3; ++i) {
      // Index 0 is the lightweight polyline, so curve i stands at position i + 1.
      SCOPED_TRACE("curve " + std::to_string(i));
      // Planar curves become 2D polylines in their plane, others (a spline without a normal) 3D ones.
      const OdDbObjectPtr& o = es[static_cast<std::size_t>(i) + 1];
      std::vector<OdGePoint3d> pts;
      bool closed = false;
      if (OdDb2dPolylinePtr p = OdDb2dPolyline::cast(o)) {
        pts = wcsVertices(*p);
        closed = p->isClosed();
      } else if (OdDb3dPolylinePtr p3 = OdDb3dPolyline::cast(o)) {
        for (const OdDbObjectId& id : p3->vertexIds())
          pts.push_back(OdDb3dPolylineVertex::cast(id.safeOpenObject())->position());
        closed = p3->isClosed();
        // Only the spline may arrive as a 3D polyline; an ellipse always has a plane and must take
        // the 2D branch.
        EXPECT_EQ(curves[i].source, static_cast<const OdDbEntity*>(spline.get()));
      } else {
        FAIL() << "not a polyline";
      }
      EXPECT_EQ(closed, curves[i].closed);
      OdGeExtents3d ext;
      ASSERT_EQ(curves[i].source->getGeomExtents(ext), eOk);
      // The tolerance follows the size of each curve: extents with a diagonal of 10 allow a
      // deviation of 0.05.
      const double tol = 0.005 * (ext.maxPoint() - ext.minPoint()).length();
      expectApproximates(pts, closed, curves[i].f, curves[i].t0, curves[i].t1, tol);
    }
    // Every vertex of an ellipse's polyline lies on the ellipse.
    for (const OdDbEllipse* e : {flat.get(), tilted.get()}) {
      OdDb2dPolylinePtr p = OdDb2dPolyline::cast(es[e == flat.get() ? 1 : 2]);
      for (const OdGePoint3d& q : wcsVertices(*p)) {
        const OdGeVector3d d = q - e->center();
        // Dividing by the squared axis length gives the coordinate in units of that axis, so the
        // ellipse becomes the unit circle: the end of the major axis has u = 1, v = 0. A deviation
        // out of the plane does not show in this sum; the distance check above covers it.
        const double u = d.dotProduct(e->majorAxis()) / e->majorAxis().lengthSqrd();
        const double v = d.dotProduct(e->minorAxis()) / e->minorAxis().lengthSqrd();
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-9);
      }
    }

    const char16_t* paragraphs[] = {u"Bold line", u"second line", u"ax/y {c}"};
    for (int i = 0; i < 3; ++i) {
      // The three paragraphs follow the four curves and polylines, at positions 4 to 6.
      OdDbTextPtr t = OdDbText::cast(es[static_cast<std::size_t>(i) + 4]);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->textString(), OdString(paragraphs[i]));
      EXPECT_EQ(t->height(), 1.5);
      EXPECT_EQ(t->verticalMode(), OdDbText::kTextTop);
      // Lines are 5/3 of the text height apart: 1.5 * 5 / 3 = 2.5, so the tops lie at y = 10, 7.5
      // and 5. For text aligned to the top the alignment point is the one that places it.
      EXPECT_NEAR(t->alignmentPoint().y, 10 - i * 1.5 * 5.0 / 3.0, 1e-12);
    }
    OdDbLinePtr l = OdDbLine::cast(es[7]);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->color().colorIndex(), OdCmEntityColor::lookUpACI(250, 2, 3));

    // AC1009 files have no OBJECTS section, so these dictionaries and layouts can only come from
    // the reader.
    OdDbDictionaryPtr nod = back->getNamedObjectsDictionaryId().safeOpenObject();
    for (const char16_t* key :
         {u"ACAD_GROUP", u"ACAD_LAYOUT", u"ACAD_MLINESTYLE", u"ACAD_PLOTSETTINGS", u"ACAD_PLOTSTYLENAME"}) {
      EXPECT_TRUE(nod->has(key)) << OdString(key).toUtf8().view();
    }
    OdDbDictionaryPtr layouts = back->getLayoutDictionaryId().safeOpenObject();
    EXPECT_TRUE(layouts->has(u"Model"));
    EXPECT_TRUE(layouts->has(u"Layout1"));
  }
}

// The dimensions this version knows (seven kinds) and the polyface and polygon meshes of the annotations
// drawing come back from AC1009 with the values they had, ASCII and binary; the later dimension kinds (arc,
// jogged radial) are left out and reported.
// The basic entities keep every group through a read and through writes in R12 and later versions, ASCII
// and binary: values away from their defaults (thickness, extrusion, angles in degrees in the file), a
// solid whose file leaves out the fourth corner (it repeats the third) and a face with invisible edges.
TEST_F(DxfR12Test, BasicEntitiesKeepEveryGroupInEveryVersion) {
  // Each group takes two lines, its code and then its value. The file has an ENTITIES section and
  // nothing else, so it also checks that a read manages without a header and tables.
  const std::string file =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\n0\n39\n2.5\n10\n1\n20\n2\n30\n3\n11\n4\n21\n5\n31\n6\n210\n0\n220\n1\n230\n0\n"
      "0\nPOINT\n8\n0\n10\n7\n20\n8\n30\n0\n39\n1.5\n50\n30\n"
      "0\nARC\n8\n0\n10\n1\n20\n1\n30\n0\n40\n3\n50\n45\n51\n270\n210\n0\n220\n0\n230\n-1\n"
      "0\nCIRCLE\n8\n0\n39\n4\n10\n2\n20\n3\n30\n0\n40\n0.5\n"
      "0\nSOLID\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n39\n0.25\n"
      "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n1\n12\n1\n22\n1\n32\n2\n13\n0\n23\n1\n33\n3\n70\n5\n"
      "0\nSHAPE\n8\n0\n39\n0.5\n10\n6\n20\n6\n30\n0\n40\n2\n2\nDIODE\n50\n30\n41\n0.75\n51\n15\n"
      "0\nENDSEC\n0\nEOF\n";
  constexpr double kDeg = std::numbers::pi / 180.0;
  // Runs on the first read and on every round trip, so all versions are held to the same values. A
  // fatal assertion leaves only this lambda.
  auto check = [&](OdDbDatabase* db) {
    const std::vector<OdDbObjectPtr> es = entitiesOf(db);
    ASSERT_EQ(es.size(), 7u);
    OdDbLinePtr line = OdDbLine::cast(es[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 5, 6));
    EXPECT_EQ(line->thickness(), 2.5);
    // Lengths and vectors pass through unchanged and are compared exactly. Angles are converted
    // between degrees and radians, which rounds, so they get a tolerance of 1e-12.
    EXPECT_EQ(line->normal(), OdGeVector3d(0, 1, 0));
    OdDbPointPtr point = OdDbPoint::cast(es[1]);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->position(), OdGePoint3d(7, 8, 0));
    EXPECT_EQ(point->thickness(), 1.5);
    EXPECT_NEAR(point->ecsRotation(), 30 * kDeg, 1e-12);
    OdDbArcPtr arc = OdDbArc::cast(es[2]);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->radius(), 3.0);
    EXPECT_NEAR(arc->startAngle(), 45 * kDeg, 1e-12);
    EXPECT_NEAR(arc->endAngle(), 270 * kDeg, 1e-12);
    EXPECT_EQ(arc->normal(), OdGeVector3d(0, 0, -1));
    OdDbCirclePtr circle = OdDbCircle::cast(es[3]);
    // The second cast makes sure that the entity is a plain circle and was not read as an arc.
    ASSERT_TRUE(circle && !OdDbArc::cast(es[3]));
    EXPECT_EQ(circle->center(), OdGePoint3d(2, 3, 0));
    EXPECT_EQ(circle->radius(), 0.5);
    EXPECT_EQ(circle->thickness(), 4.0);
    OdDbSolidPtr solid = OdDbSolid::cast(es[4]);
    ASSERT_TRUE(solid);
    OdGePoint3d third, fourth;
    // Corner indices start at 0, so 2 and 3 are the third corner and the one the file leaves out.
    solid->getPointAt(2, third);
    solid->getPointAt(3, fourth);
    EXPECT_EQ(third, OdGePoint3d(0, 1, 0));
    EXPECT_EQ(fourth, third);
    EXPECT_EQ(solid->thickness(), 0.25);
    OdDbFacePtr face = OdDbFace::cast(es[5]);
    ASSERT_TRUE(face);
    OdGePoint3d corner;
    face->getVertexAt(3, corner);
    EXPECT_EQ(corner, OdGePoint3d(0, 1, 3));
    // The flags are one bit per edge: 5 = 1 + 4 hides the first and the third.
    EXPECT_EQ(face->invisibleEdgeFlags(), 5);
    OdDbShapePtr shape = OdDbShape::cast(es[6]);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->position(), OdGePoint3d(6, 6, 0));
    EXPECT_EQ(shape->size(), 2.0);
    EXPECT_EQ(shape->name(), OdString(u"DIODE"));
    EXPECT_NEAR(shape->rotation(), 30 * kDeg, 1e-12);
    EXPECT_EQ(shape->widthFactor(), 0.75);
    EXPECT_NEAR(shape->oblique(), 15 * kDeg, 1e-12);
    EXPECT_EQ(shape->thickness(), 0.5);
  };
  OdDbDatabasePtr db = read(file);
  // Checking the first read separately tells a reading error from one that a write introduces.
  check(db.get());
  // All six files come from the same database, AC1009 first. If the conversions for the old
  // version altered the database itself, the later versions would fail here.
  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1032}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " ascii"));
      OdMemoryStreamPtr out = OdMemoryStream::createNew();
      db->writeFile(out.get(), binary ? OdDb::kDxb : OdDb::kDxf, version);
      OdDbDatabasePtr back = read(bytesOf(*out));
      check(back.get());
    }
  }
}

// Block references keep their placement through writes in R12 and later versions, ASCII and binary; a
// reference with rows and columns stays a multiple insert with its grid, one without stays plain.
TEST_F(DxfR12Test, InsertsKeepTheirPlacementAndGrid) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
  door->setName(u"DOOR");
  // The references below need the id that adding the block to the table returns.
  const OdDbObjectId doorId = blocks->add(door.get());
  OdDbLinePtr jamb = OdDbLine::createObject();
  jamb->setEndPoint(OdGePoint3d(0, 2, 0));
  door->appendOdDbEntity(jamb.get());
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setBlockTableRecord(doorId);
  grid->setPosition(OdGePoint3d(1, 2, 0));
  // The two scales, the two counts and the two spacings differ from each other, so values swapped
  // between x and y or rows and columns are caught.
  grid->setScaleFactors(OdGeScale3d(2, 3, 1));
  grid->setRotation(std::numbers::pi / 6);
  grid->setColumns(3);
  grid->setRows(2);
  grid->setColumnSpacing(5);
  grid->setRowSpacing(7);
  model->appendOdDbEntity(grid.get());
  OdDbBlockReferencePtr plain = OdDbBlockReference::createObject();
  plain->setBlockTableRecord(doorId);
  plain->setPosition(OdGePoint3d(-4, 0, 0));
  model->appendOdDbEntity(plain.get());

  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1032}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " ascii"));
      OdMemoryStreamPtr out = OdMemoryStream::createNew();
      db->writeFile(out.get(), binary ? OdDb::kDxb : OdDb::kDxf, version);
      OdDbDatabasePtr back = read(bytesOf(*out));
      const std::vector<OdDbObjectPtr> es = entitiesOf(back.get());
      ASSERT_EQ(es.size(), 2u);
      OdDbMInsertBlockPtr g = OdDbMInsertBlock::cast(es[0]);
      ASSERT_TRUE(g);
      EXPECT_EQ(g->position(), OdGePoint3d(1, 2, 0));
      EXPECT_EQ(g->scaleFactors().sx, 2.0);
      EXPECT_EQ(g->scaleFactors().sy, 3.0);
      EXPECT_EQ(g->scaleFactors().sz, 1.0);
      EXPECT_NEAR(g->rotation(), std::numbers::pi / 6, 1e-12);
      EXPECT_EQ(g->columns(), 3);
      EXPECT_EQ(g->rows(), 2);
      EXPECT_EQ(g->columnSpacing(), 5.0);
      EXPECT_EQ(g->rowSpacing(), 7.0);
      OdDbBlockTableRecordPtr b = g->blockTableRecord().safeOpenObject();
      EXPECT_EQ(b->getName(), OdString(u"DOOR"));
      OdDbBlockReferencePtr p = OdDbBlockReference::cast(es[1]);
      // A multiple insert is also a block reference, so the first cast alone would accept either
      // kind; the second one rejects a plain reference that turned into a grid.
      ASSERT_TRUE(p && !OdDbMInsertBlock::cast(es[1]));
      EXPECT_EQ(p->position(), OdGePoint3d(-4, 0, 0));
      // Both references must resolve to the same block, not to two copies of it.
      EXPECT_EQ(p->blockTableRecord(), g->blockTableRecord());
    }
  }
}

// Compares text lines describing the entities instead of reading each property. The lines come
// from kitDumpDxfCheck, called with AC1009 for the source and for the file read back, so both
// sides are described in the same terms.
TEST_F(DxfR12Test, DimensionsAndMeshesKeepTheirValues) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  auto kept = [](const std::string& check) {
    // A multiset ignores the order of the lines but still notices when one of two equal lines is
    // lost.
    std::multiset<std::string> out;
    std::istringstream in(check);
    for (std::string l; std::getline(in, l);) {
      // rfind with position 0 tests only the start of the line. Polylines count only when the line
      // says they are a mesh; plain ones are left out.
      if (l.rfind("IN *Model_Space DIMENSION", 0) == 0 ||
          (l.rfind("IN *Model_Space POLYLINE", 0) == 0 && l.find(" mesh=") != std::string::npos)) {
        out.insert(l);
      }
    }
    return out;
  };
  const std::multiset<std::string> want = kept(kitDumpDxfCheck(db.get(), OdDb::vAC1009));
  // Keeps the test from passing on nothing: if the filter matched no line, two empty sets would
  // compare equal.
  ASSERT_EQ(want.size(), 9u);
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ascii");
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    InfoLines info;
    odDxfWriteR12(db.get(), stream.get(), binary, &info);
    std::string reported;
    // The reports are joined so that one search covers them all. Their number is left open,
    // because the drawing may hold other entities that are reported too.
    for (const std::string& l : info.lines) reported += l + "\n";
    EXPECT_NE(reported.find("OdDbArcDimension"), std::string::npos) << reported;
    EXPECT_NE(reported.find("OdDbRadialDimensionLarge"), std::string::npos) << reported;
    OdDbDatabasePtr back = read(bytesOf(*stream));
    EXPECT_EQ(kept(kitDumpDxfCheck(back.get(), OdDb::vAC1009)), want);
  }
}

// An AC1009 file without handles (as early writers made them): every entity reads, with attributes and
// vertices; handles are given in file order below the handle seed; every paper-space block gets a layout.
TEST_F(DxfR12Test, FilesWithoutHandlesReadWhole) {
  // Two blocks stand for paper space, $PAPER_SPACE and *PAPER_SPACE0, and must yield one layout
  // each. The last LINE has group 67 set to 1, which puts it in paper space although it stands in
  // the ENTITIES section.
  const std::string file =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$TILEMODE\n70\n1\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nWALLS\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0"
      "\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n8\n0\n2\nDOOR\n70\n2\n10\n0\n20\n0\n30\n0\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n2\n31\n0\n"
      "0\nATTDEF\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\n\n3\nNumber?\n2\nNO\n70\n0\n0\nENDBLK\n8\n0\n"
      "0\nBLOCK\n8\n0\n2\n$PAPER_SPACE\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n8\n0\n"
      "0\nBLOCK\n8\n0\n2\n*PAPER_SPACE0\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n8\n0\n"
      "0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\nWALLS\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
      "0\nCIRCLE\n8\n0\n10\n5\n20\n5\n30\n0\n40\n2\n"
      "0\nINSERT\n8\n0\n66\n1\n2\nDOOR\n10\n3\n20\n4\n30\n0\n"
      "0\nATTRIB\n8\n0\n10\n3\n20\n4\n30\n0\n40\n1\n1\n12\n2\nNO\n70\n0\n0\nSEQEND\n8\n0\n"
      "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n1\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n42\n1\n0\nVERTEX\n8\n0\n10\n4\n20\n0\n30\n0\n0\nVERTEX\n8\n0\n10\n4\n20\n4"
      "\n30\n0\n0\nSEQEND\n8\n0\n"
      "0\nLINE\n8\n0\n67\n1\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
      "0\nENDSEC\n"
      // Some writers add named objects with handles of their own, which the handles given to the
      // objects above must not take.
      "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\n2\n330\n0\n100\nAcDbDictionary\n3\nACAD_GROUP\n350\n3\n"
      "0\nDICTIONARY\n5\n3\n330\n2\n100\nAcDbDictionary\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr db = read(file);
  const std::vector<OdDbObjectPtr> es = entitiesOf(db.get());
  // LINE, CIRCLE, INSERT and POLYLINE. The fifth top-level entity goes to paper space, and the
  // ATTRIB and VERTEX records go to their owners.
  ASSERT_EQ(es.size(), 4u);
  EXPECT_TRUE(OdDbLine::cast(es[0]));
  EXPECT_TRUE(OdDbCircle::cast(es[1]));
  OdDbBlockReferencePtr insert = OdDbBlockReference::cast(es[2]);
  ASSERT_TRUE(insert);
  // Group 66 on the INSERT announces attributes, which run up to the SEQEND.
  ASSERT_EQ(insert->attributeIds().size(), 1u);
  EXPECT_EQ(OdDbAttribute::cast(insert->attributeIds()[0].safeOpenObject())->textString(), OdString(u"12"));
  OdDb2dPolylinePtr p = OdDb2dPolyline::cast(es[3]);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->vertexIds().size(), 3u);
  OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject();
  EXPECT_EQ(paper->entityIds().size(), 1u);
  // Handles: unique, every one below the seed.
  std::set<OdUInt64> handles;
  // Gathers nested objects as well, since they need handles of their own: four entities, one
  // attribute and three vertices make eight to compare.
  std::vector<OdDbObjectPtr> all = es;
  for (const OdDbObjectId& id : insert->attributeIds()) all.push_back(id.safeOpenObject());
  for (const OdDbObjectId& id : p->vertexIds()) all.push_back(id.safeOpenObject());
  for (const OdDbObjectPtr& o : all) {
    // insert reports false in `second` when the handle is already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(handles.insert(o->objectId().getHandle().value()).second);
    EXPECT_LT(o->objectId().getHandle().value(), db->handseed().value());
  }
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
  // The root dictionary keeps the handle written in the file, and its entry still leads to the
  // dictionary with handle 3.
  EXPECT_EQ(nod->objectId().getHandle().value(), 2u);
  EXPECT_TRUE(OdDbDictionary::cast(nod->getAt(u"ACAD_GROUP").safeOpenObject()));
  OdDbDictionaryPtr layouts = db->getLayoutDictionaryId().safeOpenObject();
  EXPECT_TRUE(layouts->has(u"Model"));
  EXPECT_TRUE(layouts->has(u"Layout1"));
  EXPECT_TRUE(layouts->has(u"Layout2"));
  // Layout1 must belong to the active paper-space block; the other block takes Layout2.
  EXPECT_EQ(OdDbLayout::cast(layouts->getAt(u"Layout1").safeOpenObject())->getBlockTableRecordId(),
            db->getPaperSpaceId());
  // TILEMODE 1 in the header means that model space is active, so the current layout has to agree
  // with it.
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(OdDbLayout::cast(db->currentLayoutId().safeOpenObject())->getLayoutName(), OdString(u"Model"));
}

// Double-byte code pages: text in the drawing's code page (GBK 936, Big5 950) decodes, trail bytes
// that look like a backslash included; "\U+XXXX" escapes and "\M+nXXXX" escapes of the page their digit
// names decode too; an escape that decodes to nothing stays as written. Layer names decode the same way.
// Written back as AC1009 the text is in the page again, and reads back equal.
TEST_F(DxfR12Test, AsianCodePagesAndEscapes) {
  // `bytes` and `layer` are raw bytes in the code page, put into the file unchanged; `text` and
  // `layerName` are the UTF-16 they must decode to.
  struct Case {
    const char* page;
    std::string bytes;  // TEXT value in the file
    std::string layer;  // a layer name in the file
    std::u16string text;
    std::u16string layerName;
  };
  const Case cases[] = {
      {"ANSI_936", "\xD6\xD0\xCE\xC4\x81\x5C\\U+00E9\\M+5D6D0\\M+2A4E5\\M+182A0 \\M+5FFFF", "\xD6\xD0",
       u"\u4E2D\u6587\u4E57\u00E9\u4E2D\u6587\u3042 \\M+5FFFF", u"\u4E2D"},
      {"ANSI_950", "\xB3\x5C\xA5\x5C\xBB\x5C\\U+4E2D\\M+2A4A4\\M+5CEC4\\M+3C7D1", "\xB3\x5C",
       u"\u8A31\u529F\u84CB\u4E2D\u4E2D\u6587\uD55C", u"\u8A31"},
  };
  for (const Case& c : cases) {
    for (const char* version : {"AC1009", "AC1015"}) {
      SCOPED_TRACE(std::string(c.page) + " " + version);
      // The header with the code page comes before the layer table and the text, so the page is
      // known when they are decoded.
      const std::string file = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + version +
                               "\n9\n$DWGCODEPAGE\n3\n" + c.page +
                               "\n0\nENDSEC\n"
                               "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n" +
                               c.layer +
                               "\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                               "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n" +
                               c.layer + "\n10\n0\n20\n0\n30\n0\n40\n1\n1\n" + c.bytes + "\n0\nENDSEC\n0\nEOF\n";
      OdDbDatabasePtr db = read(file);
      const std::vector<OdDbObjectPtr> es = entitiesOf(db.get());
      ASSERT_EQ(es.size(), 1u);
      OdDbTextPtr t = OdDbText::cast(es[0]);
      ASSERT_TRUE(t);
      EXPECT_EQ(std::u16string(t->textString().view()), c.text);
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(t->layerId().safeOpenObject());
      EXPECT_EQ(std::u16string(layer->getName().view()), c.layerName);

      OdMemoryStreamPtr out = OdMemoryStream::createNew();
      db->writeFile(out.get(), OdDb::kDxf, OdDb::vAC1009);
      const std::string written = bytesOf(*out);
      // The first six bytes are three whole double-byte characters in both cases. Finding them
      // shows that the writer used the page and not \\U+ escapes. The rest of the value may be
      // written differently from the input, so it is compared only after reading back.
      EXPECT_NE(written.find(c.bytes.substr(0, 6)), std::string::npos);  // the page's own bytes
      OdDbDatabasePtr back = read(written);
      const std::vector<OdDbObjectPtr> again = entitiesOf(back.get());
      ASSERT_EQ(again.size(), 1u);
      EXPECT_EQ(OdDbText::cast(again[0])->textString(), t->textString());
    }
  }
}

// A drawing damaged in one place: the strict read refuses it with the DXF sequence error, the recovery
// read keeps every entity the damage does not touch (same handle, same class), in AC1015 and AC1009
// files alike.
TEST_F(DxfR12Test, RecoveryKeepsEveryIntactEntity) {
  OdDbDatabasePtr fixture = KitFixtures::entities(host);
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1009}) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    fixture->writeFile(stream.get(), OdDb::kDxf, version);
    const std::string good = bytesOf(*stream);
    // Maps handle to class name. It is filled from the undamaged file read back, not from the
    // fixture, because an AC1009 write changes the class of some entities.
    std::map<OdUInt64, std::string> all;
    OdDbDatabasePtr whole = read(good);
    for (const OdDbObjectPtr& o : entitiesOf(whole.get())) {
      all[o->objectId().getHandle().value()] = std::string(o->isA()->name().toUtf8().view());
    }
    ASSERT_GE(all.size(), 6u);
    const std::size_t entities = good.find("ENTITIES");
    // These searches depend on the exact layout of the written text: CRLF line ends and group
    // codes padded to three characters.
    const std::size_t firstLine = good.find("\r\n  0\r\nLINE\r\n", entities);
    // The marker is 2 + 3 + 2 = 7 characters long, so adding 7 gives the start of the value, here
    // the handle in hexadecimal.
    const std::size_t lineHandle = good.find("\r\n  5\r\n", firstLine) + 7;
    const OdUInt64 damaged =
        std::stoull(good.substr(lineHandle, good.find("\r\n", lineHandle) - lineHandle), nullptr, 16);
    const std::size_t coordinate = good.find("\r\n 10\r\n", firstLine) + 7;
    const std::size_t polyline = good.find("\r\n  0\r\nPOLYLINE\r\n", entities);
    const std::size_t seqend = good.find("\r\n  0\r\nSEQEND\r\n", polyline);
    const std::size_t endsec = good.find("\r\n  0\r\nENDSEC\r\n", entities);
    // Starting one before the ENDSEC marker makes the backward search skip that marker and stop at
    // the last record before it.
    const std::size_t lastEntity = good.rfind("\r\n  0\r\n", endsec - 1);
    ASSERT_NE(firstLine, std::string::npos);
    struct Case {
      const char* name;
      std::string data;
      std::set<OdUInt64> lost;  // entities the damage takes
      bool strictRefuses;
    };
    std::string badNumber = good;
    // The x in front of the digits makes the first coordinate of the line unreadable as a number.
    badNumber.insert(coordinate, "x");
    std::string badCode = good;
    // Going back 7 returns to the start of the marker, so a pair with \"ten\" as its code lands
    // before the intact group 10.
    badCode.insert(coordinate - 7, "\r\nten\r\n1");
    std::string noSeqend = good;  // AC1015 files carry lightweight polylines, without end markers
    // Cuts from the SEQEND record to the next record. Starting the search at seqend + 2 keeps it
    // from finding the SEQEND marker itself, which would erase nothing.
    if (polyline != std::string::npos) noSeqend.erase(seqend, good.find("\r\n  0\r\n", seqend + 2) - seqend);
    std::string noEndsec = good;
    // 13 characters are the marker of 7 plus the 6 of ENDSEC. The line end after the word stays
    // and now closes the line before it.
    noEndsec.erase(endsec, 13);
    std::string stray = good;
    // The inserted text begins with a line end and has none at its end, because the marker it is
    // put in front of supplies it.
    stray.insert(firstLine, "\r\n  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n2\r\n 30\r\n0");
    const Case cases[] = {
        {"bad number", badNumber, {damaged}, true}, {"bad group code", badCode, {damaged}, true},
        {"missing SEQEND", noSeqend, {}, true},     {"missing ENDSEC", noEndsec, {}, true},
        {"stray vertex", stray, {}, false},         {"truncated", good.substr(0, lastEntity + 20), {}, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (version == OdDb::vAC1009 ? " AC1009" : " AC1015"));
      // A case whose damage could not be applied leaves the data unchanged, as with the missing
      // SEQEND in a file without a POLYLINE; a strict read would rightly accept it.
      if (c.data == good) continue;
      if (c.strictRefuses) {
        try {
          read(c.data);
          // Reached only when the read does not throw. The failure is not fatal, so the recovery
          // read below is still tested.
          ADD_FAILURE() << "a strict read accepted the file";
        } catch (const OdError& error) {
          EXPECT_EQ(error.code(), eBadDxfSequence);
        }
      }
      OdDbDatabasePtr db = read(c.data, true);
      std::map<OdUInt64, std::string> got;
      for (const OdDbObjectPtr& o : entitiesOf(db.get())) {
        got[o->objectId().getHandle().value()] = std::string(o->isA()->name().toUtf8().view());
      }
      std::set<OdUInt64> lost = c.lost;
      if (std::string(c.name) == "truncated") {
        // The entity cut in two may go (or stay with what was read of it); every one before it stays.
        std::size_t kept = 0;
        // count comes first so that got[h] is evaluated only for handles that exist; the index
        // operator would otherwise add an empty entry.
        for (const auto& [h, cls] : all) kept += got.count(h) && got[h] == cls ? 1 : 0;
        // At most one entity may be missing or changed: with 8 in the whole drawing, 7 are enough.
        EXPECT_GE(kept + 1, all.size());
        continue;
      }
      // Goes through the entities of the undamaged drawing only, so extra ones that recovery makes
      // of stray data are not counted as errors.
      for (const auto& [h, cls] : all) {
        if (lost.count(h)) {
          // A damaged entity must be gone altogether, not kept with half of its values.
          EXPECT_EQ(got.count(h), 0u);
          continue;
        }
        auto it = got.find(h);
        if (it == got.end()) {
          ADD_FAILURE() << "entity " << std::hex << h << " (" << cls << ") lost";
          continue;
        }
        EXPECT_EQ(it->second, cls);
      }
    }
  }
}

// AC1012 and AC1014 files read as the AC1015 object set: their empty layout dictionary gets the layouts
// of model space and the paper-space block.
TEST_F(DxfR12Test, OlderObjectSetsGetTheirLayouts) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  for (const char* file : {"/dxf/small_r14.dxf", "/dxf/bin_dxf_r13.dxf", "/dwg/example_r14.dxf"}) {
    SCOPED_TRACE(file);
    OdDbDatabasePtr db = host.readFile(OdString::fromUtf8(root + file));
    // Makes sure that the sample really predates AC1015; otherwise the layouts could simply come
    // from the file.
    EXPECT_LT(db->originalFileVersion(), OdDb::vAC1015);
    OdDbDictionaryPtr layouts = db->getLayoutDictionaryId().safeOpenObject();
    ASSERT_TRUE(layouts->has(u"Model"));
    ASSERT_TRUE(layouts->has(u"Layout1"));
    EXPECT_EQ(OdDbLayout::cast(layouts->getAt(u"Model").safeOpenObject())->getBlockTableRecordId(),
              db->getModelSpaceId());
    EXPECT_EQ(OdDbLayout::cast(layouts->getAt(u"Layout1").safeOpenObject())->getBlockTableRecordId(),
              db->getPaperSpaceId());
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    // The link must hold both ways: the layout names its block, and the block names its layout.
    EXPECT_EQ(model->getLayoutId(), layouts->getAt(u"Model"));
  }
}

//! The paper-space viewports of `db`.
std::vector<OdDbViewportPtr> paperViewports(OdDbDatabase* db) {
  std::vector<OdDbViewportPtr> out;
  OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject();
  for (const OdDbObjectId& id : paper->entityIds()) {
    // The cast gives null for other entities, so lines or text in paper space are passed over.
    if (OdDbViewportPtr v = OdDbViewport::cast(id.safeOpenObject())) out.push_back(v);
  }
  return out;
}

// Returns names because object ids belong to one database and could not be compared between the
// source and the file read back. The set also makes the order of the list irrelevant.
std::set<std::string> frozenNames(const OdDbViewport& v) {
  OdDbObjectIdArray ids;
  v.getFrozenLayerList(ids);
  std::set<std::string> out;
  for (const OdDbObjectId& id : ids) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.safeOpenObject());
    out.insert(std::string(layer->getName().toUtf8().view()));
  }
  return out;
}

// A paper-space viewport comes back from AC1009 with its frame, number, view (centre, height, twist,
// direction, target) and the layers frozen in it, ASCII and binary; it is no longer reported as left out.
TEST_F(DxfR12Test, PaperViewportsKeepTheirView) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  std::vector<OdDbViewportPtr> before = paperViewports(db.get());
  ASSERT_EQ(before.size(), 1u);
  {
    // The inner scope releases the pointer opened for writing before the drawing is compared and
    // written.
    OdDbViewportPtr v = before[0]->objectId().safeOpenObject(OdDb::kForWrite);
    v->setTwistAngle(0.4);
    v->setViewCenter(OdGePoint2d(3.5, -2.25));
    // Deliberately not of unit length: the viewport is expected to give back the direction
    // normalized, about (0, -0.707, 0.707).
    v->setViewDirection(OdGeVector3d(0, -1, 1));
    v->setViewTarget(OdGePoint3d(4, 5, 6));
    v->setSnapOn();
  }
  const OdDbViewport& want = *before[0];
  // Confirms that the source has frozen layers at all; with an empty list the comparison at the
  // end would prove nothing.
  ASSERT_EQ(frozenNames(want), (std::set<std::string>{"Hidden", "Walls"}));
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ascii");
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    InfoLines info;
    odDxfWriteR12(db.get(), stream.get(), binary, &info);
    // Other entities of this drawing may be reported, so each line is checked for the viewport
    // class instead of expecting no lines.
    for (const std::string& l : info.lines) EXPECT_EQ(l.find("OdDbViewport"), std::string::npos) << l;
    OdDbDatabasePtr back = read(bytesOf(*stream));
    std::vector<OdDbViewportPtr> got = paperViewports(back.get());
    ASSERT_EQ(got.size(), 1u);
    const OdDbViewport& v = *got[0];
    // Properties that the test did not set are compared with the source viewport, those it set
    // mostly with the literal values from above.
    EXPECT_EQ(v.centerPoint(), want.centerPoint());
    EXPECT_DOUBLE_EQ(v.width(), want.width());
    EXPECT_DOUBLE_EQ(v.height(), want.height());
    EXPECT_EQ(v.number(), want.number());
    EXPECT_TRUE(v.isOn());
    EXPECT_NEAR(v.viewCenter().x, 3.5, 1e-12);
    EXPECT_NEAR(v.viewCenter().y, -2.25, 1e-12);
    EXPECT_DOUBLE_EQ(v.viewHeight(), want.viewHeight());
    EXPECT_NEAR(v.twistAngle(), 0.4, 1e-12);
    EXPECT_NEAR((v.viewDirection() - OdGeVector3d(0, -1, 1).normal()).length(), 0, 1e-12);
    EXPECT_EQ(v.viewTarget(), OdGePoint3d(4, 5, 6));
    EXPECT_TRUE(v.isSnapOn());
    EXPECT_EQ(v.isGridOn(), want.isGridOn());
    EXPECT_EQ(frozenNames(v), frozenNames(want));
    // The view data is the viewport's own: it does not stay behind as extended data.
    EXPECT_TRUE(v.xData().isNull());
  }
}

}  // namespace
