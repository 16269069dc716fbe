// The look shared by the feature-pack controls: process-wide fonts, colours and brushes (afxGlobalData)
// and the visual manager, one replaceable instance that draws push buttons and control borders.
// Windows only.
#pragma once

#include "afx/win/afxgdi.h"

class CMFCButton;

//! Fonts, colours and brushes from the system settings; UpdateSysColors re-reads the colours.
struct AFX_EXT_CLASS AFX_GLOBAL_DATA {
  AFX_GLOBAL_DATA();
  AFX_GLOBAL_DATA(const AFX_GLOBAL_DATA&) = delete;
  AFX_GLOBAL_DATA& operator=(const AFX_GLOBAL_DATA&) = delete;

  //! The message-box font of the non-client metrics, and a bold copy of it.
  CFont fontRegular;
  CFont fontBold;
  COLORREF clrBtnFace = 0;
  COLORREF clrBtnText = 0;
  COLORREF clrBtnShadow = 0;
  COLORREF clrBtnHilite = 0;
  COLORREF clrBarFace = 0;
  COLORREF clrWindow = 0;
  COLORREF clrWindowText = 0;
  COLORREF clrGrayedText = 0;
  COLORREF clrHilite = 0;
  COLORREF clrTextHilite = 0;
  CBrush brBtnFace;
  CBrush brBarFace;
  CBrush brWindow;

  void UpdateSysColors();
  void UpdateFonts();
};

extern AFX_EXT_DATA AFX_GLOBAL_DATA afxGlobalData;

class AFX_EXT_CLASS CMFCVisualManager : public CObject {
  DECLARE_DYNCREATE(CMFCVisualManager)

 public:
  CMFCVisualManager();
  ~CMFCVisualManager() override;

  //! The instance in use; a plain CMFCVisualManager is made on first use (and after DestroyInstance).
  static CMFCVisualManager* GetInstance();
  //! Drops the instance in use; with `autoDelete` it is also deleted.
  static void DestroyInstance(BOOL autoDelete = FALSE);

  //! Face, border and focus of a push button in `state` (ODS_* bits of its DRAWITEMSTRUCT).
  virtual void OnDrawPushButton(CDC* dc, CRect rect, CMFCButton* button, UINT state);
  //! The border of a control's frame (the property grid's outline).
  virtual void OnDrawControlBorder(CDC* dc, CRect rect, CWnd* control, BOOL onGlass = FALSE);
  //! The border of a small button inside a control (the property grid's item buttons): sunken while
  //! `pressed`, raised otherwise.
  virtual void OnDrawButtonBorder(CDC* dc, CRect rect, BOOL pressed);
};
