// Fuzz entry: saved bar values and shortcut tables (both come from the application profile). The first
// byte picks the reader; what a reader accepts must write back to the same bytes.
#include "afx/cmdbars/KvBarsFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const BYTE* body = data + 1;
  const size_t bytes = size - 1;
  if (data[0] & 1) {
    std::vector<kvbars::SavedShortcut> table;
    if (kvbars::ReadShortcuts(body, bytes, &table)) {
      const std::vector<BYTE> again = kvbars::WriteShortcuts(table);
      if (again.size() != bytes || !std::equal(again.begin(), again.end(), body)) std::abort();
    }
    return 0;
  }
  kvbars::SavedBar bar;
  if (kvbars::ReadBar(body, bytes, &bar)) {
    // The visible and group flags are read as bytes and written as 0 or 1: compare the normalised form.
    const std::vector<BYTE> once = kvbars::WriteBar(bar);
    kvbars::SavedBar again;
    if (!kvbars::ReadBar(once.data(), once.size(), &again) || kvbars::WriteBar(again) != once) std::abort();
    if (once.size() != bytes || again.controls.size() != bar.controls.size()) std::abort();
  }
  return 0;
}
