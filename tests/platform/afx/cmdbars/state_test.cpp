// Saved state under Wine: options, bar positions with customised controls, and shortcuts saved by one
// control window come back in a new one; damaged bar values are refused and leave the bar as it was.
#include "BarsTestKit.h"

#include "afx/core/afxapp.h"

#include "afx/test/AppFixture.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>

using barstest::ChildRect;
using barstest::ControlWnd;

namespace {

// The same bars a toolbar manager would build from its files: A (id 1), B (id 2), C (id 3, may float)
// and D (identifier 0, never saved).
struct Bars {
  // Owns the window. The bar pointers below are borrowed from its command bars and are not deleted
  // here, so they must not be used once the window is gone.
  std::unique_ptr<ControlWnd> wnd = std::make_unique<ControlWnd>();
  CKvToolBar *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;

  explicit Bars(CWnd* parent) {
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(wnd->Open(parent));
    KvCommandBars* bars = wnd->GetCommandBars();
    a = bars->Add(u"A", KV_BAR_TOP);
    b = bars->Add(u"B", KV_BAR_TOP);
    c = bars->Add(u"C", KV_BAR_TOP);
    d = bars->Add(u"D", KV_BAR_TOP);
    a->SetBarID(1);
    b->SetBarID(2);
    c->SetBarID(3);
    // Floating has to be allowed before a test calls FloatCommandBar on this bar.
    c->EnableDocking(KV_FLAG_ALIGN_ANY | KV_FLAG_FLOATING);
    for (UINT id : {3024u, 3025u, 3026u}) a->GetControls()->Add(KV_CONTROL_BUTTON, id, u"a");
    for (UINT id : {3027u, 3028u}) b->GetControls()->Add(KV_CONTROL_BUTTON, id, u"b");
    c->GetControls()->Add(KV_CONTROL_BUTTON, 3029, u"c");
    d->GetControls()->Add(KV_CONTROL_BUTTON, 3030, u"d");
    bars->RecalcFrameLayout();
  }
};

// Tells only whether the entry was written at least once under exactly this section and name; the
// value is not looked at.
bool HasWrite(const std::vector<CMemoryProfileStore::Write>& writes, PCXSTR section, PCXSTR entry) {
  for (const auto& w : writes) {
    if (w.section == section && w.entry == entry) return true;
  }
  return false;
}

TEST(BarsState, OptionsBarsAndShortcutsRestoreInANewWindow) {
  afx::test::UiFixture ui;
  afx::test::AppFixture app;
  {
    // This window is gone before the second one is built, so whatever the second shows can only
    // have come through the profile.
    Bars first(&ui.host());
    KvCommandBars* bars = first.wnd->GetCommandBars();
    // Large icons are off in a new window, as the last test checks, so finding them on later
    // proves that the option was loaded.
    bars->GetCommandBarsOptions()->bLargeIcons = TRUE;
    bars->GetCommandBarsOptions()->bShowToolTips = FALSE;
    // Customised: 3025 hidden, 3026 first and beginning a group, A renamed control, B on the left,
    // C hidden (not saved: identifier 0).
    KvControls* a = first.a->GetControls();
    a->FindControl(3025)->SetHideFlags(KV_HIDE_GENERIC);
    a->FindControl(3026)->SetBeginGroup(TRUE);
    a->FindControl(3024)->SetCaption(u"重命名");
    // The order becomes 3026, 3024, 3025, which the restored bar has to show with 3026 at index 0.
    a->Move(a->FindControl(3026), 0);
    bars->DockCommandBar(first.b, nullptr, bars->GetDockBar(KV_BAR_LEFT));
    first.b->SetVisible(FALSE);
    ASSERT_TRUE(bars->FloatCommandBar(first.c, CPoint(120, 140)));
    // Hidden here, yet the new window is expected to show it, since a bar with identifier 0 is not
    // saved.
    first.d->SetVisible(FALSE);
    bars->GetShortcutManager()->AddShortcut(3028, 0, VK_F5);
    bars->GetShortcutManager()->AddShortcut(3024, FCONTROL | FSHIFT, 'K');
    // Options, bars and shortcuts are saved by separate calls into separate entries, so each needs
    // its own load call below.
    bars->SaveOptions(u"Test");
    bars->SaveBarState(u"Test");
    bars->GetShortcutManager()->SaveShortcuts(u"Test");
    first.wnd->DestroyWindow();
  }
  const auto writes = app.writes();
  EXPECT_TRUE(HasWrite(writes, u"Test-Options", u"LargeIcons"));
  EXPECT_TRUE(HasWrite(writes, u"Test-Controls", u"Bar1"));
  EXPECT_TRUE(HasWrite(writes, u"Test-Controls", u"Bar2"));
  EXPECT_FALSE(HasWrite(writes, u"Test-Controls", u"Bar0"));
  EXPECT_TRUE(HasWrite(writes, u"Test", u"Accelerators"));

  Bars second(&ui.host());
  KvCommandBars* bars = second.wnd->GetCommandBars();
  bars->LoadOptions(u"Test");
  // Loading does not build the bars: the second window already has its own, with the same
  // identifiers, and the saved state is applied to those.
  bars->LoadBarState(u"Test");
  EXPECT_TRUE(bars->GetShortcutManager()->LoadShortcuts(u"Test"));
  bars->RecalcFrameLayout();
  EXPECT_TRUE(bars->GetCommandBarsOptions()->bLargeIcons);
  EXPECT_FALSE(bars->GetCommandBarsOptions()->bShowToolTips);
  KvControls* a = second.a->GetControls();
  EXPECT_EQ(a->GetAt(0)->GetID(), 3026u);
  EXPECT_TRUE(a->GetAt(0)->GetBeginGroup());
  EXPECT_EQ(a->FindControl(3025)->GetHideFlags(), KV_HIDE_GENERIC);
  EXPECT_EQ(a->FindControl(3024)->GetCaption(), CString(u"重命名"));
  EXPECT_EQ(second.b->GetPosition(), KV_BAR_LEFT);
  EXPECT_TRUE(bars->GetDockBar(KV_BAR_LEFT)->Contains(second.b));
  EXPECT_FALSE(second.b->IsVisible());
  ASSERT_TRUE(bars->IsFloating(second.c)) << "C floats where it floated";
  // A floating bar sits inside a parent window of its own, so the point given to FloatCommandBar
  // is compared with that parent's corner, in screen coordinates.
  CRect floating;
  ::GetWindowRect(::GetParent(second.c->m_hWnd), &floating);
  EXPECT_EQ(floating.TopLeft(), CPoint(120, 140));
  EXPECT_TRUE(second.d->IsVisible()) << "identifier 0 is not restored";
  // Four bars start with a row each at the top; B has moved to the left side and C floats, which
  // leaves 4 - 2 = 2.
  EXPECT_EQ(bars->GetDockBar(KV_BAR_TOP)->GetRowCount(), 2) << "A and D keep their own rows";
  EXPECT_EQ(ChildRect(*second.a).top, 0);
  KvShortcutManager* keys = bars->GetShortcutManager();
  EXPECT_EQ(keys->GetCount(), 2);
  EXPECT_EQ(keys->FindCommand(0, VK_F5), 3028u);
  EXPECT_EQ(keys->FindCommand(FCONTROL | FSHIFT, 'K'), 3024u);
  // Modifiers must match exactly: Ctrl+K does not find Ctrl+Shift+K, and 0 stands for no command.
  EXPECT_EQ(keys->FindCommand(FCONTROL, 'K'), 0u);
  // The restored key works as a real key press too, even though bar B, which holds the button for
  // 3028, is hidden.
  MSG msg{second.wnd->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_TRUE(second.wnd->PreTranslateMessage(&msg));
  EXPECT_EQ(second.wnd->commands, std::vector<UINT>{3028});
}

TEST(BarsState, SideBySideBarsComeBackInOneRow) {
  afx::test::UiFixture ui;
  afx::test::AppFixture app;
  {
    Bars first(&ui.host());
    KvCommandBars* bars = first.wnd->GetCommandBars();
    CRect r;
    // Docking with a rectangle that almost covers A puts B into A's row. Without this, each bar
    // would keep the row it was created in.
    first.a->GetWindowRect(&r);
    r.OffsetRect(2, 2);
    bars->DockCommandBar(first.b, &r, bars->GetDockBar(KV_BAR_TOP));
    bars->SaveBarState(u"Row");
  }
  Bars second(&ui.host());
  second.wnd->GetCommandBars()->LoadBarState(u"Row");
  second.wnd->GetCommandBars()->RecalcFrameLayout();
  EXPECT_EQ(ChildRect(*second.b).top, ChildRect(*second.a).top);
  EXPECT_EQ(ChildRect(*second.b).left, ChildRect(*second.a).right);
}

TEST(BarsState, DamagedBarValuesAreRefused) {
  afx::test::UiFixture ui;
  Bars f(&ui.host());
  KvCommandBars* bars = f.wnd->GetCommandBars();
  // The untouched bytes must load first. Only then is each refusal below down to the one change
  // made in its case.
  const std::vector<BYTE> good = bars->SaveBar(f.a);
  ASSERT_TRUE(bars->LoadBar(f.a, good.data(), good.size()));

  struct Case {
    const char* name;
    std::vector<BYTE> data;
  };
  std::vector<Case> cases = {{"empty", {}}, {"version only", {1, 0, 0, 0}}};
  std::vector<BYTE> v = good;
  v[0] = 2;
  cases.push_back({"unknown version", v});
  // Each case starts again from the good bytes, so the damage does not add up and hide which check
  // refused it.
  v = good;
  v[5] = 9;  // side
  cases.push_back({"side out of range", v});
  v = good;
  // Both bytes at 0xFF ask for 65535 controls where the bar has three, so the count has to be
  // checked against the remaining size before it is used.
  v[10] = 0xFF;  // control count far beyond the bytes
  v[11] = 0xFF;
  cases.push_back({"count beyond the data", v});
  cases.push_back({"truncated caption", std::vector<BYTE>(good.begin(), good.end() - 1)});
  v = good;
  v.push_back(0);
  cases.push_back({"trailing byte", v});
  // Set after the good bytes were taken, in which 3025 is still visible. A load that applied part
  // of the data before refusing it would clear this flag, so the check in the loop shows that
  // refusal comes before any change.
  f.a->GetControls()->FindControl(3025)->SetHideFlags(KV_HIDE_GENERIC);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(bars->LoadBar(f.a, c.data.data(), c.data.size()));
    EXPECT_EQ(f.a->GetControls()->FindControl(3025)->GetHideFlags(), KV_HIDE_GENERIC) << "untouched";
  }
  KvShortcutManager keys;
  // Differs from the accepted array below only in its count: two entries announced, bytes for one.
  const BYTE shortCount[] = {2, 0, 0, 0, 0, 0, 0x74, 0, 0xD4, 0x0B, 0, 0};
  EXPECT_FALSE(keys.Deserialize(shortCount, sizeof shortCount));
  // A command identifier of 0 has to be refused, because FindCommand returns 0 when there is no
  // match.
  const BYTE zeroId[] = {1, 0, 0, 0, 0, 0, 0x74, 0, 0, 0, 0, 0};
  EXPECT_FALSE(keys.Deserialize(zeroId, sizeof zeroId));
  const BYTE one[] = {1, 0, 0, 0, 0, 0, 0x74, 0, 0xD4, 0x0B, 0, 0};
  // The same manager still loads good data after two refusals.
  EXPECT_TRUE(keys.Deserialize(one, sizeof one));
  EXPECT_EQ(keys.FindCommand(0, VK_F5), 3028u);
}

TEST(BarsState, MissingStateChangesNothing) {
  afx::test::UiFixture ui;
  afx::test::AppFixture app;
  Bars f(&ui.host());
  KvCommandBars* bars = f.wnd->GetCommandBars();
  // Nothing was saved under this name. The results of this call and the next are not looked at;
  // the checks below show that the options and the four rows are as they were built.
  bars->LoadOptions(u"None");
  bars->LoadBarState(u"None");
  EXPECT_FALSE(bars->GetShortcutManager()->LoadShortcuts(u"None"));
  EXPECT_FALSE(bars->GetCommandBarsOptions()->bLargeIcons);
  EXPECT_EQ(bars->GetDockBar(KV_BAR_TOP)->GetRowCount(), 4);
  EXPECT_EQ(bars->GetShortcutManager()->GetCount(), 0);
}

}  // namespace
