// The canvas interface's defaults and the recording canvas.
#include "afx/core/afxcanvas.h"

#include "afx/core/afxcodepage.h"

#include <cstdio>

KvCanvas::~KvCanvas() = default;
COLORREF KvCanvas::GetPixel(int, int) const { return CLR_INVALID; }
COLORREF KvCanvas::SetPixel(int, int, COLORREF) { return CLR_INVALID; }

namespace afx {

std::string ColorText(COLORREF color) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
  return buf;
}

}  // namespace afx

namespace {

std::string Pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string Points(const POINT* pts, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += ' ';
    s += Pt(pts[i].x, pts[i].y);
  }
  return s;
}

std::string RectText(const RECT& r) { return Pt(r.left, r.top) + " " + Pt(r.right, r.bottom); }

}  // namespace

KvRecordingCanvas::KvRecordingCanvas(int width, int height) : m_width(width), m_height(height) {}
KvRecordingCanvas::~KvRecordingCanvas() = default;

std::string KvRecordingCanvas::penText() const {
  return " pen=" + std::to_string(m_pen.style) + "/" + std::to_string(m_pen.width) + "/" + afx::ColorText(m_pen.color) +
         " rop=" + std::to_string(m_rop2);
}

std::string KvRecordingCanvas::brushText() const {
  return m_brush.style == BS_NULL ? " brush=null" : " brush=" + afx::ColorText(m_brush.color);
}

void KvRecordingCanvas::LineTo(int x, int y) {
  m_ops.push_back("line " + Pt(m_current.x, m_current.y) + " " + Pt(x, y) + penText());
  m_current = POINT{x, y};
}

void KvRecordingCanvas::Polyline(const POINT* pts, int count) {
  if (pts == nullptr || count < 2) return;
  m_ops.push_back("polyline" + Points(pts, count) + penText());
}

void KvRecordingCanvas::Polygon(const POINT* pts, int count) {
  if (pts == nullptr || count < 2) return;
  m_ops.push_back("polygon" + Points(pts, count) + penText() + brushText());
}

void KvRecordingCanvas::Rectangle(const RECT& r) {
  m_ops.push_back("rectangle " + RectText(r) + penText() + brushText());
}

void KvRecordingCanvas::Ellipse(const RECT& r) { m_ops.push_back("ellipse " + RectText(r) + penText() + brushText()); }

void KvRecordingCanvas::FillRect(const RECT& r, COLORREF color) {
  m_ops.push_back("fill " + RectText(r) + " " + afx::ColorText(color));
}

void KvRecordingCanvas::TextOut(int x, int y, const CString& text) {
  const CStringA utf8 = afx::ToMulti(text, CP_UTF8);
  m_ops.push_back("text " + Pt(x, y) + " " + afx::ColorText(m_textColor) + (m_bkMode == OPAQUE ? " opaque " : " ") +
                  std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength())));
}

CSize KvRecordingCanvas::TextExtent(const CString& text) const {
  // A fixed cell: half the height per code unit, so layouts stay deterministic in recordings.
  return CSize(text.GetLength() * (m_fontHeight / 2), m_fontHeight);
}

bool KvRecordingCanvas::Blit(int x, int y, int w, int h, const KvCanvas*, int sx, int sy, DWORD rop) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(rop));
  m_ops.push_back("blit " + Pt(x, y) + " " + Pt(w, h) + " from " + Pt(sx, sy) + " rop=" + buf);
  return true;
}

COLORREF KvRecordingCanvas::SetPixel(int x, int y, COLORREF color) {
  m_ops.push_back("pixel " + Pt(x, y) + " " + afx::ColorText(color));
  return color;
}
