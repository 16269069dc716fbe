// The definitions of what afxbutton.h declares (described there).
#include "afx/propgrid/afxbutton.h"

#include "afx/propgrid/afxvisualmanager.h"

// Draws an owner-drawn button whose picture depends on the mouse and on the enabled state.
// SetImage stores up to three bitmaps, the mouse handlers keep the hover flag up to date and ask
// for a repaint, and DrawItem picks one bitmap or falls back to the caption. BS_OWNERDRAW has to
// be set for DrawItem to be called, so both window setup hooks force it.
IMPLEMENT_DYNCREATE(CMFCButton, CButton)

BEGIN_MESSAGE_MAP(CMFCButton, CButton)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CMFCButton::CMFCButton() = default;

CMFCButton::~CMFCButton() { FreeImages(); }

void CMFCButton::FreeImages() {
  if (m_bAutoDestroy) {
    for (HBITMAP bitmap : {m_image, m_hot, m_disabled}) {
      if (bitmap) ::DeleteObject(bitmap);
    }
  }
  m_image = m_hot = m_disabled = nullptr;
}

void CMFCButton::SetImage(HBITMAP image, BOOL autoDestroy, HBITMAP hot, BOOL, HBITMAP disabled) {
  // Must run before the members are overwritten: it frees the old bitmaps under the old ownership
  // flag, not the one passed in now.
  FreeImages();
  m_image = image;
  m_hot = hot;
  m_disabled = disabled;
  m_bAutoDestroy = autoDestroy;
  if (m_hWnd) Invalidate();
}

BOOL CMFCButton::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style = (cs.style & ~static_cast<LONG>(BS_TYPEMASK)) | BS_OWNERDRAW;
  return CButton::PreCreateWindow(cs);
}

void CMFCButton::PreSubclassWindow() {
  // A control attached to an existing window, such as one from a dialog template, does not pass
  // through PreCreateWindow, so the style is set here too.
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CMFCButton::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bHover) {
    m_bHover = TRUE;
    // Windows sends WM_MOUSELEAVE once per request; asking on the first move after each entry is
    // enough, and OnMouseLeave clears the flag for the next one.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    if (m_hot) Invalidate(FALSE);
  }
  CButton::OnMouseMove(flags, point);
}

LRESULT CMFCButton::OnMouseLeave(WPARAM, LPARAM) {
  m_bHover = FALSE;
  if (m_hot) Invalidate(FALSE);
  return 0;
}

void CMFCButton::DrawImage(HDC dc, const RECT& rect, HBITMAP image) const {
  BITMAP info{};
  if (!::GetObjectW(image, sizeof(info), &info)) return;
  HDC source = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(source, image);
  // Centres the bitmap: in a rectangle 100 wide, a 16-wide image starts 42 from the left.
  const int x = rect.left + (rect.right - rect.left - info.bmWidth) / 2;
  const int y = rect.top + (rect.bottom - rect.top - info.bmHeight) / 2;
  ::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

void CMFCButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect rect(dis->rcItem);
  const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
  if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS || m_bTransparent) {
    if (!m_bTransparent) dc->FillSolidRect(&rect, afxGlobalData.clrBtnFace);
  } else {
    CMFCVisualManager::GetInstance()->OnDrawPushButton(dc, rect, this, dis->itemState);
  }
  CRect content = rect;
  // A pressed button shifts its picture or caption one pixel right and down.
  if (dis->itemState & ODS_SELECTED) content.OffsetRect(1, 1);
  HBITMAP image = m_image;
  if (disabled && m_disabled) image = m_disabled;
  if (m_bHover && m_hot && !disabled) image = m_hot;
  if (image) {
    DrawImage(dis->hDC, content, image);
    return;
  }
  CString caption;
  GetWindowText(caption);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(disabled ? afxGlobalData.clrGrayedText : afxGlobalData.clrBtnText);
  dc->DrawText(caption, &content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
}
