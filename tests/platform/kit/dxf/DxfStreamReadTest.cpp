// DXF read from a stream through a bounded window: the same database (and the same recovery reports)
// however small the window, values that straddle its blocks, the limits on one value, and the window's
// memory staying bounded on a large drawing.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfInput_p.h"
#include "kit/testing/KitDump.h"
#include "tests/platform/kit/dxf/SampleManifest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_traces;

//! What a read gives: the dump of the database, or the error it threw, and the recovery's reports.
struct ReadResult {
  std::string dump;
  std::string error;
  std::vector<std::string> traces;
};

class DxfStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    odrxInitialize(&system);
    odSetTraceFunc([](const OdChar* text) { g_traces.emplace_back(OdString(text).toUtf8().view()); });
  }
  void TearDown() override {
    odDxfSetReadWindowForTests(0);
    odSetTraceFunc(nullptr);
    odrxUninitialize();
  }

  //! Reads `data` through a window of `window` bytes (SIZE_MAX: the whole data as one block).
  ReadResult read(const std::string& data, std::size_t window, bool recover) {
    odDxfSetReadWindowForTests(window);
    g_traces.clear();
    ReadResult result;
    try {
      OdDbDatabasePtr db = host.readFile(streamOf(data).get(), false, recover);
      result.dump = kitDump(db.get());
    } catch (const OdError& error) {
      result.error = std::string(error.description().toUtf8().view());
    }
    result.traces = g_traces;
    odDxfSetReadWindowForTests(0);
    return result;
  }
  static OdMemoryStreamPtr streamOf(const std::string& data) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (!data.empty()) stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    return stream;
  }
  //! The bytes of `db` written as DXF of `version` (binary when `binary`); empty when the write refuses.
  static std::string written(OdDbDatabase* db, OdDb::DwgVersion version, bool binary) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    try {
      db->writeFile(stream.get(), binary ? OdDb::kDxb : OdDb::kDxf, version);
    } catch (const OdError&) {
      return std::string();
    }
    std::string bytes(static_cast<std::size_t>(stream->length()), '\0');
    stream->seek(0, OdDb::kSeekFromStart);
    if (!bytes.empty()) stream->getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
    return bytes;
  }
  //! The same read through small windows (every block edge falls somewhere else) as in one block.
  void expectAlikeInSmallWindows(const std::string& data, bool recover, bool twoWindows = true) {
    const ReadResult whole = read(data, SIZE_MAX, recover);
    for (std::size_t window : {std::size_t(64), std::size_t(333)}) {
      if (window != 64 && !twoWindows) break;
      SCOPED_TRACE("window " + std::to_string(window));
      const ReadResult small = read(data, window, recover);
      EXPECT_EQ(small.error, whole.error);
      EXPECT_EQ(small.traces, whole.traces);
      EXPECT_TRUE(small.dump == whole.dump) << "the dumps differ";
    }
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

// Every sample drawing (ASCII and binary, strict and recovering reads as the manifest asks), and each one
// written back as binary DXF, reads into the same database through windows of 64 and 333 bytes (the copy
// through 64) as from one block holding the whole file.
TEST_F(DxfStreamTest, SampleDrawingsReadAlikeThroughSmallWindows) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::vector<std::vector<std::string>> rows;
  ASSERT_TRUE(kvtest::readDxfSampleRows(root, rows));
  int files = 0, binaries = 0;
  for (const std::vector<std::string>& cols : rows) {
    if (cols.size() < 3) continue;
    SCOPED_TRACE(cols[0]);
    const std::string data = kvtest::readWholeFile(root + "/" + cols[0]);
    ASSERT_FALSE(data.empty());
    const bool recover = cols[2] == "recover";
    expectAlikeInSmallWindows(data, recover);
    ++files;
    if (data.compare(0, 18, "AutoCAD Binary DXF") == 0) ++binaries;
    odDxfSetReadWindowForTests(SIZE_MAX);
    OdDbDatabasePtr db;
    try {
      db = host.readFile(streamOf(data).get(), false, recover);
    } catch (const OdError&) {
    }
    odDxfSetReadWindowForTests(0);
    if (!db) continue;
    const std::string binary = written(db.get(), OdDb::vAC1032, true);
    if (binary.empty()) continue;
    SCOPED_TRACE("written as binary DXF");
    expectAlikeInSmallWindows(binary, false, false);
    ++binaries;
  }
  EXPECT_GE(files, 40);
  EXPECT_GE(binaries, 40);
}

// Damage read in recovery mode (a cut, bytes changed, groups broken): recovery moves on past the damage
// from where the window stands and reports the same as when the whole file is at hand.
TEST_F(DxfStreamTest, RecoveryOfDamagedFilesIsAlikeThroughSmallWindows) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  for (const char* name : {"dxf/bin_dxf_r2000.dxf", "dxf/bin_dxf_r12.dxf", "dwg/2000_entities-2d.dxf"}) {
    SCOPED_TRACE(name);
    const std::string data = kvtest::readWholeFile(root + "/" + name);
    ASSERT_GT(data.size(), 1000u);
    std::vector<std::string> damaged;
    for (std::size_t percent : {10, 50, 90}) damaged.push_back(data.substr(0, data.size() * percent / 100));
    for (std::size_t percent : {20, 60}) {
      std::string flipped = data;
      for (std::size_t i = 0; i < 16; ++i) flipped[data.size() * percent / 100 + i * 37] ^= 0x5A;
      damaged.push_back(flipped);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
      SCOPED_TRACE("damage " + std::to_string(i));
      expectAlikeInSmallWindows(damaged[i], true);
      expectAlikeInSmallWindows(damaged[i], false);
    }
  }
}

//! An ASCII drawing with one entity whose text value is `value`.
std::string drawingWithText(const std::string& value) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n5\n20\n"
         "100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n1\n20\n2\n30\n0\n40\n2.5\n1\n" +
         value + "\n0\nENDSEC\n0\nEOF\n";
}

// A value of the longest length allowed reads through a window of any size (the block grows to hold
// it); one byte more is refused with the same line, in one block or many.
TEST_F(DxfStreamTest, TheLongestValueReadsInAnyWindowAndOneByteMoreIsRefused) {
  const std::size_t limit = std::size_t(1) << 20;
  const std::string longest = drawingWithText(std::string(limit, 'x'));
  for (std::size_t window : {std::size_t(64), kitdxf::kDxfReadWindow, SIZE_MAX}) {
    SCOPED_TRACE("window " + std::to_string(window));
    const ReadResult ok = read(longest, window, false);
    EXPECT_EQ(ok.error, "");
    EXPECT_NE(ok.dump.find(std::string(1000, 'x')), std::string::npos);
    const ReadResult refused = read(drawingWithText(std::string(limit + 1, 'x')), window, false);
    EXPECT_NE(refused.error.find("Value longer than 1 MiB at line 33"), std::string::npos) << refused.error;
    // A code line that long is no code.
    std::string badCode = longest;
    badCode.replace(badCode.find("\n1\n" + std::string(10, 'x')) + 1, 1, std::string(limit + 10, '7'));
    EXPECT_NE(read(badCode, window, false).error.find("Bad group code at line 33"), std::string::npos);
  }
}

//! An ASCII drawing of `count` lines (about 100 bytes each).
std::string drawingOfLines(int count) {
  std::string text =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\nFFFFFF\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n";
  char line[256];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line,
                  "0\nLINE\n5\n%X\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n%d.25\n20\n%d.5\n30\n0.0\n11\n%d.75\n"
                  "21\n%d.125\n31\n0.0\n",
                  0x100 + i, i, i % 977, i + 3, i % 991);
    text += line;
  }
  return text + "0\nENDSEC\n0\nEOF\n";
}

// The blocks of a read stay a few windows however large the drawing: a drawing of 11 MiB (ASCII, and
// the same written as binary DXF) is read with at most three blocks held at once (the object read, the
// one before it, a spent block kept for reuse), and every line arrives.
TEST_F(DxfStreamTest, TheWindowStaysBoundedOnALargeDrawing) {
  const int count = 110000;
  const std::string ascii = drawingOfLines(count);
  ASSERT_GT(ascii.size(), std::size_t(10) << 20);
  odDxfTakeReadWindowPeak();
  OdDbDatabasePtr db = host.readFile(streamOf(ascii).get());
  const std::size_t asciiPeak = odDxfTakeReadWindowPeak();
  EXPECT_GE(asciiPeak, kitdxf::kDxfReadWindow);
  EXPECT_LE(asciiPeak, 3 * kitdxf::kDxfReadWindow);
  EXPECT_NE(kitDumpCounts(db.get()).find("modelspace " + std::to_string(count) + "\n"), std::string::npos);

  const std::string binary = written(db.get(), OdDb::vAC1015, true);
  ASSERT_GT(binary.size(), std::size_t(6) << 20);
  db.release();
  OdDbDatabasePtr again = host.readFile(streamOf(binary).get());
  const std::size_t binaryPeak = odDxfTakeReadWindowPeak();
  EXPECT_GE(binaryPeak, kitdxf::kDxfReadWindow);
  EXPECT_LE(binaryPeak, 3 * kitdxf::kDxfReadWindow);
  EXPECT_NE(kitDumpCounts(again.get()).find("modelspace " + std::to_string(count) + "\n"), std::string::npos);
}

}  // namespace
