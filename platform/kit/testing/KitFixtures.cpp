// The shared fixture databases (see KitFixtures.h).
#include "KitFixtures.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdResBuf.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace {

// Builds drawings in memory whose contents are fixed, for tests to dump, write and compare. Each
// public builder creates its database through the given host or extends another builder's:
// entities() and annotations() start from tables(), and dictionaries() starts from entities().
// Later steps find earlier ones by record name or by position in model space, so names and the
// order of appending are part of the contract. Objects are in general filed in their table,
// dictionary or block before something else refers to their id.
OdDbObjectId addRecord(OdDbObjectId tableId, const OdDbSymbolTableRecordPtr& record, const OdString& name) {
  record->setNameUnchecked(name);
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  return table->add(record);
}

//! Files the entity in the block as it is, with the properties its caller gave it.
OdDbObjectId appendAsSet(OdDbObjectId block, const OdDbEntityPtr& entity) {
  // The owning block is opened for writing just for this call, so callers hold an id and not an
  // open block.
  OdDbBlockTableRecordPtr owner = block.safeOpenObject(OdDb::kForWrite);
  return owner->appendOdDbEntity(entity.get());
}

//! Gives the entity the drawing's current layer, colour, linetype and scale, then files it in the block.
OdDbObjectId append(OdDbDatabase& db, OdDbObjectId block, const OdDbEntityPtr& entity) {
  // This replaces a layer, colour, linetype or scale set earlier. An entity that needs its own
  // values must set them after the defaults and go through appendAsSet.
  entity->setDatabaseDefaults(&db);
  return appendAsSet(block, entity);
}

OdDbObjectId recordOf(OdDbObjectId tableId, const OdString& name) {
  // Opened for reading only; a caller that wants to change the record opens the returned id
  // itself.
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  return table->getAt(name);
}

}  // namespace

namespace KitFixtures {

OdDbDatabasePtr tables(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = host.createDatabase();
  // Registered first because the extended data on "Walls" below names this application, and such
  // data must name a registered one.
  addRecord(db->getRegAppTableId(), OdDbRegAppTableRecord::createObject(), u"KV_FIXTURE");

  OdDbTextStyleTableRecordPtr mono = OdDbTextStyleTableRecord::createObject();
  // "Mono" pairs a stroke font with a big font. The "Marked" linetype takes its id, and the text
  // fixtures look it up by name.
  mono->setFileName(u"romans.shx");
  mono->setBigFontFileName(u"gbcbig.shx");
  mono->setTextSize(2.5);
  const OdDbObjectId monoId = addRecord(db->getTextStyleTableId(), mono, u"Mono");
  OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
  // A style flagged as a shape file supplies shapes rather than letters; the "Marked" linetype
  // draws one from it.
  shapes->setIsShapeFile(true);
  shapes->setFileName(u"ltshapes.shx");
  const OdDbObjectId shapesId = addRecord(db->getTextStyleTableId(), shapes, u"Shapes");
  OdDbTextStyleTableRecordPtr sans = OdDbTextStyleTableRecord::createObject();
  sans->setFont(u"Arial", true, false, 0, 34);
  sans->setXScale(0.8);
  addRecord(db->getTextStyleTableId(), sans, u"Sans");

  OdDbLinetypeTableRecordPtr dashDot = OdDbLinetypeTableRecord::createObject();
  dashDot->setComments(u"Dash dot __ . __ .");
  dashDot->setNumDashes(4);
  // Positive values are dashes, negative ones gaps and zero a dot. The lengths without their
  // signs, 0.5 + 0.25 + 0 + 0.25, give the pattern length 1.0 set below.
  const double dashes[4] = {0.5, -0.25, 0.0, -0.25};
  for (int i = 0; i < 4; ++i) {
    dashDot->setDashLengthAt(i, dashes[i]);
  }
  dashDot->setPatternLength(1.0);
  const OdDbObjectId dashDotId = addRecord(db->getLinetypeTableId(), dashDot, u"DashDot");
  OdDbLinetypeTableRecordPtr marked = OdDbLinetypeTableRecord::createObject();
  // The count is set before any element is addressed. The element lengths 0.5, 0.2 and 0.3 again
  // add up to 1.0. The first gap carries a shape by number and the second the text "GAS", so both
  // kinds of complex element occur in one linetype.
  marked->setNumDashes(3);
  marked->setDashLengthAt(0, 0.5);
  marked->setDashLengthAt(1, -0.2);
  marked->setShapeStyleAt(1, shapesId);
  marked->setShapeNumberAt(1, 132);
  marked->setShapeScaleAt(1, 0.1);
  marked->setDashLengthAt(2, -0.3);
  marked->setShapeStyleAt(2, monoId);
  marked->setTextAt(2, u"GAS");
  marked->setShapeOffsetAt(2, OdGeVector2d(-0.1, -0.05));
  marked->setShapeRotationAt(2, 0.0);
  marked->setPatternLength(1.0);
  addRecord(db->getLinetypeTableId(), marked, u"Marked");

  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setColor(OdCmColor::fromIndex(1));
  // Refers to the linetype by id, so "DashDot" has to be in its table by now.
  walls->setLinetypeObjectId(dashDotId);
  walls->setDescription(u"Outer walls");
  const OdDbObjectId wallsId = addRecord(db->getLayerTableId(), walls, u"Walls");
  // Group 1001 names the application and opens its section; the 1000 string after it is that
  // application's data.
  OdResBufPtr xdata = OdResBuf::newRb(1001, u"KV_FIXTURE");
  xdata->setNext(OdResBuf::newRb(1000, u"fire rating 90"));
  wallsId.safeOpenObject(OdDb::kForWrite)->setXData(xdata.get());
  OdDbLayerTableRecordPtr hidden = OdDbLayerTableRecord::createObject();
  // All three switches are set at once, so a reader that mixes them up or drops one shows a
  // difference only if each is reported separately.
  hidden->setIsOff(true);
  hidden->setIsFrozen(true);
  hidden->setIsLocked(true);
  addRecord(db->getLayerTableId(), hidden, u"Hidden");

  OdDbDimStyleTableRecordPtr arch = OdDbDimStyleTableRecord::createObject();
  addRecord(db->getDimStyleTableId(), arch, u"Arch");
  // The style is filed with its defaults and then reopened by name, so the arrow block's name and
  // the scale are set on a record that already belongs to the database.
  OdDbDimStyleTableRecordPtr archWritable = recordOf(db->getDimStyleTableId(), u"Arch").safeOpenObject(OdDb::kForWrite);
  archWritable->setDimblk(u"_ArchTick");
  archWritable->setDimscale(2.0);
  return db;
}

OdDbDatabasePtr blocks(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
  // An origin away from zero makes the insert's transform depend on it: the block point (1, 2, 0)
  // is the one that lands on the insertion point.
  door->setOrigin(OdGePoint3d(1, 2, 0));
  const OdDbObjectId doorId = addRecord(db->getBlockTableId(), door, u"Door");
  for (const auto& [from, to] :
       {std::pair{OdGePoint3d(0, 0, 0), OdGePoint3d(0, 2, 0)}, std::pair{OdGePoint3d(0, 2, 0), OdGePoint3d(1, 2, 0)}}) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    append(*db, doorId, line);
  }
  // An anonymous block, marked by the leading asterisk of its name, that no insert in this drawing
  // refers to.
  const OdDbObjectId anonymousId = addRecord(db->getBlockTableId(), OdDbBlockTableRecord::createObject(), u"*U1");
  OdDbCirclePtr mark = OdDbCircle::createObject();
  mark->setRadius(0.5);
  append(*db, anonymousId, mark);
  OdDbBlockTableRecordPtr site = OdDbBlockTableRecord::createObject();
  // The external reference consists of the flag and the path; no entities are added to it here.
  site->setIsFromExternalReference(true);
  site->setPathName(u"site.dwg");
  addRecord(db->getBlockTableId(), site, u"Site");

  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(doorId);
  insert->setPosition(OdGePoint3d(10, 5, 0));
  // Unequal scales and a turn of 30 degrees expose a wrong order of operations. The block point
  // (0, 0) less the origin is (-1, -2), scaled (-2, -6), turned about (1.268, -6.196), and so
  // lands near (11.268, -1.196).
  insert->setScaleFactors(OdGeScale3d(2, 3, 1));
  insert->setRotation(std::numbers::pi / 6);
  append(*db, db->getModelSpaceId(), insert);

  // A block that inserts itself. Code that follows nested inserts needs a guard against cycles to
  // get through this drawing. The block is filed empty first because the insert needs its id.
  const OdDbObjectId loopId = addRecord(db->getBlockTableId(), OdDbBlockTableRecord::createObject(), u"Loop");
  OdDbBlockReferencePtr self = OdDbBlockReference::createObject();
  self->setBlockTableRecord(loopId);
  append(*db, loopId, self);
  return db;
}

OdDbDatabasePtr entities(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = tables(host);
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId walls = recordOf(db->getLayerTableId(), u"Walls");
  // The defaults come first and the fixture's own values after them. Filing goes through
  // appendAsSet, since append would apply the defaults again and undo layer, colour and scale.
  auto add = [&](const OdDbEntityPtr& entity) {
    entity->setDatabaseDefaults(db.get());
    entity->setLayer(walls);
    entity->setColorIndex(3);
    entity->setLinetypeScale(2.0);
    appendAsSet(model, entity);
  };
  OdDbLinePtr line = OdDbLine::createObject();
  // The line spans 3 by 4, so its length is exactly 5.
  line->setStartPoint(OdGePoint3d(1, 1, 0));
  line->setEndPoint(OdGePoint3d(4, 5, 0));
  add(line);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(2, 3, 0));
  circle->setRadius(1.5);
  add(circle);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(-2, 0, 0));
  arc->setRadius(2.0);
  // Angles are in radians: the sweep is 2.25, which at radius 2 gives an arc length of 4.5.
  arc->setStartAngle(0.25);
  arc->setEndAngle(2.5);
  add(arc);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // The major axis vector (3, 1, 0) is about 3.162 long, and the ratio 0.4 makes the minor one
  // about 1.265. Ending at parameter 4.0 leaves the ellipse open.
  ellipse->set(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(3, 1, 0), 0.4, 0.0, 4.0);
  add(ellipse);
  OdDbPointPtr point = OdDbPoint::createObject();
  // The height 0.5 shows whether the third coordinate survives.
  point->setPosition(OdGePoint3d(7, -1, 0.5));
  add(point);
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(0, -3, 0));
  text->setTextString(u"Room 12");
  text->setHeight(0.7);
  text->setRotation(0.1);
  text->setTextStyle(recordOf(db->getTextStyleTableId(), u"Mono"));
  add(text);
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setLocation(OdGePoint3d(0, -5, 0));
  // The doubled backslash yields \P, the paragraph break of multiline text, so the contents are
  // two lines in one string.
  mtext->setContents(u"First line\\PSecond line");
  mtext->setTextHeight(0.5);
  mtext->setTextStyle(recordOf(db->getTextStyleTableId(), u"Sans"));
  add(mtext);
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->addVertexAt(0, OdGePoint2d(0, 0));
  // The bulge belongs to the segment leaving this vertex, from (2, 0) to (2, 2). It is the tangent
  // of a quarter of the arc's angle, so 0.5 means about 106.3 degrees, a radius of 1.25 and a bow
  // of 0.5 out to (2.5, 1).
  pline->addVertexAt(1, OdGePoint2d(2, 0), 0.5);
  pline->addVertexAt(2, OdGePoint2d(2, 2));
  add(pline);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, u"ANSI31");
  OdGePoint2dArray square;
  // Four corners of a 2 by 2 square, with the first not repeated at the end.
  for (const OdGePoint2d& p : {OdGePoint2d(10, 0), OdGePoint2d(12, 0), OdGePoint2d(12, 2), OdGePoint2d(10, 2)}) {
    square.append(p);
  }
  // The empty array of bulges means straight edges throughout.
  hatch->appendLoop(OdDbHatch::kExternal, square, OdGeDoubleArray());
  add(hatch);
  // A paper-space window onto model space with every value away from its default.
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  // The window does not go through `add`, so it keeps the default layer and colour instead of
  // "Walls" and 3.
  viewport->setDatabaseDefaults(db.get());
  viewport->setCenterPoint(OdGePoint3d(150, 100, 0));
  viewport->setWidth(240);
  viewport->setHeight(160);
  viewport->setNumber(2);
  viewport->setViewCenter(OdGePoint2d(6, 2.5));
  // A view 18 units high in a window 160 high is a scale of about 8.89, so the width of 240 shows
  // 27 units.
  viewport->setViewHeight(18);
  viewport->setViewTarget(OdGePoint3d(1, 2, 0.5));
  viewport->setViewDirection(OdGeVector3d(1, -1, 1));
  viewport->setTwistAngle(0.3);
  viewport->setLensLength(35);
  viewport->setFrontClipDistance(2);
  // The back distance is stored although only front clipping is switched on below, so value and
  // switch have to be kept apart.
  viewport->setBackClipDistance(-3);
  viewport->setSnapAngle(0.2);
  viewport->setSnapBasePoint(OdGePoint2d(0.5, 0.25));
  viewport->setSnapIncrement(OdGeVector2d(0.25, 0.5));
  viewport->setGridIncrement(OdGeVector2d(2, 3));
  viewport->setCircleSides(500);
  // The axes are the world's turned by 90 degrees about Z: X points along world Y, and Y along
  // negative world X.
  viewport->setUcs(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  viewport->setPlotStyleSheet(u"monochrome.ctb");
  viewport->setRenderMode(OdDbViewport::kHiddenLine);
  viewport->setFrontClipOn();
  viewport->setGridOn();
  viewport->setLocked();
  viewport->setUcsIconInvisible();
  viewport->setFrontClipAtEyeOn();
  appendAsSet(db->getPaperSpaceId(), viewport);
  return db;
}

OdDbDatabasePtr dictionaries(OdDbHostAppServices& host) {
  // Model space now holds nine entities, line first and hatch last. The groups and the draw order
  // below pick them by position, so a change of order in entities() changes what they refer to.
  OdDbDatabasePtr db = entities(host);
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  // An application dictionary with two xrecords.
  OdDbDictionaryPtr app = OdDbDictionary::createObject();
  // Filed from the top down: the dictionary goes into the root, each xrecord into the dictionary,
  // and the contents follow once the object has its place.
  nod->setAt(u"KV_APP", app);
  OdDbXrecordPtr settings = OdDbXrecord::createObject();
  app->setAt(u"SETTINGS", settings);
  // Three nodes under groups 1, 40 and 70 cover a text, a real and an integer. Each node is linked
  // behind the previous one, and the record is then filled from the head.
  OdResBufPtr chain = OdResBuf::newRb(1, OdString(u"scale"));
  chain->setNext(OdResBuf::newRb(40, 2.5).get());
  chain->next()->setNext(OdResBuf::newRb(70, OdInt32(3)).get());
  settings->setFromRbChain(chain.get());
  OdDbXrecordPtr note = OdDbXrecord::createObject();
  app->setAt(u"NOTE", note);
  note->setFromRbChain(OdResBuf::newRb(1, OdString(u"kept as written")).get());
  // A named group of the first two entities of model space, and an anonymous one.
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbGroupPtr doors = OdDbGroup::createObject();
  doors->setDescription(u"Doors of the ground floor");
  groups->setAt(u"DOORS", doors);
  // Positions 0 and 1 are the line and the circle. The group is filed in its dictionary before it
  // receives members.
  doors->append(model->entityIds()[0]);
  doors->append(model->entityIds()[1]);
  OdDbGroupPtr unnamed = OdDbGroup::createObject();
  // Marked anonymous before it is filed under the key "*"; its one member is the arc at position
  // 2.
  unnamed->setAnonymous();
  groups->setAt(u"*", unnamed);
  unnamed->append(model->entityIds()[2]);
  // Drawing variables in their own dictionary.
  OdDbDictionaryPtr variables = OdDbDictionary::createObject();
  nod->setAt(u"AcDbVariableDictionary", variables);
  // std::pair turns each literal into a pointer, so both entries have one type despite their
  // different lengths. The second value has letters outside ASCII, which a wrong text conversion
  // would damage.
  for (const auto& [name, value] : {std::pair(u"DIMASSOC", u"2"), std::pair(u"KV_SHEET", u"A1 Größe")}) {
    OdDbDictionaryVarPtr var = OdDbDictionaryVar::createObject();
    variables->setAt(name, var);
    var->setValue(value);
  }
  // Model space drawn in an order of its own: the hatch first, the line last.
  {
    // The block scope gives up the write access to model space and the borrowed id list before
    // later steps append to the same block.
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const auto& ids = space->entityIds();
    OdDbSortentsTablePtr sortents = space->getSortentsTable(OdDb::kForWrite, true);
    OdDbObjectIdArray last, first;
    last.append(ids[ids.size() - 1]);
    first.append(ids[0]);
    // The bottom is drawn first, so the hatch goes there and the line ends on top. Only the draw
    // order changes: the line is still at position 0 in the block.
    sortents->moveToBottom(last);
    sortents->moveToTop(first);
  }
  // A second paper layout and a multiline style.
  db->createLayout(u"Sheet A");
  OdDbDictionaryPtr styles = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  OdDbMlineStylePtr twin = OdDbMlineStyle::createObject();
  twin->setName(u"Twin");
  styles->setAt(u"Twin", twin);
  // Two parallel lines a quarter unit either side of the middle, told apart by their colours.
  twin->addElement(0.25, OdCmColor::fromIndex(1), db->getLinetypeByLayerId());
  twin->addElement(-0.25, OdCmColor::fromIndex(5), db->getLinetypeByLayerId());
  // An image definition in the image dictionary.
  OdDbDictionaryPtr images = OdDbRasterImageDef::createImageDictionary(db.get()).safeOpenObject(OdDb::kForWrite);
  OdDbRasterImageDefPtr plan = OdDbRasterImageDef::createObject();
  plan->setSourceFileName(u"plans/ground.png");
  // The definition must be in the dictionary before the image below asks for its object id.
  images->setAt(u"ground", plan);
  plan->setSize(OdGeVector2d(640, 480));
  plan->setResolutionMMPerPixel(OdGeVector2d(0.5, 0.5));
  // An image of that definition, clipped by a rectangle, and a wipeout.
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setDatabaseDefaults(db.get());
  image->setImageDefId(plan->objectId());
  image->setImageSize(OdGeVector2d(640, 480));
  // The side vectors span the whole picture: 640 pixels over 32 units and 480 over 24 are both 20
  // pixels per unit, so the pixels are square.
  image->setOrientation(OdGePoint3d(20, 5, 0), OdGeVector3d(32, 0, 0), OdGeVector3d(0, 24, 0));
  OdGePoint2dArray corners;
  // Two opposite corners in pixel coordinates define the rectangle. It is 591 by 381 pixels,
  // smaller than the picture on every side.
  corners.append(OdGePoint2d(9.5, 19.5));
  corners.append(OdGePoint2d(600.5, 400.5));
  image->setClipBoundary(OdDbRasterImage::kRect, corners);
  // The boundary and the switch that applies it are separate values, and both are set.
  image->setDisplayOpt(OdDbRasterImage::kClip, true);
  image->setBrightness(60);
  image->setFade(20);
  appendAsSet(db->getModelSpaceId(), image);
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setDatabaseDefaults(db.get());
  OdGePoint3dArray outline;
  // The last corner is (31, 35) rather than (30, 34), so the outline is no rectangle and cannot
  // pass for its own bounding box.
  for (const OdGePoint3d& p :
       {OdGePoint3d(30, 30, 0), OdGePoint3d(36, 30, 0), OdGePoint3d(36, 34, 0), OdGePoint3d(31, 35, 0)}) {
    outline.append(p);
  }
  wipeout->setBoundary(outline);
  appendAsSet(db->getModelSpaceId(), wipeout);
  // Frame display is a setting of the drawing, held in one object for its wipeouts and not on the
  // entity above.
  OdDbWipeoutVariables::createWipeoutVariables(db.get())->setFrame(2);
  return db;
}

namespace {

//! One dimension of each kind, each drawn through an anonymous block of its own.
void addDimensions(OdDbDatabase& db, OdDbObjectId arch) {
  const OdDbObjectId model = db.getModelSpaceId();
  // Numbers the blocks *D1, *D2 and so on in calling order. A dimension added in the middle
  // renames the blocks of those after it.
  int blockNumber = 0;
  auto dimension = [&](const OdDbDimensionPtr& d, const OdGePoint3d& text) {
    // Each dimension draws through an anonymous block of its own.
    const OdDbObjectId block = addRecord(db.getBlockTableId(), OdDbBlockTableRecord::createObject(),
                                         OdString().format(u"*D%d", ++blockNumber));
    OdDbLinePtr stroke = OdDbLine::createObject();
    // The stroke's end carries the block number, so *D3 holds a line to (3, 1, 0) and a dimension
    // linked to the wrong block can be noticed.
    stroke->setEndPoint(OdGePoint3d(blockNumber, 1, 0));
    append(db, block, stroke);
    d->setDimBlockId(block, true);
    d->setTextPosition(text);
    // The text position is stored but marked as the default one. A dimension that wants its text
    // held in place switches that after this helper has run.
    d->useDefaultTextPosition();
    d->setDimensionStyle(recordOf(db.getDimStyleTableId(), u"Standard"));
    append(db, model, d);
  };
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  rotated->setXLine1Point(OdGePoint3d(0, 0, 0));
  rotated->setXLine2Point(OdGePoint3d(10, 0, 0));
  rotated->setDimLinePoint(OdGePoint3d(10, 3, 0));
  // Measured along a direction of 0.25 radians, the points 10 apart give 10 * cos(0.25), about
  // 9.69, and not 10.
  rotated->setRotation(0.25);
  dimension(rotated, OdGePoint3d(5, 3.5, 0));
  // These changes follow the helper because it assigns the style "Standard", which would replace
  // Arch if this came earlier.
  rotated->setDimensionStyle(arch);
  // The "<>" stands for the measured value, so the unit is added to the number instead of
  // replacing it.
  rotated->setDimensionText(u"<> mm");
  // An override on the dimension itself: its scale is 3.0, while the style Arch has 2.0.
  rotated->setDimscale(3.0);
  rotated->useSetTextPosition();
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  // The measured points lie 6 by 4 apart, which makes about 7.21 along their own direction.
  aligned->setXLine1Point(OdGePoint3d(0, 10, 0));
  aligned->setXLine2Point(OdGePoint3d(6, 14, 0));
  aligned->setDimLinePoint(OdGePoint3d(5, 16, 0));
  aligned->setOblique(0.5);
  dimension(aligned, OdGePoint3d(3, 15, 0));
  OdDb2LineAngularDimensionPtr angle2 = OdDb2LineAngularDimension::createObject();
  // Both lines start at (20, 0). The second rises 7 over 7, so the angle is 45 degrees, and the
  // arc point at about 20.6 degrees lies inside it.
  angle2->setXLine1Start(OdGePoint3d(20, 0, 0));
  angle2->setXLine1End(OdGePoint3d(30, 0, 0));
  angle2->setXLine2Start(OdGePoint3d(20, 0, 0));
  angle2->setXLine2End(OdGePoint3d(27, 7, 0));
  angle2->setArcPoint(OdGePoint3d(28, 3, 0));
  dimension(angle2, OdGePoint3d(29, 4, 0));
  OdDb3PointAngularDimensionPtr angle3 = OdDb3PointAngularDimension::createObject();
  // The two points lie 5 from the centre at a right angle, with the arc point on the bisector.
  angle3->setCenterPoint(OdGePoint3d(40, 0, 0));
  angle3->setXLine1Point(OdGePoint3d(45, 0, 0));
  angle3->setXLine2Point(OdGePoint3d(40, 5, 0));
  angle3->setArcPoint(OdGePoint3d(44, 4, 0));
  dimension(angle3, OdGePoint3d(45, 5, 0));
  OdDbDiametricDimensionPtr diameter = OdDbDiametricDimension::createObject();
  // The chord points are 6 apart, so the circle measured has its centre at (50, 0) and radius 3.
  diameter->setChordPoint(OdGePoint3d(53, 0, 0));
  diameter->setFarChordPoint(OdGePoint3d(47, 0, 0));
  diameter->setLeaderLength(2);
  dimension(diameter, OdGePoint3d(55, 1, 0));
  OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
  radius->setCenter(OdGePoint3d(60, 0, 0));
  // Offset 3 by 4 from the centre, so the radius measured is 5.
  radius->setChordPoint(OdGePoint3d(63, 4, 0));
  radius->setLeaderLength(1.5);
  dimension(radius, OdGePoint3d(64, 5, 0));
  OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
  ordinate->setOrigin(OdGePoint3d(0, -20, 0));
  ordinate->setDefiningPoint(OdGePoint3d(5, -18, 0));
  ordinate->setLeaderEndPoint(OdGePoint3d(5, -12, 0));
  // Chooses the X distance from the origin, which is 5; along Y the same points would give 2.
  ordinate->useXAxis();
  dimension(ordinate, OdGePoint3d(5, -11, 0));
  OdDbArcDimensionPtr arcDim = OdDbArcDimension::createObject();
  arcDim->setCenterPoint(OdGePoint3d(20, -20, 0));
  arcDim->setXLine1Point(OdGePoint3d(25, -20, 0));
  arcDim->setXLine2Point(OdGePoint3d(20, -15, 0));
  arcDim->setArcPoint(OdGePoint3d(24.5, -15.5, 0));
  // The parameters cover a quarter turn, matching the two extension points 5 from the centre, so
  // the arc is about 7.85 long.
  arcDim->setArcStartParam(0.0);
  arcDim->setArcEndParam(std::numbers::pi / 2);
  arcDim->setHasLeader(true);
  arcDim->setLeader1Point(OdGePoint3d(26, -14, 0));
  arcDim->setLeader2Point(OdGePoint3d(27, -13, 0));
  dimension(arcDim, OdGePoint3d(25, -14, 0));
  OdDbRadialDimensionLargePtr jogged = OdDbRadialDimensionLarge::createObject();
  jogged->setCenter(OdGePoint3d(40, -20, 0));
  jogged->setChordPoint(OdGePoint3d(44, -17, 0));
  // The override centre is where the jogged line starts, while the true centre stays (40, -20) and
  // keeps the measured radius at 5.
  jogged->setOverrideCenter(OdGePoint3d(42, -25, 0));
  jogged->setJogPoint(OdGePoint3d(43, -21, 0));
  jogged->setJogAngle(std::numbers::pi / 4);
  dimension(jogged, OdGePoint3d(45, -16, 0));
}

//! A leader, a tolerance frame, a shape and a multiline of a two-line style.
void addNotes(OdDbDatabase& db, OdDbObjectId arch) {
  const OdDbObjectId model = db.getModelSpaceId();
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  // Three vertices give a sloping part and a level end, so a leader reduced to one segment shows.
  leader->appendVertex(OdGePoint3d(0, 30, 0));
  leader->appendVertex(OdGePoint3d(4, 34, 0));
  leader->appendVertex(OdGePoint3d(8, 34, 0));
  leader->setDimensionStyle(arch);
  append(db, model, leader);
  OdDbFcfPtr frame = OdDbFcf::createObject();
  // The %%v marks divide the frame into compartments: a symbol in the gdt font, the value 0.1 and
  // the datum A.
  frame->setText(u"{\\Fgdt;j}%%v0.1%%vA");
  frame->setLocation(OdGePoint3d(10, 30, 0));
  // The direction along Y turns the frame upright, away from the usual horizontal one.
  frame->setDirection(OdGeVector3d(0, 1, 0));
  frame->setDimensionStyle(recordOf(db.getDimStyleTableId(), u"Standard"));
  append(db, model, frame);
  OdDbShapePtr shape = OdDbShape::createObject();
  shape->setName(u"BOX");
  shape->setPosition(OdGePoint3d(20, 30, 0));
  shape->setSize(2.5);
  shape->setRotation(0.5);
  append(db, model, shape);
  // A multiline of a two-line style.
  OdDbDictionaryPtr styles = db.getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  OdDbMlineStylePtr twin = OdDbMlineStyle::createObject();
  twin->setName(u"Twin");
  // Filed before use, because the multiline below takes the style's object id. The style shares
  // its name with the one in dictionaries() but has offsets of 0.5, and the two never meet in one
  // database.
  styles->setAt(u"Twin", twin);
  twin->addElement(0.5, OdCmColor::fromIndex(1), db.getLinetypeByLayerId());
  twin->addElement(-0.5, OdCmColor::fromIndex(5), db.getLinetypeByLayerId());
  OdDbMlinePtr mline = OdDbMline::createObject();
  mline->setStyle(twin->objectId());
  // The scale doubles the offsets of 0.5, and with zero justification the lines run 1 unit either
  // side of the vertices.
  mline->setScale(2.0);
  mline->setJustification(Mline::kZero);
  for (const OdGePoint3d& p : {OdGePoint3d(30, 30, 0), OdGePoint3d(40, 30, 0), OdGePoint3d(40, 36, 0)})
    mline->appendSeg(p);
  append(db, model, mline);
}

//! Entities the kit carries as data: ACIS bodies, an OLE frame and a proxy.
void addOpaqueEntities(OdDbDatabase& db) {
  const OdDbObjectId model = db.getModelSpaceId();
  // ACIS text as the modeler writes it (lines ending with a line break).
  const std::string sat =
      "400 0 1 0\n@8 kv_kit 12 ACIS 7.0 NT 24 Thu Dec 17 12:00:00 2026\n1 9.9999999999999995e-07 1e-10\nbody $-1 -1 "
      "$-1 $1 $-1 $2 #\nEnd-of-ACIS-data\n";
  OdBinaryData acis;
  // Sized to the text without its terminating zero, so the stored bytes are exactly the ACIS text.
  acis.resize(static_cast<unsigned>(sat.size()));
  std::memcpy(acis.asArrayPtr(), sat.data(), sat.size());
  // The list needs one element type, hence the conversion to the common base. All three kinds
  // carry the same bytes, so a difference between them comes from the entity and not its data.
  for (OdSmartPtr<OdDbAcisEntity> body :
       {OdSmartPtr<OdDbAcisEntity>(OdDbRegion::createObject()), OdSmartPtr<OdDbAcisEntity>(OdDb3dSolid::createObject()),
        OdSmartPtr<OdDbAcisEntity>(OdDbBody::createObject())}) {
    body->setAcisData(acis);
    append(db, model, body);
  }
  OdDbOle2FramePtr ole = OdDbOle2Frame::createObject();
  OdRectangle3d corners;
  // A frame 10 wide and 8 high, given by all four corners.
  corners.upLeft = OdGePoint3d(50, 40, 0);
  corners.upRight = OdGePoint3d(60, 40, 0);
  corners.lowLeft = OdGePoint3d(50, 32, 0);
  corners.lowRight = OdGePoint3d(60, 32, 0);
  ole->setPosition(corners);
  ole->setUserType(u"Paintbrush Picture");
  OdBinaryData document;
  document.resize(300);
  // A byte pattern in place of a real document: it runs 1, 14, 27 and wraps at 256, so index 20
  // gives 261 - 256 = 5. Neighbours differ, which makes a shifted or dropped byte show.
  for (unsigned i = 0; i < document.size(); ++i) document[i] = static_cast<OdUInt8>(i * 13 + 1);
  ole->getItemHandler()->setCompoundDocument(document);
  append(db, model, ole);
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  proxy->setOriginalClass(u"KvWall", u"KV_WALL", u"KvWalls|Product Desc: walls of the kit's tests", 1);
  OdBinaryData graphics, data;
  graphics.resize(40);
  for (unsigned i = 0; i < graphics.size(); ++i) graphics[i] = static_cast<OdUInt8>(i);
  data.resize(16);
  // Counts down from 255 to 240, while the graphics count up from 0 to 39. The two blocks share no
  // value, so swapping them cannot go unnoticed.
  for (unsigned i = 0; i < data.size(); ++i) data[i] = static_cast<OdUInt8>(255 - i);
  proxy->setGraphicsData(graphics);
  proxy->setEntityData(data);
  append(db, model, proxy);
}

//! A polyface mesh of two triangles (the second with a hidden edge) and a 2 × 3 polygon mesh.
void addMeshes(OdDbDatabase& db) {
  const OdDbObjectId model = db.getModelSpaceId();
  OdDbPolyFaceMeshPtr faces = OdDbPolyFaceMesh::createObject();
  // The mesh is filed in the block before it receives vertices and faces, so they are added to an
  // owner that is already in the database.
  append(db, model, faces);
  for (const OdGePoint3d& p :
       {OdGePoint3d(0, 50, 0), OdGePoint3d(4, 50, 0), OdGePoint3d(4, 54, 1), OdGePoint3d(0, 54, 1)}) {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(p);
    faces->appendVertex(v.get());
  }
  // Indices count the vertices from 1. A negative one hides the edge that starts there, so -3 in
  // the second triangle hides the edge from vertex 3 to vertex 4.
  for (const std::array<OdInt16, 3>& f : {std::array<OdInt16, 3>{1, 2, 3}, std::array<OdInt16, 3>{1, -3, 4}}) {
    OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
    // The fourth index is left alone, which makes the face a triangle.
    for (int i = 0; i < 3; ++i) record->setVertexAt(i, f[static_cast<std::size_t>(i)]);
    faces->appendFaceRecord(record.get());
  }
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  // The sizes fix how many vertices must follow, 2 * 3 = 6, with N running fastest as in the loops
  // below.
  grid->setMSize(2);
  grid->setNSize(3);
  grid->makeNClosed();
  append(db, model, grid);
  for (int m = 0; m < 2; ++m) {
    for (int n = 0; n < 3; ++n) {
      OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
      // The height m * n is 0, 0, 0 in the first row and 0, 1, 2 in the second, so rows and
      // columns cannot be exchanged unseen.
      v->setPosition(OdGePoint3d(10 + m, 50 + n, m * n));
      grid->appendVertex(v.get());
    }
  }
}

//! Text along an arc, a table drawn by its block, a helix and a multileader without data of its own.
void addDrawnEntities(OdDbDatabase& db) {
  const OdDbObjectId model = db.getModelSpaceId();
  OdDbArcAlignedTextPtr arcText = OdDbArcAlignedText::createObject();
  arcText->setTextString(u"NORTH WING");
  arcText->setCenter(OdGePoint3d(60, 50, 0));
  arcText->setRadius(6);
  // The text covers 1.5 radians, an arc length of 9 at radius 6.
  arcText->setStartAngle(0.5);
  arcText->setEndAngle(2.0);
  arcText->setTextStyle(recordOf(db.getTextStyleTableId(), u"Mono"));
  append(db, model, arcText);
  // The block comes first because the table is drawn through it. Its single line of 20 units
  // appears from (70, 50) to (90, 50) once the table is placed.
  const OdDbObjectId tableBlock = addRecord(db.getBlockTableId(), OdDbBlockTableRecord::createObject(), u"*T1");
  OdDbLinePtr rule = OdDbLine::createObject();
  rule->setEndPoint(OdGePoint3d(20, 0, 0));
  append(db, tableBlock, rule);
  OdDbTablePtr table = OdDbTable::createObject();
  table->setBlockTableRecord(tableBlock);
  table->setPosition(OdGePoint3d(70, 50, 0));
  append(db, model, table);
  OdDbHelixPtr helix = OdDbHelix::createObject();
  OdGePoint3dArray fitPoints;
  for (int i = 0; i <= 8; ++i) {
    // Nine points at steps of 45 degrees make one full turn while rising 0.25 each, from (82, 50,
    // 0) to (82, 50, 2).
    const double a = i * std::numbers::pi / 4;
    fitPoints.append(OdGePoint3d(80 + 2 * std::cos(a), 50 + 2 * std::sin(a), 0.25 * i));
  }
  // The fit has order 3 and zero tolerance, and zero vectors are passed for the end tangents.
  helix->setFitData(fitPoints, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  append(db, model, helix);
}

//! A block inserted with a clip boundary (the spatial filter of its extension dictionary).
void addClippedInsert(OdDbDatabase& db) {
  const OdDbObjectId model = db.getModelSpaceId();
  const OdDbObjectId frameBlock = addRecord(db.getBlockTableId(), OdDbBlockTableRecord::createObject(), u"Frame");
  OdDbCirclePtr ring = OdDbCircle::createObject();
  ring->setRadius(3);
  append(db, frameBlock, ring);
  OdDbBlockReferencePtr clipped = OdDbBlockReference::createObject();
  clipped->setBlockTableRecord(frameBlock);
  clipped->setPosition(OdGePoint3d(90, 50, 0));
  append(db, model, clipped);
  // An extension dictionary needs an owner in the database, so the insert is appended first.
  clipped->createExtensionDictionary();
  OdDbDictionaryPtr xdict = clipped->extensionDictionary().safeOpenObject(OdDb::kForWrite);
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  // ACAD_FILTER holding SPATIAL is the place where readers of the format look for an insert's
  // clip.
  xdict->setAt(u"ACAD_FILTER", filters);
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  OdDbSpatialFilterDefinition definition;
  // Two points stand for a rectangle by its opposite corners. Its farthest corner is about 2.83
  // from the centre, so the whole rectangle lies within the ring of radius 3.
  definition.points.append(OdGePoint2d(-2, -2));
  definition.points.append(OdGePoint2d(2, 1));
  definition.frontClipOn = true;
  definition.frontClip = 4;
  // The insert is neither scaled nor turned, so the two matrices are plain shifts by its position
  // and back: (2, 1, 0) becomes (92, 51, 0). Moving the insert means changing both.
  definition.clipSpaceToWcs = OdGeMatrix3d::translation(OdGeVector3d(90, 50, 0));
  definition.inverseBlockXform = OdGeMatrix3d::translation(OdGeVector3d(-90, -50, 0));
  filter->setDefinition(definition);
  filters->setAt(u"SPATIAL", filter);
}

//! A paper-space window with layers frozen in it alone and the UCS "Plan".
void addPaperWindow(OdDbDatabase& db) {
  OdDbUCSTableRecordPtr plan = OdDbUCSTableRecord::createObject();
  plan->setOrigin(OdGePoint3d(5, 5, 0));
  plan->setXAxis(OdGeVector3d(0, 1, 0));
  plan->setYAxis(OdGeVector3d(-1, 0, 0));
  // The UCS record is filed first, as the window refers to it by id.
  const OdDbObjectId planId = addRecord(db.getUCSTableId(), plan, u"Plan");
  OdDbViewportPtr window = OdDbViewport::createObject();
  window->setDatabaseDefaults(&db);
  window->setCenterPoint(OdGePoint3d(100, 80, 0));
  window->setWidth(120);
  window->setHeight(90);
  window->setNumber(2);
  // 40 units of model space fill a height of 90, which is a scale of 2.25.
  window->setViewHeight(40);
  OdDbObjectIdArray frozen;
  // Both layers come from tables(). "Hidden" is also frozen in the whole drawing, while "Walls" is
  // frozen in this window alone.
  frozen.append(recordOf(db.getLayerTableId(), u"Walls"));
  frozen.append(recordOf(db.getLayerTableId(), u"Hidden"));
  window->freezeLayersInViewport(frozen);
  window->setUcs(planId);
  window->setBaseUcsName(planId);
  appendAsSet(db.getPaperSpaceId(), window);
}

}  // namespace

OdDbDatabasePtr annotations(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = tables(host);
  // Looked up once and handed on; the order of the calls below sets the order of entities in model
  // space.
  const OdDbObjectId arch = recordOf(db->getDimStyleTableId(), u"Arch");
  addDimensions(*db, arch);
  addNotes(*db, arch);
  addOpaqueEntities(*db);
  addMeshes(*db);
  addDrawnEntities(*db);
  addClippedInsert(*db);
  addPaperWindow(*db);
  return db;
}

OdResBufPtr customEntityData(OdDbDatabase& db, int items) {
  // The drawing's layer zero gives the handle nodes a target that exists in this database.
  const OdDbHandle layerZero = db.getLayerZeroId().getHandle();
  OdResBufPtr head;
  OdResBufPtr tail;
  for (int k = 1; k <= items; ++k) {
    OdResBufPtr node;
    // The kind repeats every five items. For seven items the groups are 1000 "item 1", 1070, 1040
    // with 3.25, 1010, 1005, then 1000 "item 6" and 1070. Without items the loop does not run and
    // the result is null.
    switch ((k - 1) % 5) {
      case 0:
        node = OdResBuf::newRb(1000, OdString::fromUtf8("item " + std::to_string(k)));
        break;
      case 1:
        node = OdResBuf::newRb(1070, OdInt32(k));
        break;
      case 2:
        // A quarter has an exact binary form, so the value compares equal without rounding.
        node = OdResBuf::newRb(1040, k + 0.25);
        break;
      case 3:
        node = OdResBuf::newRb(1010, OdGePoint3d(k, -k, 0.5));
        break;
      default:
        node = OdResBuf::newRb(1005);
        node->setHandle(layerZero);
        break;
    }
    // Appending at the tail keeps the items in order, and the head is set once by the first node.
    if (tail) {
      tail->setNext(node.get());
    } else {
      head = node;
    }
    tail = node;
  }
  return head;
}

OdDbDatabasePtr customEntityCarrier(OdDbHostAppServices& host, int items, const OdString& className) {
  OdDbDatabasePtr db = host.createDatabase();
  // The block holds the picture shown for the custom entity; the insert made below carries the
  // entity's data.
  const OdDbObjectId blockId = addRecord(db->getBlockTableId(), OdDbBlockTableRecord::createObject(), u"*U");
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(4, 2, 0));
  append(*db, blockId, line);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(4, 2, 0));
  circle->setRadius(1.0);
  append(*db, blockId, circle);
  // The middle of the drawn extents: line and circle together cover 0 to 5 in X and 0 to 3 in Y.
  const OdGePoint3d centre(2.5, 1.5, 0);
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
  block->setOrigin(centre);

  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(blockId);
  // The insertion point equals the block's origin, so the two cancel out and the geometry appears
  // at the coordinates it was drawn with.
  insert->setPosition(centre);
  const OdDbObjectId insertId = append(*db, db->getModelSpaceId(), insert);

  // Class-name group, then the data in pieces of 30 nodes under "…DATA", "…DATA1", "…DATA2" ….
  const OdString classApp = u"TARVO_CUSTOM_ENTITY_CLASSNAME";
  const std::string dataApp = "TARVO_CUSTOM_ENTITY_DATA";
  // Each application name is registered before the extended data that mentions it is attached to
  // the insert.
  db->newRegApp(classApp);
  OdResBufPtr chain = OdResBuf::newRb(1001, classApp);
  OdResBufPtr tail = OdResBuf::newRb(1000, className);
  chain->setNext(tail.get());
  OdResBufPtr data = customEntityData(*db, items);
  int piece = 0;
  // Runs at least once, so without items there is still an empty first data group. With 70 items
  // the pieces hold 30, 30 and 10; with 60 there are exactly two and no empty third.
  do {
    const std::string name = piece == 0 ? dataApp : dataApp + std::to_string(piece);
    const OdString app = OdString::fromUtf8(name);
    db->newRegApp(app);
    OdResBufPtr header = OdResBuf::newRb(1001, app);
    tail->setNext(header.get());
    tail = header;
    for (int n = 0; n < 30 && data; ++n) {
      // The rest of the chain is held in `next` before the node is cut off, as unlinking it first
      // would lose the remaining items.
      OdResBufPtr next = data->next();
      data->setNext(nullptr);
      tail->setNext(data.get());
      tail = data;
      data = next;
    }
    ++piece;
  } while (data);
  OdDbEntityPtr carrier = insertId.safeOpenObject(OdDb::kForWrite);
  // Set after the insert was appended, because append gave it the drawing's current colour.
  carrier->setColorIndex(5);
  // All groups are attached in one call, as a single chain starting with the class name.
  carrier->setXData(chain.get());
  return db;
}

}  // namespace KitFixtures
