// The read and save wrappers: the partial retry, the error texts, and saves that replace a drawing
// only once the new one is whole.
#include "dwgbridge/KvDwgFileIO.h"

#include "kernel/core/KvKernelT.h"

#include "afx/test/AppFixture.h"
#include "afx/test/DebugCapture.h"
#include "afx/test/WaitCursorProbe.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/testing/KitFaults.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#  include <sys/resource.h>

#  include <csignal>
#endif

namespace {

using bridgetest::newKitDatabase;
using bridgetest::readBytes;
using bridgetest::writeBytes;
using bridgetest::writeDxf;

class BridgeFileIO : public ::testing::Test {
 protected:
  //! A small drawing with one application name of its own.
  CString smallDrawing(const XCHAR* name) {
    OdDbDatabasePtr db = newKitDatabase();
    db->newRegApp(u"BRIDGE_TEST_APP");
    const CString path = m_folder.file(name);
    writeDxf(db.get(), path);
    return path;
  }

  bool read(const CString& path, OdDbDatabasePtr& db, CString& error, bool partial = false) {
    return KvDwgReadFile(path, nullptr, db, error, 64, true, nullptr, nullptr, 0, partial);
  }

  KitFaultsScope m_faults;
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvBridgeIO")};
};

TEST_F(BridgeFileIO, AFailedFullReadIsRetriedOnceAsAPartialRead) {
  const CString path = smallDrawing(u"retry.dxf");
  KitFaults::refuse("readFile.full", {}, eBadDxfSequence);
  OdDbDatabasePtr db;
  CString error;
  ASSERT_TRUE(read(path, db, error));
  EXPECT_FALSE(db->getRegAppTableId().isNull());
  EXPECT_EQ(KitFaults::calls("readFile.full"), 1);
  EXPECT_EQ(KitFaults::calls("readFile.partial"), 1);

  // Both attempts refused: the partial read's message is the error, after the file's name; no third
  // attempt.
  KitFaults::reset();
  KitFaults::refuse("readFile.full", {}, eBadDxfSequence);
  KitFaults::refuse("readFile.partial", {}, eDwgObjectImproperlyRead);
  OdDbDatabasePtr none;
  EXPECT_FALSE(read(path, none, error));
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(KitFaults::calls("readFile.partial"), 1);
  EXPECT_FALSE(error.IsEmpty());
  CString expected;
  expected.Format(u"读取文件%s失败,详细信息:%s", path.GetString(),
                  OdError(eDwgObjectImproperlyRead).description().c_str());
  EXPECT_EQ(error, expected);
}

TEST_F(BridgeFileIO, ADamagedFileReadsOnThePartialAttempt) {
  const CString path = smallDrawing(u"damaged.dxf");
  std::string bytes = readBytes(path);
  // The drawing's end cut off: a full read refuses it, a recovery read keeps what precedes the cut.
  bytes.resize(bytes.size() * 9 / 10);
  writeBytes(path, bytes);
  OdDbDatabasePtr db;
  CString error;
  EXPECT_TRUE(read(path, db, error)) << error.ToUtf8().GetString();
  EXPECT_EQ(KitFaults::calls("readFile.full"), 1);
  EXPECT_EQ(KitFaults::calls("readFile.partial"), 1);
}

TEST_F(BridgeFileIO, EachReadAttemptShowsTheApplicationsWaitCursor) {
  const CString path = smallDrawing(u"wait.dxf");
  {
    afx::test::AppFixture app;
    afx::test::WaitCursorProbe probe;
    OdDbDatabasePtr db;
    CString error;
    ASSERT_TRUE(read(path, db, error));
    EXPECT_EQ(probe.begins(), 1);
    // A refused read and its partial retry: two attempts, the cursor ended after each.
    KitFaults::refuse("readFile.full", {}, eBadDxfSequence);
    KitFaults::refuse("readFile.partial", {}, eBadDxfSequence);
    OdDbDatabasePtr none;
    EXPECT_FALSE(read(path, none, error));
    EXPECT_EQ(probe.begins(), 3);
    EXPECT_EQ(probe.ends(), 3);
  }
  KitFaults::reset();
  afx::test::AppFixture noApp(afx::test::AppFixture::NoApp);
  afx::test::WaitCursorProbe probe;
  OdDbDatabasePtr db;
  CString error;
  ASSERT_TRUE(read(path, db, error));
  EXPECT_EQ(probe.begins(), 0);
}

TEST_F(BridgeFileIO, ReadFailuresInTheSystemsWording) {
  OdDbDatabasePtr db;
  CString error;
  const CString missing = m_folder.file(u"missing.dxf");
  EXPECT_FALSE(read(missing, db, error));
  EXPECT_FALSE(error.IsEmpty());

  // A user break gives no kit text: the read names the file.
  const CString path = smallDrawing(u"break.dxf");
  KitFaults::refuse("readFile.full", {}, eUserBreak);
  KitFaults::refuse("readFile.partial", {}, eUserBreak);
  EXPECT_FALSE(read(path, db, error));
  CString expected;
  expected.Format(u"读取文件%s失败", path.GetString());
  EXPECT_EQ(error, expected);
  EXPECT_EQ(KitFaults::calls("readFile.partial"), 1);
}

TEST_F(BridgeFileIO, SavingOverADrawingReplacesItOnlyWhenTheNewOneIsWhole) {
  const CString target = m_folder.file(u"plan.dxf");
  writeBytes(target, "the old drawing");
  // Leftovers of earlier saves are stepped over and left alone.
  writeBytes(target + u"1.tmp", "leftover");
  OdDbDatabasePtr db = newKitDatabase();
  db->newRegApp(u"SAVED_APP");
  CString error;
  ASSERT_TRUE(KvDwgSaveFile(target, db.get(), error, nullptr, OdDb::vAC1015, OdDb::kDxf, false, nullptr, nullptr))
      << error.ToUtf8().GetString();
  EXPECT_NE(readBytes(target).find("SAVED_APP"), std::string::npos);
  EXPECT_EQ(readBytes(target + u"1.tmp"), "leftover");
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"2.tmp")));

  // A write that fails part way leaves the old drawing whole and no temporary file behind.
  writeBytes(target, "the old drawing");
  KitFaults::refuse("writeFile", {}, eFileAccessErr);
  afx::test::DebugCapture debug;
  EXPECT_FALSE(KvDwgSaveFile(target, db.get(), error, nullptr, OdDb::vAC1015, OdDb::kDxf, false, nullptr, nullptr));
  EXPECT_EQ(readBytes(target), "the old drawing");
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"2.tmp")));
  CString expected;
  expected.Format(u"保存文件%s失败,详细信息:", target.GetString());
  EXPECT_EQ(error.Find(expected), 0) << error.ToUtf8().GetString();
  EXPECT_TRUE(debug.contains(u"Audit : ok.") || debug.contains(u"Audit error"));
}

// The data that does not reach the disk (a close the system refuses, a disk that takes no more) leaves
// the old drawing whole, and the text names that cause rather than a target that could not be replaced.
TEST_F(BridgeFileIO, AWriteTheDiskRefusesNamesItsCause) {
  const CString target = m_folder.file(u"plan.dxf");
  OdDbDatabasePtr db = newKitDatabase();
  CString error;
  CString held;
  held.Format(u"保存文件%s失败,详细信息:%s", target.GetString(), u"该文件只读或被其它程序占用");
  for (const char* step : {"OdFileStream::flushToDisk", "OdFileStream::close"}) {
    SCOPED_TRACE(step);
    writeBytes(target, "the old drawing");
    KitFaults::reset();
    KitFaults::refuse(step, {}, eFileAccessErr);
    EXPECT_FALSE(KvDwgSaveFile(target, db.get(), error, nullptr, OdDb::vAC1015, OdDb::kDxf, false, nullptr, nullptr));
    EXPECT_NE(error, held);
    CString expected;
    expected.Format(u"保存文件%s失败,详细信息:File access error", target.GetString());
    EXPECT_EQ(error, expected) << error.ToUtf8().GetString();
    EXPECT_EQ(readBytes(target), "the old drawing");
    EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"1.tmp")));
  }
  KitFaults::reset();
#if !defined(_WIN32)
  // A file size limit stands in for a full disk: the system's own reason reaches the text.
  writeBytes(target, "the old drawing");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved4k =
      KvDwgSaveFile(target, db.get(), error, nullptr, OdDb::vAC1015, OdDb::kDxf, false, nullptr, nullptr);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved4k);
  EXPECT_NE(error.Find(u"File too large"), -1) << error.ToUtf8().GetString();
  EXPECT_EQ(readBytes(target), "the old drawing");
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"1.tmp")));
#endif
}

#if defined(_WIN32)
// Windows only: there an open file cannot be replaced (natively a rename replaces it anyway).
TEST_F(BridgeFileIO, ADrawingAnotherProgramHoldsOpenIsLeftWholeAndTheReasonSaid) {
  const CString target = m_folder.file(u"held.dxf");
  writeBytes(target, "held by another program");
  OdDbDatabasePtr db = newKitDatabase();
  CString error;
  {
    std::ofstream holder(kvtest::FsPath(target), std::ios::app);
    ASSERT_TRUE(holder.is_open());
    EXPECT_FALSE(KvDwgSaveFile(target, db.get(), error, nullptr, OdDb::vAC1015, OdDb::kDxf, false, nullptr, nullptr));
  }
  CString expected;
  expected.Format(u"保存文件%s失败,详细信息:%s", target.GetString(), u"该文件只读或被其它程序占用");
  EXPECT_EQ(error, expected);
  EXPECT_EQ(readBytes(target), "held by another program");
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"1.tmp")));
}
#endif

TEST_F(BridgeFileIO, SavingToANewPathAndToMemory) {
  OdDbDatabasePtr db = newKitDatabase();
  db->newRegApp(u"SAVED_APP");
  const CString target = m_folder.file(u"new.dxf");
  CString error;
  ASSERT_TRUE(KvDwgSaveFile(target, db.get(), error, u"", OdDb::vAC1015, OdDb::kDxf, false, nullptr, nullptr));
  const std::string file = readBytes(target);
  EXPECT_NE(file.find("SAVED_APP"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"1.tmp")));

  void* block = nullptr;
  long size = 0;
  ASSERT_TRUE(KvDwgSaveFile(u"", db.get(), error, nullptr, OdDb::vAC1015, OdDb::kDxf, false, &block, &size));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(block), static_cast<std::size_t>(size)), file);
  std::free(block);
}

// No protected file can be written (the format's protection is not publicly described): a save that
// asks for a password fails with that reason, DWG and DXF alike, to a file or to memory; it writes no
// file and leaves an old one whole. A protected file reads with the same reason; a plain one reads.
TEST_F(BridgeFileIO, PasswordsAreRefusedWithTheirReasonAndNothingIsWritten) {
  OdDbDatabasePtr db = newKitDatabase();
  struct Case {
    const XCHAR* name;
    int type;
    int version;
    bool oldFile;
  };
  const Case cases[] = {{u"plan.dwg", OdDb::kDwg, OdDb::vAC1018, true},
                        {u"new.dwg", OdDb::kDwg, OdDb::vAC1015, false},
                        {u"plan.dxf", OdDb::kDxf, OdDb::vAC1015, true}};
  for (const Case& c : cases) {
    const CString target = m_folder.file(c.name);
    SCOPED_TRACE(target.ToUtf8().GetString());
    if (c.oldFile) {
      writeBytes(target, "the old drawing");
    }
    CString error;
    EXPECT_FALSE(KvDwgSaveFile(target, db.get(), error, u"240315", c.version, c.type, false, nullptr, nullptr));
    CString expected;
    expected.Format(u"保存文件%s失败,详细信息:password-protected drawings are not supported", target.GetString());
    EXPECT_EQ(error, expected);
    if (c.oldFile) {
      EXPECT_EQ(readBytes(target), "the old drawing");
    } else {
      EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target)));
    }
    EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(target + u"1.tmp")));
    void* block = nullptr;
    long size = 0;
    EXPECT_FALSE(KvDwgSaveFile(u"", db.get(), error, u"x", c.version, c.type, false, &block, &size));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 0);
  }

  const std::string plain = readBytes(CString(KV_KIT_DWG_CORPUS u"/minimal_ac1018.dwg"));
  ASSERT_GT(plain.size(), 0x20u);
  std::string locked = plain;
  locked[0x18] = 1;  // the file header's flag of enciphered data
  const CString plainPath = m_folder.file(u"plain.dwg");
  const CString lockedPath = m_folder.file(u"locked.dwg");
  writeBytes(plainPath, plain);
  writeBytes(lockedPath, locked);
  OdDbDatabasePtr read;
  CString error;
  EXPECT_TRUE(KvDwgReadFile(plainPath, nullptr, read, error, 64, true, nullptr, nullptr, 0, false));
  for (const XCHAR* password : {static_cast<const XCHAR*>(nullptr), u"240315"}) {
    OdDbDatabasePtr none;
    EXPECT_FALSE(KvDwgReadFile(lockedPath, nullptr, none, error, 64, true, password, nullptr, 0, false));
    CString expected;
    expected.Format(u"读取文件%s失败,详细信息:password-protected drawings are not supported", lockedPath.GetString());
    EXPECT_EQ(error, expected);
  }
}

}  // namespace
