// COcxDlg: the parts common to both window layers: the document's lifetime, the timer jobs, the
// key filter, the layout rules, the profile values and the backgrounds.
#include "control/api/COcxDlg.h"
#include "control/api/KvGis.h"

#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/CKvDwgBackGround.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"
#include "control/window/KvControlManagers.h"
#include "control/window/KvControlShell.h"
#include "control/window/KvFullScreenKeyboardManager.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventManager.h"

#include "afx/core/afxapp.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Read at each call instead of being cached, so a changed setting counts from the next time full
// screen is entered or left.
bool EscExitsFullScreen() { return TarvoDataFields::Get().m_escExitFullScreen != 0; }

constexpr PCXSTR kProfileSection = u"Tarvo";
// Lower bounds for the widths SaveLayoutProfile stores; the panels on screen are not widened to
// them.
constexpr int kMinPropertyWidth = 160;
constexpr int kMinDockWidth = 150;

// Without an application object there is no profile to read, so the caller gets its fallback.
int ProfileInt(PCXSTR key, int fallback) {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? static_cast<int>(app->GetProfileInt(kProfileSection, key, fallback)) : fallback;
}

void WriteProfileInt(PCXSTR key, int value) {
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt(kProfileSection, key, value);
  }
}

// Only the plain key messages count. A key pressed with Alt arrives as a system key message and is
// not matched.
bool IsKey(unsigned message) {
  constexpr unsigned kKeyDown = 0x0100, kKeyUp = 0x0101, kChar = 0x0102;
  return message == kKeyDown || message == kKeyUp || message == kChar;
}

//! The layout's strip of `extent` pixels: the stored extent when it is below the room, else half.
int StripOf(int extent, int room) { return extent < room ? extent : room / 2; }

// A null slot counts as not laid out, so the layout code can pass any slot without checking it
// first. The shown flag alone is not enough: a panel without a window takes no room.
bool IsLaidOut(const COcxDlgPanel* panel) {
  return panel != nullptr && panel->IsPanelShown() && panel->HasPanelWindow();
}

}  // namespace

COcxDlgPanel::~COcxDlgPanel() = default;
// A panel that does not override this leaves the rectangle as it is and so takes no room from the
// view.
void COcxDlgPanel::TakeStrips(RECT& /*rest*/) {}
bool COcxDlgPanel::IsPanelDockedRight(bool slotDefault) const { return slotDefault; }
bool COcxDlgPanel::IsPanelActive() const { return false; }
void COcxDlgPanel::ActivatePanel() {}
ICOcxDlgCommandIds::~ICOcxDlgCommandIds() = default;
COcxDlgHooks::~COcxDlgHooks() = default;
bool COcxDlgHooks::IsTrackingOpenPopup() { return false; }
void COcxDlgHooks::ForgetTrackedPopup() {}
void COcxDlgHooks::ClosePopups() {}
// False means that nothing was saved, so SaveUiProfile then writes no build stamp.
bool COcxDlgHooks::SaveBarState(const CString& /*profileName*/) { return false; }
bool COcxDlgHooks::LoadBarState(const CString& /*profileName*/) { return false; }
void COcxDlgHooks::BlinkTick() {}
void COcxDlgHooks::OnlineLoadState(std::uintptr_t /*state*/, std::intptr_t /*error*/) {}
void COcxDlgHooks::LayoutTabSelChanged() {}
void COcxDlgHooks::ToggleStatusPane(unsigned /*id*/) {}

void COcxDlg::InitMembers() {
  m_pDwgBackGround = std::make_unique<CKvDwgBackGround>(this);
  m_pImageBackGround = std::make_unique<CKvImageBackGround>(this);
  m_pCDCBackGround = std::make_unique<CKvCDCBackGroud>(this);
  // The key must be spelled exactly as in SaveLayoutProfile, or the stored height is not found. A
  // stored 20 becomes 60. The int{} turns the enumerator into an int because std::max needs both
  // arguments of one type.
  m_commandLineHeight = std::max(ProfileInt(u"CMDDLGHEITH", kMinCommandLineHeight), int{kMinCommandLineHeight});
  m_pManagers = std::make_unique<KvControlManagers>(*this);
}

KvGisBackGround* COcxDlg::ShowMap() {
  // Tested at each call, so a call that came too early, with no background yet, does not prevent a
  // later one from making the map.
  if (m_pMapBackGround == nullptr && m_pCDCBackGround != nullptr) {
    m_pMapBackGround = std::make_unique<KvGisBackGround>(this, m_pCDCBackGround.get());
  }
  return m_pMapBackGround.get();
}

// This getter and those below use m_pManagers unchecked, so InitMembers must have run before any
// of them is called.
KvRulerManager* COcxDlg::GetRulerManager() const { return m_pManagers->Rulers(); }
KvScrollManager* COcxDlg::GetScrollManager() const { return m_pManagers->Scroll(); }
CKvDockbarManager* COcxDlg::GetDockbarManager() const { return m_pManagers->Dock(); }
CPropManager* COcxDlg::GetPropManager() const { return m_pManagers->Props(); }
CPropertyToolBarControl* COcxDlg::GetPropertyToolBarControl() const { return m_pManagers->Combos(); }
CToolBarManager* COcxDlg::GetToolBarManager() const { return m_pManagers->ToolBars(); }
CKvMenuBarManager* COcxDlg::GetMenuBarManager() const { return m_pManagers->MenuBar(); }
KvPopMenuBarManager* COcxDlg::GetPopMenuBarManager() const { return m_pManagers->PopMenus(); }

void COcxDlg::PlacePanels(const COcxDlgLayout& layout) {
  for (int slot = 0; slot < kPanelSlotCount; ++slot) {
    const RECT& r = layout.panels[slot];
    // A rectangle without width is passed over, so a panel the layout gave no room keeps its old
    // place instead of being squeezed to nothing.
    if (m_panels[slot] != nullptr && r.right > r.left) {
      m_panels[slot]->PlacePanel(r);
    }
  }
}

// Bits are only added: a part the caller asked for stays even when its default is off, and
// kNoBorder passes through unchanged.
unsigned long COcxDlg::WithDefaultUiBits(unsigned long flags) {
  if (Kv::IsShowCommandWindow()) {
    flags |= kShowCommandLine;
  }
  if (Kv::IsShowMenuBar()) {
    flags |= kShowMenuBar;
  }
  if (Kv::IsShowToolBar()) {
    flags |= kShowToolBars;
  }
  if (Kv::IsShowModleBar()) {
    flags |= kShowModelBar;
  }
  return flags;
}

// Keeps at least 40 pixels free beside each stored size: in a window 300 high, a command line of
// 400 becomes 260. At 100 pixels or less the stored size is left alone, as the subtraction could
// give a tiny or negative one. Each side panel is fitted by itself, so two together can still
// exceed the width; StripOf deals with that during layout.
void COcxDlg::FitPanelsTo(const RECT& rect) {
  const int h = rect.bottom - rect.top;
  const int w = rect.right - rect.left;
  if (h > 100 && h - 40 < m_commandLineHeight) {
    m_commandLineHeight = h - 40;
  }
  if (w <= 100) {
    return;
  }
  for (const COcxDlgPanelSlot slot : {kPropertyHostPanel, kDockBarPanel}) {
    if (COcxDlgPanel* panel = m_panels[slot]; panel != nullptr && panel->GetPanelExtent() > w - 40) {
      panel->SetPanelExtent(w - 40);
    }
  }
}

// `r` is the room still free, and each panel cuts its strip from it, so the order decides who gets
// the full length. In a client area of 1000 x 600 with a property host of 200 at the right, a dock
// bar of 150 at the left and a command line of 60, the host gets x 800-1000, the dock bar 0-150,
// and the command line x 150-800, y 540-600. What remains is x 150-800, y 0-540.
void COcxDlg::LayOutSidesAndCommandLine(RECT& r, COcxDlgLayout& out) const {
  // The side panels: the property host first, so it keeps the outer edge when both share a side.
  for (const COcxDlgPanelSlot slot : {kPropertyHostPanel, kDockBarPanel}) {
    const COcxDlgPanel* panel = m_panels[slot];
    if (!IsLaidOut(panel)) {
      continue;
    }
    // An extent of 200 in a room of 300 stays 200; in a room of 150 it becomes 75, so the panel
    // cannot take everything.
    const int strip = StripOf(panel->GetPanelExtent(), r.right - r.left);
    // The slot supplies the side for a panel with no choice of its own: right for the property
    // host, left for the dock bar.
    if (panel->IsPanelDockedRight(slot == kPropertyHostPanel)) {
      out.panels[slot] = RECT{r.right - strip, r.top, r.right, r.bottom};
      r.right -= strip;
    } else {
      out.panels[slot] = RECT{r.left, r.top, r.left + strip, r.bottom};
      r.left += strip;
    }
  }
  if (COcxDlgPanel* panel = m_panels[kCommandLinePanel]; IsLaidOut(panel)) {
    int top = 0;
    // With the custom text window the command line shrinks to a strip of 2 pixels. It still counts
    // as shown and laid out.
    if (Tarvo52::Data().m_customDeskCommandWindow) {
      top = r.bottom - 2;
    } else {
      const int room = r.bottom - r.top;
      // The rule of StripOf applied to the height: a line of 60 in a room of 50 gets the lower 25
      // pixels.
      top = m_commandLineHeight < room ? r.bottom - m_commandLineHeight : r.bottom - room / 2;
    }
    out.panels[kCommandLinePanel] = RECT{r.left, top, r.right, r.bottom};
    r.bottom = top;
  }
}

// Continues with the rectangle LayOutSidesAndCommandLine left, working upwards from its bottom
// edge: the custom status bar lies lowest, with the layout tabs directly above it.
void COcxDlg::LayOutAroundView(RECT& r, COcxDlgLayout& out) const {
  for (const COcxDlgPanelSlot slot : {kCustomStatusPanel, kLayoutTabPanel}) {
    COcxDlgPanel* panel = m_panels[slot];
    if (!IsLaidOut(panel)) {
      continue;
    }
    const int room = r.bottom - r.top;
    // Limited to the whole room, not to half of it as the side panels are: in a very low window
    // these bars may leave the view no height.
    const int height = panel->GetPanelExtent() < room ? panel->GetPanelExtent() : room;
    out.panels[slot] = RECT{r.left, r.bottom - height, r.right, r.bottom};
    r.bottom -= height;
  }
  // These panels cut their own strips from `r`. The ruler goes first, so the scroll bar only gets
  // what the ruler left.
  for (const COcxDlgPanelSlot slot : {kRulerPanel, kScrollBarPanel}) {
    if (COcxDlgPanel* panel = m_panels[slot]; IsLaidOut(panel)) {
      panel->TakeStrips(r);
    }
  }
  out.view = r;
}

// Works on a copy of the client area and moves no window; PlacePanels applies the result.
COcxDlgLayout COcxDlg::ComputeLayout(const RECT& client) const {
  COcxDlgLayout out;
  RECT r = client;
  LayOutSidesAndCommandLine(r, out);
  LayOutAroundView(r, out);
  return out;
}

// `y` is compared with the panel's window rectangle, so it must use the same coordinates. With the
// bottom at 900, a drag to 780 gives a height of 120, and a drag to 895 gives 5, raised to 10.
void COcxDlg::OnCommandSplitterMoved(int y) {
  const COcxDlgPanel* line = m_panels[kCommandLinePanel];
  if (!IsLaidOut(line)) {
    return;
  }
  const int bottom = static_cast<int>(line->GetPanelWindowRect().bottom);
  m_commandLineHeight = std::max(std::abs(bottom - y), int{kMinDraggedCommandLineHeight});
  RecalcLayout();
  RedrawFrame();
}

bool COcxDlg::GetCommandSplitterLimits(COcxDlgTrackSize& viewTrack, COcxDlgTrackSize& lineTrack, RECT& viewRect,
                                       RECT& lineRect) const {
  const COcxDlgPanel* line = m_panels[kCommandLinePanel];
  if (!IsLaidOut(line)) {
    return false;
  }
  lineRect = line->GetPanelWindowRect();
  viewRect = GetViewScreenRect();
  // Stretched down to the command line's top, so the range also covers bars lying between the view
  // and the command line.
  viewRect.bottom = lineRect.top;
  viewTrack.maxTrack = lineTrack.maxTrack = SIZE{2000, 2000};
  lineTrack.minTrack = SIZE{1000, 100};
  viewTrack.minTrack = SIZE{1000, 50};
  return true;
}

// Callers lay the window out again only on true, so a request that changes nothing costs no new
// layout.
bool COcxDlg::ShowPanelIfChanged(COcxDlgPanelSlot slot, bool show) {
  COcxDlgPanel* panel = m_panels[slot];
  if (panel == nullptr || !panel->HasPanelWindow() || panel->IsPanelShown() == show) {
    return false;
  }
  panel->ShowPanel(show);
  return true;
}

void COcxDlg::ShowCommandWindow(bool show) {
  if (ShowPanelIfChanged(kCommandLinePanel, show)) {
    RecalcLayout();
  }
}

void COcxDlg::ShowModelBar(bool show) {
  if (ShowPanelIfChanged(kLayoutTabPanel, show)) {
    RecalcLayout();
  }
}

void COcxDlg::ShowStatusBar(bool show) {
  bool changed = ShowPanelIfChanged(kStatusBarPanel, show);
  // The call stands left of `|| changed` on purpose: the other way round, a change of the first
  // bar would skip the second one.
  changed = ShowPanelIfChanged(kCustomStatusPanel, show) || changed;
  if (changed) {
    RecalcLayout();
  }
}

void COcxDlg::PlaceDeskCommandWindow() {
  COcxDlgPanel* text = m_panels[kDeskCommandPanel];
  const RECT view = GetViewScreenRect();
  if (!Tarvo52::Data().m_customDeskCommandWindow || text == nullptr || !text->HasPanelWindow() ||
      view.right <= view.left) {
    return;
  }
  // A view 1200 wide gives a text window of 800; a view 500 wide gives 500.
  const int width = std::min(static_cast<int>(view.right - view.left), 800);
  text->PlacePanel(RECT{view.left, view.bottom - 100, view.left + width, view.bottom});
}

void COcxDlg::ShowDeskCommandWindow(bool show) {
  COcxDlgPanel* text = m_panels[kDeskCommandPanel];
  if (text == nullptr || !text->HasPanelWindow() || text->IsPanelShown() == show) {
    return;
  }
  // Placed before it is shown, so it does not appear at its old position first. No layout follows,
  // because this window has no part in ComputeLayout.
  if (show) {
    PlaceDeskCommandWindow();
  }
  text->ShowPanel(show);
}

// Tells only the flag: unlike IsDeskCommandWindowShown, it can be true while the panel has no
// window.
bool COcxDlg::IsCommandWindowShown() const {
  const COcxDlgPanel* line = m_panels[kCommandLinePanel];
  return line != nullptr && line->IsPanelShown();
}

bool COcxDlg::IsDeskCommandWindowShown() const {
  const COcxDlgPanel* text = m_panels[kDeskCommandPanel];
  return text != nullptr && text->HasPanelWindow() && text->IsPanelShown();
}

bool COcxDlg::ToggleDeskCommandWindowLater() {
  if (Tarvo52::Data().m_customDeskCommandWindow || m_panels[kDeskCommandPanel] == nullptr ||
      !IsLaidOut(m_panels[kCommandLinePanel])) {
    return false;
  }
  // True only says that the timer was requested; ToggleDeskCommandWindow checks the panel again
  // when it fires.
  StartWindowTimer(kDeskCommandTimer, 10);
  return true;
}

void COcxDlg::ToggleDeskCommandWindow() {
  COcxDlgPanel* text = m_panels[kDeskCommandPanel];
  if (text == nullptr || !text->HasPanelWindow()) {
    return;
  }
  // Only a window that is both shown and active is hidden. One that is shown but not active is
  // brought forward, so a second toggle may be needed to hide it.
  if (text->IsPanelShown() && text->IsPanelActive()) {
    text->ShowPanel(false);
    return;
  }
  PlaceDeskCommandWindow();
  text->ShowPanel(true);
  text->ActivatePanel();
}

void COcxDlg::RedrawFrame() {
  if (HasValidWindow()) {
    RedrawWindowAndChildren();
  }
}

void COcxDlg::LoadUiProfile() {
  const CString& name = Tarvo52::Data().m_uiProfileName;
  CWinApp* app = AfxGetApp();
  if (name.IsEmpty() || app == nullptr || m_pHooks == nullptr) {
    return;
  }
  // A profile without this entry yields the empty string, which never equals the build text, so
  // nothing is loaded. The key must match the one SaveUiProfile writes.
  if (app->GetProfileString(kProfileSection, u"UiSaveViersion", u"") == GetBuildText()) {
    m_pHooks->LoadBarState(name);
  }
}

void COcxDlg::SaveUiProfile() {
  const CString& name = Tarvo52::Data().m_uiProfileName;
  CWinApp* app = AfxGetApp();
  // SaveBarState runs as the last condition, so the stamp is written only after the state itself
  // was saved.
  if (name.IsEmpty() || app == nullptr || m_pHooks == nullptr || !m_pHooks->SaveBarState(name)) {
    return;
  }
  app->WriteProfileString(kProfileSection, u"UiSaveViersion", GetBuildText());
}

void COcxDlg::SaveLayoutProfile() const {
  // Only the stored value is raised: a line dragged to 30 stays 30 on screen but is saved as 60.
  WriteProfileInt(u"CMDDLGHEITH", std::max(m_commandLineHeight, int{kMinCommandLineHeight}));
  // Without a panel in the slot its profile entry keeps the earlier value.
  if (const COcxDlgPanel* panel = m_panels[kPropertyHostPanel]) {
    WriteProfileInt(u"PORPWIDTH", std::max(panel->GetPanelExtent(), kMinPropertyWidth));
  }
  if (const COcxDlgPanel* panel = m_panels[kDockBarPanel]) {
    WriteProfileInt(u"DOCKBARMANAGER", std::max(panel->GetPanelExtent(), kMinDockWidth));
  }
}

namespace {

//! An integer system variable of `database`; 0 when it does not read as one.
int IntVar(PCXSTR name, KcDbDatabase* database) {
  resbuf value{};
  if (CKvSysVar::kcedGetVar(name, &value, database) != KvRb::kRtNorm) {
    return 0;
  }
  // The type tag decides which member of the value is valid, so any other type gives 0 instead of
  // a misread number.
  return value.restype == KvRb::kShort ? value.resval.rint : value.restype == KvRb::kLong ? value.resval.rlong : 0;
}

}  // namespace

// Leaves `checked` untouched when the id is not a pane's. A variable that cannot be read counts as
// 0, so its pane shows as off.
bool COcxDlg::GetStatusPaneCheck(unsigned id, KcDbDatabase* database, bool& checked) {
  constexpr int kSnapOff = 0x4000;
  switch (id) {
    case 150: {
      const int osmode = IntVar(u"OSMODE", database);
      // The modes stay stored while snapping is switched off by the extra bit: 33 is checked,
      // 16417 (33 + 16384) is not, and neither is 0.
      checked = osmode != 0 && (osmode & kSnapOff) == 0;
      return true;
    }
    case 153:
      checked = IntVar(u"ORTHOMODE", database) != 0;
      return true;
    case 154:
      checked = IntVar(u"DYNINPUT", database) != 0;
      return true;
    case 155:
      checked = IntVar(u"DYNTRACE", database) != 0;
      return true;
    case 156:
      checked = IntVar(u"LWDISPLAY", database) != 0;
      return true;
    case 157:
      // Only this bit counts, since the variable holds several switches: 63 contains 8 and is
      // checked, 55 does not and is unchecked.
      checked = (IntVar(u"AUTOSNAP", database) & 8) != 0;
      return true;
    case 158:
      checked = IntVar(u"GRIDMODE", database) != 0;
      return true;
    default:
      return false;
  }
}

CString COcxDlg::GetBuildText() {
  int major = 0;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  CString text;
  text.Format(u"%d%d", major, minor);
  return text;
}

bool COcxDlg::PreTranslateMessage(tagMSG* msg) {
  constexpr std::uintptr_t kEscape = 27, kReturn = 13;
  // Esc and Enter have the same numbers as virtual keys and as characters, so one comparison
  // serves all three messages.
  return msg != nullptr && IsKey(msg->message) && (msg->wParam == kEscape || msg->wParam == kReturn);
}

void COcxDlg::OnNotify(unsigned id, int code) {
  // TCN_SELCHANGE of the Windows tab control.
  constexpr int kTabSelChange = -551;
  if (id == kLayoutTabId && code == kTabSelChange && m_pHooks != nullptr) {
    m_pHooks->LayoutTabSelChanged();
  }
}

void COcxDlg::OnTileLoaderMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kLoadTzMessage && wParam == 0) {
    // A repeated message restarts the same timer, so a burst of them leads to one load.
    StartWindowTimer(kLoadTzTimer, 100);
  } else if (message == kOnlineLoadStateMessage && m_pHooks != nullptr) {
    m_pHooks->OnlineLoadState(wParam, lParam);
  }
}

bool COcxDlg::OnStatusPaneCommand(unsigned id) {
  // 151 and 152 lie inside the range but are not panes.
  const bool pane = id == 150 || (id >= 153 && id <= 158);
  if (!pane) {
    return false;
  }
  const COcxDlgPanel* status = m_panels[kStatusBarPanel];
  if (m_pHooks != nullptr && status != nullptr && status->HasPanelWindow()) {
    m_pHooks->ToggleStatusPane(id);
  }
  // The id counts as handled even when no status bar could toggle it, so it is not offered
  // elsewhere.
  return true;
}

bool COcxDlg::OnFixedCommand(unsigned id) {
  // Searched, not indexed, because the ids have gaps: 32775 is absent and 4000 lies far from the
  // others.
  static const struct {
    unsigned id;
    PCXSTR command;
  } kFixed[] = {{32771, u"z"}, {32772, u"p"},     {32773, u"u"},   {32774, u"OpenDwg"},
                {4000, u"Re"}, {32776, u"ZoomP"}, {32777, u"Plot"}};
  for (const auto& fixed : kFixed) {
    if (fixed.id == id) {
      UpdateDescendantCommandUi();
      SendCommand(fixed.command);
      return true;
    }
  }
  return false;
}

namespace {

COcxDlg::WebPageOpener g_webPageOpener = nullptr;

}  // namespace

void COcxDlg::SetWebPageOpener(WebPageOpener opener) { g_webPageOpener = opener; }

bool COcxDlg::OnWebPageCommand(unsigned id) {
  constexpr unsigned kIssuePage = 161, kHomePage = 162;
  if (id != kIssuePage && id != kHomePage) {
    return false;
  }
  const TarvoDataFields& fields = TarvoDataFields::Get();
  const CString& url = id == kIssuePage ? fields.m_issueReportUrl : fields.m_homePageUrl;
  // With an empty address nothing opens, yet the id still counts as handled.
  if (!url.IsEmpty()) {
    (g_webPageOpener != nullptr ? g_webPageOpener : &COcxDlg::OpenWebPage)(url);
  }
  return true;
}

// The command goes to the current kernel document, which may be an attached one. If that is not a
// KvDocArx, or there is no document manager, the command is dropped silently.
void COcxDlg::SendCommand(const CString& command) {
  auto* doc = dynamic_cast<KvDocArx*>(m_pDoc);
  if (KcApDocManager* manager = Kv::kcDocManager(); manager != nullptr && doc != nullptr) {
    manager->sendStringToExecute(doc->KcApDoc(), command.GetString(), true, false, true);
  }
}

void COcxDlg::OnToolbarCommand(unsigned id) {
  m_pendingCommandId = id;
  StartWindowTimer(kCommandIdTimer, 10);
}

void COcxDlg::OnCommandIdUpdate(CCmdUI* ui) {
  for (ICOcxDlgCommandIds* owner : m_commandIdOwners) {
    // Here a nonzero answer ends the search, the opposite of ExecuteCommandId, where 0 means done.
    if (owner != nullptr && owner->UpdateCommandUI(ui) != 0) {
      return;
    }
  }
}

void COcxDlg::RunPendingCommand() {
  const unsigned id = m_pendingCommandId;
  // Cleared before the command runs, so an id queued by the command itself is not wiped
  // afterwards.
  m_pendingCommandId = 0;
  if (id == 0) {
    return;
  }
  // 0 ends the offer; so does 3002, after which this control may be gone and is not touched again.
  for (ICOcxDlgCommandIds* owner : m_commandIdOwners) {
    // An empty slot answers like an owner that does not know the id, so the search goes on.
    const int answer = owner != nullptr ? owner->ExecuteCommandId(id) : int{kNotMyCommandId};
    if (answer == 0 || answer == kControlFreedWhileRunning) {
      return;
    }
  }
}

void COcxDlg::FeedKeyToCommandLine(unsigned key) {
  KvMessageManager* messages = m_pDoc != nullptr ? m_pDoc->GetMessageManager() : nullptr;
  if (messages == nullptr) {
    return;
  }
  constexpr unsigned kKeyDown = 0x0100, kKeyUp = 0x0101;
  for (const unsigned message : {kKeyDown, kKeyUp}) {
    MSG msg{};
    msg.hwnd = GetSafeHwnd();
    msg.message = message;
    msg.wParam = key;
    msg.lParam = 0;
    // Handed straight to the message manager instead of being posted, so the key does not pass
    // through PreTranslateMessage, which would swallow Esc and Enter.
    messages->CmdEditMsg(&msg);
  }
}

void COcxDlg::FinishCreation() {
  auto* doc = dynamic_cast<KvDocArx*>(m_pDoc);
  if (doc == nullptr) {
    return;
  }
  // Lives until the function returns, so it covers every step below. The space data is built
  // before the completion event fires, and the display is updated last.
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  Kv::BulidSpaceData(doc->KcApDoc(), KcDbObjectId(), -1.0, false);
  Kv::PrintBuildInformation(doc);
  Kv::RestoreCmdStatus(doc);
  doc->GetInformationFace()->Notify(nullptr);
  Kv::SystemEventManager()->FireOcxDlgCreateComplete(doc);
  UpdateDescendantCommandUi();
  KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
}

bool COcxDlg::LoadTzWhenIdle() {
  const auto* doc = dynamic_cast<const COcxDoc*>(m_pDoc);
  const COcxDoc* own = m_pOcxDoc.get();
  // The control's own document and the attached one can differ, so both are asked. On false the
  // timer keeps running, and its next tick tries again.
  if ((own != nullptr && own->IsClosing()) || (doc != nullptr && doc->IsClosing()) ||
      (m_pDoc != nullptr && m_pDoc->IsRuningCommand())) {
    return false;
  }
  // Stopped before sending, or the next tick would send the command a second time.
  StopWindowTimer(kLoadTzTimer);
  SendCommand(u"Kv_LoadTzEntity");
  return true;
}

// Window timers repeat until killed, so each one-shot case stops its timer before doing its work.
// Stopping it afterwards would let it fire again if the work handles messages, and would touch a
// control that RunPendingCommand may have freed. The user and blink timers are left running.
bool COcxDlg::OnTimer(unsigned id) {
  CString result;
  switch (id) {
    case kDefCommandTimer:
      StopWindowTimer(id);
      SendCommand(TarvoDataFields::Get().m_defCommand);
      return true;
    case kFullScreenEscTimer:
    case kFullScreenEnterTimer:
      StopWindowTimer(id);
      FeedKeyToCommandLine(id == kFullScreenEscTimer ? 27 : 13);
      return true;
    case kCreateCompleteTimer:
      StopWindowTimer(id);
      FinishCreation();
      return true;
    case kCommandIdTimer:
      StopWindowTimer(id);
      RunPendingCommand();
      return true;
    case kDeskCommandTimer:
      StopWindowTimer(id);
      ToggleDeskCommandWindow();
      return true;
    case kClosePopupTimer:
      StopWindowTimer(id);
      if (m_pHooks != nullptr) {
        m_pHooks->ClosePopups();
      }
      return true;
    case kUserTimerId: {
      KvResbuf none;
      Tarvo::FireCustomEventToTarvoX(this, L"Kv_UserTimer", &none, result);
      return true;
    }
    case kBlinkTimer:
      if (auto tick = TarvoViewHooks::Installed().animationBlinkTick) {
        tick(this);
      }
      if (m_pHooks != nullptr) {
        m_pHooks->BlinkTick();
      }
      return true;
    case kLoadTzTimer:
      // The result is not needed: LoadTzWhenIdle stops the timer itself once it has sent the
      // command.
      LoadTzWhenIdle();
      return true;
    default:
      break;
  }
  // Both bounds are exclusive: ids 24325 to 25323 are the user timers 1 to 999. Timer 24330
  // reports index 6.
  if (id > kUserTimerExBase && id < kUserTimerExBase + kUserTimerExLimit) {
    KvResbuf index;
    index.AddLong(static_cast<std::int32_t>(id - kUserTimerExBase), -10);
    Tarvo::FireCustomEventToTarvoX(this, L"Kv_UserTimerEx", &index, result);
    return true;
  }
  return false;
}

void COcxDlg::FullScreen(int mode) {
  const bool wanted = mode == 0 ? false : mode == 2 ? !m_bFullScreen : true;
  // Ends a repeated request here, so EnterFullScreen does not run twice in a row.
  if (wanted == m_bFullScreen) {
    return;
  }
  if (wanted) {
    // Returns before the flag is set: a control without a window never counts as full screen.
    if (!HasValidWindow()) {
      return;
    }
    EnterFullScreen();
    KvFullScreenKeyboardManager& keyboard = KvFullScreenKeyboardManager::ForThread();
    // The keyboard hook is shared by the thread's controls, so one that is already in place is not
    // taken over.
    if (EscExitsFullScreen() && !keyboard.IsHooked()) {
      keyboard.Enable(true, this);
    }
  } else {
    RestoreFromFullScreen();
    KvFullScreenKeyboardManager& keyboard = KvFullScreenKeyboardManager::ForThread();
    if (EscExitsFullScreen() && keyboard.IsHooked()) {
      keyboard.Enable(false, nullptr);
    }
  }
  m_bFullScreen = wanted;
}

bool COcxDlg::ExitFullScreen() {
  if (m_pDoc != nullptr && m_pDoc->IsRuningCommand()) {
    return false;
  }
  RestoreFromFullScreen();
  if (EscExitsFullScreen()) {
    KvFullScreenKeyboardManager::ForThread().Enable(false, nullptr);
  }
  m_bFullScreen = false;
  return true;
}

void COcxDlg::DeleteDocument() {
  KvFullScreenKeyboardManager& keyboard = KvFullScreenKeyboardManager::ForThread();
  // Done even without a document, because the hook keeps a pointer to this control. A hook that
  // serves another control is left alone.
  if (keyboard.GetControl() == this) {
    keyboard.Enable(false, nullptr);
  }
  if (!m_pOcxDoc) {
    return;
  }
  // Marked first, so that LoadTzWhenIdle starts nothing more. The combos and the shell are then
  // dropped while the document still exists.
  m_pOcxDoc->SetClosing();
  m_pManagers->DropCombos();
  m_pShell.reset();
  if (KvDispalyTable* displays = m_pOcxDoc->GetDisplayTable()) {
    displays->FreeAllImageData();
  }
  // The active-document pointer and m_pDoc do not own the document, so they are cleared before it
  // is destroyed and would otherwise dangle. An attached document stays in m_pDoc.
  if (Kv::ActiveDoc() == m_pOcxDoc.get()) {
    Kv::SetActiveDoc(nullptr);
  }
  if (m_pDoc == m_pOcxDoc.get()) {
    m_pDoc = nullptr;
  }
  m_pOcxDoc.reset();
}

void COcxDlg::KillAllTimers() {
  const unsigned own[] = {kDefCommandTimer,  kCreateCompleteTimer, kCommandIdTimer,
                          kDeskCommandTimer, kClosePopupTimer,     kUserTimerId};
  for (const unsigned id : own) {
    StopWindowTimer(id);
  }
  // The set holds window timer ids with the base already added, so they are passed on as they are.
  // It is emptied only after the loop, which walks the set itself.
  for (const unsigned id : m_userTimers) {
    StopWindowTimer(id);
  }
  m_userTimers.clear();
}
