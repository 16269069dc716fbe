// A tile into a device context, stretched to its rectangle.
#include "map/KvMapLayer.h"

#include "afx/win/afxgdi.h"

#include <windows.h>

void KvMapBlit(CDC* dc, const KvMapPicture& picture, int left, int top, int right, int bottom) {
  // DrawMap orders the edges, so an empty rectangle from there is a tile that shrank below one
  // pixel.
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || picture.pixels.empty() || right <= left || bottom <= top) {
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding, so the picture's pixel array is handed over as it is.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetStretchBltMode(dc->GetSafeHdc(), COLORONCOLOR);
  ::StretchDIBits(dc->GetSafeHdc(), left, top, right - left, bottom - top, 0, 0, picture.width, picture.height,
                  picture.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}
