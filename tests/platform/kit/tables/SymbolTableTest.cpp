// Symbol tables: the name rule, duplicates, numbering of anonymous blocks and paper spaces, records a
// database must keep, iteration over erased records, and the block entity lists.
#include "../db/KitDbTestSupport.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbEntity.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"

#include <vector>

namespace {

// Exercises the symbol tables of the database that the KitDbTest fixture supplies as db. The
// helpers open a table for writing on each call, and addLayer and addBlock create a record, name
// it and return the id that the table's add gives back. Tests then look records up by name or id
// and compare. Refusals mostly arrive as exceptions, which odErrorOf turns into a result code, and
// many tests read the state again afterwards to show that a refused change left it alone.
OdDbLayerTablePtr layerTable(OdDbDatabase* db) {
  return OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
}

OdDbBlockTablePtr blockTable(OdDbDatabase* db) {
  return OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
}

OdDbObjectId addLayer(OdDbDatabase* db, const OdString& name) {
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return layerTable(db)->add(layer);
}

// The table may store another name than the one passed, as with "*U", so callers that care read
// the name back from the record.
OdDbObjectId addBlock(OdDbDatabase* db, const OdString& name) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  return blockTable(db)->add(block);
}

}  // namespace

TEST(SymbolNameRuleTest, Table) {
  struct Case {
    const char16_t* name;
    bool valid;
  };
  const Case cases[] = {
      {u"Walls", true},
      {u"a,b", true},  // comma allowed
      {u"Ä-ö_1 $%&()", true},
      {u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", true},  // the bridge's GUID names
      {u"", false},
      {u" lead", false},
      {u"trail ", false},
      {u"tab\t", false},
      {u"a<b", false},
      {u"a>b", false},
      {u"a/b", false},
      {u"a\\b", false},
      {u"a\"b", false},
      {u"a:b", false},
      {u"a;b", false},
      {u"a?b", false},
      {u"a*b", false},
      {u"a|b", false},
      {u"a=b", false},
      {u"a`b", false},
      {u"line\nbreak", false},
  };
  // The offending name goes into the message, since the table has many rows and one shared check.
  for (const Case& c : cases) {
    EXPECT_EQ(odDbIsValidSymbolName(OdString(c.name)), c.valid) << OdString(c.name).toUtf8().c_str();
  }
  // 255 characters is the longest name accepted; one more is refused.
  EXPECT_TRUE(odDbIsValidSymbolName(OdString(u'x', 255)));
  EXPECT_FALSE(odDbIsValidSymbolName(OdString(u'x', 256)));
}

class SymbolTableTest : public KitDbTest {};

TEST_F(SymbolTableTest, SetNameAndAddRefuseBadAndDuplicateNames) {
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  // The refused name is not kept, so the record is still unnamed when the next line tries to add
  // it.
  EXPECT_EQ(odErrorOf([&] { layer->setName(u"a*b"); }), eInvalidSymbolTableName);
  EXPECT_EQ(odErrorOf([&] { layerTable(db)->add(layer); }), eInvalidSymbolTableName) << "unnamed record";
  // A refused add must not leave the record in the database, which a non-null id would show.
  EXPECT_TRUE(layer->objectId().isNull());
  // Special names belong to their own tables only.
  EXPECT_EQ(odErrorOf([&] { layer->setName(u"*Active"); }), eInvalidSymbolTableName);
  EXPECT_EQ(odErrorOf([&] { layer->setName(u"*U"); }), eInvalidSymbolTableName);

  const OdDbObjectId walls = addLayer(db, u"Walls");
  // Names are compared without regard to case, both here for duplicates and in the lookup below.
  EXPECT_EQ(odErrorOf([&] { addLayer(db, u"WALLS"); }), eDuplicateRecordName);
  EXPECT_EQ(layerTable(db)->getAt(u"wAlLs"), walls);
  // Renaming onto another live name is refused; a case change of its own name is not.
  const OdDbObjectId doors = addLayer(db, u"Doors");
  OdDbLayerTableRecordPtr doorRecord = OdDbLayerTableRecord::cast(doors.safeOpenObject(OdDb::kForWrite));
  EXPECT_EQ(odErrorOf([&] { doorRecord->setName(u"walls"); }), eDuplicateRecordName);
  // The refused rename must leave the record under its old name.
  EXPECT_EQ(doorRecord->getName(), OdString(u"Doors"));
  // The clash check has to leave out the record itself, or this change from "Doors" to "DOORS"
  // would count as a duplicate.
  doorRecord->setName(u"DOORS");
  EXPECT_EQ(layerTable(db)->getAt(u"doors"), doors);
  doorRecord->setName(u"Openings");
  // Lookup follows a rename at once: the old name finds nothing and the new one gives the same id.
  EXPECT_TRUE(layerTable(db)->getAt(u"Doors").isNull());
  EXPECT_EQ(layerTable(db)->getAt(u"openings"), doors);
  // An erased record frees its name; the erased one is still found on request.
  ASSERT_EQ(walls.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
  EXPECT_TRUE(layerTable(db)->getAt(u"Walls").isNull());
  // The second argument asks for erased records too; without it the erased layer is not found.
  EXPECT_EQ(layerTable(db)->getAt(u"Walls", true), walls);
  // From here two records are named "Walls", one erased and one live, which sets up the precedence
  // check on the next line.
  const OdDbObjectId newWalls = addLayer(db, u"Walls");
  EXPECT_EQ(layerTable(db)->getAt(u"Walls", true), newWalls) << "a live record wins over an erased one";
}

TEST_F(SymbolTableTest, AnonymousBlocksArePerLetterNumbered) {
  // This block takes number 1 of the letter U, which is why the list below starts at *U2.
  EXPECT_EQ(addBlock(db, u"*U").safeOpenObject()->isA(), OdDbBlockTableRecord::desc());
  std::vector<OdString> names;
  // A bare letter takes the next free number of its own letter, and "*u" counts as "*U". The
  // explicit "*U5" keeps its number, so the "*U" after it moves from 4 past 5 to *U6, while D and
  // T each start at 1.
  for (const char16_t* name : {u"*U", u"*U", u"*D", u"*u", u"*U5", u"*U", u"*T"}) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(addBlock(db, name).safeOpenObject());
    names.push_back(block->getName());
    EXPECT_TRUE(block->isAnonymous());
  }
  // The first "*U" above took *U1; numbers in use are skipped.
  const std::vector<OdString> expected = {u"*U2", u"*U3", u"*D1", u"*U4", u"*U5", u"*U6", u"*T1"};
  EXPECT_EQ(names, expected);
  // An explicit number already in use is refused, not replaced by the next free one.
  EXPECT_EQ(odErrorOf([&] { addBlock(db, u"*U5"); }), eDuplicateRecordName);
  // Paper spaces: "*Paper_Space" exists, so further ones are numbered from 0.
  OdDbBlockTableRecordPtr p0 = OdDbBlockTableRecord::cast(addBlock(db, u"*Paper_Space").safeOpenObject());
  OdDbBlockTableRecordPtr p1 = OdDbBlockTableRecord::cast(addBlock(db, u"*PAPER_SPACE").safeOpenObject());
  // The stored name has the standard spelling whatever case was passed, with the number added at
  // the end.
  EXPECT_EQ(p0->getName(), OdString(u"*Paper_Space0"));
  EXPECT_EQ(p1->getName(), OdString(u"*Paper_Space1"));
  EXPECT_TRUE(p1->isLayout());
  // The leading star alone does not make a block anonymous: paper spaces are layouts.
  EXPECT_FALSE(p1->isAnonymous());
  // A star is accepted only as part of a special name, so a second one later in the name is
  // refused.
  EXPECT_EQ(odErrorOf([&] { addBlock(db, u"*X*"); }), eInvalidSymbolTableName);
}

TEST_F(SymbolTableTest, SeveralActiveViewportsAreAccepted) {
  OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().safeOpenObject(OdDb::kForWrite));
  OdDbViewportTableRecordPtr second = OdDbViewportTableRecord::createObject();
  second->setName(u"*Active");
  // Unlike layers, viewport records may share the name "*Active", so this add succeeds beside the
  // one already there.
  const OdDbObjectId secondId = table->add(second);
  EXPECT_NE(table->getAt(u"*Active"), secondId) << "the first one stays the one found by name";
  int active = 0;
  // Lookup by name gives just one record, so counting the active ones takes a walk over the table.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    // The comparison adds 1 for a match and 0 otherwise.
    active += it->getRecord()->getName() == u"*Active";
  }
  EXPECT_EQ(active, 2);
  // Viewport records refuse degenerate sizes and directions; nothing is stored.
  EXPECT_EQ(odErrorOf([&] { second->setHeight(0.0); }), eOutOfRange);
  EXPECT_EQ(odErrorOf([&] { second->setWidth(-1.0); }), eOutOfRange);
  // A default vector has zero length and so gives no direction to look along.
  EXPECT_EQ(odErrorOf([&] { second->setViewDirection(OdGeVector3d()); }), eOutOfRange);
  // No height was ever accepted for this record, so it still has its initial value of 1.
  EXPECT_EQ(second->height(), 1.0);
}

TEST_F(SymbolTableTest, StandardRecordsCannotBeRenamedOrErased) {
  const OdDbObjectId ids[] = {db->getLayerZeroId(), db->getLinetypeByLayerId(), db->getLinetypeByBlockId(),
                              db->getLinetypeContinuousId()};
  for (const OdDbObjectId& id : ids) {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
    const OdString name = record->getName();
    // The two refusals are reported differently: setName throws, while erase returns its code.
    EXPECT_EQ(odErrorOf([&] { record->setName(u"Other"); }), eInvalidInput) << name.toUtf8().c_str();
    EXPECT_EQ(record->erase(), eInvalidInput) << name.toUtf8().c_str();
    EXPECT_EQ(record->getName(), name);
    EXPECT_FALSE(record->isErased());
  }
  // Other records erase and un-erase.
  OdDbObjectPtr walls = addLayer(db, u"Walls").safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(walls->erase(), eOk);
  // Passing false reverses an erase on the same open object.
  EXPECT_EQ(walls->erase(false), eOk);
  EXPECT_FALSE(walls->isErased());
}

TEST_F(SymbolTableTest, IteratorSkipsErasedBothWays) {
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().safeOpenObject(OdDb::kForWrite));
  for (const char16_t* name : {u"A1", u"A2", u"A3", u"A4"}) {
    db->newRegApp(name);
  }
  // A2 lies between live records and A4 is last, so skipping is tested in the middle and at the
  // end where a backward walk starts.
  apps->getAt(u"A2", OdDb::kForWrite)->erase();
  apps->getAt(u"A4", OdDb::kForWrite)->erase();
  auto walk = [&](bool forward, bool skip) {
    std::string out;
    // newIterator uses the flags to pick the start and step uses them to move on, so both must get
    // the same pair.
    for (OdDbSymbolTableIteratorPtr it = apps->newIterator(forward, skip); !it->done(); it->step(forward, skip)) {
      // The true lets getRecord open erased records, which the walks with skip set to false do
      // reach.
      out += std::string(it->getRecord(OdDb::kForRead, true)->getName().toUtf8().c_str()) + " ";
    }
    return out;
  };
  EXPECT_EQ(walk(true, true), "ACAD A1 A3 ");
  EXPECT_EQ(walk(false, true), "A3 A1 ACAD ");
  EXPECT_EQ(walk(true, false), "ACAD A1 A2 A3 A4 ");
  EXPECT_EQ(walk(false, false), "A4 A3 A2 A1 ACAD ");
  OdDbSymbolTableIteratorPtr it = apps->newIterator();
  ASSERT_TRUE(it->seek(apps->getAt(u"A3")));
  EXPECT_EQ(it->getRecord()->getName(), OdString(u"A3"));
  // Only the erased A4 follows A3, so one step with the default flags ends the walk.
  it->step();
  EXPECT_TRUE(it->done());
  // Once done() is true there is no current record, and asking for its id throws.
  EXPECT_EQ(odErrorOf([&] { it->getRecordId(); }), eInvalidIndex);
  EXPECT_EQ(odErrorOf([&] { db->newRegApp(u"bad|name"); }), eInvalidSymbolTableName);
}

TEST_F(SymbolTableTest, RecordAddedWithHandleThenAppended) {
  // The bridge adds a record under a handle first, then appends it to its table.
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(u"Kept");
  // The null owner id leaves the layer without a table; only the handle, and with it the id, is
  // fixed here.
  const OdDbObjectId id = db->addOdDbObject(layer, OdDbObjectId(), OdDbHandle(0x777));
  // The add must recognise the object as already in the database and return the same id, since a
  // new one would break references to handle 0x777.
  EXPECT_EQ(layerTable(db)->add(layer), id);
  // The owner, null until now, is filled in by the table's add.
  EXPECT_EQ(layer->ownerId(), db->getLayerTableId());
  EXPECT_EQ(layerTable(db)->getAt(u"kept"), id);
  // A record of the wrong kind is refused.
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  // A valid name makes sure that the refusal below is about the record's class.
  style->setName(u"S");
  EXPECT_EQ(odErrorOf([&] { layerTable(db)->add(style); }), eInvalidInput);
}

TEST_F(SymbolTableTest, LayerColourAndLinetypeDashes) {
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  // ByLayer would point a layer's colour back at itself, so the setter stores index 7 instead.
  layer->setColor(OdCmColor(OdCmEntityColor::kByLayer));
  EXPECT_EQ(layer->color().colorIndex(), 7) << "a layer needs a real colour";
  layer->setColor(OdCmColor::fromIndex(3));
  EXPECT_EQ(layer->color().colorIndex(), 3);

  OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
  linetype->setNumDashes(2);
  linetype->setDashLengthAt(0, 0.5);
  linetype->setTextAt(1, u"GAS");
  // Growing from two dashes to three must keep entries 0 and 1 and start entry 2 at zero.
  linetype->setNumDashes(3);
  EXPECT_EQ(linetype->dashLengthAt(0), 0.5) << "existing dashes are kept";
  EXPECT_EQ(linetype->textAt(1), OdString(u"GAS"));
  EXPECT_EQ(linetype->dashLengthAt(2), 0.0);
  // With three dashes the valid indexes are 0 to 2, so 3 and the negative index below are both
  // refused.
  EXPECT_EQ(odErrorOf([&] { linetype->dashLengthAt(3); }), eInvalidIndex);
  EXPECT_EQ(odErrorOf([&] { linetype->setShapeScaleAt(-1, 1.0); }), eInvalidIndex);
}

TEST_F(SymbolTableTest, BlockEntitiesMoveBetweenBlocks) {
  class TestEntity : public OdDbEntity {
   public:
    TestEntity() = default;
  };
  OdDbBlockTableRecordPtr a = OdDbBlockTableRecord::cast(addBlock(db, u"A").safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(addBlock(db, u"B").safeOpenObject(OdDb::kForWrite));
  OdSmartPtr<OdDbEntity> e1 = OdSmartPtr<OdDbEntity>(new TestEntity);
  OdSmartPtr<OdDbEntity> e2 = OdSmartPtr<OdDbEntity>(new TestEntity);
  const OdDbObjectId id1 = a->appendOdDbEntity(e1);
  const OdDbObjectId id2 = a->appendOdDbEntity(e2);
  EXPECT_EQ(e1->blockId(), a->objectId());
  // Appending to a second block takes the entity out of the first one's list and keeps its id.
  b->appendOdDbEntity(e1);  // moves
  EXPECT_EQ(e1->blockId(), b->objectId());
  EXPECT_EQ(a->entityIds(), std::vector<OdDbObjectId>{id2});
  EXPECT_EQ(b->entityIds(), std::vector<OdDbObjectId>{id1});
  // An entity added under a handle first is appended without a new handle.
  OdSmartPtr<OdDbEntity> e3 = OdSmartPtr<OdDbEntity>(new TestEntity);
  const OdDbObjectId id3 = db->addOdDbObject(e3, OdDbObjectId(), OdDbHandle(0x5555));
  EXPECT_EQ(a->appendOdDbEntity(e3), id3);
  // Block a now lists e2 and e3, as e1 has moved to b; the iterator passes over the erased e2,
  // which leaves id3 alone.
  e2->erase();
  std::vector<OdDbObjectId> seen;
  for (OdDbObjectIteratorPtr it = a->newIterator(); !it->done(); it->step()) {
    seen.push_back(it->objectId());
  }
  EXPECT_EQ(seen, std::vector<OdDbObjectId>{id3});
}

TEST_F(SymbolTableTest, DimStyleArrowNamesAndRanges) {
  OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite));
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(table->getAt(u"Standard", OdDb::kForWrite));
  ASSERT_FALSE(style.isNull());
  // The empty name and "_ClosedFilled" both stand for the default arrow, which is held as a null
  // id and not as a block.
  style->setDimblk(u"");
  EXPECT_TRUE(style->dimblk().isNull());
  style->setDimblk(u"_ClosedFilled");
  EXPECT_TRUE(style->dimblk().isNull());
  // A built-in arrow name works with or without the underscore and in any case: "Dot" gives the
  // block "_Dot", and "_DOT" finds that same block again.
  style->setDimblk(u"Dot");
  const OdDbObjectId dot = style->dimblk();
  EXPECT_EQ(odDbArrowName(dot), OdString(u"_Dot"));
  style->setDimblk1(u"_DOT");
  EXPECT_EQ(style->dimblk1(), dot) << "created once";
  // A name that is not a built-in arrow is kept as it is, with no underscore added.
  style->setDimldrblk(u"MyArrow");
  EXPECT_EQ(odDbArrowName(style->dimldrblk()), OdString(u"MyArrow"));
  style->setDimblk2(u"bad*name");
  EXPECT_TRUE(style->dimblk2().isNull()) << "never throws";
  // Same range rules as the header: refused values leave the old one.
  EXPECT_EQ(odErrorOf([&] { style->setDimaltd(9); }), eOutOfRange);
  // The value from before the refused call is still 2; 8 is accepted further down and 9 is not, so
  // 8 is the upper limit.
  EXPECT_EQ(style->dimaltd(), 2);
  // The id is valid but belongs to a layer, and the setter checks the kind of object it refers to.
  EXPECT_EQ(odErrorOf([&] { style->setDimtxsty(db->getLayerZeroId()); }), eInvalidInput);
  style->setDimaltd(8);
  EXPECT_EQ(style->dimaltd(), 8);
}

TEST_F(SymbolTableTest, RecordOfAnotherTableIsRefused) {
  const OdDbObjectId walls = addLayer(db, u"Walls");
  OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(walls.safeOpenObject(OdDb::kForWrite));
  // A second layer table of the same database (as a damaged file could hold).
  OdDbLayerTablePtr second = OdDbLayerTable::createObject();
  // Puts the new table in the same database, so the refusal below cannot come from mixing two
  // databases.
  db->addOdDbObject(second);
  // The second table holds no "Walls", so it is not a name clash that is refused but a record that
  // the first table owns.
  EXPECT_EQ(odErrorOf([&] { second->add(record); }), eInvalidInput);
  EXPECT_EQ(record->ownerId(), db->getLayerTableId());
}
