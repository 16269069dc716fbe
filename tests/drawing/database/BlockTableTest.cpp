// Block table and block table records: record order and anonymous names in the table, the entity
// list with its iterator rules, the record's further data through the filers, and the questions a
// record answers about itself.
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbBlockTableRecordIteratorImp.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvTmpSetCurrentLayer.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/database/SymbolTableTestKit.h"

#include <string>
#include <vector>

namespace {

// Every test gets its own fixture and so a fresh m_db. The anonymous numbers and the name lists
// expected below rely on that: the first unnamed block added to m_db is "*U1".
class BlockTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sttest::registerSymbolTableClasses(); }

  //! Adds a block record named `name` (null: unnamed) to the database's block table; its id.
  KcDbObjectId addBlock(const XCHAR* name) {
    // A record left unnamed here is named by the table when it is added, which is why the tests
    // read the name back through its id.
    auto* record = new KcDbBlockTableRecord;
    if (name) {
      EXPECT_EQ(record->setName(name), Kcad::eOk);
    }
    return kvtest::addTableRecord<KcDbBlockTable>(m_db, record);
  }

  //! Appends a plain object (standing in for an entity) to the block; its id.
  static KcDbObjectId append(KcDbBlockTableRecord* block) {
    auto* entity = new KcDbObject;
    KcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Kcad::eOk);
    // The append leaves the object open. It is closed here because tests open the same id again,
    // some of them for write.
    entity->close();
    return id;
  }

  // Collects ids from wherever the iterator stands and leaves it done, so a second walk needs
  // start first. The flags steer only the steps; the first entity was already chosen by
  // newIterator or start, so give start the same flags.
  static std::vector<KcDbObjectId> walk(KcDbBlockTableRecordIterator* it, bool forward, bool skipDeleted) {
    std::vector<KcDbObjectId> ids;
    for (; !it->done(); it->step(forward, skipDeleted)) {
      KcDbObjectId id;
      EXPECT_EQ(it->getEntityId(id), Kcad::eOk);
      ids.push_back(id);
    }
    return ids;
  }

  KcDbDatabase m_db;
};

// If the open fails the name stays empty, so a bad id shows up as a failed comparison and not as a
// null dereference.
std::string nameOf(const KcDbObjectId& id) {
  KcDbSymbolTableRecord* record = nullptr;
  CString name;
  if (kcdbOpenObject(record, id, KcDb::kForRead, true) == Kcad::eOk) {
    record->getNameEx(name);
    record->close();
  }
  return sttest::narrow(name);
}

// atBeginning picks both the end to start from and the direction of the steps: true runs from the
// first key upwards, false from the last key downwards. Mixing the two would end the walk after
// one record.
std::vector<std::string> blockNames(KcDbDatabase& db, bool atBeginning) {
  KcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db.getSymbolTable(blocks, KcDb::kForRead), Kcad::eOk);
  KcDbBlockTableIterator* it = nullptr;
  EXPECT_EQ(blocks->newIterator(it, atBeginning), Kcad::eOk);
  std::vector<std::string> names;
  for (; !it->done(); it->step(atBeginning)) {
    KcDbBlockTableRecord* record = nullptr;
    EXPECT_EQ(it->getRecord(record), Kcad::eOk);
    CString name;
    record->getNameEx(name);
    names.push_back(sttest::narrow(name));
    // Closed on each turn, as the iterator hands every record out open and the next call of this
    // function opens the same ones again.
    record->close();
  }
  // The table refuses a new iterator while an earlier one is alive, so this must be deleted for
  // the next newIterator on the table to succeed.
  delete it;
  blocks->close();
  return names;
}

}  // namespace

TEST_F(BlockTableTest, RecordsRunInUpperCasedNameOrderAndAnonymousNamesCountOn) {
  addBlock(u"door");
  addBlock(u"Window");
  EXPECT_EQ(nameOf(addBlock(nullptr)), "*U1");
  // An explicit number moves the count on: with *U1 and *U7 present the next unnamed block is *U8,
  // not *U2.
  const KcDbObjectId u7 = addBlock(u"*U7");
  EXPECT_EQ(nameOf(addBlock(nullptr)), "*U8");
  // Names beginning with "*PAPER*" become the next paper space number.
  EXPECT_EQ(nameOf(addBlock(u"*paper*space")), "*PAPER1");
  // Keys order by code unit of the upper-cased name: '*' before digits and letters.
  EXPECT_EQ(blockNames(m_db, true),
            (std::vector<std::string>{"*Model_Space", "*PAPER1", "*U1", "*U7", "*U8", "door", "Window"}));
  // The same keys from the other end. Upper-casing matters for the last two: as DOOR and WINDOW, D
  // sorts before W, while by raw code units the lower-case "door" would come after "Window".
  EXPECT_EQ(blockNames(m_db, false),
            (std::vector<std::string>{"Window", "door", "*U8", "*U7", "*U1", "*PAPER1", "*Model_Space"}));

  // Gaps are never reused, erased names count as taken.
  {
    // The inner scope closes the record again before the table is extended and walked below.
    KcDbObjectPointer<KcDbBlockTableRecord> record(u7, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    ASSERT_EQ(record->erase(), Kcad::eOk);
  }
  EXPECT_EQ(nameOf(addBlock(nullptr)), "*U9");
  EXPECT_EQ(blockNames(m_db, true).size(), 7u);  // *U7 skipped, *U9 new
}

TEST_F(BlockTableTest, TypedLookupsAndOneIteratorAtATime) {
  const KcDbObjectId door = addBlock(u"Door");
  KcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(blocks, KcDb::kForRead), Kcad::eOk);
  KcDbBlockTableRecord* record = nullptr;
  // The record was added as "Door", so finding it by "DOOR" shows that lookups ignore case.
  EXPECT_EQ(blocks->getAt(u"DOOR", record, KcDb::kForRead), Kcad::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->objectId(), door);
  record->close();
  // record still holds the address of the record closed above. The null check that follows shows
  // that a failed lookup clears the pointer and does not leave the old one behind.
  EXPECT_EQ(blocks->getAt(u"missing", record, KcDb::kForRead), Kcad::eKeyNotFound);
  EXPECT_EQ(record, nullptr);

  KcDbBlockTableIterator* first = nullptr;
  KcDbBlockTableIterator* second = nullptr;
  ASSERT_EQ(blocks->newIterator(first), Kcad::eOk);
  // The refusal depends on first being alive, not on its position; once first is deleted, the same
  // call succeeds.
  EXPECT_EQ(blocks->newIterator(second), static_cast<Kcad::ErrorStatus>(20051));
  EXPECT_EQ(first->seek(door), Kcad::eOk);
  EXPECT_EQ(first->seek(KcDbObjectId::kNull), Kcad::eNullObjectId);
  EXPECT_EQ(first->seek(m_db.layerTableId()), Kcad::eInvalidInput);
  // The successful seek had put the iterator on the door record, so being done now shows that a
  // failed seek gives up the old position.
  EXPECT_TRUE(first->done());
  delete first;
  EXPECT_EQ(blocks->newIterator(second), Kcad::eOk);
  delete second;
  blocks->close();
}

TEST_F(BlockTableTest, EntityListRunsNewestFirstAndIteratorsFollowTheRules) {
  const KcDbObjectId blockId = addBlock(u"B");
  // Held open for write through the whole test, since entities are appended both at the start and
  // near the end.
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForWrite);
  ASSERT_EQ(block.openStatus(), Kcad::eOk);
  const KcDbObjectId a = append(block.object());
  const KcDbObjectId b = append(block.object());
  const KcDbObjectId c = append(block.object());

  // The record owns what it appended; entities go to its own list, not the database's.
  KcDbObject* opened = nullptr;
  // b is the middle one of the three, so its owner and list are set by the general case and not
  // only for the first or last entity.
  ASSERT_EQ(KvIdList::openObject(b, opened, KcDb::kForRead, false), Kcad::eOk);
  EXPECT_EQ(opened->ownerId(), blockId);
  opened->close();
  EXPECT_EQ(KvIdStub::of(b)->m_pOwnerList, block->GetBlockImp()->entityList());

  KcDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(block->newIterator(it), Kcad::eOk);
  EXPECT_EQ(it->blockTableRecord(), block.object());
  EXPECT_EQ(it->GetImp()->blockTableRecord(), block.object());
  EXPECT_EQ(walk(it, true, true), (std::vector<KcDbObjectId>{c, b, a}));
  // A finished iterator stays finished.
  KcDbObjectId none;
  EXPECT_EQ(it->getEntityId(none), Kcad::eIteratorDone);
  KcDbObject* noEntity = nullptr;
  EXPECT_EQ(it->getEntity(noEntity), Kcad::eIteratorDone);
  // Stepping past the end is allowed and changes nothing; only start or a successful seek makes
  // the iterator usable again.
  it->step();
  EXPECT_TRUE(it->done());
  // Backward means from the oldest entity: after appends a, b, c the list reads c, b, a from the
  // front, so the reverse walk gives a, b, c.
  it->start(false);
  EXPECT_EQ(walk(it, false, true), (std::vector<KcDbObjectId>{a, b, c}));

  // Erased entities: passed over only when asked, in both directions.
  ASSERT_EQ(KvIdList::openObject(b, opened, KcDb::kForWrite, false), Kcad::eOk);
  // Erasing the middle entity makes both directions step over a gap between two live ones. The
  // entity stays in the list, which is why the walk that does not skip still returns c, b, a.
  ASSERT_EQ(opened->erase(), Kcad::eOk);
  opened->close();
  it->start(true, true);
  EXPECT_EQ(walk(it, true, true), (std::vector<KcDbObjectId>{c, a}));
  it->start(false, true);
  EXPECT_EQ(walk(it, false, true), (std::vector<KcDbObjectId>{a, c}));
  it->start(true, false);
  EXPECT_EQ(walk(it, true, false), (std::vector<KcDbObjectId>{c, b, a}));

  // seek finds erased entities too; an entity of another record is not found.
  EXPECT_EQ(it->seek(b), Kcad::eOk);
  // The walk above left the iterator done, so reading b here also shows that seek revives a
  // finished iterator.
  KcDbObjectId current;
  EXPECT_EQ(it->getEntityId(current), Kcad::eOk);
  EXPECT_EQ(current, b);
  // blockId is the record that owns the list, not an entry in it. The failed seek also drops the
  // position on b.
  EXPECT_EQ(it->seek(blockId), Kcad::eInvalidInput);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->seek(KcDbObjectId::kNull), Kcad::eNullObjectId);
  delete it;

  // Failures of append.
  EXPECT_EQ(block->appendAcDbEntity(nullptr), Kcad::eInvalidInput);
  // A new object is accepted right after the refused null, so a failed append leaves the record
  // usable.
  auto* again = new KcDbObject;
  EXPECT_EQ(block->appendAcDbEntity(again), Kcad::eOk);
  again->close();
  KcDbObject* reopened = nullptr;
  ASSERT_EQ(KvIdList::openObject(c, reopened, KcDb::kForWrite, false), Kcad::eOk);
  EXPECT_EQ(block->appendAcDbEntity(reopened), Kcad::eInvalidInput);  // already in a database
  // The refused append leaves the object open, so whoever opened it still has to close it.
  reopened->close();
  KcDbBlockTableRecord loose;
  // A stack object works here only because the append is refused: loose is in no database, so it
  // cannot take orphan over.
  KcDbObject orphan;
  EXPECT_EQ(loose.appendAcDbEntity(&orphan), Kcad::eNotInDatabase);
}

TEST_F(BlockTableTest, NewRecordDefaultsAndWhatARecordSaysOfItself) {
  KcDbBlockTableRecord record;
  EXPECT_TRUE(record.explodable());
  EXPECT_FALSE(record.isUnloaded());
  EXPECT_FALSE(record.isFromExternalReference());
  EXPECT_FALSE(record.isFromOverlayReference());
  EXPECT_EQ(record.blockInsertUnits(), 0);
  EXPECT_EQ(record.blockScaling(), KcDbBlockTableRecord::kUniform);
  EXPECT_FALSE(record.hasPreviewIcon());
  // The counter holds the last number handed out, so the first entity appended without a draw
  // order of its own gets 101.
  EXPECT_EQ(record.GetBlockImp()->drawOrderCounter(), 100);

  // A leading '*' makes a name anonymous unless it names a space. Model space must match as a
  // whole, ignoring case, so "*Model_Space2" is anonymous, while a paper space name may carry a
  // number, as "*Paper_Space0" does.
  struct Case {
    const XCHAR* name;
    bool anonymous;
  } const cases[] = {
      {u"*U3", true},           {u"*D12", true},           {u"Door", false}, {u"*Model_Space", false},
      {u"*MODEL_SPACE", false}, {u"*Paper_Space0", false}, {u"U3", false},   {u"*Model_Space2", true},
  };
  for (const Case& c : cases) {
    KcDbBlockTableRecord named;
    ASSERT_EQ(named.setName(c.name), Kcad::eOk);
    EXPECT_EQ(named.isAnonymous(), c.anonymous) << sttest::narrow(c.name);
    // No record is a layout, the spaces included: layouts keep their block record, not the reverse.
    EXPECT_FALSE(named.isLayout()) << sttest::narrow(c.name);
  }
  // Setting a layout id is refused and changes nothing.
  KcDbBlockTableRecord sheet;
  sheet.setName(u"Sheet");
  EXPECT_EQ(sheet.getLayoutId(), KcDbObjectId::kNull);
  EXPECT_EQ(sheet.setLayoutId(m_db.layoutDictionaryId()), Kcad::eInvalidInput);
  EXPECT_FALSE(sheet.isLayout());
  EXPECT_EQ(sheet.getLayoutId(), KcDbObjectId::kNull);
  // The implementation object is asked separately and must refuse in the same way as the public
  // class.
  EXPECT_EQ(sheet.GetBlockImp()->setLayoutId(m_db.layoutDictionaryId()), Kcad::eInvalidInput);
  EXPECT_TRUE(sheet.GetBlockImp()->getLayoutId().isNull());

  // The references of a block are not answered here.
  KcArray<KcDbObjectId> references;
  EXPECT_EQ(record.getBlockReferenceIds(references), Kcad::eInvalidInput);
  EXPECT_EQ(references.length(), 0);
  EXPECT_FALSE(record.hasAttributeDefinitions());
}

TEST_F(BlockTableTest, RecordDataSurvivesEveryFilerKind) {
  // The flags, insert units and scaling set below all differ from a new record's defaults, so a
  // value that a filer drops cannot pass unnoticed. Keep that when adding a field, and extend
  // check to match.
  KcDbBlockTableRecord source;
  source.setName(u"Part");
  source.setOrigin(KcGePoint3d(1.5, -2.0, 3.25));
  source.setComments(u"a comment");
  source.setPathName(u"C:\\parts\\part.dwg");
  source.setExplodable(false);
  source.setIsUnloaded(true);
  source.GetBlockImp()->setIsFromExternalReference(true);
  source.GetBlockImp()->setLayoutName(u"Sheet 1");
  source.setBlockInsertUnits(4);
  source.setBlockScaling(KcDbBlockTableRecord::kAny);

  // The label tells which filer a failure belongs to, as the same checks run for every one of
  // them.
  auto check = [](const KcDbBlockTableRecord& copy, const char* what) {
    CString name;
    copy.getNameEx(name);
    EXPECT_EQ(name, CString(u"Part")) << what;
    EXPECT_EQ(copy.origin(), KcGePoint3d(1.5, -2.0, 3.25)) << what;
    const XCHAR* text = nullptr;
    copy.comments(text);
    EXPECT_EQ(CString(text), CString(u"a comment")) << what;
    copy.pathName(text);
    EXPECT_EQ(CString(text), CString(u"C:\\parts\\part.dwg")) << what;
    EXPECT_FALSE(copy.explodable()) << what;
    EXPECT_TRUE(copy.isUnloaded()) << what;
    EXPECT_TRUE(copy.isFromExternalReference()) << what;
    EXPECT_EQ(CString(copy.GetBlockImp()->getLayoutName()), CString(u"Sheet 1")) << what;
    EXPECT_EQ(copy.blockInsertUnits(), 4) << what;
    EXPECT_EQ(copy.blockScaling(), KcDbBlockTableRecord::kAny) << what;
  };
  for (KcDb::FilerType type :
       {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kDeepCloneFiler, KcDb::kCustomEntityFiler,
        KcDb::kControlCloneFiler, KcDb::kDataArchiveFiler, KcDb::kIdStatisticFiler}) {
    // A new copy for each type, so nothing read in an earlier pass can stand in for a value this
    // one missed.
    KcDbBlockTableRecord copy;
    sttest::fileThrough(&source, &copy, type);
    check(copy, std::to_string(type).c_str());
  }
  KcDbDwgCopyFiler copyFiler;
  KcDbDeepCloneFiler cloneFiler;
  KcDbUndoFiler undoFiler;
  // The casts give the list one element type; pointers to three different classes would not
  // deduce.
  for (KcDbDwgFiler* filer : {static_cast<KcDbDwgFiler*>(&copyFiler), static_cast<KcDbDwgFiler*>(&cloneFiler),
                              static_cast<KcDbDwgFiler*>(&undoFiler)}) {
    KcDbBlockTableRecord copy;
    ASSERT_EQ(source.dwgOut(filer), Kcad::eOk);
    // Writing leaves the filer at its end, so it is rewound before the copy reads from it.
    filer->seek(0, 0);
    ASSERT_EQ(copy.dwgIn(filer), Kcad::eOk);
    check(copy, "filer class");
  }

  // A record cut short keeps the strings it had.
  KcDbDwgFiler empty;
  // The filer holds nothing, so the read runs out at once. dwgIn still reports eOk, and the
  // comment set beforehand must survive.
  KcDbBlockTableRecord kept;
  kept.setComments(u"kept");
  ASSERT_EQ(kept.dwgIn(&empty), Kcad::eOk);
  const XCHAR* text = nullptr;
  kept.comments(text);
  EXPECT_EQ(CString(text), CString(u"kept"));
}

TEST_F(BlockTableTest, ExternalReferenceDatabaseAndItsModelSpace) {
  KcDbBlockTableRecord record;
  KcDbBlockTableRecordIterator* it = nullptr;
  // Without a reference database there is nothing to iterate: the call reports eNothingDone and
  // the pointer stays null.
  EXPECT_EQ(record.GetBlockImp()->NewExternalReferenceIterator(it, true, true), Kcad::eNothingDone);
  EXPECT_EQ(it, nullptr);
  KcDbDatabase* xref = record.GetBlockImp()->CreateExternalReferenceDatabase();
  ASSERT_NE(xref, nullptr);
  // The database is created once; a repeated call returns the same one, so pointers obtained
  // earlier stay in use.
  EXPECT_EQ(record.GetBlockImp()->CreateExternalReferenceDatabase(), xref);
  {
    // The scope ends the write open on the reference's model space before an iterator over that
    // space is requested.
    KcDbObjectPointer<KcDbBlockTableRecord> modelSpace(xref->modelSpace(), KcDb::kForWrite);
    ASSERT_EQ(modelSpace.openStatus(), Kcad::eOk);
    append(modelSpace.object());
  }
  ASSERT_EQ(record.GetBlockImp()->NewExternalReferenceIterator(it, true, true), Kcad::eOk);
  // The single id is the object appended to the reference's model space; nothing was appended to
  // record itself.
  EXPECT_EQ(walk(it, true, true).size(), 1u);
  delete it;
}

TEST_F(BlockTableTest, DeepCloneIntoAnotherDatabaseBringsTheEntitiesAndRenumbersAnonymousBlocks) {
  KcDbDatabase destination;
  // The destination already holds *U1, so the clone of the source's *U1 becomes *U2.
  {
    // This pointer hides nothing further down: the table is closed here and opened for write again
    // once the source block is ready.
    KcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(destination.getSymbolTable(blocks, KcDb::kForWrite), Kcad::eOk);
    auto* taken = new KcDbBlockTableRecord;
    ASSERT_EQ(blocks->add(taken), Kcad::eOk);
    taken->close();
    blocks->close();
  }
  // Unnamed in a fresh m_db, so the source is *U1 as well and clashes with the name already taken
  // in the destination.
  const KcDbObjectId sourceId = addBlock(nullptr);
  std::vector<KcDbObjectId> entities;
  {
    // The write open must end with this scope, as the same record is opened for read as the clone
    // source.
    KcDbObjectPointer<KcDbBlockTableRecord> block(sourceId, KcDb::kForWrite);
    // Stand-ins of a creatable class: a clone is made through the class's creator.
    for (int i = 0; i < 2; ++i) {
      auto* entity = new KcDbDictionary;
      KcDbObjectId id;
      ASSERT_EQ(block->appendAcDbEntity(id, entity), Kcad::eOk);
      entity->close();
      entities.push_back(id);
    }
  }
  KcDbIdMapping mapping;
  // Both databases are set before the clone starts, since the mapping is what carries them into
  // deepClone.
  mapping.setOrigDb(&m_db);
  mapping.setDestDb(&destination);
  KcDbObjectPointer<KcDbBlockTableRecord> source(sourceId, KcDb::kForRead);
  KcDbBlockTable* blocks = nullptr;
  // The destination's block table is passed as the owner of the clone, so it is open for write
  // until the clone is closed.
  ASSERT_EQ(destination.getSymbolTable(blocks, KcDb::kForWrite), Kcad::eOk);
  KcDbObject* clone = nullptr;
  ASSERT_EQ(source->deepClone(blocks, clone, mapping, true), Kcad::eOk);
  ASSERT_NE(clone, nullptr);
  auto* block = KcDbBlockTableRecord::cast(clone);
  ASSERT_NE(block, nullptr);
  CString name;
  block->getNameEx(name);
  // Keeping the source's name would give the destination two *U1 blocks; the clone takes the next
  // number instead.
  EXPECT_EQ(name, CString(u"*U2"));
  EXPECT_EQ(clone->database(), &destination);
  // Read while the clone is still open; it is needed below to tell the entity clones from the
  // block clone.
  const KcDbObjectId cloneId = clone->objectId();
  clone->close();
  blocks->close();
  // Each entity came along as a primary clone (placing it in the new block is the entity's own deep
  // clone; the stand-ins here are placed by the object base).
  for (const KcDbObjectId& entity : entities) {
    // Only the key is filled in. compute looks it up and supplies the clone's id and the flags, so
    // the false given here is overwritten by the recorded state.
    KcDbIdPair pair(entity, KcDbObjectId::kNull, false);
    ASSERT_TRUE(mapping.compute(pair));
    EXPECT_TRUE(pair.isCloned());
    EXPECT_TRUE(pair.isPrimary());
    // The stand-ins are no entities: their database is asked of the object itself.
    KcDbObjectPointer<KcDbObject> copy(pair.value(), KcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Kcad::eOk);
    EXPECT_EQ(copy->database(), &destination);
    EXPECT_NE(pair.value(), cloneId);
  }
}
