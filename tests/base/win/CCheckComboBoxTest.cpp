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

// Dark pixels (text or check marks) in a rectangle of a rendering.
int DarkPixels(CDibDC& dc, const RECT& r) {
  int dark = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
    }
  }
  return dark;
}

void Render(HWND wnd, CDibDC& dc) {
  RECT r{};
  ::GetClientRect(wnd, &r);
  ASSERT_TRUE(dc.Create(r.right, r.bottom));
  dc.FillSolidRect(0, 0, r.right, r.bottom, RGB(255, 255, 255));
  ::SendMessageW(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT);
  ::GdiFlush();
}

TEST(CheckComboBox, ListDrawsCheckBoxesAndTheClosedBoxTheJoinedText) {
  CheckCombo c;
  c.combo.SetCheck(1, TRUE);
  HWND list = c.OpenList();
  ASSERT_NE(list, nullptr);
  CDibDC rows;
  Render(list, rows);
  CClientDC measure(&c.combo);
  HGDIOBJ old = ::SelectObject(measure.m_hDC, reinterpret_cast<HFONT>(c.combo.SendMessage(WM_GETFONT)));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(measure.m_hDC, &tm);
  ::SelectObject(measure.m_hDC, old);
  const int boxWidth = tm.tmHeight + tm.tmExternalLeading + 6;
  RECT item0{}, item1{};
  ::SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item0));
  ::SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item1));
  // Inside the check-box squares (their frames left out): a mark only in the checked row's.
  const RECT box0{item0.left + 3, item0.top + 4, item0.left + boxWidth - 3, item0.bottom - 4};
  const RECT box1{item1.left + 3, item1.top + 4, item1.left + boxWidth - 3, item1.bottom - 4};
  EXPECT_GT(DarkPixels(rows, box1), DarkPixels(rows, box0) + 3);
  // The texts start right of the squares.
  const RECT text0{item0.left + boxWidth, item0.top, item0.right, item0.bottom};
  EXPECT_GT(DarkPixels(rows, text0), 0);
  c.combo.ShowDropDown(FALSE);

  CDibDC closed, empty;
  Render(c.combo.m_hWnd, closed);
  c.combo.SelectAll(FALSE);
  Render(c.combo.m_hWnd, empty);
  // The selection field (left of the arrow) shows "B" only while an item is checked.
  const RECT field{2, 2, closed.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 4, closed.Height() - 2};
  EXPECT_GT(DarkPixels(closed, field), DarkPixels(empty, field));
}

}  // namespace
