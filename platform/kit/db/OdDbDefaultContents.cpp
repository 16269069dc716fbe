// The default contents of a new database: what a valid drawing file needs and what callers reuse by
// name (layer "0", the standard linetypes, "Standard" styles, model and paper space with their layouts).
#include "kit/db/OdDbDefaultContents_p.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/objects/OdDbLayout_p.h"

namespace {

// Fills a database with the tables, records, dictionaries and layouts a new drawing starts with.
// addTable makes a table resident and records its standard id, and newRecord makes a named record
// for the caller to add. The builder then works in order of dependence: an item comes before those
// that need its id, and the header variables and current layout come last. The measurement selects
// sizes, limits and the current dimension style.
template <class Table>
OdSmartPtr<Table> addTable(OdDbDatabase& db, OdDbDatabase::StandardObject which) {
  OdSmartPtr<Table> table = Table::createObject();
  db.setStandardObjectId(which, db.addOdDbObject(table));
  return table;
}

// The record comes back unattached; it has an id from the moment the caller adds it to its table.
template <class Record>
OdSmartPtr<Record> newRecord(const OdChar* name) {
  OdSmartPtr<Record> record = Record::createObject();
  record->setName(name);
  return record;
}

}  // namespace

// Expects a database without these tables. Nothing existing is looked up, so a second run would
// add another set and point the standard ids at it.
void odDbCreateDefaultContents(OdDbDatabase& db, OdDb::MeasurementValue measurement) {
  const bool metric = measurement == OdDb::kMetric;

  // Tables and the named-objects dictionary first, so they take the lowest handles.
  OdDbBlockTablePtr blocks = addTable<OdDbBlockTable>(db, OdDbDatabase::kBlockTable);
  OdDbLayerTablePtr layers = addTable<OdDbLayerTable>(db, OdDbDatabase::kLayerTable);
  OdDbTextStyleTablePtr styles = addTable<OdDbTextStyleTable>(db, OdDbDatabase::kTextStyleTable);
  OdDbLinetypeTablePtr linetypes = addTable<OdDbLinetypeTable>(db, OdDbDatabase::kLinetypeTable);
  addTable<OdDbViewTable>(db, OdDbDatabase::kViewTable);
  addTable<OdDbUCSTable>(db, OdDbDatabase::kUCSTable);
  OdDbViewportTablePtr viewports = addTable<OdDbViewportTable>(db, OdDbDatabase::kViewportTable);
  OdDbRegAppTablePtr apps = addTable<OdDbRegAppTable>(db, OdDbDatabase::kRegAppTable);
  OdDbDimStyleTablePtr dimStyles = addTable<OdDbDimStyleTable>(db, OdDbDatabase::kDimStyleTable);
  // Starting from a seed of 1, the nine tables take handles 1 to 9 and this dictionary takes 10,
  // which is A in hexadecimal.
  OdDbDictionaryPtr nod = OdDbDictionary::createObject();
  nod->setTreatElementsAsHard(true);
  db.setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, db.addOdDbObject(nod));

  // Linetypes.
  OdDbLinetypeTableRecordPtr byBlock = newRecord<OdDbLinetypeTableRecord>(u"ByBlock");
  db.setStandardObjectId(OdDbDatabase::kLinetypeByBlock, linetypes->add(byBlock));
  OdDbLinetypeTableRecordPtr byLayer = newRecord<OdDbLinetypeTableRecord>(u"ByLayer");
  // The multiline style and the current linetype further down read this id back through
  // getLinetypeByLayerId, so it has to be recorded before them.
  db.setStandardObjectId(OdDbDatabase::kLinetypeByLayer, linetypes->add(byLayer));
  OdDbLinetypeTableRecordPtr continuous = newRecord<OdDbLinetypeTableRecord>(u"Continuous");
  continuous->setComments(u"Solid line");
  const OdDbObjectId continuousId = linetypes->add(continuous);
  db.setStandardObjectId(OdDbDatabase::kLinetypeContinuous, continuousId);

  // Layer "0".
  OdDbLayerTableRecordPtr zero = newRecord<OdDbLayerTableRecord>(u"0");
  // The layer refers to its linetype by id, which is why Continuous is added first.
  zero->setLinetypeObjectId(continuousId);
  const OdDbObjectId zeroId = layers->add(zero);
  db.setStandardObjectId(OdDbDatabase::kLayerZero, zeroId);

  // Text style "Standard".
  OdDbTextStyleTableRecordPtr standardStyle = newRecord<OdDbTextStyleTableRecord>(u"Standard");
  standardStyle->setFileName(u"txt.shx");
  standardStyle->setPriorSize(metric ? 2.5 : 0.2);
  const OdDbObjectId standardStyleId = styles->add(standardStyle);

  // Registered application.
  apps->add(newRecord<OdDbRegAppTableRecord>(u"ACAD"));

  // Dimension styles: "Standard" with the English values; a metric database adds "ISO-25", current.
  OdDbDimStyleTableRecordPtr standardDim = newRecord<OdDbDimStyleTableRecord>(u"Standard");
  standardDim->setDefaults(OdDb::kEnglish);
  // Standard is the current style unless the metric branch below replaces it with ISO-25. Both
  // refer to the text style added above.
  OdDbObjectId currentDimId = dimStyles->add(standardDim);
  standardDim->setDimtxsty(standardStyleId);
  if (metric) {
    OdDbDimStyleTableRecordPtr iso = newRecord<OdDbDimStyleTableRecord>(u"ISO-25");
    iso->setDefaults(OdDb::kMetric);
    currentDimId = dimStyles->add(iso);
    iso->setDimtxsty(standardStyleId);
  }

  // Model and paper space.
  OdDbBlockTableRecordPtr modelSpace = newRecord<OdDbBlockTableRecord>(u"*Model_Space");
  const OdDbObjectId modelSpaceId = blocks->add(modelSpace);
  db.setStandardObjectId(OdDbDatabase::kModelSpace, modelSpaceId);
  OdDbBlockTableRecordPtr paperSpace = newRecord<OdDbBlockTableRecord>(u"*Paper_Space");
  const OdDbObjectId paperSpaceId = blocks->add(paperSpace);
  db.setStandardObjectId(OdDbDatabase::kPaperSpace, paperSpaceId);

  // The active viewport shows the limits.
  OdDbViewportTableRecordPtr active = newRecord<OdDbViewportTableRecord>(u"*Active");
  const OdGePoint2d limits = metric ? OdGePoint2d(420.0, 297.0) : OdGePoint2d(12.0, 9.0);
  // The view is centred on the limits and spans them fully: a metric drawing gets centre (210,
  // 148.5) with height 297, an English one centre (6, 4.5) with height 9.
  active->setCenterPoint(OdGePoint2d(limits.x / 2.0, limits.y / 2.0));
  active->setHeight(limits.y);
  active->setWidth(limits.x);
  active->setSnapIncrements(metric ? OdGeVector2d(10.0, 10.0) : OdGeVector2d(0.5, 0.5));
  active->setGridIncrements(metric ? OdGeVector2d(10.0, 10.0) : OdGeVector2d(0.5, 0.5));
  viewports->add(active);

  // Named objects.
  nod->setAt(u"ACAD_GROUP", OdDbDictionary::createObject());
  OdDbDictionaryPtr layouts = OdDbDictionary::createObject();
  // The dictionary is entered under its key before the layouts go in; findLayoutNamed and
  // getLayoutDictionaryId look for this same key.
  nod->setAt(u"ACAD_LAYOUT", layouts);
  OdDbLayoutPtr model = OdDbLayout::createObject();
  model->setLayoutNameUnchecked(u"Model");
  model->setPlotSettingsName(u"Model");
  // The last argument is true for the model layout and false for a paper layout, as in
  // createLayout.
  odDbInitLayoutDefaults(*model, db, true);
  model->setTabOrder(0);
  model->setBlockTableRecordId(modelSpaceId);
  const OdDbObjectId modelId = layouts->setAt(u"Model", model);
  // Layout and block refer to each other. The block's side comes second because the layout has no
  // id until setAt returns one.
  modelSpace->setLayoutId(modelId);
  OdDbLayoutPtr layout1 = OdDbLayout::createObject();
  layout1->setLayoutNameUnchecked(u"Layout1");
  layout1->setPlotSettingsName(u"Layout1");
  odDbInitLayoutDefaults(*layout1, db, false);
  // Tab 0 belongs to Model, so the first paper layout takes 1 and createLayout continues from
  // there.
  layout1->setTabOrder(1);
  layout1->setBlockTableRecordId(paperSpaceId);
  const OdDbObjectId layout1Id = layouts->setAt(u"Layout1", layout1);
  paperSpace->setLayoutId(layout1Id);

  OdDbDictionaryPtr mlineStyles = OdDbDictionary::createObject();
  nod->setAt(u"ACAD_MLINESTYLE", mlineStyles);
  OdDbMlineStylePtr standardMline = OdDbMlineStyle::createObject();
  standardMline->setName(u"Standard");
  const OdDbObjectId standardMlineId = mlineStyles->setAt(u"Standard", standardMline);
  // Two lines half a unit either side of the centre, by layer.
  standardMline->addElement(0.5, OdCmColor(), db.getLinetypeByLayerId());
  standardMline->addElement(-0.5, OdCmColor(), db.getLinetypeByLayerId());
  nod->setAt(u"ACAD_PLOTSETTINGS", OdDbDictionary::createObject());
  OdDbDictionaryWithDefaultPtr plotStyles = OdDbDictionaryWithDefault::createObject();
  nod->setAt(u"ACAD_PLOTSTYLENAME", plotStyles);
  // The inner call runs first: it stores the placeholder under "Normal" and returns the id that
  // becomes the dictionary's default.
  plotStyles->setDefaultId(plotStyles->setAt(u"Normal", OdDbPlaceHolder::createObject()));

  // Header ids.
  db.setCLAYER(zeroId);
  db.setCELTYPE(db.getLinetypeByLayerId());
  db.setTEXTSTYLE(standardStyleId);
  db.setDIMSTYLE(currentDimId);
  db.setDIMTXSTY(standardStyleId);
  db.setCMLSTYLE(standardMlineId);
  db.setCurrentLayout(layout1Id);  // remembered as the paper layout that was current last
  // The second call makes Model current and turns TILEMODE on, but leaves Layout1 as the last
  // paper layout, so applyTileMode(false) would go there.
  db.setCurrentLayout(modelId);
}
