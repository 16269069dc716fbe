// One drawing with every kind of named object, dumped against a reviewed golden file: what the readers
// and writers of the file formats will be compared with. On a mismatch the dump is written beside the
// golden file as *.out for review.
#include "KitObjectsTestSupport.h"

#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbXrecord.h"
#include "kit/testing/KitDump.h"

#include <fstream>
#include <sstream>

using NamedObjectsDumpTest = KitDbTest;

// The dump is compared as a whole, so adding, removing or changing an object here means the golden
// file has to be updated with it.
TEST_F(NamedObjectsDumpTest, EveryKindOfNamedObjectMatchesGolden) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectIdArray e = appendTestEntities(db, db->getModelSpaceId(), 3);

  OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
  nod->setAt(u"APP_DATA", xrecord);
  OdResBufPtr chain = OdResBuf::newRb(1, u"settings");
  // The chain ends up as a text, a reference to layer zero under code 340 and the number 0.25
  // under code 40, so the record holds three different kinds of value.
  chain->setNext(OdResBuf::newRb(340))->setObjectId(db->getLayerZeroId());
  chain->last()->setNext(OdResBuf::newRb(40, 0.25));
  xrecord->setFromRbChain(chain);

  OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbGroupPtr group = OdDbGroup::createObject();
  group->setDescription(u"doors");
  groups->setAt(u"DOORS", group);
  // Members go in as third then first, unlike their order in the block, so the dump can show
  // whether a group keeps its own order.
  group->append(e[2]);
  group->append(e[0]);
  OdDbGroupPtr anonymous = OdDbGroup::createObject();
  anonymous->setAnonymous();
  anonymous->setSelectable(false);
  groups->setAt(u"*", anonymous);

  OdDbDictionaryPtr images =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).safeOpenObject(OdDb::kForWrite));
  OdDbRasterImageDefPtr image = OdDbRasterImageDef::createObject();
  image->setSourceFileName(u"images\\plan.png");
  // The size is set by hand because load is not called; the named image file need not exist.
  image->setSize(OdGeVector2d(640, 480));
  images->setAt(u"plan", image);
  OdDbRasterVariables::createRasterVariables(db);
  OdDbWipeoutVariables::createWipeoutVariables(db)->setFrame(2);
  OdDbDictionaryPtr variables = OdDbDictionary::createObject();
  nod->setAt(u"AcDbVariableDictionary", variables);
  OdDbDictionaryVarPtr variable = OdDbDictionaryVar::createObject();
  variable->setValue(u"1:50");
  variables->setAt(u"CANNOSCALE", variable);

  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  // The passed true creates the sort table if the block has none. The order is the reverse of
  // creation, so it cannot be mistaken for the default.
  model->getSortentsTable(OdDb::kForWrite, true)->setRelativeDrawOrder({e[2], e[1], e[0]});

  OdDbObjectPtr clipped = e[1].safeOpenObject(OdDb::kForWrite);
  // The extension dictionary has to be created before its id can be opened. The filter then hangs
  // below the entity as ACAD_FILTER and, inside that, SPATIAL.
  clipped->createExtensionDictionary();
  OdDbDictionaryPtr xdict = OdDbDictionary::cast(clipped->extensionDictionary().safeOpenObject(OdDb::kForWrite));
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  xdict->setAt(u"ACAD_FILTER", filters);
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  OdDbSpatialFilterDefinition definition;
  // Two points stand for opposite corners of a rectangle, here 10 by 5.
  definition.points.append(OdGePoint2d(0, 0));
  definition.points.append(OdGePoint2d(10, 5));
  filter->setDefinition(definition);
  filters->setAt(u"SPATIAL", filter);

  OdDbObjectId sheetId = db->createLayout(u"Sheet");
  OdDbLayoutPtr sheet = OdDbLayout::cast(sheetId.safeOpenObject(OdDb::kForWrite));
  OdDbPlotSettingsValidatorPtr validator = OdDbPlotSettingsValidator::createObject();
  // The validator takes the layout itself as the settings to change, so the media and rotation
  // land in the layout object.
  validator->setClosestMediaName(sheet, 297, 210, OdDbPlotSettings::kMillimeters, false);
  validator->setPlotRotation(sheet, OdDbPlotSettings::k90degrees);

  OdDbDatabaseSummaryInfoPtr summary = oddbGetSummaryInfo(db);
  summary->setTitle(u"Ground floor");
  summary->setHyperlinkBase(u"http://example.org/");
  summary->addCustomSummaryInfo(u"Project", u"P-17");
  summary->addCustomSummaryInfo(u"Checked", u"no");
  // Hands the edited summary back to the drawing; this has to happen before the dump is taken.
  oddbPutSummaryInfo(summary);

  const std::string path = std::string(KIT_OBJECTS_TEST_DATA) + "/named_objects.golden.txt";
  const std::string dump = kitDump(db);
  std::ostringstream golden;
  // Read in binary, so line ends count in the comparison. If the golden file cannot be opened, the
  // text stays empty, the comparison fails and the dump is still written as *.out.
  golden << std::ifstream(path, std::ios::binary).rdbuf();
  if (dump != golden.str()) {
    std::ofstream(path + ".out", std::ios::binary) << dump;
  }
  EXPECT_EQ(dump, golden.str()) << "see " << path << ".out";
}
