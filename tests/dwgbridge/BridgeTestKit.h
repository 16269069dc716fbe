// Shared helpers of the bridge's tests: the bridge brought up once for the program (as the drawing
// library's loader does, through Init), small drawings written with the kit, and the shared samples.
#pragma once

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kit/OdDb.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdStreamBuf.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bridgetest {

//! Loads the bridge for the whole program and unloads it at the end.
class BridgeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ArxBuiltInClasses::registerAll();
    ASSERT_TRUE(Init());
  }
  void TearDown() override { Uninit(); }
};

//! The program entities of `block`, in order.
inline std::vector<KcDbObjectId> entitiesOf(const KcDbObjectId& block) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (record.openStatus() != Kcad::eOk || record->newIterator(it) != Kcad::eOk) {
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

inline OdDbHostAppServices* host() { return CKvDwg50App::instance().hostServices(); }

//! A new kit database with the default contents.
inline OdDbDatabasePtr newKitDatabase() { return host()->createDatabase(true, OdDb::kEnglish); }

//! Writes `db` as an AC1015 ASCII DXF file at `path`.
inline void writeDxf(OdDbDatabase* db, const CString& path) {
  OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, OdDb::vAC1015);
  std::string bytes(static_cast<std::size_t>(stream->length()), '\0');
  stream->rewind();
  if (!bytes.empty()) {
    stream->getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  }
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  out << bytes;
}

inline std::string readBytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeBytes(const CString& path, const std::string& bytes) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  out << bytes;
}

//! One sample drawing of the shared manifest: its path and whether the independent reader needed
//! its recovery mode.
struct Sample {
  std::string file;
  CString path;
  bool recover = false;
};

//! Every DXF of the shared samples; empty when they were not found at configure time.
inline std::vector<Sample> sampleDxfs() {
  std::vector<Sample> samples;
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    return samples;
  }
  std::ifstream manifest(root + "/MANIFEST.tsv");
  std::string line;
  std::getline(manifest, line);
  while (std::getline(manifest, line)) {
    std::vector<std::string> cols;
    std::stringstream row(line);
    for (std::string col; std::getline(row, col, '\t');) {
      cols.push_back(col);
    }
    if (cols.size() < 3 || cols[0].size() < 4 || cols[0].substr(cols[0].size() - 4) != ".dxf") {
      continue;
    }
    samples.push_back({cols[0], kvtest::FromFsPath(root + "/" + cols[0]), cols[2] == "recover"});
  }
  return samples;
}

}  // namespace bridgetest
