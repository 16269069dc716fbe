// Reading and writing a drawing when memory runs out, under the replaced allocator of
// tests/support/ArmedAllocator.h (the n-th allocation after arming, or every one past a budget, throws
// std::bad_alloc). For every place in a read of each format (DXF, binary DXF, DWG) and in a write of each,
// the call either still succeeds or fails as the kit's OdError(eFileAccessErr); std::bad_alloc never
// escapes, and the sanitizer build's leak check at exit shows that a failed call frees what it had built.
// The same allocator records the largest block a read asks for, so that counts a small file claims are
// seen to cost no more than the file holds, and the peak of the live heap, so that the memory a read
// needs per byte of file is measured.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbText.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfInput_p.h"
#include "kit/testing/KitDump.h"
#include "kit/testing/KitFixtures.h"
#include "tests/support/ArmedAllocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kvtest::Armed;

//! What a call threw, as a test reads it: "" for nothing.
template <typename Call>
std::string outcomeOf(Call&& call) {
  try {
    call();
    return "";
  } catch (const OdError& error) {
    return error.code() == eFileAccessErr ? "eFileAccessErr"
                                          : "OdError " + std::to_string(static_cast<int>(error.code()));
  } catch (const std::bad_alloc&) {
    return "std::bad_alloc";
  } catch (...) {
    return "another exception";
  }
}

class ReadAllocationFailureTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  static std::string bytesOf(OdDbDatabase* db, OdDb::SaveType type, OdDb::DwgVersion version) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), type, version);
    std::string data(static_cast<std::size_t>(stream->length()), '\0');
    stream->seek(0, OdDb::kSeekFromStart);
    stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
    return data;
  }

  std::string write(OdDb::SaveType type) { return bytesOf(KitFixtures::dictionaries(host).get(), type, OdDb::vAC1015); }

  //! The outcome of one read with allocation `failAt` failing (or past `budget` bytes): "" when it read,
  //! else what it threw. `armedPeak` receives how far the live heap grew.
  std::string readFailing(const std::string& data, long failAt, long* allocations = nullptr, std::size_t budget = 0,
                          std::size_t* armedPeak = nullptr, std::size_t* held = nullptr) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    return outcomeOf([&] {
      Armed armed(failAt, budget);
      OdDbDatabasePtr db = host.readFile(stream.get());
      if (allocations != nullptr) *allocations = armed.count();
      if (armedPeak != nullptr) *armedPeak = armed.peak();
      if (held != nullptr) *held = armed.held();
      if (db.isNull()) throw std::runtime_error("null database");
    });
  }

  //! The outcome of one write of `db` with allocation `failAt` failing.
  static std::string writeFailing(OdDbDatabase* db, OdDb::SaveType type, OdDb::DwgVersion version, long failAt,
                                  long* allocations = nullptr) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    return outcomeOf([&] {
      Armed armed(failAt);
      db->writeFile(stream.get(), type, version);
      if (allocations != nullptr) *allocations = armed.count();
    });
  }

  //! Fails each of the call's allocations in turn (every `stride`-th one past the first 500) and
  //! collects the outcomes other than success or the kit's memory error. `call(failAt, allocations)`.
  template <typename Call>
  static std::vector<std::string> sweep(Call&& call) {
    long total = 0;
    EXPECT_EQ(call(0, &total), "");
    EXPECT_GT(total, 100);
    const long stride = total > 4000 ? total / 3000 : 1;
    std::vector<std::string> wrong;
    for (long n = 1; n <= total; n += n < 500 ? 1 : stride) {
      const std::string outcome = call(n, nullptr);
      if (!outcome.empty() && outcome != "eFileAccessErr") {
        wrong.push_back("allocation " + std::to_string(n) + " of " + std::to_string(total) + ": " + outcome);
      }
    }
    return wrong;
  }

  std::vector<std::string> sweepRead(const std::string& data) {
    return sweep([&](long failAt, long* allocations) { return readFailing(data, failAt, allocations); });
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

TEST_F(ReadAllocationFailureTest, EveryFailedAllocationOfAReadEndsAsTheKitsError) {
  const struct {
    const char* name;
    OdDb::SaveType type;
  } formats[] = {{"DXF", OdDb::kDxf}, {"binary DXF", OdDb::kDxb}, {"DWG", OdDb::kDwg}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.name);
    const std::vector<std::string> wrong = sweepRead(write(format.type));
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong outcomes, the first: " << wrong.front() << " last "
                               << wrong.back();
  }
}

// Counts in a small file that promise millions of items (here a lightweight polyline claiming 16 million
// vertices and giving two) make the read reserve no more than the file's groups can fill: the largest
// block stays that of a read of the same file with an honest count.
TEST_F(ReadAllocationFailureTest, ACountAFileClaimsCostsNoMoreThanTheFileHolds) {
  auto drawing = [](const char* count) {
    return std::string(
               "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n5\n50\n8\n0\n100\nAcDbEntity\n100\n"
               "AcDbPolyline\n90\n") +
           count + "\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n";
  };
  auto largestOfRead = [&](const std::string& data) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    Armed armed(0);
    OdDbDatabasePtr db = host.readFile(stream.get());
    EXPECT_FALSE(db.isNull());
    return armed.largest();
  };
  const std::size_t honest = largestOfRead(drawing("2"));
  const std::size_t claimed = largestOfRead(drawing("16777215"));
  EXPECT_LE(claimed, honest) << "a read of " << drawing("16777215").size() << " bytes asked for a block of " << claimed
                             << " bytes";
}

TEST_F(ReadAllocationFailureTest, EveryFailedAllocationOfAWriteEndsAsTheKitsError) {
  OdDbDatabasePtr db = KitFixtures::dictionaries(host);
  const struct {
    const char* name;
    OdDb::SaveType type;
    OdDb::DwgVersion version;
  } formats[] = {{"DXF", OdDb::kDxf, OdDb::vAC1015},
                 {"R12 DXF", OdDb::kDxf, OdDb::vAC1009},
                 {"binary DXF", OdDb::kDxb, OdDb::vAC1032},
                 {"DWG", OdDb::kDwg, OdDb::vAC1015}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.name);
    const std::vector<std::string> wrong = sweep([&](long failAt, long* allocations) {
      return writeFailing(db.get(), format.type, format.version, failAt, allocations);
    });
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong outcomes, the first: " << wrong.front() << " last "
                               << wrong.back();
  }
}

// A drawing of 10,000 entities (lines and short texts, as a plan holds them): the most the
// heap grows during a read, per byte of the file, is what bounds the largest drawing a process of a
// given address space reads (the README's figure comes from here; a DXF read's window of blocks, a
// constant, is taken out, and a DWG file's own block comes on top).
// Under a budget below that need the read fails as the kit's error, with every later allocation failing
// too (as in a full address space), and frees what it built; with room to spare it reads.
TEST_F(ReadAllocationFailureTest, AReadNeedsAFewBytesOfMemoryForEveryByteOfTheFile) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (int i = 0; i < 5000; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(i * 0.25, i % 97, 0));
    line->setEndPoint(OdGePoint3d(i * 0.25 + 3, i % 89 + 1.5, 0));
    model->appendOdDbEntity(line.get());
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(i * 0.25, i % 97, 0));
    text->setHeight(2.5);
    text->setTextString(OdString().format(u"Room %d", i));
    model->appendOdDbEntity(text.get());
  }
  for (const auto& [name, type] :
       {std::pair("DXF", OdDb::kDxf), std::pair("binary DXF", OdDb::kDxb), std::pair("DWG", OdDb::kDwg)}) {
    SCOPED_TRACE(name);
    const std::string data = bytesOf(db.get(), type, OdDb::vAC1015);
    std::size_t peak = 0;
    std::size_t held = 0;
    odDxfTakeReadWindowPeak();
    ASSERT_EQ(readFailing(data, 0, nullptr, 0, &peak, &held), "");
    // A DXF read's window of blocks is on the heap too: a constant, not a cost of every byte.
    const std::size_t window = odDxfTakeReadWindowPeak();
    EXPECT_LE(window, type == OdDb::kDwg ? 0 : 3 * kitdxf::kDxfReadWindow);
    const double perByte = static_cast<double>(peak - window) / static_cast<double>(data.size());
    std::printf(
        "%s: %zu bytes of file; the heap grew by at most %zu bytes (%zu of them the read's window; %.2f a "
        "byte of file beside it), the database holds %zu\n",
        name, data.size(), peak, window, perByte, held);
    EXPECT_LT(perByte, type == OdDb::kDxf ? 3.0 : 12.0);
    EXPECT_EQ(readFailing(data, 0, nullptr, peak - peak / 8), "eFileAccessErr");
    EXPECT_EQ(readFailing(data, 0, nullptr, peak + peak / 8), "");
  }
}

}  // namespace
