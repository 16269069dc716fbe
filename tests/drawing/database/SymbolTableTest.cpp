// The symbol table core: the name index (case, order, anonymous and paper-space names), erased
// records, renames, the one-iterator rule, seeks, typed opens and the record's name item. The
// registered-application table serves as the plain table.
#include "SymbolTableTestKit.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbRegAppTableIterator.h"
#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbSymbolTableRecordImp.h"
#include "drawing/database/KvOptionGuards.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sttest::TableFixture;

// Exercises a symbol table through a registered-application table that each test gets in a fresh
// database. The helpers add, rename or erase a record by opening it, changing it and closing it
// again, and the tests then look for the effect on the table: in look-ups by name and id, in the
// count and in iteration. The table stays open for write from its first use until tear-down, while
// records are opened one by one beside it. An iterator has to be deleted before the next is asked
// for, so walk deletes its own before it returns.
class SymbolTableTest : public TableFixture<KcDbRegAppTable> {
 protected:
  KcDbObjectId add(const XCHAR* name, Kcad::ErrorStatus expected = Kcad::eOk) {
    return addRecord<KcDbRegAppTableRecord>(name, expected);
  }

  //! The names met by an iterator started with the flags, walking in the start's direction.
  std::vector<std::string> walk(bool atBeginning, bool skipDeleted) {
    std::vector<std::string> names;
    KcDbSymbolTableIterator* iterator = nullptr;
    EXPECT_EQ(table()->newIterator(iterator, atBeginning, skipDeleted), Kcad::eOk);
    // A refused iterator leaves the pointer null. The expectation above has already reported it,
    // and the empty list keeps the loop from using the null.
    if (!iterator) {
      return names;
    }
    // The start's two flags also drive each step, so a walk begun at the end moves backwards and
    // erased records are treated alike at the start and in the middle.
    for (; !iterator->done(); iterator->step(atBeginning, skipDeleted)) {
      KcDbObjectId id;
      EXPECT_EQ(iterator->getRecordId(id), Kcad::eOk);
      names.push_back(nameOf(id));
    }
    // A finished iterator must refuse to give an id; it may not repeat the last one.
    KcDbObjectId id;
    EXPECT_EQ(iterator->getRecordId(id), Kcad::eIteratorDone);
    // The caller owns the iterator. Left alive, it would make the next walk in the same test fail
    // with eSecondIterator.
    delete iterator;
    return names;
  }

  // Returns setName's status unchecked, so that a test can expect a refusal, and closes the record
  // whatever the outcome: nameOf has to open it for read afterwards.
  Kcad::ErrorStatus rename(const KcDbObjectId& id, const XCHAR* name) {
    KcDbSymbolTableRecord* record = nullptr;
    EXPECT_EQ(kcdbOpenObject(record, id, KcDb::kForWrite), Kcad::eOk);
    const Kcad::ErrorStatus status = record->setName(name);
    record->close();
    return status;
  }

  // Erases the record object and makes no call on the table. A failed ASSERT returns from this
  // helper only, so the calling test runs on after it.
  void erase(const KcDbObjectId& id) {
    KcDbObject* object = nullptr;
    ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, false), Kcad::eOk);
    ASSERT_EQ(object->erase(), Kcad::eOk);
    object->close();
  }
};

// The star (0x2A) sorts before the letters, and alpha is compared as ALPHA, ahead of BETA.
// Compared as stored, Beta (0x42) would come before alpha (0x61), so the expected order proves the
// folding.
TEST_F(SymbolTableTest, IteratesInUpperCasedCodeUnitOrderBothWays) {
  add(u"Beta");
  add(u"alpha");
  add(u"*Model_Space");
  const std::vector<std::string> forward{"*Model_Space", "alpha", "Beta"};
  EXPECT_EQ(walk(true, true), forward);
  const std::vector<std::string> backward{"Beta", "alpha", "*Model_Space"};
  EXPECT_EQ(walk(false, true), backward);
}

TEST_F(SymbolTableTest, LooksNamesUpIgnoringCaseAndRefusesDuplicates) {
  const KcDbObjectId id = add(u"Layer1");
  KcDbObjectId found;
  EXPECT_EQ(table()->getAt(u"LAYER1", found), Kcad::eOk);
  EXPECT_EQ(found, id);
  EXPECT_TRUE(table()->has(u"layer1"));
  EXPECT_TRUE(table()->has(id));
  EXPECT_EQ(table()->getAt(u"Layer2", found), Kcad::eKeyNotFound);
  // The look-up key is the same for both spellings. The helper deletes the refused record, so the
  // count below stays at 1.
  add(u"LAYER1", Kcad::eDuplicateKey);
  EXPECT_EQ(nameOf(id), "Layer1");  // the stored name keeps its case
  EXPECT_EQ(table()->getSize(), 1);
}

TEST_F(SymbolTableTest, NamesUnnamedRecordsAfterTheLargestAnonymousNumber) {
  EXPECT_EQ(nameOf(add(nullptr)), "*U1");
  add(u"*U9");
  add(u"*u2");
  add(u"*U9X");   // not a number after the prefix
  add(u"*U12A");  // nor this
  // The numbers that count are 1, 2 and 9, so the next is 10. Reading 12 out of *U12A would give
  // *U13, and filling the first gap would give *U3.
  EXPECT_EQ(nameOf(add(nullptr)), "*U10");
  // Gaps are never reused, and other prefixes count separately.
  EXPECT_EQ(sttest::narrow(table()->GetTableImp()->nextAnonymousName(u"*X")), "*X1");
  // A null prefix stands for *U. *U10 is in the table by now, so 11 follows; the call only works
  // the name out and enters nothing.
  EXPECT_EQ(sttest::narrow(table()->GetTableImp()->nextAnonymousName(nullptr)), "*U11");
  add(u"*U2147483647");  // the top of the 32-bit range still has a successor
  // 2147483647 + 1 does not fit a signed 32-bit integer, so the successor has to be worked out in
  // a wider type.
  EXPECT_EQ(nameOf(add(nullptr)), "*U2147483648");
}

// The number comes from the paper-space names already present, not from the text given: the 0 that
// ends *PAPER*SPACE0 is dropped and the second record becomes *PAPER2. Case plays no part in
// recognising the pattern.
TEST_F(SymbolTableTest, NumbersPaperSpaceNames) {
  EXPECT_EQ(nameOf(add(u"*Paper*Space")), "*PAPER1");
  const KcDbObjectId second = add(u"*PAPER*SPACE0");
  EXPECT_EQ(nameOf(second), "*PAPER2");
  EXPECT_EQ(nameOf(add(u"*PAPER")), "*PAPER");  // shorter than the pattern: kept
}

TEST_F(SymbolTableTest, RecordsAlreadyInADatabaseAreRefusedUnchanged) {
  const KcDbObjectId id = add(u"*Paper*Space");
  KcDbSymbolTableRecord* record = nullptr;
  ASSERT_EQ(kcdbOpenObject(record, id, KcDb::kForWrite), Kcad::eOk);
  // A name that add might rewrite shows whether the refused call touched the record: still reading
  // *paper*again afterwards means that the refusal comes before any naming.
  record->GetRecordImp()->storeName(u"*paper*again");
  EXPECT_EQ(table()->add(record), Kcad::eInvalidInput);
  EXPECT_EQ(sttest::narrow(record->GetRecordImp()->name()), "*paper*again");
  // Puts back the name that add had given, so that the record and its index entry agree again
  // before the close.
  record->GetRecordImp()->storeName(u"*PAPER1");
  record->close();
  EXPECT_EQ(table()->getSize(), 1);
}

TEST_F(SymbolTableTest, ErasedRecordsKeepTheirNameButLeaveCountAndIteration) {
  add(u"A");
  const KcDbObjectId erased = add(u"B");
  add(u"C");
  erase(erased);
  // The index entry outlives the erase, so has still answers true while getSize drops from 3 to 2.
  EXPECT_TRUE(table()->has(u"B"));
  EXPECT_EQ(table()->getSize(), 2);
  KcDbObjectId found;
  EXPECT_EQ(table()->getAt(u"B", found), Kcad::eWasErased);
  EXPECT_EQ(table()->getAt(u"B", found, true), Kcad::eOk);
  EXPECT_EQ(found, erased);
  // An erased record goes on reserving its name, under any case.
  add(u"b", Kcad::eDuplicateKey);
  EXPECT_EQ(walk(true, true), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(walk(true, false), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(walk(false, true), (std::vector<std::string>{"C", "A"}));

  KcDbSymbolTableRecord* record = nullptr;
  // Opening by name gives eKeyNotFound for an erased record, where the id look-up above gives
  // eWasErased. A caller of this overload can't tell an erased record from an absent one unless it
  // asks for erased records too.
  EXPECT_EQ(table()->getAt(u"B", record, KcDb::kForRead), Kcad::eKeyNotFound);
  EXPECT_EQ(table()->getAt(u"B", record, KcDb::kForRead, true), Kcad::eOk);
  ASSERT_NE(record, nullptr);
  record->close();
}

TEST_F(SymbolTableTest, RenamesMoveTheIndexEntryUnlessRefused) {
  const KcDbObjectId walls = add(u"Walls");
  const KcDbObjectId doors = add(u"Doors");
  KcDbSymbolTableIterator* iterator = nullptr;
  ASSERT_EQ(table()->newIterator(iterator), Kcad::eOk);
  EXPECT_EQ(rename(walls, u"WALLS"), Kcad::eOk);  // case only: allowed under an iterator
  EXPECT_EQ(nameOf(walls), "WALLS");
  // A new upper-cased name would move the entry in the ordered index under the live iterator, so
  // it is refused. WALLS above has the same key as Walls and moves nothing.
  EXPECT_EQ(rename(walls, u"Windows"), Kcad::eInvalidInput);
  delete iterator;

  EXPECT_EQ(rename(walls, u"doors"), Kcad::eInvalidInput);  // taken
  EXPECT_EQ(rename(walls, u"Windows"), Kcad::eOk);
  KcDbObjectId found;
  EXPECT_EQ(table()->getAt(u"WINDOWS", found), Kcad::eOk);
  EXPECT_EQ(found, walls);
  EXPECT_EQ(table()->getAt(u"Walls", found), Kcad::eKeyNotFound);
  EXPECT_EQ(rename(doors, u""), Kcad::eOk);  // an empty name inside a table becomes anonymous
  // No *U name exists yet, so numbering starts at 1. The index must follow the name made up by the
  // table, not the empty one passed in.
  EXPECT_EQ(nameOf(doors), "*U1");
  EXPECT_EQ(table()->getAt(u"*U1", found), Kcad::eOk);
  EXPECT_EQ(found, doors);
}

// Look-ups go through a hash of the upper-cased names beside the ordered index: after many adds
// (the hash grows several times), renames and removals, every name is found under any case, the old
// names are gone, and the walk still meets each record once in order.
std::u16string text(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Splits 600 records by index modulo 3: remainder 0 is renamed, 1 is removed and 2 is left alone.
// Each third then has its own expected answers under the old and the new name.
TEST_F(SymbolTableTest, LookUpsFollowManyAddsRenamesAndRemovals) {
  constexpr int kCount = 600;
  std::vector<KcDbObjectId> ids;
  for (int i = 0; i < kCount; ++i) {
    ids.push_back(add(text("app" + std::to_string(i)).c_str()));
  }
  for (int i = 0; i < kCount; i += 3) {
    EXPECT_EQ(rename(ids[static_cast<size_t>(i)], text("Moved" + std::to_string(i)).c_str()), Kcad::eOk);
  }
  for (int i = 1; i < kCount; i += 3) {
    EXPECT_TRUE(table()->remove(text("APP" + std::to_string(i)).c_str()));
  }
  for (int i = 0; i < kCount; ++i) {
    KcDbObjectId found;
    const std::string index = std::to_string(i);
    const Kcad::ErrorStatus original = table()->getAt(text("App" + index).c_str(), found);
    // Both look-ups write to the same id. For an untouched record this second one misses, and the
    // check on found below relies on a miss leaving the id as the first look-up set it.
    const Kcad::ErrorStatus moved = table()->getAt(text("MOVED" + index).c_str(), found);
    if (i % 3 == 0) {
      EXPECT_EQ(original, Kcad::eKeyNotFound) << i;
      EXPECT_EQ(moved, Kcad::eOk) << i;
      EXPECT_EQ(found, ids[static_cast<size_t>(i)]);
    } else if (i % 3 == 1) {
      EXPECT_EQ(original, Kcad::eKeyNotFound) << i;
    } else {
      EXPECT_EQ(original, Kcad::eOk) << i;
      EXPECT_EQ(found, ids[static_cast<size_t>(i)]);
    }
  }
  std::vector<std::string> names = walk(true, true);
  // Only the removed third is gone: 600 - 200 = 400. Renamed records must be met once, not under
  // both names.
  EXPECT_EQ(static_cast<int>(names.size()), kCount - kCount / 3);
  for (std::string& name : names) {
    // Folds the ASCII letters as the index does, or the mixed-case names would not compare in its
    // order. Digits sort as text, so APP11 comes before APP2.
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));  // in the order of the upper-cased names
}

// Without a table there is nothing to number an anonymous name from, so an empty or null name is
// refused here, although a record inside a table turns an empty one into *U1.
TEST_F(SymbolTableTest, RecordsOutsideATableRefuseEmptyNames) {
  KcDbRegAppTableRecord record;
  EXPECT_EQ(record.setName(u""), Kcad::eInvalidInput);
  EXPECT_EQ(record.setName(nullptr), Kcad::eInvalidInput);
  EXPECT_EQ(record.setName(u"Mixed Case"), Kcad::eOk);
  const XCHAR* name = nullptr;
  record.getName(name);
  EXPECT_EQ(sttest::narrow(name), "Mixed Case");
}

TEST_F(SymbolTableTest, HandsOutOneIteratorAtATime) {
  add(u"A");
  KcDbRegAppTableIterator* first = nullptr;
  KcDbRegAppTableIterator* second = nullptr;
  ASSERT_EQ(table()->newIterator(first), Kcad::eOk);
  EXPECT_EQ(table()->newIterator(second), Kcad::eSecondIterator);
  EXPECT_EQ(second, nullptr);
  {
    // Lifts the one-iterator rule until the end of this block. The iterator made here outlives the
    // guard.
    CDisableOpenProtect unprotected;
    ASSERT_EQ(table()->newIterator(second), Kcad::eOk);
  }
  delete second;  // frees the table although the first one still lives
  KcDbRegAppTableIterator* third = nullptr;
  ASSERT_EQ(table()->newIterator(third), Kcad::eOk);
  delete third;
  delete first;
}

TEST_F(SymbolTableTest, SeeksByIdAndReportsMisses) {
  add(u"A");
  const KcDbObjectId b = add(u"B");
  add(u"C");
  KcDbSymbolTableIterator* iterator = nullptr;
  ASSERT_EQ(table()->newIterator(iterator), Kcad::eOk);
  EXPECT_EQ(iterator->seek(KcDbObjectId()), Kcad::eNullObjectId);
  EXPECT_EQ(iterator->seek(b), Kcad::eOk);
  KcDbObjectId current;
  EXPECT_EQ(iterator->getRecordId(current), Kcad::eOk);
  EXPECT_EQ(current, b);
  iterator->step();
  // The comma expression matters: getRecordId has to fill current before nameOf reads it.
  EXPECT_EQ(nameOf((iterator->getRecordId(current), current)), "C");
  EXPECT_EQ(iterator->seek(m_tableId), Kcad::eInvalidInput);  // not a record of the table
  // A failed seek does not go back to the former position (C); it leaves the iterator finished,
  // and getRecord then has nothing to open.
  EXPECT_TRUE(iterator->done());
  KcDbSymbolTableRecord* record = nullptr;
  EXPECT_EQ(iterator->getRecord(record), Kcad::eIteratorDone);
  delete iterator;
}

TEST_F(SymbolTableTest, AddNeedsATableInADatabase) {
  KcDbRegAppTable loose;
  auto* record = new KcDbRegAppTableRecord();
  record->setName(u"Survey");
  EXPECT_EQ(loose.add(record), Kcad::eNotInDatabase);
  // A refused add leaves the record without an id and still owned by the caller, who deletes it.
  EXPECT_TRUE(record->objectId().isNull());
  delete record;
}

TEST_F(SymbolTableTest, RemoveTakesOnlyTheIndexEntry) {
  const KcDbObjectId a = add(u"A");
  add(u"B");
  EXPECT_TRUE(table()->remove(a));
  EXPECT_FALSE(table()->has(u"A"));
  EXPECT_FALSE(table()->has(a));
  // nameOf opens the record by its id, which needs no index entry.
  EXPECT_EQ(nameOf(a), "A");  // the record itself lives on
  EXPECT_TRUE(table()->remove(u"b"));
  EXPECT_EQ(table()->getSize(), 0);
  EXPECT_FALSE(table()->remove(KcDbObjectId()));
}

TEST_F(SymbolTableTest, TypedOpensRefuseRecordsOfAnotherClass) {
  auto* layer = new KcDbLayerTableRecord();
  layer->setName(u"Stray");
  KcDbObjectId strayId;
  // The cast to the base class picks the untyped add, which takes a record of any class. That is
  // how a layer record gets into this table.
  ASSERT_EQ(table()->add(strayId, static_cast<KcDbSymbolTableRecord*>(layer)), Kcad::eOk);
  layer->close();

  KcDbRegAppTableRecord* app = nullptr;
  EXPECT_EQ(table()->getAt(u"stray", app, KcDb::kForRead), Kcad::eWrongObjectType);
  EXPECT_EQ(app, nullptr);
  EXPECT_EQ(table()->getAt(u"none", app, KcDb::kForRead), Kcad::eKeyNotFound);
  KcDbSymbolTableRecord* any = nullptr;
  ASSERT_EQ(table()->getAt(u"stray", any, KcDb::kForRead), Kcad::eOk);  // the untyped open takes it
  any->close();

  KcDbRegAppTableIterator* iterator = nullptr;
  ASSERT_EQ(table()->newIterator(iterator), Kcad::eOk);
  // The stray record is the only one in the table, so the new iterator stands on it.
  EXPECT_EQ(iterator->getRecord(app), Kcad::eWrongObjectType);
  EXPECT_EQ(app, nullptr);
  delete iterator;

  // The typed getAt passes the open's own refusal on: the record is open for write already.
  const KcDbObjectId survey = add(u"Survey");
  KcDbRegAppTableRecord* writer = nullptr;
  ASSERT_EQ(kcdbOpenObject(writer, survey, KcDb::kForWrite), Kcad::eOk);
  EXPECT_EQ(table()->getAt(u"SURVEY", app, KcDb::kForRead), Kcad::eWasOpenedForWrite);
  EXPECT_EQ(table()->getAt(u"SURVEY", any, KcDb::kForRead), Kcad::eKeyNotFound);  // untyped: any failure
  writer->close();
  ASSERT_EQ(table()->getAt(u"SURVEY", app, KcDb::kForRead), Kcad::eOk);
  app->close();
}

TEST_F(SymbolTableTest, OpenPointerOpensALayerRecordByIdAndRefusesOtherClasses) {
  auto* layer = new KcDbLayerTableRecord();
  layer->setName(u"Walls");
  KcDbObjectId layerId;
  ASSERT_EQ(table()->add(layerId, static_cast<KcDbSymbolTableRecord*>(layer)), Kcad::eOk);
  layer->close();
  const KcDbObjectId appId = add(u"Survey");
  {
    // The pointer closes its record at the end of this block; a read open left behind would spoil
    // the write open at the end of the test.
    KcDbObjectPointer<KcDbLayerTableRecord> pointer(layerId, KcDb::kForRead);
    ASSERT_EQ(pointer.openStatus(), Kcad::eOk);
    EXPECT_EQ(sttest::narrow(pointer->GetRecordImp()->name()), "Walls");
    EXPECT_TRUE(pointer->isOff() == false);
  }
  KcDbObjectPointer<KcDbLayerTableRecord> other(appId, KcDb::kForRead);
  EXPECT_EQ(other.openStatus(), Kcad::eWrongObjectType);
  EXPECT_EQ(other.object(), nullptr);
  // Both were closed again: a write open succeeds.
  KcDbObjectPointer<KcDbLayerTableRecord> again(layerId, KcDb::kForWrite);
  EXPECT_EQ(again.openStatus(), Kcad::eOk);
}

TEST_F(SymbolTableTest, NameItemRoundTripsAndRenamesInsideTheTable) {
  const KcDbObjectId id = add(u"Original");
  KcDbRegAppTableRecord source;
  source.setName(u"Renamed");
  KcDbSymbolTableRecord* record = nullptr;
  ASSERT_EQ(kcdbOpenObject(record, id, KcDb::kForWrite), Kcad::eOk);
  // Reading the name item into a record that belongs to a table has to rename it there as well, so
  // the new name is found and the old one is free.
  sttest::fileThrough(&source, record, KcDb::kFileFiler);  // no erased flag
  record->close();
  EXPECT_EQ(nameOf(id), "Renamed");
  KcDbObjectId found;
  EXPECT_EQ(table()->getAt(u"renamed", found), Kcad::eOk);
  EXPECT_FALSE(table()->has(u"Original"));

  // A name the table refuses leaves the old one.
  add(u"Taken");
  source.setName(u"TAKEN");
  ASSERT_EQ(kcdbOpenObject(record, id, KcDb::kForWrite), Kcad::eOk);
  // The refused name does not fail the read: dwgIn still returns eOk, which fileThrough asserts,
  // and the clash shows only in the name that stays.
  sttest::fileThrough(&source, record, KcDb::kFileFiler);  // no erased flag
  record->close();
  EXPECT_EQ(nameOf(id), "Renamed");
}

TEST_F(SymbolTableTest, AnonymityFollowsTheNameAndTheLibrarySet) {
  struct Case {
    const XCHAR* name;
    bool anonymous;
  };
  // The library start-up may have entered the name already; only a name entered here is taken out.
  const bool entered = ArxData::current()->anonymousNames().insert(u"TarvoLinetypeShp").second;
  // A leading star is enough, even alone. Names from the library set are matched exactly, so the
  // upper-cased spelling is not anonymous.
  const Case cases[] = {
      {u"*U3", true}, {u"*", true}, {u"Plain", false}, {u"TarvoLinetypeShp", true}, {u"TARVOLINETYPESHP", false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    KcDbRegAppTableRecord record;
    record.setName(cases[i].name);
    EXPECT_EQ(record.isAnonymity(), cases[i].anonymous) << "case " << i;
  }
  if (entered) {
    ArxData::current()->anonymousNames().erase(u"TarvoLinetypeShp");
  }
  KcDbRegAppTableRecord unnamed;
  // Having no name at all does not count as anonymous.
  EXPECT_FALSE(unnamed.isAnonymity());
}

TEST_F(SymbolTableTest, TableRecordFilesOnlyTheObjectBase) {
  add(u"A");
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(table()->dwgOut(&filer), Kcad::eOk);
  // The table holds a record, yet one item is filed: entries are not written with the table.
  EXPECT_EQ(filer.tell(), 1);  // the erased flag
}

}  // namespace
