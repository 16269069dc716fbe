// Polylines: bulge extents against dense sampling, the width rule, transformation, the conversion from a
// 2D polyline (success keeps the handle, refusal changes nothing) and the explode of meshes.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSolid.h"
#include "kit/OdGePlane.h"

#include <cmath>
#include <numbers>

namespace {

// Checks polyline geometry against an independent calculation, and conversion and mesh explosion
// against a drawing. The two geometry tests share one closed shape from sample() and walk it with
// segmentPoint(), which uses just the stored vertices, bulges, normal and elevation, so an error
// in the tested extents or transformation is not repeated in the expected points. The conversion
// and mesh tests append their sources to model space before filling them, because identity,
// ownership and child vertices matter there. Refusal cases check both the error code and that the
// objects involved stay as they were.
class PolylineTest : public KitDbTest {
 protected:
  // Opens the record for write on each call, since callers append entities through the returned
  // pointer.
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
};

// A point along segment i of a lightweight polyline at fraction f, computed from the bulge directly
// (arc through the end points with the included angle 4·atan(bulge)), in WCS.
OdGePoint3d segmentPoint(const OdDbPolyline& pl, unsigned int i, double f) {
  OdGePoint2d a, b;
  pl.getPointAt(i, a);
  // The modulo supplies the closing segment: with four vertices, segment 3 runs from vertex 3 back
  // to vertex 0.
  pl.getPointAt((i + 1) % pl.numVerts(), b);
  const double bulge = pl.getBulgeAt(i);
  OdGePoint2d p;
  if (bulge == 0.0) {
    p = a + (b - a) * f;
  } else {
    // Rotate a about the centre by f·θ; the centre lies where both ends are at the same distance and the
    // chord subtends θ.
    const double theta = 4 * std::atan(bulge);
    // The end points must differ, because the chord length is a divisor below.
    const double chord = (b - a).length();
    // Half the included angle lies strictly between 0 and π for a finite non-zero bulge, so the
    // sine is positive and r is too.
    const double r = chord / (2 * std::sin(std::fabs(theta) / 2));
    const OdGeVector2d u = (b - a) / chord;
    const OdGeVector2d left(-u.y, u.x);
    // For a half circle r equals chord / 2 and the difference is zero; the clamp keeps rounding
    // from handing sqrt a negative number.
    const double h = std::sqrt(std::max(0.0, r * r - chord * chord / 4));
    // The centre lies left of the chord for a counter-clockwise arc under a half circle and for a
    // clockwise one over it, otherwise right. Bulge -2.5 gives θ ≈ -4.76: |θ| < π and θ > 0 are
    // both false, hence equal, so the side is +1, left.
    const double side = (std::fabs(theta) < std::numbers::pi) == (theta > 0) ? 1.0 : -1.0;
    const OdGePoint2d c = a + (b - a) * 0.5 + left * (side * h);
    // The sign of θ carries the direction, so f = 0 gives a and f = 1 gives b for clockwise arcs
    // as well.
    const double phi = f * theta;
    const OdGeVector2d v = a - c;
    p = c + OdGeVector2d(v.x * std::cos(phi) - v.y * std::sin(phi), v.x * std::sin(phi) + v.y * std::cos(phi));
  }
  return OdGeMatrix3d::planeToWorld(pl.normal()) * OdGePoint3d(p.x, p.y, pl.elevation());
}

// Mixes the bulge cases in one closed outline: a counter-clockwise arc, a clockwise arc over a
// half circle, a straight segment and a closing half circle. The non-zero elevation makes a
// mistake in applying the normal show up in the world coordinates.
OdDbPolylinePtr sample(const OdGeVector3d& normal) {
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->setNormal(normal);
  pl->setElevation(1.5);
  pl->addVertexAt(0, {0, 0}, 0.7);
  pl->addVertexAt(1, {4, 1}, -2.5);  // more than a half circle, clockwise
  pl->addVertexAt(2, {3, 4}, 0.0);
  pl->addVertexAt(3, {-1, 3}, 1.0);  // a half circle
  pl->setClosed(true);
  return pl;
}

TEST_F(PolylineTest, BulgeExtentsAgreeWithDenseSampling) {
  for (const OdGeVector3d& normal : {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, -1), OdGeVector3d(1, 2, 2)}) {
    OdDbPolylinePtr pl = sample(normal);
    OdGeExtents3d ext;
    ASSERT_EQ(pl->getGeomExtents(ext), eOk);
    OdGeExtents3d sampled;
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      // Samples lie on the curve and can miss an extreme only by a sliver. The widest step is
      // about 4.76 / 20000 rad on a radius of about 2.29, which leaves a gap near 2e-8, well under
      // the 1e-6 tolerance.
      for (int k = 0; k <= 20000; ++k) {
        sampled.addPoint(segmentPoint(*pl, i, k / 20000.0));
      }
    }
    for (unsigned int k = 0; k < 3; ++k) {
      EXPECT_NEAR(ext.minPoint()[k], sampled.minPoint()[k], 1e-6) << k;
      EXPECT_NEAR(ext.maxPoint()[k], sampled.maxPoint()[k], 1e-6) << k;
    }
  }
  // Without vertices there is nothing to bound, so the call reports an error instead of returning
  // empty extents.
  EXPECT_EQ(OdDbPolyline::createObject()->getGeomExtents(*std::make_unique<OdGeExtents3d>()), eNotApplicable);
}

TEST_F(PolylineTest, TransformationMovesEverySegmentPoint) {
  // The first matrix scales, then rotates out of the plane; the second is a mirror, which reverses
  // handedness and so tests that bulges and normal stay consistent with each other.
  const OdGeMatrix3d ms[] = {
      OdGeMatrix3d::rotation(0.9, OdGeVector3d(1, 1, 0), OdGePoint3d(2, 0, 1)) * OdGeMatrix3d::scaling(2.0),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0.5, 0)))};
  for (const OdGeMatrix3d& m : ms) {
    OdDbPolylinePtr pl = sample({0, 0, 1});
    pl->setWidthsAt(0, 0.5, 1.0);
    std::vector<OdGePoint3d> before;
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      for (int k = 0; k <= 8; ++k) {
        // Collected before transformBy, which changes the polyline in place. Comparing at equal
        // fractions later also proves that vertex order and arc direction survive, not just the
        // outline.
        before.push_back(m * segmentPoint(*pl, i, k / 8.0));
      }
    }
    ASSERT_EQ(pl->transformBy(m), eOk);
    std::size_t n = 0;
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      for (int k = 0; k <= 8; ++k) {
        EXPECT_NEAR(segmentPoint(*pl, i, k / 8.0).distanceTo(before[n++]), 0.0, 1e-9);
      }
    }
    double s = 0, e = 0;
    pl->getWidthsAt(0, s, e);
    // The ratio 1.0 / 0.5 = 2 does not depend on the scale factor, so one check serves both
    // matrices.
    EXPECT_NEAR(e / s, 2.0, 1e-12);
  }
  OdDbPolylinePtr pl = sample({0, 0, 1});
  // A bulge can describe only circular arcs, and unequal scaling would turn them into elliptical
  // ones.
  EXPECT_EQ(pl->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eNotApplicable);
}

TEST_F(PolylineTest, WidthRule) {
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, {0, 0});
  pl->addVertexAt(1, {1, 0}, 0.0, -3.0, 2.0);
  // Starting at 9 shows that the getter really writes both values, zeros included.
  double s = 9, e = 9;
  pl->getWidthsAt(0, s, e);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(e, 0.0);
  pl->getWidthsAt(1, s, e);
  // The negative start width -3 reads back as 0, while the valid end width beside it is kept.
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(e, 2.0);
  EXPECT_TRUE(pl->hasWidth());
  pl->setWidthsAt(1, -1, 0);
  EXPECT_FALSE(pl->hasWidth());
  // With two vertices, index 2 would append; 3 would leave a gap and is refused.
  EXPECT_EQ(odErrorOf([&] { pl->addVertexAt(3, {0, 0}); }), eInvalidIndex);
  EXPECT_EQ(odErrorOf([&] { pl->getBulgeAt(2); }), eInvalidIndex);
}

TEST_F(PolylineTest, ConvertFromAPlain2dPolylineKeepsItsHandle) {
  db->newRegApp(u"APP");
  OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
  // Appending comes first because it gives the old polyline the id and handle that the conversion
  // must carry over.
  const OdDbObjectId id = modelSpace()->appendOdDbEntity(old.get());
  const OdDbHandle handle = old->getDbHandle();
  old->setElevation(2.0);
  old->setNormal({0, 0, -1});
  old->makeClosed();
  old->setColorIndex(4);
  // Extended data opens with a 1001 item naming a registered application, hence the newRegApp call
  // above.
  OdResBufPtr xdata = OdResBuf::newRb(1001, u"APP");
  xdata->setNext(OdResBuf::newRb(1000, u"kept"));
  old->setXData(xdata.get());
  old->createExtensionDictionary();
  const OdDbObjectId dictionary = old->extensionDictionary();
  std::vector<OdDbObjectId> vertexIds;
  const OdGePoint3d points[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(points[i]);
    v->setBulge(i == 1 ? 0.5 : 0.0);
    v->setStartWidth(0.1 * i);
    vertexIds.push_back(old->appendVertex(v.get()));
  }

  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  ASSERT_EQ(pl->convertFrom(old.get(), true), eOk);
  // The new polyline was never appended; it takes over the old one's id, so existing references
  // now open the new object, and the old one is left without an id.
  EXPECT_EQ(pl->objectId(), id);
  EXPECT_EQ(pl->getDbHandle(), handle);
  EXPECT_EQ(id.safeOpenObject().get(), static_cast<OdDbObject*>(pl.get()));
  EXPECT_EQ(pl->ownerId(), db->getModelSpaceId());
  EXPECT_TRUE(old->objectId().isNull());
  EXPECT_EQ(pl->numVerts(), 3u);
  EXPECT_EQ(pl->getBulgeAt(1), 0.5);
  double s = 0, e = 0;
  pl->getWidthsAt(2, s, e);
  EXPECT_NEAR(s, 0.2, 1e-15);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_EQ(pl->elevation(), 2.0);
  EXPECT_EQ(pl->normal(), OdGeVector3d(0, 0, -1));
  EXPECT_EQ(pl->colorIndex(), 4);
  ASSERT_TRUE(pl->xData(u"APP"));
  EXPECT_EQ(pl->xData(u"APP")->next()->getString(), OdString(u"kept"));
  EXPECT_EQ(pl->extensionDictionary(), dictionary);
  // The lightweight polyline stores its vertices itself, so the old vertex objects are erased.
  for (const OdDbObjectId& v : vertexIds) {
    EXPECT_TRUE(v.isErased());
  }
  const auto& ids = modelSpace()->entityIds();
  // Exactly one entry means the id was neither dropped from the block's list nor appended a second
  // time.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1);
}

TEST_F(PolylineTest, ConvertFromRefusesFittedAndForeignSources) {
  auto make = [&](OdDb::Poly2dType type, OdDb::Vertex2dType vertexType) {
    OdDb2dPolylinePtr poly = OdDb2dPolyline::createObject();
    modelSpace()->appendOdDbEntity(poly.get());
    poly->setPolyType(type);
    for (int i = 0; i < 2; ++i) {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      v->setPosition({double(i), 0, 0});
      v->setVertexType(i == 1 ? vertexType : OdDb::k2dVertex);
      poly->appendVertex(v.get());
    }
    return poly;
  };
  // Each of these three sources has a single reason for refusal: the polyline type alone, or the
  // type of its second vertex alone.
  OdDb2dPolylinePtr fitted = make(OdDb::k2dFitCurvePoly, OdDb::k2dVertex);
  OdDb2dPolylinePtr withFitVertex = make(OdDb::k2dSimplePoly, OdDb::k2dSplineFitVertex);
  OdDb2dPolylinePtr withControlVertex = make(OdDb::k2dSimplePoly, OdDb::k2dSplineCtlVertex);
  OdDbFacePtr face = OdDbFace::createObject();
  for (OdDbEntity* source : {static_cast<OdDbEntity*>(fitted.get()), static_cast<OdDbEntity*>(withFitVertex.get()),
                             static_cast<OdDbEntity*>(withControlVertex.get()), static_cast<OdDbEntity*>(face.get()),
                             static_cast<OdDbEntity*>(nullptr)}) {
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    EXPECT_EQ(pl->convertFrom(source, true), eNotApplicable);
    EXPECT_EQ(pl->numVerts(), 0u);
    EXPECT_TRUE(pl->objectId().isNull());
  }
  // A refused source keeps its place in the database, even though the call asked for the identity
  // to be transferred.
  EXPECT_FALSE(fitted->objectId().isNull());
}

TEST_F(PolylineTest, MeshesExplodeIntoFaces) {
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  modelSpace()->appendOdDbEntity(mesh.get());
  mesh->setMSize(3);
  mesh->setNSize(2);
  for (int i = 0; i < 3; ++i) {
    // Vertices are appended row by row with N running fastest, so row i, column j sits at (j, i,
    // i·j).
    for (int j = 0; j < 2; ++j) {
      OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
      v->setPosition({double(j), double(i), double(i * j)});
      mesh->appendVertex(v.get());
    }
  }
  OdRxObjectPtrArray parts;
  ASSERT_EQ(mesh->explode(parts), eOk);
  // An open mesh yields (M-1)·(N-1) = 2·1 faces; closing it in M adds one more row of faces,
  // giving 3.
  EXPECT_EQ(parts.length(), 2u);
  mesh->makeMClosed();
  parts.resize(0);
  ASSERT_EQ(mesh->explode(parts), eOk);
  EXPECT_EQ(parts.length(), 3u);
  OdDbFacePtr last = OdDbFace::cast(parts[2]);
  ASSERT_TRUE(last);
  OdGePoint3d p;
  last->getVertexAt(2, p);
  EXPECT_EQ(p, OdGePoint3d(1, 0, 0));  // wraps to the first row

  OdDbPolyFaceMeshPtr faces = OdDbPolyFaceMesh::createObject();
  modelSpace()->appendOdDbEntity(faces.get());
  for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)}) {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(q);
    faces->appendVertex(v.get());
  }
  OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
  record->setVertexAt(0, 1);
  // Face indices count from 1, and a negative one names the same vertex but hides the edge
  // starting there: -2 is vertex 2 with edge 1 invisible.
  record->setVertexAt(1, -2);
  record->setVertexAt(2, 3);
  faces->appendFaceRecord(record.get());
  OdDbFaceRecordPtr broken = OdDbFaceRecord::createObject();
  broken->setVertexAt(0, 1);
  broken->setVertexAt(1, 2);
  // Vertex 9 does not exist among three. The record still counts in numFaces, but explode leaves
  // it out and yields one face.
  broken->setVertexAt(2, 9);
  faces->appendFaceRecord(broken.get());
  EXPECT_EQ(faces->numVertices(), 3);
  EXPECT_EQ(faces->numFaces(), 2);
  parts.resize(0);
  ASSERT_EQ(faces->explode(parts), eOk);
  ASSERT_EQ(parts.length(), 1u);
  OdDbFacePtr face = OdDbFace::cast(parts[0]);
  EXPECT_TRUE(face->isEdgeVisibleAt(0));
  EXPECT_FALSE(face->isEdgeVisibleAt(1));
  face->getVertexAt(3, p);
  EXPECT_EQ(p, OdGePoint3d(0, 1, 0));  // a triangle repeats its last corner
}

}  // namespace
