// Copying between two databases: write block, insert (with and without redefinition, name clashes,
// the GUID form), merge with a transform, paste into the current space. Every copy must live in the
// receiving database and reference only objects of the receiving database.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbIdPair.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/startup/ArxBuiltInClasses.h"
#include "geometry/KcGeMatrix3d.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The status of getAt is ignored on purpose of the callers, which test for absence: an unknown
// name leaves the id null. The table is opened through a raw pointer, so it has to be closed by
// hand before a later copy needs it for writing.
KcDbObjectId blockNamed(KcDbDatabase& db, const XCHAR* name) {
  KcDbBlockTable* table = nullptr;
  EXPECT_EQ(db.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  KcDbObjectId id;
  table->getAt(name, id, false);
  table->close();
  return id;
}

// The layer is set on the appended line, reopened for writing. With a null layer id the line keeps
// the layer it has after appending.
KcDbObjectId addLine(KcDbObjectId owner, const KcGePoint3d& a, const KcGePoint3d& b, KcDbObjectId layer = {}) {
  auto* line = new KcDbLine(a, b);
  const KcDbObjectId id = kvtest::appendEntity(owner, line);
  if (!layer.isNull()) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    EXPECT_EQ(entity->setLayer(layer), Kcad::eOk);
  }
  return id;
}

KcDbObjectId addCircle(KcDbObjectId owner, const KcGePoint3d& centre, double radius) {
  return kvtest::appendEntity(owner, new KcDbCircle(centre, KcGeVector3d::kZAxis, radius));
}

// Returns ids instead of open objects, so callers can open the entities after the record has
// closed. The iterator belongs to the caller, and being declared after the record it is destroyed
// before the record closes.
std::vector<KcDbObjectId> entitiesOf(KcDbObjectId block) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
  EXPECT_EQ(record.openStatus(), Kcad::eOk);
  KcDbBlockTableRecordIterator* raw = nullptr;
  EXPECT_EQ(record->newIterator(raw), Kcad::eOk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  return ids;
}

// An id that does not open gives null, so a comparison with the address of a database simply fails
// instead of crashing.
KcDbDatabase* databaseOf(KcDbObjectId id) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
  return object.openStatus() == Kcad::eOk ? object->database() : nullptr;
}

// Works for a record of any symbol table. An id that does not open gives a question mark, which
// matches none of the expected names. One char per unit is enough for the ASCII names used here.
std::string nameOf(KcDbObjectId record) {
  KcDbObjectPointer<KcDbSymbolTableRecord> object(record, KcDb::kForRead);
  if (object.openStatus() != Kcad::eOk) {
    return "?";
  }
  CString name;
  object->getNameEx(name);
  std::string out;
  for (int i = 0; i < name.GetLength(); ++i) {
    out += static_cast<char>(name[i]);
  }
  return out;
}

//! The entity lives in `db`, is owned by `owner` and its layer belongs to `db` too.
::testing::AssertionResult translatedInto(KcDbDatabase& db, KcDbObjectId entityId, KcDbObjectId owner) {
  // The open status comes first because all later checks go through the pointer.
  KcDbObjectPointer<KcDbEntity> entity(entityId, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return ::testing::AssertionFailure() << "does not open";
  }
  if (entity->database() != &db) {
    return ::testing::AssertionFailure() << "in another database";
  }
  if (entity->ownerId() != owner) {
    return ::testing::AssertionFailure() << "owned by another record";
  }
  // An untranslated layer id would still open, since it names a live object in the giving
  // database. Only the database of the opened layer shows the difference.
  if (databaseOf(entity->layerId()) != &db) {
    return ::testing::AssertionFailure() << "layer of another database";
  }
  // The cast gives null for other kinds of entity. For a reference, the block it draws has to be
  // translated as well, or the copy would depend on the giving database.
  if (KcDbBlockReference* reference = KcDbBlockReference::cast(entity.object())) {
    if (databaseOf(reference->blockTableRecord()) != &db) {
      return ::testing::AssertionFailure() << "block of another database";
    }
  }
  return ::testing::AssertionSuccess();
}

// A failed open returns the origin, which is also a valid start point; the expectation inside is
// what reports the failure in that case.
KcGePoint3d lineStart(KcDbObjectId id) {
  KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
  EXPECT_EQ(line.openStatus(), Kcad::eOk);
  return line.openStatus() == Kcad::eOk ? line->startPoint() : KcGePoint3d();
}

class DatabaseCopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  //! The giving drawing: a WALLS line and a reference to WINDOW in model space, a block WINDOW of one
  //! circle, a block DOOR of two circles and the INSBASE (5, 6, 0).
  void SetUp() override {
    m_walls = kvtest::makeLayer(m_from, u"WALLS");
    // The layer and the block are made before the entities, because the line and the reference
    // need their ids.
    m_fromWindow = kvtest::makeBlock(m_from, u"WINDOW");
    addCircle(m_fromWindow, KcGePoint3d(0, 0, 0), 1.0);
    m_fromLine = addLine(m_from.modelSpace(), KcGePoint3d(1, 2, 0), KcGePoint3d(3, 4, 0), m_walls);
    kvtest::appendEntity(m_from.modelSpace(), new KcDbBlockReference(KcGePoint3d(10, 0, 0), m_fromWindow));
    m_from.setInsbase(KcGePoint3d(5, 6, 0));
    // The receiving drawing defines WINDOW (two lines) and DOOR (one circle) already.
    m_toWindow = kvtest::makeBlock(m_to, u"WINDOW");
    addLine(m_toWindow, KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
    addLine(m_toWindow, KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0));
    // The base point differs from the giving INSBASE of (5, 6, 0), so the origin check after an
    // insert shows that the value was really replaced.
    m_toDoor = kvtest::makeBlock(m_to, u"DOOR", KcGePoint3d(-1, -1, 0));
    addCircle(m_toDoor, KcGePoint3d(0, 0, 0), 3.0);
  }

  // Has to return void because it uses ASSERT macros; a failed one leaves this helper only. Both
  // callers do nothing after it.
  void insertDoor(bool redefine);

  KcDbDatabase m_from;
  KcDbDatabase m_to;
  KcDbObjectId m_walls, m_fromWindow, m_fromLine, m_toWindow, m_toDoor;
};

// DOOR is always redefined by the giving model space; `redefine` decides only for WINDOW.
void DatabaseCopyTest::insertDoor(bool redefine) {
  {
    KcDbObjectId blockId;
    ASSERT_EQ(m_to.insert(blockId, u"DOOR", &m_from, false, redefine, false), Kcad::eOk);
    // The existing record is refilled, not replaced by a new one, so references that already point
    // at DOOR stay valid.
    EXPECT_EQ(blockId, m_toDoor);
    // DOOR lost its circle and holds the giving model space: the line and the reference.
    const auto door = entitiesOf(m_toDoor);
    ASSERT_EQ(door.size(), 2u);
    for (const KcDbObjectId& id : door) {
      EXPECT_TRUE(translatedInto(m_to, id, m_toDoor));
    }
    {
      KcDbObjectPointer<KcDbBlockTableRecord> record(m_toDoor, KcDb::kForRead);
      EXPECT_EQ(record->origin(), KcGePoint3d(5, 6, 0));
    }
    // The WALLS layer came along and the reference points at this database's WINDOW.
    EXPECT_FALSE(blockNamed(m_to, u"WINDOW").isNull());
    // The line in DOOR does not open as a reference and is passed over. Without this flag the loop
    // would also succeed if no reference had been copied at all.
    bool sawReference = false;
    for (const KcDbObjectId& id : door) {
      KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
      if (reference.openStatus() == Kcad::eOk) {
        sawReference = true;
        EXPECT_EQ(reference->blockTableRecord(), m_toWindow);
      }
    }
    EXPECT_TRUE(sawReference);
    // WINDOW keeps its two lines unless redefined, then holds the giving circle.
    const auto window = entitiesOf(m_toWindow);
    if (redefine) {
      ASSERT_EQ(window.size(), 1u);
      // The type tells the two definitions apart: WINDOW held lines in the receiving drawing and
      // holds a circle in the giving one.
      EXPECT_TRUE(KcDbObjectPointer<KcDbCircle>(window[0], KcDb::kForRead).openStatus() == Kcad::eOk);
      EXPECT_TRUE(translatedInto(m_to, window[0], m_toWindow));
    } else {
      EXPECT_EQ(window.size(), 2u);
    }
    // The giving database is unchanged apart from the block names.
    EXPECT_EQ(entitiesOf(m_from.modelSpace()).size(), 2u);
  }
}

TEST_F(DatabaseCopyTest, InsertKeepsOtherBlocksWithoutRedefine) { insertDoor(false); }

TEST_F(DatabaseCopyTest, InsertRedefinesOtherBlocksOnRequest) { insertDoor(true); }

TEST_F(DatabaseCopyTest, InsertRenamesAGivingBlockOfTheRequestedName) {
  const KcDbObjectId givingDoor = kvtest::makeBlock(m_from, u"DOOR");
  addLine(givingDoor, KcGePoint3d(0, 0, 0), KcGePoint3d(0, 9, 0));
  // Occupies number 4, so the next free anonymous name in the giving database is *U5.
  kvtest::makeBlock(m_from, u"*U4");
  KcDbObjectId blockId;
  ASSERT_EQ(m_to.insert(blockId, u"DOOR", &m_from, false, false, false), Kcad::eOk);
  // The giving block steps aside because the requested name DOOR is meant for the copy of the
  // model space. The rename happens in the giving database itself, which the call therefore
  // changes.
  EXPECT_EQ(nameOf(givingDoor), "*U5");
  EXPECT_EQ(blockId, m_toDoor);
  // The renamed block arrives as an anonymous block holding its line.
  const KcDbObjectId arrived = blockNamed(m_to, u"*U5");
  ASSERT_FALSE(arrived.isNull());
  ASSERT_EQ(entitiesOf(arrived).size(), 1u);
  EXPECT_EQ(lineStart(entitiesOf(arrived)[0]), KcGePoint3d(0, 0, 0));
}

TEST_F(DatabaseCopyTest, InsertWithoutNameCopiesTablesAndBlocksButNotTheModelSpace) {
  KcDbDatabase fresh;
  KcDbObjectId blockId;
  // The count is taken before the insert, so the test does not depend on what a new database
  // already has in its model space.
  const std::size_t modelBefore = entitiesOf(fresh.modelSpace()).size();
  ASSERT_EQ(fresh.insert(blockId, u"", &m_from, false, true, false), Kcad::eOk);
  // With an empty name no block is made from the model space, so there is no id to return, yet the
  // call still succeeds.
  EXPECT_TRUE(blockId.isNull());
  const KcDbObjectId window = blockNamed(fresh, u"WINDOW");
  ASSERT_FALSE(window.isNull());
  ASSERT_EQ(entitiesOf(window).size(), 1u);
  EXPECT_TRUE(translatedInto(fresh, entitiesOf(window)[0], window));
  EXPECT_EQ(entitiesOf(fresh.modelSpace()).size(), modelBefore);
  KcDbLayerTable* layers = nullptr;
  ASSERT_EQ(fresh.getSymbolTable(layers, KcDb::kForRead), Kcad::eOk);
  EXPECT_TRUE(layers->has(u"WALLS"));
  layers->close();
}

TEST_F(DatabaseCopyTest, InsertWithATransformMovesTheGivingInsertionBase) {
  KcGeMatrix3d move;
  move.setToTranslation(KcGeVector3d(10, 20, 0));
  ASSERT_EQ(m_to.insert(move, &m_from, false), Kcad::eOk);
  // The translation is added to the INSBASE of the giving drawing, (5, 6, 0) + (10, 20, 0) = (15,
  // 26, 0), and the result stays in that database after the call.
  EXPECT_EQ(m_from.insbase(), KcGePoint3d(15, 26, 0));
  // One new named block (the GUID) with the insertion base as origin and the model space's two
  // entities, which are not moved.
  KcDbBlockTable* table = nullptr;
  ASSERT_EQ(m_to.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  KcDbBlockTableIterator* raw = nullptr;
  ASSERT_EQ(table->newIterator(raw), Kcad::eOk);
  std::unique_ptr<KcDbBlockTableIterator> it(raw);
  int found = 0;
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getRecordId(id);
    const std::string name = nameOf(id);
    // The caller does not learn the generated name, so the block is recognised by its form: a GUID
    // text is longer than 30 characters, which WINDOW and DOOR are not, and names starting with an
    // asterisk are skipped.
    if (name.size() > 30 && name[0] != '*') {
      ++found;
      KcDbObjectPointer<KcDbBlockTableRecord> record(id, KcDb::kForRead);
      EXPECT_EQ(record->origin(), KcGePoint3d(15, 26, 0));
      const auto entities = entitiesOf(id);
      EXPECT_EQ(entities.size(), 2u);
    }
  }
  table->close();
  EXPECT_EQ(found, 1);
}

TEST_F(DatabaseCopyTest, MargeMovesOnlyModelSpaceClonesAndNumbersClashingAnonymousBlocks) {
  const KcDbObjectId anonymous = kvtest::makeBlock(m_from, u"*U3");
  addLine(anonymous, KcGePoint3d(7, 7, 0), KcGePoint3d(8, 8, 0));
  kvtest::makeBlock(m_to, u"*U3");
  // The name *U3 exists on both sides and *U7 is the highest number in the receiving database, so
  // the arriving block must become *U8 and not *U4.
  kvtest::makeBlock(m_to, u"*U7");
  const std::size_t modelBefore = entitiesOf(m_to.modelSpace()).size();
  KcGeMatrix3d move;
  move.setToTranslation(KcGeVector3d(100, 0, 0));
  ASSERT_EQ(m_to.Marge(&m_from, &move), Kcad::eOk);

  const auto model = entitiesOf(m_to.modelSpace());
  // The growth of two is the WALLS line and the reference to WINDOW.
  ASSERT_EQ(model.size(), modelBefore + 2);
  int lines = 0;
  for (const KcDbObjectId& id : model) {
    EXPECT_TRUE(translatedInto(m_to, id, m_to.modelSpace()));
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    if (line.openStatus() == Kcad::eOk) {
      ++lines;
      // The giving line starts at (1, 2, 0), and the shift of 100 in x makes that (101, 2, 0). The
      // transform applies to the clones in model space; moving block contents too would shift them
      // twice wherever a reference is moved.
      EXPECT_EQ(line->startPoint(), KcGePoint3d(101, 2, 0));
    }
  }
  EXPECT_EQ(lines, 1);
  // The receiving WINDOW stays; the anonymous block arrives as *U8, its line not moved.
  EXPECT_EQ(entitiesOf(m_toWindow).size(), 2u);
  const KcDbObjectId u8 = blockNamed(m_to, u"*U8");
  ASSERT_FALSE(u8.isNull());
  ASSERT_EQ(entitiesOf(u8).size(), 1u);
  EXPECT_EQ(lineStart(entitiesOf(u8)[0]), KcGePoint3d(7, 7, 0));
  EXPECT_TRUE(translatedInto(m_to, entitiesOf(u8)[0], u8));
}

TEST_F(DatabaseCopyTest, PasteListsTheNewEntitiesOfTheCurrentSpace) {
  const KcDbObjectId anonymous = kvtest::makeBlock(m_from, u"*U3");
  addLine(anonymous, KcGePoint3d(7, 7, 0), KcGePoint3d(8, 8, 0));
  // Left empty so that the checks at the end can tell whether the giving *U3, which holds a line,
  // was merged into it.
  const KcDbObjectId receivingU3 = kvtest::makeBlock(m_to, u"*U3");
  KcArray<KcDbObjectId> newIds;
  ASSERT_EQ(m_to.GetImp()->Paste(&m_from, newIds), Kcad::eOk);
  ASSERT_EQ(newIds.length(), 2);
  const KcDbObjectId current = m_to.currentSpaceId();
  for (int i = 0; i < newIds.length(); ++i) {
    // Ownership is checked against the current space, since that is where a paste puts the
    // entities.
    EXPECT_TRUE(translatedInto(m_to, newIds[i], current));
  }
  // Existing blocks, anonymous or not, are taken as they are.
  EXPECT_TRUE(entitiesOf(receivingU3).empty());
  EXPECT_EQ(entitiesOf(m_toWindow).size(), 2u);
  // Unlike Marge, Paste does not renumber a clashing anonymous block, so no *U4 may appear beside
  // the existing *U3.
  EXPECT_TRUE(blockNamed(m_to, u"*U4").isNull());
}

TEST_F(DatabaseCopyTest, RefusalsAndEmptySources) {
  KcDbObjectId blockId;
  KcArray<KcDbObjectId> newIds;
  // A null or identical giving database.
  EXPECT_EQ(m_to.insert(blockId, u"X", nullptr, false, false, false), Kcad::eInvalidInput);
  EXPECT_EQ(m_to.insert(KcGeMatrix3d(), nullptr, false), Kcad::eInvalidInput);
  EXPECT_EQ(m_to.Marge(nullptr, nullptr), Kcad::eInvalidInput);
  EXPECT_EQ(m_to.GetImp()->Paste(nullptr, newIds), Kcad::eInvalidInput);
  // The same database on both sides is refused by each entry point, just like a null one.
  EXPECT_EQ(m_to.insert(blockId, u"X", &m_to, false, false, false), Kcad::eInvalidInput);
  EXPECT_EQ(m_to.Marge(&m_to, nullptr), Kcad::eInvalidInput);
  EXPECT_EQ(m_to.GetImp()->Paste(&m_to, newIds), Kcad::eInvalidInput);
  // Pasting an empty model space copies the tables and blocks but reports that nothing was pasted.
  KcDbDatabase empty;
  kvtest::makeBlock(empty, u"ONLYBLOCK");
  // The error code does not mean that nothing changed: the block below has arrived although no
  // entity was pasted.
  EXPECT_EQ(m_to.GetImp()->Paste(&empty, newIds), Kcad::eInvalidInput);
  EXPECT_TRUE(newIds.isEmpty());
  EXPECT_FALSE(blockNamed(m_to, u"ONLYBLOCK").isNull());
  // Write block of a record that does not open, or of an empty one.
  KcDbDatabase* destination = nullptr;
  // The id is valid but names a layer, so opening it as a block record fails. That gives a
  // different status from the block that opens and has no entities.
  EXPECT_EQ(m_from.wblock(destination, m_walls), Kcad::eObjectToBeOpenedFailed);
  EXPECT_EQ(m_from.wblock(destination, kvtest::makeBlock(m_from, u"EMPTY")), Kcad::eInvalidInput);
  // Correct whether or not the refused calls left a database behind, because deleting a null
  // pointer does nothing.
  delete destination;
}

TEST_F(DatabaseCopyTest, WblockCopiesTheSelectionWithItsReferencesIntoANewDatabase) {
  const KcDbObjectId circle = addCircle(m_from.modelSpace(), KcGePoint3d(4, 4, 0), 2.0);
  KcArray<KcDbObjectId> ids;
  // The selection names the line and the circle but not the reference to WINDOW, so exactly two
  // entities may arrive.
  ids.append(m_fromLine);
  ids.append(circle);
  ids.append(m_walls);  // not an entity: passed over
  KcDbDatabase* destination = nullptr;
  KcDbIdMapping callerMap;
  ASSERT_EQ(m_from.wblock(destination, ids, KcGePoint3d(1, 1, 0), &callerMap, false), Kcad::eOk);
  ASSERT_NE(destination, nullptr);
  // The new database belongs to the caller. The pointers opened on its objects below sit in an
  // inner scope, so they close before the database is destroyed.
  std::unique_ptr<KcDbDatabase> owned(destination);
  // The base point passed to the call becomes the INSBASE of the new drawing.
  EXPECT_EQ(destination->insbase(), KcGePoint3d(1, 1, 0));
  const auto model = entitiesOf(destination->modelSpace());
  ASSERT_EQ(model.size(), 2u);
  for (const KcDbObjectId& id : model) {
    EXPECT_TRUE(translatedInto(*destination, id, destination->modelSpace()));
  }
  // The caller's mapping names each copy under its selected id.
  EXPECT_TRUE(callerMap.getValue(m_fromLine) == model[0] || callerMap.getValue(m_fromLine) == model[1]);
  EXPECT_TRUE(callerMap.getValue(circle) == model[0] || callerMap.getValue(circle) == model[1]);
  EXPECT_NE(callerMap.getValue(m_fromLine), callerMap.getValue(circle));
  EXPECT_TRUE(callerMap.getValue(m_walls).isNull());
  {
    // Follows the copied line to its layer in the new database, which shows that the layer came
    // along by name although its own id in the selection was passed over.
    KcDbObjectPointer<KcDbEntity> line(callerMap.getValue(m_fromLine), KcDb::kForRead);
    KcDbObjectPointer<KcDbLayerTableRecord> layer(line->layerId(), KcDb::kForRead);
    CString name;
    layer->getNameEx(name);
    EXPECT_TRUE(name == u"WALLS");
  }

  // The block form writes the entities of WINDOW into another new database.
  KcDbDatabase* second = nullptr;
  // This form takes a block id instead of a list. WINDOW holds one circle, so one entity is
  // expected in the new model space.
  ASSERT_EQ(m_from.wblock(second, m_fromWindow), Kcad::eOk);
  std::unique_ptr<KcDbDatabase> ownedSecond(second);
  ASSERT_EQ(entitiesOf(second->modelSpace()).size(), 1u);
  EXPECT_EQ(second->insbase(), KcGePoint3d(0, 0, 0));
}

TEST_F(DatabaseCopyTest, InsertCopiesExtensionDictionariesOnRequest) {
  KcDbObjectId entry;
  {
    // The line and its dictionary are open for writing in this scope only, so both are closed
    // again before the insert has to read them.
    KcDbObjectPointer<KcDbEntity> line(m_fromLine, KcDb::kForWrite);
    ASSERT_EQ(line->createExtensionDictionary(), Kcad::eOk);
    KcDbObjectPointer<KcDbDictionary> dictionary(line->extensionDictionary(), KcDb::kForWrite);
    ASSERT_EQ(dictionary.openStatus(), Kcad::eOk);
    auto* note = new KcDbDictionary();
    ASSERT_EQ(dictionary->setAt(u"NOTE", note, entry), Kcad::eOk);
    // After setAt the dictionary holds the entry, but the object is still open from its creation
    // and has to be closed separately.
    note->close();
  }
  for (const bool copyDictionaries : {false, true}) {
    SCOPED_TRACE(copyDictionaries ? "copied" : "left");
    KcDbDatabase to;
    KcDbObjectId blockId;
    // The name PLAN is not in use in the new database, so the insert creates a block. The last
    // argument is the switch under test.
    ASSERT_EQ(to.insert(blockId, u"PLAN", &m_from, false, false, copyDictionaries), Kcad::eOk);
    KcDbObjectId lineCopy;
    for (const KcDbObjectId& id : entitiesOf(blockId)) {
      if (KcDbObjectPointer<KcDbLine>(id, KcDb::kForRead).openStatus() == Kcad::eOk) {
        lineCopy = id;
      }
    }
    ASSERT_FALSE(lineCopy.isNull());
    KcDbObjectPointer<KcDbEntity> copy(lineCopy, KcDb::kForRead);
    const KcDbObjectId dictionaryId = copy->extensionDictionary();
    if (!copyDictionaries) {
      // Without copying, the line copy may have no dictionary id or one that does not lead into
      // this database; both count as not copied.
      EXPECT_TRUE(dictionaryId.isNull() || databaseOf(dictionaryId) != &to);
      continue;
    }
    ASSERT_FALSE(dictionaryId.isNull());
    KcDbObjectPointer<KcDbDictionary> dictionary(dictionaryId, KcDb::kForRead);
    ASSERT_EQ(dictionary.openStatus(), Kcad::eOk);
    EXPECT_EQ(dictionary->database(), &to);
    // The whole chain of owners must be rebuilt in the receiving database: the copied line owns
    // the dictionary, which in turn owns the copied NOTE. An owner id left over from the giving
    // side would fail here.
    EXPECT_EQ(dictionary->ownerId(), lineCopy);
    KcDbObjectId noteCopy;
    ASSERT_EQ(dictionary->getAt(u"NOTE", noteCopy), Kcad::eOk);
    EXPECT_NE(noteCopy, entry);
    EXPECT_EQ(databaseOf(noteCopy), &to);
    KcDbObjectPointer<KcDbDictionary> noteOpen(noteCopy, KcDb::kForRead);
    ASSERT_EQ(noteOpen.openStatus(), Kcad::eOk);
    EXPECT_EQ(noteOpen->ownerId(), dictionaryId);
  }
}

// A paper-space viewport in the selection is written as a reference to a new anonymous block of
// what it shows, placed where the viewport sits on paper and clipped to its frame.
TEST_F(DatabaseCopyTest, WblockWritesAViewportAsAClippedReferenceToWhatItShows) {
  // Paper frame (15, 27.5)-(25, 32.5) showing the model window (50, 75)-(150, 125), ten times larger.
  const KcDbObjectId sheet = kvtest::makeBlock(m_from, u"*Paper_Space3");
  const KcDbObjectId hidden = kvtest::makeLayer(m_from, u"HIDDEN");
  // Lies inside the model window, while the fixture's line near (1, 2) and its reference at (10,
  // 0) lie outside it. That is why the block is expected to hold one line and one reference.
  const KcDbObjectId shownLine = addLine(m_from.modelSpace(), KcGePoint3d(60, 80, 0), KcGePoint3d(70, 90, 0));
  // A clipped reference to WINDOW inside the window: its copy keeps the clip.
  const KcDbObjectId clipped =
      kvtest::appendEntity(m_from.modelSpace(), new KcDbBlockReference(KcGePoint3d(120, 100, 0), m_fromWindow));
  KcArray<KcGePoint2d> clip;
  // The clip is given as two opposite corners in the coordinates of WINDOW, and cuts into its
  // circle of radius 1.
  clip.append(KcGePoint2d(-0.5, -0.5));
  clip.append(KcGePoint2d(0.5, 0.5));
  {
    KcDbObjectPointer<KcDbBlockReference> reference(clipped, KcDb::kForWrite);
    ASSERT_TRUE(reference->setSpatialFilterBoundary(clip));
  }
  auto* viewport = new KcDbViewport;
  viewport->setWidth(10);
  viewport->setHeight(5);
  // The scale follows from the heights: 50 model units on 5 paper units is ten to one. The width
  // of 10 then shows 100 units, so around the target (100, 100) the window runs from 50 to 150 in
  // x and from 75 to 125 in y.
  viewport->setViewHeight(50);
  viewport->setViewTarget(KcGePoint3d(100, 100, 0));
  viewport->setCenterPoint(KcGePoint3d(20, 30, 0));
  viewport->setOn();
  const KcDbObjectId viewportId = kvtest::appendEntity(sheet, viewport);
  // Starts at the lower left and goes up first. The boundary and the frame are compared index by
  // index, so the order matters as well as the points.
  const KcGePoint2d modelCorners[4] = {KcGePoint2d(50, 75), KcGePoint2d(50, 125), KcGePoint2d(150, 125),
                                       KcGePoint2d(150, 75)};

  // Three outcomes are covered: a visible viewport gives the reference and a frame, one that is
  // invisible or on a switched-off layer gives the reference without a frame, and an invalid one
  // gives nothing.
  enum class Frame { kVisible, kLayerOff, kInvisible, kInvalid };
  // The visible case has to run first. The layer case moves the viewport to the switched-off layer
  // and nothing moves it back, so the later cases run on that layer too.
  for (const Frame frame : {Frame::kVisible, Frame::kLayerOff, Frame::kInvisible, Frame::kInvalid}) {
    SCOPED_TRACE(static_cast<int>(frame));
    {
      // The viewport is changed in a scope of its own, so it is closed again before wblock reads
      // it.
      KcDbObjectPointer<KcDbViewport> vp(viewportId, KcDb::kForWrite);
      ASSERT_EQ(vp.openStatus(), Kcad::eOk);
      vp->setVisibility(frame == Frame::kInvisible ? KcDb::kInvisible : KcDb::kVisible);
      vp->setIsValid(frame != Frame::kInvalid);
      if (frame == Frame::kLayerOff) {
        {
          KcDbObjectPointer<KcDbLayerTableRecord> layer(hidden, KcDb::kForWrite);
          layer->setIsOff(true);
        }
        ASSERT_EQ(vp->setLayer(hidden), Kcad::eOk);
      }
    }
    // The line is selected and shown by the viewport: it is written twice.
    KcArray<KcDbObjectId> ids;
    ids.append(shownLine);
    ids.append(viewportId);
    KcDbDatabase* destination = nullptr;
    KcDbIdMapping callerMap;
    ASSERT_EQ(m_from.wblock(destination, ids, KcGePoint3d(0, 0, 0), &callerMap, false), Kcad::eOk);
    std::unique_ptr<KcDbDatabase> owned(destination);
    const auto model = entitiesOf(destination->modelSpace());
    // The line is copied twice, but the mapping must name the copy in model space, which was
    // selected directly, and not the one inside the viewport's block.
    const KcDbObjectId lineCopy = callerMap.getValue(shownLine);
    EXPECT_EQ(databaseOf(lineCopy), destination);
    EXPECT_TRUE(std::find(model.begin(), model.end(), lineCopy) != model.end());
    if (frame == Frame::kInvalid) {
      EXPECT_EQ(model.size(), 1u) << "an invalid viewport writes nothing";
      EXPECT_TRUE(callerMap.getValue(viewportId).isNull());
      continue;
    }
    ASSERT_EQ(model.size(), 2u);
    // The order in model space is not fixed, so the reference is whichever entity is not the
    // line's copy.
    const KcDbObjectId referenceId = model[0] == lineCopy ? model[1] : model[0];
    KcDbObjectPointer<KcDbBlockReference> reference(referenceId, KcDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Kcad::eOk);
    EXPECT_EQ(nameOf(reference->blockTableRecord()).substr(0, 2), "*U");
    // The reference puts the model window back on the viewport's frame.
    const KcGeMatrix3d placed = reference->blockTransform();
    // The placement scales by 0.1 and shifts by (10, 20): 50 becomes 5 + 10 = 15 and 75 becomes
    // 7.5 + 20 = 27.5, while the opposite corner (150, 125) lands on (25, 32.5). The small
    // tolerance allows for rounding.
    const KcGePoint3d lowerLeft = placed * KcGePoint3d(50, 75, 0);
    const KcGePoint3d upperRight = placed * KcGePoint3d(150, 125, 0);
    EXPECT_NEAR(lowerLeft.x, 15, 1e-9);
    EXPECT_NEAR(lowerLeft.y, 27.5, 1e-9);
    EXPECT_NEAR(upperRight.x, 25, 1e-9);
    EXPECT_NEAR(upperRight.y, 32.5, 1e-9);
    // Clipped to the frame, given in block (model) coordinates.
    KcArray<KcGePoint2d> boundary;
    reference->getKcDbSpatialFilterBoundary(boundary);
    ASSERT_EQ(boundary.length(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(boundary[i] == modelCorners[i]) << i;
    }

    // The block holds copies of the line and of the clipped reference, and a frame when wanted.
    int lines = 0, frames = 0;
    // Sorts the contents by trying each type in turn. An open as the wrong type fails and leads to
    // the next branch, and whatever is neither line nor polyline must open as a block reference.
    for (const KcDbObjectId& id : entitiesOf(reference->blockTableRecord())) {
      EXPECT_TRUE(translatedInto(*destination, id, reference->blockTableRecord()));
      if (KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead); line.openStatus() == Kcad::eOk) {
        ++lines;
        EXPECT_NE(id, lineCopy);
        EXPECT_TRUE(line->startPoint() == KcGePoint3d(60, 80, 0));
      } else if (KcDbObjectPointer<KcDbPolyline> outline(id, KcDb::kForRead); outline.openStatus() == Kcad::eOk) {
        ++frames;
        // The frame is drawn in model coordinates like the rest of the block, so the reference
        // scales it down onto the paper along with the contents.
        EXPECT_TRUE(outline->isClosed());
        ASSERT_EQ(outline->numVerts(), 4u);
        for (unsigned int i = 0; i < 4; ++i) {
          KcGePoint2d p;
          outline->getPointAt(i, p);
          EXPECT_TRUE(p == modelCorners[i]) << i;
        }
      } else {
        KcDbObjectPointer<KcDbBlockReference> inner(id, KcDb::kForRead);
        ASSERT_EQ(inner.openStatus(), Kcad::eOk);
        EXPECT_EQ(databaseOf(inner->blockTableRecord()), destination);
        EXPECT_EQ(nameOf(inner->blockTableRecord()), "WINDOW");
        KcArray<KcGePoint2d> innerClip, sourceClip;
        inner->getKcDbSpatialFilterBoundary(innerClip);
        // Compared with what the source reference reports, not with the two corners set above, so
        // the test does not depend on the form in which a boundary is stored.
        KcDbObjectPointer<KcDbBlockReference>(clipped, KcDb::kForRead)->getKcDbSpatialFilterBoundary(sourceClip);
        ASSERT_EQ(innerClip.length(), sourceClip.length());
        ASSERT_FALSE(innerClip.isEmpty());
        for (int i = 0; i < innerClip.length(); ++i) {
          EXPECT_TRUE(innerClip[i] == sourceClip[i]) << i;
        }
        // Equal points are not enough: the copy needs a filter object of its own in the new
        // database, or its clip would hang on the giving one.
        EXPECT_NE(inner->spatialFilterId(),
                  KcDbObjectPointer<KcDbBlockReference>(clipped, KcDb::kForRead)->spatialFilterId());
        EXPECT_EQ(databaseOf(inner->spatialFilterId()), destination);
      }
    }
    EXPECT_EQ(lines, 1);
    // Switching off the viewport's layer or hiding it removes the outline but not the view, so the
    // line count above stays at 1 in these cases too.
    EXPECT_EQ(frames, frame == Frame::kVisible ? 1 : 0);
    EXPECT_EQ(databaseOf(callerMap.getValue(viewportId)), destination);
  }
}

}  // namespace
