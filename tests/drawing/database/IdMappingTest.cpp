// Id mappings: the pair operations and their order, the translation of the clones' references when
// a mapping ends, and the deep clone of objects with their references into another database.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KvMappedReferences.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"

#include "tests/drawing/document/ObjectLayerTestKit.h"

#include <memory>
#include <vector>

namespace {

using obtest::Thing;

KcDbObjectId idOf(std::int64_t value) {
  KcDbObjectId id;
  id.setFromOldId(value);
  return id;
}

}  // namespace

namespace idmaptest {

//! An object that references up to three others.
class RefThing : public KcDbObject {
  KCRX_DECLARE_MEMBERS(RefThing);

 public:
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override {
    KcDbObject::dwgOutFields(filer);
    for (const KcDbObjectId& ref : m_refs) {
      filer->writeHardPointerId(KcDbHardPointerId(ref));
    }
    return Kcad::eOk;
  }
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override {
    KcDbObject::dwgInFields(filer);
    for (KcDbObjectId& ref : m_refs) {
      KcDbHardPointerId read;
      filer->readHardPointerId(&read);
      ref = read;
    }
    ++m_nReads;
    return Kcad::eOk;
  }

  KcDbObjectId m_refs[3];
  int m_nReads = 0;
};

KcRxObject* createRefThing() { return new RefThing; }

KCRX_DEFINE_MEMBERS(RefThing, KcDbObject, createRefThing)

}  // namespace idmaptest

namespace {

using idmaptest::RefThing;

class IdMappingTest : public obtest::ObjectLayerTest {
 protected:
  static void SetUpTestSuite() {
    ObjectLayerTest::SetUpTestSuite();
    RefThing::rxInit(nullptr, 0, nullptr);
  }

  template <class T>
  static KcDbObjectId addTo(KcDbDatabase& db, T* object) {
    KcDbObjectId id;
    EXPECT_EQ(db.addKcDbObject(id, object), Kcad::eOk);
    object->close();
    return id;
  }

  template <class T>
  static T* open(const KcDbObjectId& id, KcDb::OpenMode mode = KcDb::kForRead) {
    KcDbObject* object = nullptr;
    EXPECT_EQ(KvIdList::openObject(id, object, mode, false), Kcad::eOk);
    return static_cast<T*>(object);
  }
};

}  // namespace

TEST_F(IdMappingTest, PairsKeepTheFirstAssignAndIterateInKeyOrder) {
  KcDbIdMapping mapping;
  EXPECT_EQ(mapping.assign(KcDbIdPair(idOf(30), idOf(300), true)), Kcad::eOk);
  EXPECT_EQ(mapping.assign(KcDbIdPair(idOf(30), idOf(301), true)), Kcad::eInvalidInput);
  EXPECT_EQ(mapping.getValue(idOf(30)), idOf(300));
  EXPECT_TRUE(mapping.change(KcDbIdPair(idOf(30), idOf(302), true)));
  EXPECT_EQ(mapping.getValue(idOf(30)), idOf(302));
  EXPECT_FALSE(mapping.change(KcDbIdPair(idOf(31), idOf(1), true)));

  KcDbIdPair probe(idOf(99), idOf(7), false, false, false);
  EXPECT_FALSE(mapping.compute(probe));
  EXPECT_EQ(probe.value(), idOf(7));  // untouched
  EXPECT_TRUE(mapping.getValue(idOf(99)).isNull());

  mapping.assign(KcDbIdPair(idOf(-5), idOf(1), true));  // negative values order first
  mapping.assign(KcDbIdPair(idOf(10), idOf(2), true));
  std::vector<std::int64_t> keys;
  KcDbIdMappingIter it(mapping);
  for (it.start(); !it.done(); it.next()) {
    KcDbIdPair pair;
    ASSERT_TRUE(it.getMap(pair));
    keys.push_back(pair.key().asOldId());
  }
  EXPECT_EQ(keys, (std::vector<std::int64_t>{-5, 10, 30}));
  KcDbIdPair none;
  EXPECT_FALSE(it.getMap(none));
  EXPECT_EQ(it.iterateOn(mapping), Kcad::eNothingDone);
  EXPECT_EQ(mapping.copyFrom(&mapping), Kcad::eNothingDone);
  EXPECT_TRUE(mapping.del(idOf(10)));
  EXPECT_FALSE(mapping.del(idOf(10)));
  EXPECT_TRUE(mapping.isSameDatabse());  // both still null
}

TEST_F(IdMappingTest, EndOfMappingTranslatesReferences) {
  KcDbDatabase origin;
  KcDbDatabase third;
  std::unique_ptr<KcDbDatabase> destination;
  {
    CSetEnableRecordUndo recording(true);
    destination = std::make_unique<KcDbDatabase>();
  }
  const KcDbObjectId copied = addTo(origin, new Thing(1));
  const KcDbObjectId notCopied = addTo(origin, new Thing(2));
  const KcDbObjectId elsewhere = addTo(third, new Thing(3));
  const KcDbObjectId copyOfCopied = addTo(*destination, new Thing(1));
  auto* holder = new RefThing;
  holder->m_refs[0] = copied;
  holder->m_refs[1] = notCopied;
  holder->m_refs[2] = elsewhere;
  const KcDbObjectId holderId = addTo(*destination, holder);
  const std::size_t undoItems = destination->undoController()->undoData()->items().size();

  {
    KcDbIdMapping mapping;
    mapping.setOrigDb(&origin);
    mapping.setDestDb(destination.get());
    mapping.assign(KcDbIdPair(copied, copyOfCopied, true));
    mapping.assign(KcDbIdPair(idOf(0x10), holderId, true));  // the holder stands for some source
    mapping.addNeedLastReplaceId(holderId);                  // also late: translated once only
  }
  RefThing* translated = open<RefThing>(holderId);
  EXPECT_EQ(translated->m_refs[0], copyOfCopied);
  EXPECT_TRUE(translated->m_refs[1].isNull());  // an origin object without a copy
  EXPECT_EQ(translated->m_refs[2], elsewhere);  // a third database's object stays
  EXPECT_EQ(translated->m_nReads, 1);
  translated->close();
  EXPECT_EQ(destination->undoController()->undoData()->items().size(), undoItems);  // no undo

  // Nothing left to change: written out, not read back.
  {
    KcDbIdMapping again;
    again.setOrigDb(&origin);
    again.setDestDb(destination.get());
    again.assign(KcDbIdPair(copied, copyOfCopied, true));
    again.assign(KcDbIdPair(idOf(0x10), holderId, true));
  }
  translated = open<RefThing>(holderId);
  EXPECT_EQ(translated->m_nReads, 1);
  translated->close();

  // Without a destination nothing is translated.
  auto* untouched = new RefThing;
  untouched->m_refs[0] = copied;
  const KcDbObjectId untouchedId = addTo(*destination, untouched);
  {
    KcDbIdMapping noDestination;
    noDestination.assign(KcDbIdPair(copied, copyOfCopied, true));
    noDestination.assign(KcDbIdPair(idOf(0x20), untouchedId, true));
  }
  RefThing* kept = open<RefThing>(untouchedId);
  EXPECT_EQ(kept->m_refs[0], copied);
  kept->close();
}

TEST_F(IdMappingTest, WithinOneDatabaseOnlyCopiesReferringToAMappedObjectAreReadBack) {
  KcDbDatabase db;
  const KcDbObjectId source = addTo(db, new Thing(1));
  const KcDbObjectId copy = addTo(db, new Thing(1));
  const KcDbObjectId other = addTo(db, new Thing(2));
  struct Case {
    const char* what;
    KcDbObjectId refs[3];
    bool late;  // registered for the late translation instead of as a copy
    KcDbObjectId expected[3];
    int reads;
  };
  const Case cases[] = {
      {"the source among others", {other, source, KcDbObjectId()}, false, {other, copy, KcDbObjectId()}, 1},
      {"only the source, late", {source, source, source}, true, {copy, copy, copy}, 1},
      {"nothing mapped", {other, KcDbObjectId(), other}, false, {other, KcDbObjectId(), other}, 0},
      {"nothing mapped, late", {other, other, other}, true, {other, other, other}, 0},
  };
  for (const Case& c : cases) {
    auto* holder = new RefThing;
    for (int i = 0; i < 3; ++i) {
      holder->m_refs[i] = c.refs[i];
    }
    const KcDbObjectId holderId = addTo(db, holder);
    {
      KcDbIdMapping mapping;
      mapping.setOrigDb(&db);
      mapping.setDestDb(&db);
      mapping.assign(KcDbIdPair(source, copy, true));
      if (c.late) {
        mapping.addNeedLastReplaceId(holderId);
      } else {
        mapping.assign(KcDbIdPair(idOf(0x10), holderId, true));
      }
    }
    RefThing* translated = open<RefThing>(holderId);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(translated->m_refs[i], c.expected[i]) << c.what << ", reference " << i;
    }
    EXPECT_EQ(translated->m_nReads, c.reads) << c.what;
    translated->close();
  }
}

TEST_F(IdMappingTest, DeepCloneCopiesAnObjectAndWhatItReferences) {
  KcDbDatabase origin;
  KcDbDatabase destination;
  const KcDbObjectId target = addTo(origin, new Thing(7));
  auto* source = new RefThing;
  source->m_refs[0] = target;
  const KcDbObjectId sourceId = addTo(origin, source);
  const KcDbObjectId ownerId = addTo(destination, new Thing(0));

  KcDbObjectId cloneId;
  KcDbObjectId targetCloneId;
  {
    KcDbIdMapping mapping;
    mapping.setOrigDb(&origin);
    mapping.setDestDb(&destination);
    RefThing* opened = open<RefThing>(sourceId);
    Thing* owner = open<Thing>(ownerId, KcDb::kForWrite);
    KcDbObject* clone = nullptr;
    ASSERT_EQ(opened->deepClone(owner, clone, mapping, true), Kcad::eOk);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isWriteEnabled());  // handed back open
    EXPECT_EQ(clone->database(), &destination);
    cloneId = clone->objectId();
    clone->close();

    KcDbIdPair pair(sourceId, KcDbObjectId::kNull, false);
    ASSERT_TRUE(mapping.compute(pair));
    EXPECT_EQ(pair.value(), cloneId);
    EXPECT_TRUE(pair.isCloned());
    EXPECT_TRUE(pair.isPrimary());
    targetCloneId = mapping.getValue(target);
    EXPECT_FALSE(targetCloneId.isNull());  // the referenced object came along

    KcDbObject* again = nullptr;
    opened = open<RefThing>(sourceId);
    EXPECT_EQ(opened->deepClone(owner, again, mapping, true), Kcad::eAlreadyCloned);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(opened->deepClone(nullptr, again, mapping, true), Kcad::eAlreadyCloned);
    opened->close();
    owner->close();
  }
  RefThing* clone = open<RefThing>(cloneId);
  EXPECT_EQ(clone->m_refs[0], targetCloneId);  // translated when the mapping ended
  clone->close();
  Thing* targetClone = open<Thing>(targetCloneId);
  EXPECT_EQ(targetClone->value(), 7);
  EXPECT_EQ(targetClone->database(), &destination);
  targetClone->close();

  KcDbIdMapping fresh;
  RefThing* opened = open<RefThing>(sourceId);
  KcDbObject* none = nullptr;
  EXPECT_EQ(opened->deepClone(nullptr, none, fresh, true), Kcad::eInvalidInput);
  opened->close();
}
