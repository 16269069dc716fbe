// A dictionary's record carries its entries: a copy (clone), a deep clone into another database and
// an undo image all keep them; a record cut short reads its whole entries only, whatever count it
// claims.
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/CKvDataMemBlockArchive.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KvDataArchiveFiler.h"
#include "drawing/database/KvUndo.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <memory>
#include <string>
#include <vector>

namespace obtest {
namespace {

// Names and ids are copied out in iteration order, so the result can be used after the dictionary
// is closed. Some tests rely on that order when they look at the first entry.
std::vector<std::pair<std::u16string, KcDbObjectId>> entriesOf(const KcDbDictionary* dictionary) {
  std::vector<std::pair<std::u16string, KcDbObjectId>> out;
  std::unique_ptr<KcDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next()) {
    out.emplace_back(it->name(), it->objectId());
  }
  return out;
}

// Every test starts with a database holding one dictionary with two entries, where m_entries[0] is
// the id filed under ALPHA and m_entries[1] the one under BETA. All objects are closed at the end
// of the set-up, so a test can open them in either mode.
class DictionaryFilingTest : public ObjectLayerTest {
 protected:
  void SetUp() override {
    ObjectLayerTest::SetUp();
    m_pDatabase = new KcDbDatabase(false);
    auto* dictionary = new KcDbDictionary();
    // The dictionary joins the database before it is filled, so that setAt can give each new Thing
    // an id there.
    ASSERT_EQ(m_pDatabase->addKcDbObject(m_dictionaryId, dictionary), Kcad::eOk);
    for (const XCHAR* name : {u"ALPHA", u"BETA"}) {
      Thing* thing = new Thing();
      KcDbObjectId id;
      ASSERT_EQ(dictionary->setAt(name, thing, id), Kcad::eOk);
      thing->close();
      m_entries.push_back(id);
    }
    dictionary->close();
  }
  void TearDown() override {
    // The database goes first and the base fixture last, the reverse of the set-up order.
    delete m_pDatabase;
    ObjectLayerTest::TearDown();
  }

  KcDbDatabase* m_pDatabase = nullptr;
  KcDbObjectId m_dictionaryId;
  std::vector<KcDbObjectId> m_entries;
  // Keeps the clone's id after the clone has been closed, so that it can be opened again once the
  // mapping is gone.
  KcDbObjectId m_cloneId;
};

TEST_F(DictionaryFilingTest, CloneAndRecordKeepTheEntries) {
  KcDbObject* opened = nullptr;
  ASSERT_EQ(KvIdList::openObject(m_dictionaryId, opened, KcDb::kForRead, false), Kcad::eOk);
  // The copy is a free object outside any database, so the test owns it and the smart pointer
  // deletes it.
  std::unique_ptr<KcRxObject> copy(opened->clone());
  auto* copied = KcDbDictionary::cast(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(entriesOf(copied).size(), 2u);

  // A record cut after the first entry reads that entry only.
  KcDbDwgFiler filer;
  opened->dwgOutFields(&filer);
  opened->close();
  // Counted while the chain still hangs on this filer, because it is moved to the other one below.
  const std::int32_t whole = filer.imp()->itemCount();
  KcDbDwgFiler shortened;
  filer.seek(0, 0);
  // Copy all but the last id item into a fresh record.
  shortened.imp()->attachChain(filer.imp()->detachChain());
  resbuf* item = shortened.imp()->firstItem();
  // The loop stops at the second to last item: with 10 items it takes 8 steps from index 0 to
  // index 8, and index 9 is cut off. That leaves BETA with its name but no id, so the entry is
  // incomplete and must be dropped.
  for (std::int32_t i = 0; i < whole - 2 && item; ++i) {
    item = item->rbnext;
  }
  ASSERT_NE(item, nullptr);
  Kv::kcutRelRb(item->rbnext);
  // The tail has just been released, so the link is cleared to end the chain here; otherwise the
  // reader would run into freed items.
  item->rbnext = nullptr;
  KcDbDictionary reread;
  shortened.seek(0, 0);
  reread.dwgInFields(&shortened);
  EXPECT_EQ(entriesOf(&reread).size(), 1u);
}

// An archive record claiming 791,621,423 entries (the bytes "////") but holding one: reading stops
// after the entry it holds instead of running through the claimed count.
TEST_F(DictionaryFilingTest, ArchiveRecordClaimingMoreEntriesThanItHoldsStops) {
  CKvDataMemBlockArchive out(64);
  KvDataArchiveFiler writer(&out);
  writer.writeBool(false);  // erased
  writer.writeBool(false);  // treat as hard
  writer.writeInt(0);       // merge style
  writer.writeInt32(0x2F2F2F2F);
  writer.writeString(u"ONLY");
  writer.writeSoftOwnershipId(KcDbSoftOwnershipId(m_entries[0]));
  // The value is the number of stray bytes added after the entry. With 0 the data ends exactly at
  // an entry boundary, with 3 something is left over that cannot form an entry.
  for (const std::size_t cut : {std::size_t(0), std::size_t(3)}) {
    SCOPED_TRACE(cut);
    // Each pass starts from a new copy of the written record. The vector is declared before the
    // archive that is given its address, so it also outlives it.
    std::vector<std::uint8_t> bytes(out.buffer(), out.buffer() + out.length());
    bytes.resize(bytes.size() + cut, 0x2F);  // a few bytes too short for another entry
    CKvDataMemBlockArchive padded(bytes.data(), bytes.size());
    KvDataArchiveFiler reader(&padded);
    KcDbDictionary dictionary;
    // A record that ends early still reports success, so the status does not tell a caller that
    // fewer entries were read than claimed.
    EXPECT_EQ(dictionary.dwgInFields(&reader), Kcad::eOk);
    const auto entries = entriesOf(&dictionary);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, u"ONLY");
    EXPECT_EQ(entries[0].second, m_entries[0]);
  }
}

TEST_F(DictionaryFilingTest, DeepCloneBringsTheEntriesAlong) {
  KcDbDatabase other(false);
  auto* owner = new KcDbDictionary();
  KcDbObjectId ownerId;
  ASSERT_EQ(other.addKcDbObject(ownerId, owner), Kcad::eOk);
  {
    // The mapping lives only for the cloning, so the checks below show that the clone stands
    // without it.
    KcDbIdMapping mapping;
    mapping.setDestDb(&other);
    mapping.setOrigDb(m_pDatabase);
    KcDbObject* source = nullptr;
    ASSERT_EQ(KvIdList::openObject(m_dictionaryId, source, KcDb::kForRead, false), Kcad::eOk);
    KcDbObject* clone = nullptr;
    ASSERT_EQ(source->deepClone(owner, clone, mapping, true), Kcad::eOk);
    ASSERT_NE(clone, nullptr);
    m_cloneId = clone->objectId();
    clone->close();
    source->close();
  }
  owner->close();
  KcDbObject* opened = nullptr;
  ASSERT_EQ(KvIdList::openObject(m_cloneId, opened, KcDb::kForRead, false), Kcad::eOk);
  const auto entries = entriesOf(KcDbDictionary::cast(opened));
  opened->close();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& [name, id] : entries) {
    KcDbObject* entry = nullptr;
    ASSERT_EQ(KvIdList::openObject(id, entry, KcDb::kForRead, false), Kcad::eOk);
    // The entries must have been cloned too, with their ids translated. If the source ids had
    // merely been copied, these objects would report m_pDatabase.
    EXPECT_EQ(entry->database(), &other);
    entry->close();
  }
}

TEST_F(DictionaryFilingTest, UndoBringsARemovedEntryBack) {
  KvUndo* undo = m_pDatabase->undoController();
  ASSERT_NE(undo, nullptr);
  // Recording starts only now, after the set-up has filled the dictionary, so the undo step holds
  // the removal and not the creation of the entries.
  undo->SetRecordUndo(true);
  undo->InCmdFlag(u"REMOVE", 0);
  KcDbObject* opened = nullptr;
  ASSERT_EQ(KvIdList::openObject(m_dictionaryId, opened, KcDb::kForWrite, false), Kcad::eOk);
  auto* dictionary = KcDbDictionary::cast(opened);
  ASSERT_EQ(dictionary->remove(u"ALPHA"), Kcad::eOk);
  EXPECT_EQ(entriesOf(dictionary).size(), 1u);
  // The change is finished and the object released before the undo runs, since the undo has to
  // rewrite this same dictionary.
  dictionary->close();
  undo->UndoCmd(false);
  ASSERT_EQ(KvIdList::openObject(m_dictionaryId, opened, KcDb::kForRead, false), Kcad::eOk);
  const auto entries = entriesOf(KcDbDictionary::cast(opened));
  opened->close();
  ASSERT_EQ(entries.size(), 2u);
  // The entry returns to its old place ahead of BETA and with its old id; adding it again under a
  // new object would not satisfy these checks.
  EXPECT_EQ(entries[0].first, u"ALPHA");
  EXPECT_EQ(entries[0].second, m_entries[0]);
}

}  // namespace
}  // namespace obtest
