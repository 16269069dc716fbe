// Menu bar and popup bars under Wine: the menu bar mirrors a Windows menu with nested popups; a tracked
// popup returns the chosen id (also from a nested popup) and leaves the thread's list empty; closing
// the thread's popups from inside the loop ends the tracking with no command.
#include "BarsTestKit.h"

#include "afx/win/afxmenu.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

using barstest::Centre;
using barstest::ChildRect;
using barstest::ControlWnd;

namespace {

// Walks the Windows menu and the bar's controls together: same items, ids, captions, nesting,
// separators as begin-group flags, grayed and checked states.
void ExpectMirrors(HMENU menu, KvControls* controls, const std::string& path) {
  // Two counters run side by side: i steps over every menu item, index only over controls. A
  // separator has no control of its own, so the two drift apart by one at each: an item, a
  // separator and an item sit at menu positions 0, 1 and 2 but at controls 0 and 1.
  int index = 0;
  bool group = false;
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = text;
    // One less than the zeroed buffer, so the text ends in a zero whatever the call writes.
    mii.cch = 127;
    ASSERT_TRUE(::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii));
    // A separator is only remembered here and checked on the next item. Two in a row count as one
    // group, and one at the end of the menu leaves no trace in the bar.
    if (mii.fType & MFT_SEPARATOR) {
      group = true;
      continue;
    }
    // The trace path uses menu positions, separators included: "/1/3" is the fourth item of the
    // second top-level item's popup.
    const std::string here = path + "/" + std::to_string(i);
    SCOPED_TRACE(here);
    KvControl* c = controls->GetAt(index++);
    // A failed ASSERT leaves only this call. From a nested menu, control goes back to the outer
    // loop, which carries on with the next item.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetCaption(), CString(afx::U(text)));
    EXPECT_EQ(c->GetBeginGroup() != FALSE, group);
    group = false;
    // For a popup only the type and the children are compared; its own identifier and state are
    // not.
    if (mii.hSubMenu) {
      EXPECT_EQ(c->GetType(), KV_CONTROL_POPUP);
      ASSERT_NE(c->GetCommandBar(), nullptr);
      ExpectMirrors(mii.hSubMenu, c->GetCommandBar()->GetControls(), here);
    } else {
      EXPECT_EQ(c->GetType(), KV_CONTROL_BUTTON);
      EXPECT_EQ(c->GetID(), mii.wID);
      // MFS_GRAYED covers two bits, and either of them set counts as disabled.
      EXPECT_EQ(c->GetEnabled() != FALSE, (mii.fState & MFS_GRAYED) == 0);
      EXPECT_EQ(c->GetChecked() != FALSE, (mii.fState & MFS_CHECKED) != 0);
    }
  }
  // The loop looks no further than the menu's own items, so extra controls show up only here, once
  // for each nesting level.
  EXPECT_EQ(index, controls->GetCount()) << "no extra controls";
}

TEST(MenuBar, MirrorsTheMenuWithNestedPopups) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  KvCommandBars* bars = wnd.GetCommandBars();
  // Added before the menu bar, so the row checks below prove that the menu bar goes on top
  // whatever the order of creation.
  CKvToolBar* toolbar = bars->Add(u"T", KV_BAR_TOP);
  toolbar->GetControls()->Add(KV_CONTROL_BUTTON, 3024);
  KvMenuBar* menuBar = bars->SetMenu(u"Menu Bar", IDR_TEST_MENU);
  ASSERT_NE(menuBar, nullptr);
  EXPECT_EQ(bars->GetMenuBar(), menuBar);
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
  ExpectMirrors(menu.m_hMenu, menuBar->GetControls(), "");
  // The kit keeps nothing of the menu: destroying it leaves the bar whole.
  menu.DestroyMenu();
  EXPECT_EQ(menuBar->GetControls()->GetCount(), 2);
  // The menu bar is the first row; the toolbar comes below it.
  bars->RecalcFrameLayout();
  EXPECT_EQ(ChildRect(*menuBar).top, 0);
  EXPECT_EQ(ChildRect(*toolbar).top, ChildRect(*menuBar).bottom);
  EXPECT_EQ(wnd.ViewRect().top, ChildRect(*toolbar).bottom);
  // Hiding a top-level popup by the generic flag takes it out of the bar.
  KvControl* edit = menuBar->GetControls()->GetAt(1);
  // The rectangle is read straight after the flag is set, with no layout call in between: hiding
  // alone has to empty it.
  edit->SetHideFlags(KV_HIDE_GENERIC);
  EXPECT_TRUE(edit->GetRect().IsRectEmpty());
  EXPECT_FALSE(menuBar->LoadMenu(nullptr));
}

TEST(MenuBar, ChoosingFromTheDropDownSendsTheCommand) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  CMenu menu;
  ASSERT_TRUE(menu.CreateMenu());
  CMenu file;
  ASSERT_TRUE(file.CreatePopupMenu());
  file.AppendMenu(MF_STRING, 7024, u"新建");
  file.AppendMenu(MF_STRING, 7025, u"打开");
  // Detach gives the popup's handle to the parent menu, which destroys its submenus with itself.
  // Without it, the destructor of file would destroy the same handle a second time.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), u"文件(&F)");
  // With 0 for the menu resource the bar is still created; its items come from the LoadMenu call
  // that follows.
  KvMenuBar* menuBar = wnd.GetCommandBars()->SetMenu(u"Menu Bar", 0);
  ASSERT_TRUE(menuBar->LoadMenu(&menu));
  wnd.GetCommandBars()->RecalcFrameLayout();
  // The drop-down runs update UI against the owner before it shows: 7024 is disabled there.
  wnd.disabled = {7024};
  bool disabledSeen = false;
  // Queued before the click, because the click does not return until the drop-down has closed. The
  // lambda runs inside that loop, where the open popup is entry 0 of the thread's list.
  barstest::RunSoon([&] {
    KvPopupBar* open = KvTrackingState::GetThreadState()->GetAt(0);
    ASSERT_NE(open, nullptr);
    disabledSeen = !open->GetControls()->FindControl(7024)->GetEnabled();
    barstest::Click(*open, Centre(open->GetControls()->FindControl(7025)));
  });
  barstest::Click(*menuBar, Centre(menuBar->GetControls()->GetAt(0)));
  EXPECT_TRUE(disabledSeen);
  // No pump is needed before this check: the command has reached the window by the time the click
  // returns.
  EXPECT_EQ(wnd.commands, std::vector<UINT>{7025});
  EXPECT_EQ(KvTrackingState::GetThreadState()->GetCount(), 0);
}

TEST(MenuBar, F10AndAltMnemonicOpenTheDropDowns) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  KvMenuBar* menuBar = wnd.GetCommandBars()->SetMenu(u"Menu Bar", IDR_TEST_MENU);
  ASSERT_NE(menuBar, nullptr);
  wnd.GetCommandBars()->RecalcFrameLayout();
  struct Case {
    UINT message;
    WPARAM key;
    UINT firstItem;  // the first item of the drop-down that opens
  };
  // The mnemonics come once in lower and once in upper case, so the match must ignore case. F10 is
  // expected to open the same drop-down as F.
  const Case cases[] = {{WM_SYSKEYDOWN, VK_F10, ID_OPEN}, {WM_SYSCHAR, u'e', ID_UNDO}, {WM_SYSCHAR, u'F', ID_OPEN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // Reset for each case, so a drop-down that fails to open leaves 0 here and not the identifier
    // found by the case before.
    UINT opened = 0;
    barstest::RunSoon([&] {
      KvPopupBar* open = KvTrackingState::GetThreadState()->GetAt(0);
      ASSERT_NE(open, nullptr);
      opened = open->GetControls()->GetAt(0)->GetID();
      // Ends the loop that PreTranslateMessage is waiting in. It is posted, so the lambda finishes
      // before the popup handles the key and closes.
      open->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    });
    MSG msg{wnd.m_hWnd, c.message, c.key, 0, 0, {0, 0}};
    EXPECT_TRUE(wnd.PreTranslateMessage(&msg));
    EXPECT_EQ(opened, c.firstItem);
  }
  // A key that opens nothing has to be reported as not handled. No loop starts, so nothing is
  // queued to close one.
  MSG plain{wnd.m_hWnd, WM_SYSCHAR, u'x', 0, 0, {0, 0}};
  EXPECT_FALSE(wnd.GetCommandBars()->PreTranslateFrameMessage(&plain)) << "no such mnemonic";
  EXPECT_TRUE(wnd.commands.empty());
}

// A context menu: two items and a nested popup.
void BuildContextMenu(CMenu& menu) {
  ASSERT_TRUE(menu.CreatePopupMenu());
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  sub.AppendMenu(MF_STRING, 12030, u"端点");
  menu.AppendMenu(MF_STRING, 12024, u"复制");
  menu.AppendMenu(MF_STRING, 12025, u"删除");
  // Because the separator becomes a flag, the nested popup is menu position 3 but control 2, and
  // that control begins a group. The tests below rely on this index.
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), u"捕捉");
}

TEST(PopupBar, TrackedPopupReturnsTheChosenId) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  CMenu menu;
  BuildContextMenu(menu);
  KvTrackingState* state = KvTrackingState::GetThreadState();
  int openWhileTracking = 0;
  barstest::RunSoon([&] {
    KvPopupBar* root = state->GetAt(0);
    ASSERT_NE(root, nullptr);
    KvControl* snap = root->GetControls()->GetAt(2);
    EXPECT_TRUE(snap->GetBeginGroup());
    // Sent, not posted: the nested popup is already open when the call returns, so the count on
    // the next line reads 2, the root at entry 0 and the nested one at entry 1.
    root->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Centre(snap).x, Centre(snap).y));  // opens the nested popup
    openWhileTracking = state->GetCount();
    KvPopupBar* nested = state->GetAt(1);
    ASSERT_NE(nested, nullptr);
    barstest::Click(*nested, Centre(nested->GetControls()->FindControl(12030)));
  });
  const int chosen = wnd.GetCommandBars()->TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY, 100, 100, &wnd);
  EXPECT_EQ(chosen, 12030);
  EXPECT_EQ(openWhileTracking, 2);
  EXPECT_EQ(state->GetCount(), 0);
  // Empties the queue first; otherwise a command posted by mistake would still be waiting there
  // and the check below would pass unnoticed.
  ui.pump();
  EXPECT_TRUE(wnd.commands.empty()) << "TPM_RETURNCMD sends nothing";

  // Without TPM_RETURNCMD the choice reaches the owner as a command.
  barstest::RunSoon([&] {
    KvPopupBar* root = state->GetAt(0);
    ASSERT_NE(root, nullptr);
    barstest::Click(*root, Centre(root->GetControls()->FindControl(12025)));
  });
  // Without TPM_RETURNCMD the result says only that something was chosen, so it is TRUE and not
  // 12025.
  EXPECT_EQ(wnd.GetCommandBars()->TrackPopupMenu(&menu, TPM_RIGHTBUTTON | TPM_NONOTIFY, 100, 100, &wnd), TRUE);
  ui.pump();
  EXPECT_EQ(wnd.commands, std::vector<UINT>{12025});
}

TEST(PopupBar, ClosingTheThreadsPopupsEndsTrackingWithNoCommand) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  CMenu menu;
  BuildContextMenu(menu);
  KvTrackingState* state = KvTrackingState::GetThreadState();
  CWnd owner;  // a second receiver that goes away while its menu is open
  ASSERT_TRUE(owner.Create(nullptr, u"owner", WS_CHILD, CRect(0, 0, 5, 5), &wnd, 4200));
  struct Case {
    const char* name;
    std::function<void(KvPopupBar* root)> close;
  };
  const Case cases[] = {
      {"track lost, first entry until none is left",
       [&](KvPopupBar* root) {
         // Opens the nested popup first, so two entries have to go. The loop below reads the count
         // and entry 0 afresh on each pass, as a popup may be gone after the call, and it ends
         // only if OnTrackLost shrinks the list.
         KvControl* snap = root->GetControls()->GetAt(2);
         root->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Centre(snap).x, Centre(snap).y));
         EXPECT_EQ(state->GetCount(), 2);
         while (state->GetCount() > 0) state->GetAt(0)->OnTrackLost();
       }},
      {"escape", [&](KvPopupBar* root) { root->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"click outside", [&](KvPopupBar*) { wnd.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0); }},
      {"owner closed", [&](KvPopupBar*) { owner.DestroyWindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    barstest::RunSoon([&] {
      KvPopupBar* root = state->GetAt(0);
      ASSERT_NE(root, nullptr);
      c.close(root);
    });
    // Only the last case hands over the window that it destroys. The others use wnd, which has to
    // outlive every pass.
    CWnd* receiver = std::string(c.name) == "owner closed" ? &owner : &wnd;
    // Here 0 means that nothing was chosen, where a choice with the same flags gives TRUE.
    EXPECT_EQ(
        wnd.GetCommandBars()->TrackPopupMenu(&menu, TPM_RIGHTBUTTON | TPM_NONOTIFY, 50, 50, &wnd, nullptr, receiver),
        0);
    EXPECT_EQ(state->GetCount(), 0);
    ui.pump();
    EXPECT_TRUE(wnd.commands.empty());
  }
}

TEST(PopupBar, KeyboardMovesAndChooses) {
  afx::test::UiFixture ui;
  ControlWnd wnd;
  ASSERT_TRUE(wnd.Open(&ui.host()));
  CMenu menu;
  BuildContextMenu(menu);
  barstest::RunSoon([&] {
    KvPopupBar* root = KvTrackingState::GetThreadState()->GetAt(0);
    ASSERT_NE(root, nullptr);
    // The keys wait in the queue and are handled in order once the lambda returns. Nothing is
    // selected at first, so the first Down lands on 12024, the second on 12025, and Return chooses
    // that.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) root->PostMessage(WM_KEYDOWN, key, 0);
  });
  EXPECT_EQ(wnd.GetCommandBars()->TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY, 50, 50, &wnd), 12025);
}

}  // namespace
