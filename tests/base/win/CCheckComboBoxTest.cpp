// The check combo box under Wine: the joined window text and its truncation, SetCheck on a bad index,
// toggling by click and by the space bar inside the open list (one selection change each, the list
// stays open), and the measured item height.
#include "base/win/CCheckComboBox.h"

#include "afx/win/afxgdi.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that counts the selection changes its combo reports.
class CHostWnd : public CWnd {
 public:
  std::vector<HWND> selChanges;
  afx_msg void OnSelChange() { selChanges.push_back(::GetDlgItem(m_hWnd, 900)); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
ON_CBN_SELCHANGE(900, OnSelChange)
END_MESSAGE_MAP()

struct CheckCombo {
  afx::test::UiFixture ui;
  CHostWnd host;
  CCheckComboBox combo;
  CString separator;  // the user's list separator as the box joins with it
  CheckCombo() {
    EXPECT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, ui.host().m_hWnd, nullptr));
    EXPECT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, CRect(10, 10, 200, 200),
                             &host, 900));
    for (PCXSTR item : {u"A", u"B", u"C"}) combo.AddString(item);
    wchar_t buf[10] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buf, 10);
    separator = buf[0] ? CString(afx::U(buf)) : CString(u";");
    separator.TrimRight();
    separator += u' ';
  }
  CString Text() const {
    CString text;
    combo.GetWindowText(text);
    return text;
  }
  HWND OpenList() {
    combo.ShowDropDown(TRUE);
    COMBOBOXINFO info{};
    EXPECT_TRUE(combo.GetComboBoxInfo(&info));
    ::RedrawWindow(info.hwndList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    ui.pump();
    return info.hwndList;
  }
};

TEST(CheckComboBox, CreateForcesADropDownListOwnerDrawnWithStrings) {
  CheckCombo c;
  const DWORD style = c.combo.GetStyle();
  EXPECT_EQ(style & 0xF, static_cast<DWORD>(CBS_DROPDOWNLIST));
  EXPECT_NE(style & CBS_OWNERDRAWVARIABLE, 0u);
  EXPECT_NE(style & CBS_HASSTRINGS, 0u);
  EXPECT_NE(style & CBS_SORT, 0u) << "other bits are kept";
  // Items are measured as the font's height with its leading, plus 2 (Wine reports the selection
  // field's height with its borders, so only the items are compared).
  CClientDC dc(&c.combo);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(c.combo.SendMessage(WM_GETFONT)));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc.m_hDC, &tm);
  ::SelectObject(dc.m_hDC, old);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.combo.GetItemHeight(i), tm.tmHeight + tm.tmExternalLeading + 2);
}

TEST(CheckComboBox, WindowTextJoinsCheckedItems) {
  CheckCombo c;
  EXPECT_EQ(c.Text(), CString());
  EXPECT_EQ(c.combo.GetWindowTextLength(), 0);
  EXPECT_GE(c.combo.SetCheck(0, TRUE), 0);
  EXPECT_GE(c.combo.SetCheck(2, TRUE), 0);
  EXPECT_EQ(c.Text(), CString(u"A") + c.separator + u"C");
  if (c.separator == u", ") {
    EXPECT_EQ(c.Text(), CString(u"A, C"));
  }
  EXPECT_EQ(c.combo.GetCheck(1), 0);
  EXPECT_EQ(c.combo.GetCheck(2), 1);

  // A buffer of 3 for the four-character text: two characters and the terminator; the full length
  // is answered.
  if (c.separator.GetLength() == 2) {
    XCHAR buf[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(c.combo.SendMessage(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buf)), 4);
    EXPECT_EQ(buf[0], u'A');
    EXPECT_EQ(buf[1], c.separator[0]);
    EXPECT_EQ(buf[2], 0);
    EXPECT_EQ(c.combo.SendMessage(WM_GETTEXT, 3, 0), 0) << "no buffer";
  }

  // A bad index fails and leaves the cached text valid: a check stored behind the box's back does
  // not show until a real SetCheck makes the text stale.
  c.combo.CComboBox::SetItemData(1, 1);
  EXPECT_LT(c.combo.SetCheck(7, TRUE), 0);
  EXPECT_EQ(c.Text(), CString(u"A") + c.separator + u"C");
  c.combo.SetCheck(0, FALSE);
  EXPECT_EQ(c.Text(), CString(u"B") + c.separator + u"C");
  c.combo.SelectAll(FALSE);
  EXPECT_EQ(c.Text(), CString());
  c.combo.SelectAll();
  EXPECT_EQ(c.Text(), CString(u"A") + c.separator + u"B" + c.separator + u"C");
}

TEST(CheckComboBox, ClickInTheOpenListTogglesAndKeepsItOpen) {
  CheckCombo c;
  HWND list = c.OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(c.combo.GetDroppedState());
  EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), -1) << "the subclassed list reports no selection";
  RECT item{};
  ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(list, WM_LBUTTONUP, 0, at);
  c.ui.pump();
  EXPECT_EQ(c.combo.GetCheck(1), 1);
  EXPECT_EQ(c.host.selChanges, (std::vector<HWND>{c.combo.m_hWnd}));
  EXPECT_TRUE(c.combo.GetDroppedState()) << "the list stays open";
  EXPECT_EQ(c.Text(), CString(u"B"));

  // A click below the last item toggles nothing.
  RECT client{};
  ::GetClientRect(list, &client);
  RECT last{};
  ::SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
  if (last.bottom + 2 < client.bottom) {
    const LPARAM below = MAKELPARAM(5, last.bottom + 1);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, below);
    ::SendMessageW(list, WM_LBUTTONUP, 0, below);
    EXPECT_EQ(c.host.selChanges.size(), 1u);
  }
  c.combo.ShowDropDown(FALSE);
}

TEST(CheckComboBox, SpaceTogglesTheItemUnderTheListsRealSelection) {
  CheckCombo c;
  HWND list = c.OpenList();
  ASSERT_NE(list, nullptr);
  ::SendMessageW(list, LB_SETCURSEL, 2, 0);
  ::SendMessageW(list, WM_CHAR, VK_SPACE, 1);
  EXPECT_EQ(c.combo.GetCheck(2), 1);
  EXPECT_EQ(c.combo.GetCheck(0), 0);
  ::SendMessageW(list, WM_CHAR, VK_SPACE, 1);
  EXPECT_EQ(c.combo.GetCheck(2), 0);
  EXPECT_EQ(c.host.selChanges.size(), 2u);
  ::SendMessageW(list, WM_CHAR, 'x', 1);
  EXPECT_EQ(c.host.selChanges.size(), 2u) << "other characters do not toggle";
  c.combo.ShowDropDown(FALSE);
}

}  // namespace
