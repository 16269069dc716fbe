// CMFCButton: an owner-drawn push button in the visual manager's look that shows a bitmap centred (or
// its caption when it has none). Windows only.
#pragma once

#include "afx/win/afxctl.h"

class AFX_EXT_CLASS CMFCButton : public CButton {
  DECLARE_DYNCREATE(CMFCButton)

 public:
  enum FlatStyle { BUTTONSTYLE_3D, BUTTONSTYLE_FLAT, BUTTONSTYLE_SEMIFLAT, BUTTONSTYLE_NOBORDERS };

  CMFCButton();
  ~CMFCButton() override;

  //! The picture shown; `hot` while the mouse is over the button, `disabled` while it is disabled (both
  //! may be null: the normal picture then). With `autoDestroy` the button deletes the bitmaps.
  //! `map3dColors` is accepted for the caller's sake; the bitmaps are drawn as they are.
  void SetImage(HBITMAP image, BOOL autoDestroy = TRUE, HBITMAP hot = nullptr, BOOL map3dColors = TRUE,
                HBITMAP disabled = nullptr);
  HBITMAP GetImage() const { return m_image; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;

  //! No face is filled: the parent's background shows around the picture.
  BOOL m_bTransparent = FALSE;
  int m_nFlatStyle = BUTTONSTYLE_3D;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void PreSubclassWindow() override;
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void FreeImages();
  void DrawImage(HDC dc, const RECT& rect, HBITMAP image) const;
  HBITMAP m_image = nullptr;
  HBITMAP m_hot = nullptr;
  HBITMAP m_disabled = nullptr;
  BOOL m_bAutoDestroy = FALSE;
  BOOL m_bHover = FALSE;
};
