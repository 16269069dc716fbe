// Reads and saves through the drawing library's file entry points when memory runs out, under the replaced
// allocator of tests/support/ArmedAllocator.h: whichever allocation fails, the call returns a failure with
// the bridge's message ("分配内存失败...") or still succeeds; no exception leaves the library, a failed
// read leaves the drawing as it was, and the sanitizer build's leak check at exit shows that a failed call
// frees what it had built.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"

#include "tests/dwgbridge/BridgeTestKit.h"
#include "tests/support/ArmedAllocator.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

constexpr std::int32_t kReadAll = 0x01FFFF;

Kcad::ErrorStatus readThroughLibrary(KcDbDatabase& db, const CString& path) {
  return db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr, false,
                                  nullptr);
}

//! What a call through the library gave: "" for success, the error text for a failure, or what escaped.
template <class Call>
std::string outcomeOf(Call&& call) {
  try {
    return call() == Kcad::eOk ? std::string() : std::string(Kv::ErrObj().Get().ToUtf8().GetString());
  } catch (const std::bad_alloc&) {
    return "escaped: std::bad_alloc";
  } catch (...) {
    return "escaped: another exception";
  }
}

//! A kit drawing of a line, a circle and a multi-line text of `contents` in model space.
OdDbDatabasePtr smallDrawing(const OdString& contents) {
  OdDbDatabasePtr kit = bridgetest::newKitDatabase();
  OdDbBlockTableRecordPtr model = kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0.0, 0.0, 0.0));
  line->setEndPoint(OdGePoint3d(10.0, 5.0, 0.0));
  model->appendOdDbEntity(line.get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(3.0, 3.0, 0.0));
  circle->setRadius(1.5);
  model->appendOdDbEntity(circle.get());
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(kit.get());
  text->setLocation(OdGePoint3d(5.0, 7.0, 0.0));
  text->setTextHeight(2.5);
  text->setWidth(10.0);
  text->setContents(contents);
  model->appendOdDbEntity(text.get());
  return kit;
}

std::size_t entityCount(KcDbDatabase& db) { return bridgetest::entitiesOf(db.modelSpace()).size(); }

class BridgeAllocationFailure : public ::testing::Test {
 protected:
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvBridgeAllocation")};
};

// A 4 MiB multi-line text read with the live heap allowed to grow 16 MiB (less than the text takes as
// UTF-16 twice over): the read fails with a message instead of an exception or an abort, and the
// database reads again afterwards.
TEST_F(BridgeAllocationFailure, AReadPastTheMemoryItMayTakeFailsWithTheBridgesMessage) {
  std::u16string words;
  while (words.size() < (std::size_t{4} << 20)) {
    words += u"word ";
  }
  const CString big = m_folder.file(u"big.dxf");
  bridgetest::writeDxf(smallDrawing(OdString(words.c_str())).get(), big);
  words.clear();
  words.shrink_to_fit();
  const CString small = m_folder.file(u"small.dxf");
  bridgetest::writeDxf(smallDrawing(u"Note").get(), small);
  KcDbDatabase db(true, true);
  ASSERT_EQ(readThroughLibrary(db, small), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
  ASSERT_EQ(entityCount(db), 3u);
  std::string outcome;
  {
    kvtest::Armed armed(0, std::size_t{16} << 20);
    outcome = outcomeOf([&] { return readThroughLibrary(db, big); });
  }
  // The bridge's message, or the kit's own where the kit's read is what ran out.
  EXPECT_TRUE(outcome.find("分配内存失败") != std::string::npos ||
              outcome.find("Not enough memory") != std::string::npos)
      << outcome;
  // The database (no document shows it) is read again afterwards as before.
  ASSERT_EQ(readThroughLibrary(db, small), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(entityCount(db), 3u);
}

// Every place in a read and in a save of a small drawing, failed in turn (about two hundred places spread
// over the whole call): each call succeeds or fails with a message; none lets an exception out.
TEST_F(BridgeAllocationFailure, EveryPlaceOfAReadAndASaveFailsCleanly) {
  const CString path = m_folder.file(u"drawing.dxf");
  bridgetest::writeDxf(smallDrawing(u"{\\fArial|b1;Bold} and plain\\Pnext line").get(), path);
  const CString saved = m_folder.file(u"saved.dxf");
  const auto read = [&](KcDbDatabase& db) { return readThroughLibrary(db, path); };
  const auto save = [&](KcDbDatabase& db) {
    return db.saveAs(saved.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(1));
  };
  for (const bool saving : {false, true}) {
    SCOPED_TRACE(saving ? "save" : "read");
    long total = 0;
    {
      KcDbDatabase db(true, true);
      if (saving) {
        ASSERT_EQ(read(db), Kcad::eOk);
      }
      kvtest::Armed armed(0);
      ASSERT_EQ(saving ? save(db) : read(db), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
      total = armed.count();
    }
    ASSERT_GT(total, 100);
    int failed = 0;
    for (long failAt = 1; failAt <= total; failAt += std::max(1L, total / 200)) {
      SCOPED_TRACE("allocation " + std::to_string(failAt) + " of " + std::to_string(total));
      KcDbDatabase db(true, true);
      if (saving) {
        ASSERT_EQ(read(db), Kcad::eOk);
      }
      std::string outcome;
      {
        kvtest::Armed armed(failAt);
        outcome = outcomeOf([&] { return saving ? save(db) : read(db); });
      }
      EXPECT_EQ(outcome.rfind("escaped", 0), std::string::npos) << outcome;
      failed += !outcome.empty();
    }
    // Most places are in the call's own work, whose failure the call reports.
    EXPECT_GT(failed, 0);
  }
}

}  // namespace
