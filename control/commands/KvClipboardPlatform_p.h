// The platform half of the clipboard: the block of the format "KV_CLIPBOARDDATA_FORMAT" on the
// system clipboard. Natively a process-wide store stands in for the system clipboard.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>
#include <vector>

namespace KvClipboardPlatform {
//! The block of the control's format; empty when the clipboard cannot be opened or holds none. The
//! clipboard is closed again.
std::vector<std::uint8_t> ReadBlock(HWND owner);
//! Empties the clipboard and puts `block` on it; nothing when it cannot be opened.
void WriteBlock(HWND owner, const std::vector<std::uint8_t>& block);
}  // namespace KvClipboardPlatform
