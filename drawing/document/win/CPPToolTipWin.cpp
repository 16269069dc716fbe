// The tooltip's Windows half: the pop-up window of class "Tarvo_Hinttip", its region (balloon with
// pointer and shadow), double-buffered painting of the markup, the show and autopop timers and the
// thread's mouse hook while a tip is up.
#include "drawing/document/CPPToolTip.h"

#include "kernel/core/KvViewBase.h"

#include "afx/cmdbars/KvSystemHelpers.h"
#include "afx/win/afxwin.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// Serves both registration and creation of the window; the two must agree or CreateEx finds no
// class.
const wchar_t kClassName[] = L"Tarvo_Hinttip";

// The one hook slot shared by every tip: both variables are set together when a tip installs the
// hook and cleared together in releaseHook, so a non-null g_hook means that g_hookOwner is the tip
// being fed.
HHOOK g_hook = nullptr;
CPPToolTip* g_hookOwner = nullptr;

// Runs for the hooked thread's mouse messages while the hook is installed. Whatever the message
// was, the owner tip gets it as a WM_MOUSEMOVE, so it can follow the pointer over windows that
// never relay messages to it. A negative code must go straight on to the next hook, as Windows
// demands.
LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && g_hookOwner != nullptr && lParam != 0) {
    const MOUSEHOOKSTRUCT* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    MSG msg{};
    msg.message = WM_MOUSEMOVE;
    POINT p = info->pt;
    // The hook reports screen coordinates but a mouse move carries client ones, so the point is
    // converted through the window that PlatformCreate passed as owner. Without an owner it stays
    // in screen coordinates.
    HWND owner = ::GetWindow(g_hookOwner->GetSafeHwnd(), GW_OWNER);
    if (owner != nullptr) {
      ::ScreenToClient(owner, &p);
    }
    msg.lParam = MAKELPARAM(p.x, p.y);
    g_hookOwner->RelayOwnerMessage(&msg);
  }
  return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

// Acts only for the tip that holds the hook, so hiding or destroying another tip leaves it
// running. A second call does nothing, which lets hide, destroy and OnDestroy all call it.
void releaseHook(CPPToolTip* owner) {
  if (g_hook != nullptr && g_hookOwner == owner) {
    ::UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    g_hookOwner = nullptr;
  }
}

bool registerClass() {
  WNDCLASSW wc{};
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // Registering a name twice in one module fails, so a class left by an earlier tip counts as
  // success.
  if (::GetClassInfoW(instance, kClassName, &wc)) {
    return true;
  }
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  return ::RegisterClassW(&wc) != 0;
}

LOGFONTW statusFont() {
  NONCLIENTMETRICSW metrics{};
  // Windows rejects the query unless the structure states its own size.
  metrics.cbSize = sizeof(metrics);
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    return metrics.lfStatusFont;
  }
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return font;
}

//! Measures (draw false) or draws the tokens in `rect`: the size of the text block.
SIZE layout(HDC dc, const std::vector<PPToolTipToken>& tokens, const RECT& rect, bool draw,
            std::vector<int>& lineWidths, std::vector<int>& lineHeights) {
  // One routine serves measuring and drawing so that both break lines alike. A drawing pass relies
  // on the lineWidths and lineHeights filled by a measuring pass over the same tokens.
  const LOGFONTW base = statusFont();
  HFONT font = ::CreateFontIndirectW(&base);
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  const int baseHeight = tm.tmHeight;
  // A tab stop is four average characters wide, and at least 1 so that the modulo below cannot
  // divide by zero.
  const int tabStop = std::max(1, 4 * static_cast<int>(tm.tmAveCharWidth));
  if (!draw) {
    lineWidths.clear();
    lineHeights.clear();
  }
  int x = rect.left;
  int top = rect.top;
  int line = 0;
  bool atStart = true;
  int lineHeight = baseHeight;
  int widest = 0;
  LOGFONTW current = base;
  auto restyle = [&](const PPToolTipToken& t) {
    LOGFONTW want = base;
    // Bold doubles the base weight up to the GDI maximum: 400 becomes 800, while 700 would give
    // 1400 and is held at 900.
    want.lfWeight = t.bold ? std::min(900L, base.lfWeight * 2) : base.lfWeight;
    want.lfItalic = t.italic;
    want.lfUnderline = t.underline;
    want.lfStrikeOut = t.strikeOut;
    if (want.lfWeight != current.lfWeight || want.lfItalic != current.lfItalic ||
        want.lfUnderline != current.lfUnderline || want.lfStrikeOut != current.lfStrikeOut) {
      // The new font is selected before the old one is deleted, because GDI must not delete an
      // object that is still selected into a DC.
      HFONT next = ::CreateFontIndirectW(&want);
      ::SelectObject(dc, next);
      ::DeleteObject(font);
      font = next;
      current = want;
    }
  };
  auto lineWidth = [&](int i) { return i < static_cast<int>(lineWidths.size()) ? lineWidths[i] : 0; };
  auto lineHeightOf = [&](int i) { return i < static_cast<int>(lineHeights.size()) ? lineHeights[i] : baseHeight; };
  // Closes the current line. A break adds one entry to the vectors whatever its count, so line
  // indexes match in both passes: with a height of 16, a count of 3 moves top by 48 but line by 1.
  auto breakLine = [&](int count) {
    if (!draw) {
      lineWidths.push_back(static_cast<int>(x - rect.left));
      lineHeights.push_back(lineHeight);
      widest = std::max(widest, static_cast<int>(x - rect.left));
    }
    top += count * (draw ? lineHeightOf(line) : lineHeight);
    ++line;
    atStart = true;
    x = rect.left;
    lineHeight = baseHeight;
  };
  for (const PPToolTipToken& t : tokens) {
    restyle(t);
    switch (t.kind) {
      case PPToolTipToken::kText: {
        if (atStart && draw) {
          if (t.align == 1) {
            x = rect.left + (rect.right - rect.left - lineWidth(line)) / 2;
          } else if (t.align == 2) {
            x = rect.right - lineWidth(line);
          }
        }
        SIZE size{};
        ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(t.text.GetString()), t.text.GetLength(), &size);
        if (!draw) {
          lineHeight = std::max(lineHeight, static_cast<int>(size.cy));
        } else {
          ::SetTextColor(dc, t.textColour);
          ::SetBkMode(dc, t.opaque ? OPAQUE : TRANSPARENT);
          ::SetBkColor(dc, t.backColour);
          ::TextOutW(dc, x, top + lineHeightOf(line) - baseHeight, reinterpret_cast<const wchar_t*>(t.text.GetString()),
                     t.text.GetLength());
        }
        x += size.cx;
        atStart = false;
        break;
      }
      case PPToolTipToken::kBreak:
        breakLine(std::max(1, t.count));
        break;
      case PPToolTipToken::kTab: {
        int n = std::max(1, t.count);
        const int offset = x - rect.left;
        // From between two stops, the first tab only completes the current cell. With stops every
        // 28, offset 30 and count 2, x goes to 56, then one whole stop on to 84.
        if (offset % tabStop != 0) {
          x = rect.left + (offset / tabStop + 1) * tabStop;
          --n;
        }
        x += n * tabStop;
        break;
      }
      case PPToolTipToken::kRule: {
        int w = t.ruleWidth;
        if (t.rulePercent) {
          if (!draw) {
            break;  // takes its width from the widest line later
          }
          // A percentage refers to the full text rectangle, which exists only when drawing: 50 in
          // a width of 200 gives a rule of 100.
          w = ::MulDiv(rect.right - rect.left, t.ruleWidth, 100);
        }
        if (draw) {
          HPEN pen = ::CreatePen(PS_SOLID, 1, t.textColour);
          HGDIOBJ oldPen = ::SelectObject(dc, pen);
          const int y = top + lineHeightOf(line) / 2;
          ::MoveToEx(dc, x, y, nullptr);
          ::LineTo(dc, x + w, y);
          ::SelectObject(dc, oldPen);
          ::DeleteObject(pen);
        }
        x += w;
        break;
      }
    }
  }
  // The last line has no break token of its own, so it is closed here to enter the vectors and the
  // height. Empty markup therefore measures as one line of base height and zero width.
  breakLine(1);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  // The width is gathered only while measuring; a drawing pass returns 0 for it.
  return SIZE{widest, top - rect.top};
}

}  // namespace

BEGIN_MESSAGE_MAP(CPPToolTip, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_KILLFOCUS()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

bool CPPToolTip::PlatformCreate(bool /*balloon*/) {
  // A repeated call keeps the existing window and also its colours, since the system colours
  // further down are loaded only after a fresh creation.
  if (m_hWnd != nullptr) {
    return true;
  }
  if (!registerClass()) {
    return false;
  }
  // For a pop-up this handle becomes the owner, not a parent: the tip stays above it, and
  // MouseHook finds it again through GW_OWNER.
  HWND owner = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
  if (!CWnd::CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, reinterpret_cast<PCXSTR>(kClassName), nullptr, WS_POPUP, 0, 0,
                      0, 0, owner, nullptr, nullptr)) {
    return false;
  }
  m_colours[kTextColour] = m_colours[kBorderColour] = ::GetSysColor(COLOR_INFOTEXT);
  m_colours[kBackColour] = m_colours[19] = m_colours[20] = ::GetSysColor(COLOR_INFOBK);
  m_colours[kShadowColour] = ::GetSysColor(COLOR_BTNSHADOW);
  return true;
}

void CPPToolTip::PlatformDestroy() {
  releaseHook(this);
  if (m_hWnd != nullptr) {
    CWnd::DestroyWindow();
  }
}

void CPPToolTip::PlatformMeasure(int& width, int& height) {
  HDC screen = ::GetDC(nullptr);
  // Text extents need only a DC with a font, so no bitmap is selected into it.
  HDC dc = ::CreateCompatibleDC(screen);
  std::vector<int> widths;
  std::vector<int> heights;
  // The zero rectangle is enough because a measuring pass uses only its left and top. The result
  // is the bare text block, without margins, pointer or shadow.
  const SIZE size = layout(dc, Parse(m_text, m_colours.data()), RECT{0, 0, 0, 0}, false, widths, heights);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  width = size.cx;
  height = size.cy;
}

void CPPToolTip::PlatformShow(const RECT& rect) {
  if (m_hWnd == nullptr) {
    return;
  }
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, w + 2, h + 2,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOCOPYBITS);
  // The body (less the pointer's height on its side), rounded, with the pointer and the shadow.
  const bool below = m_nDirection == 2 || m_nDirection == 3;
  const int bw = w - ((m_nStyles & kShadow) ? m_nShadowX : 0);
  const int bh = h - ((m_nStyles & kShadow) ? m_nShadowY : 0);
  // The pointer's height is taken from the top when the body lies below the tip point, otherwise
  // from the bottom. With h 100, shadow 5 and pointer height 20, the body spans 20 to 95 or 0 to
  // 75.
  RECT body{0, below ? m_nAnchorHeight : 0, bw, below ? bh : bh - m_nAnchorHeight};
  // Regions leave out their right and bottom edges, hence the extra 1. For a plain rect 200 wide
  // the window is 202, and the region and the bitmap painted in OnPaint are both 201.
  HRGN region = (m_nStyles & kRounded)
                    ? ::CreateRoundRectRgn(body.left, body.top, body.right + 1, body.bottom + 1, m_nCornerW, m_nCornerH)
                    : ::CreateRectRgn(body.left, body.top, body.right + 1, body.bottom + 1);
  if ((m_nStyles & kAnchor) && m_nAnchorHeight > 0) {
    POINT tip{};
    ::GetCursorPos(&tip);
    tip = m_lastMouse;
    // Region coordinates start at the window's top left corner, so the window's position is
    // subtracted.
    tip.x -= rect.left;
    tip.y -= rect.top;
    const int edge = below ? body.top : body.bottom;
    int x1 = 0;
    int x2 = 0;
    // Directions 1 and 3 place the pointer's base from the left edge, the others from the right.
    // For a body from 0 to 200, offset 10 and width 12, the base is 10 to 22 or 190 to 178.
    if (m_nDirection == 1 || m_nDirection == 3) {
      x1 = body.left + m_nAnchorOffset;
      x2 = x1 + m_nAnchorWidth;
    } else {
      x1 = body.right - m_nAnchorOffset;
      x2 = x1 - m_nAnchorWidth;
    }
    POINT triangle[3] = {tip, {x1, edge}, {x2, edge}};
    HRGN pointer = ::CreatePolygonRgn(triangle, 3, ALTERNATE);
    ::CombineRgn(region, region, pointer, RGN_OR);
    ::DeleteObject(pointer);
  }
  if (m_nStyles & kShadow) {
    HRGN shadow = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(shadow, region, nullptr, RGN_COPY);
    ::OffsetRgn(shadow, m_nShadowX, m_nShadowY);
    ::CombineRgn(region, region, shadow, RGN_OR);
    ::DeleteObject(shadow);
  }
  ::SetWindowRgn(m_hWnd, region, TRUE);  // the window owns the region now
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  // The hook is limited to the current thread and is not replaced if a tip already holds it. If
  // installing fails, the owner stays null and the tip is still shown.
  if (hookOnShow && g_hook == nullptr) {
    g_hook = ::SetWindowsHookExW(WH_MOUSE, &MouseHook, nullptr, ::GetCurrentThreadId());
    g_hookOwner = g_hook != nullptr ? this : nullptr;
  }
}

// The window is kept for the next show; only the hook is given up, so a hidden tip no longer
// follows the mouse.
void CPPToolTip::PlatformHide() {
  releaseHook(this);
  if (m_hWnd != nullptr) {
    ::ShowWindow(m_hWnd, SW_HIDE);
  }
}

// Answers in the parent's client coordinates, the inverse of PlatformToScreen. Without a parent
// window both leave the point as it is.
POINT CPPToolTip::PlatformCursor() const {
  POINT p{};
  ::GetCursorPos(&p);
  if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr) {
    ::ScreenToClient(m_pParent->GetSafeHwnd(), &p);
  }
  return p;
}

POINT CPPToolTip::PlatformToScreen(POINT client) const {
  if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr) {
    ::ClientToScreen(m_pParent->GetSafeHwnd(), &client);
  }
  return client;
}

void CPPToolTip::PlatformLimits(int& right, int& bottom) const {
  const CRect work = MyMultiMonitor.GetWorkArea();
  right = work.right;
  bottom = work.bottom;
  HDC screen = ::GetDC(nullptr);
  // A work area edge under 10 pixels is taken as unusable and replaced by the screen's resolution,
  // each axis on its own.
  if (right < 10) {
    right = ::GetDeviceCaps(screen, HORZRES);
  }
  if (bottom < 10) {
    bottom = ::GetDeviceCaps(screen, VERTRES);
  }
  ::ReleaseDC(nullptr, screen);
}

// With no callback, the timer arrives as WM_TIMER in OnTimer, told apart by its id. Starting an id
// that is already running replaces that timer.
void CPPToolTip::PlatformStartTimer(std::uintptr_t id, std::uint32_t ms) {
  if (m_hWnd != nullptr) {
    ::SetTimer(m_hWnd, id, ms, nullptr);
  }
}

void CPPToolTip::PlatformKillTimer(std::uintptr_t id) {
  if (m_hWnd != nullptr) {
    ::KillTimer(m_hWnd, id);
  }
}

BOOL CPPToolTip::PreTranslateMessage(MSG* msg) {
  RelayOwnerMessage(msg);
  return CWnd::PreTranslateMessage(msg);
}

void CPPToolTip::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Kept at 1 or more so that the back buffer is a real colour bitmap even while the window has no
  // size.
  const int w = std::max(1L, client.right - 1);
  const int h = std::max(1L, client.bottom - 1);
  HDC mem = ::CreateCompatibleDC(hdc);
  HBITMAP bitmap = ::CreateCompatibleBitmap(hdc, w, h);
  HGDIOBJ oldBitmap = ::SelectObject(mem, bitmap);
  ::BitBlt(mem, 0, 0, w, h, hdc, 0, 0, SRCCOPY);
  RECT r{0, 0, w, h};
  // Only the part without the shadow strip is filled below; the strip keeps the pixels copied from
  // the window just before.
  if (m_nStyles & kShadow) {
    r.right -= m_nShadowX;
    r.bottom -= m_nShadowY;
  }
  const bool below = m_nDirection == 2 || m_nDirection == 3;
  // Must split the height as PlatformShow does, or the frame would not match the window's region.
  RECT body{r.left, below ? r.top + m_nAnchorHeight : r.top, r.right, below ? r.bottom : r.bottom - m_nAnchorHeight};
  HBRUSH fill = ::CreateSolidBrush(m_colours[kBackColour]);
  ::FillRect(mem, &r, fill);
  ::DeleteObject(fill);
  HBRUSH frame = ::CreateSolidBrush(m_colours[kBorderColour]);
  HRGN outline = (m_nStyles & kRounded)
                     ? ::CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, m_nCornerW, m_nCornerH)
                     : ::CreateRectRgn(body.left, body.top, body.right, body.bottom);
  ::FrameRgn(mem, outline, frame, m_nBorderW, m_nBorderH);
  ::DeleteObject(outline);
  ::DeleteObject(frame);
  RECT text{body.left + m_nMarginX, body.top + m_nMarginY, body.right - m_nMarginX, body.bottom - m_nMarginY};
  std::vector<int> widths;
  std::vector<int> heights;
  const std::vector<PPToolTipToken> tokens = Parse(m_text, m_colours.data());
  // Measures first to fill the two vectors, then draws with them; both passes share one parsed
  // token list.
  layout(mem, tokens, text, false, widths, heights);
  layout(mem, tokens, text, true, widths, heights);
  ::BitBlt(hdc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
  ::SelectObject(mem, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
  ::EndPaint(m_hWnd, &ps);
}

// Exceptions are caught here so that none passes through the window procedure into Windows;
// default handling follows either way.
void CPPToolTip::OnTimer(UINT_PTR id) {
  try {
    if (id == kAutoPopTimer) {
      Hide();
    } else if (id == kShowTimer) {
      // Windows timers repeat until killed, so this one is stopped at its first tick.
      PlatformKillTimer(kShowTimer);
    }
  } catch (...) {
    ::OutputDebugStringW(L"Tarvo异常修复,CPPToolTip::OnTimer");
  }
  Default();
}

// Also reached when Windows destroys the tip along with its owner, without PlatformDestroy. The
// hook must go first, since it holds a pointer to this object, and the timers are killed while the
// handle is still valid.
void CPPToolTip::OnDestroy() {
  releaseHook(this);
  PlatformKillTimer(kShowTimer);
  PlatformKillTimer(kAutoPopTimer);
  CWnd::OnDestroy();
}

void CPPToolTip::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  Hide();
}

// Erasing is declined because OnPaint copies a finished image in one step; clearing the window
// beforehand would flicker.
BOOL CPPToolTip::OnEraseBkgnd(CDC* /*dc*/) { return FALSE; }
