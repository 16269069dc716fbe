// The status bar on Windows: a kit status bar with a progress control over it, the mode buttons as
// checked panes, the logo picture with its link and the right-click menus of three buttons.
#include "control/window/CTarvoStatusBar.h"

#include "control/api/TarvoData.h"
#include "control/api/TarvoModules.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/cmdbars/CKvExcelTabCtrl.h"
#include "afx/cmdbars/KvStatusBar.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxwin.h"

namespace {

// Runs the status bar's window: a text pane, mode buttons, an optional logo and a progress control
// laid over them all. Create builds the panes once, and later calls find them by id, since their
// indexes depend on the settings. Pane clicks go to the parent as commands, while right clicks on
// three buttons open a menu after a short timer and its choice returns to the owner. An idle
// message refreshes the buttons.
constexpr int kTextPaneWidth = 100;
constexpr int kLogoWidth = 111;
constexpr int kLogoHeight = 14;
constexpr UINT kMenuDelay = 100;

// One row for each button with a menu: its pane id, the timer that opens the menu, the three
// commands, and the language keys of their captions.
struct ButtonMenu {
  unsigned button, timer, settings, on, off;
  const char *settingsKey, *onKey, *offKey;
  bool separator;
};

// A row's position is also its index in m_menuPoint, and the loops run over 3 rows, so a new row
// needs all of these changed together.
const ButtonMenu kMenus[] = {
    {CTarvoStatusBar::kOsnapButton, CTarvoStatusBar::kOsnapMenuTimer, CTarvoStatusBar::kOsnapSettings,
     CTarvoStatusBar::kOsnapOn, CTarvoStatusBar::kOsnapOff, "ID_SET_OSMODE_POPMENU", "ID_OPEN_OSMODE_POPMENU",
     "ID_CLOSE_OSMODE_POPMENU", true},
    {CTarvoStatusBar::kPolarButton, CTarvoStatusBar::kPolarMenuTimer, CTarvoStatusBar::kPolarSettings,
     CTarvoStatusBar::kPolarOn, CTarvoStatusBar::kPolarOff, "IDR_SET_POLOARTRACE_POPMENU",
     "ID_OPEN_POLOARTRACE_POPMENU", "ID_CLOSE_POLOARTRACE_POPMENU", false},
    {CTarvoStatusBar::kGridButton, CTarvoStatusBar::kGridMenuTimer, CTarvoStatusBar::kGridSettings,
     CTarvoStatusBar::kGridOn, CTarvoStatusBar::kGridOff, "ID_SET_GRID_POPMENU", "ID_OPEN_GRID_POPMENU",
     "ID_CLOSE_GRID_POPMENU", false},
};

//! The kit bar of the status bar: its clicks, menus and layout go back to the owner.
class KvTarvoStatusBarWnd : public KvStatusBar {
 public:
  explicit KvTarvoStatusBarWnd(CTarvoStatusBar& owner) : m_owner(owner) {}
  // The owner destroys the bar's window before this object goes, so the link no longer shows the
  // bitmap when it is freed here.
  ~KvTarvoStatusBarWnd() override {
    if (m_logo != nullptr) {
      ::DeleteObject(m_logo);
    }
  }

  void OnPaneClick(KvStatusBarPane* pane) override {
    if (CWnd* parent = GetParent()) {
      // The pane id is sent as a command id, so a click on a button pane reaches the parent just
      // as a menu command would.
      parent->SendMessage(WM_COMMAND, pane->GetID(), 0);
    }
  }

  CTarvoStatusBar& m_owner;
  CProgressCtrl m_progress;
  CKvHyperLink m_link;
  HBITMAP m_logo = nullptr;
  // Client coordinates of the last right click for each row, kept until the timer opens the menu.
  CPoint m_menuPoint[3];

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_RBUTTONDOWN:
        OnRightClick(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
      case WM_TIMER:
        // Only the menus' own timers end here; other timers go on to the base class.
        if (OnMenuTimer(static_cast<unsigned>(wParam))) {
          return 0;
        }
        break;
      case WM_COMMAND:
        // Menu choices arrive with lParam 0, while control notifications carry a window handle
        // there and are left to the base class.
        if (lParam == 0 && m_owner.RunMenuCommand(LOWORD(wParam))) {
          return 0;
        }
        break;
      case WM_IDLEUPDATECMDUI:
        m_owner.RefreshButtons();
        return 0;
      case WM_SIZE:
        // The progress control follows the whole client area. The check is needed because the bar
        // can be sized before that control is created.
        if (::IsWindow(m_progress.m_hWnd)) {
          m_progress.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        break;
      case WM_DESTROY:
        // In other run states the progress window is left to go with its parent, as child windows
        // do.
        if (Kv::GetRunStatus() == 2 && ::IsWindow(m_progress.m_hWnd)) {
          m_progress.DestroyWindow();
        }
        break;
      default:
        break;
    }
    return KvStatusBar::WindowProc(message, wParam, lParam);
  }

 private:
  void OnRightClick(CPoint point) {
    KvStatusBarPane* pane = HitTest(point);
    for (int i = 0; pane != nullptr && i < 3; ++i) {
      if (kMenus[i].button == pane->GetID()) {
        m_menuPoint[i] = point;
        // Setting a timer with the same id replaces the running one, so quick repeated clicks open
        // one menu, at the last position.
        SetTimer(kMenus[i].timer, kMenuDelay, nullptr);
      }
    }
  }

  bool OnMenuTimer(unsigned timer) {
    for (int i = 0; i < 3; ++i) {
      if (kMenus[i].timer == timer) {
        // The timer is stopped before the menu opens. The menu runs its own message loop, in which
        // a live timer would fire again and open another one.
        KillTimer(timer);
        TrackMenu(kMenus[i], m_menuPoint[i]);
        return true;
      }
    }
    return false;
  }

  void TrackMenu(const ButtonMenu& menu, CPoint point) {
    // The on and off entries are greyed when the owner does not allow them; the settings entry is
    // always enabled.
    auto flags = [&](unsigned id) { return MF_STRING | (m_owner.IsMenuCommandEnabled(id) ? MF_ENABLED : MF_GRAYED); };
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, menu.settings, Kv::GetLanguageString(menu.settingsKey, u"设置(&S)..."));
    if (menu.separator) {
      popup.AppendMenu(MF_SEPARATOR);
    }
    popup.AppendMenu(flags(menu.on), menu.on, Kv::GetLanguageString(menu.onKey, u"开(&O)"));
    popup.AppendMenu(flags(menu.off), menu.off, Kv::GetLanguageString(menu.offKey, u"关(&F)"));
    // The click was stored in client coordinates, but the menu is placed in screen coordinates.
    ClientToScreen(&point);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
  }
};

}  // namespace

struct CTarvoStatusBar::Window {
  explicit Window(CTarvoStatusBar& owner) : bar(owner) {}
  KvTarvoStatusBarWnd bar;
};

CTarvoStatusBar::CTarvoStatusBar(KvDocArx* doc) : m_pDoc(doc), m_pWindow(std::make_unique<Window>(*this)) {}

CTarvoStatusBar::~CTarvoStatusBar() {
  // Unregistering comes first, while the window still exists.
  Unregister();
  DestroyWindow();
}

bool CTarvoStatusBar::Create(CWnd* parent, bool visible) {
  KvTarvoStatusBarWnd& bar = m_pWindow->bar;
  const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0) | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
  if (HasWindow() || parent == nullptr || !bar.Create(parent, style, kBarId)) {
    return false;
  }
  CRect client;
  bar.GetClientRect(&client);
  // Created hidden and sized to the client area; WM_SIZE keeps it fitted, and SetProgressVisible
  // shows it.
  bar.m_progress.Create(WS_CHILD | WS_BORDER, client, &bar, kProgressId);
  bar.m_progress.ShowWindow(SW_HIDE);
  // The text pane must stay at index 0, where SetText writes. It stretches over the room left by
  // the other panes.
  bar.AddIndicator(kTextPane, 0);
  bar.SetPaneStyle(0, SBPS_STRETCH);
  bar.SetPaneWidth(0, kTextPaneWidth);
  // With the setting on, seven button panes take indexes 1 to 7 after the text pane; otherwise the
  // lineweight button is the only one added.
  if (Tarvo52::Data().m_statusBarButton) {
    int index = 1;
    for (const unsigned id :
         {kGridButton, kOrthoButton, kPolarButton, kOsnapButton, kDynTraceButton, kDynInputButton, kLineweightButton}) {
      bar.AddIndicator(id, index++);
    }
  } else {
    bar.AddIndicator(kLineweightButton);
  }
  const CString logo = Tarvo52::Data().m_logoBmp;
  if (!logo.IsEmpty()) {
    CString path;
    path.Format(u"%s\\%s", TarvoModules::ControlFolder().GetString(), logo.GetString());
    bar.m_logo = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, afx::W(path.GetString()), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  }
  // With no logo file named, or one that fails to load, the handle is null and the pane is left
  // out.
  if (bar.m_logo != nullptr) {
    bar.AddIndicator(kLogoPane);
    // The index depends on how many buttons were added, so it is looked up by id.
    const int index = bar.CommandToIndex(kLogoPane);
    bar.SetPaneText(index, u"");
    bar.SetPaneStyle(index, SBPS_POPOUT);
    bar.m_link.Create(u"", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, CRect(0, 0, kLogoWidth, kLogoHeight),
                      &bar, kLinkId);
    bar.SetPaneWidth(index, kLogoWidth);
    bar.m_link.SetURL(Tarvo52::Data().m_logoUrl);
    bar.m_link.SetBitmap(bar.m_logo);
    bar.AddControl(&bar.m_link, kLogoPane, FALSE);
  }
  SetPaneTexts();
  RefreshButtons();
  return true;
}

bool CTarvoStatusBar::HasWindow() const { return ::IsWindow(m_pWindow->bar.m_hWnd) != FALSE; }

HWND CTarvoStatusBar::GetSafeHwnd() const { return m_pWindow->bar.GetSafeHwnd(); }

void CTarvoStatusBar::Show(bool show) {
  if (HasWindow()) {
    m_pWindow->bar.ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

void CTarvoStatusBar::DestroyWindow() {
  if (HasWindow()) {
    m_pWindow->bar.DestroyWindow();
  }
}

void CTarvoStatusBar::SetText(const CString& text) {
  KvStatusBar& bar = m_pWindow->bar;
  bar.SetPaneText(0, text, TRUE);
  // Paints at once, so the text appears even while a long operation keeps messages from being
  // handled.
  bar.UpdateWindow();
}

void CTarvoStatusBar::SetPaneTextOf(unsigned id, const CString& text, bool fit) {
  KvStatusBar& bar = m_pWindow->bar;
  const int index = bar.CommandToIndex(id);
  // An id without a pane is ignored, as with mode buttons or a logo that Create did not add.
  if (index < 0) {
    return;
  }
  bar.SetPaneText(index, text, TRUE);
  if (fit) {
    bar.BestFit(index);
  }
}

void CTarvoStatusBar::ShowPane(unsigned id, bool show) {
  KvStatusBar& bar = m_pWindow->bar;
  const int index = bar.CommandToIndex(id);
  if (index < 0) {
    return;
  }
  // A hidden pane keeps its place without a width.
  if (show) {
    bar.BestFit(index);
  } else {
    bar.SetPaneWidth(index, 0);
  }
  // The other panes move only once the layout is worked out again with the new width.
  bar.RecalcLayout();
}

bool CTarvoStatusBar::HasPane(unsigned id) const { return HasWindow() && m_pWindow->bar.CommandToIndex(id) >= 0; }

void CTarvoStatusBar::SetProgressVisible(bool show) {
  CProgressCtrl& progress = m_pWindow->bar.m_progress;
  // Nothing is done when the progress control does not exist or is already in the wanted state.
  if (!::IsWindow(progress.m_hWnd) || (progress.IsWindowVisible() != FALSE) == show) {
    return;
  }
  if (show) {
    // Over the panes' hosted windows (the logo).
    ::SetWindowPos(progress.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  } else {
    progress.ShowWindow(SW_HIDE);
  }
}

void CTarvoStatusBar::SetProgressRangePos(int range, int pos) {
  CProgressCtrl& progress = m_pWindow->bar.m_progress;
  if (!::IsWindow(progress.m_hWnd)) {
    return;
  }
  int lower = 0;
  int upper = 0;
  progress.GetRange(lower, upper);
  // The range is set only when it differs, so repeated calls with the same range cause no needless
  // repaint. The lower bound is kept at 0.
  if (lower != 0 || upper != range) {
    progress.SetRange32(0, range);
  }
  if (progress.GetPos() != pos) {
    progress.SetPos(pos);
    // Long operations do not pump messages: the waiting repaint is done now.
    MSG msg;
    if (::PeekMessageW(&msg, progress.m_hWnd, WM_PAINT, WM_PAINT, PM_REMOVE)) {
      ::DispatchMessageW(&msg);
    }
  }
}

void CTarvoStatusBar::SetPaneCheckOf(unsigned id, bool checked) {
  KvStatusBar& bar = m_pWindow->bar;
  const int index = bar.CommandToIndex(id);
  if (index >= 0) {
    bar.SetPaneCheck(index, checked ? TRUE : FALSE);
  }
}

std::vector<unsigned> CTarvoStatusBar::GetPaneIds() const {
  std::vector<unsigned> ids;
  const KvStatusBar& bar = m_pWindow->bar;
  // The window test is part of the loop condition, so without a window the list comes back empty.
  for (int i = 0; HasWindow() && i < bar.GetPaneCount(); ++i) {
    ids.push_back(bar.GetItemID(i));
  }
  return ids;
}

CString CTarvoStatusBar::GetPaneText(unsigned id) const {
  const KvStatusBar& bar = m_pWindow->bar;
  // A missing window and an unknown id both end as -1, and so as an empty text.
  const int index = HasWindow() ? bar.CommandToIndex(id) : -1;
  return index >= 0 ? bar.GetPaneText(index) : CString();
}

bool CTarvoStatusBar::IsPaneChecked(unsigned id) const {
  const KvStatusBar& bar = m_pWindow->bar;
  const int index = HasWindow() ? bar.CommandToIndex(id) : -1;
  return index >= 0 && bar.GetPane(index)->IsChecked() != FALSE;
}

bool CTarvoStatusBar::IsProgressShown() const {
  const CProgressCtrl& progress = m_pWindow->bar.m_progress;
  return ::IsWindow(progress.m_hWnd) && progress.IsWindowVisible() != FALSE;
}

int CTarvoStatusBar::GetProgressRange() const {
  int lower = 0;
  int upper = 0;
  if (::IsWindow(m_pWindow->bar.m_progress.m_hWnd)) {
    m_pWindow->bar.m_progress.GetRange(lower, upper);
  }
  // The upper bound alone describes the range, since SetProgressRangePos keeps the lower one at 0.
  // Without a progress window it is 0.
  return upper;
}

int CTarvoStatusBar::GetProgressPos() const {
  return ::IsWindow(m_pWindow->bar.m_progress.m_hWnd) ? m_pWindow->bar.m_progress.GetPos() : 0;
}

bool CTarvoStatusBar::GetPaneRect(unsigned id, RECT& rect) const {
  const KvStatusBar& bar = m_pWindow->bar;
  const int index = HasWindow() ? bar.CommandToIndex(id) : -1;
  // When false is returned, rect is left untouched.
  if (index < 0) {
    return false;
  }
  rect = bar.GetPane(index)->GetRect();
  return true;
}
