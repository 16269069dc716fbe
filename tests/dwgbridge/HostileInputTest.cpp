// Hostile drawings through the drawing library's file entry points, with the bridge bound as the product
// binds it: each drawing is written by the kit as a file, read through the library, saved through it and
// read back. None may crash, lose what it holds without a word or report a failure as success.
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptObjectsDictionary.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbXrecord.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator interface (its header comes with clang only).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                              void (*)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void*);
}
#endif

#include <atomic>

namespace {

using bridgetest::newKitDatabase;
using bridgetest::writeDxf;

constexpr std::int32_t kReadAll = 0x01FFFF;

Kcad::ErrorStatus readThroughLibrary(KcDbDatabase& db, const CString& path) {
  return db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr, false,
                                  nullptr);
}

Kcad::ErrorStatus saveThroughLibrary(KcDbDatabase& db, const CString& path) {
  return db.saveAs(path.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(1));
}

KcDbObjectId programEntry(const KcDbObjectId& dictionary, const XCHAR* name) {
  KcDbObjectPointer<KcDbDictionary> opened(dictionary, KcDb::kForRead);
  KcDbObjectId id;
  if (opened.openStatus() == Kcad::eOk) {
    opened->getAt(name, id);
  }
  return id;
}

OdDbDictionaryPtr addKitDictionary(OdDbDictionary* parent, const OdString& name) {
  OdDbDictionaryPtr created = OdDbDictionary::createObject();
  parent->setAt(name, created.get());
  return created;
}

void addKitNote(OdDbDictionary* parent, const OdString& text) {
  OdDbXrecordPtr note = OdDbXrecord::createObject();
  parent->setAt(u"NOTE", note.get());
  note->setFromRbChain(OdResBuf::newRb(1, text).get());
}

class BridgeHostileInput : public ::testing::Test {
 protected:
  //! `kit` written as a DXF file of the scratch folder, read through the library into `db`, saved
  //! through the library and read back into `db` again.
  void readSaveReread(OdDbDatabase* kit, std::unique_ptr<KcDbDatabase>& db) {
    const CString path = m_folder.file(u"drawing.dxf");
    writeDxf(kit, path);
    db = std::make_unique<KcDbDatabase>(true, true);
    ASSERT_EQ(readThroughLibrary(*db, path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
    const CString saved = m_folder.file(u"saved.dxf");
    ASSERT_EQ(saveThroughLibrary(*db, saved), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
    db = std::make_unique<KcDbDatabase>(true, true);
    ASSERT_EQ(readThroughLibrary(*db, saved), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
  }

  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvBridgeHostile")};
};

// ---- dictionaries ------------------------------------------------------------------------------------------

TEST_F(BridgeHostileInput, DictionariesListingEachOtherAreCopiedOnce) {
  OdDbDatabasePtr kit = newKitDatabase();
  {
    OdDbDictionaryPtr nod = kit->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr outer = addKitDictionary(nod.get(), u"KV_OUTER");
    OdDbDictionaryPtr inner = addKitDictionary(outer.get(), u"INNER");
    addKitNote(inner.get(), u"inside");
    // The inner dictionary lists the outer one back; ownership stays a tree.
    inner->setAt(u"BACK", outer.get());
    outer->setOwnerId(nod->objectId());
    // And the outer one lists the named-objects dictionary.
    outer->setAt(u"ROOT", nod.get());
    nod->setOwnerId(OdDbObjectId::kNull);
  }
  std::unique_ptr<KcDbDatabase> db;
  readSaveReread(kit.get(), db);
  const KcDbObjectId outer = programEntry(db->namedObjectsDictionaryId(), u"KV_OUTER");
  ASSERT_FALSE(outer.isNull());
  const KcDbObjectId inner = programEntry(outer, u"INNER");
  ASSERT_FALSE(inner.isNull());
  EXPECT_FALSE(programEntry(inner, u"NOTE").isNull());
  EXPECT_TRUE(programEntry(inner, u"BACK").isNull()) << "a dictionary already copied is not copied again";
  EXPECT_TRUE(programEntry(outer, u"ROOT").isNull());
}

TEST_F(BridgeHostileInput, AChainFiftyThousandDictionariesDeepIsCopiedWhole) {
  constexpr int kDepth = 50000;
  OdDbDatabasePtr kit = newKitDatabase();
  {
    OdDbDictionaryPtr level = kit->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    level = addKitDictionary(level.get(), u"KV_CHAIN");
    for (int i = 1; i < kDepth; ++i) {
      level = addKitDictionary(level.get(), u"D");
    }
    addKitNote(level.get(), u"bottom");
  }
  std::unique_ptr<KcDbDatabase> db;
  readSaveReread(kit.get(), db);
  KcDbObjectId level = programEntry(db->namedObjectsDictionaryId(), u"KV_CHAIN");
  int depth = 0;
  for (; !level.isNull(); level = programEntry(level, u"D")) {
    ++depth;
    if (depth == kDepth) {
      EXPECT_FALSE(programEntry(level, u"NOTE").isNull());
    }
  }
  EXPECT_EQ(depth, kDepth);
}

// ---- memory -----------------------------------------------------------------------------------------------

//! A kit drawing whose model space holds one multi-line text of `contents`, 10 wide at (5, 7).
OdDbDatabasePtr drawingWithMText(const OdString& contents) {
  OdDbDatabasePtr kit = newKitDatabase();
  OdDbBlockTableRecordPtr model = kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(kit.get());
  text->setLocation(OdGePoint3d(5.0, 7.0, 0.0));
  text->setTextHeight(2.5);
  text->setWidth(10.0);
  text->setContents(contents);
  model->appendOdDbEntity(text.get());
  return kit;
}

#if defined(__SANITIZE_ADDRESS__)
//! The live heap of the process while a step runs: its growth at the highest point.
class HeapPeak {
 public:
  HeapPeak() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    (void)installed;
    s_live = 0;
    s_peak = 0;
  }
  static long long peak() { return s_peak; }

 private:
  static void onMalloc(const volatile void*, std::size_t size) {
    const long long live = s_live += static_cast<long long>(size);
    long long seen = s_peak;
    while (live > seen && !s_peak.compare_exchange_weak(seen, live)) {
    }
  }
  static void onFree(const volatile void* pointer) {
    s_live -= static_cast<long long>(__sanitizer_get_allocated_size(pointer));
  }
  static inline std::atomic<long long> s_live{0};
  static inline std::atomic<long long> s_peak{0};
};
#endif

KcDbObjectId firstEntity(KcDbDatabase& db) {
  const std::vector<KcDbObjectId> ids = bridgetest::entitiesOf(db.modelSpace());
  return ids.empty() ? KcDbObjectId() : ids.front();
}

TEST_F(BridgeHostileInput, AMultiLineTextOfAMegabyteReads) {
  // 1 MiB of words: the read lays it out once for its box, in memory of the order of the text.
  std::u16string words;
  while (words.size() < (std::size_t{1} << 20)) {
    words += u"word ";
  }
  OdDbDatabasePtr kit = drawingWithMText(OdString(words.c_str()));
  const CString path = m_folder.file(u"big.dxf");
  writeDxf(kit.get(), path);
  kit.release();
#if defined(__SANITIZE_ADDRESS__)
  long long kitPeak = 0;
  {
    HeapPeak heap;
    OdDbDatabasePtr alone = bridgetest::host()->readFile(KvBridgePaths::KitPath(path), true, false);
    kitPeak = HeapPeak::peak();
  }
  HeapPeak heap;
#endif
  KcDbDatabase db(true, true);
  ASSERT_EQ(readThroughLibrary(db, path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
#if defined(__SANITIZE_ADDRESS__)
  // The kit's own read of the file is the measure: the box of the text costs a small multiple of it
  // (a run record a character, no fragment kept), where a fragment a character cost ninety times it.
  const long long readPeak = HeapPeak::peak();
  RecordProperty("kit_read_peak_bytes", std::to_string(kitPeak));
  RecordProperty("library_read_peak_bytes", std::to_string(readPeak));
  EXPECT_LT(readPeak, 16 * kitPeak) << "the kit's read " << kitPeak << " bytes, the library's " << readPeak;
#endif
  KcDbObjectPointer<KcDbMText> text(firstEntity(db), KcDb::kForRead);
  ASSERT_EQ(text.openStatus(), Kcad::eOk);
  EXPECT_EQ(CString(text->contents()).GetLength(), static_cast<int>(words.size()));
  EXPECT_TRUE(text->imp()->getTextFragment().empty());
}

// ---- what a read or a save loses --------------------------------------------------------------------------

TEST_F(BridgeHostileInput, AMultilineStyleEntryOfAnotherClassLeavesTheOtherStyles) {
  OdDbDatabasePtr kit = newKitDatabase();
  {
    OdDbDictionaryPtr styles = kit->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr stranger = OdDbXrecord::createObject();
    styles->setAt(u"AAA_NOT_A_STYLE", stranger.get());
  }
  std::unique_ptr<KcDbDatabase> db;
  readSaveReread(kit.get(), db);
  KcDbObjectId standard = programEntry(db->mLStyleDictionaryId(), u"Standard");
  if (standard.isNull()) {
    standard = programEntry(db->mLStyleDictionaryId(), u"STANDARD");
  }
  EXPECT_FALSE(standard.isNull());
  EXPECT_TRUE(programEntry(db->mLStyleDictionaryId(), u"AAA_NOT_A_STYLE").isNull());
}

int programLayouts(KcDbDatabase& db) {
  KcDbObjectPointer<KcDbDictionary> layouts(db.layoutDictionaryId(), KcDb::kForRead);
  int count = 0;
  if (layouts.openStatus() == Kcad::eOk) {
    std::unique_ptr<KcDbDictionaryIterator> it(layouts->newIterator());
    for (; it && !it->done(); it->next()) {
      ++count;
    }
  }
  return count;
}

TEST_F(BridgeHostileInput, SavesThroughTheLibraryKeepTheLayoutsTheyRead) {
  for (const XCHAR* name : {u"layouts.dxf", u"layouts.dwg"}) {
    const CString path = m_folder.file(name);
    const int type = CString(name).Right(3) == u"dwg" ? 0 : 1;
    {
      // A drawing the program starts, saved through the library.
      KcDbDatabase fresh(true, true);
      ASSERT_EQ(readThroughLibrary(fresh, kvtest::FromFsPath(std::string(KV_SHARED_TEST_DATA) + "/dxf/viewports.dxf")),
                Kcad::eOk);
      ASSERT_EQ(fresh.saveAs(path.GetString(), nullptr, nullptr, 23, static_cast<KcDb::SaveType>(type)), Kcad::eOk);
    }
    int first = -1;
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(CString(name).ToUtf8().GetString() + std::string(" round ") + std::to_string(round));
      KcDbDatabase db(true, true);
      ASSERT_EQ(readThroughLibrary(db, path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
      OdDbDatabasePtr kit = bridgetest::host()->readFile(KvBridgePaths::KitPath(path), true, false);
      OdDbDictionaryPtr layouts = kit->getLayoutDictionaryId().safeOpenObject();
      const int count = static_cast<int>(layouts->numEntries());
      if (first < 0) {
        first = count;
      }
      EXPECT_EQ(count, first);
      EXPECT_EQ(programLayouts(db), first);
      ASSERT_EQ(db.saveAs(path.GetString(), nullptr, nullptr, 23, static_cast<KcDb::SaveType>(type)), Kcad::eOk)
          << Kv::ErrObj().Get().ToUtf8().GetString();
    }
  }
}

TEST_F(BridgeHostileInput, ATablesSectionGivenTwiceKeepsModelSpaceOrIsRefused) {
  OdDbDatabasePtr kit = newKitDatabase();
  {
    OdDbBlockTableRecordPtr model = kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(10.0, 5.0, 0.0));
    model->appendOdDbEntity(line.get());
  }
  const CString path = m_folder.file(u"tables-twice.dxf");
  writeDxf(kit.get(), path);
  std::string text = bridgetest::readBytes(path);
  const std::size_t tables = text.find("TABLES");
  const std::size_t begin = text.rfind("SECTION", tables);
  const std::size_t end = text.find("ENDSEC", tables);
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::size_t headOfSection = text.rfind('\n', text.rfind('\n', begin - 1) - 1) + 1;  // the "  0" line
  const std::size_t afterSection = text.find('\n', end) + 1;
  text.insert(afterSection, text.substr(headOfSection, afterSection - headOfSection));
  bridgetest::writeBytes(path, text);

  KcDbDatabase db(true, true);
  if (readThroughLibrary(db, path) != Kcad::eOk) {
    const CString error = Kv::ErrObj().Get();
    EXPECT_GT(error.GetLength(), error.Find(u"错误:") + 3) << "a refusal names its reason";
    return;
  }
  EXPECT_EQ(bridgetest::entitiesOf(db.modelSpace()).size(), 1u) << "model space kept";
}

// ---- the network from a drawing ------------------------------------------------------------------------------

TEST_F(BridgeHostileInput, NetworkImagePathsAreNotProbedUnlessTheHostAllowsThem) {
  OdDbDatabasePtr kit = newKitDatabase();
  KcDbDatabase db(true, true);
  KvOptDatabase transfer(kit.get(), &db, nullptr, m_folder.path(), nullptr, nullptr, nullptr);
  KvOptObjectsDictionary dictionaries(&transfer);
  bridgetest::writeBytes(m_folder.file(u"beside.png"), "a picture");
  ASSERT_FALSE(Kv::isOpenNetworkFile()) << "off unless the host turns it on";
  // Left as written (a probe would have repaired a missing file to the name beside the drawing).
  for (const XCHAR* path :
       {u"\\\\host\\share\\missing.png", u"//host/share/missing.png", u"/\\host\\share\\missing.png",
        u"\\\\?\\UNC\\host\\share\\missing.png", u"http://host/missing.png"}) {
    EXPECT_EQ(dictionaries.RepairImagePath(path), CString(path));
  }
  // The file of the name beside the drawing is local: it is taken.
  EXPECT_EQ(dictionaries.RepairImagePath(u"//host/share/beside.png"), m_folder.file(u"beside.png"));
#if !defined(_WIN32)
  // Allowed, the path is probed as any other (natively a UNC spelling names no file).
  Kv::setOpenNetworkFile(true);
  EXPECT_EQ(dictionaries.RepairImagePath(u"\\\\host\\share\\missing.png"), m_folder.file(u"missing.png"));
  Kv::setOpenNetworkFile(false);
#endif
}

}  // namespace
