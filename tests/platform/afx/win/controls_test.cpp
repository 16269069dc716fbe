// Controls under Wine: owner-drawn combo boxes get MeasureItem / DrawItem back from their parent, the
// rich edit control keeps per-character formats and streams Unicode text into the selection, and the
// list view, tab control, up-down and tooltip wrappers answer as their controls do.
#include "afx/win/afxcmn.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A parent that counts what reaches its own owner-draw and notification handlers.
class CParentWnd : public CWnd {
 public:
  int drawItems = 0, measureItems = 0, editChanges = 0, doubleClicks = 0;
  std::vector<int> tabChanges;
  // The owner-draw handlers only count. A combo with its own C++ object must leave both counters
  // at zero, while a plain window must raise them.
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT) { ++drawItems; }
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT) { ++measureItems; }
  afx_msg void OnEditChange() { ++editChanges; }
  afx_msg void OnListDoubleClick(NMHDR*, LRESULT*) { ++doubleClicks; }
  afx_msg void OnTabChange(NMHDR* nm, LRESULT*) {
    // TCN_SELCHANGE arrives after the selection has moved, so asking the control yields the newly
    // chosen tab.
    tabChanges.push_back(static_cast<int>(::SendMessageW(nm->hwndFrom, TCM_GETCURSEL, 0, 0)));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_EN_CHANGE(300, OnEditChange)
ON_NOTIFY(NM_DBLCLK, 400, OnListDoubleClick)
ON_NOTIFY(TCN_SELCHANGE, 500, OnTabChange)
END_MESSAGE_MAP()

struct Parent {
  // Declared before wnd, so the host window exists when the constructor uses it and outlives the
  // parent window.
  afx::test::UiFixture ui;
  CParentWnd wnd;
  Parent() {
    // A fatal ASSERT cannot be used in a constructor, so a failed creation is only recorded and
    // the test body still runs.
    EXPECT_TRUE(
        wnd.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 10, 10, 420, 320, ui.host().m_hWnd, nullptr));
  }
};

// Logs the measure and draw requests it receives, so that a test can check their order and the
// item each one was for.
class COwnerCombo : public CComboBox {
 public:
  struct Drawn {
    int item;
    UINT type, action;
    CString text;
  };
  std::vector<int> measured;
  std::vector<Drawn> drawn;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    measured.push_back(static_cast<int>(mis->itemID));
    // An unusual height, so GetItemHeight returning 17 shows that the answer given here was taken
    // over.
    mis->itemHeight = 17;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    CString text;
    // itemID is unsigned and holds -1 when there is no item to draw, such as an empty selection
    // field; the cast makes that negative and the text stays empty.
    if (static_cast<int>(dis->itemID) >= 0) GetLBText(static_cast<int>(dis->itemID), text);
    drawn.push_back(Drawn{static_cast<int>(dis->itemID), dis->CtlType, dis->itemAction, text});
    ::FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  }
};

TEST(Controls, OwnerDrawComboGetsMeasureAndDrawItemInsteadOfItsParent) {
  Parent p;
  COwnerCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                           CRect(10, 10, 200, 200), &p.wnd, 200));
  for (PCXSTR text : {u"红", u"green", u"blue"}) combo.AddString(text);
  // Variable height: one measure per added item, in order.
  std::vector<int> items(combo.measured.end() - 3, combo.measured.end());
  // Only the last three entries are compared, because a combo of variable height may also ask for
  // the height of its selection field, with item -1.
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(combo.GetItemHeight(1), 17);
  combo.SetCurSel(1);
  // Drops what was drawn so far, so the checks below see only the redraw forced by the next call,
  // which paints before it returns.
  combo.drawn.clear();
  combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  ASSERT_FALSE(combo.drawn.empty()) << "the selection field was painted through DrawItem";
  EXPECT_EQ(combo.drawn.back().item, 1);
  EXPECT_EQ(combo.drawn.back().type, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(combo.drawn.back().text, CString(u"green"));
  EXPECT_EQ(p.wnd.drawItems, 0);
  EXPECT_EQ(p.wnd.measureItems, 0);

  CString text;
  // The result is the text length, one character here. A bad index gives CB_ERR and empties the
  // string, so the earlier text does not remain.
  EXPECT_EQ(combo.GetLBText(0, text), 1);
  EXPECT_EQ(text, CString(u"红"));
  EXPECT_EQ(combo.GetLBText(7, text), CB_ERR);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_NE(combo.SetItemDataPtr(2, &combo), CB_ERR);
  EXPECT_EQ(combo.GetItemDataPtr(2), &combo);
}

// A combo without an object of its own: the parent's handlers get the owner-draw messages.
TEST(Controls, OwnerDrawMessagesOfPlainControlsReachTheParent) {
  Parent p;
  // Created through the plain API, so no control object exists that could take the messages.
  HWND combo = ::CreateWindowExW(0, L"COMBOBOX", nullptr,
                                 WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10, 10,
                                 150, 150, p.wnd.m_hWnd, reinterpret_cast<HMENU>(201), nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"x"));
  ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
  ::RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_GT(p.wnd.measureItems, 0);
  EXPECT_GT(p.wnd.drawItems, 0);
  ::DestroyWindow(combo);
}

// --- Rich edit.

struct StreamSource {
  std::u16string text;
  // Counts UTF-16 code units, not bytes; the callback converts wherever it deals with byte counts.
  size_t pos = 0;
};

// Stream callback: copies the next piece to buf and reports its size in bytes through got. A size
// of zero tells the control that the text has ended.
DWORD CALLBACK ReadUtf16(DWORD_PTR cookie, LPBYTE buf, LONG want, LONG* got) {
  auto* src = reinterpret_cast<StreamSource*>(cookie);
  const size_t bytesLeft = (src->text.size() - src->pos) * sizeof(char16_t);
  // Whole code units only, a few at a time, so that the control asks more than once.
  size_t n = std::min<size_t>({bytesLeft, static_cast<size_t>(want), 4});
  // Rounds down to an even byte count so that no code unit is split: a request for 3 bytes
  // delivers 2.
  n -= n % sizeof(char16_t);
  std::memcpy(buf, src->text.data() + src->pos, n);
  src->pos += n / sizeof(char16_t);
  *got = static_cast<LONG>(n);
  // Zero means success; any other value would stop the stream and be handed back in dwError.
  return 0;
}

struct RichEdit {
  // The parent comes before the control, as its window must exist when the constructor creates the
  // edit.
  Parent p;
  CRichEditCtrl edit;
  RichEdit() {
    // Must come before Create: it loads the library that registers the rich edit window class.
    EXPECT_TRUE(AfxInitRichEdit2());
    EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 100), &p.wnd, 300));
  }
  // Reads the style by selecting the single character at i, so the caller's selection is lost.
  // 0xFFFF means the control reported no style for it.
  WORD StyleAt(long i) {
    edit.SetSel(i, i + 1);
    CHARFORMAT2W cf{};
    cf.dwMask = CFM_STYLE;
    edit.GetSelectionCharFormat(cf);
    return (cf.dwMask & CFM_STYLE) ? static_cast<WORD>(cf.sStyle) : 0xFFFF;
  }
};

TEST(RichEdit, CharacterStyleRoundTripsPerCharacter) {
  RichEdit r;
  r.edit.SetWindowText(u"abcdefgh");
  struct Span {
    long first, last;
    // Spans are half open: {1, 3} covers characters 1 and 2. Characters 0 and 4 lie in no span and
    // must keep style 0, which also shows that a style does not spill over its ends.
    SHORT style;
  } spans[] = {{1, 3, 0x45}, {3, 4, 0x83}, {5, 8, 0x3F}};
  for (const Span& s : spans) {
    r.edit.SetSel(s.first, s.last);
    CHARFORMAT2W cf{};
    // Only the members named in the mask are applied, so the rest of the zeroed structure changes
    // nothing.
    cf.dwMask = CFM_STYLE;
    cf.sStyle = s.style;
    ASSERT_TRUE(r.edit.SetSelectionCharFormat(cf));
  }
  const WORD want[] = {0, 0x45, 0x45, 0x83, 0, 0x3F, 0x3F, 0x3F};
  for (long i = 0; i < 8; ++i) EXPECT_EQ(r.StyleAt(i), want[i]) << "character " << i;
  // Over a mixed range Wine still reports CFM_STYLE as the same throughout (Windows clears it), so the
  // style is only to be read character by character, as above.
  // Typing over the selection takes the style of the text it replaces.
  r.edit.SetSel(6, 7);
  r.edit.ReplaceSel(u"Z");
  EXPECT_EQ(r.edit.GetTextRange(0, -1), CString(u"abcdefZh"));
  EXPECT_EQ(r.StyleAt(6), 0x3F);
}

TEST(RichEdit, UnicodeStreamInReplacesTheSelection) {
  RichEdit r;
  r.edit.SetWindowText(u"abcdef");
  // Selects "cd". The four streamed characters take its place, so the length goes from 6 to 6 - 2
  // + 4 = 8 and the caret ends at 2 + 4 = 6.
  r.edit.SetSel(2, 4);
  StreamSource src{u"中文\tX"};
  EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&src), 0, &ReadUtf16};
  // The count answered differs (characters on Windows, bytes under Wine): the text is what counts.
  EXPECT_GT(r.edit.StreamIn(SF_TEXT | SF_UNICODE | SFF_SELECTION, es), 0);
  // The callback was asked until the source ran out: 8 bytes at no more than 4 a call take at
  // least two calls.
  EXPECT_EQ(src.pos, src.text.size());
  EXPECT_EQ(es.dwError, 0u);
  EXPECT_EQ(r.edit.GetTextRange(0, -1), CString(u"ab中文\tXef"));
  EXPECT_EQ(r.edit.GetTextLength(), 8);
  long first = -1, last = -1;
  r.edit.GetSel(first, last);
  EXPECT_EQ(first, 6);  // the caret after the inserted text
  EXPECT_EQ(last, 6);
  // Without SFF_SELECTION the stream replaces the whole text.
  StreamSource whole{u"xyz"};
  EDITSTREAM es2{reinterpret_cast<DWORD_PTR>(&whole), 0, &ReadUtf16};
  r.edit.StreamIn(SF_TEXT | SF_UNICODE, es2);
  EXPECT_EQ(r.edit.GetTextRange(0, -1), CString(u"xyz"));
}

TEST(RichEdit, LimitAndChangeNotification) {
  RichEdit r;
  // A limit that does not fit in 16 bits must come back unchanged.
  r.edit.LimitText(1048576);
  EXPECT_EQ(r.edit.GetLimitText(), 1048576);
  r.edit.LimitText(5);
  EXPECT_EQ(r.edit.GetLimitText(), 5);
  r.edit.SetFocus();
  for (char16_t ch : u"1234567") {
    // The loop over the literal also visits its terminating zero, which must not be typed.
    if (ch) r.edit.SendMessage(WM_CHAR, ch, 1);
  }
  EXPECT_EQ(r.edit.GetTextRange(0, -1), CString(u"12345")) << "typing stops at the limit";

  // Without ENM_CHANGE the parent hears nothing; with it, EN_CHANGE through the parent's map.
  r.edit.SetEventMask(0);
  r.edit.SetSel(0, -1);
  r.edit.ReplaceSel(u"a");
  EXPECT_EQ(r.p.wnd.editChanges, 0);
  // SetEventMask returns the mask it replaces, here the 0 set above.
  EXPECT_EQ(r.edit.SetEventMask(ENM_CHANGE | ENM_SELCHANGE), 0u);
  EXPECT_EQ(r.edit.GetEventMask(), static_cast<DWORD>(ENM_CHANGE | ENM_SELCHANGE));
  r.edit.ReplaceSel(u"b");
  // Lets messages still in the queue be handled before the counter is read. The count is checked
  // as a minimum, since one edit may notify more than once.
  r.p.ui.pump();
  EXPECT_GE(r.p.wnd.editChanges, 1);
}

TEST(RichEdit, TabStopsIndentsAndUndo) {
  RichEdit r;
  r.edit.SetWindowText(u"a\tb");
  r.edit.SetSel(0, -1);
  PARAFORMAT2 pf{};
  pf.dwMask = PFM_TABSTOPS | PFM_STARTINDENT | PFM_OFFSET;
  pf.cTabCount = 3;
  pf.rgxTabs[0] = 720;
  pf.rgxTabs[1] = 1440;
  pf.rgxTabs[2] = 2880;
  pf.dxStartIndent = 360;
  // The offset of later lines is relative to the first line's indent: 360 - 180 puts them at 180,
  // a hanging first line turned outward to the right.
  pf.dxOffset = -180;
  ASSERT_TRUE(r.edit.SetParaFormat(pf));
  PARAFORMAT2 back{};
  r.edit.GetParaFormat(back);
  EXPECT_EQ(back.cTabCount, 3);
  // The low 24 bits hold the tab position; the upper bits carry alignment and leader, so they are
  // masked off.
  EXPECT_EQ(back.rgxTabs[2] & 0xFFFFFF, 2880);
  EXPECT_EQ(back.dxStartIndent, 360);
  EXPECT_EQ(back.dxOffset, -180);

  // Clears what the steps above left to undo, so that CanUndo below answers for the one insertion
  // alone.
  r.edit.EmptyUndoBuffer();
  EXPECT_FALSE(r.edit.CanUndo());
  r.edit.SetSel(3, 3);
  // TRUE records the replacement for undo. With the caret at the end, it appends "c", which Undo
  // takes away again.
  r.edit.ReplaceSel(u"c", TRUE);
  EXPECT_TRUE(r.edit.CanUndo());
  EXPECT_TRUE(r.edit.Undo());
  EXPECT_EQ(r.edit.GetTextRange(0, -1), CString(u"a\tb"));
  r.edit.EmptyUndoBuffer();
  EXPECT_FALSE(r.edit.CanUndo());
}

// --- Common controls.

TEST(Controls, ListViewSelectionHitTestAndDoubleClick) {
  Parent p;
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SINGLESEL, CRect(0, 0, 400, 300), &p.wnd, 400));
  list.SetExtendedStyle(LVS_EX_GRIDLINES);
  EXPECT_EQ(list.GetExtendedStyle() & LVS_EX_GRIDLINES, static_cast<DWORD>(LVS_EX_GRIDLINES));
  // SetImageList returns the list it replaces; null shows that none was set before.
  EXPECT_EQ(list.SetImageList(&images, LVSIL_NORMAL), nullptr);
  for (int i = 0; i < 4; ++i) {
    CString name;
    name.Format(u"图案%d", i);
    EXPECT_EQ(list.InsertItem(i, name, i % 2), i);
  }
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetItemText(2, 0), CString(u"图案2"));
  EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  POSITION pos = list.GetFirstSelectedItemPosition();
  ASSERT_NE(pos, nullptr);
  // Returns the item at pos and moves pos on to the next selected one; with a single selection it
  // becomes null.
  EXPECT_EQ(list.GetNextSelectedItem(pos), 2);
  EXPECT_EQ(pos, nullptr);
  list.SetItemData(3, 0xABCD);
  EXPECT_EQ(list.GetItemData(3), 0xABCDu);

  CRect r;
  ASSERT_TRUE(list.GetItemRect(3, &r, LVIR_ICON));
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(r.CenterPoint(), &flags), 3);
  EXPECT_NE(flags & LVHT_ONITEM, 0u);
  // The four icons do not reach the bottom right corner, so this point hits no item and gives -1.
  EXPECT_EQ(list.HitTest(CPoint(399, 299)), -1);
  // A double click is sent as the full sequence down, up, double click, up. The first press also
  // moves the selection from item 2 to item 3, as checked at the end.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  EXPECT_EQ(p.wnd.doubleClicks, 1);
  pos = list.GetFirstSelectedItemPosition();
  EXPECT_EQ(list.GetNextSelectedItem(pos), 3);
}

TEST(Controls, TabSelectionByClickNotifiesBySetCurSelNot) {
  Parent p;
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &p.wnd, 500));
  // Inserting at the current count appends, so the tabs keep the order of the list.
  for (PCXSTR t : {u"常规", u"颜色", u"比例"}) tabs.InsertItem(tabs.GetItemCount(), t);
  EXPECT_EQ(tabs.GetItemCount(), 3);
  // The result is the previous selection: the first tab inserted had become the current one.
  EXPECT_EQ(tabs.SetCurSel(2), 0);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  // A selection made by code sends no TCN_SELCHANGE; only the click below reaches the parent's
  // handler.
  EXPECT_TRUE(p.wnd.tabChanges.empty());
  CRect r;
  ASSERT_TRUE(tabs.GetItemRect(1, &r));
  tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  EXPECT_EQ(p.wnd.tabChanges, (std::vector<int>{1}));
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  // The structure's text pointer is not const because it also serves for reading text back;
  // setting an item only reads it.
  item.pszText = const_cast<wchar_t*>(L"Scale");
  EXPECT_TRUE(tabs.SetItem(2, &item));
  EXPECT_EQ(tabs.GetItemText(2), CString(u"Scale"));
  // An index beyond the last tab gives an empty string.
  EXPECT_EQ(tabs.GetItemText(9), CString());
}

TEST(Controls, SpinProgressAndToolTipWrappers) {
  Parent p;
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(0, 0, 16, 20), &p.wnd, 600));
  // The range is set before the position, since a position outside the range would be clamped.
  spin.SetRange32(1, 1000);
  int lo = 0, hi = 0;
  spin.GetRange32(lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1000);
  spin.SetPos(640);
  EXPECT_EQ(spin.GetPos(), 640);

  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 200, 50), &p.wnd, 601));
  progress.SetRange32(0, 200000);  // beyond 16 bits
  progress.GetRange(lo, hi);
  EXPECT_EQ(hi, 200000);
  // Two steps from 0 give 140000, still below the upper end of 200000, so the bar does not wrap
  // round.
  progress.SetStep(70000);
  progress.StepIt();
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 140000);

  CButton button;
  ASSERT_TRUE(button.Create(u"关闭", WS_CHILD | WS_VISIBLE, CRect(0, 60, 60, 80), &p.wnd, 602));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&p.wnd));
  EXPECT_TRUE(tip.AddTool(&button, u"关闭"));
  EXPECT_EQ(tip.GetToolCount(), 1);
  EXPECT_EQ(tip.GetToolText(&button), CString(u"关闭"));
  // Changes the text of the tool already registered for this button; the tool is found by the
  // button's window, as in AddTool and DelTool.
  tip.UpdateTipText(u"关闭窗口", &button);
  EXPECT_EQ(tip.GetToolText(&button), CString(u"关闭窗口"));
  tip.SetDelayTime(TTDT_INITIAL, 120);
  EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 120);
  tip.DelTool(&button);
  EXPECT_EQ(tip.GetToolCount(), 0);
}

}  // namespace
