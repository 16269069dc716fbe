// The customise sheet and the bars' context menu under Wine: the sheet shows and hides bars and their
// commands, resets a bar, assigns a shortcut and switches options, all at once; the context menu
// toggles bars and hands the customise item to the owner.
#include "BarsTestKit.h"

#include "afx/cmdbars/KvCustomizeSheet.h"

#include "afx/test/win/ModalScript.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

using barstest::Centre;
using barstest::ChildRect;
using barstest::ControlWnd;

namespace {

// Two top toolbars in a control window that has customising and the bars' context menu switched
// on. Bar A holds 3024 and 3025, bar B holds 3026; the list positions and counts in the tests
// follow from this order.
struct CustomizedBars {
  ControlWnd wnd;
  CKvToolBar *a = nullptr, *b = nullptr;

  explicit CustomizedBars(CWnd* parent) {
    EXPECT_TRUE(wnd.Open(parent));
    KvCommandBars* bars = wnd.GetCommandBars();
    bars->EnableCustomization(TRUE);
    bars->GetCommandBarsOptions()->EnableToolbarsContextMenu(TRUE);
    a = bars->Add(u"绘图", KV_BAR_TOP);
    b = bars->Add(u"修改", KV_BAR_TOP);
    a->GetControls()->Add(KV_CONTROL_BUTTON, 3024, u"直线");
    a->GetControls()->Add(KV_CONTROL_BUTTON, 3025, u"圆");
    // Taken once both buttons are in place, since the sheet's reset is expected to bring A back to
    // this state.
    a->GetControls()->CreateOriginalControls();
    b->GetControls()->Add(KV_CONTROL_BUTTON, 3026, u"移动");
    bars->RecalcFrameLayout();
  }
};

// Setting a selection by message does not make the control notify its parent, so the WM_COMMAND a
// user's choice would cause is sent by hand. `index` counts from 0.
void Select(CWnd& page, int id, int index, bool combo) {
  page.SendDlgItemMessage(id, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index));
  HWND item = ::GetDlgItem(page.m_hWnd, id);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE), reinterpret_cast<LPARAM>(item));
}

TEST(CustomizeSheet, ChangesTakeEffectAtOnce) {
  afx::test::UiFixture ui;
  CustomizedBars f(&ui.host());
  KvCommandBars* bars = f.wnd.GetCommandBars();
  bool ran = false;
  // The hook works the sheet from inside ShowCustomizeSheet. An ASSERT in it leaves only the
  // lambda, and `ran` shows afterwards that the hook was called at all.
  auto previous = AfxSetModalHook([&](CWnd& wnd) {
    ran = true;
    auto& sheet = static_cast<KvCustomizeSheet&>(wnd);
    CWnd& toolbars = sheet.m_toolbars;
    ASSERT_NE(toolbars.m_hWnd, nullptr);
    EXPECT_EQ(toolbars.SendDlgItemMessage(KV_IDC_BAR_LIST, LB_GETCOUNT), 2);
    // Hide bar B; hide command 3025 of A, then reset A.
    Select(toolbars, KV_IDC_BAR_LIST, 1, false);
    afx::test::ModalScript::check(toolbars, KV_IDC_BAR_SHOW, BST_UNCHECKED);
    afx::test::ModalScript::click(toolbars, KV_IDC_BAR_SHOW);
    // Checked while the sheet is still open: the change must not wait for OK.
    EXPECT_FALSE(f.b->IsVisible());
    Select(toolbars, KV_IDC_BAR_LIST, 0, false);
    EXPECT_EQ(toolbars.SendDlgItemMessage(KV_IDC_BAR_CONTROLS, LB_GETCOUNT), 2);
    Select(toolbars, KV_IDC_BAR_CONTROLS, 1, false);
    afx::test::ModalScript::check(toolbars, KV_IDC_CONTROL_SHOW, BST_UNCHECKED);
    afx::test::ModalScript::click(toolbars, KV_IDC_CONTROL_SHOW);
    EXPECT_FALSE(f.a->GetControls()->FindControl(3025)->IsVisible());
    afx::test::ModalScript::click(toolbars, KV_IDC_BAR_RESET);
    EXPECT_TRUE(f.a->GetControls()->FindControl(3025)->IsVisible());

    // Keyboard: Ctrl+F7 for "移动" (3026).
    sheet.SetActivePage(1);
    CWnd& keyboard = sheet.m_keyboard;
    // A property page's window is created when the page is first activated, so this handle is
    // valid only after SetActivePage(1).
    ASSERT_NE(keyboard.m_hWnd, nullptr);
    // The commands of both bars are listed, 3024, 3025 and 3026, although B is hidden by now;
    // index 2 is therefore 3026.
    EXPECT_EQ(keyboard.SendDlgItemMessage(KV_IDC_KEY_COMMAND, CB_GETCOUNT), 3);
    Select(keyboard, KV_IDC_KEY_COMMAND, 2, true);
    // The hot key control takes the key in the low byte and HOTKEYF_ flags in the high byte. Those
    // flags differ from the accelerator flags: Ctrl is 2 here but 8 as FCONTROL, which the lookup
    // below uses.
    keyboard.SendDlgItemMessage(KV_IDC_KEY_HOTKEY, HKM_SETHOTKEY, MAKEWORD(VK_F7, HOTKEYF_CONTROL));
    afx::test::ModalScript::click(keyboard, KV_IDC_KEY_ASSIGN);
    EXPECT_EQ(keyboard.SendDlgItemMessage(KV_IDC_KEY_LIST, LB_GETCOUNT), 1);

    // Options: large icons.
    sheet.SetActivePage(2);
    CWnd& options = sheet.m_options;
    afx::test::ModalScript::check(options, KV_IDC_OPT_LARGE_ICONS, BST_CHECKED);
    afx::test::ModalScript::click(options, KV_IDC_OPT_LARGE_ICONS);
    sheet.PressButton(PSBTN_OK);
  });
  // Measured before the sheet opens, because the hook switches to large icons; going from 16 to 32
  // pixels must add exactly 16.
  const int smallRow = ChildRect(*f.a).Height();
  bars->ShowCustomizeSheet(&f.wnd);
  // Restored before the ASSERT, so that a failure there cannot leave this hook, with its
  // references to locals, in place for later tests.
  AfxSetModalHook(previous);
  ASSERT_TRUE(ran);
  EXPECT_EQ(bars->GetShortcutManager()->FindCommand(FCONTROL, VK_F7), 3026u);
  EXPECT_TRUE(bars->GetCommandBarsOptions()->bLargeIcons);
  EXPECT_EQ(ChildRect(*f.a).Height(), smallRow + 16) << "32-pixel buttons";
  EXPECT_EQ(f.wnd.ViewRect().top, ChildRect(*f.a).Height()) << "B is hidden: one row";
  EXPECT_EQ(KvKeyboardPage::KeyText(FCONTROL | FSHIFT, VK_F7), CString(u"Ctrl+Shift+F7"));

  bars->EnableCustomization(FALSE);
  EXPECT_EQ(bars->ShowCustomizeSheet(&f.wnd), IDCANCEL) << "not offered";
}

TEST(CustomizeSheet, ContextMenuTogglesBarsAndAsksTheOwnerToCustomise) {
  afx::test::UiFixture ui;
  CustomizedBars f(&ui.host());
  KvTrackingState* state = KvTrackingState::GetThreadState();
  auto choose = [&](UINT id, bool* enabled) {
    // Captured by copy, because the action runs after `choose` has returned. `enabled` points to a
    // local of the test, which is still alive while the right click is being handled.
    barstest::RunSoon([=] {
      KvPopupBar* menu = state->GetAt(0);
      ASSERT_NE(menu, nullptr);
      // One item for each of the two bars, plus the customise item.
      ASSERT_EQ(menu->GetControls()->GetCount(), 3);
      EXPECT_TRUE(menu->GetControls()->GetAt(0)->GetChecked());
      KvControl* item = menu->GetControls()->FindControl(id);
      ASSERT_NE(item, nullptr);
      *enabled = item->GetEnabled() != FALSE;
      barstest::Click(*menu, Centre(item));
    });
  };
  bool enabled = false;
  // The action must be scheduled before the right click: the menu runs its own loop inside
  // SendMessage, and the timer fires there. FIRST + 1 is the second bar, B, which is visible and
  // so gets hidden.
  choose(KV_ID_TOOLBAR_FIRST + 1, &enabled);
  f.b->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_FALSE(f.b->IsVisible());
  EXPECT_EQ(f.wnd.ViewRect().top, ChildRect(*f.a).Height());
  choose(KV_ID_CUSTOMIZE, &enabled);
  // Sent to A this time, as B is now hidden.
  f.a->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_TRUE(enabled) << "the owner handles the customise id";
  EXPECT_EQ(f.wnd.customizeRequests, 1);
  // No popup may remain in the thread's tracking state once both menus have closed.
  EXPECT_EQ(state->GetCount(), 0);
}

}  // namespace
