// The clipboard on Windows: the control's registered format as another process sees it, a block of
// another process naming a file outside the temporary folder refused, a newer version ignored.
#include "control/commands/KvClipboard.h"

#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

UINT Format() { return ::RegisterClipboardFormatW(L"KV_CLIPBOARDDATA_FORMAT"); }

//! Puts a block on the clipboard as another process would.
void PutRaw(std::int32_t version, const wchar_t* path) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 1028);
  auto* bytes = static_cast<std::uint8_t*>(::GlobalLock(memory));
  std::memset(bytes, 0, 1028);
  std::memcpy(bytes, &version, 4);
  std::memcpy(bytes + 4, path, std::wcslen(path) * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  ::SetClipboardData(Format(), memory);
  ::CloseClipboard();
}

TEST(ClipboardWinTest, TheBlockIsOnTheSystemClipboardInTheControlsFormat) {
  const CString path = Kv::GetTempPathW() + u"~kv$clipboardfile7.kvg";
  KvClipboard().PutFileName(path);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HANDLE data = ::GetClipboardData(Format());
  ASSERT_NE(data, nullptr);
  EXPECT_GE(::GlobalSize(data), 1028u);
  const auto* bytes = static_cast<const std::uint8_t*>(::GlobalLock(data));
  std::int32_t version = 0;
  std::memcpy(&version, bytes, 4);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(CString(reinterpret_cast<const char16_t*>(bytes + 4)), path);
  ::GlobalUnlock(data);
  ::CloseClipboard();
  EXPECT_EQ(KvClipboard().GetFileName(), path);
}

TEST(ClipboardWinTest, ABlockOfAnotherProcessIsTrustedOnlyForAClipboardDrawing) {
  PutRaw(1, L"C:\\windows\\win.ini");
  EXPECT_EQ(KvClipboard().GetFileName(), CString(u"C:\\windows\\win.ini"));
  EXPECT_TRUE(KvClipboard().GetExistingFileName().IsEmpty()) << "outside the temporary folder";
  PutRaw(2, L"C:\\temp\\~kv$clipboardfile1.kvg");
  EXPECT_TRUE(KvClipboard().GetFileName().IsEmpty()) << "a newer version is ignored";
}

}  // namespace
