// Fuzz entry for the command-alias rows: whatever the text, reading them answers without touching
// memory outside it, every alias is stored upper-cased, and every alias names a command that the
// command-information map lists it under.
#include "drawing/document/KvQuickCommand.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStringArray rows;
  CString line;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      line.Trim();
      if (!line.IsEmpty()) {
        rows.Add(line);
      }
      line.Empty();
      continue;
    }
    line += static_cast<XCHAR>(data[i]);
  }
  KvAliasMap aliases;
  KvCommandInfoMap info;
  KvCommandGroupMap groups;
  KvQuickCommand::readCommandRows(rows, aliases, &info, &groups);
  for (const auto& [alias, command] : aliases) {
    CString upper = alias;
    upper.MakeUpper();
    if (upper != alias || alias.IsEmpty()) {
      std::abort();
    }
    const auto found = info.find(command);
    if (found == info.end() || found->second.empty() ||
        std::find(found->second.begin() + 1, found->second.end(), alias) == found->second.end()) {
      std::abort();
    }
  }
  return 0;
}
