// The own DXF module through the database's entry points (MyReadDxfFile, MyWriteDxfFile): every
// shared sample written as DXF and read back, and the written files read by the independent ezdxf
// (natively), which must see as many model-space entities as the module's read; the services the
// module calls back against the variable table.
#include "kvdxf/KvDxfImp.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvProcessFiles.h"

#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Starts the bridge before the DXF module and takes them down in the opposite order. gtest runs
// this once around all tests of the program, and a fatal failure in SetUp keeps every test from
// running.
class ModulesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ArxBuiltInClasses::registerAll();
#if defined(_WIN32)
    ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
    ASSERT_TRUE(IKvDxf::AtuoLoad());
#else
    ASSERT_TRUE(Init());
    ASSERT_TRUE(KvDxfModule::Init());
#endif
    // The registered interface has to be the KvDxfImp singleton, otherwise the entry points would
    // be exercising some other implementation.
    ASSERT_EQ(IKvDxf::registered(), &KvDxfImp::instance());
  }
  void TearDown() override {
#if defined(_WIN32)
    IKvDxf::UnLoad();
    IOdbd2::UnLoadOdbd();
#else
    KvDxfModule::Uninit();
    Uninit();
#endif
  }
};

// gtest takes ownership of the environment, so nothing here may delete it. The variable exists
// only so that its initialiser registers the environment before the tests run.
const ::testing::Environment* const g_modules = ::testing::AddGlobalTestEnvironment(new ModulesEnvironment);

// Takes the first tab-separated column of both manifests. The first getline drops the heading
// line, and a manifest that cannot be opened simply adds no paths.
std::vector<CString> samples() {
  std::vector<CString> paths;
  const std::string root = KV_SHARED_TEST_DATA;
  for (const char* manifest : {"/MANIFEST.tsv", "/MANIFEST-DWG.tsv"}) {
    std::ifstream in(root + manifest);
    std::string line;
    std::getline(in, line);
    // With an empty root the name would be "/MANIFEST.tsv" at the top of the file system, so the
    // root is tested before any line is used.
    while (!root.empty() && std::getline(in, line)) {
      // Without a tab, find gives npos and the whole line is taken. The length test below drops
      // blank lines and names no longer than an extension.
      const std::string file = line.substr(0, line.find('\t'));
      if (file.size() > 4) {
        paths.push_back(kvtest::FromFsPath(root + "/" + file));
      }
    }
  }
  return paths;
}

//! The model-space entities by class.
std::map<std::string, int> modelClasses(KcDbDatabase& db) {
  std::map<std::string, int> classes;
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  // A space that cannot be opened or iterated gives an empty map, which callers see as zero
  // entities and not as an error.
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return classes;
  }
  for (; !it->done(); it->step()) {
    KcDbObject* entity = nullptr;
    if (it->getEntity(entity, KcDb::kForRead) == Kcad::eOk && entity) {
      ++classes[CString(entity->isA()->name()).ToUtf8().GetString()];
      // Each entity is opened by getEntity and has to be closed here before the iterator steps on.
      entity->close();
    }
  }
  // newIterator hands the iterator over to the caller, so it is deleted here.
  delete it;
  return classes;
}

// Adds up the classes, proxies included: 3 lines and 2 circles give 5.
std::size_t modelEntityCount(KcDbDatabase& db) {
  std::size_t count = 0;
  for (const auto& entry : modelClasses(db)) {
    count += static_cast<std::size_t>(entry.second);
  }
  return count;
}

#if !defined(_WIN32)
//! What ezdxf says of each file: its model-space entity count, or the reader's error.
std::map<std::string, std::string> ezdxfCounts(const std::vector<std::string>& files) {
  std::map<std::string, std::string> answers;
  // All files go to one run of the script, each path in single quotes so that the shell keeps
  // spaces in it.
  std::string command = std::string("/usr/bin/python3 ") + KV_KVDXF_EZDXF_COUNTS;
  for (const std::string& file : files) {
    command += " '" + file + "'";
  }
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    return answers;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    const std::size_t tab = text.find('\t');
    if (tab != std::string::npos) {
      // The length runs from the tab to the last character that is no line end. For "f.dxf", a
      // tab, "12" and a newline, the tab is at 5 and the last digit at 7, so 2 characters are
      // taken: "12".
      answers[text.substr(0, tab)] = text.substr(tab + 1, text.find_last_not_of("\r\n") - tab);
    }
  }
  pclose(pipe);
  return answers;
}
#endif

// Each sample passes through three stages: read into db, written as DXF, read into back. The class
// counts of db and back are compared at once, while the entity counts of back are collected for a
// single ezdxf run at the end.
TEST(KvDxfTest, EverySampleIsWrittenAsDxfReadBackAndReadByEzdxf) {
  const std::vector<CString> paths = samples();
  if (paths.empty()) {
    GTEST_SKIP() << "no shared samples";
  }
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvdxftest");
  std::map<std::string, std::size_t> written;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string name = paths[i].ToUtf8().GetString();
    KcDbDatabase db(true, true);
    if (db.GetImp()->readDwgFile(paths[i].GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                 nullptr) != Kcad::eOk) {
      continue;  // the bridge's own tests cover what it cannot read
    }
    CString out;
    // The sample's index keeps the outputs apart until ezdxf reads them; skipped samples leave
    // gaps in the numbering.
    out.Format(u"%s\\out%d.dxf", scratch.path().GetString(), static_cast<int>(i));
    ASSERT_EQ(db.GetImp()->MyWriteDxfFile(out.GetString()), Kcad::eOk) << name;
    KcDbDatabase back(true, true);
    ASSERT_EQ(back.GetImp()->MyReadDxfFile(out.GetString()), Kcad::eOk) << name;
    // A proxy is written as a reference to a block of its parts, or left out without parts (the
    // bridge's write); every other entity comes back as itself.
    std::map<std::string, int> before = modelClasses(db);
    std::map<std::string, int> after = modelClasses(back);
    // Looking up an absent class inserts it with a count of 0. Both classes looked up this way are
    // erased from both maps below, so the insertions cannot disturb the final comparison.
    const int proxies = before["KcDbProxyEntity"];
    const int references = before["KcDbBlockReference"];
    // With 5 references and 2 proxies before, the file read back may hold 5 to 7 references,
    // depending on how many proxies had parts.
    EXPECT_GE(after["KcDbBlockReference"], references) << name;
    EXPECT_LE(after["KcDbBlockReference"], references + proxies) << name;
    for (auto* classes : {&before, &after}) {
      classes->erase("KcDbProxyEntity");
      classes->erase("KcDbBlockReference");
    }
    EXPECT_EQ(after, before) << name;
    // The key is the very path given to ezdxf, because the answers are looked up by it.
    written[kvtest::FsPath(out).string()] = modelEntityCount(back);
  }
  // Unreadable samples are skipped above, so this keeps the test from passing when hardly any were
  // carried: of 9 samples at least 5 must arrive here.
  ASSERT_GT(written.size(), paths.size() / 2);
#if !defined(_WIN32)
  std::vector<std::string> files;
  for (const auto& entry : written) {
    files.push_back(entry.first);
  }
  const std::map<std::string, std::string> answers = ezdxfCounts(files);
  for (const auto& [file, count] : written) {
    const auto answer = answers.find(file);
    ASSERT_NE(answer, answers.end()) << file;
    // Comparing as text also catches a reader's error, which stands in the answer in place of the
    // number.
    EXPECT_EQ(answer->second, std::to_string(count)) << file;
  }
#endif
}

// The missing file is tried even without shared samples; the DWG check needs one and stops after
// the first it finds.
TEST(KvDxfTest, ADwgOrMissingFileIsNoDxf) {
  const std::vector<CString> paths = samples();
  KcDbDatabase db(true, true);
  EXPECT_NE(db.GetImp()->MyReadDxfFile(u"no-such-file.dxf"), Kcad::eOk);
  for (const CString& path : paths) {
    if (path.Right(4).CompareNoCase(u".dwg") == 0) {
      EXPECT_NE(db.GetImp()->MyReadDxfFile(path.GetString()), Kcad::eOk);
      break;
    }
  }
}

TEST(KvDxfTest, TheServicesReachTheDatabasesVariables) {
  KcDbDatabase db(true, true);
  resbuf value{};
  value.restype = 5001;
  value.resval.rreal = 2.5;
  // The value is set under the upper-case name and read under the lower-case one, so the lookup
  // must ignore case.
  EXPECT_EQ(IKvDxf::SetSysVar(u"LTSCALE", &value, &db), KvRb::kRtNorm);
  resbuf read{};
  EXPECT_EQ(IKvDxf::GetSysVar(u"ltscale", &read, &db), KvRb::kRtNorm);
  EXPECT_EQ(read.restype, 5001);
  EXPECT_DOUBLE_EQ(read.resval.rreal, 2.5);
  EXPECT_EQ(IKvDxf::GetSysVar(u"NO_SUCH_VARIABLE", &read, &db), KvRb::kRtError);

  CStringArray names;
  IKvDxf::GetAllSysVarName(names, &db);
  bool found = false;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    found = found || names[i].CompareNoCase(u"LTSCALE") == 0;
  }
  EXPECT_TRUE(found);

  // Pairs of a group code and the type expected for it. Code 40 gives 5001, the type the LTSCALE
  // value carries above, while 310 maps to itself.
  const struct {
    int code;
    int type;
  } codes[] = {{1, 5005}, {10, 5009}, {40, 5001}, {70, 5003}, {90, 5010}, {310, 310}, {330, 5006}, {2000, 5000}};
  for (const auto& c : codes) {
    EXPECT_EQ(IKvDxf::DXFToType(c.code), c.type) << c.code;
  }
}

}  // namespace
