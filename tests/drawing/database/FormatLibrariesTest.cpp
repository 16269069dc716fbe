// The format libraries and the file entry points: loading the stand-in modules (built beside the
// test program under the real library names), the wrappers with and without a library, and which
// library a read goes to (container signature, DWG version, the newer-bridge switch, the DXF retry).
#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvDxfOpt.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/database/KvInteriorAssert.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/startup/ArxBuiltInClasses.h"
#include "geometry/KcGeMatrix3d.h"

#include "afx/core/afxhost.h"
#include "base/KvError.h"
#include "base/KvProcessFiles.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

//! What one stand-in library was asked and answers.
struct Script {
  Kcad::ErrorStatus answer = Kcad::eOk;
  int reads = 0;
  CString path;
  void* context = nullptr;
  KvOutTimeControl* timeOut = nullptr;
  bool interiorDuringRead = false;
  bool refuseInit = false;
  //! Also adds a line under this small handle (0: none).
  std::uint32_t smallHandle = 0;
  KcDbObjectId smallLine;
};

//! A read that adds one line (10 x 4 from the origin) to the model space, also when it then fails.
Kcad::ErrorStatus fakeRead(Script& script, KcDbDatabase* database, const XCHAR* path) {
  ++script.reads;
  script.path = path ? path : u"";
  script.interiorDuringRead = KvInteriorAssert::IsInterior();
  kvtest::appendEntity(database->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 4, 0)));
  if (script.smallHandle != 0) {
    KcDbObjectPointer<KcDbBlockTableRecord> model(database->modelSpace(), KcDb::kForWrite);
    KcDbHandle handle(script.smallHandle, 0);
    auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
    EXPECT_EQ(model->GetBlockImp()->appendAcDbEntity(script.smallLine, line, &handle), Kcad::eOk);
    line->close();
  }
  return script.answer;
}

class FakeCommon : public IOdbdCommon {
 public:
  Kcad::ErrorStatus saveToMemory(KcDbDatabase*, std::uint8_t*&, long&, void*, const XCHAR*,
                                 KcDb::KcDbDwgVersion version, KcDb::SaveType) override {
    ++memorySaves;
    savedVersion = version;
    return saveAnswer;
  }
  Kcad::ErrorStatus saveToFile(KcDbDatabase*, const XCHAR*, void*, const XCHAR*, KcDb::KcDbDwgVersion version,
                               KcDb::SaveType) override {
    ++fileSaves;
    savedVersion = version;
    return saveAnswer;
  }
  Kcad::ErrorStatus reserved() override { return Kcad::eOk; }
  void releaseObject(void*) override {}
  bool exportDwf(KcDbDatabase*, const XCHAR*) override { return true; }
  bool importDwf(KcDbDatabase* database, const XCHAR* path, unsigned long* result) override {
    if (result) {
      *result = 7;
    }
    return fakeRead(dwf, database, path) == Kcad::eOk;
  }
  bool exportPdf(KcDbDatabase*, const XCHAR*, const KvPdfExportOptions&) override { return true; }
  bool mtextTransformBy(KcDbMText*, const KcGeMatrix3d&) override { return true; }
  void ocsToWcsMatrix(KcGeMatrix3d& matrix, const KcGeVector3d&) override {
    matrix.setToTranslation(KcGeVector3d(1, 2, 3));
  }
  //! Answers the key "Author" only.
  bool getCustomSummaryInfo(const XCHAR*, KvSummaryPairs& pairs) override {
    for (auto& pair : pairs) {
      if (pair.first == u"Author") {
        pair.second = u"Ada";
      }
    }
    return true;
  }
  bool setCustomSummaryInfo(const XCHAR*, const KvSummaryPairs&) override { return true; }
  bool customCall(int kind, void*, void*) override { return kind == 1; }

  int memorySaves = 0;
  int fileSaves = 0;
  KcDb::KcDbDwgVersion savedVersion = 0;
  Kcad::ErrorStatus saveAnswer = Kcad::eOk;
  Script dwf;
};

class FakeOdbd2 : public IOdbd2 {
 public:
  CBitmap* preview(const XCHAR*) override { return nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int, bool, const XCHAR*, Kcad::ReadContent,
                         const std::uint8_t*, long, bool, const XCHAR*, KvOutTimeControl* timeOut) override {
    script.timeOut = timeOut;
    if (script.answer != Kcad::eOk) {
      // The file did not read: the bridge fails before anything moves into the drawing.
      ++script.reads;
      script.path = path ? path : u"";
      return script.answer;
    }
    // As the bridge does once the file has read: a shown drawing makes way for it.
    database->GetImp()->ClearForIncomingRead();
    return fakeRead(script, database, path);
  }
  IOdbdCommon* common() override { return &shared; }
  Script script;
  FakeCommon shared;
};

class FakeOdbdNew : public IOdbdNew {
 public:
  CBitmap* preview(const XCHAR*) override { return nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int, bool, const XCHAR*, Kcad::ReadContent,
                         const std::uint8_t*, long, bool, const XCHAR*) override {
    return fakeRead(script, database, path);
  }
  IOdbdCommon* common() override { return &shared; }
  Script script;
  FakeCommon shared;
};

class FakeOdbdNew2 : public IOdbdNew2 {
 public:
  void releaseState() override { ++released; }
  CBitmap* preview(const XCHAR*) override { return nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int, bool, const XCHAR*, Kcad::ReadContent,
                         const std::uint8_t*, long, bool, const XCHAR*, void* context) override {
    script.context = context;
    return fakeRead(script, database, path);
  }
  Kcad::ErrorStatus importPdf(KcDbDatabase* database, const XCHAR* path, int) override {
    return fakeRead(pdf, database, path);
  }
  bool pdfProperties(const XCHAR*, int* value) override {
    *value = 4;
    return true;
  }
  IOdbdCommon* common() override { return &shared; }
  Script script;
  Script pdf;
  FakeCommon shared;
  int released = 0;
};

class FakeKvFile : public IKvFile {
 public:
  CBitmap* preview(const XCHAR*) override { return nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, const XCHAR*, const std::uint8_t*, long) override {
    if (crash) {
      throw std::runtime_error("module failure");
    }
    if (!database) {
      ++checks;  // the database asks whether the file reads before it gives up its drawing
      return script.answer;
    }
    return fakeRead(script, database, path);
  }
  Kcad::ErrorStatus save(KcDbDatabase*, const XCHAR*, const XCHAR*, int, std::uint8_t**, long*, bool) override {
    if (crash) {
      throw std::runtime_error("module failure");
    }
#if defined(_WIN32)
    if (fault) {
      volatile int* volatile target = nullptr;
      *target = 1;
    }
#endif
    return saveAnswer;
  }
  Kcad::ErrorStatus reserved() override { return Kcad::eOk; }
  bool hasPassword(const XCHAR*) override { return true; }
  Script script;
  int checks = 0;
  Kcad::ErrorStatus saveAnswer = Kcad::eOk;
  //! The module fails inside both calls.
  bool crash = false;
  //! Windows: the module's write faults (writes through a null pointer).
  bool fault = false;
};

class FakeKvDxf : public IKvDxf {
 public:
  Kcad::ErrorStatus readDxf(KcDbDatabase* database, const XCHAR* path) override {
    return fakeRead(script, database, path);
  }
  Kcad::ErrorStatus writeDxf(KcDbDatabase*, const XCHAR*) override { return writeAnswer; }
  Kcad::ErrorStatus reserved() override { return Kcad::eOk; }
  Script script;
  Kcad::ErrorStatus writeAnswer = Kcad::eOk;
};

struct Fakes {
  FakeOdbd2 dwg;
  FakeOdbdNew dwgNew;
  FakeOdbdNew2 dwgNew2;
  FakeKvFile file;
  FakeKvDxf dxf;
};
Fakes* g_fakes = nullptr;

extern "C" bool formatTestHook(const char* module, int event) {
  const std::string name = module;
  Fakes& f = *g_fakes;
  const bool init = event == 1;
  if (name == "KvDwg52") {
    init ? IOdbd2::Init(&f.dwg) : IOdbd2::Uinit();
    return !f.dwg.script.refuseInit;
  }
  if (name == "KvDwgNew52") {
    if (init && f.dwgNew.script.refuseInit) {
      return false;
    }
    init ? IOdbdNew::Init(&f.dwgNew) : IOdbdNew::Uinit();
    return true;
  }
  if (name == "KvDwgNew52(202105)") {
    init ? IOdbdNew2::Init(&f.dwgNew2) : IOdbdNew2::Uinit();
    return true;
  }
  if (name == "KvFile52") {
    init ? IKvFile::Init(&f.file) : IKvFile::Uinit();
    return true;
  }
  if (name == "KvDxf52") {
    init ? IKvDxf::Init(&f.dxf) : IKvDxf::Uinit();
    return true;
  }
  return false;
}

void setEnvironment(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  if (value[0] == 0) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
#endif
}

void unloadAll() {
  IOdbd2::UnLoadOdbd();
  IOdbdNew::UnLoadOdbd();
  IOdbdNew2::UnLoadOdbd();
  IKvFile::UnLoad();
  IKvDxf::UnLoad();
}

int lineCount(KcDbDatabase& db) {
  KcDbObjectPointer<KcDbBlockTableRecord> model(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* raw = nullptr;
  model->newIterator(raw);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  int count = 0;
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    count += KcDbObjectPointer<KcDbLine>(id, KcDb::kForRead).openStatus() == Kcad::eOk ? 1 : 0;
  }
  return count;
}

class FormatLibrariesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    m_saved = ArxData::current()->switches();
    unloadAll();
    // The stand-ins live in their own folder beside the program, apart from the real libraries.
    KvFormatLibraryFolder::SetForTests(Kv::GetDllPath() + u"\\" KV_ARX_TEST_FORMAT_FOLDER);
    g_fakes = &m_fakes;
    setHook(true);
    m_db = std::make_unique<KcDbDatabase>();
  }

  void TearDown() override {
    m_db.reset();
    unloadAll();
    setHook(false);
    KvFormatLibraryFolder::SetForTests(CString());
    g_fakes = nullptr;
    ArxData::current()->switches() = m_saved;
  }

  static void setHook(bool on) {
    char text[32] = "";
    if (on) {
      std::snprintf(text, sizeof text, "%llx",
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&formatTestHook)));
    }
    setEnvironment("KV_FORMAT_TEST_HOOK", text);
  }

  //! A file whose first bytes are `head`.
  CString writeFile(const XCHAR* name, const std::string& head) {
    const CString path = m_folder.file(name);
    std::ofstream out(kvtest::FsPath(path), std::ios::binary);
    out << head << std::string(128, ' ');
    return path;
  }

  static std::string kvgHead() {
    std::string bytes;
    for (const char16_t unit : std::u16string(u"Tarvo File")) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    bytes += std::string(2, '\0');
    return bytes + std::string(64 - bytes.size(), 'x');
  }

  Kcad::ErrorStatus readDwg(const CString& path, const XCHAR* webPath = nullptr) {
    return m_db->GetImp()->readDwgFile(path.GetString(), 0, false, u"", false, 0, nullptr, 0, webPath, false, nullptr);
  }

  Fakes m_fakes;
  ArxSwitches m_saved;
  std::unique_ptr<KcDbDatabase> m_db;
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvFormats")};
};

TEST_F(FormatLibrariesTest, LoadingRunsInitOnceAndUnloadingUnregisters) {
  EXPECT_EQ(IOdbd2::registered(), nullptr);
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  EXPECT_NE(IOdbd2::s_hOdbdLib, nullptr);
  EXPECT_EQ(IOdbd2::registered(), &m_fakes.dwg);
  // Loaded already: true at once.
  EXPECT_TRUE(IOdbd2::AtuoLoadOdbd());
  IOdbd2::UnLoadOdbd();
  EXPECT_EQ(IOdbd2::s_hOdbdLib, nullptr);
  EXPECT_EQ(IOdbd2::registered(), nullptr);

  // The newest bridge releases its state when it is unregistered.
  ASSERT_TRUE(IOdbdNew2::AtuoLoadOdbd());
  IOdbdNew2::UnLoadOdbd();
  EXPECT_EQ(m_fakes.dwgNew2.released, 1);

  // A library whose Init refuses stays loaded and unregistered; the next load answers true.
  m_fakes.dwgNew.script.refuseInit = true;
  EXPECT_FALSE(IOdbdNew::AtuoLoadOdbd());
  EXPECT_NE(IOdbdNew::s_hOdbdNewLib, nullptr);
  EXPECT_EQ(IOdbdNew::registered(), nullptr);
  EXPECT_TRUE(IOdbdNew::AtuoLoadOdbd());
  EXPECT_FALSE(COdDbOptNew().isLoaded());
}

TEST_F(FormatLibrariesTest, WrappersWithoutLibraryAnswerNotLoaded) {
  COdDbOpt bridge;
  EXPECT_EQ(bridge.readDwgFile(m_db.get(), u"a.dwg", 0, false, u"", 0, nullptr, 0, false, u"", nullptr),
            Kcad::eInvalidInput);
  EXPECT_EQ(bridge.saveAs(m_db.get(), u"a.dwg", nullptr, u"", 409, KcDb::kR13Save), Kcad::eInvalidInput);
  EXPECT_FALSE(bridge.ExportDWF(m_db.get(), u"a.dwf"));
  EXPECT_FALSE(bridge.customCall(1, nullptr, nullptr));
  EXPECT_TRUE(bridge.GetOCSToWCSMatrix(KcGeVector3d::kZAxis).isEqualTo(KcGeMatrix3d()));
  KvSummaryPairs pairs{{u"Author", u"kept"}};
  EXPECT_FALSE(bridge.getCustomSummaryInfo(u"a.dwg", pairs));
  EXPECT_TRUE(pairs[0].second == u"kept");

  CKvFileOpt file;
  EXPECT_EQ(file.readFile(m_db.get(), u"a.kvg", u"", nullptr, 0), 3268);
  EXPECT_GE(Kv::ErrObj().Get().Find(u"KvFile50.dll"), 0);
  EXPECT_EQ(file.saveAs(m_db.get(), u"a.kvg", u"", 1, nullptr, nullptr, false), 3268);
  EXPECT_FALSE(file.IsHavePassword(u"a.kvg"));
  EXPECT_EQ(KvDxfOpt().readDxfFile(m_db.get(), u"a.dxf"), Kcad::eInvalidInput);
  EXPECT_EQ(KvDxfOpt().writeDxfFile(m_db.get(), u"a.dxf"), Kcad::eInvalidInput);
}

TEST_F(FormatLibrariesTest, BridgeWrapperForwardsAndGuardsTheRead) {
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  COdDbOpt bridge;
  EXPECT_EQ(bridge.readDwgFile(m_db.get(), u"a.dwg", 0, false, u"", 0, nullptr, 0, false, u"",
                               reinterpret_cast<KvOutTimeControl*>(this)),
            Kcad::eOk);
  EXPECT_TRUE(m_fakes.dwg.script.interiorDuringRead);
  EXPECT_FALSE(KvInteriorAssert::IsInterior());
  EXPECT_EQ(m_fakes.dwg.script.timeOut, reinterpret_cast<KvOutTimeControl*>(this));
  // A buffer without a length pointer saves to the file; a list of ids is refused.
  std::uint8_t* buffer = nullptr;
  long length = 0;
  EXPECT_EQ(bridge.saveAs(m_db.get(), u"a.dwg", nullptr, u"", 409, KcDb::kR13Save, &buffer, nullptr), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwg.shared.fileSaves, 1);
  EXPECT_EQ(bridge.saveAs(m_db.get(), u"a.dwg", nullptr, u"", 409, KcDb::kR13Save, &buffer, &length), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwg.shared.memorySaves, 1);
  int ids = 0;
  EXPECT_EQ(bridge.saveAs(m_db.get(), u"a.dwg", nullptr, &ids, u"", 409, KcDb::kR13Save), Kcad::eInvalidInput);
  // Only answered summary values replace the caller's.
  KvSummaryPairs pairs{{u"Author", u"old"}, {u"Other", u"kept"}};
  EXPECT_TRUE(bridge.getCustomSummaryInfo(u"a.dwg", pairs));
  EXPECT_TRUE(pairs[0].second == u"Ada");
  EXPECT_TRUE(pairs[1].second == u"kept");
  KcGeMatrix3d expected;
  expected.setToTranslation(KcGeVector3d(1, 2, 3));
  EXPECT_TRUE(bridge.GetOCSToWCSMatrix(KcGeVector3d::kZAxis).isEqualTo(expected));
}

TEST_F(FormatLibrariesTest, ReadDwgFileChoosesTheLibrary) {
  const CString old = writeFile(u"old.dwg", "AC1027");
  const CString recent = writeFile(u"recent.dwg", "AC1032");
  const CString container = writeFile(u"box.dwg", kvgHead());
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  ASSERT_TRUE(IKvFile::AtuoLoad());

  // An older drawing goes to the bridge; the read leaves it unmodified with the web path.
  m_db->setModifyed(true);
  EXPECT_EQ(readDwg(old, u"http://x/old.dwg"), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwg.script.reads, 1);
  EXPECT_EQ(lineCount(*m_db), 1);
  EXPECT_FALSE(m_db->isModifyed());
  EXPECT_TRUE(m_db->GetImp()->webPath() == u"http://x/old.dwg");

  // A drawing of version 32 or later goes to the newer bridge, which is loaded on demand...
  EXPECT_EQ(readDwg(recent), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwgNew.script.reads, 1);
  EXPECT_EQ(m_fakes.dwg.script.reads, 1);
  EXPECT_EQ(lineCount(*m_db), 1);  // the earlier content was replaced
  // ...and so does every drawing while the switch asks for it.
  ArxData::current()->switches().m_bUseNewTeigha = true;
  EXPECT_EQ(readDwg(old), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwgNew.script.reads, 2);
  ArxData::current()->switches().m_bUseNewTeigha = false;

  // A container goes to the container module whatever its name says, also through the public face.
  EXPECT_EQ(readDwg(container), Kcad::eOk);
  EXPECT_EQ(m_fakes.file.script.reads, 1);
  EXPECT_EQ(m_fakes.dwg.script.reads, 1);
  EXPECT_EQ(m_db->readDwgFile(container.GetString(), 0, false, u"", 0), Kcad::eOk);
  EXPECT_EQ(m_fakes.file.script.reads, 2);
  EXPECT_EQ(m_db->readDwgFile(old.GetString(), 0, false, u"", 0), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwg.script.reads, 2);
}

TEST_F(FormatLibrariesTest, RecentDrawingFallsBackToTheBridgeWhenTheNewerOneCannotLoad) {
  const CString recent = writeFile(u"recent.dwg", "AC1032");
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  m_fakes.dwgNew.script.refuseInit = true;
  EXPECT_EQ(readDwg(recent), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwg.script.reads, 1);
  EXPECT_EQ(m_fakes.dwgNew.script.reads, 0);
}

TEST_F(FormatLibrariesTest, DxfRetryAndFailedReads) {
  const CString dxf = writeFile(u"plan.DXF", "0\nSECTION");
  const CString dwg = writeFile(u"plan.dwg", "AC1027");
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  ASSERT_TRUE(IKvDxf::AtuoLoad());
  m_fakes.dwg.script.answer = Kcad::eInvalidInput;

  // Without the switch the bridge's failure stands; what it added is dropped again.
  EXPECT_EQ(readDwg(dxf), Kcad::eInvalidInput);
  EXPECT_EQ(m_fakes.dxf.script.reads, 0);
  EXPECT_EQ(lineCount(*m_db), 0);
  EXPECT_FALSE(m_db->isModifyed());

  ArxData::current()->switches().m_bUseMyDxfRead = true;
  EXPECT_EQ(readDwg(dxf), Kcad::eOk);
  EXPECT_EQ(m_fakes.dxf.script.reads, 1);
  EXPECT_EQ(lineCount(*m_db), 1);  // the DXF module's line only
  // A failing .dwg keeps the bridge's status.
  EXPECT_EQ(readDwg(dwg), Kcad::eInvalidInput);
  EXPECT_EQ(m_fakes.dxf.script.reads, 1);
  EXPECT_EQ(lineCount(*m_db), 0);
}

TEST_F(FormatLibrariesTest, ReadWithoutAnyLibraryKeepsTheDrawing) {
  const CString dwg = writeFile(u"plan.dwg", "AC1027");
  const CString container = writeFile(u"box.kvg", kvgHead());
  setHook(false);  // the libraries load but none starts
  kvtest::appendEntity(m_db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)));
  m_db->setModifyed(true);
  EXPECT_EQ(readDwg(dwg), Kcad::eInvalidInput);
  EXPECT_EQ(readDwg(container), 3268);
  EXPECT_EQ(m_db->GetImp()->MyReadDxfFile(u"a.dxf"), Kcad::eInvalidInput);
  EXPECT_EQ(m_db->GetImp()->readPdfFile(u"a.pdf", 0), Kcad::eInvalidInput);
  EXPECT_EQ(m_db->GetImp()->readDwfFile(u"a.dwf", false, nullptr), Kcad::eNothingDone);
  EXPECT_EQ(lineCount(*m_db), 1);
  EXPECT_TRUE(m_db->isModifyed());
}

TEST_F(FormatLibrariesTest, OtherEntryPoints) {
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  ASSERT_TRUE(IKvFile::AtuoLoad());
  ASSERT_TRUE(IKvDxf::AtuoLoad());
  KcDbDatabaseImp* imp = m_db->GetImp();
  int context = 0;
  EXPECT_EQ(imp->asyncReadDwgFile(u"a.dwg", 0, false, u"", false, 0, nullptr, 0, nullptr, false, nullptr, &context),
            Kcad::eOk);
  EXPECT_EQ(m_fakes.dwgNew2.script.context, &context);
  EXPECT_EQ(imp->readPdfFile(u"a.pdf", 0), Kcad::eOk);
  EXPECT_EQ(m_fakes.dwgNew2.pdf.reads, 2) << "the page is tried in a scratch drawing first";
  std::uint32_t dwfResult = 0;
  EXPECT_EQ(imp->readDwfFile(u"a.dwf", false, &dwfResult), Kcad::eOk);
  EXPECT_EQ(dwfResult, 7u);
  m_fakes.dwg.shared.dwf.answer = Kcad::eInvalidInput;
  EXPECT_EQ(imp->readDwfFile(u"a.dwf", false, &dwfResult), Kcad::eNothingDone);

  // Saving to memory leaves the modified flags; to a file clears them; the DXF write leaves them.
  m_db->setModifyed(true);
  EXPECT_EQ(imp->writeKvFile(u"a.kvg", 0, u"", 1, nullptr, nullptr, true), Kcad::eOk);
  EXPECT_TRUE(m_db->isModifyed());
  EXPECT_EQ(imp->MyWriteDxfFile(u"a.dxf"), Kcad::eOk);
  EXPECT_TRUE(m_db->isModifyed());
  EXPECT_EQ(imp->writeKvFile(u"a.kvg", 0, u"", 1, nullptr, nullptr, false), Kcad::eOk);
  EXPECT_FALSE(m_db->isModifyed());
  m_fakes.file.saveAnswer = static_cast<Kcad::ErrorStatus>(12);
  EXPECT_EQ(imp->writeKvFile(u"a.kvg", 0, u"", 1, nullptr, nullptr, false), 12);
  EXPECT_GE(Kv::ErrObj().Get().Find(u"a.kvg"), 0);
}

// The document showing a database names the file last read or written to a file. A failed read
// leaves the drawing as it was: its entities, the file it names and its modified flag; so does a read
// that nothing could start.
TEST_F(FormatLibrariesTest, ReadsAndWritesNameTheDocumentsFile) {
  const CString dwg = writeFile(u"plan.dwg", "AC1027");
  const CString container = writeFile(u"box.dwg", kvgHead());
  const CString dxf = writeFile(u"plan.dxf", "0\nSECTION");
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  ASSERT_TRUE(IKvFile::AtuoLoad());
  ASSERT_TRUE(IKvDxf::AtuoLoad());
  KvDocArx doc;
  KcDbDatabase* db = doc.DataBase();
  KcDbDatabaseImp* imp = db->GetImp();
  const auto read = [imp](const CString& path) {
    return imp->readDwgFile(path.GetString(), 0, false, u"", false, 0, nullptr, 0, nullptr, false, nullptr);
  };
  const CString earlier(u"earlier.dwg");

  struct Case {
    const char* what;
    Kcad::ErrorStatus answer;
    bool expectNamed;
  };
  for (const Case& c : {Case{"bridge read", Kcad::eOk, true}, Case{"failed bridge read", Kcad::eInvalidInput, false}}) {
    SCOPED_TRACE(c.what);
    doc.SetFileName(earlier);
    db->setModifyed(true);
    m_fakes.dwg.script.answer = c.answer;
    EXPECT_EQ(read(dwg), c.answer);
    EXPECT_EQ(doc.FileName(), c.expectNamed ? dwg : earlier);
    EXPECT_EQ(lineCount(*db), 1) << "the line read, and kept by the failed read";
    EXPECT_EQ(db->isModifyed(), !c.expectNamed);
  }
  m_fakes.dwg.script.answer = Kcad::eOk;

  // A container read through the drawing entry point and a DXF read name their files too.
  doc.SetFileName(earlier);
  EXPECT_EQ(read(container), Kcad::eOk);
  EXPECT_EQ(m_fakes.file.script.reads, 1);
  EXPECT_EQ(doc.FileName(), container);
  EXPECT_EQ(imp->MyReadDxfFile(dxf.GetString()), Kcad::eOk);
  EXPECT_EQ(doc.FileName(), dxf);
  m_fakes.dxf.script.answer = Kcad::eInvalidInput;
  EXPECT_EQ(imp->MyReadDxfFile(dxf.GetString()), Kcad::eInvalidInput);
  EXPECT_EQ(doc.FileName(), dxf);

  // Writes: to memory or failing leave the name; to a file they record it.
  doc.SetFileName(earlier);
  EXPECT_EQ(imp->writeKvFile(u"mem.kvg", 0, u"", 1, nullptr, nullptr, true), Kcad::eOk);
  EXPECT_EQ(doc.FileName(), earlier);
  m_fakes.file.saveAnswer = static_cast<Kcad::ErrorStatus>(12);
  EXPECT_EQ(imp->writeKvFile(u"bad.kvg", 0, u"", 1, nullptr, nullptr, false), 12);
  EXPECT_EQ(doc.FileName(), earlier);
  m_fakes.file.saveAnswer = Kcad::eOk;
  EXPECT_EQ(imp->writeKvFile(u"saved.kvg", 0, u"", 1, nullptr, nullptr, false), Kcad::eOk);
  EXPECT_EQ(doc.FileName(), CString(u"saved.kvg"));
  m_fakes.dxf.writeAnswer = Kcad::eInvalidInput;
  EXPECT_EQ(imp->MyWriteDxfFile(u"bad.dxf"), Kcad::eInvalidInput);
  EXPECT_EQ(doc.FileName(), CString(u"saved.kvg"));
  m_fakes.dxf.writeAnswer = Kcad::eOk;
  db->setModifyed(true);
  EXPECT_EQ(imp->MyWriteDxfFile(u"out.dxf"), Kcad::eOk);
  EXPECT_EQ(doc.FileName(), CString(u"out.dxf"));
  EXPECT_TRUE(db->isModifyed());

  // Nothing can start the read: the drawing and the name it came from stay.
  doc.SetFileName(earlier);
  unloadAll();
  setHook(false);
  EXPECT_EQ(read(dwg), Kcad::eInvalidInput);
  EXPECT_EQ(doc.FileName(), earlier);
  EXPECT_TRUE(db->isModifyed());
}

// Saving a drawing goes through the DWG bridge: without it nothing changes (3); a save to a file
// names the document's file and clears the modified flags, one to memory only clears the flags, one
// that keeps the state changes neither, and a failed one nothing. Version 409 is the default one.
TEST_F(FormatLibrariesTest, SaveAsGoesThroughTheBridge) {
  KvDocArx doc;
  KcDbDatabase* db = doc.DataBase();
  const CString earlier(u"earlier.dwg");
  doc.SetFileName(earlier);
  db->setModifyed(true);
  EXPECT_EQ(db->saveAs(u"none.dwg", nullptr, nullptr, 409, KcDb::kR13Save), Kcad::eInvalidInput);
  EXPECT_EQ(doc.FileName(), earlier);
  EXPECT_TRUE(db->isModifyed());

  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  FakeCommon& bridge = m_fakes.dwg.shared;
  Kv::setDefaultDwgVersion(27);
  std::uint8_t* data = nullptr;
  long length = 0;
  struct Case {
    const char* what;
    const XCHAR* path;
    KcDb::KcDbDwgVersion version;
    bool toMemory;
    bool keepState;
    Kcad::ErrorStatus answer;
    KcDb::KcDbDwgVersion savedVersion;
    const XCHAR* nameAfter;
    bool modifiedAfter;
  } const cases[] = {
      {"failed save", u"bad.dwg", 25, false, false, static_cast<Kcad::ErrorStatus>(12), 25, u"earlier.dwg", true},
      {"kept state", u"kept.dwg", 409, false, true, Kcad::eOk, 27, u"earlier.dwg", true},
      {"to memory", u"mem.dwg", 409, true, false, Kcad::eOk, 27, u"earlier.dwg", false},
      {"to a file", u"saved.dwg", 23, false, false, Kcad::eOk, 23, u"saved.dwg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->setModifyed(true);
    bridge.saveAnswer = c.answer;
    bridge.savedVersion = 0;
    EXPECT_EQ(db->saveAs(c.path, nullptr, nullptr, c.version, KcDb::kR13Save, c.toMemory ? &data : nullptr,
                         c.toMemory ? &length : nullptr, c.keepState),
              c.answer);
    EXPECT_EQ(bridge.savedVersion, c.savedVersion);
    EXPECT_EQ(doc.FileName(), CString(c.nameAfter));
    EXPECT_EQ(db->isModifyed(), c.modifiedAfter);
  }
  EXPECT_EQ(bridge.memorySaves, 1);
  EXPECT_EQ(bridge.fileSaves, 3);
}

// A module failing inside the container read or write ends the call with 3 and a debug line.
TEST_F(FormatLibrariesTest, KvgModuleFailureBecomesAnErrorStatus) {
  ASSERT_TRUE(IKvFile::AtuoLoad());
  m_fakes.file.crash = true;
  std::vector<CString> texts;
  const AfxDebugOutputSink previous = AfxSetDebugOutputSink([&texts](const CString& text) { texts.push_back(text); });
  const Kcad::ErrorStatus written = m_db->writeKvFile(u"a.kvg", 0, u"", 1, nullptr, nullptr, false);
  const Kcad::ErrorStatus read = m_db->readKvFile(u"a.kvg", u"");
  AfxSetDebugOutputSink(previous);
  EXPECT_EQ(written, Kcad::eInvalidInput);
  EXPECT_EQ(read, Kcad::eInvalidInput);
  const auto saw = [&texts](const CString& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
  EXPECT_TRUE(saw(u"Tarvo异常修复,KcDbDatabase::writeKvFile"));
  EXPECT_TRUE(saw(u"Tarvo异常修复,KcDbDatabase::readKvFile"));
  m_fakes.file.crash = false;
  EXPECT_EQ(m_db->writeKvFile(u"a.kvg", 0, u"", 1, nullptr, nullptr, true), Kcad::eOk);
#if defined(_WIN32)
  // A hardware fault inside the module comes back as 3 when fault recovery is switched on.
  const bool wasOn = Kv::IsEnablePermanentTrySeh();
  Kv::SetEnablePermanentTrySeh(true);
  m_fakes.file.fault = true;
  EXPECT_EQ(m_db->writeKvFile(u"a.kvg", 0, u"", 1, nullptr, nullptr, true), Kcad::eInvalidInput);
  m_fakes.file.fault = false;
  Kv::SetEnablePermanentTrySeh(wasOn);
  EXPECT_EQ(m_db->writeKvFile(u"a.kvg", 0, u"", 1, nullptr, nullptr, true), Kcad::eOk);
#endif
}

TEST_F(FormatLibrariesTest, DxfReadFitsTheViewAndHandlesUndo) {
  ASSERT_TRUE(IKvDxf::AtuoLoad());
  KvUndo* undo = m_db->undoController();
  ASSERT_NE(undo, nullptr);
  undo->SetRecordUndo(true);
  undo->InCmdFlag(u"BEFORE", 0);
  ASSERT_FALSE(undo->UndoDataIsEmpty());

  // A failed read leaves the undo history as it was.
  m_fakes.dxf.script.answer = Kcad::eInvalidInput;
  EXPECT_EQ(KvDxfOpt().readDxfFile(m_db.get(), u"a.dxf"), Kcad::eInvalidInput);
  EXPECT_FALSE(undo->UndoDataIsEmpty());
  EXPECT_TRUE(undo->IsRecordUndo());

  // A successful one empties it and fits the current view to the 10 x 4 line.
  m_fakes.dxf.script.answer = Kcad::eOk;
  EXPECT_EQ(KvDxfOpt().readDxfFile(m_db.get(), u"a.dxf"), Kcad::eOk);
  EXPECT_TRUE(undo->UndoDataIsEmpty());
  EXPECT_TRUE(undo->RedoDataIsEmpty());
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(m_db->GetImp()->SysVar()->GetCurViewportId(), KcDb::kForRead);
  ASSERT_EQ(view.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(view->width(), 10.0);
  EXPECT_DOUBLE_EQ(view->height(), 4.0);
  EXPECT_DOUBLE_EQ(view->centerPoint().x, 5.0);
  EXPECT_DOUBLE_EQ(view->centerPoint().y, 2.0);
}

TEST(KvgSignatureTest, BytesNeedTheTextAndMoreThan64Bytes) {
  std::vector<std::uint8_t> bytes(65, 0);
  const std::u16string text = u"Tarvo File";
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
  EXPECT_TRUE(Kv::IsKvgFile(bytes.data(), 65));
  EXPECT_FALSE(Kv::IsKvgFile(bytes.data(), 64));
  bytes[2 * text.size()] = 'x';  // the terminating zero is part of the signature
  EXPECT_FALSE(Kv::IsKvgFile(bytes.data(), 65));
  EXPECT_FALSE(Kv::IsKvgFile(nullptr, 100));
  EXPECT_FALSE(Kv::IsKvgFile(CString(u"no such file.kvg")));
}

TEST_F(FormatLibrariesTest, ReadContentTwoRenumbersSmallEntityHandles) {
  const CString dwg = writeFile(u"plan.dwg", "AC1027");
  ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
  m_fakes.dwg.script.smallHandle = 0x150;
  auto handleOf = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
    KcDbHandle handle;
    object->getAcDbHandle(handle);
    return handle;
  };
  // Without the request, and with the switch off, the handle stays.
  EXPECT_EQ(m_db->GetImp()->readDwgFile(dwg.GetString(), 0, false, u"", false, 1, nullptr, 0, nullptr, false, nullptr),
            Kcad::eOk);
  EXPECT_EQ(handleOf(m_fakes.dwg.script.smallLine).low(), 0x150u);
  ArxData::current()->switches().m_bCorrectSamllHandle = false;
  EXPECT_EQ(m_db->GetImp()->readDwgFile(dwg.GetString(), 0, false, u"", false, 2, nullptr, 0, nullptr, false, nullptr),
            Kcad::eOk);
  EXPECT_EQ(handleOf(m_fakes.dwg.script.smallLine).low(), 0x150u);
  ArxData::current()->switches().m_bCorrectSamllHandle = true;
  EXPECT_EQ(m_db->GetImp()->readDwgFile(dwg.GetString(), 0, false, u"", false, 2, nullptr, 0, nullptr, false, nullptr),
            Kcad::eOk);
  const KcDbHandle moved = handleOf(m_fakes.dwg.script.smallLine);
  EXPECT_TRUE(moved.high() != 0 || moved.low() > 416u);
  EXPECT_EQ(m_db->GetImp()->GetKcDbHandleTable()->getObjectId(moved), m_fakes.dwg.script.smallLine);
  EXPECT_TRUE(m_db->GetImp()->GetKcDbHandleTable()->getObjectId(KcDbHandle(0x150, 0)).isNull());
}

}  // namespace
