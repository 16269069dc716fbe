// The drawing's preview image taken from a bitmap through GDI: an 8-bit device-independent copy
// with its header and palette, kept only while it stays below 64 KiB.
#include <windows.h>

#include "drawing/database/KcDbDatabaseImp.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kHeaderAndPalette = 1064;  // BITMAPINFOHEADER + 256 RGBQUAD
constexpr int kLargestPreview = 65535;

}  // namespace

void KcDbDatabaseImp::SetPrvViewImageDataFromBitmap(HBITMAP bitmap) {
  freePreview();
  BITMAP source{};
  if (!bitmap || GetObjectW(bitmap, sizeof(source), &source) == 0 || source.bmWidth <= 0 || source.bmHeight <= 0) {
    return;
  }
  auto* header = static_cast<BITMAPINFO*>(std::malloc(kHeaderAndPalette));
  if (!header) {
    return;
  }
  std::memset(header, 0, kHeaderAndPalette);
  const LONG stride = ((source.bmWidth * 8 + 31) & ~31) / 8;
  BITMAPINFOHEADER& info = header->bmiHeader;
  info.biSize = sizeof(BITMAPINFOHEADER);
  info.biWidth = source.bmWidth;
  info.biHeight = source.bmHeight;
  info.biPlanes = 1;
  info.biBitCount = 8;
  info.biCompression = BI_RGB;
  // Rows of a bitmap too large for a preview are never fetched.
  const long long rowBytes = static_cast<long long>(stride) * source.bmHeight;
  if (rowBytes + kHeaderAndPalette >= kLargestPreview) {
    std::free(header);
    return;
  }
  info.biSizeImage = static_cast<DWORD>(rowBytes);
  info.biClrUsed = 256;
  void* rows = std::malloc(info.biSizeImage);
  if (!rows) {
    std::free(header);
    return;
  }
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(static_cast<unsigned short>(info.biHeight)), rows, header,
            DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  info.biClrUsed = 256;
  const int total = static_cast<int>(info.biSizeImage) + kHeaderAndPalette;
  auto* image = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(total)));
  if (image) {
    std::memcpy(image, header, kHeaderAndPalette);
    std::memcpy(image + kHeaderAndPalette, rows, info.biSizeImage);
    m_pPreviewImage = image;
    m_nPreviewImageSize = total;
  }
  std::free(rows);
  std::free(header);
}
