// Fuzz entry for linetype files: the bytes become a .lin file that the file reader lists, and every
// definition it finds (and the whole input as one definition) is parsed into a linetype record in a
// database whose shape-file source knows a shape file only by the first letter of its name.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KvLinetypeFile.h"
#include "drawing/database/KvShapeFiles.h"
#include "drawing/database/fuzz/FuzzScratchFile.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

//! Files whose names begin with "l" or "L" load; every shape is number 7.
struct FakeShapeFiles : IKvShapeFiles {
  std::int32_t GetIdForShxFileName(const XCHAR* name) override { return LoadShxFile(name); }
  std::int32_t LoadShxFile(const XCHAR* name) override { return name && (*name == u'l' || *name == u'L') ? 1 : 0; }
  std::int32_t GetQwmFormSymbolName(std::int32_t fileId, const XCHAR*) override { return fileId == 1 ? 7 : 0; }
};

void parse(const CString& definition, KcDbDatabase& db) {
  std::unique_ptr<KcDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(definition, &db));
  if (record) {
    for (int i = 0; i < record->numDashes(); ++i) {
      (void)record->dashLengthAt(i);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    ArxBuiltInClasses::registerAll();
    static FakeShapeFiles shapes;
    Kv::SetShapeFiles(&shapes);
    return true;
  }();
  (void)registered;
  static const FuzzScratchFile scratch(u"KvLinFuzz");
  if (!scratch.write(data, size)) {
    return 0;
  }
  std::vector<CString> names;
  std::vector<CString> descriptions;
  std::vector<CString> definitions;
  Kv::GetLinetypeFileContent(scratch.name(), names, descriptions, definitions);
  KcDbDatabase db;
  for (const CString& definition : definitions) {
    parse(definition, db);
  }
  parse(CString::FromAnsi(reinterpret_cast<const char*>(data), static_cast<int>(size)), db);
  return 0;
}
