// KvGdiCanvas: every primitive selects GDI objects made from the canvas state, draws, and puts the
// DC's own objects back, so the DC is left as it was found.
#include "afx/win/afxgdicanvas.h"

// Draws canvas primitives through GDI. A stack object of this class brackets those that need pen,
// brush, mix mode or text colours: it selects them from the canvas fields on entry and restores
// the DC when the function returns. Solid fills, measuring and single pixels call GDI directly.
// The current point is kept in the canvas, not read from the DC, and text uses the font already
// selected there.
class KvGdiCanvas::Scope {
 public:
  Scope(const KvGdiCanvas& c, bool usePen, bool useBrush) : m_hdc(c.m_hdc) {
    // Null covers an unwanted pen, PS_NULL and a failed creation alike; each then selects the
    // stock null pen, which needs no deletion.
    m_pen = usePen && c.m_pen.style != PS_NULL ? ::CreatePen(c.m_pen.style, c.m_pen.width, c.m_pen.color) : nullptr;
    m_brush = useBrush && c.m_brush.style != BS_NULL ? ::CreateSolidBrush(c.m_brush.color) : nullptr;
    m_oldPen = ::SelectObject(m_hdc, m_pen ? static_cast<HGDIOBJ>(m_pen) : ::GetStockObject(NULL_PEN));
    m_oldBrush = ::SelectObject(m_hdc, m_brush ? static_cast<HGDIOBJ>(m_brush) : ::GetStockObject(NULL_BRUSH));
    m_oldRop = ::SetROP2(m_hdc, c.m_rop2);
    m_oldText = ::SetTextColor(m_hdc, c.m_textColor);
    m_oldBk = ::SetBkColor(m_hdc, c.m_bkColor);
    m_oldMode = ::SetBkMode(m_hdc, c.m_bkMode);
  }
  ~Scope() {
    ::SelectObject(m_hdc, m_oldPen);
    ::SelectObject(m_hdc, m_oldBrush);
    ::SetROP2(m_hdc, m_oldRop);
    ::SetTextColor(m_hdc, m_oldText);
    ::SetBkColor(m_hdc, m_oldBk);
    ::SetBkMode(m_hdc, m_oldMode);
    // Deletion comes after the old objects are back, because GDI does not delete a pen that is
    // still selected.
    if (m_pen) ::DeleteObject(m_pen);
    if (m_brush) ::DeleteObject(m_brush);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  HDC m_hdc;
  HPEN m_pen;
  HBRUSH m_brush;
  HGDIOBJ m_oldPen, m_oldBrush;
  int m_oldRop, m_oldMode;
  COLORREF m_oldText, m_oldBk;
};

KvGdiCanvas::KvGdiCanvas(HDC hdc, int width, int height) : m_hdc(hdc), m_width(width), m_height(height) {}
KvGdiCanvas::~KvGdiCanvas() = default;

void KvGdiCanvas::LineTo(int x, int y) {
  Scope s(*this, true, false);
  ::MoveToEx(m_hdc, m_current.x, m_current.y, nullptr);
  ::LineTo(m_hdc, x, y);
  m_current = POINT{x, y};
}

void KvGdiCanvas::Polyline(const POINT* pts, int count) {
  if (pts == nullptr || count < 2) return;
  Scope s(*this, true, false);
  ::Polyline(m_hdc, pts, count);
}

void KvGdiCanvas::Polygon(const POINT* pts, int count) {
  if (pts == nullptr || count < 2) return;
  Scope s(*this, true, true);
  ::Polygon(m_hdc, pts, count);
}

void KvGdiCanvas::Rectangle(const RECT& r) {
  // With a null pen GDI makes the shape one pixel smaller each way: 0, 0, 10, 10 fills 9 by 9.
  Scope s(*this, true, true);
  ::Rectangle(m_hdc, r.left, r.top, r.right, r.bottom);
}

void KvGdiCanvas::Ellipse(const RECT& r) {
  Scope s(*this, true, true);
  ::Ellipse(m_hdc, r.left, r.top, r.right, r.bottom);
}

void KvGdiCanvas::FillRect(const RECT& r, COLORREF color) {
  // An opaque, empty text call paints the rectangle in the background colour, so no brush has to
  // be made.
  const COLORREF old = ::SetBkColor(m_hdc, color);
  ::ExtTextOutW(m_hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  ::SetBkColor(m_hdc, old);
}

void KvGdiCanvas::TextOut(int x, int y, const CString& text) {
  Scope s(*this, false, false);
  // Fixes x and y as the top left of the text, whatever alignment the DC's owner had set.
  const UINT oldAlign = ::SetTextAlign(m_hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  ::TextOutW(m_hdc, x, y, afx::W(text.GetString()), text.GetLength());
  ::SetTextAlign(m_hdc, oldAlign);
}

CSize KvGdiCanvas::TextExtent(const CString& text) const {
  // Stays zero if the measuring call fails.
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hdc, afx::W(text.GetString()), text.GetLength(), &size);
  return CSize(size);
}

bool KvGdiCanvas::Blit(int x, int y, int w, int h, const KvCanvas* src, int sx, int sy, DWORD rop) {
  const auto* gdi = dynamic_cast<const KvGdiCanvas*>(src);
  // Operations that read a source have the source bit pattern in their code (S appears: 0xCC mask).
  const bool needsSource = (((rop >> 16) ^ (rop >> 18)) & 0x33) != 0;
  // SRCCOPY carries 0xCC: 0xCC ^ 0x33 is 0xFF, and masking with 0x33 leaves 0x33, so a source is
  // required. PATCOPY carries 0xF0: 0xF0 ^ 0x3C is 0xCC, which masks to 0, so src may be null.
  if (needsSource && gdi == nullptr) return false;
  Scope s(*this, false, true);
  return ::BitBlt(m_hdc, x, y, w, h, gdi ? gdi->m_hdc : nullptr, sx, sy, rop) != FALSE;
}

COLORREF KvGdiCanvas::GetPixel(int x, int y) const { return ::GetPixel(m_hdc, x, y); }

COLORREF KvGdiCanvas::SetPixel(int x, int y, COLORREF color) {
  // SetPixelV reports just success, so the result is the requested colour, not the nearest one the
  // device shows.
  return ::SetPixelV(m_hdc, x, y, color) ? color : CLR_INVALID;
}
