// Damaged copies of every shared sample drawing (DXF and DWG: cut at half and near the end, bytes
// flipped in the middle) read from memory through the drawing library's file entry point, as a host
// opens them. A read may refuse a copy with a reason; one that succeeds is saved through the bridge as
// DXF and as DWG, and each saved drawing reads back. Natively the sanitizers watch every step.
#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"

#include "base/KvError.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kReadAll = 0x01FFFF;

bool readFromMemory(KcDbDatabase& db, const std::string& bytes) {
  return db.GetImp()->readDwgFile(u"", 64, true, nullptr, false, kReadAll,
                                  reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<long>(bytes.size()),
                                  nullptr, false, nullptr) == Kcad::eOk;
}

//! Saved to memory as `type` (0 DWG, 1 DXF) and read back; empty when both went well, else what failed.
std::string saveAndReread(KcDbDatabase& db, int type) {
  std::uint8_t* memory = nullptr;
  long length = 0;
  if (db.saveAs(u"", nullptr, nullptr, 23, static_cast<KcDb::SaveType>(type), &memory, &length) != Kcad::eOk ||
      !memory) {
    std::free(memory);
    return "save refused: " + std::string(Kv::ErrObj().Get().ToUtf8().GetString());
  }
  const std::string saved(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(length));
  std::free(memory);
  KcDbDatabase back(true, true);
  if (!readFromMemory(back, saved)) {
    return "the saved drawing does not read: " + std::string(Kv::ErrObj().Get().ToUtf8().GetString());
  }
  return {};
}

struct Damage {
  const char* name;
  std::string (*apply)(const std::string&);
};

std::string cutAtHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }
std::string cutNearTheEnd(const std::string& bytes) { return bytes.substr(0, bytes.size() * 95 / 100); }
std::string flipped(const std::string& bytes) {
  std::string copy = bytes;
  for (std::size_t i = copy.size() * 2 / 5, k = 0; i < copy.size() && k < 16; i += 211, ++k) {
    copy[i] = static_cast<char>(copy[i] ^ 0x5A);
  }
  return copy;
}

std::vector<std::filesystem::path> sampleFiles() {
  std::vector<std::filesystem::path> files;
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    return files;
  }
  for (const char* folder : {"/dxf", "/dwg"}) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root + folder, ignored)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(BridgeDamagedSamples, EveryDamagedCopyIsReadOrRefusedAndWhatReadsSavesAndReadsBack) {
  const std::vector<std::filesystem::path> files = sampleFiles();
  if (files.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const Damage damages[] = {{"cut at half", cutAtHalf}, {"cut at 95%", cutNearTheEnd}, {"bytes flipped", flipped}};
  for (const std::filesystem::path& file : files) {
    const std::string bytes = bridgetest::readBytes(kvtest::FromFsPath(file.string()));
    for (const Damage& damage : damages) {
      SCOPED_TRACE(file.filename().string() + ", " + damage.name);
      KcDbDatabase db(true, true);
      if (!readFromMemory(db, damage.apply(bytes))) {
        const CString text = Kv::ErrObj().Get();
        EXPECT_GT(text.GetLength(), text.Find(u"错误:") + 3) << "a refusal names its reason";
        // A DWG cut near its end has lost its maps (the object map, and from AC1018 the page and section
        // maps) but its objects are still there: recovery keeps them.
        EXPECT_FALSE(file.extension() == ".dwg" && damage.apply == cutNearTheEnd)
            << "a DWG cut near its end is refused: " << text.ToUtf8().GetString();
        continue;
      }
      EXPECT_EQ(saveAndReread(db, 1), "");
      EXPECT_EQ(saveAndReread(db, 0), "");
    }
  }
}

}  // namespace
