// One drawing holding one entity of every class (a block with an attribute definition, inserted with
// an attribute; polylines with their vertices; images bound to a definition), dumped against a reviewed
// golden file. On a mismatch the dump is written beside the golden file as *.out for review.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbText.h"
#include "kit/OdDbViewport.h"
#include "kit/testing/KitDump.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds the drawing from top to bottom in one test, turns the whole database into text with
// kitDump and compares that text with the golden file as a single string. The member `space` has
// to be opened before the first call of `add`, which appends through it. Entities that own others
// (the insert, the vertex polylines and the meshes) are added first and given their parts
// afterwards. Many entities keep the values they were created with, so a changed default that the
// dump prints is a mismatch too, and the golden file has to change with it.
class EntitiesDumpTest : public KitDbTest {
 protected:
  OdDbObjectId add(OdDbEntity* entity) { return space->appendOdDbEntity(entity); }
  OdDbBlockTableRecordPtr space;
};

TEST_F(EntitiesDumpTest, OneEntityOfEveryClassMatchesGolden) {
  // A block "DOOR" with a line and an attribute definition.
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
  door->setName(u"DOOR");
  // The id is kept for the insert and the multiple insert below, which both refer to this block.
  const OdDbObjectId doorId = blocks->add(door.get());
  OdDbLinePtr jamb = OdDbLine::createObject();
  jamb->setEndPoint({0, 2, 0});
  door->appendOdDbEntity(jamb.get());
  OdDbAttributeDefinitionPtr attdef = OdDbAttributeDefinition::createObject();
  // The attribute attached to the insert further down carries the same tag, which is how a
  // definition and its attribute are matched.
  attdef->setTag(u"NUMBER");
  attdef->setPrompt(u"Door number");
  attdef->setHeight(0.25);
  door->appendOdDbEntity(attdef.get());

  space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));

  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint({1, 2, 0});
  line->setEndPoint({4, 6, 0});
  // Only this line takes its common properties from the database header; the other entities keep
  // those they were created with.
  line->setDatabaseDefaults(db);
  add(line.get());
  OdDbXlinePtr xline = OdDbXline::createObject();
  // The setter brings the direction to unit length: (1, 1, 0) becomes about (0.707, 0.707, 0), and
  // the ray's (0, -3, 0) below becomes (0, -1, 0).
  xline->setUnitDir({1, 1, 0});
  add(xline.get());
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint({2, 0, 0});
  ray->setUnitDir({0, -3, 0});
  add(ray.get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter({5, 5, 0});
  circle->setRadius(2);
  add(circle.get());
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(1);
  arc->setStartAngle(0);
  arc->setEndAngle(1.5707963267948966);
  add(arc.get());
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // The major radius is 3 and the ratio 0.5, so the minor radius is 1.5. Without angles the
  // ellipse is a full one.
  ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {3, 0, 0}, 0.5);
  add(ellipse.get());
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition({7, 8, 9});
  add(point.get());
  OdDbSolidPtr solid = OdDbSolid::createObject();
  OdDbTracePtr trace = OdDbTrace::createObject();
  OdDbFacePtr face = OdDbFace::createObject();
  for (int i = 0; i < 4; ++i) {
    // The corners run row by row, not around the square: (0,0), (1,0), (0,1), (1,1). The trace
    // lies two units to the right, and the face gets the heights 0 to 3, which still form a plane,
    // z = x + 2y.
    const OdGePoint3d corner(i % 2, i / 2, 0);
    solid->setPointAt(i, corner);
    trace->setPointAt(i, corner + OdGeVector3d(2, 0, 0));
    face->setVertexAt(i, corner + OdGeVector3d(0, 0, i));
  }
  add(solid.get());
  add(trace.get());
  add(face.get());
  OdDbShapePtr shape = OdDbShape::createObject();
  shape->setPosition({1, 1, 0});
  shape->setSize(0.5);
  shape->setName(u"BOX");
  add(shape.get());
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition({0, -2, 0});
  text->setHeight(0.5);
  text->setTextString(u"Hall");
  add(text.get());
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setLocation({0, -4, 0});
  mtext->setTextHeight(0.25);
  mtext->setWidth(4);
  // The doubled backslash is one character in the string, so the contents hold the MText paragraph
  // break \P between "Two" and "lines".
  mtext->setContents(u"Two\\Plines");
  add(mtext.get());

  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(doorId);
  insert->setPosition({10, 0, 0});
  insert->setRotation(1.5707963267948966);
  add(insert.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setTag(u"NUMBER");
  attribute->setTextString(u"12");
  attribute->setPosition({10, 1, 0});
  // The insert has to be in model space by now, since an insert without a database refuses
  // attributes.
  insert->appendAttribute(attribute.get());
  OdDbMInsertBlockPtr minsert = OdDbMInsertBlock::createObject();
  minsert->setBlockTableRecord(doorId);
  // Two rows by three columns stand for six doors in a single entity.
  minsert->setRows(2);
  minsert->setColumns(3);
  add(minsert.get());
  OdDbTablePtr table = OdDbTable::createObject();
  add(table.get());

  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, {0, 0});
  // The bulge 1.0 belongs to the segment that starts here. A bulge is the tangent of a quarter of
  // the arc's angle, so 1 is a half circle, from (4, 0) through (5, 1) to (4, 2).
  polyline->addVertexAt(1, {4, 0}, 1.0);
  polyline->addVertexAt(2, {4, 2});
  polyline->setClosed(true);
  add(polyline.get());
  OdDb2dPolylinePtr poly2d = OdDb2dPolyline::createObject();
  // The polyline joins model space before its vertices, which are objects of their own and so get
  // an owner that is already in the database. The 3D polyline and both meshes below follow the
  // same order.
  add(poly2d.get());
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)}) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(p);
    poly2d->appendVertex(vertex.get());
  }
  OdDb3dPolylinePtr poly3d = OdDb3dPolyline::createObject();
  add(poly3d.get());
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 1), OdGePoint3d(1, 2, 3)}) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(p);
    poly3d->appendVertex(vertex.get());
  }
  OdDbPolyFaceMeshPtr polyface = OdDbPolyFaceMesh::createObject();
  add(polyface.get());
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)}) {
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
    vertex->setPosition(p);
    polyface->appendVertex(vertex.get());
  }
  OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
  // Slots count from 0 but vertex numbers count from 1, in the order of the vertices appended
  // above. The minus sign of -3 still names vertex 3 and marks the edge that starts there as
  // invisible.
  record->setVertexAt(0, 1);
  record->setVertexAt(1, 2);
  record->setVertexAt(2, -3);
  polyface->appendFaceRecord(record.get());
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  // The sizes must agree with the vertices appended below: 1 times 2 gives the two points of the
  // loop.
  mesh->setMSize(1);
  mesh->setNSize(2);
  add(mesh.get());
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0)}) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
    vertex->setPosition(p);
    mesh->appendVertex(vertex.get());
  }

  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setFitData({{0, 0, 0}, {1, 1, 0}, {3, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  add(spline.get());
  OdDbHelixPtr helix = OdDbHelix::createObject();
  add(helix.get());

  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, u"SOLID");
  // The four corners of a 4 by 3 rectangle, with the first not repeated at the end; the array of
  // doubles stays empty.
  hatch->appendLoop(1 | 2, OdGePoint2dArray{{0, 0}, {4, 0}, {4, 3}, {0, 3}}, OdGeDoubleArray{});
  add(hatch.get());

  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  rotated->setDimensionStyle(db->getDIMSTYLE());
  rotated->setTextPosition({2, 1, 0});
  // The text <> stands for the measured value, here the distance of 4 between the two extension
  // line points.
  rotated->setDimensionText(u"<>");
  rotated->setXLine1Point({0, 0, 0});
  rotated->setXLine2Point({4, 0, 0});
  rotated->setDimLinePoint({4, 1, 0});
  add(rotated.get());
  // Converting each pointer to the base class lets one list hold eight different dimension
  // classes. They are added as created; only the rotated dimension above gets points and a style.
  for (OdDbDimensionPtr kind :
       {OdDbDimensionPtr(OdDbAlignedDimension::createObject()),
        OdDbDimensionPtr(OdDb3PointAngularDimension::createObject()),
        OdDbDimensionPtr(OdDb2LineAngularDimension::createObject()),
        OdDbDimensionPtr(OdDbDiametricDimension::createObject()), OdDbDimensionPtr(OdDbRadialDimension::createObject()),
        OdDbDimensionPtr(OdDbOrdinateDimension::createObject()), OdDbDimensionPtr(OdDbArcDimension::createObject()),
        OdDbDimensionPtr(OdDbRadialDimensionLarge::createObject())}) {
    add(kind.get());
  }

  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex({0, 0, 0});
  leader->appendVertex({2, 1, 0});
  add(leader.get());
  OdDbFcfPtr fcf = OdDbFcf::createObject();
  fcf->setLocation({3, 3, 0});
  // In the stored string \Fgdt; switches to the GDT symbol font for the letter j, and %%v starts
  // the next compartment of the frame, which holds 0.1.
  fcf->setText(u"{\\Fgdt;j}%%v0.1");
  add(fcf.get());
  OdDbMLeaderPtr mleader = OdDbMLeader::createObject();
  add(mleader.get());

  OdDbDictionaryPtr images =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).safeOpenObject(OdDb::kForWrite));
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  def->setSourceFileName(u"plan.png");
  def->setSize({640, 480});
  // Filing the definition in the image dictionary brings it into the database. This has to come
  // before the image asks for its id.
  images->setAt(u"plan", def);
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setImageDefId(def->objectId());
  // The two vectors span the whole image, so 6.4 by 4.8 units over 640 by 480 pixels makes a pixel
  // 0.01 units wide and high.
  image->setOrientation({0, 0, 0}, {6.4, 0, 0}, {0, 4.8, 0});
  // Clip corners are in pixels with pixel centres on whole numbers, hence the halves: -0.5 to
  // 319.5 is 320 pixels and -0.5 to 239.5 is 240, a quarter of the image.
  image->setClipBoundary(OdDbRasterImage::kRect, {{-0.5, -0.5}, {319.5, 239.5}});
  add(image.get());
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setBoundary({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}});
  add(wipeout.get());

  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setCenterPoint({5, 4, 0});
  viewport->setWidth(8);
  viewport->setHeight(6);
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite));
  // The viewport goes to paper space, so it cannot pass through `add`, which appends to model
  // space.
  paper->appendOdDbEntity(viewport.get());

  OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
  // The corners go row by row: top left, top right, bottom left, bottom right.
  frame->setPosition({{0, 2, 0}, {3, 2, 0}, {0, 0, 0}, {3, 0, 0}});
  add(frame.get());
  OdDbMlinePtr mline = OdDbMline::createObject();
  mline->setStyle(db->getCMLSTYLE());
  mline->appendSeg({0, 0, 0});
  mline->appendSeg({5, 0, 0});
  add(mline.get());

  // The temporary smart pointer lives until the end of the full statement, so the raw pointer
  // stays valid throughout the append. These three are added without any geometry.
  add(OdDbRegion::createObject().get());
  add(OdDb3dSolid::createObject().get());
  add(OdDbBody::createObject().get());
  OdDbArcAlignedTextPtr arcText = OdDbArcAlignedText::createObject();
  arcText->setTextString(u"ARC");
  add(arcText.get());
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  proxy->setOriginalClass(u"AcDbWidget", u"WIDGET", u"Widgets 1.0", 1);
  add(proxy.get());
  OdDbUnsupportedEntityPtr unsupported = OdDbUnsupportedEntity::createObject();
  unsupported->setDxfName(u"MESH");
  add(unsupported.get());

  const std::string dump = kitDump(db);
  const std::string path = std::string(KIT_ENTITIES_TEST_DATA) + "/entities.golden.txt";
  std::ostringstream golden;
  // Both files are handled in binary mode, so line endings count in the comparison. If the golden
  // file does not open, its text stays empty, the dump differs and the .out file is written, which
  // can serve as a first golden file after a review.
  golden << std::ifstream(path, std::ios::binary).rdbuf();
  if (dump != golden.str()) {
    std::ofstream(path + ".out", std::ios::binary) << dump;
  }
  EXPECT_EQ(dump, golden.str()) << "see " << path << ".out";
}

}  // namespace
