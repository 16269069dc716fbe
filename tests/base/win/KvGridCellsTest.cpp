// The base library's grid cells against the real kit under Wine: the simple option list (Escape
// restores and reports the initial text, a typed letter replaces the text, the dropped width), the
// browse button of the edit cell, the colour cell's swatch and picker button, and the edit alignment.
#include "base/KvGridCellRules.h"
#include "base/win/KvGridCells.h"
#include "base/win/KvInPlaceEditors.h"

#include "afx/grid/GridCtrl.h"
#include "afx/win/afxgdi.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class CNotes : public CWnd {
 public:
  struct Note {
    int code;
    UINT_PTR from;
    int row, col;
    CString text;
    LPARAM param;
  };
  std::vector<Note> notes;
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* info = reinterpret_cast<const GV_DISPINFO*>(lParam);
    const int code = static_cast<int>(info->hdr.code);
    Note note{code, info->hdr.idFrom, info->item.row, info->item.col, {}, 0};
    if (code == GVN_ENDLABELEDIT || code == GVN_BROWSECLICK) {
      note.text = info->item.strText;
      note.param = info->item.lParam;
    }
    notes.push_back(note);
    *result = 0;
    return TRUE;
  }
  const Note* Last(int code) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
      if (it->code == code) return &*it;
    }
    return nullptr;
  }
};

struct CellsFixture {
  afx::test::UiFixture ui;
  CNotes parent;
  CGridCtrl grid{4, 3, 1, 0};
  CellsFixture() {
    EXPECT_TRUE(
        parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, ui.host().m_hWnd, nullptr));
    EXPECT_TRUE(grid.Create(CRect(0, 0, 380, 250), &parent, 31));
    grid.SetColumnWidth(1, 120);
  }
  CGridCellComboSimple* Combo(int row, int col, DWORD style, std::initializer_list<PCXSTR> options, PCXSTR text) {
    EXPECT_TRUE(grid.SetCellType(row, col, RUNTIME_CLASS(CGridCellComboSimple)));
    auto* cell = static_cast<CGridCellComboSimple*>(grid.GetCell(row, col));
    CStringArray list;
    for (PCXSTR option : options) list.Add(option);
    cell->SetOptions(list);
    cell->SetStyle(style);
    grid.SetItemText(row, col, text);
    return cell;
  }
};

TEST(GridCells, EscapeInASimpleListRestoresAndReportsTheInitialText) {
  CellsFixture f;
  CGridCellComboSimple* cell = f.Combo(1, 1, CBS_DROPDOWN, {u"alpha", u"beta", u"gamma"}, u"beta");
  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
  CWnd* edit = cell->GetEditWnd();
  ASSERT_NE(edit, nullptr) << "an editable list has an edit part";
  EXPECT_EQ(edit->GetDlgCtrlID(), IDC_COMBOEDIT_SIMPLE);
  edit->SetWindowText(u"typed");
  edit->SendMessage(WM_KEYUP, VK_ESCAPE);
  const CNotes::Note* end = f.parent.Last(GVN_ENDLABELEDIT);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->text, CString(u"beta"));
  EXPECT_EQ(end->param, VK_ESCAPE);
  EXPECT_EQ(end->from, 31u);
  EXPECT_EQ(f.grid.GetItemText(1, 1), CString(u"beta"));
  EXPECT_FALSE(cell->IsEditing());
  f.ui.pump();
}

TEST(GridCells, TypingALetterReplacesTheListText) {
  CellsFixture f;
  CGridCellComboSimple* cell = f.Combo(1, 1, CBS_DROPDOWN, {u"alpha", u"beta"}, u"beta");
  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), 'k'));
  CString text;
  cell->GetEditWnd()->GetWindowText(text);
  EXPECT_EQ(text, CString(u"k"));
  cell->GetEditWnd()->SendMessage(WM_KEYUP, VK_RETURN);
  EXPECT_EQ(f.grid.GetItemText(1, 1), CString(u"k"));
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->param, VK_RETURN);
  f.ui.pump();
  // A drop-down list has no edit part; an unknown text selects the first option.
  CGridCellComboSimple* fixed = f.Combo(2, 1, CBS_DROPDOWNLIST, {u"one", u"two"}, u"zzz");
  ASSERT_TRUE(f.grid.EditCell(2, 1, CPoint(-1, -1), VK_LBUTTON));
  EXPECT_EQ(fixed->GetEditWnd(), nullptr);
  f.grid.EndEditing();
  EXPECT_EQ(f.grid.GetItemText(2, 1), CString(u"one"));
  f.ui.pump();
}

TEST(GridCells, DroppedWidthFollowsTheWidestOptionUpTo200) {
  CellsFixture f;
  f.Combo(1, 1, CBS_DROPDOWNLIST, {u"a", u"wider option", u"b"}, u"a");
  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
  auto* list = dynamic_cast<CInPlaceListSimple*>(CWnd::FromHandlePermanent(::GetFocus()));
  ASSERT_NE(list, nullptr);
  // Measured independently with the list's font.
  CClientDC dc(list);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(list->SendMessage(WM_GETFONT)));
  const int widest = dc.GetTextExtent(CString(u"wider option")).cx;
  const int zero = dc.GetTextExtent(CString(u"0")).cx;
  ::SelectObject(dc.m_hDC, old);
  const int expected = std::min(200, widest + ::GetSystemMetrics(SM_CXVSCROLL) + zero);
  EXPECT_EQ(list->ComputeDroppedWidth(), expected);
  // The control never drops narrower than itself.
  CRect box;
  list->GetWindowRect(&box);
  EXPECT_EQ(list->GetDroppedWidth(), std::max<int>(expected, box.Width()));
  list->AddString(u"an option far too long to be shown whole in the dropped list");
  list->SendMessage(WM_COMMAND, MAKEWPARAM(list->GetDlgCtrlID(), CBN_DROPDOWN), reinterpret_cast<LPARAM>(list->m_hWnd));
  EXPECT_EQ(list->ComputeDroppedWidth(), 200);
  f.grid.EndEditing();
  f.ui.pump();
}

TEST(GridCells, BrowseButtonReportsAndLeavesTheEditOpenWithItsTextSelected) {
  CellsFixture f;
  ASSERT_TRUE(f.grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellEditEx)));
  f.grid.SetItemText(2, 1, u"path");
  ASSERT_TRUE(f.grid.EditCell(2, 1, CPoint(-1, -1), VK_LBUTTON));
  auto* edit = dynamic_cast<CInPlaceEditEx*>(f.grid.GetCell(2, 1)->GetEditWnd());
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->m_pButton, nullptr);
  EXPECT_EQ(edit->m_pButton->GetDlgCtrlID(), IDC_INPLACE_CONTROL + 33);
  CRect cell, button;
  f.grid.GetCellRect(2, 1, &cell);
  edit->m_pButton->GetWindowRect(&button);
  f.grid.ScreenToClient(&button);
  EXPECT_EQ(button.left, cell.right - 1) << "right of the edit";
  EXPECT_EQ(button.Width(), button.Height());
  edit->SetWindowText(u"c:\\x");
  edit->m_pButton->SendMessage(BM_CLICK);
  f.ui.pump();
  const CNotes::Note* browse = f.parent.Last(GVN_BROWSECLICK);
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(browse->text, CString(u"c:\\x"));
  EXPECT_EQ(browse->from, 31u);
  EXPECT_EQ(browse->row, 2);
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT), nullptr) << "still editing";
  EXPECT_TRUE(f.grid.GetCell(2, 1)->IsEditing());
  int start = -1, end = -1;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
  const HWND buttonWnd = edit->m_pButton->m_hWnd;
  f.grid.EndEditing();
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->text, CString(u"c:\\x"));
  f.ui.pump();
  EXPECT_FALSE(::IsWindow(buttonWnd)) << "the button goes with its edit";
}

TEST(GridCells, ColourCellDrawsItsSwatchAndItsPickerReports) {
  CellsFixture f;
  ASSERT_TRUE(f.grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellColorEx)));
  f.grid.SetRowHeight(1, 24);
  auto* cell = static_cast<CGridCellColorEx*>(f.grid.GetCell(1, 1));
  cell->SetColor(RGB(255, 0, 0));
  f.grid.SetItemText(1, 1, u"255,0,0");
  CRect client, rect;
  f.grid.GetClientRect(&client);
  f.grid.GetCellRect(1, 1, &rect);
  CDibDC dc;
  ASSERT_TRUE(dc.Create(client.Width(), client.Height()));
  f.grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT);
  ::GdiFlush();
  const CRect inner(rect.left, rect.top, rect.right - 1, rect.bottom - 1);  // the grid line is outside
  const CRect swatch(KvGridCellRules::SwatchRect(inner));
  EXPECT_EQ(dc.GetPixel(swatch.CenterPoint().x, swatch.CenterPoint().y), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(swatch.left, swatch.top), RGB(0, 0, 0)) << "framed in black";
  CRect text = inner;
  cell->GetTextRect(&text);
  EXPECT_EQ(text.left, swatch.right + 1);

  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
  auto* button = dynamic_cast<CInPlaceButton2*>(cell->GetEditWnd());
  ASSERT_NE(button, nullptr);
  CRect b;
  button->GetWindowRect(&b);
  f.grid.ScreenToClient(&b);
  EXPECT_EQ(b.left, inner.right);
  EXPECT_EQ(b.Height(), inner.Height());
  EXPECT_EQ(b.Width(), inner.Height());
  button->SendMessage(BM_CLICK);
  f.ui.pump();
  ASSERT_NE(f.parent.Last(GVN_BROWSECLICK), nullptr);
  EXPECT_EQ(f.parent.Last(GVN_BROWSECLICK)->text, CString(u"255,0,0"));
  EXPECT_TRUE(cell->IsEditing());
  f.grid.EndEditing();
  EXPECT_NE(f.parent.Last(GVN_ENDLABELEDIT), nullptr);
  EXPECT_FALSE(cell->IsEditing());
  f.ui.pump();
}

TEST(GridCells, EditCellsAlignTheirEditorAsTheCellFormat) {
  CellsFixture f;
  struct Case {
    UINT format;
    DWORD align;
  };
  for (const Case c : {Case{DT_RIGHT, ES_RIGHT}, Case{DT_CENTER, ES_CENTER}, Case{DT_LEFT, ES_LEFT}}) {
    ASSERT_TRUE(f.grid.SetCellType(2, 2, RUNTIME_CLASS(CGridCellEdit)));
    f.grid.SetItemFormat(2, 2, c.format | DT_SINGLELINE);
    ASSERT_TRUE(f.grid.EditCell(2, 2, CPoint(-1, -1), VK_LBUTTON));
    CWnd* edit = f.grid.GetCell(2, 2)->GetEditWnd();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetStyle() & (ES_RIGHT | ES_CENTER), c.align) << c.format;
    f.grid.EndEditing();
    f.ui.pump();
  }
}

TEST(GridCells, CheckListStartsWithTheNamedOptionsCheckedAndReportsTheJoinedText) {
  CellsFixture f;
  ASSERT_TRUE(f.grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellCheckCombo)));
  auto* cell = static_cast<CGridCellCheckCombo*>(f.grid.GetCell(1, 1));
  CStringArray options;
  for (PCXSTR o : {u"A", u"B", u"C"}) options.Add(o);
  cell->SetOptions(options);
  // The cell's text as the check list joins it (the user's list separator).
  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
  auto* list = dynamic_cast<CInPlaceCheckList*>(CWnd::FromHandlePermanent(::GetFocus()));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetStyle() & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
  EXPECT_TRUE(list->GetDroppedState()) << "the list opens at once";
  list->SetCheck(0, TRUE);
  list->SetCheck(2, TRUE);
  CString joined;
  list->GetWindowText(joined);
  f.grid.EndEditing();
  EXPECT_EQ(f.grid.GetItemText(1, 1), joined);
  f.ui.pump();

  // Reopened unchanged, the editor gives the same text back (the named options start checked).
  ASSERT_TRUE(f.grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
  list = dynamic_cast<CInPlaceCheckList*>(CWnd::FromHandlePermanent(::GetFocus()));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->GetCheck(0));
  EXPECT_FALSE(list->GetCheck(1));
  EXPECT_TRUE(list->GetCheck(2));
  list->SetCheck(1, TRUE);
  list->SendMessage(WM_KEYUP, VK_ESCAPE);
  EXPECT_EQ(f.parent.Last(GVN_ENDLABELEDIT)->param, VK_ESCAPE);
  EXPECT_EQ(f.grid.GetItemText(1, 1), joined) << "Escape restores the checks";
  f.ui.pump();
}

}  // namespace
