// A preview's packed DIB made into a device-dependent bitmap of the screen.
#include "kvfile/KvgPreview.h"

#include "afx/win/afxgdi.h"

#include <windows.h>

// Has isWholeDib check the bytes first, then finds the pixel rows behind the header and colour
// table and lets GDI make a bitmap for the screen. The new CBitmap takes over the GDI handle and
// passes to the caller.
CBitmap* KvgPreview::toBitmap(const std::uint8_t* data, std::size_t length) {
  if (!isWholeDib(data, length)) {
    return nullptr;
  }
  const auto* info = reinterpret_cast<const BITMAPINFO*>(data);
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const std::size_t colours =
      header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount)) : header.biClrUsed;
  // Uses the same sum as isWholeDib: an 8-bit DIB with a 40-byte header and biClrUsed 0 has its
  // rows at 40 + 256 * 4 = 1064.
  const std::uint8_t* bits = data + header.biSize + colours * sizeof(RGBQUAD);
  HDC screen = GetDC(nullptr);
  HBITMAP handle = CreateDIBitmap(screen, &header, CBM_INIT, bits, info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (!handle) {
    return nullptr;
  }
  auto* bitmap = new CBitmap();
  bitmap->Attach(handle);
  return bitmap;
}
