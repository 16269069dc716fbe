// Fuzz entry for the list-text parser and the row-table reader. The first byte picks a code page
// (low bits) and what the rest is (top bit): one list text, or the bytes of a row-table file whose
// rows are then parsed. Every item is read back and sub-lists are parsed in turn.
#include "base/CBiaoWJ.h"
#include "base/CStrList.h"
#include "base/KvBaseDll.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace {

void Walk(const CString& text, std::uint32_t cp, int depth) {
  const int count = CStrList::GetCount(text, cp);
  for (int i = -1; i <= count + 1 && i < 256; ++i) {
    const CString item = CStrList::GetAt(text, i, false, cp);
    CStrList::GetAt(text, i, true, cp);
    if (depth < 3 && !item.IsEmpty() && item[0] == u'(') Walk(item, cp, depth + 1);
  }
  CStrList::GetAt(text, 1 << 30, true, cp);  // a far index must answer at once
  CStrList list(text);
  list.SetCodePage(cp);
  list.GetIntAt(0);
  list.GetDoubleAt(count > 0 ? count - 1 : 0);
}

// One scratch file per process, so that parallel fuzzing jobs do not share it; removed at exit.
struct ScratchFileHolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kvbase-rows-fuzz-" + std::to_string(std::random_device{}()) + ".txt");
  ~ScratchFileHolder() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

const std::filesystem::path& ScratchFile() {
  static const ScratchFileHolder holder;
  return holder.path;
}

CString ToKvPath(const std::filesystem::path& p) {
#if defined(_WIN32)
  const std::wstring w = p.wstring();
  return CString(reinterpret_cast<const char16_t*>(w.c_str()), static_cast<int>(w.size()));
#else
  const std::string u = p.string();
  return CString::FromUtf8(u.c_str(), static_cast<int>(u.size()));
#endif
}

void ReadRows(const uint8_t* data, size_t size, std::uint32_t cp) {
  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Kv::SetAppCodePage(cp);
  CStringArray rows;
  if (CBiaoWJ::Read(ToKvPath(ScratchFile()), rows))
    for (int i = 0; i < rows.GetSize() && i < 64; ++i) Walk(rows[i], cp, 1);
  Kv::SetAppCodePage(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const std::uint32_t kPages[] = {936, 950, 65001, 1252};
  const std::uint32_t cp = kPages[data[0] % 4];
  if (data[0] & 0x80) {
    ReadRows(data + 1, size - 1, cp);
  } else {
    Walk(CString::FromAnsi(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1), cp), cp, 0);
  }
  return 0;
}
