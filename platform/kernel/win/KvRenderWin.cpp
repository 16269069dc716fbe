// Off-screen device contexts on Windows: a compatible bitmap and a 32-bit top-down DIB section, each
// selected into its own memory DC.
#include "kernel/core/KvRender.h"

#include <windows.h>

#include <objidl.h>  // PROPID and IStream, which <gdiplus.h> needs under WIN32_LEAN_AND_MEAN

#include <gdiplus.h>

namespace {
// Keeps off-screen bitmaps in memory device contexts and offers drawing helpers over raw GDI and
// GDI+. Both off-screen classes own a MemDC through their Imp; Create frees the previous surface
// first, so a failed Create leaves the object empty, and pointers from GetDC or Data must be
// fetched again afterwards. The helpers borrow the caller's DC, and those that change its state
// come in pairs: select and restore a pen, clip and unclip.
bool SizeOk(int w, int h) { return w >= 1 && h >= 1 && w <= 16384 && h <= 16384; }

//! A memory DC with one bitmap selected; both freed together.
struct MemDC {
  CDC dc;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  int w = 0, h = 0;
  // Can be called on an empty or already freed object, since each handle is tested and then reset.
  // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
  // one goes back first.
  void Free() {
    if (dc.GetSafeHdc() != nullptr) {
      if (old != nullptr) {
        ::SelectObject(dc.GetSafeHdc(), old);
      }
      dc.DeleteDC();
    }
    if (bitmap != nullptr) {
      ::DeleteObject(bitmap);
    }
    bitmap = nullptr;
    old = nullptr;
    w = h = 0;
  }
  // Takes ownership of bmp even on failure: it is deleted here if no DC can be made, so callers
  // must not delete it again. The object must be empty on entry, because the old handles are
  // overwritten without being freed.
  bool Select(HBITMAP bmp, int width, int height) {
    if (bmp == nullptr) {
      return false;
    }
    HDC mem = ::CreateCompatibleDC(nullptr);
    if (mem == nullptr) {
      ::DeleteObject(bmp);
      return false;
    }
    dc.Attach(mem);
    bitmap = bmp;
    old = ::SelectObject(mem, bmp);
    w = width;
    h = height;
    return true;
  }
};
}  // namespace

class KvBmpDC::Imp {
 public:
  MemDC mem;
  bool valid = false;
  // MemDC has no destructor of its own, so its owner has to call Free.
  ~Imp() { mem.Free(); }
};

KvBmpDC::KvBmpDC() : m_imp(std::make_unique<Imp>()) {}
KvBmpDC::~KvBmpDC() = default;

// The new bitmap takes its colour format from the DC passed in, or from the screen without one.
// Sides from 1 to 16384 are accepted.
bool KvBmpDC::Create(int w, int h, CDC* compatible) {
  m_imp->mem.Free();
  m_imp->valid = false;
  if (!SizeOk(w, h)) {
    return false;
  }
  HDC ref = compatible != nullptr ? compatible->GetSafeHdc() : nullptr;
  HBITMAP bmp = nullptr;
  if (ref != nullptr) {
    bmp = ::CreateCompatibleBitmap(ref, w, h);
  } else {
    HDC screen = ::GetDC(nullptr);
    // The screen DC is the reference because a fresh memory DC holds a monochrome bitmap and would
    // yield another one.
    bmp = ::CreateCompatibleBitmap(screen, w, h);
    ::ReleaseDC(nullptr, screen);
  }
  m_imp->valid = m_imp->mem.Select(bmp, w, h);
  return m_imp->valid;
}
CDC* KvBmpDC::GetDC() const { return m_imp->valid ? &m_imp->mem.dc : nullptr; }
int KvBmpDC::GetWidth() const { return m_imp->mem.w; }
int KvBmpDC::GetHeight() const { return m_imp->mem.h; }
bool KvBmpDC::CopyToDc(CDC* dc, int x, int y) const {
  if (dc == nullptr || !m_imp->valid) {
    return false;
  }
  return ::BitBlt(dc->GetSafeHdc(), x, y, m_imp->mem.w, m_imp->mem.h, m_imp->mem.dc.GetSafeHdc(), 0, 0, SRCCOPY) !=
         FALSE;
}

class KvDIBSectionDC::Imp {
 public:
  MemDC mem;
  // Points into the DIB section's own memory, which goes with the bitmap; it is never freed
  // separately. Non-null also marks the object as valid.
  unsigned char* bits = nullptr;
  ~Imp() { mem.Free(); }
};

KvDIBSectionDC::KvDIBSectionDC() : m_imp(std::make_unique<Imp>()) {}
KvDIBSectionDC::~KvDIBSectionDC() = default;

bool KvDIBSectionDC::Create(int w, int h) {
  m_imp->mem.Free();
  m_imp->bits = nullptr;
  if (!SizeOk(w, h)) {
    return false;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height puts row 0 at the top, which the offset computed in Pixel relies on.
  bi.bmiHeader.biHeight = -h;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bmp == nullptr || bits == nullptr) {
    if (bmp != nullptr) {
      ::DeleteObject(bmp);
    }
    return false;
  }
  if (!m_imp->mem.Select(bmp, w, h)) {
    return false;
  }
  // Set only once the bitmap is selected, so GetDC and Data stay null after any failure.
  m_imp->bits = static_cast<unsigned char*>(bits);
  return true;
}
CDC* KvDIBSectionDC::GetDC() const { return m_imp->bits != nullptr ? &m_imp->mem.dc : nullptr; }
unsigned char* KvDIBSectionDC::Data() const {
  // GDI batches drawing calls; without the flush, the caller could read pixels that earlier calls
  // have not yet written.
  if (m_imp->bits != nullptr) {
    ::GdiFlush();
  }
  return m_imp->bits;
}
int KvDIBSectionDC::Width() const { return m_imp->mem.w; }
int KvDIBSectionDC::Height() const { return m_imp->mem.h; }
COLORREF KvDIBSectionDC::Pixel(int x, int y) const {
  if (m_imp->bits == nullptr || x < 0 || y < 0 || x >= Width() || y >= Height()) {
    return CLR_INVALID;
  }
  // Rows are packed without padding because each pixel takes 4 bytes. With a width of 100, pixel
  // (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
  const unsigned char* p = Data() + (static_cast<size_t>(y) * Width() + x) * 4;
  // The bytes lie in memory as blue, green, red, unused, hence the reversed indexes.
  return RGB(p[2], p[1], p[0]);
}
bool KvDIBSectionDC::CopyToDc(CDC* dc, int x, int y) const {
  if (dc == nullptr || m_imp->bits == nullptr) {
    return false;
  }
  return ::BitBlt(dc->GetSafeHdc(), x, y, Width(), Height(), m_imp->mem.dc.GetSafeHdc(), 0, 0, SRCCOPY) != FALSE;
}

#include "kernel/core/KvRender_p.h"
#include "kernel/core/KvViewBase.h"

bool KvPaintViewWindow(KvViewBase* view, const std::function<void(CDC*)>& paint) {
  HWND hwnd = view != nullptr ? view->GetViewWnd() : nullptr;
  if (hwnd == nullptr || !::IsWindow(hwnd)) {
    return false;
  }
  HDC hdc = ::GetDC(hwnd);
  if (hdc == nullptr) {
    return false;
  }
  {
    CDC dc;
    dc.Attach(hdc);
    paint(&dc);
    // The CDC must let go of the handle before it is destroyed, as a window DC has to be returned
    // with ReleaseDC rather than deleted.
    dc.Detach();
  }
  ::ReleaseDC(hwnd, hdc);
  return true;
}

// Narrows the existing clip region rather than replacing it. The result must go to KvUnclip; 0
// means nothing was saved, and KvUnclip then does nothing.
int KvClipToRect(CDC* dc, const RECT& rect) {
  HDC hdc = dc != nullptr ? dc->GetSafeHdc() : nullptr;
  if (hdc == nullptr) {
    return 0;
  }
  const int saved = ::SaveDC(hdc);
  ::IntersectClipRect(hdc, rect.left, rect.top, rect.right, rect.bottom);
  return saved;
}

void KvUnclip(CDC* dc, int saved) {
  HDC hdc = dc != nullptr ? dc->GetSafeHdc() : nullptr;
  if (hdc != nullptr && saved != 0) {
    ::RestoreDC(hdc, saved);
  }
}

// Neither pointer may be null. The returned pen must be put back with KvRestorePen before this one
// is deleted.
void* KvSelectPen(CDC* dc, CPen* pen) { return ::SelectObject(dc->GetSafeHdc(), pen->m_hObject); }

void KvRestorePen(CDC* dc, void* old) { ::SelectObject(dc->GetSafeHdc(), static_cast<HGDIOBJ>(old)); }

// Splits pts into consecutive runs: counts {3, 2} with runs 2 draws one line through points 0 to 2
// and another through points 3 and 4.
void KvPolyPolyline(CDC* dc, const POINT* pts, const int* counts, int runs) {
  static_assert(sizeof(int) == sizeof(DWORD));
  ::PolyPolyline(dc->GetSafeHdc(), pts, reinterpret_cast<const DWORD*>(counts), static_cast<DWORD>(runs));
}

void KvInvalidateViewWindow(KvViewBase* view) {
  HWND hwnd = view != nullptr ? view->GetViewWnd() : nullptr;
  if (hwnd != nullptr) {
    ::InvalidateRect(hwnd, nullptr, FALSE);
  }
}

int KvDeviceHeight(CDC* dc) {
  HDC hdc = dc != nullptr ? dc->GetSafeHdc() : nullptr;
  if (hdc == nullptr) {
    return 0;
  }
  // For a memory DC, VERTRES gives the height of the display it is compatible with, so the
  // selected bitmap is measured instead.
  if (::GetObjectType(hdc) == OBJ_MEMDC) {
    BITMAP bm{};
    HGDIOBJ bitmap = ::GetCurrentObject(hdc, OBJ_BITMAP);
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof(bm), &bm) != 0) {
      return bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    }
  }
  return ::GetDeviceCaps(hdc, VERTRES);
}

HDC KvDeviceHandle(CDC* dc) { return dc != nullptr ? dc->GetSafeHdc() : nullptr; }

// The corners run lower-left, lower-right, upper-right, upper-left. Three of them define a
// parallelogram, so corners[1] is not used: for (0,100), (200,0) and (0,0) at indexes 0, 2 and 3,
// GDI+ puts the fourth at (200,100).
bool KvDrawGraphImage(CDC* dc, Gdiplus::Image* image, const POINT corners[4]) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || image == nullptr) {
    return false;
  }
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  if (graphics.GetLastStatus() != Gdiplus::Ok) {
    return false;  // GDI+ not started
  }
  // GDI+ maps the image's upper-left, upper-right and lower-left corners.
  const Gdiplus::Point dest[3] = {Gdiplus::Point(corners[3].x, corners[3].y),
                                  Gdiplus::Point(corners[2].x, corners[2].y),
                                  Gdiplus::Point(corners[0].x, corners[0].y)};
  return graphics.DrawImage(image, dest, 3) == Gdiplus::Ok;
}
