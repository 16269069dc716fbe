// CButtonST: drawing by state (pressed or checked, hover, focus, disabled), pictures with a transparent
// colour, check-box toggling on the reflected click, hover tracking for the flat border.
#include "afx/stctrl/BtnST.h"

#include "afx/core/afxstate.h"

IMPLEMENT_DYNAMIC(CButtonST, CButton)

BEGIN_MESSAGE_MAP(CButtonST, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_KILLFOCUS()
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
END_MESSAGE_MAP()

CButtonST::CButtonST() {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE), text = ::GetSysColor(COLOR_BTNTEXT);
  for (BYTE i = 0; i < BTNST_MAX_COLORS; ++i) m_colors[i] = (i % 2 == 0) ? face : text;
}

CButtonST::~CButtonST() { FreePictures(); }

void CButtonST::FreePictures() {
  for (Picture* p : {&m_in, &m_out}) {
    if (p->bitmap) ::DeleteObject(p->bitmap);
    if (p->icon) ::DestroyIcon(p->icon);
    *p = Picture{};
  }
}

void CButtonST::PreSubclassWindow() {
  const UINT type = static_cast<UINT>(GetStyle() & BS_TYPEMASK);
  m_bIsCheckBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CButtonST::Repaint(BOOL repaint) {
  if (repaint && m_hWnd != nullptr) Invalidate();
}

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  ::GetObjectW(bitmap, sizeof(bm), &bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return SIZE{0, 0};
  SIZE size = BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
  if (info.hbmColor == nullptr) size.cy /= 2;  // monochrome icons stack mask and image
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return size;
}

HANDLE LoadPicture(UINT id, UINT type, LPCWSTR resourceType) {
  HINSTANCE inst = AfxFindResourceHandle(afx::U(MAKEINTRESOURCEW(id)), afx::U(resourceType));
  return ::LoadImageW(inst, MAKEINTRESOURCEW(id), type, 0, 0, 0);
}

}  // namespace

DWORD CButtonST::SetBitmaps(UINT idBitmapIn, COLORREF transparentIn, UINT idBitmapOut, COLORREF transparentOut) {
  HBITMAP in = static_cast<HBITMAP>(LoadPicture(idBitmapIn, IMAGE_BITMAP, RT_BITMAP));
  HBITMAP out = idBitmapOut ? static_cast<HBITMAP>(LoadPicture(idBitmapOut, IMAGE_BITMAP, RT_BITMAP)) : nullptr;
  const DWORD result = (in == nullptr || (idBitmapOut && out == nullptr))
                           ? static_cast<DWORD>(BTNST_INVALIDRESOURCE)
                           : SetBitmaps(in, transparentIn, out, transparentOut);
  if (in) ::DeleteObject(in);
  if (out) ::DeleteObject(out);
  return result;
}

DWORD CButtonST::SetBitmaps(HBITMAP bitmapIn, COLORREF transparentIn, HBITMAP bitmapOut, COLORREF transparentOut) {
  FreePictures();
  if (bitmapIn == nullptr) {
    Repaint(TRUE);
    return BTNST_OK;
  }
  m_in.bitmap = static_cast<HBITMAP>(::CopyImage(bitmapIn, IMAGE_BITMAP, 0, 0, 0));
  if (m_in.bitmap == nullptr) return BTNST_INVALIDRESOURCE;
  m_in.transparent = transparentIn;
  m_in.size = BitmapSize(m_in.bitmap);
  if (bitmapOut != nullptr) {
    m_out.bitmap = static_cast<HBITMAP>(::CopyImage(bitmapOut, IMAGE_BITMAP, 0, 0, 0));
    m_out.transparent = transparentOut;
    m_out.size = BitmapSize(m_out.bitmap);
  }
  Repaint(TRUE);
  return BTNST_OK;
}

DWORD CButtonST::SetIcon(UINT idIconIn, UINT idIconOut) {
  HICON in = static_cast<HICON>(LoadPicture(idIconIn, IMAGE_ICON, RT_GROUP_ICON));
  HICON out = idIconOut ? static_cast<HICON>(LoadPicture(idIconOut, IMAGE_ICON, RT_GROUP_ICON)) : nullptr;
  const DWORD result =
      (in == nullptr || (idIconOut && out == nullptr)) ? static_cast<DWORD>(BTNST_INVALIDRESOURCE) : SetIcon(in, out);
  if (in) ::DestroyIcon(in);
  if (out) ::DestroyIcon(out);
  return result;
}

DWORD CButtonST::SetIcon(HICON iconIn, HICON iconOut) {
  FreePictures();
  if (iconIn != nullptr) {
    m_in.icon = ::CopyIcon(iconIn);
    m_in.size = IconSize(m_in.icon);
  }
  if (iconOut != nullptr) {
    m_out.icon = ::CopyIcon(iconOut);
    m_out.size = IconSize(m_out.icon);
  }
  Repaint(TRUE);
  return BTNST_OK;
}

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint) {
  m_bIsFlat = flat;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::DrawBorder(BOOL enable, BOOL repaint) {
  m_bDrawBorder = enable;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::DrawTransparent(BOOL repaint) {
  m_bDrawTransparent = TRUE;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE index, COLORREF color, BOOL repaint) {
  if (index >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
  m_colors[index] = color;
  Repaint(repaint);
  return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE index, COLORREF* color) const {
  if (index >= BTNST_MAX_COLORS || color == nullptr) return BTNST_INVALIDINDEX;
  *color = m_colors[index];
  return BTNST_OK;
}

DWORD CButtonST::SetAlign(BYTE align, BOOL repaint) {
  if (align > ST_ALIGN_HORIZ_RIGHT) return BTNST_INVALIDALIGN;
  m_align = align;
  Repaint(repaint);
  return BTNST_OK;
}

void CButtonST::SetTooltipText(PCXSTR text, BOOL activate) {
  if (m_hWnd == nullptr || text == nullptr) return;
  if (m_toolTip.m_hWnd == nullptr) {
    if (!m_toolTip.Create(this)) return;
    m_toolTip.AddTool(this, text);
  } else {
    m_toolTip.UpdateTipText(text, this);
  }
  m_toolTip.Activate(activate);
}

DWORD CButtonST::SetCheck(int check, BOOL repaint) {
  if (m_bIsCheckBox) {
    m_nCheck = check != 0 ? 1 : 0;
    Repaint(repaint);
  }
  return BTNST_OK;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM) { return m_nCheck; }

LRESULT CButtonST::OnSetCheck(WPARAM check, LPARAM) {
  SetCheck(static_cast<int>(check));
  return 0;
}

BOOL CButtonST::OnClicked() {
  if (m_bIsCheckBox) {
    m_nCheck = !m_nCheck;
    Invalidate();
  }
  return FALSE;  // the parent hears the click too
}

void CButtonST::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bMouseOnButton) {
    m_bMouseOnButton = TRUE;
    Invalidate();
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&track);
  }
  CButton::OnMouseMove(flags, point);
}

LRESULT CButtonST::OnMouseLeave(WPARAM, LPARAM) {
  m_bTracking = FALSE;
  if (m_bMouseOnButton) {
    m_bMouseOnButton = FALSE;
    Invalidate();
  }
  return 0;
}

void CButtonST::OnKillFocus(CWnd* next) {
  CButton::OnKillFocus(next);
  Invalidate();
}

// --- Drawing.

const CButtonST::Picture& CButtonST::CurrentPicture() const {
  const bool out = !m_bMouseOnButton && (m_out.bitmap != nullptr || m_out.icon != nullptr);
  return out ? m_out : m_in;
}

void CButtonST::DrawBackground(HDC dc, const RECT& r, bool pressed) const {
  if (m_bDrawTransparent) return;
  const bool focused = ::GetFocus() == m_hWnd;
  const BYTE slot = (m_bMouseOnButton || pressed) ? BTNST_COLOR_BK_IN
                    : focused                     ? BTNST_COLOR_BK_FOCUS
                                                  : BTNST_COLOR_BK_OUT;
  ::SetBkColor(dc, m_colors[slot]);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void CButtonST::DrawPicture(HDC dc, const RECT& client, bool pressed, bool) const {
  const Picture& p = CurrentPicture();
  if (p.bitmap == nullptr && p.icon == nullptr) return;
  CString caption;
  GetWindowText(caption);
  const int w = client.right - client.left, h = client.bottom - client.top;
  int x = (w - p.size.cx) / 2, y = (h - p.size.cy) / 2;
  if (!caption.IsEmpty()) {
    if (m_align == ST_ALIGN_VERT) {
      y = 3;
    } else if (m_align == ST_ALIGN_HORIZ_RIGHT) {
      x = w - p.size.cx - 3;
    } else {
      x = 3;
    }
  }
  if (pressed) {
    ++x;
    ++y;
  }
  if (p.icon != nullptr) {
    ::DrawIconEx(dc, x, y, p.icon, p.size.cx, p.size.cy, 0, nullptr, DI_NORMAL);
    return;
  }
  HDC mem = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(mem, p.bitmap);
  ::TransparentBlt(dc, x, y, p.size.cx, p.size.cy, mem, 0, 0, p.size.cx, p.size.cy, p.transparent);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
}

void CButtonST::DrawCaption(HDC dc, RECT r, bool pressed, bool disabled) const {
  CString caption;
  GetWindowText(caption);
  if (caption.IsEmpty()) return;
  const Picture& p = CurrentPicture();
  if (p.bitmap || p.icon) {
    if (m_align == ST_ALIGN_VERT) {
      r.top += p.size.cy + 3;
    } else if (m_align == ST_ALIGN_HORIZ_RIGHT) {
      r.right -= p.size.cx + 6;
    } else {
      r.left += p.size.cx + 6;
    }
  }
  if (pressed) ::OffsetRect(&r, 1, 1);
  const bool focused = ::GetFocus() == m_hWnd;
  const BYTE slot = (m_bMouseOnButton || pressed) ? BTNST_COLOR_FG_IN
                    : focused                     ? BTNST_COLOR_FG_FOCUS
                                                  : BTNST_COLOR_FG_OUT;
  ::SetTextColor(dc, disabled ? ::GetSysColor(COLOR_GRAYTEXT) : m_colors[slot]);
  ::SetBkMode(dc, TRANSPARENT);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
  ::DrawTextW(dc, afx::W(caption.GetString()), caption.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (oldFont) ::SelectObject(dc, oldFont);
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis) {
  HDC dc = dis->hDC;
  RECT r = dis->rcItem;
  const bool pressed = (dis->itemState & ODS_SELECTED) || (m_bIsCheckBox && m_nCheck);
  const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
  DrawBackground(dc, r, pressed);
  if (pressed) {
    ::DrawEdge(dc, &r, m_bIsFlat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  } else if (!m_bIsFlat) {
    ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
  } else if (m_bMouseOnButton && m_bDrawBorder) {
    ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  }
  DrawPicture(dc, dis->rcItem, pressed, disabled);
  DrawCaption(dc, dis->rcItem, pressed, disabled);
  if ((dis->itemState & ODS_FOCUS) && !m_bIsFlat) {
    RECT focus = dis->rcItem;
    ::InflateRect(&focus, -3, -3);
    ::DrawFocusRect(dc, &focus);
  }
}
