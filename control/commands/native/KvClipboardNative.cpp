// The clipboard natively: a store of the process stands in for the system clipboard.
#include "control/commands/KvClipboardPlatform_p.h"

namespace KvClipboardPlatform {

namespace {
std::vector<std::uint8_t>& Store() {
  static std::vector<std::uint8_t> block;
  return block;
}
}  // namespace

std::vector<std::uint8_t> ReadBlock(HWND /*owner*/) { return Store(); }

void WriteBlock(HWND /*owner*/, const std::vector<std::uint8_t>& block) { Store() = block; }

}  // namespace KvClipboardPlatform
