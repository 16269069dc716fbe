// The custom-entity filer's ids to handle texts and back (with and without a handle map), strings
// that only look like handle texts, and the id-replacing filer.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/TarvoCustomEntityFiler.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Keeps one char per code unit, which is exact for the ASCII texts compared here. A null text
// gives an empty string.
std::string narrow(const XCHAR* text) {
  std::string out;
  for (; text && *text; ++text) {
    out += static_cast<char>(*text);
  }
  return out;
}

// Expected texts are built from the live handle, so the tests do not depend on which handles the
// database assigns.
std::string handleText(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
  KcDbHandle handle;
  object->getAcDbHandle(handle);
  XCHAR buffer[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(buffer);
  return narrow(buffer);
}

KcDbHandle handleOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
  KcDbHandle handle;
  object->getAcDbHandle(handle);
  return handle;
}

// Each test gets a fresh database with two lines in model space, so m_a and m_b are ids that
// resolve through two different handles.
class CustomEntityFilerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ArxBuiltInClasses::registerAll();
    KvFileRelpaceIdFilter::rxInit(nullptr, 0, nullptr);
  }
  void SetUp() override {
    m_a = kvtest::appendEntity(m_db.modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
    m_b = kvtest::appendEntity(m_db.modelSpace(), new KcDbLine(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0)));
  }
  KcDbDatabase m_db;
  KcDbObjectId m_a, m_b;
};

TEST_F(CustomEntityFilerTest, IdsBecomeHandleTextsAndComeBack) {
  TarvoCustomEntityFiler filer;
  filer.writeDouble(2.5);
  filer.writeHardPointerId(KcDbHardPointerId(m_a));
  filer.writeString(u"plain");
  // A null id still has to keep its place and its kind: it becomes the prefix with no digits after
  // it and must read back as null.
  filer.writeSoftOwnershipId(KcDbSoftOwnershipId(KcDbObjectId()));
  filer.RelpaceIdToHandle();

  std::vector<std::pair<int, std::string>> items;
  // The text is fetched for type 1000 alone, because resval is a union and rstring holds a pointer
  // only in string items.
  for (const resbuf* item = filer.GetData(); item; item = item->rbnext) {
    items.emplace_back(item->restype, item->restype == 1000 ? narrow(item->resval.rstring) : std::string());
  }
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].first, 1040);
  EXPECT_EQ(items[1], std::make_pair(1000, "TarvoHandleHPId" + handleText(m_a)));
  EXPECT_EQ(items[2], std::make_pair(1000, std::string("plain")));
  EXPECT_EQ(items[3], std::make_pair(1000, std::string("TarvoHandleSOId")));

  // Without a map the handle in the text is looked up in the database as it stands.
  filer.RelpaceHandleToId(&m_db, nullptr);
  // The filer stores a plain sequence, so the reads start at the first item and must repeat the
  // order and kinds of the writes.
  filer.seek(0, 0);
  double value = 0;
  KcDbHardPointerId pointer;
  XCHAR* text = nullptr;
  KcDbSoftOwnershipId owned;
  filer.readDouble(&value);
  filer.readHardPointerId(&pointer);
  filer.readString(&text);
  filer.readSoftOwnershipId(&owned);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(static_cast<KcDbObjectId>(pointer), m_a);
  EXPECT_EQ(narrow(text), "plain");
  EXPECT_TRUE(static_cast<KcDbObjectId>(owned).isNull());
  // This form of readString hands over a buffer that the caller releases.
  Kv::kcutDelString(text);
}

TEST_F(CustomEntityFilerTest, HandleMapAndLookalikeTexts) {
  TarvoCustomEntityFiler filer;
  const std::string a = handleText(m_a);
  // The letters after the common start choose the item type: SPId gives -8004, RTId gives -8000
  // and HOId gives -8001. A text without a known prefix stays a string of type 1000.
  const std::vector<std::string> texts = {"TarvoHandleSPId" + a, "TarvoHandle", "TarvoHandleXXId" + a,
                                          "TarvoHandleRTIdFFFFF", "TarvoHandleHOId"};
  for (const std::string& t : texts) {
    std::u16string wide(t.begin(), t.end());
    filer.writeString(wide.c_str());
  }
  // The map is applied before the lookup: the first text carries the handle of m_a, yet the item
  // must end up with the id of m_b.
  const std::map<KcDbHandle, KcDbHandle> map{{handleOf(m_a), handleOf(m_b)}};
  filer.RelpaceHandleToId(&m_db, &map);
  const resbuf* item = filer.GetData();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->restype, -8004);
  KcDbObjectId id;
  id.setFromOldId(item->resval.rint64);
  EXPECT_EQ(id, m_b);
  item = item->rbnext;
  EXPECT_EQ(item->restype, 1000);  // shorter than a prefix
  item = item->rbnext;
  EXPECT_EQ(item->restype, 1000);  // no prefix
  item = item->rbnext;
  EXPECT_EQ(item->restype, -8000);  // unknown handle: null id
  EXPECT_EQ(item->resval.rint64, 0);
  item = item->rbnext;
  EXPECT_EQ(item->restype, -8001);
  EXPECT_EQ(item->resval.rint64, 0);
  EXPECT_EQ(item->rbnext, nullptr);
}

TEST_F(CustomEntityFilerTest, SetDataTakesTheChain) {
  TarvoCustomEntityFiler source;
  source.writeInt32(7);
  source.writeInt32(8);
  // detachChain releases the chain from its filer, so a single owner remains when SetData takes it
  // over and clears the caller's pointer.
  resbuf* chain = source.imp()->detachChain();
  TarvoCustomEntityFiler filer;
  filer.writeDouble(1.0);
  filer.SetData(chain);
  EXPECT_EQ(chain, nullptr);
  std::int32_t first = 0;
  // The double written earlier is gone: the first read finds the 7 of the new chain, and no seek
  // is needed.
  filer.readInt32(&first);
  EXPECT_EQ(first, 7);
}

TEST_F(CustomEntityFilerTest, ReplaceIdNeedsOneIdPerItem) {
  KvFileRelpaceIdFilter filer;
  EXPECT_TRUE(filer.isA() == KvFileRelpaceIdFilter::desc());
  EXPECT_TRUE(filer.isKindOf(KcDbDwgFiler::desc()));
  filer.writeObjectId(KcDbObjectId());
  filer.writeDouble(1.0);
  filer.writeSoftPointerId(KcDbSoftPointerId(KcDbObjectId()));
  KcArray<KcDbObjectId> ids;
  // Two of the three items are ids and the double is not counted, so lists of zero, one and three
  // ids are refused and a list of two is accepted.
  EXPECT_FALSE(filer.replaceId(ids));
  ids.append(m_a);
  ids.append(m_b);
  ids.append(m_a);
  EXPECT_FALSE(filer.replaceId(ids));
  // Both items were replaced before the surplus id was noticed.
  filer.seek(0, 0);
  KcDbObjectId first;
  double skipped = 0;
  KcDbSoftPointerId second;
  filer.readObjectId(&first);
  filer.readDouble(&skipped);
  filer.readSoftPointerId(&second);
  EXPECT_EQ(first, m_a);
  EXPECT_EQ(static_cast<KcDbObjectId>(second), m_b);
  ids.setLogicalLength(2);
  // Replacing works again on items already replaced, and although the reads above have moved the
  // position on.
  EXPECT_TRUE(filer.replaceId(ids));
  ids.setLogicalLength(1);
  EXPECT_FALSE(filer.replaceId(ids));
}

}  // namespace
