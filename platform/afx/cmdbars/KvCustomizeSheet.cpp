// The customise sheet and its three pages.
#include "afx/cmdbars/KvCustomizeSheet.h"

#include "afx/cmdbars/KvPopupBar.h"

namespace {

LRESULT ItemMessage(const CWnd* page, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return page->SendDlgItemMessage(id, message, wParam, lParam);
}

int CurrentIndex(const CWnd* page, int id, bool combo) {
  return static_cast<int>(ItemMessage(page, id, combo ? CB_GETCURSEL : LB_GETCURSEL));
}

void AddText(const CWnd* page, int id, bool combo, const CString& text) {
  ItemMessage(page, id, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(afx::W(text)));
}

void SetCheck(const CWnd* page, int id, bool on) {
  ItemMessage(page, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
}

bool IsChecked(const CWnd* page, int id) { return ItemMessage(page, id, BM_GETCHECK) == BST_CHECKED; }

// A control's text in lists: its caption without mnemonics, else its tooltip, else its id.
CString ControlText(const KvControl* c) {
  CString text = kvbars::StripMnemonic(c->GetCaption());
  if (text.IsEmpty()) text = c->GetTooltip();
  if (text.IsEmpty()) text.Format(u"%u", c->GetID());
  return text;
}

}  // namespace

// --- Toolbars.

BEGIN_MESSAGE_MAP(KvToolbarsPage, CPropertyPage)
ON_LBN_SELCHANGE(KV_IDC_BAR_LIST, OnBarSelected)
ON_BN_CLICKED(KV_IDC_BAR_SHOW, OnShowBar)
ON_BN_CLICKED(KV_IDC_BAR_RESET, OnResetBar)
ON_LBN_SELCHANGE(KV_IDC_BAR_CONTROLS, OnControlSelected)
ON_BN_CLICKED(KV_IDC_CONTROL_SHOW, OnShowControl)
END_MESSAGE_MAP()

KvToolbarsPage::KvToolbarsPage(KvCommandBars* bars) : CPropertyPage(KV_IDD_CUSTOMIZE_TOOLBARS), m_bars(bars) {}

BOOL KvToolbarsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int i = 0; i < m_bars->GetCount(); ++i) AddText(this, KV_IDC_BAR_LIST, false, m_bars->GetAt(i)->GetTitle());
  if (m_bars->GetCount() > 0) {
    ItemMessage(this, KV_IDC_BAR_LIST, LB_SETCURSEL, 0);
    OnBarSelected();
  }
  return TRUE;
}

CKvToolBar* KvToolbarsPage::SelectedBar() const { return m_bars->GetAt(CurrentIndex(this, KV_IDC_BAR_LIST, false)); }

KvControl* KvToolbarsPage::SelectedControl() const {
  CKvToolBar* bar = SelectedBar();
  return bar ? bar->GetControls()->GetAt(CurrentIndex(this, KV_IDC_BAR_CONTROLS, false)) : nullptr;
}

void KvToolbarsPage::FillControls() {
  ItemMessage(this, KV_IDC_BAR_CONTROLS, LB_RESETCONTENT);
  CKvToolBar* bar = SelectedBar();
  if (bar == nullptr) return;
  KvControls* controls = bar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i)
    AddText(this, KV_IDC_BAR_CONTROLS, false, ControlText(controls->GetAt(i)));
  OnControlSelected();
}

void KvToolbarsPage::OnBarSelected() {
  CKvToolBar* bar = SelectedBar();
  SetCheck(this, KV_IDC_BAR_SHOW, bar && bar->IsVisible());
  FillControls();
}

void KvToolbarsPage::OnShowBar() {
  CKvToolBar* bar = SelectedBar();
  if (bar == nullptr) return;
  bar->SetVisible(IsChecked(this, KV_IDC_BAR_SHOW));
  m_bars->RecalcFrameLayout();
}

void KvToolbarsPage::OnResetBar() {
  CKvToolBar* bar = SelectedBar();
  if (bar == nullptr || !bar->GetControls()->ResetToOriginal()) return;
  FillControls();
  m_bars->RecalcFrameLayout();
}

void KvToolbarsPage::OnControlSelected() {
  const KvControl* c = SelectedControl();
  SetCheck(this, KV_IDC_CONTROL_SHOW, c && !(c->GetHideFlags() & KV_HIDE_CUSTOMIZE));
}

void KvToolbarsPage::OnShowControl() {
  KvControl* c = SelectedControl();
  if (c == nullptr) return;
  const DWORD flags = c->GetHideFlags();
  c->SetHideFlags(IsChecked(this, KV_IDC_CONTROL_SHOW) ? (flags & ~KV_HIDE_CUSTOMIZE) : (flags | KV_HIDE_CUSTOMIZE));
  m_bars->RecalcFrameLayout();
}

// --- Keyboard.

BEGIN_MESSAGE_MAP(KvKeyboardPage, CPropertyPage)
ON_CBN_SELCHANGE(KV_IDC_KEY_COMMAND, OnCommandSelected)
ON_BN_CLICKED(KV_IDC_KEY_ASSIGN, OnAssign)
ON_BN_CLICKED(KV_IDC_KEY_REMOVE, OnRemove)
END_MESSAGE_MAP()

KvKeyboardPage::KvKeyboardPage(KvCommandBars* bars) : CPropertyPage(KV_IDD_CUSTOMIZE_KEYBOARD), m_bars(bars) {}

BOOL KvKeyboardPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Every button command of the toolbars, once, in bar order.
  for (int b = 0; b < m_bars->GetCount(); ++b) {
    KvControls* controls = m_bars->GetAt(b)->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
      const KvControl* c = controls->GetAt(i);
      if (c->GetType() != KV_CONTROL_BUTTON || c->GetID() == 0) continue;
      if (std::find(m_commands.begin(), m_commands.end(), c->GetID()) != m_commands.end()) continue;
      m_commands.push_back(c->GetID());
      AddText(this, KV_IDC_KEY_COMMAND, true, ControlText(c));
    }
  }
  if (!m_commands.empty()) {
    ItemMessage(this, KV_IDC_KEY_COMMAND, CB_SETCURSEL, 0);
    FillKeys();
  }
  return TRUE;
}

UINT KvKeyboardPage::SelectedCommand() const {
  const int index = CurrentIndex(this, KV_IDC_KEY_COMMAND, true);
  return index >= 0 && index < static_cast<int>(m_commands.size()) ? m_commands[static_cast<size_t>(index)] : 0;
}

CString KvKeyboardPage::KeyText(BYTE modifiers, WORD key) {
  CString text;
  if (modifiers & FCONTROL) text += u"Ctrl+";
  if (modifiers & FSHIFT) text += u"Shift+";
  if (modifiers & FALT) text += u"Alt+";
  if (key >= VK_F1 && key <= VK_F24) {
    CString f;
    f.Format(u"F%d", key - VK_F1 + 1);
    return text + f;
  }
  wchar_t name[64] = {};
  const LONG scan = static_cast<LONG>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  if (::GetKeyNameTextW(scan, name, 63) > 0) return text + CString(afx::U(name));
  CString code;
  code.Format(u"#%u", static_cast<unsigned>(key));
  return text + code;
}

void KvKeyboardPage::FillKeys() {
  ItemMessage(this, KV_IDC_KEY_LIST, LB_RESETCONTENT);
  m_keys.clear();
  const UINT id = SelectedCommand();
  KvShortcutManager* keys = m_bars->GetShortcutManager();
  for (int i = 0; i < keys->GetCount(); ++i) {
    const ACCEL& a = keys->GetAt(i);
    if (a.cmd != id) continue;
    m_keys.push_back(i);
    AddText(this, KV_IDC_KEY_LIST, false, KeyText(a.fVirt, a.key));
  }
}

void KvKeyboardPage::OnCommandSelected() { FillKeys(); }

void KvKeyboardPage::OnAssign() {
  const UINT id = SelectedCommand();
  const LRESULT hotkey = ItemMessage(this, KV_IDC_KEY_HOTKEY, HKM_GETHOTKEY);
  const WORD key = LOBYTE(LOWORD(hotkey));
  if (id == 0 || key == 0) return;
  const BYTE flags = HIBYTE(LOWORD(hotkey));
  BYTE modifiers = 0;
  if (flags & HOTKEYF_CONTROL) modifiers |= FCONTROL;
  if (flags & HOTKEYF_SHIFT) modifiers |= FSHIFT;
  if (flags & HOTKEYF_ALT) modifiers |= FALT;
  m_bars->GetShortcutManager()->AddShortcut(id, modifiers, key);
  ItemMessage(this, KV_IDC_KEY_HOTKEY, HKM_SETHOTKEY, 0);
  FillKeys();
}

void KvKeyboardPage::OnRemove() {
  const int index = CurrentIndex(this, KV_IDC_KEY_LIST, false);
  if (index < 0 || index >= static_cast<int>(m_keys.size())) return;
  KvShortcutManager* keys = m_bars->GetShortcutManager();
  const ACCEL removed = keys->GetAt(m_keys[static_cast<size_t>(index)]);
  // Remove this one shortcut: drop all of the command's, then add the others back.
  std::vector<ACCEL> keep;
  for (int i = 0; i < keys->GetCount(); ++i) {
    const ACCEL& a = keys->GetAt(i);
    if (a.cmd == removed.cmd && !(a.fVirt == removed.fVirt && a.key == removed.key)) keep.push_back(a);
  }
  keys->RemoveShortcuts(removed.cmd);
  for (const ACCEL& a : keep) keys->AddShortcut(a.cmd, a.fVirt, a.key);
  FillKeys();
}

// --- Options.

BEGIN_MESSAGE_MAP(KvOptionsPage, CPropertyPage)
ON_BN_CLICKED(KV_IDC_OPT_LARGE_ICONS, OnLargeIcons)
ON_BN_CLICKED(KV_IDC_OPT_TOOLTIPS, OnToolTips)
END_MESSAGE_MAP()

KvOptionsPage::KvOptionsPage(KvCommandBars* bars) : CPropertyPage(KV_IDD_CUSTOMIZE_OPTIONS), m_bars(bars) {}

BOOL KvOptionsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetCheck(this, KV_IDC_OPT_LARGE_ICONS, m_bars->GetCommandBarsOptions()->bLargeIcons);
  SetCheck(this, KV_IDC_OPT_TOOLTIPS, m_bars->GetCommandBarsOptions()->bShowToolTips);
  return TRUE;
}

void KvOptionsPage::OnLargeIcons() {
  m_bars->GetCommandBarsOptions()->bLargeIcons = IsChecked(this, KV_IDC_OPT_LARGE_ICONS);
  m_bars->RecalcFrameLayout();
  m_bars->RedrawCommandBars();
}

void KvOptionsPage::OnToolTips() {
  m_bars->GetCommandBarsOptions()->bShowToolTips = IsChecked(this, KV_IDC_OPT_TOOLTIPS);
}

// --- The sheet.

KvCustomizeSheet::KvCustomizeSheet(KvCommandBars* bars, CWnd* parent)
    : CPropertySheet(KV_IDS_CUSTOMIZE_TITLE, parent), m_toolbars(bars), m_keyboard(bars), m_options(bars) {
  AddPage(&m_toolbars);
  AddPage(&m_keyboard);
  AddPage(&m_options);
}

INT_PTR KvCommandBars::ShowCustomizeSheet(CWnd* parent) {
  if (!m_customization) return IDCANCEL;
  KvCustomizeSheet sheet(this, parent ? parent : m_site);
  return sheet.DoModal();
}
