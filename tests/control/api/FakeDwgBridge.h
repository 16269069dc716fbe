// A stand-in DWG bridge for the control's file tests: registered for its lifetime in place of the one
// loaded (if any); a file save writes "DWG v<version>" to the path (or a broken part and failure when
// told), a memory save hands out three bytes, every read is refused.
#pragma once

#include "drawing/database/KvFormatLibraries.h"

#include "tests/support/KvTestPaths.h"

#include <fstream>
#include <string>
#include <vector>

namespace kvtest {

//! A stand-in DWG bridge: a file save writes "DWG v<version>" (or fails when told), a memory save
//! hands out three bytes.
//! Writes the bytes to the file `path`.
inline void WriteBytes(const CString& path, const std::string& bytes) {
  std::ofstream out(FsPath(path), std::ios::binary);
  out << bytes;
}

class FakeBridge : public IOdbd2, public IOdbdCommon {
 public:
  FakeBridge() : m_previous(IOdbd2::registered()) { IOdbd2::Init(this); }
  ~FakeBridge() override { IOdbd2::Init(m_previous); }
  FakeBridge(const FakeBridge&) = delete;
  FakeBridge& operator=(const FakeBridge&) = delete;

  CBitmap* preview(const XCHAR*) override { return nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase*, const XCHAR*, int, bool, const XCHAR*, Kcad::ReadContent, const std::uint8_t*,
                         long, bool, const XCHAR*, KvOutTimeControl*) override {
    return Kcad::eInvalidInput;
  }
  IOdbdCommon* common() override { return this; }

  Kcad::ErrorStatus saveToMemory(KcDbDatabase*, std::uint8_t*& buffer, long& length, void*, const XCHAR*,
                                 KcDb::KcDbDwgVersion version, KcDb::SaveType) override {
    versions.push_back(version);
    static std::uint8_t bytes[3] = {'A', 'C', '1'};
    buffer = bytes;
    length = 3;
    return Kcad::eOk;
  }
  Kcad::ErrorStatus saveToFile(KcDbDatabase*, const XCHAR* path, void*, const XCHAR*, KcDb::KcDbDwgVersion version,
                               KcDb::SaveType) override {
    versions.push_back(version);
    paths.emplace_back(path);
    if (fail) {
      WriteBytes(path, "half");  // a broken write leaves a part behind
      return Kcad::eInvalidInput;
    }
    WriteBytes(path, "DWG v" + std::to_string(version));
    return Kcad::eOk;
  }
  Kcad::ErrorStatus reserved() override { return Kcad::eOk; }
  void releaseObject(void*) override {}
  bool exportDwf(KcDbDatabase*, const XCHAR*) override { return false; }
  bool importDwf(KcDbDatabase*, const XCHAR*, unsigned long*) override { return false; }
  bool exportPdf(KcDbDatabase*, const XCHAR*, const KvPdfExportOptions&) override { return false; }
  bool mtextTransformBy(KcDbMText*, const KcGeMatrix3d&) override { return false; }
  void ocsToWcsMatrix(KcGeMatrix3d&, const KcGeVector3d&) override {}
  bool getCustomSummaryInfo(const XCHAR*, KvSummaryPairs&) override { return false; }
  bool setCustomSummaryInfo(const XCHAR*, const KvSummaryPairs&) override { return false; }
  bool customCall(int, void*, void*) override { return false; }

  bool fail = false;
  std::vector<KcDb::KcDbDwgVersion> versions;
  std::vector<CString> paths;

 private:
  IOdbd2* m_previous;
};

}  // namespace kvtest
