// Drawings read and saved through the drawing library's file entry points, with the bridge bound as
// the product binds it: every shared sample DXF opens, the database carries what the kit read, and the
// error object says how the read ended.
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/KvBridgePaths.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGeVector3d.h"

#include "base/KvConstants.h"
#include "base/KvError.h"
#include "base/KvOutTimeControl.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using bridgetest::host;
using bridgetest::newKitDatabase;
using bridgetest::readBytes;
using bridgetest::writeDxf;

// Sets bits 0 to 16 and bit 20. Bit 17 (0x20000) stays clear, so the worker test can add it with
// an OR and change nothing else.
constexpr std::int32_t kReadAll = 0x11FFFF;

// Builds the whole text the error object is expected to hold: build name, then "错误:", then the
// detail. With an empty detail it gives both the text left by a successful read and the prefix
// that a failure with a reason starts with.
CString published(const XCHAR* detail) {
  CString text;
  text.Format(u"%s错误:%s", Kv::_GetBulidName(), detail);
  return text;
}

// With an image given, the path may be empty and the bytes must stay alive for the length of the
// call. The last argument, the time-out control, is fixed to null here, so the time-out test has
// to call readDwgFile itself.
Kcad::ErrorStatus readThroughLibrary(KcDbDatabase& db, const CString& path, std::int32_t content = kReadAll,
                                     const std::uint8_t* image = nullptr, long length = 0) {
  return db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, content, image, length, nullptr, false,
                                  nullptr);
}

// The result is false both when the table cannot be opened and when the name is missing. The table
// is open for read only while the smart pointer lives, so it is closed again on return.
bool hasProgramRegApp(KcDbDatabase& db, const OdString& name) {
  KcDbSymbolTablePointer<KcDbRegAppTable> table(&db, KcDb::kForRead);
  return table.openStatus() == Kcad::eOk && table->has(name.c_str());
}

//! What the program database holds of the kit's reading: summary information and application names.
void expectCarried(KcDbDatabase& db, OdDbDatabase* kit) {
  // Both sides are turned into CString before each comparison, because the kit and the program
  // database use different string types.
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(kit);
  EXPECT_EQ(CString(db.getTitle()), CString(info->getTitle().c_str()));
  EXPECT_EQ(CString(db.getSubject()), CString(info->getSubject().c_str()));
  EXPECT_EQ(CString(db.getAuthor()), CString(info->getAuthor().c_str()));
  EXPECT_EQ(CString(db.getKeywords()), CString(info->getKeywords().c_str()));
  EXPECT_EQ(CString(db.GetImp()->getComments()), CString(info->getComments().c_str()));
  // The counts must agree before the loop, which uses one index for both sides and so also
  // requires the same order. A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(db.GetImp()->numCustomInfo(), info->numCustomInfo());
  for (int i = 0; i < info->numCustomInfo(); ++i) {
    OdString key;
    OdString value;
    info->getCustomSummaryInfo(i, key, value);
    XCHAR* name = nullptr;
    XCHAR* text = nullptr;
    // The two strings are handed over to the caller, who releases each with free once it has been
    // compared.
    ASSERT_TRUE(db.GetImp()->getCustomSummaryInfo(i, &name, &text));
    EXPECT_EQ(CString(name), CString(key.c_str()));
    EXPECT_EQ(CString(text), CString(value.c_str()));
    std::free(name);
    std::free(text);
  }
  // The check runs one way: every application name of the kit must exist in the program database,
  // while extra names on the program's side are accepted.
  OdDbSymbolTablePtr apps = kit->getRegAppTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = apps->newIterator(); !it->done(); it->step()) {
    const OdString name = it->getRecord()->getName();
    EXPECT_TRUE(hasProgramRegApp(db, name)) << name.toUtf8().view();
  }
}

// gtest builds a new fixture object for each test, so every test asks for its folder anew and
// writes its files there.
class BridgeEndToEnd : public ::testing::Test {
 protected:
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvBridgeE2E")};
};

TEST_F(BridgeEndToEnd, TheLibraryReachesTheBridgeItLoaded) {
  // Compares addresses, so a second bridge object would fail even if it behaved the same.
  EXPECT_EQ(IOdbd2::registered(), &IOdbdImp::instance());
  EXPECT_TRUE(COdDbOpt().isLoaded());
#if defined(_WIN32)
  // The product's road: the drawing library finds KvDwg52.dll beside itself and runs its Init.
  IOdbd2::Uinit();
  // Runs after Uinit, so the load by the library itself is what is exercised. The registered
  // bridge must then again be this very instance, not merely something non-null.
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  EXPECT_NE(IOdbd2::s_hOdbdLib, nullptr);
  EXPECT_EQ(IOdbd2::registered(), &IOdbdImp::instance());
#endif
}

TEST_F(BridgeEndToEnd, EverySampleDrawingOpensWithWhatTheKitRead) {
  const std::vector<bridgetest::Sample> samples = bridgetest::sampleDxfs();
  // Without this exit an empty sample list would let the loop run zero times and the test pass
  // with nothing checked.
  if (samples.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  for (const bridgetest::Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    OdDbDatabasePtr kit;
    try {
      kit = host()->readFile(KvBridgePaths::KitPath(sample.path), true, sample.recover);
    } catch (const OdError& error) {
      // A sample the kit rejects has no reference to compare with, so it is recorded as a failure
      // and the loop moves on to the next one.
      ADD_FAILURE() << "the kit cannot read it: " << error.description().toUtf8().view();
      continue;
    }
    // A fresh database for each sample keeps names and summary values of the previous drawing from
    // satisfying the checks of this one.
    KcDbDatabase db(true, true);
    ASSERT_EQ(readThroughLibrary(db, sample.path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
    // Success does not leave an empty string: the error object still carries the build name and
    // the prefix, with no detail after them.
    EXPECT_EQ(Kv::ErrObj().Get(), published(u""));
    EXPECT_EQ(KvDwgBridge::LastReadError(), published(u""));
    expectCarried(db, kit.get());
  }
}

TEST_F(BridgeEndToEnd, AMemoryImageAndAReleaseOnAWorkerReadAsTheFileDoes) {
  OdDbDatabasePtr kit = newKitDatabase();
  kit->newRegApp(u"IMAGE_APP");
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(kit.get());
  info->setTitle(u"From memory");
  info->addCustomSummaryInfo(u"Sheet", u"A-101");
  // The edits above are made on the summary object; this call stores them in the database, and
  // writeDxf would not write them without it.
  oddbPutSummaryInfo(info.get());
  const CString path = m_folder.file(u"image.dxf");
  writeDxf(kit.get(), path);
  // Holds the image for the memory read below, which gets a pointer into this buffer rather than a
  // copy.
  const std::string bytes = readBytes(path);

  KcDbDatabase fromMemory(true, true);
  // The path is empty, so whatever arrives in the database can only have come from the image.
  ASSERT_EQ(readThroughLibrary(fromMemory, u"", kReadAll, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               static_cast<long>(bytes.size())),
            Kcad::eOk);
  expectCarried(fromMemory, kit.get());
  // A fixed value is checked as well, since expectCarried would also be content if both sides were
  // equally empty.
  EXPECT_EQ(CString(fromMemory.getTitle()), CString(u"From memory"));

  KcDbDatabase onWorker(true, true);
  // The extra bit is the only difference from a plain file read, and the database must come out
  // the same.
  ASSERT_EQ(readThroughLibrary(onWorker, path, kReadAll | 0x20000), Kcad::eOk);
  expectCarried(onWorker, kit.get());
  // Waits for work still running on other threads before the test's objects and its folder go
  // away.
  CKvDwg50App::instance().joinWorkers();
}

TEST_F(BridgeEndToEnd, FailedReadsPublishTheReason) {
  KcDbDatabase db(true, true);
  const CString missing = m_folder.file(u"missing.dxf");
  EXPECT_EQ(readThroughLibrary(db, missing), Kcad::eInvalidInput);
  CString reason;
  // The reason names the full path as it was passed in, not just the file name.
  reason.Format(u"文件%s不存在", missing.GetString());
  EXPECT_EQ(Kv::ErrObj().Get(), published(reason));

  // A drawing whose header no read (full or partial) gets past: the kit's reason is published.
  const CString garbage = m_folder.file(u"garbage.dwg");
  // Six characters of a version mark followed by 200 filler bytes: the file exists and begins like
  // a drawing, so the failure is not the missing-file case above.
  bridgetest::writeBytes(garbage, "AC1015" + std::string(200, '\x7f'));
  EXPECT_EQ(readThroughLibrary(db, garbage), Kcad::eInvalidInput);
  // The kit's wording is not fixed here. The text must start with the usual prefix, and the next
  // check requires it to be longer than the prefix, so some reason follows.
  EXPECT_EQ(Kv::ErrObj().Get().Find(published(u"")), 0);
  EXPECT_GT(Kv::ErrObj().Get().GetLength(), published(u"").GetLength());
}

TEST_F(BridgeEndToEnd, ADrawingSavedThroughTheLibraryReadsBack) {
  KcDbDatabase db(true, true);
  db.setTitle(u"Saved title");
  db.GetImp()->addCustomSummaryInfo(u"Client", u"Tarvo");
  const CString path = m_folder.file(u"saved.dxf");
  // The target already exists with other content, so the save has to replace it; the read below
  // would not succeed on these bytes.
  bridgetest::writeBytes(path, "an older drawing");
  ASSERT_EQ(db.saveAs(path.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(1)), Kcad::eOk)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(KvDwgBridge::LastWriteError(), published(u""));

  KcDbDatabase back(true, true);
  ASSERT_EQ(readThroughLibrary(back, path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(CString(back.getTitle()), CString(u"Saved title"));
  ASSERT_EQ(back.GetImp()->numCustomInfo(), 1);
  // The test sets no comments, so this text is added on the way through the save. Only its
  // beginning is compared.
  EXPECT_EQ(CString(back.GetImp()->getComments()).Find(u"File was created by tarvo"), 0);

  std::uint8_t* memory = nullptr;
  long length = 0;
  // With an empty path and both outputs given, the drawing goes to a buffer that the caller owns
  // and releases with free.
  ASSERT_EQ(db.saveAs(u"", nullptr, nullptr, 409, static_cast<KcDb::SaveType>(1), &memory, &length), Kcad::eOk);
  ASSERT_NE(memory, nullptr);
  // The string is built from the returned length, so the search does not depend on a terminating
  // zero in the buffer.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(length)).find("Saved title"),
            std::string::npos);
  std::free(memory);

  // No path and no memory outputs: the bridge names the missing path.
  EXPECT_EQ(db.saveAs(u"", nullptr, nullptr, 409, static_cast<KcDb::SaveType>(1)), Kcad::eInvalidInput);
  EXPECT_EQ(Kv::ErrObj().Get(), published(u"文件路径为空"));
}

TEST_F(BridgeEndToEnd, TheObjectCoordinateMatrixOfANormal) {
  const KcGeMatrix3d identity = COdDbOpt().GetOCSToWCSMatrix(KcGeVector3d(0, 0, 1));
  EXPECT_TRUE(identity.isEqualTo(KcGeMatrix3d()));
  // The arbitrary-axis rule for (1, 0, 0): X axis = (0, 0, 1) x n = (0, 1, 0), Y axis = n x X = (0, 0, 1).
  const KcGeMatrix3d side = COdDbOpt().GetOCSToWCSMatrix(KcGeVector3d(1, 0, 0));
  // Entries are [row][column] and the columns hold the axes. X = (0, 1, 0) puts a 1 at [1][0], Y =
  // (0, 0, 1) at [2][1], and the normal (1, 0, 0) at [0][2].
  EXPECT_NEAR(side.entry[1][0], 1.0, 1e-12);
  EXPECT_NEAR(side.entry[2][1], 1.0, 1e-12);
  EXPECT_NEAR(side.entry[0][2], 1.0, 1e-12);
  EXPECT_FALSE(COdDbOpt().customCall(2, nullptr, nullptr));
}

}  // namespace

namespace {

TEST_F(BridgeEndToEnd, CustomSummaryValuesAreReadFromTheFile) {
  OdDbDatabasePtr kit = newKitDatabase();
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(kit.get());
  info->addCustomSummaryInfo(u"Sheet", u"A-101");
  oddbPutSummaryInfo(info.get());
  const CString path = m_folder.file(u"summary.dxf");
  writeDxf(kit.get(), path);
  // A key the file lacks leaves its value as it was.
  KvSummaryPairs pairs{{u"Sheet", u""}, {u"Missing", u"kept"}};
  // The call returns true although one of the two keys is absent, so the result does not tell
  // whether every key was found. A missing file, tried last, gives false.
  ASSERT_TRUE(COdDbOpt().getCustomSummaryInfo(path.GetString(), pairs));
  EXPECT_EQ(pairs[0].second, CString(u"A-101"));
  EXPECT_EQ(pairs[1].second, CString(u"kept"));
  EXPECT_FALSE(COdDbOpt().getCustomSummaryInfo(m_folder.file(u"none.dxf").GetString(), pairs));
}

// A value set on a DXF file keeps the file DXF, ASCII or binary.
TEST_F(BridgeEndToEnd, CustomSummaryValuesAreWrittenInTheFilesOwnFormat) {
  struct Case {
    const XCHAR* name;
    OdDb::SaveType type;
    std::size_t at;  // where the rewritten file holds its format's mark
    const char* mark;
  };
  const Case cases[] = {
      {u"ascii.dxf", OdDb::kDxf, 0, "SECTION"},
      {u"binary.dxf", OdDb::kDxb, 8, "Binary DXF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.name).ToUtf8().GetString());
    OdDbDatabasePtr kit = newKitDatabase();
    OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew();
    kit->writeFile(stream.get(), c.type, OdDb::vAC1015);
    std::string bytes(static_cast<std::size_t>(stream->length()), '\0');
    // Writing leaves the stream's position at its end; without going back to the start, getBytes
    // would have nothing to read.
    stream->rewind();
    stream->getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
    const CString path = m_folder.file(c.name);
    bridgetest::writeBytes(path, bytes);
    // The drawing was written without any custom value, so the call has to add the key and not
    // just replace its text.
    ASSERT_TRUE(COdDbOpt().setCustomSummaryInfo(path.GetString(), KvSummaryPairs{{u"Sheet", u"B-202"}}));
    const std::string written = readBytes(path);
    const std::string head = written.substr(0, 32);
    const std::size_t found = head.find(c.mark);
    // An offset of 0 is treated loosely: the ASCII mark follows a group code whose padding and
    // line end may vary, so any place before 16 will do. The binary mark must sit at exactly 8.
    EXPECT_TRUE(c.at == 0 ? found != std::string::npos && found < 16 : found == c.at) << head;
    KvSummaryPairs pairs{{u"Sheet", u""}};
    // Reading the value back shows that the rewritten file is still a readable drawing, which the
    // mark at its head alone would not prove.
    ASSERT_TRUE(COdDbOpt().getCustomSummaryInfo(path.GetString(), pairs));
    EXPECT_EQ(pairs[0].second, CString(u"B-202"));
  }
}

//! What `command` prints (standard output).
[[maybe_unused]] std::string outputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  // A command that cannot be started gives the same empty text as one that prints nothing.
  if (!pipe) return output;
  // Output is appended in blocks of up to 4096 bytes by count, so zero bytes and a short last
  // block are kept; the loop ends when a read returns 0.
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// A DWG drawing keeps its custom summary values through the library's save and the bridge's summary
// slots, and the independent reader finds them where the format keeps them (the "DWGPROPS" xrecord).
TEST_F(BridgeEndToEnd, CustomSummaryValuesOfADwgFileLast) {
  KcDbDatabase db(true, true);
  db.setTitle(u"Saved title");
  db.GetImp()->addCustomSummaryInfo(u"Client", u"Tarvo");
  const CString path = m_folder.file(u"summary.dwg");
  // AC1015 (23) rather than the default AC1018: the summary slots' rewrite below keeps the file's version.
  ASSERT_EQ(db.saveAs(path.GetString(), nullptr, nullptr, 23, static_cast<KcDb::SaveType>(0)), Kcad::eOk)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  // A DWG file begins with its six-character version mark, so this confirms the requested version
  // before the rewrite is tested against it.
  ASSERT_EQ(readBytes(path).substr(0, 6), "AC1015");
  KcDbDatabase back(true, true);
  ASSERT_EQ(readThroughLibrary(back, path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(CString(back.getTitle()), CString(u"Saved title"));
  ASSERT_EQ(back.GetImp()->numCustomInfo(), 1);

  // Only "Sheet" is passed. The checks below expect "Client" from the earlier save to survive, so
  // setting values merges them with those present.
  ASSERT_TRUE(COdDbOpt().setCustomSummaryInfo(path.GetString(), KvSummaryPairs{{u"Sheet", u"B-202"}}));
  EXPECT_EQ(readBytes(path).substr(0, 6), "AC1015");
  KvSummaryPairs pairs{{u"Client", u""}, {u"Sheet", u""}};
  ASSERT_TRUE(COdDbOpt().getCustomSummaryInfo(path.GetString(), pairs));
  EXPECT_EQ(pairs[0].second, CString(u"Tarvo"));
  EXPECT_EQ(pairs[1].second, CString(u"B-202"));
#if !defined(_WIN32)
  // The checks above have already run by this point; without node only the independent reading is
  // left out and the test is reported as skipped.
  if (std::system("command -v node > /dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
  const char* cache = std::getenv("KV_CACHE_DIR");
  const char* home = std::getenv("HOME");
  // KV_CACHE_DIR wins when set. Otherwise a HOME of /home/u gives /home/u/.cache/tarvo/dwgref, and
  // an unset HOME counts as empty instead of passing null to std::string.
  const std::string dwgref =
      cache ? std::string(cache) + "/dwgref" : std::string(home ? home : "") + "/.cache/tarvo/dwgref";
  const std::string script = std::string(KV_DWGBRIDGE_TEST_DATA) + "/dwg_summary.mjs";
  // The single quotes keep paths with spaces whole in the shell, and 2>&1 brings the script's
  // error messages into the text shown when a check fails.
  const std::string seen =
      outputOf("node '" + script + "' '" + kvtest::FsPath(path).string() + "' '" + dwgref + "' 2>&1");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(seen.rfind("error=0\n1=DWGPROPS COOKIE\n2=Saved title\n", 0), 0u) << seen;
  // Each pair is stored as key=value under its own code, in the order added. The line "302==" is
  // therefore a pair with an empty key and an empty value.
  EXPECT_NE(seen.find("\n300=Client=Tarvo\n301=Sheet=B-202\n302==\n"), std::string::npos) << seen;
#endif
}

}  // namespace

namespace {

constexpr double kQuarterTurn = KvConst::kHalfPi;

TEST_F(BridgeEndToEnd, AMultiLineTextFollowsAMatrixByTheKitsRules) {
  KcDbMText text;
  text.setLocation(KcGePoint3d(10, 0, 0));
  text.setTextHeight(2.5);
  text.setWidth(40);
  text.setContents(u"Two\\Plines");
  // A quarter turn about (0, 0, 0), then twice the size: each value checked against the same
  // transform worked out by hand.
  const KcGeMatrix3d matrix = KcGeMatrix3d::scaling(2.0) * KcGeMatrix3d::rotation(kQuarterTurn, KcGeVector3d::kZAxis);
  ASSERT_TRUE(COdDbOpt().MTextTransformBy(&text, matrix));
  // The right-hand factor acts first: (10, 0, 0) turns to (0, 10, 0) and is then doubled to (0,
  // 20, 0). The height goes from 2.5 to 5 and the width from 40 to 80, while the turn leaves both
  // alone.
  EXPECT_NEAR(text.location().x, 0.0, 1e-9);
  EXPECT_NEAR(text.location().y, 20.0, 1e-9);
  EXPECT_NEAR(text.rotation(), kQuarterTurn, 1e-9);
  EXPECT_NEAR(text.textHeight(), 5.0, 1e-9);
  EXPECT_NEAR(text.width(), 80.0, 1e-9);
  // The paragraph code inside the text must come through unchanged; the matrix affects placement
  // and size only.
  EXPECT_EQ(text.contents(), CString(u"Two\\Plines"));
  EXPECT_FALSE(COdDbOpt().MTextTransformBy(nullptr, matrix));
}

}  // namespace

namespace {

// Returns a null handle if the table, the name or the record cannot be reached, as well as for a
// record that has no handle.
KcDbHandle programRegAppHandle(KcDbDatabase& db, const XCHAR* name) {
  KcDbSymbolTablePointer<KcDbRegAppTable> table(&db, KcDb::kForRead);
  KcDbObjectId id;
  KcDbHandle handle;
  if (table.openStatus() == Kcad::eOk && table->getAt(name, id) == Kcad::eOk) {
    // The table yields only an id; the record itself must be opened before it can be asked for its
    // handle.
    KcDbObjectPointer<KcDbObject> record(id, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      record->getAcDbHandle(handle);
    }
  }
  return handle;
}

TEST_F(BridgeEndToEnd, HandlesAreKeptOnlyWhenTheContentAsksAndTheSwitchComesBack) {
  OdDbDatabasePtr kit = newKitDatabase();
  kit->newRegApp(u"HANDLED_APP");
  const CString path = m_folder.file(u"handles.dxf");
  writeDxf(kit.get(), path);
  // The switch has to be on beforehand, or finding it on after each read would say nothing about
  // its being restored.
  ASSERT_TRUE(Kv::IsSupportEntHandle());
  struct Case {
    std::int32_t content;
    bool handled;
  };
  // The two contents differ only in bit 0x2, so that bit alone decides whether the file's handles
  // are kept.
  for (const Case& c : {Case{0x1, false}, Case{0x3, true}}) {
    SCOPED_TRACE(c.content);
    KcDbDatabase db(true, true);
    ASSERT_EQ(readThroughLibrary(db, path, c.content), Kcad::eOk);
    // For 0x1 the handle must be null (true equals !false); for 0x3 it must be set (false equals
    // !true).
    EXPECT_EQ(programRegAppHandle(db, u"HANDLED_APP").isNull(), !c.handled);
    EXPECT_TRUE(Kv::IsSupportEntHandle());
  }
}

TEST_F(BridgeEndToEnd, ATimeOutDuringTheOpenAndAFailedImportAreReported) {
  OdDbDatabasePtr kit = newKitDatabase();
  const CString path = m_folder.file(u"late.dxf");
  writeDxf(kit.get(), path);
  KvOutTimeControl timeOut(0, true);
  // The limit is 0, and the pause makes sure that measurable time has passed before the read
  // starts, even on a coarse clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  KcDbDatabase db(true, true);
  // The file itself is valid and the other arguments match those of readThroughLibrary, so the
  // time-out control is what makes this read fail.
  EXPECT_EQ(db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr, false,
                                     &timeOut),
            Kcad::eInvalidInput);
  EXPECT_EQ(Kv::ErrObj().Get(), published(u"打开文件超时"));

  unsigned long background = 0;
  EXPECT_FALSE(COdDbOpt().ImportDWF(&db, path.GetString(), &background));
  // The import's message has replaced the time-out text, so the error object speaks for the latest
  // failure.
  EXPECT_EQ(Kv::ErrObj().Get(), published(u"导入dwf文件失败.."));
}

}  // namespace
