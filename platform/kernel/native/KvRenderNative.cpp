// Off-screen device contexts of the native build: a device context over the class layer's raster canvas.
#include "kernel/core/KvRender.h"

#include "afx/core/afxrastercanvas.h"

namespace {
// The upper limit also keeps the arithmetic in range: 16384 · 4 bytes is a 65536-byte row, and the
// largest canvas is 1 GiB.
bool SizeOk(int w, int h) { return w >= 1 && h >= 1 && w <= 16384 && h <= 16384; }
}  // namespace

// The DC holds a plain pointer to the canvas. Being declared last it is destroyed first, so it
// does not outlive its canvas.
class KvBmpDC::Imp {
 public:
  std::unique_ptr<KvRasterCanvas> canvas;
  std::unique_ptr<CDC> dc;
};

KvBmpDC::KvBmpDC() : m_imp(std::make_unique<Imp>()) {}
KvBmpDC::~KvBmpDC() = default;

// The old surface is dropped before the size is checked, DC before canvas, so a failed call leaves
// the object empty and not with its former picture. Pointers from an earlier GetDC() are dead
// after any call.
bool KvBmpDC::Create(int w, int h, CDC* /*compatible*/) {
  m_imp->dc.reset();
  m_imp->canvas.reset();
  if (!SizeOk(w, h)) {
    return false;
  }
  m_imp->canvas = std::make_unique<KvRasterCanvas>(w, h);
  if (!m_imp->canvas->IsValid()) {
    m_imp->canvas.reset();
    return false;
  }
  m_imp->dc = std::make_unique<CDC>(m_imp->canvas.get());
  return true;
}
CDC* KvBmpDC::GetDC() const { return m_imp->dc.get(); }
int KvBmpDC::GetWidth() const { return m_imp->canvas ? m_imp->canvas->Width() : 0; }
int KvBmpDC::GetHeight() const { return m_imp->canvas ? m_imp->canvas->Height() : 0; }
bool KvBmpDC::CopyToDc(CDC* dc, int x, int y) const {
  if (dc == nullptr || !m_imp->dc) {
    return false;
  }
  return dc->BitBlt(x, y, GetWidth(), GetHeight(), m_imp->dc.get(), 0, 0, SRCCOPY) != FALSE;
}

class KvDIBSectionDC::Imp {
 public:
  std::unique_ptr<KvRasterCanvas> canvas;
  std::unique_ptr<CDC> dc;
};

KvDIBSectionDC::KvDIBSectionDC() : m_imp(std::make_unique<Imp>()) {}
KvDIBSectionDC::~KvDIBSectionDC() = default;

// Follows the same release order as KvBmpDC::Create, but also refuses padded rows: a width of 100
// must give a stride of exactly 400, since Pixel() computes offsets from the width alone.
bool KvDIBSectionDC::Create(int w, int h) {
  m_imp->dc.reset();
  m_imp->canvas.reset();
  if (!SizeOk(w, h)) {
    return false;
  }
  m_imp->canvas = std::make_unique<KvRasterCanvas>(w, h);
  // The buffer is handed out as rows of exactly four bytes per pixel.
  if (!m_imp->canvas->IsValid() || m_imp->canvas->Stride() != w * 4) {
    m_imp->canvas.reset();
    return false;
  }
  m_imp->dc = std::make_unique<CDC>(m_imp->canvas.get());
  return true;
}
CDC* KvDIBSectionDC::GetDC() const { return m_imp->dc.get(); }
// The pointer is writable although the method is const, and holds until the next Create or the
// object's end; null when there is no canvas.
unsigned char* KvDIBSectionDC::Data() const {
  return m_imp->canvas ? const_cast<unsigned char*>(m_imp->canvas->Data()) : nullptr;
}
int KvDIBSectionDC::Width() const { return m_imp->canvas ? m_imp->canvas->Width() : 0; }
int KvDIBSectionDC::Height() const { return m_imp->canvas ? m_imp->canvas->Height() : 0; }
COLORREF KvDIBSectionDC::Pixel(int x, int y) const {
  if (!m_imp->canvas || x < 0 || y < 0 || x >= Width() || y >= Height()) {
    return CLR_INVALID;
  }
  // Pixels lie in memory as blue, green, red and a fourth byte. With width 100, pixel (3, 2)
  // starts at (2 · 100 + 3) · 4 = 812.
  const unsigned char* p = Data() + (static_cast<size_t>(y) * Width() + x) * 4;
  return RGB(p[2], p[1], p[0]);
}
bool KvDIBSectionDC::CopyToDc(CDC* dc, int x, int y) const {
  if (dc == nullptr || !m_imp->dc) {
    return false;
  }
  return dc->BitBlt(x, y, Width(), Height(), m_imp->dc.get(), 0, 0, SRCCOPY) != FALSE;
}

#include "kernel/core/KvRender_p.h"

bool KvPaintViewWindow(KvViewBase* /*view*/, const std::function<void(CDC*)>& /*paint*/) { return false; }
void KvInvalidateViewWindow(KvViewBase* /*view*/) {}

int KvClipToRect(CDC* /*dc*/, const RECT& /*rect*/) { return 0; }
void KvUnclip(CDC* /*dc*/, int /*saved*/) {}

// The returned pointer is the pen that was selected before; KvRestorePen casts it back to CPen*,
// so give it only what came from here.
void* KvSelectPen(CDC* dc, CPen* pen) { return dc->SelectObject(pen); }
void KvRestorePen(CDC* dc, void* old) { dc->SelectObject(static_cast<CPen*>(old)); }

void KvPolyPolyline(CDC* dc, const POINT* pts, const int* counts, int runs) {
  // The step adds counts[i] before i moves on. Counts {3, 2} draw points 0 to 2, then 3 and 4.
  for (int i = 0; i < runs; pts += counts[i], ++i) {
    dc->Polyline(pts, counts[i]);
  }
}

int KvDeviceHeight(CDC* dc) { return dc != nullptr && dc->GetCanvas() != nullptr ? dc->GetCanvas()->Height() : 0; }
HDC KvDeviceHandle(CDC* /*dc*/) { return nullptr; }

bool KvDrawGraphImage(CDC* /*dc*/, Gdiplus::Image* /*image*/, const POINT* /*corners*/) { return false; }

#include "kernel/core/KvViewBase.h"

// Makes no window: it passes the size to onWindowSize, so a rectangle (10,20)-(110,70) reports 100
// by 50. An empty or inverted one returns false without that call.
bool KvViewBase::Create(const RECT& rect, CWnd* /*parent*/, unsigned /*id*/) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w < 1 || h < 1) {
    return false;
  }
  onWindowSize(w, h);
  return true;
}

void KvViewBase::DestroyViewWindow() {}
void KvViewBase::SetFocus() {}
void KvViewBase::KvSetCapture() {}
void KvViewBase::KvReleaseCapture() {}
