// CButtonST: an owner-drawn button with a picture (bitmap with a transparent colour, or icon), a flat
// look whose border shows on hover, its own tooltip, and a check-box mode for buttons whose template
// style is a check box: each click toggles it and it shows a pressed look while checked. BN_CLICKED
// still reaches the parent.
#pragma once

#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"

class CButtonST : public CButton {
  DECLARE_DYNAMIC(CButtonST)

 public:
  // Answers of the setters.
  enum {
    BTNST_OK = 0,
    BTNST_INVALIDRESOURCE = 1,
    BTNST_FAILEDMASK = 2,
    BTNST_INVALIDINDEX = 3,
    BTNST_INVALIDALIGN = 4
  };
  // Colour slots of SetColor: background and text with the mouse over the button, without, and focused.
  enum {
    BTNST_COLOR_BK_IN = 0,
    BTNST_COLOR_FG_IN,
    BTNST_COLOR_BK_OUT,
    BTNST_COLOR_FG_OUT,
    BTNST_COLOR_BK_FOCUS,
    BTNST_COLOR_FG_FOCUS,
    BTNST_MAX_COLORS
  };
  // Placement of the picture against the caption (SetAlign).
  enum { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT = 1, ST_ALIGN_HORIZ_RIGHT = 2 };

  CButtonST();
  ~CButtonST() override;

  //! Bitmaps from resources (resource chain) for the mouse over / away (0: the same); `transparent`
  //! pixels are not drawn.
  DWORD SetBitmaps(UINT idBitmapIn, COLORREF transparentIn, UINT idBitmapOut = 0, COLORREF transparentOut = 0);
  //! Bitmaps given by handle (the button keeps its own copies).
  DWORD SetBitmaps(HBITMAP bitmapIn, COLORREF transparentIn, HBITMAP bitmapOut = nullptr, COLORREF transparentOut = 0);
  DWORD SetIcon(UINT idIconIn, UINT idIconOut = 0);
  DWORD SetIcon(HICON iconIn, HICON iconOut = nullptr);
  //! Flat: the border is drawn only while the mouse is over the button (when `drawBorder`).
  DWORD SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
  DWORD DrawBorder(BOOL enable = TRUE, BOOL repaint = TRUE);
  DWORD DrawTransparent(BOOL repaint = FALSE);
  DWORD SetColor(BYTE index, COLORREF color, BOOL repaint = TRUE);
  DWORD GetColor(BYTE index, COLORREF* color) const;
  DWORD SetAlign(BYTE align, BOOL repaint = TRUE);
  void SetTooltipText(PCXSTR text, BOOL activate = TRUE);
  //! Check-box mode only; other buttons keep 0.
  DWORD SetCheck(int check, BOOL repaint = TRUE);
  int GetCheck() const { return m_nCheck; }
  BOOL IsCheckBox() const { return m_bIsCheckBox; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void PreSubclassWindow() override;

 protected:
  afx_msg BOOL OnClicked();
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
  afx_msg LRESULT OnSetCheck(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  struct Picture {
    HBITMAP bitmap = nullptr;
    COLORREF transparent = 0;
    HICON icon = nullptr;
    SIZE size{0, 0};
  };
  void FreePictures();
  const Picture& CurrentPicture() const;
  void DrawBackground(HDC dc, const RECT& r, bool pressed) const;
  void DrawPicture(HDC dc, const RECT& client, bool pressed, bool disabled) const;
  void DrawCaption(HDC dc, RECT r, bool pressed, bool disabled) const;
  void Repaint(BOOL repaint);

  Picture m_in, m_out;
  BOOL m_bIsFlat = TRUE;
  BOOL m_bDrawBorder = TRUE;
  BOOL m_bDrawTransparent = FALSE;
  BOOL m_bIsCheckBox = FALSE;
  BOOL m_bMouseOnButton = FALSE;
  BOOL m_bTracking = FALSE;
  int m_nCheck = 0;
  BYTE m_align = ST_ALIGN_HORIZ;
  COLORREF m_colors[BTNST_MAX_COLORS];
  CToolTipCtrl m_toolTip;
};
