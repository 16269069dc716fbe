// The definitions of what afxvisualmanager.h declares (described there).
#include "afx/propgrid/afxvisualmanager.h"

AFX_GLOBAL_DATA afxGlobalData;

AFX_GLOBAL_DATA::AFX_GLOBAL_DATA() {
  UpdateSysColors();
  UpdateFonts();
}

void AFX_GLOBAL_DATA::UpdateSysColors() {
  clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
  clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
  clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
  clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  clrBarFace = clrBtnFace;
  clrWindow = ::GetSysColor(COLOR_WINDOW);
  clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
  clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
  clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
  clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  brBtnFace.DeleteObject();
  brBtnFace.CreateSolidBrush(clrBtnFace);
  brBarFace.DeleteObject();
  brBarFace.CreateSolidBrush(clrBarFace);
  brWindow.DeleteObject();
  brWindow.CreateSolidBrush(clrWindow);
}

void AFX_GLOBAL_DATA::UpdateFonts() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  LOGFONTW lf{};
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    lf = metrics.lfMessageFont;
  } else {
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  }
  fontRegular.DeleteObject();
  fontRegular.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  fontBold.DeleteObject();
  fontBold.CreateFontIndirect(&lf);
}

// --- Visual manager

IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)

namespace {

CMFCVisualManager* g_instance = nullptr;

}  // namespace

CMFCVisualManager::CMFCVisualManager() = default;

CMFCVisualManager::~CMFCVisualManager() {
  if (g_instance == this) g_instance = nullptr;
}

CMFCVisualManager* CMFCVisualManager::GetInstance() {
  if (!g_instance) g_instance = new CMFCVisualManager;
  return g_instance;
}

void CMFCVisualManager::DestroyInstance(BOOL autoDelete) {
  CMFCVisualManager* instance = g_instance;
  g_instance = nullptr;
  if (autoDelete) delete instance;
}

void CMFCVisualManager::OnDrawPushButton(CDC* dc, CRect rect, CMFCButton*, UINT state) {
  dc->FillSolidRect(&rect, afxGlobalData.clrBtnFace);
  const bool pressed = (state & ODS_SELECTED) != 0;
  dc->DrawEdge(&rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (state & ODS_FOCUS) {
    CRect focus = rect;
    focus.DeflateRect(3, 3);
    dc->DrawFocusRect(&focus);
  }
}

void CMFCVisualManager::OnDrawControlBorder(CDC* dc, CRect rect, CWnd*, BOOL) {
  dc->Draw3dRect(&rect, afxGlobalData.clrBtnShadow, afxGlobalData.clrBtnHilite);
}

void CMFCVisualManager::OnDrawButtonBorder(CDC* dc, CRect rect, BOOL pressed) {
  if (pressed) {
    dc->Draw3dRect(&rect, afxGlobalData.clrBtnShadow, afxGlobalData.clrBtnHilite);
  } else {
    dc->Draw3dRect(&rect, afxGlobalData.clrBtnHilite, afxGlobalData.clrBtnShadow);
  }
}
