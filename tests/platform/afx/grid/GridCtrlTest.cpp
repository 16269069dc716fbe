// The grid-control kit under Wine: row insertion, changing a cell's type, the begin-edit refusal, the
// end-edit notification with its text and last key (and the parent's refusal of the new text), focus
// and selection notifications, clicks, scrolling a cell into view, and the drawn selection.
#include "afx/grid/GridCtrl.h"
#include "afx/grid/InPlaceEdit.h"

#include "afx/win/afxgdi.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that records the grid's notifications and answers the edit requests as told.
class CGridParent : public CWnd {
 public:
  struct Note {
    int code;
    UINT_PTR from;
    int row, col;
    CString text;
    LPARAM param;
  };
  std::vector<Note> notes;
  LRESULT beginAnswer = 0;
  LRESULT endAnswer = 0;

  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* info = reinterpret_cast<const GV_DISPINFO*>(lParam);
    const int code = static_cast<int>(info->hdr.code);
    Note note{code, info->hdr.idFrom, info->item.row, info->item.col, {}, 0};
    if (code == GVN_ENDLABELEDIT || code == GVN_BROWSECLICK) {
      note.text = info->item.strText;
      note.param = info->item.lParam;
    }
    notes.push_back(note);
    *result = code == GVN_BEGINLABELEDIT ? beginAnswer : code == GVN_ENDLABELEDIT ? endAnswer : 0;
    return TRUE;
  }
  int Count(int code) const {
    int n = 0;
    for (const Note& note : notes) n += note.code == code;
    return n;
  }
  const Note* Last(int code) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
      if (it->code == code) return &*it;
    }
    return nullptr;
  }
};

struct GridFixture {
  afx::test::UiFixture ui;
  CGridParent parent;
  CGridCtrl grid{0, 3, 1, 0};
  GridFixture() {
    EXPECT_TRUE(
        parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, ui.host().m_hWnd, nullptr));
    EXPECT_TRUE(grid.Create(CRect(0, 0, 300, 200), &parent, 77));
    for (int i = 0; i < 5; ++i) {
      CString text;
      text.Format(u"r%d", i);
      grid.InsertRow(text);
    }
  }
  CInPlaceEdit* Editor(int row, int col) { return dynamic_cast<CInPlaceEdit*>(grid.GetCell(row, col)->GetEditWnd()); }
};

TEST(GridCtrl, InsertRowAppendsForMinusOneAndShiftsTheFocus) {
  GridFixture f;
  ASSERT_EQ(f.grid.GetRowCount(), 6);
  EXPECT_EQ(f.grid.InsertRow(u"tail", -1), 6);
  EXPECT_EQ(f.grid.GetItemText(6, 0), CString(u"tail"));
  EXPECT_EQ(f.grid.InsertRow(u"far", 100), 7) << "past the end appends too";
  f.grid.SetFocusCell(2, 1);
  EXPECT_EQ(f.grid.InsertRow(u"head", 1), 1);
  EXPECT_EQ(f.grid.GetItemText(1, 0), CString(u"head"));
  EXPECT_EQ(f.grid.GetItemText(2, 0), CString(u"r0"));
  EXPECT_EQ(f.grid.GetFocusCell(), CCellID(3, 1)) << "the focus stays on its row";
  EXPECT_TRUE(f.grid.DeleteRow(3));
  EXPECT_FALSE(f.grid.GetFocusCell().IsValid());
  EXPECT_FALSE(f.grid.DeleteRow(f.grid.GetRowCount()));
  CGridCtrl empty;
  EXPECT_EQ(empty.InsertRow(u"x"), -1) << "no columns: no row";
}

TEST(GridCtrl, SetCellTypeKeepsTextDataImageStateAndFormat) {
  GridFixture f;
  f.grid.SetItemText(2, 1, u"value");
  f.grid.SetItemData(2, 1, 4242);
  f.grid.SetItemImage(2, 1, 3);
  f.grid.SetItemFormat(2, 1, DT_RIGHT);
  f.grid.SetItemState(2, 1, GVIS_READONLY);
  ASSERT_TRUE(f.grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellNumeric)));
  CGridCellBase* cell = f.grid.GetCell(2, 1);
  EXPECT_TRUE(cell->IsKindOf(RUNTIME_CLASS(CGridCellNumeric)));
  EXPECT_EQ(cell->GetGrid(), &f.grid);
  EXPECT_EQ(f.grid.GetItemText(2, 1), CString(u"value"));
  EXPECT_EQ(f.grid.GetItemData(2, 1), 4242);
  EXPECT_EQ(f.grid.GetItemImage(2, 1), 3);
  EXPECT_EQ(f.grid.GetItemFormat(2, 1), static_cast<UINT>(DT_RIGHT));
  EXPECT_EQ(f.grid.GetItemState(2, 1), static_cast<UINT>(GVIS_READONLY));
  EXPECT_FALSE(f.grid.SetCellType(2, 1, RUNTIME_CLASS(CWnd))) << "not a cell class";
  EXPECT_FALSE(f.grid.SetCellType(9, 1, RUNTIME_CLASS(CGridCell)));
  EXPECT_TRUE(f.grid.GetCell(2, 1)->IsKindOf(RUNTIME_CLASS(CGridCellNumeric)));
}

TEST(GridCtrl, ParentRefusesTheBeginOfEditing) {
  GridFixture f;
  f.grid.SetFocusCell(1, 1);
  f.parent.beginAnswer = -1;
  f.grid.SendMessage(WM_CHAR, 'q');
  EXPECT_EQ(f.parent.Count(GVN_BEGINLABELEDIT), 1);
  EXPECT_FALSE(f.grid.GetCell(1, 1)->IsEditing());
  EXPECT_EQ(f.grid.GetCell(1, 1)->GetEditWnd(), nullptr);
  // Read-only cells, fixed cells and a grid that is not editable are refused without asking.
  f.parent.beginAnswer = 0;
  f.grid.SetItemState(2, 1, GVIS_READONLY);
  EXPECT_FALSE(f.grid.EditCell(2, 1, CPoint(-1, -1), VK_LBUTTON));
  EXPECT_FALSE(f.grid.EditCell(0, 1, CPoint(-1, -1), VK_LBUTTON));
  f.grid.SetEditable(FALSE);
  EXPECT_FALSE(f.grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
  EXPECT_EQ(f.parent.Count(GVN_BEGINLABELEDIT), 1);
  f.grid.SetEditable(TRUE);
  EXPECT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
  EXPECT_TRUE(f.grid.GetCell(1, 1)->IsEditing());
  EXPECT_NE(f.Editor(1, 1), nullptr);
}

TEST(GridCtrl, EndOfEditingCarriesTextAndLastKeyAndStoresTheText) {
  GridFixture f;
  f.grid.SetFocusCell(3, 2);
  f.grid.SetItemText(3, 2, u"old");
  f.grid.SendMessage(WM_CHAR, 'x');  // a typed character replaces the text
  CInPlaceEdit* edit = f.Editor(3, 2);
  ASSERT_NE(edit, nullptr);
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, CString(u"x"));
  HWND editWnd = edit->m_hWnd;
  ::SendMessageW(editWnd, WM_CHAR, VK_RETURN, 0);
  const CGridParent::Note* end = f.parent.Last(GVN_ENDLABELEDIT);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->from, 77u) << "forwarded with the grid's id";
  EXPECT_EQ(end->row, 3);
  EXPECT_EQ(end->col, 2);
  EXPECT_EQ(end->text, CString(u"x"));
  EXPECT_EQ(end->param, VK_RETURN);
  EXPECT_EQ(f.parent.Count(GVN_ENDLABELEDIT), 1) << "the focus loss that follows sends nothing more";
  EXPECT_EQ(f.grid.GetItemText(3, 2), CString(u"x"));
  EXPECT_FALSE(f.grid.GetCell(3, 2)->IsEditing());
  f.ui.pump();
  EXPECT_FALSE(::IsWindow(editWnd)) << "the editor closes itself";
}

TEST(GridCtrl, EscapeRestoresAndARefusedTextIsNotStored) {
  GridFixture f;
  f.grid.SetItemText(1, 1, u"keep");
  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), 'z'));
  ::SendMessageW(f.Editor(1, 1)->m_hWnd, WM_CHAR, VK_ESCAPE, 0);
  ASSERT_NE(f.parent.Last(GVN_ENDLABELEDIT), nullptr);
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->text, CString(u"keep"));
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->param, VK_ESCAPE);
  f.ui.pump();

  f.parent.endAnswer = -1;
  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), 'n'));
  ::SendMessageW(f.Editor(1, 1)->m_hWnd, WM_CHAR, VK_TAB, 0);
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->text, CString(u"n"));
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->param, VK_TAB);
  EXPECT_EQ(f.grid.GetItemText(1, 1), CString(u"keep")) << "the parent refused the new text";
  f.ui.pump();
  // EndEditing ends through the same notification (last key 0).
  f.parent.endAnswer = 0;
  ASSERT_TRUE(f.grid.EditCell(1, 2, CPoint(-1, -1), VK_LBUTTON));
  f.grid.EndEditing();
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->param, 0);
  EXPECT_EQ(f.parent.Count(GVN_ENDLABELEDIT), 3);
  f.ui.pump();
}

TEST(GridCtrl, FocusChangesAndClicksNotifyTheParent) {
  GridFixture f;
  f.grid.SetFocusCell(2, 1);
  ASSERT_NE(f.parent.Last(GVN_SELCHANGING), nullptr);
  EXPECT_EQ(f.parent.Last(GVN_SELCHANGING)->row, 2);
  EXPECT_EQ(f.parent.Count(GVN_SELCHANGED), 1);
  f.grid.SetFocusCell(2, 1);
  EXPECT_EQ(f.parent.Count(GVN_SELCHANGING), 1) << "no change, no notification";
  EXPECT_NE(f.grid.GetItemState(2, 1) & GVIS_FOCUSED, 0u);

  CRect cell;
  ASSERT_TRUE(f.grid.GetCellRect(4, 2, &cell));
  EXPECT_EQ(f.grid.GetCellFromPt(cell.CenterPoint()), CCellID(4, 2));
  f.grid.SetListMode(TRUE);
  f.grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  ASSERT_NE(f.parent.Last(GVN_LBUTTONDOWNCELL), nullptr);
  EXPECT_EQ(f.parent.Last(GVN_LBUTTONDOWNCELL)->row, 4);
  EXPECT_EQ(f.parent.Last(GVN_LBUTTONDOWNCELL)->col, 2);
  EXPECT_EQ(f.grid.GetFocusCell(), CCellID(4, 2));
  const CCellRange sel = f.grid.GetSelectedRange();
  EXPECT_EQ(sel.minRow, 4);
  EXPECT_EQ(sel.maxRow, 4);
  EXPECT_EQ(sel.minCol, 0);
  EXPECT_EQ(sel.maxCol, 2) << "list mode selects the row";
  f.grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(f.parent.Count(GVN_LBUTTONDBLCLKCELL), 1);
  // A second press on the focus cell edits it; no press notification for a cell being edited.
  f.grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_TRUE(f.grid.GetCell(4, 2)->IsEditing());
  const int presses = f.parent.Count(GVN_LBUTTONDOWNCELL);
  f.grid.EditCell(4, 2, CPoint(-1, -1), 'a');  // forwarded to the open editor
  f.grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(f.parent.Count(GVN_LBUTTONDOWNCELL), presses + 1) << "the press ended editing first";
  f.ui.pump();
}

TEST(GridCtrl, NavigationKeysMoveTheFocusAndScrollIntoView) {
  GridFixture f;
  for (int i = 0; i < 200; ++i) f.grid.InsertRow(u"more");
  f.grid.SetFocusCell(1, 0);
  EXPECT_FALSE(f.grid.IsCellVisible(150, 0));
  f.grid.EnsureVisible(150, 0);
  EXPECT_TRUE(f.grid.IsCellVisible(150, 0));
  EXPECT_GT(f.grid.GetScrollPos32().y, 0);
  CRect cell;
  f.grid.GetCellRect(150, 0, &cell);
  EXPECT_EQ(f.grid.GetCellFromPt(cell.CenterPoint()), CCellID(150, 0));
  EXPECT_EQ(f.grid.GetCellFromPt(CPoint(5, 5)), CCellID(0, 0)) << "the header does not scroll";
  f.grid.SetFocusCell(150, 0);
  f.grid.SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(f.grid.GetFocusCell(), CCellID(151, 0));
  f.grid.SendMessage(WM_KEYDOWN, VK_END);
  EXPECT_EQ(f.grid.GetFocusCell(), CCellID(151, 2));
  f.grid.SendMessage(WM_KEYDOWN, VK_NEXT);
  EXPECT_GT(f.grid.GetFocusCell().row, 155);
  EXPECT_TRUE(f.grid.IsCellVisible(f.grid.GetFocusCell().row, 2));
  f.grid.SetFocusCell(f.grid.GetRowCount() - 1, 2);
  f.grid.SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(f.grid.GetFocusCell().row, f.grid.GetRowCount() - 1) << "stays on the last row";
}

TEST(GridCtrl, SelectedRowIsDrawnHighlighted) {
  GridFixture f;
  f.grid.SetListMode(TRUE);
  f.grid.SetSelectedRange(2, 0, 2, 2);
  CRect client;
  f.grid.GetClientRect(&client);
  CDibDC dc;
  ASSERT_TRUE(dc.Create(client.Width(), client.Height()));
  f.grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT);
  ::GdiFlush();
  CRect selected, plain;
  f.grid.GetCellRect(2, 1, &selected);
  f.grid.GetCellRect(3, 1, &plain);
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(dc.GetPixel(selected.right - 4, selected.top + 2), highlight);
  EXPECT_EQ(dc.GetPixel(plain.right - 4, plain.top + 2), ::GetSysColor(COLOR_WINDOW));
  CRect header;
  f.grid.GetCellRect(0, 1, &header);
  EXPECT_EQ(dc.GetPixel(header.CenterPoint().x, header.top + 3), ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
