// Window placement in the application profile.
#include "afx/cmdbars/KvWindowPlacement.h"

#include "afx/core/afxapp.h"

#include <cstdlib>

namespace {

// One optionally signed decimal integer from `text` at `*pos`, followed by ',' or the end.
bool ParseInt(const CString& text, int* pos, bool last, long long* value) {
  int i = *pos;
  bool negative = false;
  if (i < text.GetLength() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // Remembering where the digits start lets the check after the loop reject an empty field or a
  // lone sign.
  const int digits = i;
  long long v = 0;
  while (i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9') {
    v = v * 10 + (text[i] - u'0');
    // Testing after each digit keeps v far from overflow however long the text is; 1000000 itself
    // still passes.
    if (v > 1000000) return false;  // far beyond any screen
    ++i;
  }
  if (i == digits) return false;
  // The last number must end the text and the others need a comma, so a sixth number or trailing
  // blanks make the whole text invalid.
  if (last ? i != text.GetLength() : (i >= text.GetLength() || text[i] != u',')) return false;
  *pos = last ? i : i + 1;
  *value = negative ? -v : v;
  return true;
}

}  // namespace

BOOL KvWindowPlacement::Parse(const CString& text, int* showCmd, RECT* rect) {
  long long v[5] = {};
  int pos = 0;
  for (int k = 0; k < 5; ++k) {
    if (!ParseInt(text, &pos, k == 4, &v[k])) return FALSE;
  }
  // "1,10,20,810,620" passes as an 800 by 600 rectangle, while equal or reversed edges fail. The
  // outputs are written only after this check.
  if (v[3] <= v[1] || v[4] <= v[2]) return FALSE;
  *showCmd = static_cast<int>(v[0]);
  *rect = RECT{static_cast<LONG>(v[1]), static_cast<LONG>(v[2]), static_cast<LONG>(v[3]), static_cast<LONG>(v[4])};
  return TRUE;
}

BOOL KvWindowPlacement::LoadWindowPos(CWnd* wnd, PCXSTR section, PCXSTR entry) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || wnd == nullptr || wnd->m_hWnd == nullptr) return FALSE;
  int showCmd = SW_SHOWNORMAL;
  RECT rect{};
  if (!Parse(app->GetProfileString(section, entry), &showCmd, &rect)) return FALSE;
  if (::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) == nullptr) {
    // Off every monitor (a screen that is gone): onto the work area of the nearest one.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &mi);
    // The size is kept unless the work area is smaller: 1200 by 900 on a work area of 1024 by 728
    // becomes 1024 by 728.
    const LONG w = std::min(rect.right - rect.left, mi.rcWork.right - mi.rcWork.left);
    const LONG h = std::min(rect.bottom - rect.top, mi.rcWork.bottom - mi.rcWork.top);
    rect = RECT{mi.rcWork.left, mi.rcWork.top, mi.rcWork.left + w, mi.rcWork.top + h};
  }
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  // Any stored command other than maximised becomes normal, so a window is never restored
  // minimised or hidden.
  wp.showCmd = showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  wp.rcNormalPosition = rect;
  return ::SetWindowPlacement(wnd->m_hWnd, &wp);
}

void KvWindowPlacement::SaveWindowPos(CWnd* wnd, PCXSTR section, PCXSTR entry) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || wnd == nullptr || wnd->m_hWnd == nullptr) return;
  WINDOWPLACEMENT wp{};
  // Windows requires the length to be set before the call.
  wp.length = sizeof(wp);
  if (!::GetWindowPlacement(wnd->m_hWnd, &wp)) return;
  // A minimised window is not zoomed and is therefore stored as normal.
  const int showCmd = ::IsZoomed(wnd->m_hWnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  // This is the restored rectangle even while the window is maximised or minimised.
  const RECT& r = wp.rcNormalPosition;
  CString text;
  text.Format(u"%d,%d,%d,%d,%d", showCmd, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
              static_cast<int>(r.bottom));
  app->WriteProfileString(section, entry, text);
}
