// Custom entities through the kit: the block reference to the anonymous block of their parts, the class
// name and the filed data in pieces of 30 items, read back into the class the drawing names only when it
// is a custom-entity class of the drawing library, object references re-pointed both ways.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptLastReplaceId.h"
#include "dwgbridge/convert/Creators.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/TarvoCustomEntityFiler.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/testing/KitFixtures.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using bridgetest::entitiesOf;

using bridgetest::host;
using bridgetest::newKitDatabase;

//! A copy of one program node (the kinds the carried data holds).
resbuf* copyNode(const resbuf& node) {
  // The code decides which member of the value union is valid, so each kind is sorted out before
  // the text fallback: -8004 to -8000 are 64-bit object references, 1010 to 1013 points, 1040 to
  // 1042 reals, 1070 and 1071 whole numbers. The final 0 ends the one-node list.
  const int code = node.restype;
  if (code >= -8004 && code <= -8000) {
    return Kv::kcutBuildList(code, node.resval.rint64, 0);
  }
  if (code >= 1010 && code <= 1013) {
    return Kv::kcutBuildList(code, node.resval.rpoint, 0);
  }
  if (code >= 1040 && code <= 1042) {
    return Kv::kcutBuildList(code, node.resval.rreal, 0);
  }
  if (code == 1070) {
    return Kv::kcutBuildList(code, static_cast<int>(node.resval.rint), 0);
  }
  if (code == 1071) {
    return Kv::kcutBuildList(code, static_cast<int>(node.resval.rlong), 0);
  }
  // Every remaining code is taken to hold text, so a chain passed here must have a string behind
  // each code outside the ranges above, as 1000 has.
  return Kv::kcutBuildList(code, static_cast<const XCHAR*>(node.resval.rstring), 0);
}

// Returns a separate chain in the same order, which the caller owns; a null chain gives null. The
// tail points at the link to fill next, so the first node needs no special case.
resbuf* copyChain(const resbuf* chain) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (; chain; chain = chain->rbnext) {
    *tail = copyNode(*chain);
    // The tail moves on only past a node that was made. After a null copy the next node fills the
    // same link, and the chain has no gap.
    if (*tail) {
      tail = &(*tail)->rbnext;
    }
  }
  return head;
}

//! A custom entity that files exactly the items it was given and explodes to a line and a circle.
class KvTestCustomEntity : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KvTestCustomEntity);
  // The entity owns its chain, so whatever setItems last stored is released here.
  ~KvTestCustomEntity() override { Kv::kcutRelRb(m_items); }

  // Takes ownership of the chain and releases the previous one first. Never pass the chain that
  // items() returned, for it would be freed before it is stored.
  void setItems(resbuf* items) {
    Kv::kcutRelRb(m_items);
    m_items = items;
  }
  // Lends the chain without giving it away; the pointer holds until the next setItems or the end
  // of the entity.
  const resbuf* items() const { return m_items; }

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override {
    // Only the bridge's carrier filer brings the items. With any other filer the base class reads
    // its own fields and the items stay as they were.
    auto* carrier = dynamic_cast<TarvoCustomEntityFiler*>(filer);
    if (!carrier) {
      return KcDbEntity::dwgInFields(filer);
    }
    // The entity keeps a copy because its destructor frees the chain, while the nodes from GetData
    // belong to the filer's side.
    setItems(copyChain(carrier->GetData()));
    return Kcad::eOk;
  }
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override {
    auto* carrier = dynamic_cast<TarvoCustomEntityFiler*>(filer);
    if (!carrier) {
      return KcDbEntity::dwgOutFields(filer);
    }
    // The filer gets a chain of its own, so the entity can still free m_items later without
    // touching what was filed.
    resbuf* copy = copyChain(m_items);
    carrier->SetData(copy);
    return Kcad::eOk;
  }
  // The parts fix the numbers checked after a write: the line spans (0,0) to (4,2), the circle of
  // radius 1 at (4,2) reaches (5,3), so the extents run from (0,0) to (5,3) and their centre is
  // (2.5, 1.5).
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override {
    entities.append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(4, 2, 0)));
    entities.append(new KcDbCircle(KcGePoint3d(4, 2, 0), KcGeVector3d(0, 0, 1), 1.0));
    return Kcad::eOk;
  }

  // Factory stored in the class descriptor; through it a drawing's class name becomes an object.
  static KcRxObject* make() { return new KvTestCustomEntity; }

 private:
  // Owned; null means that the entity has no items.
  resbuf* m_items = nullptr;
};

// Null until rxInit has run, and isA() returns it as it stands, so the fixture registers the class
// before a test makes an entity.
KcRxClass* KvTestCustomEntity::gpDesc = nullptr;
KcRxClass* KvTestCustomEntity::desc() { return gpDesc; }
KcRxClass* KvTestCustomEntity::isA() const { return desc(); }
// Accepts this exact class only: the descriptors are compared directly and no parent is walked.
// Null gives null.
KvTestCustomEntity* KvTestCustomEntity::cast(const KcRxObject* object) {
  return object && object->isA() == gpDesc ? static_cast<KvTestCustomEntity*>(const_cast<KcRxObject*>(object))
                                           : nullptr;
}
// The arguments are ignored. The check on gpDesc keeps repeated calls from registering the class
// twice, which would leave older objects with another descriptor than desc().
void KvTestCustomEntity::rxInit(PCXSTR, std::int16_t, PCXSTR) {
  if (!gpDesc) {
    gpDesc = Kv::newKcRxClass(CString(u"KvTestCustomEntity"), CString(u"KcDbEntity"), &KvTestCustomEntity::make,
                              u"KVTESTCUSTOM", u"KvTest");
  }
}

//! "code:value" of each kit node.
std::vector<std::string> kitItems(const OdResBuf* chain) {
  // Items become text so that two lists compare with one EXPECT_EQ. Reals are printed with six
  // decimals, so 1.5 under 1040 gives "1040:1.500000" and smaller differences do not show. A null
  // chain gives an empty list.
  std::vector<std::string> items;
  for (OdResBufPtr node(const_cast<OdResBuf*>(chain)); node; node = node->next()) {
    std::string value;
    const int code = node->restype();
    if (code >= 1010 && code <= 1013) {
      const OdGePoint3d& p = node->getPoint3d();
      value = std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    } else if (code >= 1040 && code <= 1042) {
      value = std::to_string(node->getDouble());
    } else if (code == 1070 || code == 1071) {
      value = std::to_string(node->getInt32());
    } else {
      value = std::string(node->getString().toUtf8().view());
    }
    items.push_back(std::to_string(code) + ":" + value);
  }
  return items;
}

//! The items of one application's data on `entity` (after its 1001 node); absent: none.
std::vector<std::string> appItems(const OdDbEntity& entity, const CString& app, bool* present = nullptr) {
  OdResBufPtr chain = entity.xData(OdString(app.GetString()));
  if (present) {
    *present = !chain.isNull();
  }
  // The chain starts with the 1001 node that names the application, so the items begin at the next
  // one. An empty list can mean no data or no items; `present` tells the two apart.
  return chain.isNull() ? std::vector<std::string>() : kitItems(chain->next().get());
}

// Looks through the whole model space and returns the last block reference found, or null when
// there is none.
OdDbBlockReferencePtr onlyInsert(OdDbDatabase* db) {
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  OdDbBlockReferencePtr found;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr insert = OdDbBlockReference::cast(it->objectId().safeOpenObject());
    if (!insert.isNull()) {
      found = insert;
    }
  }
  return found;
}

class BridgeCustomEntities : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ArxData::current()->initialise();
    KvTestCustomEntity::rxInit(nullptr, 0, nullptr);
  }

  // The transfer object lives for this one call and fills the current m_db. Clearing bits in
  // `content` leaves parts of the drawing out.
  bool read(OdDbDatabase* kit, std::int32_t content = KvReadContentBits::kReadAll) {
    KvOptDatabase transfer(kit, m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    return transfer.Od2Kc(m_loaded, content);
  }

  // Writes m_db into a new kit database. A failed transfer is reported with EXPECT, since ASSERT
  // cannot be used in a function that returns a value.
  OdDbDatabasePtr write() {
    OdDbDatabasePtr target = newKitDatabase();
    KvOptDatabase transfer(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    EXPECT_TRUE(transfer.Kc2Od());
    return target;
  }

  // Tests put a new database here before a further read, so that the entities of the earlier read
  // are not counted again.
  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  std::set<CString> m_loaded;
};

TEST_F(BridgeCustomEntities, SixtyOneItemsGoThroughTheProgramInThreePiecesAndBack) {
  OdDbDatabasePtr source = KitFixtures::customEntityCarrier(*host(), 61);
  OdDbBlockReferencePtr carrier = onlyInsert(source.get());
  std::vector<std::string> expected;
  for (int piece = 0; piece < 3; ++piece) {
    const std::vector<std::string> items = appItems(*carrier, KvOptLastReplaceId::DataAppName(piece));
    expected.insert(expected.end(), items.begin(), items.end());
  }
  // Makes sure that the fixture really gave 61 items; otherwise the comparison at the end could
  // pass on two empty lists.
  ASSERT_EQ(expected.size(), 61u);
  ASSERT_TRUE(read(source.get()));

  const std::vector<KcDbObjectId> model = entitiesOf(m_db->modelSpace());
  ASSERT_EQ(model.size(), 1u);
  {
    KcDbObjectPointer<KcDbEntity> entity(model[0], KcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Kcad::eOk);
    // Exactly this class is required, which also makes the cast below non-null.
    ASSERT_EQ(entity->isA(), KvTestCustomEntity::desc());
    int count = 0;
    for (const resbuf* item = KvTestCustomEntity::cast(entity.object())->items(); item; item = item->rbnext) {
      ++count;
    }
    EXPECT_EQ(count, 61);
    // The class reads nothing but its items, so the colour must have been set by the bridge,
    // outside the filed data.
    EXPECT_EQ(entity->colorIndex(), 5);
  }
  // The graphics block went with the read: no anonymous block is left.
  {
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(m_db.get(), KcDb::kForRead);
    KcDbObjectId graphics;
    EXPECT_NE(blocks->getAt(u"*U1", graphics), Kcad::eOk);
  }

  OdDbDatabasePtr target = write();
  OdDbBlockReferencePtr written = onlyInsert(target.get());
  ASSERT_FALSE(written.isNull());
  // The class name has an application of its own: the first node is its 1001, the next one holds
  // the name.
  OdResBufPtr className = written->xData(KvOptLastReplaceId::kClassNameApp);
  ASSERT_FALSE(className.isNull());
  EXPECT_EQ(className->next()->getString(), OdString(u"KvTestCustomEntity"));
  std::vector<std::string> back;
  const std::size_t sizes[] = {30, 30, 1};
  for (int piece = 0; piece < 3; ++piece) {
    const std::vector<std::string> items = appItems(*written, KvOptLastReplaceId::DataAppName(piece));
    EXPECT_EQ(items.size(), sizes[piece]) << "piece " << piece;
    back.insert(back.end(), items.begin(), items.end());
  }
  // Starts as true so that only appItems can make it false. With 30 + 30 + 1 items the pieces are
  // numbered 0 to 2, and number 3 must not exist.
  bool fourth = true;
  appItems(*written, KvOptLastReplaceId::DataAppName(3), &fourth);
  EXPECT_FALSE(fourth);
  EXPECT_EQ(back, expected);
  // The parts are in the anonymous block, whose origin is their centre, where the reference sits.
  OdDbBlockTableRecordPtr block = written->blockTableRecord().safeOpenObject();
  EXPECT_TRUE(block->isAnonymous());
  EXPECT_EQ(block->entityIds().size(), 2u);
  EXPECT_EQ(block->origin(), OdGePoint3d(2.5, 1.5, 0));
  EXPECT_EQ(written->position(), OdGePoint3d(2.5, 1.5, 0));
}

// Each name is tried twice, first on CustomEntityClass alone and then through a full read, where a
// refused class must still leave one ordinary block reference.
TEST_F(BridgeCustomEntities, OnlyCustomEntityClassesOfTheLibraryAreMadeFromADrawing) {
  EXPECT_EQ(CreatorKvCustomEntity::CustomEntityClass(u"KvTestCustomEntity"), KvTestCustomEntity::desc());
  struct Case {
    const char16_t* className;
    const char* why;
  };
  const Case cases[] = {
      {u"KvNoSuchClass", "not registered"},
      {u"KcDbLine", "one of the library's own entities"},
      {u"KcDbDictionary", "not an entity"},
      {u"KcRxObject", "not an entity"},
      {u"", "no name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreatorKvCustomEntity::CustomEntityClass(c.className), nullptr) << c.why;
    m_db = std::make_unique<KcDbDatabase>(true, true);
    OdDbDatabasePtr source = KitFixtures::customEntityCarrier(*host(), 7, c.className);
    ASSERT_TRUE(read(source.get())) << c.why;
    const std::vector<KcDbObjectId> model = entitiesOf(m_db->modelSpace());
    ASSERT_EQ(model.size(), 1u) << c.why;
    KcDbObjectPointer<KcDbBlockReference> insert(model[0], KcDb::kForRead);
    ASSERT_EQ(insert.openStatus(), Kcad::eOk) << c.why << ": read as its block reference";
    resbuf* xdata = insert->xData(nullptr);
    // Each 1001 node opens the data of one application. None may begin with the 13 characters
    // "TARVO_CUSTOM_", so the carrier data is gone from the reference and would not be written out
    // again as plain extended data.
    for (const resbuf* node = xdata; node; node = node->rbnext) {
      if (node->restype == 1001) {
        EXPECT_NE(CString(node->resval.rstring).Left(13), CString(u"TARVO_CUSTOM_")) << c.why;
      }
    }
    Kv::kcutRelRb(xdata);
  }
}

// Two separate reasons end in the same result: a carrier with 0 items, and one with 5 items read
// with only the custom-entity bit cleared. Opening the id as KcDbBlockReference is the class
// check.
TEST_F(BridgeCustomEntities, WithoutDataOrWithTheSwitchOffADrawingKeepsTheBlockReference) {
  OdDbDatabasePtr empty = KitFixtures::customEntityCarrier(*host(), 0);
  ASSERT_TRUE(read(empty.get()));
  std::vector<KcDbObjectId> model = entitiesOf(m_db->modelSpace());
  ASSERT_EQ(model.size(), 1u);
  EXPECT_EQ(KcDbObjectPointer<KcDbBlockReference>(model[0], KcDb::kForRead).openStatus(), Kcad::eOk);

  m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr carrier = KitFixtures::customEntityCarrier(*host(), 5);
  ASSERT_TRUE(read(carrier.get(), KvReadContentBits::kReadAll & ~KvReadContentBits::kCustomEntities));
  model = entitiesOf(m_db->modelSpace());
  ASSERT_EQ(model.size(), 1u);
  EXPECT_EQ(KcDbObjectPointer<KcDbBlockReference>(model[0], KcDb::kForRead).openStatus(), Kcad::eOk);
}

TEST_F(BridgeCustomEntities, DataFromADrawingIsReadOnlyAsFarAsItGoesAndOnlyAsTheKindsItHolds) {
  // What a class reads from a drawing's data: an item of another kind or past the end gives a zero
  // value and leaves the cursor where it is; nothing is read beyond the items the drawing gave.
  TarvoCustomEntityFiler filer;
  resbuf* data = Kv::kcutBuildList(1000, u"not a number", 0);
  filer.SetData(data);
  double value = -1;
  // The one item is text, so the real comes back as 0 and the cursor stays; readString then still
  // finds that item. The values start at -1 to show that 0 was really written.
  filer.readDouble(&value);
  EXPECT_EQ(value, 0.0);
  const XCHAR* text = nullptr;
  filer.readString(text);
  EXPECT_EQ(CString(text), CString(u"not a number"));
  std::int32_t number = -1;
  // The text was the last item, so this read and the next are past the end: a zero number and a
  // null id.
  filer.readInt32(&number);
  EXPECT_EQ(number, 0);
  KcDbHardPointerId id;
  filer.readHardPointerId(&id);
  EXPECT_TRUE(id.isNull());
}

TEST_F(BridgeCustomEntities, ReferencesInTheDataComeBackToTheCounterpartsOfTheirObjects) {
  const KcDbObjectId line =
      kvtest::appendEntity(m_db->modelSpace(), new KcDbLine(KcGePoint3d(7, 7, 0), KcGePoint3d(9, 9, 0)));
  auto* custom = new KvTestCustomEntity;
  {
    // The filer is used here only to build the chain: text, a hard pointer to the line and a real.
    // The items are copied because the filer ends with this block.
    TarvoCustomEntityFiler filer;
    filer.writeString(u"first");
    filer.writeHardPointerId(KcDbHardPointerId(line));
    filer.writeDouble(1.5);
    custom->setItems(copyChain(filer.GetData()));
  }
  const KcDbObjectId customId = kvtest::appendEntity(m_db->modelSpace(), custom);
  ASSERT_FALSE(customId.isNull());
  OdDbDatabasePtr kit = write();
  m_db = std::make_unique<KcDbDatabase>(true, true);
  ASSERT_TRUE(read(kit.get()));
  KcDbObjectId readLine;
  KcDbObjectId readCustom;
  // The two entities are told apart by class, so the test does not depend on their order in model
  // space.
  for (const KcDbObjectId& id : entitiesOf(m_db->modelSpace())) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    (entity->isA() == KvTestCustomEntity::desc() ? readCustom : readLine) = id;
  }
  ASSERT_FALSE(readCustom.isNull());
  ASSERT_FALSE(readLine.isNull());
  KcDbObjectPointer<KvTestCustomEntity> back(readCustom, KcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Kcad::eOk);
  const resbuf* items = back->items();
  ASSERT_NE(items, nullptr);
  ASSERT_NE(items->rbnext, nullptr);
  const resbuf* reference = items->rbnext;
  EXPECT_EQ(reference->restype, -8003);
  KcDbObjectId pointed;
  // The node holds the id as a 64-bit number. It must lead to the line of the new database; the id
  // in `line` belongs to the database that was replaced.
  pointed.setFromOldId(reference->resval.rint64);
  EXPECT_EQ(pointed, readLine);
}

TEST_F(BridgeCustomEntities, ACustomEntityWithAnExtensionDictionaryIsWrittenOnce) {
  auto* custom = new KvTestCustomEntity;
  custom->setItems(Kv::kcutBuildList(1000, u"kept", 0));
  const KcDbObjectId id = kvtest::appendEntity(m_db->modelSpace(), custom);
  {
    // The block closes the entity and its dictionary before the write opens them.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    ASSERT_EQ(entity->createExtensionDictionary(), Kcad::eOk);
    KcDbObjectPointer<KcDbDictionary> extension(entity->extensionDictionary(), KcDb::kForWrite);
    auto* note = new KcDbXrecord;
    resbuf* chain = Kv::kcutBuildList(1, u"on the custom entity", 0);
    note->setFromRbChain(*chain);
    // The record does not take the chain over, so it is released here once the record is filled.
    Kv::kcutRelRb(chain);
    KcDbObjectId noteId;
    ASSERT_EQ(extension->setAt(u"KV_NOTE", note, noteId), Kcad::eOk);
    note->close();
  }
  OdDbDatabasePtr kit = write();
  OdDbBlockTableRecordPtr model = kit->getModelSpaceId().safeOpenObject();
  // The extension dictionary must not cause a second insert of its owner.
  EXPECT_EQ(model->entityIds().size(), 1u);
  OdDbBlockReferencePtr insert = onlyInsert(kit.get());
  ASSERT_FALSE(insert.isNull());
  OdDbDictionaryPtr extension = insert->extensionDictionary().safeOpenObject();
  EXPECT_TRUE(extension->has(u"KV_NOTE"));
  EXPECT_EQ(appItems(*insert, KvOptLastReplaceId::kDataApp), std::vector<std::string>{"1000:kept"});
}

TEST_F(BridgeCustomEntities, TheSwitchAgainstTheGenericClassLeavesItsEntitiesAsBlockReferences) {
  // Registers the generic name with the test class's factory. Objects made under it are
  // KvTestCustomEntity, so below it is only asked whether a block reference was read, not which
  // class arrived.
  static const KcRxClass* generic = Kv::newKcRxClass(CString(u"TarvoXCustomEntity"), CString(u"KcDbEntity"),
                                                     &KvTestCustomEntity::make, u"TARVOXCUSTOM", u"KvTest");
  ASSERT_NE(generic, nullptr);
  for (bool disabled : {false, true}) {
    Kv::setDisableTarvoXCustomEntity(disabled);
    for (const OdString& className : {OdString(u"TarvoXCustomEntity"), OdString(u"KvTestCustomEntity")}) {
      m_db = std::make_unique<KcDbDatabase>(true, true);
      OdDbDatabasePtr source = KitFixtures::customEntityCarrier(*host(), 4, className);
      ASSERT_TRUE(read(source.get()));
      const std::vector<KcDbObjectId> model = entitiesOf(m_db->modelSpace());
      ASSERT_EQ(model.size(), 1u);
      const bool insert = KcDbObjectPointer<KcDbBlockReference>(model[0], KcDb::kForRead).openStatus() == Kcad::eOk;
      // Of the four combinations just one stays a block reference: switch on and generic name. The
      // other class is read as a custom entity either way.
      EXPECT_EQ(insert, disabled && className == OdString(u"TarvoXCustomEntity"))
          << className.toUtf8().view() << (disabled ? " with" : " without") << " the switch";
    }
  }
  // The switch is global, so it is turned off again for the tests that follow.
  Kv::setDisableTarvoXCustomEntity(false);
}

}  // namespace
