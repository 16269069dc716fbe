// Fuzz entry for toolbar, menu and context-menu files: whatever the rows, each reader answers a status
// without touching memory outside them, and whatever it accepts names only plain files and nests no
// deeper than the limit.
#include "control/window/KvBarFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckSource(const KvIconSource& source) {
  Check(source.kind == KvIconSource::kHeader || KvBarFiles::IsPlainFileName(source.name));
}

void CheckNodes(const std::vector<KvMenuNode>& nodes, int depth) {
  Check(depth <= KvBarFiles::kMaxMenuDepth);
  for (const KvMenuNode& node : nodes) {
    if (node.type == KvMenuNode::kItem) {
      Check(node.item != nullptr);
      CheckSource(node.item->source);
    }
    CheckNodes(node.children, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStringArray rows;
  CString line;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      rows.Add(line.Trim());
      line.Empty();
      continue;
    }
    line += static_cast<XCHAR>(data[i]);
  }
  KvBarFileRules rules;
  rules.isRegistered = [](const CString& command) { return command.GetLength() % 2 == 0; };

  KvBarFileHeader header;
  CString name;
  ToolBarInfo info;
  if (KvBarFiles::ParseToolBarRows(rows, u"C:\\bars\\fuzz.kvt", rules, header, name, info) == KvBarFileStatus::kOk) {
    Check(!info.buttons.empty() && !name.IsEmpty());
    for (const auto& button : info.buttons) {
      CheckSource(button->source);
    }
  }
  Check(header.module.IsEmpty() || KvBarFiles::IsPlainFileName(header.module) || info.buttons.empty());
  KvMenuFile menu;
  if (KvBarFiles::ParseMenuRows(rows, rules, menu) == KvBarFileStatus::kOk) {
    Check(!menu.menus.empty());
    CheckNodes(menu.menus, 1);
  }
  KvMenuFile popup;
  if (KvBarFiles::ParsePopupRows(rows, rules, popup) == KvBarFileStatus::kOk) {
    Check(popup.menus.size() == 1);
    CheckNodes(popup.menus, 1);
  }
  return 0;
}
