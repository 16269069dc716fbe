// The list and property control under Wine, against the real grid: invalid items, column widths in
// per cent, inserting at an index and appending, the saved selection restored once, deleting with the
// question and the parent's cancel, the refusal of an empty text, one event per selected item, the
// selection saved when the grid is destroyed, and validation through the parent.
#include "base/win/CMyListCtrl.h"

#include "afx/grid/InPlaceEdit.h"

#include "afx/test/AppFixture.h"
#include "afx/test/MessageBoxScript.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A parent that records the list's events and answers them as told.
class CEventParent : public CWnd {
 public:
  std::vector<ListCtrlEvent> events;
  int answer = 0;
  bool cancelDelete = false;
  int invalidItem = -1;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_LISTCTRL_EVENT) return CWnd::WindowProc(message, wParam, lParam);
    auto* event = reinterpret_cast<ListCtrlEvent*>(wParam);
    if (event->nCode == kListDeleteItem && cancelDelete) event->nDeleteItem = KV_LIST_NONE;
    if (event->nCode == kListValidate && event->nValidItem == invalidItem) event->bValid = 0;
    events.push_back(*event);
    return answer;
  }
  int Count(int code) const {
    int n = 0;
    for (const ListCtrlEvent& e : events) n += e.nCode == code;
    return n;
  }
};

struct ListFixture {
  afx::test::AppFixture app;
  afx::test::UiFixture ui;
  CEventParent parent;
  std::unique_ptr<CMyListCtrl> list;
  explicit ListFixture(PCXSTR saveKey = u"") {
    EXPECT_TRUE(
        parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, ui.host().m_hWnd, nullptr));
    list = std::make_unique<CMyListCtrl>(nullptr, saveKey, 3, 0, 20, 24, FALSE);
  }
  void Create() { EXPECT_TRUE(list->Create(CRect(0, 0, 440, 250), &parent, 12)); }
};

TEST(MyListCtrl, CreationMakesTheHeaderRowAndInvalidItemsGiveNothing) {
  ListFixture f;
  f.Create();
  CGridCtrlEx* grid = f.list->GetGridCtrl();
  EXPECT_EQ(grid->GetRowCount(), 1);
  EXPECT_EQ(grid->GetFixedRowCount(), 1);
  EXPECT_EQ(grid->GetRowHeight(0), 24);
  EXPECT_EQ(f.list->GetItemCount(), 0);
  EXPECT_EQ(f.list->GetImageWidth(), 18);
  for (PCXSTR t : {u"a", u"b"}) f.list->InsertItem(t);
  EXPECT_EQ(f.list->GetItemText(-1, 0), CString());
  EXPECT_EQ(f.list->GetItemText(2, 0), CString());
  EXPECT_EQ(f.list->GetItemText(0, 3), CString());
  EXPECT_EQ(f.list->GetItemText(1, 0), CString(u"b"));
  EXPECT_FALSE(f.list->SetItemText(2, 0, u"x"));
  EXPECT_EQ(f.list->GetItemImage(5, 0), -1);
  EXPECT_EQ(f.list->GetCurSel(), 0) << "without a save key the first item is selected when it arrives";
}

TEST(MyListCtrl, ColumnWidthsInPerCentOfTheClientWidth) {
  ListFixture f;
  f.Create();
  CRect client;
  f.list->GetGridCtrl()->GetClientRect(&client);
  const int room = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_TRUE(f.list->SetColumn({{u"A", 1}, {u"B", 1}, {u"C", 2}}, TRUE));
  EXPECT_EQ(f.list->GetGridCtrl()->GetColumnWidth(0), static_cast<int>(room * 25.0 / 100));
  EXPECT_EQ(f.list->GetGridCtrl()->GetColumnWidth(2), static_cast<int>(room * 50.0 / 100));
  EXPECT_EQ(f.list->GetGridCtrl()->GetItemText(0, 1), CString(u"B"));
  EXPECT_FALSE(f.list->SetColumn(3, u"D", 10, FALSE)) << "index out of range";
  EXPECT_FALSE(f.list->SetColumn(0, u"D", 0, FALSE)) << "no width";
  EXPECT_FALSE(f.list->SetColumn({}, FALSE));
}

TEST(MyListCtrl, InsertAtZeroAndAppend) {
  ListFixture f;
  f.Create();
  for (PCXSTR t : {u"a", u"b", u"c"}) f.list->InsertItem(t);
  EXPECT_EQ(f.list->InsertItem(u"first", 0), 0);
  EXPECT_EQ(f.list->GetItemText(0, 0), CString(u"first"));
  EXPECT_EQ(f.list->GetItemText(1, 0), CString(u"a"));
  EXPECT_EQ(f.list->InsertItem(u"last", -1), 4);
  EXPECT_EQ(f.list->GetItemText(4, 0), CString(u"last"));
  EXPECT_EQ(f.list->InsertItem(u"beyond", 99), 4) << "limited to before the last item";
  EXPECT_EQ(f.list->InsertItem(7, -1), 6);
  EXPECT_EQ(f.list->GetItemText(6, 0), CString(u"7"));
  EXPECT_EQ(f.list->InsertItem(KV_LIST_NONE, -1), 7);
  EXPECT_EQ(f.list->GetItemText(7, 0), CString());
  EXPECT_EQ(f.list->InsertItem(2.5, 3, -1), 8);
  EXPECT_EQ(f.list->GetItemText(8, 0), CString(u"2.500"));
  EXPECT_EQ(f.list->InsertItem(RGB(1, 2, 3), 0, TRUE, nullptr), 9);
  EXPECT_EQ(f.list->GetItemText(9, 0), CString(u"1,2,3"));
  EXPECT_EQ(f.parent.Count(kListInsertItem), 10);
  EXPECT_EQ(f.parent.events.back().nInsertItem, 9);
}

TEST(MyListCtrl, SavedSelectionIsRestoredOnce) {
  ListFixture f(u"ListSel");
  f.app.seed(u"TARVO_PROFILE_SECTION", u"ListSel", 2);
  f.Create();
  f.list->InsertItem(u"a");
  f.list->InsertItem(u"b");
  EXPECT_EQ(f.list->GetCurSel(), KV_LIST_NONE);
  f.list->InsertItem(u"c");
  EXPECT_EQ(f.list->GetCurSel(), 2);
  f.list->SetCurSel(0);
  f.list->InsertItem(u"d");
  EXPECT_EQ(f.list->GetCurSel(), 0) << "later insertions leave the selection alone";
  // The selection is saved when the grid goes.
  f.list->SetCurSel(3);
  f.list->GetGridCtrl()->DestroyWindow();
  EXPECT_EQ(CMyListCtrl::GetProfileIntW(u"ListSel", -1), 3);
  EXPECT_EQ(f.parent.Count(kListFreeItem), 4);
}

TEST(MyListCtrl, DeletingTheLastItemSelectsTheNewLastAndTheParentMayCancel) {
  ListFixture f;
  f.Create();
  for (PCXSTR t : {u"a", u"b", u"c"}) f.list->InsertItem(t);
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"真的要删除该项吗?", MB_YESNO, IDYES).expect(u"删除", MB_YESNO, IDYES).expect(u"删除", MB_YESNO, IDNO);
  f.list->SetCurSel(2);
  EXPECT_TRUE(f.list->OnDeleteItem());
  EXPECT_EQ(f.list->GetItemCount(), 2);
  EXPECT_EQ(f.list->GetCurSel(), 1);
  EXPECT_EQ(f.parent.events.back().nCode, kListSelChange);
  f.parent.cancelDelete = true;
  EXPECT_TRUE(f.list->OnDeleteItem());
  EXPECT_EQ(f.list->GetItemCount(), 2) << "cancelled by the parent";
  EXPECT_TRUE(f.list->OnDeleteItem());
  EXPECT_EQ(f.list->GetItemCount(), 2) << "the user said no";
  EXPECT_EQ(f.parent.Count(kListDeleteItem), 2);
}

TEST(MyListCtrl, EndEditRefusesAnEmptyTextWhereEmptyIsNotAllowed) {
  ListFixture f;
  f.Create();
  f.list->InsertItem(u"name");
  ASSERT_NE(f.list->ShowEdit(0, 0, FALSE), nullptr);
  CGridCtrlEx* grid = f.list->GetGridCtrl();
  ASSERT_TRUE(grid->EditCell(1, 0, CPoint(-1, -1), VK_LBUTTON));
  EXPECT_EQ(f.parent.events.back().nCode, kListBeginEdit);
  EXPECT_EQ(f.parent.events.back().nBeginEditItem, 0);
  CWnd* edit = grid->GetCell(1, 0)->GetEditWnd();
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText(u"");
  edit->SendMessage(WM_CHAR, VK_RETURN);
  EXPECT_EQ(f.parent.events.back().nCode, kListEndEdit);
  EXPECT_EQ(f.list->GetItemText(0, 0), CString(u"name")) << "refused although the parent answered 0";
  f.ui.pump();
  // Allowed empty: stored.
  f.list->SetAllowEmpty(0, 0, TRUE);
  ASSERT_TRUE(grid->EditCell(1, 0, CPoint(-1, -1), VK_LBUTTON));
  grid->GetCell(1, 0)->GetEditWnd()->SetWindowText(u"");
  grid->EndEditing();
  EXPECT_EQ(f.list->GetItemText(0, 0), CString());
  f.ui.pump();
  // The parent refuses the begin of editing.
  f.parent.answer = -1;
  EXPECT_FALSE(grid->EditCell(1, 0, CPoint(-1, -1), VK_LBUTTON));
}

TEST(MyListCtrl, OneSelectionEventPerItemAndValidation) {
  ListFixture f;
  f.Create();
  for (PCXSTR t : {u"a", u"b", u"c"}) f.list->InsertItem(t);
  const int before = f.parent.Count(kListSelChange);
  f.list->SetCurSel(1);
  f.list->GetGridCtrl()->SetFocusCell(2, 2);  // the same item, another column
  EXPECT_EQ(f.parent.Count(kListSelChange), before + 1);
  EXPECT_EQ(f.parent.events.back().nSelItem, 1);
  f.list->SetCurSel(2);
  EXPECT_EQ(f.parent.Count(kListSelChange), before + 2);

  f.parent.invalidItem = 1;
  EXPECT_FALSE(f.list->IsValidData(TRUE, FALSE));
  EXPECT_EQ(f.parent.Count(kListValidate), 3 + 1) << "stopped at the first invalid cell";
  f.parent.invalidItem = -1;
  EXPECT_TRUE(f.list->IsValidData(FALSE, FALSE));
  EXPECT_TRUE(f.list->DeleteAllItems());
  EXPECT_FALSE(f.list->IsValidData(FALSE, FALSE));
  EXPECT_TRUE(f.list->IsValidData(FALSE, TRUE));
}

TEST(MyListCtrl, TabMovesOnAndEditsTheNextCell) {
  ListFixture f;
  f.Create();
  f.list->InsertItem(u"a");
  f.list->SetCurSel(0);
  CGridCtrlEx* grid = f.list->GetGridCtrl();
  grid->SendMessage(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 1));
  EXPECT_TRUE(grid->GetCell(1, 1)->IsEditing());
  grid->EndEditing();
  f.ui.pump();
}

}  // namespace
