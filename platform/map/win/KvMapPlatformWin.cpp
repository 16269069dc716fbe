// A tile into a device context, stretched to its rectangle, and the UI thread's timer that hands
// arrived tiles to the views that wait for them.
#include "map/KvMapLayer.h"
#include "map/KvMapModule.h"

#include "afx/win/afxgdi.h"

#include <windows.h>

void KvMapBlit(CDC* dc, const KvMapPicture& picture, int left, int top, int right, int bottom) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || picture.pixels.empty() || right <= left || bottom <= top) {
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetStretchBltMode(dc->GetSafeHdc(), COLORONCOLOR);
  ::StretchDIBits(dc->GetSafeHdc(), left, top, right - left, bottom - top, 0, 0, picture.width, picture.height,
                  picture.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

namespace {

UINT_PTR g_arrivals = 0;

void CALLBACK DeliverArrivals(HWND, UINT, UINT_PTR, DWORD) {
  KvMapLayer* layer = KvMapModule::Layer();
  // Asked before the delivery: a tile that ends after it is delivered on the next tick.
  const bool more = layer != nullptr && layer->PendingTiles() != 0;
  if (layer != nullptr) {
    layer->RedrawWhereTilesArrived();
  }
  if (!more) {
    ::KillTimer(nullptr, g_arrivals);
    g_arrivals = 0;
  }
}

}  // namespace

void KvMapWatchArrivals() {
  constexpr UINT kEveryMs = 30;
  if (g_arrivals == 0) {
    g_arrivals = ::SetTimer(nullptr, 0, kEveryMs, &DeliverArrivals);
  }
}
