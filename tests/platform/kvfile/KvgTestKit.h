// Shared pieces of the .kvg module's tests: the bridge and the module brought up for the program
// (natively their Init, on Windows loaded by name as the control's start-up does), the shared
// samples, and the drawing's objects by handle and its model-space drawing for comparisons.
#pragma once

#include "kvfile/KvFileImp.h"
#include "kvfile/KvgDatabaseWriter.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvProcessFiles.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kvgtest {

class ModulesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ArxBuiltInClasses::registerAll();
#if defined(_WIN32)
    ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
    ASSERT_TRUE(IKvFile::AtuoLoad());
#else
    ASSERT_TRUE(Init());
    ASSERT_TRUE(KvFileModule::Init());
#endif
    ASSERT_EQ(IKvFile::registered(), &KvFileImp::instance());
  }
  void TearDown() override {
#if defined(_WIN32)
    IKvFile::UnLoad();
    IOdbd2::UnLoadOdbd();
#else
    KvFileModule::Uninit();
    Uninit();
#endif
  }
};

//! Every DWG and DXF of the shared manifests (paths), empty without the samples.
inline std::vector<CString> samples() {
  std::vector<CString> paths;
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    return paths;
  }
  for (const char* manifest : {"/MANIFEST.tsv", "/MANIFEST-DWG.tsv"}) {
    std::ifstream in(root + manifest);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      const std::string file = line.substr(0, line.find('\t'));
      if (file.size() > 4) {
        paths.push_back(kvtest::FromFsPath(root + "/" + file));
      }
    }
  }
  return paths;
}

inline Kcad::ErrorStatus readDrawing(KcDbDatabase& db, const CString& path) {
  return db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                  nullptr);
}

//! Every object's entry (class, owner, place, record and side record) by handle.
inline std::map<KcDbHandle, Kvg::ObjectEntry> objectsOf(KcDbDatabase& db) {
  std::map<KcDbHandle, Kvg::ObjectEntry> objects;
  for (Kvg::ObjectEntry& entry : KvgDatabaseWriter::collect(&db).objects) {
    const KcDbHandle handle = entry.handle;
    objects.emplace(handle, std::move(entry));
  }
  return objects;
}

inline std::vector<KcDbObjectId> modelEntities(KcDbDatabase& db) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return ids;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  return ids;
}

//! Per model-space entity its class and what it draws (a block reference's nesting address and the
//! draw order's handles left out, as in the control's tests).
inline std::vector<std::string> drawingOf(KcDbDatabase& db) {
  std::vector<std::string> dump;
  for (const KcDbObjectId& id : modelEntities(db)) {
    std::string name;
    {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (entity.openStatus() != Kcad::eOk) {
        continue;
      }
      name = CString(entity->isA()->name()).ToUtf8().GetString();
    }
    std::string drawn = kvtest::drawText(db, id);
    for (const char* part : {" stack="}) {
      for (std::size_t at = drawn.find(part); at != std::string::npos; at = drawn.find(part, at)) {
        drawn.erase(at, drawn.find_first_of("\n ", at + 1) - at);
      }
    }
    dump.push_back(name + "\n" + drawn);
  }
  return dump;
}

inline std::string fileBytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const CString& path, const std::string& bytes) {
  std::ofstream(kvtest::FsPath(path), std::ios::binary) << bytes;
}

}  // namespace kvgtest
