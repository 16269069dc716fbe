// Copying symbol-table records between databases: new records, namesakes reused, erased records
// left behind, a layer's linetype brought along and its reference translated at the end.
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KvMappedReferences.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/database/SymbolTableTestKit.h"

namespace {

// Each test gets its own pair of databases, as they are members of the fixture, while the classes
// are registered once for the suite. The helpers hand out ids instead of open records, so a test
// opens what it wants to inspect and closes it again.
class RecordCloneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sttest::registerSymbolTableClasses(); }

  //! Adds a layer (with `linetype`, when not null) to `db`; its id.
  static KcDbObjectId addLayer(KcDbDatabase& db, const XCHAR* name, const KcDbObjectId& linetype) {
    auto* layer = new KcDbLayerTableRecord;
    layer->setName(name);
    if (!linetype.isNull()) {
      layer->setLinetypeObjectId(linetype);
    }
    return kvtest::addLayerRecord(db, layer);
  }

  static KcDbObjectId addLinetype(KcDbDatabase& db, const XCHAR* name) {
    auto* linetype = new KcDbLinetypeTableRecord;
    linetype->setName(name);
    return kvtest::addTableRecord<KcDbLinetypeTable>(db, linetype);
  }

  static KcDbObjectId recordId(KcDbDatabase& db, const XCHAR* name) {
    KcDbSymbolTable* layers = nullptr;
    // This helper returns a value, so it can only use EXPECT here; gtest's ASSERT macros need a
    // function returning void, such as copyLayers.
    EXPECT_EQ(db.getLayerTable(layers), Kcad::eOk);
    KcDbObjectId id;
    // The status is not looked at: `id` starts out null, and a null result is how the tests
    // recognise that a name is absent.
    layers->getAt(name, id, true);
    layers->close();
    return id;
  }

  static void copyLayers(KcDbDatabase& from, KcDbDatabase& to, KcDbIdMapping& mapping) {
    KcDbSymbolTable* source = nullptr;
    KcDbSymbolTable* destination = nullptr;
    // The source is only read, while the destination gains records and so is opened for write. A
    // failing ASSERT leaves this helper only, not the test that called it.
    ASSERT_EQ(from.getLayerTable(source, KcDb::kForRead), Kcad::eOk);
    ASSERT_EQ(to.getLayerTable(destination, KcDb::kForWrite), Kcad::eOk);
    Kv::copySymbolTableRecords(source, destination, &mapping);
    destination->close();
    source->close();
  }

  KcDbDatabase m_origin;
  KcDbDatabase m_destination;
};

}  // namespace

TEST_F(RecordCloneTest, LayersComeAcrossWithTheirLinetypes) {
  // Only the layer tables are passed to the copy, so this linetype can reach the destination only
  // through the reference held by "Walls".
  const KcDbObjectId dashed = addLinetype(m_origin, u"Wavy");
  const KcDbObjectId walls = addLayer(m_origin, u"Walls", dashed);
  const KcDbObjectId gone = addLayer(m_origin, u"Gone", KcDbObjectId::kNull);
  {
    KcDbObject* layer = nullptr;
    ASSERT_EQ(KvIdList::openObject(gone, layer, KcDb::kForWrite, false), Kcad::eOk);
    layer->erase(true);
    layer->close();
  }
  // These ids outlive the block on purpose. The mapping is destroyed at the closing brace, and the
  // layer's linetype reference is checked after that point.
  KcDbObjectId wallsCopy;
  KcDbObjectId dashedCopy;
  {
    KcDbIdMapping mapping;
    mapping.setOrigDb(&m_origin);
    mapping.setDestDb(&m_destination);
    copyLayers(m_origin, m_destination, mapping);
    wallsCopy = mapping.getValue(walls);
    dashedCopy = mapping.getValue(dashed);
    // Layer "0" is there already: the namesake stands for it.
    EXPECT_EQ(mapping.getValue(recordId(m_origin, u"0")), recordId(m_destination, u"0"));
    EXPECT_TRUE(mapping.getValue(gone).isNull());  // erased records stay behind
  }
  ASSERT_FALSE(wallsCopy.isNull());
  ASSERT_FALSE(dashedCopy.isNull());
  EXPECT_EQ(recordId(m_destination, u"Walls"), wallsCopy);
  EXPECT_TRUE(recordId(m_destination, u"Gone").isNull());

  KcDbLayerTableRecord* copied = nullptr;
  ASSERT_EQ(kcdbOpenObject(copied, wallsCopy, KcDb::kForRead), Kcad::eOk);
  EXPECT_EQ(copied->linetypeObjectId(), dashedCopy);  // translated when the mapping ended
  EXPECT_EQ(copied->database(), &m_destination);
  copied->close();
  KcDbLinetypeTableRecord* linetype = nullptr;
  ASSERT_EQ(kcdbOpenObject(linetype, dashedCopy, KcDb::kForRead), Kcad::eOk);
  CString name;
  linetype->getNameEx(name);
  EXPECT_EQ(name, CString(u"Wavy"));
  linetype->close();
}

TEST_F(RecordCloneTest, WithinOneDatabaseARecordMapsToItself) {
  // Origin and destination are the same database here, so cloning succeeds without making an
  // object: the clone pointer stays null and the record's id maps to itself.
  const KcDbObjectId walls = addLayer(m_origin, u"Walls", KcDbObjectId::kNull);
  KcDbSymbolTable* layers = nullptr;
  ASSERT_EQ(m_origin.getLayerTable(layers), Kcad::eOk);
  const std::int32_t before = layers->getSize();
  layers->close();
  {
    KcDbIdMapping mapping;
    mapping.setOrigDb(&m_origin);
    mapping.setDestDb(&m_origin);
    KcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(kcdbOpenObject(record, walls, KcDb::kForRead), Kcad::eOk);
    KcDbObject* clone = nullptr;
    EXPECT_EQ(record->deepClone(nullptr, clone, mapping, false), Kcad::eOk);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(mapping.getValue(walls), walls);
    record->close();
  }
  ASSERT_EQ(m_origin.getLayerTable(layers), Kcad::eOk);
  // Counted after the mapping is gone, so a record added while it ended would show up as well.
  EXPECT_EQ(layers->getSize(), before);
  layers->close();
}
