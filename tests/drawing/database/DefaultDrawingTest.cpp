// What a new database starts from: the symbol tables, root dictionaries and standard records with
// their fixed handles, reached through the database's getters and the scoped table pointers.
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbLinetypeTableRecordImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSysVarUndoObject.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvTmpSetCurrentLayer.h"
#include "drawing/database/KvUndo.h"

#include "kernel/core/KvKernelKv.h"

#include "tests/drawing/database/ViewTestKit.h"

#include <memory>
#include <vector>

namespace {

// The object is open for read only while its handle is copied, so the helper leaves nothing open
// that would block a later open for write. If the open fails, the default-constructed handle comes
// back, so a bad id shows up as a handle mismatch in the calling expectation.
KcDbHandle handleOf(const KcDbObjectId& id) {
  KcDbObject* object = nullptr;
  KcDbHandle handle;
  if (KvIdList::openObject(id, object, KcDb::kForRead, false) == Kcad::eOk) {
    object->getAcDbHandle(handle);
    object->close();
  }
  return handle;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own m_db and
// changes to layers or header values do not carry over. The class registration runs once per
// suite, before the first m_db is constructed.
class DefaultDrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vwtest::registerViewClasses(); }
  KcDbDatabase m_db;
};

}  // namespace

TEST_F(DefaultDrawingTest, TablesAndDictionariesCarryTheirFixedHandles) {
  struct Case {
    KcDbObjectId id;
    std::uint32_t handle;
  } const cases[] = {
      {m_db.textStyleTableId(), 0x1001},
      {m_db.linetypeTableId(), 0x1002},
      {m_db.layerTableId(), 0x1003},
      {m_db.regAppTableId(), 0x1006},
      {m_db.GetImp()->viewportTableId(), 0x1005},
      {m_db.layoutDictionaryId(), 0x1009},
      {m_db.groupDictionaryId(), 0x100B},
      {m_db.mLStyleDictionaryId(), 0x100C},
      {m_db.namedObjectsDictionaryId(), 0x1017},
  };
  for (const Case& c : cases) {
    // The message streams the expected handle in hex, so a failure can be matched by eye with the
    // table above, for example 1003 for the layer table.
    EXPECT_EQ(handleOf(c.id), KcDbHandle(c.handle, 0)) << std::hex << c.handle;
  }

  KcDbViewportTable* viewports = nullptr;
  ASSERT_EQ(m_db.GetImp()->getSymbolTable(viewports, KcDb::kForRead), Kcad::eOk);
  ASSERT_NE(viewports, nullptr);
  KcDbObjectId active;
  EXPECT_EQ(viewports->getAt(u"*Active", active), Kcad::eOk);
  // The record is opened while its table is still open for read; the two are separate objects, so
  // neither open gets in the way of the other.
  EXPECT_EQ(handleOf(active), KcDbHandle(0x1008, 0));
  EXPECT_EQ(viewports->getSize(), 1);
  viewports->close();

  KcDbDictionary* named = nullptr;
  ASSERT_EQ(m_db.getNamedObjectsDictionary(named), Kcad::eOk);
  // The names are copied into CStrings, so the list stays valid after the iterator is deleted and
  // the dictionary closed.
  std::vector<CString> entries;
  KcDbDictionaryIterator* it = named->newIterator();
  for (; !it->done(); it->next()) {
    entries.emplace_back(it->name());
  }
  delete it;
  named->close();
  // Comparing whole vectors pins the number of entries and their iteration order as well as the
  // names, so an additional root entry also fails here.
  EXPECT_EQ(entries, (std::vector<CString>{u"ACAD_GROUP", u"ACAD_LAYOUT", u"ACAD_MLINESTYLE"}));
}

TEST_F(DefaultDrawingTest, StandardLinetypesAndLayerZero) {
  KcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(linetypes), Kcad::eOk);
  ASSERT_NE(linetypes, nullptr);
  // The descriptions depend on the interface language: the key "en" expects the English texts, and
  // any other key expects the Chinese ones.
  const bool english = Kv::GetLanguageKey() == u"en";
  struct Case {
    const XCHAR* name;
    const XCHAR* comments;
    std::int32_t patternKind;
    std::uint32_t handle;
  } const cases[] = {
      {u"Continuous", english ? u"_______Continuous" : u"_______实线", 3, 0x100F},
      {u"ByLayer", english ? u"_______ByLayer" : u"_______随层", 1, 0x1010},
      {u"ByBlock", english ? u"_______ByBlock" : u"_______随块", 2, 0x1011},
  };
  for (const Case& c : cases) {
    KcDbLinetypeTableRecord* record = nullptr;
    // An assertion rather than an expectation, because the record is dereferenced right below and
    // a failed lookup has to end the test first.
    ASSERT_EQ(linetypes->getAt(c.name, record, KcDb::kForRead), Kcad::eOk) << sttest::narrow(c.name);
    const XCHAR* comments = nullptr;
    ASSERT_EQ(record->comments(comments), Kcad::eOk);
    // Both sides are wrapped in CString so that the characters are compared; two raw XCHAR
    // pointers would compare by address.
    EXPECT_EQ(CString(comments), CString(c.comments));
    EXPECT_EQ(record->GetLinetypeImp()->patternKind(), c.patternKind);
    // This opens the record a second time while it is already open for read, which works because
    // readers can share an object.
    EXPECT_EQ(handleOf(record->objectId()), KcDbHandle(c.handle, 0));
    record->close();
  }
  // The three standard linetypes and the 23 built-in ones (no shape file is known here).
  EXPECT_EQ(linetypes->getSize(), 26);
  linetypes->close();

  // The scoped pointer closes the record when it goes out of scope, so no close call follows. Its
  // open status has to be checked before the arrow operator is used.
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> layerZero(u"0", &m_db, KcDb::kForRead);
  ASSERT_EQ(layerZero.openStatus(), Kcad::eOk);
  EXPECT_EQ(handleOf(layerZero->objectId()), KcDbHandle(0x1014, 0));
}

TEST_F(DefaultDrawingTest, ScopedTablePointersOnARealDatabase) {
  {
    // The inner block ends this read open before the table is opened for write further down; a
    // reader still alive there would stand in the way.
    KcDbSymbolTablePointer<KcDbLayerTable> layers(&m_db, KcDb::kForRead);
    ASSERT_EQ(layers.openStatus(), Kcad::eOk);
    EXPECT_TRUE(layers->has(u"0"));
  }
  // A null database is not an error of its own: the pointer just stays in its not-opened state.
  KcDbSymbolTablePointer<KcDbLayerTable> none(nullptr, KcDb::kForRead);
  EXPECT_EQ(none.openStatus(), Kcad::eNotOpenedYet);
  // A missing name and an unknown name give different statuses: null is rejected as invalid input,
  // while a name that is not in the table gives eKeyNotFound and leaves the object pointer null.
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> unnamed(nullptr, &m_db, KcDb::kForRead);
  EXPECT_EQ(unnamed.openStatus(), Kcad::eInvalidInput);
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> missing(u"NoSuchLayer", &m_db, KcDb::kForRead);
  EXPECT_EQ(missing.openStatus(), Kcad::eKeyNotFound);
  EXPECT_EQ(missing.object(), nullptr);
  // The table was opened for read and closed again at once: it opens for write.
  KcDbLayerTable* table = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
  ASSERT_NE(table, nullptr);
  // Open for write, a second open is refused and reported.
  KcDbSymbolTablePointer<KcDbLayerTable> refused(&m_db, KcDb::kForRead);
  // This holds only while the write open above is still in force, which is why the table is closed
  // last.
  EXPECT_EQ(refused.openStatus(), Kcad::eWasOpenedForWrite);
  EXPECT_EQ(refused.object(), nullptr);
  table->close();
}

TEST_F(DefaultDrawingTest, NothingToUndoAfterConstructionAndReInitRebuilds) {
  // Declared outside the block so that the database outlives the guard: recording is switched on
  // just for the construction, and the undo data is inspected afterwards.
  std::unique_ptr<KcDbDatabase> recording;
  {
    CSetEnableRecordUndo enable(true);
    recording = std::make_unique<KcDbDatabase>();
  }
  EXPECT_TRUE(recording->undoController()->UndoDataIsEmpty());

  // The tables are rebuilt inside the same database object. The ids are fetched again afterwards
  // instead of being kept from before, and the layer table must come back under its old handle
  // 0x1003.
  m_db.GetImp()->ReInit();
  EXPECT_FALSE(m_db.layerTableId().isNull());
  EXPECT_EQ(handleOf(m_db.layerTableId()), KcDbHandle(0x1003, 0));
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> layerZero(u"0", &m_db, KcDb::kForRead);
  EXPECT_EQ(layerZero.openStatus(), Kcad::eOk);
}

// The ids are found by record name in the tables and then compared with those stored in the header
// variables, so the two routes to a standard record have to agree.
TEST_F(DefaultDrawingTest, HeaderVariablesNameTheStandardRecords) {
  KvDabebaseSystemVariable* sysVar = m_db.GetImp()->SysVar();
  ASSERT_NE(sysVar, nullptr);
  KcDbSymbolTable* layers = nullptr;
  ASSERT_EQ(m_db.getLayerTable(layers), Kcad::eOk);
  KcDbObjectId layerZero;
  layers->getAt(u"0", layerZero);
  layers->close();
  KcDbSymbolTable* linetypes = nullptr;
  ASSERT_EQ(m_db.getLinetypeTable(linetypes), Kcad::eOk);
  KcDbObjectId byLayer;
  linetypes->getAt(u"ByLayer", byLayer);
  linetypes->close();

  EXPECT_EQ(sysVar->GetCurLayerId(), layerZero);
  EXPECT_EQ(sysVar->GetZeroLayerId(), layerZero);
  EXPECT_EQ(sysVar->GetCurLineTypeId(), byLayer);
  EXPECT_TRUE(sysVar->GetCurColor().isByLayer());
  EXPECT_EQ(sysVar->GetLineWeight(), -1);

  const KcDbObjectId undoObject = m_db.GetImp()->sysVarUndoObjectId();
  EXPECT_EQ(handleOf(undoObject), KcDbHandle(0x100D, 0));
  // The flag is asked for through the id alone; the undo object does not have to be open.
  EXPECT_TRUE(KvIdList::hasStubFlags(undoObject, KvIdStub::kNoUndoMerge));
}

namespace {

// Both callbacks append to one list, so a test can check the order of the notifications as well as
// their number. The success flag of the second callback is ignored, so a failed change would be
// logged like a successful one.
struct HeaderLog : KcDbDatabaseReactor {
  std::vector<CString> events;
  void headerSysVarWillChange(const KcDbDatabase*, const XCHAR* name) override {
    events.push_back(CString(u"will:") + name);
  }
  void headerSysVarChanged(const KcDbDatabase*, const XCHAR* name, bool) override {
    events.push_back(CString(u"changed:") + name);
  }
};

}  // namespace

TEST_F(DefaultDrawingTest, HeaderValueSettersTellTheReactors) {
  HeaderLog log;
  m_db.addReactor(&log);
  const KcDbObjectId layer = m_db.clayer();
  // A null layer is refused before any reactor is told: the old value stays and the log is still
  // empty.
  EXPECT_EQ(m_db.setClayer(KcDbObjectId::kNull), Kcad::eInvalidInput);
  EXPECT_EQ(m_db.clayer(), layer);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(m_db.setCeltscale(2.5), Kcad::eOk);
  EXPECT_DOUBLE_EQ(m_db.celtscale(), 2.5);
  // One successful set gives exactly one pair, the announcement before the change and the report
  // after it. A repeated notification would lengthen the list and fail.
  EXPECT_EQ(log.events, (std::vector<CString>{u"will:CELTSCALE", u"changed:CELTSCALE"}));
  m_db.setInsbase(KcGePoint3d(1, 2, 3));
  EXPECT_EQ(m_db.insbase(), KcGePoint3d(1, 2, 3));
  // The log is a local while m_db belongs to the fixture and is destroyed later, so it has to be
  // taken off before it goes out of scope, or the database would keep a dangling pointer.
  m_db.removeReactor(&log);
}

TEST_F(DefaultDrawingTest, TemporaryCurrentLayerNestsAndRestores) {
  KcDbSymbolTable* layers = nullptr;
  ASSERT_EQ(m_db.getLayerTable(layers, KcDb::kForWrite), Kcad::eOk);
  KcDbObjectId a;
  KcDbObjectId b;
  // Each pair carries the address of an id, so the loop fills a and b directly. Spelling out the
  // pair type on the first element fixes the list's element type, which lets the second one be
  // written as bare braces.
  for (auto [name, id] : {std::pair<const XCHAR*, KcDbObjectId*>{u"A", &a}, {u"B", &b}}) {
    auto* layer = new KcDbLayerTableRecord;
    layer->setName(name);
    // After the add the record belongs to the table, so it is closed but never deleted here.
    ASSERT_EQ(layers->add(*id, layer), Kcad::eOk);
    layer->close();
  }
  layers->close();
  const KcDbObjectId zero = m_db.clayer();
  {
    KvTmpSetCurrentLayer outer(a, &m_db);
    EXPECT_EQ(m_db.clayer(), a);
    {
      KvTmpSetCurrentLayer inner(b, &m_db);
      EXPECT_EQ(m_db.clayer(), b);
      // A null id leaves the current layer alone. This object is destroyed before inner, so its
      // end must not disturb the step back from b to a that inner makes.
      KvTmpSetCurrentLayer unchanged(KcDbObjectId::kNull, &m_db);
      EXPECT_EQ(m_db.clayer(), b);
    }
    EXPECT_EQ(m_db.clayer(), a);
  }
  EXPECT_EQ(m_db.clayer(), zero);
  // Without a database there is nothing to switch, even though the layer id is valid.
  KvTmpSetCurrentLayer nothing(a, nullptr);
  EXPECT_EQ(m_db.clayer(), zero);
}
