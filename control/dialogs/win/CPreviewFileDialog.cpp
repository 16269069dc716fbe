// The file dialog with a drawing's thumbnail.
#include "control/dialogs/win/CPreviewFileDialog.h"

#include "control/api/Tarvo.h"
#include "control/dialogs/KvPreviewFit.h"

#include "afx/core/afxapp.h"

// Adds a thumbnail panel to the system file dialog through a child template. OnInitDone measures
// the panel and sets m_bInitialised; until then the notifications and the painting do nothing.
// After that a selection or folder change only swaps m_pPreview and invalidates the panel, and
// OnPaint does the drawing.
BEGIN_MESSAGE_MAP(CPreviewFileDialog, CFileDialog)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPreviewFileDialog::CPreviewFileDialog(BOOL open, PCXSTR defExt, PCXSTR filter, DWORD flags, CWnd* parent,
                                       BOOL vistaStyle)
    : CFileDialog(open, defExt, nullptr, flags | OFN_EXPLORER | OFN_ENABLETEMPLATE, filter, parent, 0, vistaStyle) {
  m_ofn.hInstance = AfxGetResourceHandle();
  m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD);
}

CPreviewFileDialog::~CPreviewFileDialog() = default;

void CPreviewFileDialog::TakePreviewRect() {
  CWnd* place = GetDlgItem(kPreviewId);
  if (place == nullptr) {
    return;
  }
  CRect rect;
  place->GetWindowRect(&rect);
  ScreenToClient(&rect);
  m_preview = rect;
  // The old region is deleted first, as a CRgn holds one handle. A panel from 10,10 to 110,90
  // gives a region from 11,11 to 109,89, which keeps the picture off the border.
  m_region.DeleteObject();
  m_region.CreateRectRgn(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
}

void CPreviewFileDialog::OnInitDone() {
  TakePreviewRect();
  m_bInitialised = true;
  // With an explorer template this window is a child of the real file dialog, so the parent is the
  // one to centre.
  CWnd* shown = (GetStyle() & WS_CHILD) != 0 && GetParent() != nullptr ? GetParent() : this;
  shown->CenterWindow(nullptr);
}

void CPreviewFileDialog::OnFileNameChange() {
  if (!m_bInitialised) {
    return;
  }
  // Uses up the flag set by OnFolderChange: the first name change after it loads nothing, the next
  // one loads.
  if (!m_bFolderChanged) {
    const CString path = GetPathName();
    m_pPreview.reset(Tarvo::GetPreviewBmp(reinterpret_cast<const wchar_t*>(path.GetString())));
    InvalidateRect(&m_preview);
  }
  m_bFolderChanged = false;
}

void CPreviewFileDialog::OnFolderChange() {
  if (!m_bInitialised) {
    return;
  }
  m_pPreview.reset();
  m_bFolderChanged = true;
  InvalidateRect(&m_preview);
}

void CPreviewFileDialog::OnPaint() {
  CPaintDC dc(this);
  if (!m_bInitialised) {
    return;
  }
  dc.Draw3dRect(&m_preview, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  dc.SelectClipRgn(&m_region);
  const CRect inner(m_preview.left + 1, m_preview.top + 1, m_preview.right - 1, m_preview.bottom - 1);
  BITMAP info{};
  if (m_pPreview == nullptr || m_pPreview->GetBitmap(&info) == 0) {
    dc.FillSolidRect(&inner, RGB(255, 255, 255));
  } else {
    CRect fit = KvFitPreview(info.bmWidth, info.bmHeight, inner.Width(), inner.Height());
    fit.OffsetRect(inner.left, inner.top);
    CDC memory;
    if (memory.CreateCompatibleDC(&dc)) {
      CBitmap* previous = memory.SelectObject(m_pPreview.get());
      dc.StretchBlt(fit.left, fit.top, fit.Width(), fit.Height(), &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
      memory.SelectObject(previous);
    }
  }
  dc.SelectClipRgn(nullptr);
}

void CPreviewFileDialog::OnSize(UINT type, int cx, int cy) {
  CFileDialog::OnSize(type, cx, cy);
  // A size message can arrive before OnInitDone; the region exists only from the first
  // TakePreviewRect on.
  if (m_region.GetSafeHandle() != nullptr) {
    TakePreviewRect();
    Invalidate();
  }
}
