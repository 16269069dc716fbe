// The resizing dialog base: anchored controls, the size grip and the remembered size.
#include "control/window/win/TarvoResizingDialog.h"

#include "control/window/KvResizing.h"

#include "afx/core/afxapp.h"

IMPLEMENT_DYNAMIC(TarvoResizingDialog, CDialog)
IMPLEMENT_DYNAMIC(KvDockbarBaseDialog, TarvoResizingDialog)

namespace {

constexpr UINT kAnchorMask = 0xFFFF;

}  // namespace

TarvoResizingDialog::TarvoResizingDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_nTemplateId(templateId) {}

TarvoResizingDialog::~TarvoResizingDialog() = default;

void TarvoResizingDialog::SetControlInfo(CWnd* control, WORD anchor) {
  if (anchor != 0) {
    m_controls.push_back({control, anchor});
  }
}

void TarvoResizingDialog::SetControlInfo(WORD id, WORD anchor) {
  if (anchor != 0) {
    m_controls.push_back({nullptr, (static_cast<UINT>(id) << 16) | anchor});
  }
}

void TarvoResizingDialog::GetDialogProfileEntry(CString& section) {
  section = KvResizing::ProfileSection(m_nTemplateId);
}

BOOL TarvoResizingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  return FALSE;
}

LRESULT TarvoResizingDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      m_nMinTrackWidth = cs->cx;
      m_nMinTrackHeight = cs->cy;
      return result;
    }
    case WM_INITDIALOG: {
      // Dialogs from templates get no WM_CREATE: their first size is the minimum.
      CRect window;
      GetWindowRect(&window);
      m_nMinTrackWidth = window.Width();
      m_nMinTrackHeight = window.Height();
      return CDialog::WindowProc(message, wParam, lParam);
    }
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_GETMINMAXINFO:
      if (m_nMinTrackWidth != 0 && m_nMinTrackHeight != 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{m_nMinTrackWidth, m_nMinTrackHeight};
        return 0;
      }
      break;
    case WM_PAINT: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnPaintGrip();
      return result;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = CDialog::WindowProc(message, wParam, lParam);
      const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return hit == HTCLIENT && m_bShowGrip && InGrip(point) ? HTBOTTOMRIGHT : hit;
    }
    case WM_DESTROY:
      OnDestroyDialog();
      break;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void TarvoResizingDialog::OnSize(UINT type, int cx, int cy) {
  if (!KvResizing::Counts(type, cx, cy)) {
    return;
  }
  if (m_nLastWidth != 0 || m_nLastHeight != 0) {
    const int dx = cx - m_nLastWidth;
    const int dy = cy - m_nLastHeight;
    m_bResized = 1;
    for (const stuCtlInfo& entry : m_controls) {
      const UINT anchor = entry.info & kAnchorMask;
      CWnd* control = entry.control ? entry.control : GetDlgItem(static_cast<int>(entry.info >> 16));
      if (control == nullptr || control->GetSafeHwnd() == nullptr || anchor == 0) {
        continue;
      }
      CRect r;
      control->GetWindowRect(&r);
      ScreenToClient(&r);
      const RECT moved = KvResizing::Apply(r, anchor, dx, dy);
      control->MoveWindow(moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top, TRUE);
    }
  }
  m_nLastWidth = cx;
  m_nLastHeight = cy;
  if (m_bShowGrip) {
    InvalidateRect(&m_gripRect);
  }
}

void TarvoResizingDialog::OnPaintGrip() {
  if (!m_bShowGrip) {
    return;
  }
  CRect client;
  GetClientRect(&client);
  m_gripRect = CRect(client.right - ::GetSystemMetrics(SM_CXHSCROLL), client.bottom - ::GetSystemMetrics(SM_CYVSCROLL),
                     client.right, client.bottom);
  HDC dc = ::GetDC(m_hWnd);
  ::DrawFrameControl(dc, &m_gripRect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  ::ReleaseDC(m_hWnd, dc);
}

bool TarvoResizingDialog::InGrip(CPoint screen) const {
  CRect window;
  ::GetWindowRect(m_hWnd, &window);
  const CRect corner(window.right - ::GetSystemMetrics(SM_CXHSCROLL), window.bottom - ::GetSystemMetrics(SM_CYVSCROLL),
                     window.right, window.bottom);
  return corner.PtInRect(screen) != FALSE;
}

void TarvoResizingDialog::OnDestroyDialog() {
  CWinApp* app = AfxGetApp();
  if (m_bRememberSize && m_bResized && m_nLastWidth != 0 && app != nullptr) {
    CString section;
    GetDialogProfileEntry(section);
    CRect window;
    GetWindowRect(&window);
    app->WriteProfileInt(section, u"CX", window.Width());
    app->WriteProfileInt(section, u"CY", window.Height());
  }
  m_nMinTrackWidth = m_nMinTrackHeight = 0;
  m_nLastWidth = m_nLastHeight = 0;
  m_bResized = 0;
}

void TarvoResizingDialog::LoadPrvPostion() {
  CWinApp* app = AfxGetApp();
  if (!m_bRememberSize || app == nullptr) {
    return;
  }
  CString section;
  GetDialogProfileEntry(section);
  const int cx = static_cast<int>(app->GetProfileInt(section, u"CX", 0));
  const int cy = static_cast<int>(app->GetProfileInt(section, u"CY", 0));
  if (cx != 0 && cy != 0) {
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

KvDockbarBaseDialog::KvDockbarBaseDialog(UINT templateId, CWnd* parent) : TarvoResizingDialog(templateId, parent) {}

KvDockbarBaseDialog::~KvDockbarBaseDialog() = default;
