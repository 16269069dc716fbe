// GDI objects and device contexts: ownership, temporary wrappers, selection and the few members that
// are more than one Win32 call.
#include "afx/win/afxgdi.h"

#include "afx/win/afxwin.h"

#include "afx/core/afxstate.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Temporary wrappers, by handle. They never own their handle, so a wrapper whose handle was deleted
// (and maybe reused) is harmless; the idle pass drops those whose handles are gone.
struct TempMaps {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
  std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
};

TempMaps& Temps() {
  static TempMaps* maps = new TempMaps;  // never destroyed: wrappers may be used during static destruction
  return *maps;
}

}  // namespace

namespace afx::msg {
CDC* DcFromHandle(HDC hDC) { return CDC::FromHandle(hDC); }
}  // namespace afx::msg

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)

CGdiObject::CGdiObject() = default;
CGdiObject::~CGdiObject() {
  if (!m_temporary) DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ h) {
  if (h == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = h;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

template <class T>
T* CGdiObject::TempFor(HGDIOBJ h) {
  if (h == nullptr) return nullptr;
  TempMaps& maps = Temps();
  std::lock_guard<std::mutex> lock(maps.mutex);
  auto& slot = maps.objects[h];
  if (!slot || !slot->IsKindOf(RUNTIME_CLASS(T))) {
    auto made = std::make_unique<T>();
    made->m_hObject = h;
    made->m_temporary = true;
    slot = std::move(made);  // the handle was reused for an object of another kind
  }
  return static_cast<T*>(slot.get());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
  if (h == nullptr) return nullptr;
  switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return TempFor<CPen>(h);
    case OBJ_BRUSH:
      return TempFor<CBrush>(h);
    case OBJ_FONT:
      return TempFor<CFont>(h);
    case OBJ_BITMAP:
      return TempFor<CBitmap>(h);
    case OBJ_REGION:
      return TempFor<CRgn>(h);
    default:
      return TempFor<CGdiObject>(h);
  }
}

void CGdiObject::DeleteTempMap() {
  TempMaps& maps = Temps();
  std::lock_guard<std::mutex> lock(maps.mutex);
  for (auto it = maps.objects.begin(); it != maps.objects.end();) {
    it = ::GetObjectType(it->first) == 0 ? maps.objects.erase(it) : std::next(it);
  }
  for (auto it = maps.dcs.begin(); it != maps.dcs.end();) {
    it = ::GetObjectType(it->first) == 0 ? maps.dcs.erase(it) : std::next(it);
  }
}

CPen::CPen() = default;
CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
CPen::~CPen() = default;
CPen* CPen::FromHandle(HPEN h) { return TempFor<CPen>(h); }

CBrush::CBrush() = default;
CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush::~CBrush() = default;
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap != nullptr && Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}
CBrush* CBrush::FromHandle(HBRUSH h) { return TempFor<CBrush>(h); }

CFont::CFont() = default;
CFont::~CFont() = default;
CFont* CFont::FromHandle(HFONT h) { return TempFor<CFont>(h); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, PCXSTR face) {
  return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, afx::W(face)));
}

BOOL CFont::CreatePointFont(int pointSize, PCXSTR face, CDC* dc) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = pointSize;
  if (face) lstrcpynW(lf.lfFaceName, afx::W(face), LF_FACESIZE);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lf, CDC* dc) {
  HDC hDC = dc ? (dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC) : ::GetDC(nullptr);
  // The height is in tenths of a point: to device units through the DC's resolution, then to logical.
  LOGFONTW copy = *lf;
  POINT pt{0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lf->lfHeight, 720)};
  ::DPtoLP(hDC, &pt, 1);
  POINT origin{0, 0};
  ::DPtoLP(hDC, &origin, 1);
  copy.lfHeight = -std::abs(pt.y - origin.y);
  if (dc == nullptr) ::ReleaseDC(nullptr, hDC);
  return CreateFontIndirect(&copy);
}

CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;
CBitmap* CBitmap::FromHandle(HBITMAP h) { return TempFor<CBitmap>(h); }

BOOL CBitmap::LoadBitmap(PCXSTR name) {
  HINSTANCE inst = AfxFindResourceHandle(name, afx::U(RT_BITMAP));
  return Attach(::LoadBitmapW(inst, afx::W(name)));
}

BOOL CBitmap::LoadBitmap(UINT id) {
  return LoadBitmap(reinterpret_cast<PCXSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int w, int h) {
  return dc != nullptr && Attach(::CreateCompatibleBitmap(dc->m_hDC, w, h));
}

CSize CBitmap::GetBitmapDimension() const {
  SIZE s{0, 0};
  ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &s);
  return CSize(s);
}

CRgn::CRgn() = default;
CRgn::~CRgn() = default;
CRgn* CRgn::FromHandle(HRGN h) { return TempFor<CRgn>(h); }

// --- CDC.

CDC::CDC() = default;
CDC::~CDC() {
  if (m_owned && m_hDC) ::DeleteDC(m_hDC);
}

CDC* CDC::FromHandle(HDC h) {
  if (h == nullptr) return nullptr;
  TempMaps& maps = Temps();
  std::lock_guard<std::mutex> lock(maps.mutex);
  auto& slot = maps.dcs[h];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = slot->m_hAttribDC = h;
    slot->m_temporary = true;
  }
  return slot.get();
}

void CDC::DeleteTempMap() { CGdiObject::DeleteTempMap(); }

BOOL CDC::Attach(HDC h) {
  if (h == nullptr || m_hDC != nullptr) return FALSE;
  m_hDC = m_hAttribDC = h;
  m_owned = false;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  m_owned = false;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  if (m_hDC != nullptr) return FALSE;
  HDC h = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
  if (h == nullptr) return FALSE;
  m_hDC = m_hAttribDC = h;
  m_owned = true;
  return TRUE;
}

BOOL CDC::CreateDC(PCXSTR driver, PCXSTR device, PCXSTR port, const DEVMODEW* init) {
  if (m_hDC != nullptr) return FALSE;
  HDC h = ::CreateDCW(afx::W(driver), afx::W(device), afx::W(port), init);
  if (h == nullptr) return FALSE;
  m_hDC = m_hAttribDC = h;
  m_owned = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  HDC h = Detach();
  return ::DeleteDC(h);
}

CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}
CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return CPoint(old);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color) {
  // The background colour and an opaque ExtTextOut: no brush is made for a fill.
  const COLORREF old = ::SetBkColor(m_hDC, color);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF color) {
  const RECT r{x, y, x + w, y + h};
  FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, w - 1, 1, topLeft);
  FillSolidRect(x, y, 1, h - 1, topLeft);
  FillSolidRect(x + w, y, -1, h, bottomRight);
  FillSolidRect(x, y + h, w, -1, bottomRight);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* brush) {
  return ::DrawStateW(m_hDC, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr, nullptr,
                      reinterpret_cast<LPARAM>(icon), 0, pt.x, pt.y, size.cx, size.cy, flags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush) {
  return ::DrawStateW(m_hDC, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr, nullptr,
                      reinterpret_cast<LPARAM>(bitmap->m_hObject), 0, pt.x, pt.y, size.cx, size.cy, flags | DST_BITMAP);
}

CSize CDC::GetTextExtent(PCXSTR text, int count) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32W(m_hAttribDC ? m_hAttribDC : m_hDC, afx::W(text), count, &s);
  return CSize(s);
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE old{0, 0};
  ::SetWindowExtEx(m_hDC, cx, cy, &old);
  return CSize(old);
}
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE old{0, 0};
  ::SetViewportExtEx(m_hDC, cx, cy, &old);
  return CSize(old);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

CDibDC::CDibDC() = default;
CDibDC::~CDibDC() {
  if (m_oldBitmap) ::SelectObject(m_hDC, m_oldBitmap);
}

BOOL CDibDC::Create(int width, int height) {
  if (width <= 0 || height <= 0 || m_hDC != nullptr) return FALSE;
  if (!CreateCompatibleDC(nullptr)) return FALSE;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height;  // top-down
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr) {
    DeleteDC();
    return FALSE;
  }
  m_bitmap.Attach(dib);
  m_oldBitmap = ::SelectObject(m_hDC, dib);
  m_bits = static_cast<BYTE*>(bits);
  m_width = width;
  m_height = height;
  return TRUE;
}

// --- CWnd members that hand out device contexts and fonts.

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

BOOL CWnd::RedrawWindow(LPCRECT r, CRgn* rgn, UINT flags) {
  return ::RedrawWindow(m_hWnd, r, rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr, flags);
}
