// The shared fixture databases (see KitFixtures.h).
#include "KitFixtures.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdResBuf.h"

#include <numbers>

namespace {

OdDbObjectId addRecord(OdDbObjectId tableId, const OdDbSymbolTableRecordPtr& record, const OdString& name) {
  record->setNameUnchecked(name);
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  return table->add(record);
}

OdDbObjectId append(OdDbDatabase& db, OdDbObjectId block, const OdDbEntityPtr& entity) {
  entity->setDatabaseDefaults(&db);
  OdDbBlockTableRecordPtr owner = block.safeOpenObject(OdDb::kForWrite);
  return owner->appendOdDbEntity(entity.get());
}

OdDbObjectId recordOf(OdDbObjectId tableId, const OdString& name) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  return table->getAt(name);
}

}  // namespace

namespace KitFixtures {

OdDbDatabasePtr tables(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = host.createDatabase();
  addRecord(db->getRegAppTableId(), OdDbRegAppTableRecord::createObject(), u"KV_FIXTURE");

  OdDbTextStyleTableRecordPtr mono = OdDbTextStyleTableRecord::createObject();
  mono->setFileName(u"romans.shx");
  mono->setBigFontFileName(u"gbcbig.shx");
  mono->setTextSize(2.5);
  const OdDbObjectId monoId = addRecord(db->getTextStyleTableId(), mono, u"Mono");
  OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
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
  const double dashes[4] = {0.5, -0.25, 0.0, -0.25};
  for (int i = 0; i < 4; ++i) {
    dashDot->setDashLengthAt(i, dashes[i]);
  }
  dashDot->setPatternLength(1.0);
  const OdDbObjectId dashDotId = addRecord(db->getLinetypeTableId(), dashDot, u"DashDot");
  OdDbLinetypeTableRecordPtr marked = OdDbLinetypeTableRecord::createObject();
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
  walls->setLinetypeObjectId(dashDotId);
  walls->setDescription(u"Outer walls");
  const OdDbObjectId wallsId = addRecord(db->getLayerTableId(), walls, u"Walls");
  OdResBufPtr xdata = OdResBuf::newRb(1001, u"KV_FIXTURE");
  xdata->setNext(OdResBuf::newRb(1000, u"fire rating 90"));
  wallsId.safeOpenObject(OdDb::kForWrite)->setXData(xdata.get());
  OdDbLayerTableRecordPtr hidden = OdDbLayerTableRecord::createObject();
  hidden->setIsOff(true);
  hidden->setIsFrozen(true);
  hidden->setIsLocked(true);
  addRecord(db->getLayerTableId(), hidden, u"Hidden");

  OdDbDimStyleTableRecordPtr arch = OdDbDimStyleTableRecord::createObject();
  addRecord(db->getDimStyleTableId(), arch, u"Arch");
  OdDbDimStyleTableRecordPtr archWritable = recordOf(db->getDimStyleTableId(), u"Arch").safeOpenObject(OdDb::kForWrite);
  archWritable->setDimblk(u"_ArchTick");
  archWritable->setDimscale(2.0);
  return db;
}

OdDbDatabasePtr blocks(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
  door->setOrigin(OdGePoint3d(1, 2, 0));
  const OdDbObjectId doorId = addRecord(db->getBlockTableId(), door, u"Door");
  for (const auto& [from, to] : {std::pair{OdGePoint3d(0, 0, 0), OdGePoint3d(0, 2, 0)},
                                 std::pair{OdGePoint3d(0, 2, 0), OdGePoint3d(1, 2, 0)}}) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    append(*db, doorId, line);
  }
  const OdDbObjectId anonymousId = addRecord(db->getBlockTableId(), OdDbBlockTableRecord::createObject(), u"*U1");
  OdDbCirclePtr mark = OdDbCircle::createObject();
  mark->setRadius(0.5);
  append(*db, anonymousId, mark);
  OdDbBlockTableRecordPtr site = OdDbBlockTableRecord::createObject();
  site->setIsFromExternalReference(true);
  site->setPathName(u"site.dwg");
  addRecord(db->getBlockTableId(), site, u"Site");

  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(doorId);
  insert->setPosition(OdGePoint3d(10, 5, 0));
  insert->setScaleFactors(OdGeScale3d(2, 3, 1));
  insert->setRotation(std::numbers::pi / 6);
  append(*db, db->getModelSpaceId(), insert);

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
  auto add = [&](const OdDbEntityPtr& entity) {
    entity->setDatabaseDefaults(db.get());
    entity->setLayer(walls);
    entity->setColorIndex(3);
    entity->setLinetypeScale(2.0);
    append(*db, model, entity);
  };
  OdDbLinePtr line = OdDbLine::createObject();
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
  arc->setStartAngle(0.25);
  arc->setEndAngle(2.5);
  add(arc);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(3, 1, 0), 0.4, 0.0, 4.0);
  add(ellipse);
  OdDbPointPtr point = OdDbPoint::createObject();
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
  mtext->setContents(u"First line\\PSecond line");
  mtext->setTextHeight(0.5);
  mtext->setTextStyle(recordOf(db->getTextStyleTableId(), u"Sans"));
  add(mtext);
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->addVertexAt(0, OdGePoint2d(0, 0));
  pline->addVertexAt(1, OdGePoint2d(2, 0), 0.5);
  pline->addVertexAt(2, OdGePoint2d(2, 2));
  add(pline);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, u"ANSI31");
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(10, 0), OdGePoint2d(12, 0), OdGePoint2d(12, 2), OdGePoint2d(10, 2)}) {
    square.append(p);
  }
  hatch->appendLoop(OdDbHatch::kExternal, square, OdGeDoubleArray());
  add(hatch);
  // A paper-space window onto model space with every value away from its default.
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(db.get());
  viewport->setCenterPoint(OdGePoint3d(150, 100, 0));
  viewport->setWidth(240);
  viewport->setHeight(160);
  viewport->setNumber(2);
  viewport->setViewCenter(OdGePoint2d(6, 2.5));
  viewport->setViewHeight(18);
  viewport->setViewTarget(OdGePoint3d(1, 2, 0.5));
  viewport->setViewDirection(OdGeVector3d(1, -1, 1));
  viewport->setTwistAngle(0.3);
  viewport->setLensLength(35);
  viewport->setFrontClipDistance(2);
  viewport->setBackClipDistance(-3);
  viewport->setSnapAngle(0.2);
  viewport->setSnapBasePoint(OdGePoint2d(0.5, 0.25));
  viewport->setSnapIncrement(OdGeVector2d(0.25, 0.5));
  viewport->setGridIncrement(OdGeVector2d(2, 3));
  viewport->setCircleSides(500);
  viewport->setUcs(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  viewport->setPlotStyleSheet(u"monochrome.ctb");
  viewport->setRenderMode(OdDbViewport::kHiddenLine);
  viewport->setFrontClipOn();
  viewport->setGridOn();
  viewport->setLocked();
  viewport->setUcsIconInvisible();
  viewport->setFrontClipAtEyeOn();
  append(*db, db->getPaperSpaceId(), viewport);
  return db;
}

OdDbDatabasePtr dictionaries(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = entities(host);
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  // An application dictionary with two xrecords.
  OdDbDictionaryPtr app = OdDbDictionary::createObject();
  nod->setAt(u"KV_APP", app);
  OdDbXrecordPtr settings = OdDbXrecord::createObject();
  app->setAt(u"SETTINGS", settings);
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
  doors->append(model->entityIds()[0]);
  doors->append(model->entityIds()[1]);
  OdDbGroupPtr unnamed = OdDbGroup::createObject();
  unnamed->setAnonymous();
  groups->setAt(u"*", unnamed);
  unnamed->append(model->entityIds()[2]);
  // Drawing variables in their own dictionary.
  OdDbDictionaryPtr variables = OdDbDictionary::createObject();
  nod->setAt(u"AcDbVariableDictionary", variables);
  for (const auto& [name, value] : {std::pair(u"DIMASSOC", u"2"), std::pair(u"KV_SHEET", u"A1 Größe")}) {
    OdDbDictionaryVarPtr var = OdDbDictionaryVar::createObject();
    variables->setAt(name, var);
    var->setValue(value);
  }
  // Model space drawn in an order of its own: the hatch first, the line last.
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const auto& ids = space->entityIds();
    OdDbSortentsTablePtr sortents = space->getSortentsTable(OdDb::kForWrite, true);
    OdDbObjectIdArray last, first;
    last.append(ids[ids.size() - 1]);
    first.append(ids[0]);
    sortents->moveToBottom(last);
    sortents->moveToTop(first);
  }
  // A second paper layout and a multiline style.
  db->createLayout(u"Sheet A");
  OdDbDictionaryPtr styles = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  OdDbMlineStylePtr twin = OdDbMlineStyle::createObject();
  twin->setName(u"Twin");
  styles->setAt(u"Twin", twin);
  twin->addElement(0.25, OdCmColor::fromIndex(1), db->getLinetypeByLayerId());
  twin->addElement(-0.25, OdCmColor::fromIndex(5), db->getLinetypeByLayerId());
  // An image definition in the image dictionary.
  OdDbDictionaryPtr images = OdDbRasterImageDef::createImageDictionary(db.get()).safeOpenObject(OdDb::kForWrite);
  OdDbRasterImageDefPtr plan = OdDbRasterImageDef::createObject();
  plan->setSourceFileName(u"plans/ground.png");
  images->setAt(u"ground", plan);
  plan->setSize(OdGeVector2d(640, 480));
  plan->setResolutionMMPerPixel(OdGeVector2d(0.5, 0.5));
  // An image of that definition, clipped by a rectangle, and a wipeout.
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setDatabaseDefaults(db.get());
  image->setImageDefId(plan->objectId());
  image->setImageSize(OdGeVector2d(640, 480));
  image->setOrientation(OdGePoint3d(20, 5, 0), OdGeVector3d(32, 0, 0), OdGeVector3d(0, 24, 0));
  OdGePoint2dArray corners;
  corners.append(OdGePoint2d(9.5, 19.5));
  corners.append(OdGePoint2d(600.5, 400.5));
  image->setClipBoundary(OdDbRasterImage::kRect, corners);
  image->setDisplayOpt(OdDbRasterImage::kClip, true);
  image->setBrightness(60);
  image->setFade(20);
  append(*db, db->getModelSpaceId(), image);
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setDatabaseDefaults(db.get());
  OdGePoint3dArray outline;
  for (const OdGePoint3d& p : {OdGePoint3d(30, 30, 0), OdGePoint3d(36, 30, 0), OdGePoint3d(36, 34, 0), OdGePoint3d(31, 35, 0)}) {
    outline.append(p);
  }
  wipeout->setBoundary(outline);
  append(*db, db->getModelSpaceId(), wipeout);
  OdDbWipeoutVariables::createWipeoutVariables(db.get())->setFrame(2);
  return db;
}

}  // namespace KitFixtures
