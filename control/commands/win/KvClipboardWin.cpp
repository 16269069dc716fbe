// The clipboard on Windows: the control's registered clipboard format.
#include "control/commands/KvClipboardPlatform_p.h"

#include "afx/win/afxwin.h"

#include <cstring>

namespace KvClipboardPlatform {

namespace {

// Windows gives the same id for the same name in each process, so copies pass between separate
// hosts. The id is fetched once; 0 means the registration failed, and both callers test for it
// before opening the clipboard.
UINT Format() {
  static const UINT format = ::RegisterClipboardFormatW(L"KV_CLIPBOARDDATA_FORMAT");
  return format;
}

}  // namespace

// An empty block stands for each failure alike: no format, a clipboard held by another window, or
// no data of this format.
std::vector<std::uint8_t> ReadBlock(HWND owner) {
  std::vector<std::uint8_t> block;
  if (Format() == 0 || !::OpenClipboard(owner)) {
    return block;
  }
  if (HANDLE data = ::GetClipboardData(Format())) {
    // GlobalSize may exceed the size asked for at allocation, so the block can be longer than the
    // one written.
    const SIZE_T size = ::GlobalSize(data);
    if (const void* bytes = ::GlobalLock(data)) {
      block.assign(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + size);
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return block;
}

void WriteBlock(HWND owner, const std::vector<std::uint8_t>& block) {
  if (Format() == 0 || !::OpenClipboard(owner)) {
    return;
  }
  ::EmptyClipboard();
  // SetClipboardData needs moveable memory. Once it succeeds the system owns the handle, so it is
  // freed here only on failure.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, block.size());
  void* bytes = memory ? ::GlobalLock(memory) : nullptr;
  if (bytes != nullptr) {
    std::memcpy(bytes, block.data(), block.size());
    ::GlobalUnlock(memory);
    if (::SetClipboardData(Format(), memory) == nullptr) {
      ::GlobalFree(memory);
    }
  } else if (memory != nullptr) {
    ::GlobalFree(memory);
  }
  ::CloseClipboard();
}

}  // namespace KvClipboardPlatform
