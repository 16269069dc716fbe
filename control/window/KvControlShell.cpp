// The panels of a control window: making them, their layout slots and their jobs.
#include "control/window/KvControlShell.h"

#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/CCustomStatusBarDlg.h"
#include "control/window/CKvDeskCmdDialog.h"
#include "control/window/CLayoutControl.h"
#include "control/window/COcxDoc.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/KvPopMenuBarManager.h"
#include "control/window/KvScrollManager.h"

#include "kernel/core/KvKernelKv.h"

namespace {

// The run states in which the control has no command line (4) or no status bar (3 and 4).
constexpr int kRunAsService = 3;
constexpr int kRunHeadless = 4;

// Turns the layout's calls into calls on the command line window; it owns nothing, so the window
// must outlive it.
class CommandLinePanel : public COcxDlgPanel {
 public:
  explicit CommandLinePanel(CCmdChildDlg& line) : m_line(line) {}
  bool IsPanelShown() const override { return m_line.IsShown(); }
  bool HasPanelWindow() const override { return m_line.HasWindow(); }
  // Both calls are needed: SetShown stores the state and Show acts on the window.
  void ShowPanel(bool show) override {
    m_line.SetShown(show);
    m_line.Show(show);
  }
  RECT GetPanelWindowRect() const override { return KvControlShell::ScreenRectOf(m_line.GetSafeHwnd()); }
  //! The control keeps the command line's height.
  int GetPanelExtent() const override { return 0; }
  void SetPanelExtent(int /*extent*/) override {}
  // The layout gives edges, while the window wants position and size: a rectangle 0, 500, 800, 600
  // becomes x 0, y 500, width 800, height 100.
  void PlacePanel(const RECT& r) override {
    m_line.MoveWithSplitter(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }

 private:
  CCmdChildDlg& m_line;
};

//! The status bar is placed with the command bars; here it is only shown and hidden.
class StatusBarPanel : public COcxDlgPanel {
 public:
  // The shown state is kept in this adapter, not asked from the bar, so `shown` must be the value
  // the bar was created with. After that, a change that bypasses ShowPanel would not be seen by
  // IsPanelShown.
  StatusBarPanel(CTarvoStatusBar& bar, bool shown) : m_bar(bar), m_bShown(shown) {}
  bool IsPanelShown() const override { return m_bShown; }
  bool HasPanelWindow() const override { return m_bar.HasWindow(); }
  void ShowPanel(bool show) override {
    m_bShown = show;
    m_bar.Show(show);
  }
  RECT GetPanelWindowRect() const override { return KvControlShell::ScreenRectOf(m_bar.GetSafeHwnd()); }
  int GetPanelExtent() const override { return 0; }
  void SetPanelExtent(int /*extent*/) override {}
  void PlacePanel(const RECT& /*rect*/) override {}

 private:
  CTarvoStatusBar& m_bar;
  bool m_bShown;
};

class CustomStatusPanel : public COcxDlgPanel {
 public:
  explicit CustomStatusPanel(CCustomStatusBarDlg& bar) : m_bar(bar) {}
  bool IsPanelShown() const override { return m_bar.IsShown(); }
  bool HasPanelWindow() const override { return m_bar.HasWindow(); }
  void ShowPanel(bool show) override { m_bar.Show(show); }
  RECT GetPanelWindowRect() const override { return KvControlShell::ScreenRectOf(m_bar.GetSafeHwnd()); }
  // The bar sets its own height and the layout can't change it, so SetPanelExtent is empty.
  int GetPanelExtent() const override { return m_bar.GetHeight(); }
  void SetPanelExtent(int /*extent*/) override {}
  void PlacePanel(const RECT& r) override { m_bar.Move(r.left, r.top, r.right - r.left, r.bottom - r.top); }

 private:
  CCustomStatusBarDlg& m_bar;
};

class LayoutTabPanel : public COcxDlgPanel {
 public:
  explicit LayoutTabPanel(CLayoutControl& tabs) : m_tabs(tabs) {}
  bool IsPanelShown() const override { return m_tabs.GetShown() != 0; }
  bool HasPanelWindow() const override { return m_tabs.TabsExist(); }
  // The tabs store a number, not a bool: the model-bar bit itself when shown, 0 when hidden.
  // CreateTabs passes the same bit, so both ways leave the same value.
  void ShowPanel(bool show) override { m_tabs.SetShown(show ? static_cast<int>(COcxDlg::kShowModelBar) : 0); }
  RECT GetPanelWindowRect() const override { return KvControlShell::ScreenRectOf(m_tabs.GetSafeHwnd()); }
  //! The tab window's own height and a line under the view.
  int GetPanelExtent() const override { return m_tabs.GetTabHeight() + 1; }
  void SetPanelExtent(int /*extent*/) override {}
  // MoveTabs is given all four edges, not a width and height as in the other panels; subtracting
  // here would place the tabs wrongly.
  void PlacePanel(const RECT& r) override { m_tabs.MoveTabs(r.left, r.top, r.right, r.bottom); }

 private:
  CLayoutControl& m_tabs;
};

class DeskCommandPanel : public COcxDlgPanel {
 public:
  explicit DeskCommandPanel(CKvDeskCmdDialog& desk) : m_desk(desk) {}
  bool IsPanelShown() const override { return m_desk.IsVisible(); }
  bool HasPanelWindow() const override { return m_desk.HasWindow(); }
  void ShowPanel(bool show) override { m_desk.Show(show); }
  bool IsPanelActive() const override { return KvControlShell::IsActiveWindow(m_desk.GetSafeHwnd()); }
  //! Shown but not active: the toggle activates it and puts the focus in its input.
  void ActivatePanel() override { m_desk.Toggle(); }
  RECT GetPanelWindowRect() const override { return KvControlShell::ScreenRectOf(m_desk.GetSafeHwnd()); }
  int GetPanelExtent() const override { return 0; }
  void SetPanelExtent(int /*extent*/) override {}
  // The rectangle is in screen coordinates, as GetPanelWindowRect returns it, because this window
  // need not be a child of the control.
  void PlacePanel(const RECT& r) override { KvControlShell::MoveScreenWindow(m_desk.GetSafeHwnd(), r); }

 private:
  CKvDeskCmdDialog& m_desk;
};

// Either setting is enough, but the run state can veto both: with run state 3 or 4 the answer is
// false whatever the settings say.
bool WantsDeskCommandWindow() {
  const int run = Kv::GetRunStatus();
  const TarvoData& data = Tarvo52::Data();
  return (data.m_deskCommandWindow || data.m_customDeskCommandWindow) && run != kRunAsService && run != kRunHeadless;
}

}  // namespace

// The layout adapters, each null until its window has been created. The control's slots hold bare
// pointers to them, so a slot must be cleared before its adapter goes.
struct KvControlShell::Panels {
  std::unique_ptr<CommandLinePanel> line;
  std::unique_ptr<StatusBarPanel> status;
  std::unique_ptr<CustomStatusPanel> custom;
  std::unique_ptr<LayoutTabPanel> tabs;
  std::unique_ptr<DeskCommandPanel> desk;
};

// Only objects are made here, no windows. The status bar object is made in every run state, which
// lets OnlineLoadState and ToggleStatusPane use it without a null test; the desk command object
// may stay null.
KvControlShell::KvControlShell(COcxDlg& control, COcxDoc& doc)
    : m_control(control), m_doc(doc), m_pPanels(std::make_unique<Panels>()) {
  if (WantsDeskCommandWindow()) {
    m_pDeskCommand = std::make_unique<CKvDeskCmdDialog>(&doc);
  }
  m_pStatusBar = std::make_unique<CTarvoStatusBar>(&doc);
}

KvControlShell::~KvControlShell() {
  // Slots are emptied first, while the adapters still exist, so the control is never left with a
  // pointer to a deleted panel.
  for (const COcxDlgPanelSlot slot :
       {kCommandLinePanel, kStatusBarPanel, kCustomStatusPanel, kLayoutTabPanel, kDeskCommandPanel}) {
    m_control.SetPanel(slot, nullptr);
  }
  // Hooks that another object has installed since then are left alone.
  if (m_control.GetHooks() == this) {
    m_control.SetHooks(nullptr);
  }
  if (m_pCommandLine) {
    m_pCommandLine->DetachFace();
  }
  // The status bar object exists even when CreateStatusBar never ran, so DetachFace can be reached
  // without an earlier AttachFace.
  if (m_pStatusBar) {
    m_pStatusBar->DetachFace();
  }
}

// The tabs belong to the document and are asked for at each use, so callers must allow for null.
CLayoutControl* KvControlShell::GetLayoutTabs() const { return m_doc.GetLayoutControl(); }

void KvControlShell::CreateTabs(CWnd* parent, const RECT& client) {
  CLayoutControl* tabs = GetLayoutTabs();
  // Without tabs, or when their window can't be made, the layout slot stays empty and the layout
  // gets no tab strip.
  if (tabs == nullptr || !tabs->CreateTabs(client, parent, Kv::IsShowScrollWindow())) {
    return;
  }
  tabs->SetShown(static_cast<int>(m_control.GetUiFlags() & COcxDlg::kShowModelBar));
  m_pPanels->tabs = std::make_unique<LayoutTabPanel>(*tabs);
  m_control.SetPanel(kLayoutTabPanel, m_pPanels->tabs.get());
}

// Run state 4 gets no command line and no standard status bar, and 3 gets only the command line;
// other states get both. The custom bar comes in 3 and 4 if the status bar setting is on, and in
// any state if its own field is non-zero. So in run state 1 with that field set, both bars are
// made.
void KvControlShell::CreatePanels(CWnd* parent) {
  const int run = Kv::GetRunStatus();
  if (run != kRunHeadless) {
    CreateCommandLine(parent);
  }
  const bool withoutStatusBar = run == kRunAsService || run == kRunHeadless;
  if (!withoutStatusBar) {
    CreateStatusBar(parent);
  }
  if ((withoutStatusBar && Kv::IsShowStatusBar()) || TarvoDataFields::Get().m_showCustomStatusBar != 0) {
    CreateCustomStatusBar(parent);
  }
}

void KvControlShell::CreateCustomStatusBar(CWnd* parent) {
  m_pCustomStatus = std::make_unique<CCustomStatusBarDlg>(&m_doc);
  // The adapter is entered only after the window exists; on failure the bar object is kept, but
  // the layout does not know it.
  if (m_pCustomStatus->Create(parent)) {
    m_pPanels->custom = std::make_unique<CustomStatusPanel>(*m_pCustomStatus);
    m_control.SetPanel(kCustomStatusPanel, m_pPanels->custom.get());
  }
}

void KvControlShell::CreateCommandLine(CWnd* parent) {
  m_pCommandLine = std::make_unique<CCmdChildDlg>(&m_doc, parent);
  // The face is attached before the window is made and stays attached if Create fails; the
  // destructor detaches it in both cases.
  m_pCommandLine->AttachFace();
  if (!m_pCommandLine->Create(parent)) {
    return;
  }
  CreateCommandSplitter(parent);
  const bool custom = Tarvo52::Data().m_customDeskCommandWindow;
  // The custom desk command setting shows the line even when the control's command-line bit is
  // off.
  const bool shown = custom || (m_control.GetUiFlags() & COcxDlg::kShowCommandLine) != 0;
  m_pCommandLine->SetShown(shown);
  m_pCommandLine->Show(shown);
  // The toggle goes through the control's delayed call, not straight to the desk window. It
  // captures `this`, so the shell must outlive any use of it.
  m_pCommandLine->SetDeskWindowToggle([this] { return m_control.ToggleDeskCommandWindowLater(); });
  m_pPanels->line = std::make_unique<CommandLinePanel>(*m_pCommandLine);
  m_control.SetPanel(kCommandLinePanel, m_pPanels->line.get());
  // Reached only after the command line has its window, so a failed command line also means no
  // desk command window. With the custom setting it is created in `parent`, otherwise with a null
  // parent.
  if (m_pDeskCommand && m_pDeskCommand->Create(custom ? parent : nullptr, custom)) {
    m_pPanels->desk = std::make_unique<DeskCommandPanel>(*m_pDeskCommand);
    m_control.SetPanel(kDeskCommandPanel, m_pPanels->desk.get());
  }
}

void KvControlShell::CreateStatusBar(CWnd* parent) {
  m_pStatusBar->SetSettingsOpener([this](int page) {
    // The hook is looked up at the time of the call, so one installed after the bar was made still
    // works; with none, the request is dropped.
    if (auto show = TarvoViewHooks::Installed().showDrawSettings) {
      show(&m_doc, &m_control, page);
    }
  });
  m_pStatusBar->AttachFace();
  const bool shown = Kv::IsShowStatusBar();
  if (!m_pStatusBar->Create(parent, shown)) {
    return;
  }
  // The adapter starts with the same `shown` value that Create was given, which keeps its stored
  // state true to the window.
  m_pPanels->status = std::make_unique<StatusBarPanel>(*m_pStatusBar, shown);
  m_control.SetPanel(kStatusBarPanel, m_pPanels->status.get());
}

void KvControlShell::ReloadTabs() {
  if (CLayoutControl* tabs = GetLayoutTabs()) {
    tabs->ReloadLayoutTabs();
  }
}

// Joins the two in both directions: the scroll manager gets the scroll bar that sits in the tab
// window, and thumb positions from the tabs go back to the manager. It needs the tabs and the
// manager to exist already; if either is missing, nothing is joined.
void KvControlShell::ConnectTabScrollBar() {
  CLayoutControl* tabs = GetLayoutTabs();
  KvScrollManager* scroll = m_control.GetScrollManager();
  if (tabs == nullptr || scroll == nullptr) {
    return;
  }
  scroll->SetHorizontalScrollBar(tabs->GetScrollBarWindow());
  // Keeps the bare manager pointer, so the tabs must not report a thumb position after the scroll
  // manager has gone.
  tabs->SetThumbTrack([scroll](int position) { scroll->OnHorizontalScroll(position); });
}

bool KvControlShell::IsTrackingOpenPopup() {
  const KvPopMenuBarManager* popups = m_control.GetPopMenuBarManager();
  return popups != nullptr && popups->IsTrackingPopup();
}

// The popup manager keeps its menu until the next one, so the chosen id still finds its item; the
// tracking state is the kit's and ends when the popup closes.
void KvControlShell::ForgetTrackedPopup() {}

void KvControlShell::ClosePopups() {
  if (KvPopMenuBarManager* popups = m_control.GetPopMenuBarManager()) {
    popups->CloseTrackedPopups();
  }
}

void KvControlShell::OnlineLoadState(std::uintptr_t state, std::intptr_t error) {
  // A state that arrives before the bar has a window is dropped, not stored for later.
  if (m_pStatusBar->HasWindow()) {
    m_pStatusBar->ShowOnlineLoadState(static_cast<int>(state), static_cast<int>(error));
  }
}

void KvControlShell::LayoutTabSelChanged() {
  if (CLayoutControl* tabs = GetLayoutTabs()) {
    tabs->OnTabSelChange();
  }
}

void KvControlShell::ToggleStatusPane(unsigned id) { m_pStatusBar->RunButton(id); }

// The first pane is the view and the second the command line. On false the two limits are left
// unset, so the caller must not read them.
bool KvControlShell::GetSplitPanes(RECT& first, RECT& second, KvPaneLimits& firstLimits, KvPaneLimits& secondLimits) {
  COcxDlgTrackSize viewTrack;
  COcxDlgTrackSize lineTrack;
  if (!m_control.GetCommandSplitterLimits(viewTrack, lineTrack, first, second)) {
    return false;
  }
  // The order is smallest x, smallest y, largest x, largest y: minTrack 100 by 50 and maxTrack 800
  // by 600 give 100, 50, 800, 600.
  firstLimits = KvPaneLimits{static_cast<int>(viewTrack.minTrack.cx), static_cast<int>(viewTrack.minTrack.cy),
                             static_cast<int>(viewTrack.maxTrack.cx), static_cast<int>(viewTrack.maxTrack.cy)};
  secondLimits = KvPaneLimits{static_cast<int>(lineTrack.minTrack.cx), static_cast<int>(lineTrack.minTrack.cy),
                              static_cast<int>(lineTrack.maxTrack.cx), static_cast<int>(lineTrack.maxTrack.cy)};
  return true;
}

// Only the height at which the splitter was let go matters, since it divides the view from the
// command line vertically; x is ignored.
void KvControlShell::OnSplitterMoved(int /*x*/, int y) { m_control.OnCommandSplitterMoved(y); }
