// The native device context: GDI-like state kept on the canvas, objects selected by pointer.
#include "afx/core/afxdc.h"

#include <utility>

// Implements a device context as a thin layer over an attached canvas: drawing calls are forwarded
// to it, and without one they do nothing or return a failure value. Pens and brushes are plain
// value holders that the context selects by pointer, while the canvas draws from its own copies of
// their values. Selecting, attaching and restoring therefore update both the pointer held here and
// the copy on the canvas. Colours, modes and the current position live on the canvas alone, so
// they can be set only while one is attached.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)

CGdiObject::CGdiObject() = default;
CGdiObject::~CGdiObject() = default;
// Only the flag is cleared, so the object can be created again with new values. A canvas that
// already copied the old values keeps drawing with them. A second call in a row returns FALSE.
BOOL CGdiObject::DeleteObject() {
  const bool was = m_created;
  m_created = false;
  return was;
}

CPen::CPen() = default;
CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
CPen::~CPen() = default;
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  if (m_created) return FALSE;
  // A width of 0 or less becomes 1, so a created pen is at least one unit wide.
  m_pen = KvCanvasPen{style, width < 1 ? 1 : width, color};
  m_created = true;
  return TRUE;
}

CBrush::CBrush() = default;
CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush::~CBrush() = default;
BOOL CBrush::CreateSolidBrush(COLORREF color) {
  if (m_created) return FALSE;
  m_brush = KvCanvasBrush{BS_SOLID, color};
  m_created = true;
  return TRUE;
}

namespace {

// Stock objects: process-wide, never destroyed.
CGdiObject* Stock(int index) {
  // Built on the first call and then shared by all contexts, so a change to one of these objects
  // shows wherever it is selected.
  static CPen* pens[3] = {new CPen(PS_SOLID, 1, RGB(255, 255, 255)), new CPen(PS_SOLID, 1, 0), new CPen(PS_NULL, 1, 0)};
  static CBrush* brushes[6] = {new CBrush(RGB(255, 255, 255)),
                               new CBrush(RGB(192, 192, 192)),
                               new CBrush(RGB(128, 128, 128)),
                               new CBrush(RGB(64, 64, 64)),
                               new CBrush(0),
                               [] {
                                 auto* b = new CBrush(0);
                                 // CreateSolidBrush can only make solid brushes, so the style is
                                 // replaced afterwards. The brush still counts as created, which
                                 // is why FillRect tests the style as well.
                                 b->m_brush.style = BS_NULL;
                                 return b;
                               }()};
  // The brush indexes start at 0 and are used directly; pens follow them and are rebased, so
  // BLACK_PEN (7) less WHITE_PEN (6) gives pens[1].
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return brushes[index];
  if (index >= WHITE_PEN && index <= NULL_PEN) return pens[index - WHITE_PEN];
  return nullptr;
}

}  // namespace

CDC::CDC() : m_pen(static_cast<CPen*>(Stock(BLACK_PEN))), m_brush(static_cast<CBrush*>(Stock(WHITE_BRUSH))) {}
// The delegated constructor selects the stock objects first, because Attach reads through both
// pointers. A null canvas leaves the context detached.
CDC::CDC(KvCanvas* canvas) : CDC() { Attach(canvas); }
CDC::~CDC() = default;

BOOL CDC::Attach(KvCanvas* canvas) {
  if (canvas == nullptr || m_canvas != nullptr) return FALSE;
  m_canvas = canvas;
  // Objects selected while no canvas was attached take effect here.
  m_canvas->m_pen = m_pen->m_pen;
  m_canvas->m_brush = m_brush->m_brush;
  return TRUE;
}

KvCanvas* CDC::Detach() {
  KvCanvas* c = m_canvas;
  m_canvas = nullptr;
  return c;
}

// Keeps the pointer, so the pen must outlive its selection. The canvas gets a snapshot: recreating
// the pen later changes nothing there until it is selected again. Null is refused, which keeps
// m_pen usable without a check.
CPen* CDC::SelectObject(CPen* pen) {
  if (pen == nullptr) return nullptr;
  CPen* old = m_pen;
  m_pen = pen;
  if (m_canvas) m_canvas->m_pen = pen->IsCreated() ? pen->m_pen : KvCanvasPen{PS_NULL, 1, 0};
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (brush == nullptr) return nullptr;
  CBrush* old = m_brush;
  m_brush = brush;
  if (m_canvas) m_canvas->m_brush = brush->IsCreated() ? brush->m_brush : KvCanvasBrush{BS_NULL, 0};
  return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
  CGdiObject* stock = Stock(index);
  // An unknown index gives a null stock object; both casts then yield null and the selection stays
  // as it was.
  if (auto* pen = dynamic_cast<CPen*>(stock)) return SelectObject(pen);
  if (auto* brush = dynamic_cast<CBrush*>(stock)) return SelectObject(brush);
  return nullptr;
}

int CDC::SaveDC() {
  if (m_canvas == nullptr) return 0;
  // Tool values are saved beside the pointers, so a restore brings back the pen and brush as they
  // were drawn with, even if the objects have changed since. The current position is not saved.
  m_saved.push_back(Saved{m_pen, m_brush, m_canvas->m_pen, m_canvas->m_brush, m_canvas->m_rop2, m_canvas->m_textColor,
                          m_canvas->m_bkColor, m_canvas->m_bkMode});
  return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  // As GDI: a positive number is the level returned by SaveDC, -1 the latest.
  const int level = saved < 0 ? static_cast<int>(m_saved.size()) + 1 + saved : saved;
  // With three saved states, -1 gives 3 + 1 - 1 = 3, the latest, and -3 gives level 1. Zero is
  // refused.
  if (m_canvas == nullptr || level < 1 || level > static_cast<int>(m_saved.size())) return FALSE;
  // Copied before the resize, which destroys this entry and those above it: restoring level 1 of 3
  // empties the stack.
  const Saved s = m_saved[static_cast<size_t>(level - 1)];
  m_saved.resize(static_cast<size_t>(level - 1));
  m_pen = s.pen;
  m_brush = s.brush;
  m_canvas->m_pen = s.penState;
  m_canvas->m_brush = s.brushState;
  m_canvas->m_rop2 = s.rop2;
  m_canvas->m_textColor = s.textColor;
  m_canvas->m_bkColor = s.bkColor;
  m_canvas->m_bkMode = s.bkMode;
  return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
  if (m_canvas == nullptr) return CPoint(0, 0);
  const CPoint old(m_canvas->m_current);
  m_canvas->m_current = POINT{x, y};
  return old;
}

BOOL CDC::LineTo(int x, int y) {
  if (m_canvas == nullptr) return FALSE;
  m_canvas->LineTo(x, y);
  return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int count) {
  if (m_canvas == nullptr || pts == nullptr || count < 2) return FALSE;
  m_canvas->Polyline(pts, count);
  return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int count) {
  if (m_canvas == nullptr || pts == nullptr || count < 2) return FALSE;
  m_canvas->Polygon(pts, count);
  return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
  if (m_canvas == nullptr) return FALSE;
  m_canvas->Rectangle(RECT{l, t, r, b});
  return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
  if (m_canvas == nullptr) return FALSE;
  m_canvas->Ellipse(RECT{l, t, r, b});
  return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* brush) {
  // Fills with the brush passed in, not the selected one. A null-style brush leaves the pixels
  // alone.
  if (m_canvas == nullptr || r == nullptr || brush == nullptr || !brush->IsCreated() || brush->m_brush.style == BS_NULL)
    return;
  m_canvas->FillRect(*r, brush->m_brush.color);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color) {
  if (m_canvas && r) m_canvas->FillRect(*r, color);
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF color) {
  // Negative sizes count from the other edge, as GDI's rectangles do after normalising.
  RECT r{x, y, x + w, y + h};
  // For example, x = 15 with w = -1 gives edges 15 and 14, swapped to 14 and 15.
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight) {
  // The top and left strips stop one short, leaving the top-right and bottom-left corners to the
  // second colour. For x = 10 and w = 5, the top strip spans 10 to 14 and the right strip 14 to
  // 15.
  FillSolidRect(x, y, w - 1, 1, topLeft);
  FillSolidRect(x, y, 1, h - 1, topLeft);
  FillSolidRect(x + w, y, -1, h, bottomRight);
  FillSolidRect(x, y + h, w, -1, bottomRight);
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
  if (m_canvas == nullptr) return FALSE;
  // A null source context is passed on as a null canvas, leaving the canvas to decide whether the
  // raster operation can do without one.
  return m_canvas->Blit(x, y, w, h, src ? src->m_canvas : nullptr, sx, sy, rop);
}

int CDC::SetROP2(int mode) {
  // 0 can signal failure because the valid modes start at R2_BLACK, which is 1.
  if (m_canvas == nullptr || mode < R2_BLACK || mode > R2_WHITE) return 0;
  const int old = m_canvas->m_rop2;
  m_canvas->m_rop2 = mode;
  return old;
}

int CDC::GetROP2() const { return m_canvas ? m_canvas->m_rop2 : 0; }
COLORREF CDC::GetPixel(int x, int y) const { return m_canvas ? m_canvas->GetPixel(x, y) : CLR_INVALID; }
COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  return m_canvas ? m_canvas->SetPixel(x, y, color) : CLR_INVALID;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  if (m_canvas == nullptr) return FALSE;
  m_canvas->TextOut(x, y, text);
  return TRUE;
}

CSize CDC::GetTextExtent(const CString& text) const { return m_canvas ? m_canvas->TextExtent(text) : CSize(0, 0); }

COLORREF CDC::SetTextColor(COLORREF color) {
  if (m_canvas == nullptr) return CLR_INVALID;
  const COLORREF old = m_canvas->m_textColor;
  m_canvas->m_textColor = color;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  if (m_canvas == nullptr) return CLR_INVALID;
  const COLORREF old = m_canvas->m_bkColor;
  m_canvas->m_bkColor = color;
  return old;
}

int CDC::SetBkMode(int mode) {
  if (m_canvas == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  const int old = m_canvas->m_bkMode;
  m_canvas->m_bkMode = mode;
  return old;
}
