// COcxDlg on Windows: the control's window is a child window of the class layer holding the
// document's view.
#include "control/api/COcxDlg.h"
#include "control/api/KvGis.h"

#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoWebModuleApi.h"
#include "control/window/CKvDwgBackGround.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"
#include "control/window/KvBarsSite.h"
#include "control/window/KvControlManagers.h"
#include "control/window/KvControlShell.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvDocBase.h"

#include "afx/cmdbars/KvDialogBase.h"
#include "afx/win/afxwin.h"

#include <shellapi.h>

namespace {

constexpr UINT kFirstBarCommandId = 3024;
constexpr UINT kLastBarCommandId = 18054;
constexpr UINT kRefreshCommandUiId = 31223;
constexpr UINT kIdleUpdateCommandUi = 0x0363;
constexpr UINT kMfcIdleMessage = 0x036A;
constexpr UINT kAnsweredWithZero = 0x7402;

//! The control's window: its command bars see its messages and keys first, then the control's
//! handlers; Esc and Enter stop here on the way up the pre-translate walk.
class KvControlWnd : public KvDialogBase<CWnd> {
 public:
  explicit KvControlWnd(COcxDlg& owner) : m_owner(owner) {}

  BOOL PreTranslateMessage(MSG* msg) override {
    return m_owner.PreTranslateMessage(msg) ? TRUE : KvDialogBase<CWnd>::PreTranslateMessage(msg);
  }
  //! Releases the command bars (after the window is gone).
  void ReleaseCommandBars() {
    if (m_pCommandBars != nullptr) {
      m_pCommandBars->InternalRelease();
      m_pCommandBars = nullptr;
    }
  }

  //! The state of the bar, menu and status-bar ids: the status panes from the drawing's system
  //! variables, the bar ids from their owners.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override {
    auto* ui = static_cast<CCmdUI*>(extra);
    if (code == CN_UPDATE_COMMAND_UI && ui != nullptr && handlerInfo == nullptr) {
      if (id >= kFirstBarCommandId && id <= kLastBarCommandId) {
        m_owner.OnCommandIdUpdate(ui);
        return TRUE;
      }
      const COcxDoc* doc = m_owner.GetOcxDoc();
      bool checked = false;
      if (doc != nullptr && COcxDlg::GetStatusPaneCheck(id, doc->DataBase(), checked)) {
        ui->SetCheck(checked ? 1 : 0);
        return TRUE;
      }
    }
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_TIMER:
        // A handled timer may have freed the control (a command that closed the document): nothing
        // of it is touched afterwards.
        if (m_owner.OnTimer(static_cast<unsigned>(wParam))) {
          return 0;
        }
        break;
      case WM_SIZE:
        m_owner.RecalcLayout();
        break;
      case WM_COMMAND:
        if (OnCommand(LOWORD(wParam))) {
          return 0;
        }
        break;
      case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr) {
          m_owner.OnNotify(static_cast<unsigned>(header->idFrom), static_cast<int>(header->code));
        }
        break;
      }
      case COcxDlg::kLoadTzMessage:
      case COcxDlg::kOnlineLoadStateMessage:
        m_owner.OnTileLoaderMessage(message, wParam, lParam);
        return 0;
      case kMfcIdleMessage:
      case kAnsweredWithZero:
        return 0;
      case WM_ERASEBKGND:
        ExcludeView(reinterpret_cast<HDC>(wParam));
        break;
      case WM_DESTROY:
        m_owner.SaveUiProfile();
        break;
      case WM_NCDESTROY:
        // The bars go with the window; the panels' sizes go to the profile.
        if (m_pCommandBars != nullptr) {
          m_pCommandBars->RemoveAll();
        }
        m_owner.SaveLayoutProfile();
        break;
      default:
        break;
    }
    return KvDialogBase<CWnd>::WindowProc(message, wParam, lParam);
  }

 private:
  bool OnCommand(UINT id) {
    if (id >= kFirstBarCommandId && id <= kLastBarCommandId) {
      m_owner.OnToolbarCommand(id);
      return true;
    }
    if (id == kRefreshCommandUiId) {
      SendMessageToDescendants(kIdleUpdateCommandUi, 0, 0, TRUE, TRUE);
      return true;
    }
    return m_owner.OnStatusPaneCommand(id) || m_owner.OnFixedCommand(id) || m_owner.OnWebPageCommand(id);
  }

  //! The view paints itself: the background is erased around it only.
  void ExcludeView(HDC dc) {
    const HWND view = ::GetDlgItem(m_hWnd, COcxDlg::kViewId);
    if (dc == nullptr || view == nullptr) {
      return;
    }
    RECT r{};
    ::GetWindowRect(view, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }

  COcxDlg& m_owner;
};

}  // namespace

struct COcxDlg::Window {
  explicit Window(COcxDlg& owner) : wnd(owner) {}
  KvControlWnd wnd;
};

COcxDlg::COcxDlg() : m_pWindow(std::make_unique<Window>(*this)) { InitMembers(); }

COcxDlg::~COcxDlg() {
  DestroyControlWindow();
  DeleteDocument();
}

bool COcxDlg::CreateChild(unsigned long flags, int value, CWnd* parent, const RECT& rect) {
  m_flags = flags;
  m_value = value;
  m_bFullScreen = false;
  m_fullScreenParent = nullptr;
  FitPanelsTo(rect);
  m_uiFlags = WithDefaultUiBits(flags);
  if (parent == nullptr || !::IsWindow(parent->GetSafeHwnd()) || HasValidWindow()) {
    return false;
  }
  PCXSTR className =
      AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  // A bordered child unless the host asks for none.
  const DWORD border = (m_uiFlags & kNoBorder) != 0 ? 0 : WS_BORDER;
  if (!m_pWindow->wnd.CreateEx(0, className, u"Tarvo", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | border, rect,
                               parent, 0)) {
    return false;
  }
  if (!CreateDocument(value)) {
    DestroyControlWindow();
    DeleteDocument();
    return false;
  }
  return true;
}

bool COcxDlg::CreateDocument(int value) {
  m_pOcxDoc = std::make_unique<COcxDoc>(this);
  m_pOcxDoc->SetCreationValue(value);
  if (m_pDoc == nullptr) {
    m_pDoc = m_pOcxDoc.get();
  }
  KvControlWnd& wnd = m_pWindow->wnd;
  CRect client;
  wnd.GetClientRect(&client);
  if (wnd.InitCommandBars()) {
    wnd.GetCommandBars()->EnableDocking();
  }
  // The panels around the view; the managers of the other panels and of the bars were made with the
  // control and make their windows below.
  m_pShell = std::make_unique<KvControlShell>(*this, *m_pOcxDoc);
  if (m_pHooks == nullptr) {
    m_pHooks = m_pShell.get();
  }
  m_pShell->CreateTabs(&wnd, client);
  if (m_pOcxDoc->CreateView(client, &wnd, kViewId) == 0) {
    return false;
  }
  m_pShell->CreatePanels(&wnd);
  CreateManagedParts(client);
  RecalcLayout();
  if (m_bActivateOnCreate) {
    Kv::SetActiveDoc(m_pOcxDoc.get());
  }
  m_pShell->ReloadTabs();
  StartWindowTimer(kCreateCompleteTimer, 11);
  if (!TarvoDataFields::Get().m_defCommand.IsEmpty()) {
    StartWindowTimer(kDefCommandTimer, 100);
  }
  return true;
}

void COcxDlg::CreateManagedParts(const RECT& client) {
  m_pManagers->CreateCombos(*m_pOcxDoc);
  KvBarsSite site;
  site.window = &m_pWindow->wnd;
  site.commandBars = m_pWindow->wnd.GetCommandBars();
  site.document = m_pOcxDoc.get();
  site.isBrowser = [this] { return TarvoWebModuleApi::IsBrowner(this) != 0; };
  m_pManagers->InitBars(site, m_toolBarFiles, m_menuFile);
  if (site.commandBars != nullptr && !Tarvo52::Data().m_uiProfileName.IsEmpty()) {
    site.commandBars->EnableCustomization(TRUE);
  }
  LoadUiProfile();
  const KcDbDatabase* database = m_pOcxDoc->DataBase();
  const KvUndo* undo = database != nullptr ? database->undoController() : nullptr;
  m_pManagers->EnableUndoButton(undo != nullptr && undo->IsRecordUndo());
  m_pManagers->CreatePanels(&m_pWindow->wnd, client);
  m_pShell->ConnectTabScrollBar();
}

void COcxDlg::OpenWebPage(const CString& url) {
  ::ShellExecuteW(nullptr, L"open", afx::W(url.GetString()), nullptr, nullptr, SW_SHOWNORMAL);
}

KvCommandBars* COcxDlg::GetCommandBars() const { return m_pWindow->wnd.GetCommandBars(); }

namespace {

constexpr LONG kWindowedStyles = WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_3DLOOK;
constexpr LONG kFullScreenStyles = static_cast<LONG>(WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

void ChangeStyle(HWND wnd, LONG remove, LONG add) {
  const LONG style = ::GetWindowLongW(wnd, GWL_STYLE);
  ::SetWindowLongW(wnd, GWL_STYLE, (style & ~remove) | add);
}

}  // namespace

void COcxDlg::EnterFullScreen() {
  const HWND desktop = ::GetDesktopWindow();
  if (desktop == nullptr) {
    return;
  }
  const HWND wnd = GetSafeHwnd();
  m_fullScreenParent = ::GetParent(wnd);
  ::GetWindowRect(wnd, &m_fullScreenRect);
  ::MapWindowPoints(nullptr, m_fullScreenParent, reinterpret_cast<POINT*>(&m_fullScreenRect), 2);
  ::SetParent(wnd, desktop);
  ChangeStyle(wnd, kWindowedStyles, kFullScreenStyles);
  ::ShowWindow(wnd, SW_SHOWMAXIMIZED);
}

void COcxDlg::RestoreFromFullScreen() {
  const HWND wnd = GetSafeHwnd();
  if (m_fullScreenParent == nullptr || wnd == nullptr) {
    m_fullScreenParent = nullptr;
    return;
  }
  ::SetParent(wnd, m_fullScreenParent);
  // The maximised state belongs to full screen; a child window keeps only its rectangle.
  ChangeStyle(wnd, kFullScreenStyles | WS_MAXIMIZE, kWindowedStyles);
  const RECT& r = m_fullScreenRect;
  ::MoveWindow(wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  m_fullScreenParent = nullptr;
}

void COcxDlg::RecalcLayout() {
  KvViewArx* view = m_pOcxDoc ? m_pOcxDoc->ViewArx() : nullptr;
  if (!HasValidWindow() || view == nullptr || !::IsWindow(view->GetSafeHwnd())) {
    return;
  }
  // The status bar and the top dock bar take their strips of the whole client area; the side panels
  // and the command line take theirs of the rest; the left, right and bottom dock bars sit around
  // what is left of that, and the view's own panels inside them.
  constexpr UINT kFirstOuterBar = AFX_IDW_CONTROLBAR_FIRST, kLastOuterBar = AFX_IDW_DOCKBAR_TOP;
  constexpr UINT kFirstInnerBar = AFX_IDW_DOCKBAR_TOP + 1, kLastInnerBar = AFX_IDW_CONTROLBAR_LAST;
  CWnd& wnd = m_pWindow->wnd;
  const RECT client = GetClientRect();
  RECT rest = client;
  wnd.RepositionBars(kFirstOuterBar, kLastOuterBar, 0, reposQuery, &rest, &client);
  COcxDlgLayout layout;
  LayOutSidesAndCommandLine(rest, layout);
  wnd.RepositionBars(kFirstOuterBar, kLastOuterBar, 0, reposNoPosLeftOver, nullptr, &client);
  RECT inner = rest;
  wnd.RepositionBars(kFirstInnerBar, kLastInnerBar, 0, reposQuery, &inner, &rest);
  wnd.RepositionBars(kFirstInnerBar, kLastInnerBar, 0, reposNoPosLeftOver, nullptr, &rest);
  LayOutAroundView(inner, layout);
  PlacePanels(layout);
  MoveViewWindow(layout.view);
}

RECT COcxDlg::GetClientRect() const {
  RECT client{0, 0, 0, 0};
  if (HasValidWindow()) {
    ::GetClientRect(GetSafeHwnd(), &client);
  }
  return client;
}

CWnd* COcxDlg::GetParentWindow() const {
  const HWND parent = HasValidWindow() ? ::GetParent(GetSafeHwnd()) : nullptr;
  return parent != nullptr ? CWnd::FromHandle(parent) : nullptr;
}

RECT COcxDlg::GetRectInParent() const {
  RECT r{0, 0, 0, 0};
  if (!HasValidWindow()) {
    return r;
  }
  const HWND parent = ::GetParent(GetSafeHwnd());
  if (parent == nullptr) {
    return GetClientRect();
  }
  ::GetWindowRect(GetSafeHwnd(), &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT COcxDlg::GetViewClientRect() const {
  RECT r{0, 0, 0, 0};
  KvViewArx* view = m_pOcxDoc ? m_pOcxDoc->ViewArx() : nullptr;
  if (view != nullptr && ::IsWindow(view->GetSafeHwnd())) {
    ::GetClientRect(view->GetSafeHwnd(), &r);
  }
  return r;
}

void COcxDlg::MoveTo(const RECT& rect) {
  if (HasValidWindow()) {
    ::MoveWindow(GetSafeHwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  }
}

void COcxDlg::MoveViewWindow(const RECT& rect) {
  KvViewArx* view = m_pOcxDoc ? m_pOcxDoc->ViewArx() : nullptr;
  if (view != nullptr && ::IsWindow(view->GetSafeHwnd())) {
    view->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  }
}

RECT COcxDlg::GetViewScreenRect() const {
  RECT r{0, 0, 0, 0};
  KvViewArx* view = m_pOcxDoc ? m_pOcxDoc->ViewArx() : nullptr;
  if (view != nullptr && ::IsWindow(view->GetSafeHwnd())) {
    ::GetWindowRect(view->GetSafeHwnd(), &r);
  }
  return r;
}

void COcxDlg::RedrawWindowAndChildren() {
  if (KvCommandBars* bars = GetCommandBars()) {
    bars->RecalcFrameLayout();
  }
  ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void COcxDlg::RedrawCommandBars() {
  if (KvCommandBars* bars = HasValidWindow() ? GetCommandBars() : nullptr) {
    bars->RedrawCommandBars();
  }
}

void COcxDlg::UpdateDescendantCommandUi() {
  if (HasValidWindow()) {
    m_pWindow->wnd.SendMessageToDescendants(kIdleUpdateCommandUi, 0, 0, TRUE, TRUE);
  }
}

HWND COcxDlg::GetSafeHwnd() const { return m_pWindow->wnd.GetSafeHwnd(); }

bool COcxDlg::HasValidWindow() const {
  const HWND wnd = GetSafeHwnd();
  return wnd != nullptr && ::IsWindow(wnd);
}

void COcxDlg::DestroyControlWindow() {
  if (HasValidWindow()) {
    m_pWindow->wnd.DestroyWindow();
  }
  m_pWindow->wnd.m_hWnd = nullptr;
  m_pWindow->wnd.ReleaseCommandBars();
}

void COcxDlg::PlaceAndShow(const RECT& rect) {
  if (!HasValidWindow()) {
    return;
  }
  m_pWindow->wnd.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  m_pWindow->wnd.ShowWindow(SW_SHOW);
}

void COcxDlg::StartWindowTimer(unsigned id, unsigned elapse) {
  if (HasValidWindow()) {
    m_pWindow->wnd.SetTimer(id, elapse);
  }
}

void COcxDlg::StopWindowTimer(unsigned id) {
  if (HasValidWindow()) {
    m_pWindow->wnd.KillTimer(id);
  }
}
