// Fuzz entry of the product's read path: a drawing's bytes (DXF, ASCII or binary, or DWG; the kit tells
// them apart) read from memory through the drawing library's file entry point and the bridge into a
// program database, as a host opens a drawing. A drawing that reads is saved through the bridge to memory,
// as DXF and as DWG, and each saved drawing must read back. Any input may be refused; none may crash,
// leave a sanitizer report, throw out of the library or give a saved drawing that does not read.
#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

//! Everything a read can carry, as a host reads (a plain read, and a recovery read when that fails).
constexpr std::int32_t kReadAll = 0x01FFFF;
//! The kit's save types and the one DWG version it writes.
constexpr int kSaveDwg = 0;
constexpr int kSaveDxf = 1;
constexpr int kVersionAC1015 = 23;
//! Larger inputs only slow the fuzzer down.
constexpr std::size_t kMaxInput = std::size_t{1} << 22;

bool readFromMemory(KcDbDatabase& db, const std::uint8_t* data, std::size_t size) {
  return db.GetImp()->readDwgFile(u"", 64, true, nullptr, false, kReadAll, data, static_cast<long>(size), nullptr,
                                  false, nullptr) == Kcad::eOk;
}

//! Saves `db` to memory as `type` and reads the result back; a save refused is fine, a saved drawing
//! that does not read back is the fault.
void saveAndReread(KcDbDatabase& db, int type) {
  std::uint8_t* memory = nullptr;
  long length = 0;
  if (db.saveAs(u"", nullptr, nullptr, kVersionAC1015, static_cast<KcDb::SaveType>(type), &memory, &length) !=
          Kcad::eOk ||
      !memory) {
    std::free(memory);
    return;
  }
  KcDbDatabase back(true, true);
  const bool reread = readFromMemory(back, memory, static_cast<std::size_t>(length));
  std::free(memory);
  if (!reread) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    ArxBuiltInClasses::registerAll();
    return Init();
  }();
  if (!ready || size == 0 || size > kMaxInput) {
    return 0;
  }
  KcDbDatabase db(true, true);
  if (!readFromMemory(db, data, size)) {
    return 0;
  }
  saveAndReread(db, kSaveDxf);
  saveAndReread(db, kSaveDwg);
  return 0;
}
