// The property grid under Wine: groups, items and options, the editing switch, typed and chosen values
// with the change message to the owner, modified values in bold, a derived item's button, run-time
// classes of derived items, removing everything while editing, and scrolling an item into view.
#include "afx/propgrid/afxpropertygridctrl.h"

#include "afx/win/afxgdi.h"

#include "afx/test/win/PropertyGridDriver.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr UINT kGridId = 6474;

// The grid's owner: records AFX_WM_PROPERTY_CHANGED and can act on it.
class CGridOwner : public CWnd {
 public:
  struct Note {
    WPARAM id;
    CMFCPropertyGridProperty* item;
    CString value;
  };
  std::vector<Note> notes;
  std::function<void()> onChange;

 protected:
  afx_msg LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    notes.push_back({wParam, item, static_cast<CString>(item->GetValue())});
    if (onChange) onChange();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGridOwner, CWnd)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, OnPropertyChanged)
END_MESSAGE_MAP()

// A derived item with a button that records its clicks and the weight of the font its value is drawn in.
class CPickProperty : public CMFCPropertyGridProperty {
  DECLARE_DYNAMIC(CPickProperty)

 public:
  CPickProperty(const CString& name, PCXSTR value, int* deleted = nullptr)
      : CMFCPropertyGridProperty(name, COleVariant(value)), m_deleted(deleted) {
    m_dwFlags |= AFX_PROP_HAS_BUTTON;
  }
  ~CPickProperty() override {
    if (m_deleted) ++*m_deleted;
  }
  void OnClickButton(CPoint point) override {
    clicks.push_back(point);
    downDuringClick = m_bButtonIsDown;
  }
  void OnDrawValue(CDC* dc, CRect rect) override {
    LOGFONTW lf{};
    dc->GetCurrentFont()->GetLogFont(&lf);
    drawnWeight = lf.lfWeight;
    CMFCPropertyGridProperty::OnDrawValue(dc, rect);
  }
  std::vector<CPoint> clicks;
  BOOL downDuringClick = FALSE;
  LONG drawnWeight = -1;

 private:
  int* m_deleted;
};

IMPLEMENT_DYNAMIC(CPickProperty, CMFCPropertyGridProperty)

// An item in the manner of a colour row: its own drop-down class and entries, a choice that may ask for a
// dialog instead, a value kept outside the variant, and its own idea of "changed".
class CSwatchCombo : public CComboBox {
  DECLARE_DYNAMIC(CSwatchCombo)
};

IMPLEMENT_DYNAMIC(CSwatchCombo, CComboBox)

class CSwatchProperty : public CMFCPropertyGridProperty {
  DECLARE_DYNAMIC(CSwatchProperty)

 public:
  CSwatchProperty() : CMFCPropertyGridProperty(CString(u"colour"), COleVariant(0xFFL)) {
    AllowEdit(FALSE);
    AddOption(u"其它颜色...");
  }
  BOOL OnEdit(LPPOINT point) override {
    if (!CMFCPropertyGridProperty::OnEdit(point) || !m_pWndCombo) return FALSE;
    m_pWndCombo->ResetContent();
    for (PCXSTR entry : {u"red", u"green", u"选择颜色..."}) m_pWndCombo->AddString(entry);
    return TRUE;
  }
  CComboBox* CreateCombo(CWnd* parent, CRect rect) override {
    rect.bottom = rect.top + 400;
    auto* combo = new CSwatchCombo;
    if (!combo->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, rect, parent, 3)) {
      delete combo;
      return nullptr;
    }
    return combo;
  }
  void OnSelectCombo() override {
    if (!m_pWndInPlace || !m_pWndCombo->IsKindOf(RUNTIME_CLASS(CComboBox))) return;
    const int index = m_pWndCombo->GetCurSel();
    if (index < 0) return;
    if (index == 2) {
      dialogAsked = true;
      return;
    }
    CString text;
    m_pWndCombo->GetLBText(index, text);
    m_pWndInPlace->SetWindowText(text);
    const COLORREF next = index == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0);
    const bool differs = next != rgb;
    rgb = next;
    if (differs) m_pWndList->OnPropertyChanged(this);
  }
  BOOL OnUpdateValue() override { return m_pWndInPlace != nullptr; }
  BOOL IsValueChanged() const override { return rgb != rgbOrig; }
  void ResetOriginalValue() override {
    CMFCPropertyGridProperty::ResetOriginalValue();
    rgb = rgbOrig;
  }
  COLORREF rgb = RGB(255, 0, 0);
  COLORREF rgbOrig = RGB(255, 0, 0);
  bool dialogAsked = false;
};

IMPLEMENT_DYNAMIC(CSwatchProperty, CMFCPropertyGridProperty)

struct GridFixture {
  afx::test::UiFixture ui;
  CGridOwner owner;
  CMFCPropertyGridCtrl grid;
  afx::test::PropertyGridDriver inspect{grid};
  GridFixture() {
    EXPECT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 320, 420, ui.host().m_hWnd, nullptr));
    EXPECT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &owner, kGridId));
    grid.EnableHeaderCtrl(FALSE);
    grid.EnableDescriptionArea(TRUE);
    grid.SetVSDotNetLook(TRUE);
    ui.pump();
  }
  //! A group "g" of `items`, added to the grid.
  CMFCPropertyGridProperty* AddGroup(std::initializer_list<CMFCPropertyGridProperty*> items) {
    auto* group = new CMFCPropertyGridProperty(CString(u"g"));
    for (CMFCPropertyGridProperty* item : items) EXPECT_TRUE(group->AddSubItem(item));
    EXPECT_GE(grid.AddProperty(group), 0);
    return group;
  }
  //! The darkness (summed over pixels) of `rect` in the client area, drawn through WM_PRINTCLIENT.
  int Ink(const CRect& rect) {
    CRect client;
    grid.GetClientRect(&client);
    CDibDC dc;
    EXPECT_TRUE(dc.Create(client.Width(), client.Height()));
    grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
    ::GdiFlush();
    int ink = 0;
    for (int y = std::max(0L, rect.top); y < std::min(rect.bottom, client.bottom); ++y) {
      for (int x = std::max(0L, rect.left); x < std::min(rect.right, client.right); ++x) {
        const BYTE* px = dc.Bits() + (static_cast<size_t>(y) * static_cast<size_t>(dc.Width()) + x) * 4;
        ink += 3 * 255 - (px[0] + px[1] + px[2]);
      }
    }
    return ink;
  }
  //! The darkness of the item's value column.
  int ValueInk(const CMFCPropertyGridProperty& item) {
    CRect value = item.m_Rect;
    value.left = grid.GetLeftColumnWidth() + 2;
    return Ink(value);
  }
};

TEST(PropertyGrid, GroupsItemsAndOptions) {
  GridFixture f;
  auto* text = new CMFCPropertyGridProperty(CString(u"layer"), COleVariant(u"0"), u"the layer", 11);
  auto* number = new CMFCPropertyGridProperty(CString(u"count"), COleVariant(3L), nullptr, 12);
  auto* flag = new CMFCPropertyGridProperty(CString(u"closed"), COleVariant(true), nullptr, 13);
  EXPECT_TRUE(text->AddOption(u"0"));
  EXPECT_TRUE(text->AddOption(u"walls"));
  EXPECT_FALSE(text->AddOption(u"walls")) << "unique insertion";
  EXPECT_TRUE(text->AddOption(u"walls", FALSE));
  EXPECT_EQ(text->GetOptionCount(), 3);
  EXPECT_TRUE(text->m_dwFlags & AFX_PROP_HAS_LIST);
  EXPECT_FALSE(number->m_dwFlags & AFX_PROP_HAS_LIST);
  EXPECT_EQ(afx::test::PropertyGridDriver::options(*flag), (std::vector<CString>{u"True", u"False"}));
  EXPECT_FALSE(flag->IsAllowEdit()) << "booleans are chosen, not typed";
  CMFCPropertyGridProperty* group = f.AddGroup({text, number, flag});
  EXPECT_FALSE(group->AddSubItem(text)) << "an item has one parent";
  EXPECT_EQ(f.grid.AddProperty(text), -1) << "a sub-item is not also a top-level item";

  EXPECT_EQ(f.grid.GetPropertyCount(), 1);
  EXPECT_EQ(group->GetSubItemsCount(), 3);
  EXPECT_EQ(number->GetParent(), group);
  EXPECT_TRUE(group->IsGroup());
  EXPECT_EQ(f.grid.FindItemByData(13), flag);
  EXPECT_EQ(f.grid.FindItemByData(13, FALSE), nullptr);
  EXPECT_EQ(afx::test::PropertyGridDriver::valueText(*number), CString(u"3"));
  EXPECT_EQ(afx::test::PropertyGridDriver::valueText(*flag), CString(u"True"));

  // Rows follow one another; a collapsed group hides its items.
  const int h = f.grid.GetRowHeight();
  EXPECT_EQ(text->m_Rect.top, group->m_Rect.top + h);
  EXPECT_EQ(flag->m_Rect.top, group->m_Rect.top + 3 * h);
  EXPECT_EQ(f.grid.HitTest(number->m_Rect.CenterPoint()), number);
  EXPECT_FALSE(text->m_rectButton.IsRectEmpty()) << "options give a button";
  EXPECT_TRUE(number->m_rectButton.IsRectEmpty());
  group->Expand(FALSE);
  EXPECT_TRUE(number->m_Rect.IsRectEmpty());
  EXPECT_EQ(f.grid.HitTest(CPoint(10, group->m_Rect.bottom + 2)), nullptr);
  text->RemoveAllOptions();
  EXPECT_FALSE(text->m_dwFlags & AFX_PROP_HAS_LIST);
}

TEST(PropertyGrid, EditingSwitchDecidesWhetherTypingChangesTheValue) {
  struct Case {
    BOOL allowEdit;
    const char16_t* typed;
    const char16_t* editorText;
    const char16_t* value;
    size_t notes;
  };
  const Case cases[] = {{TRUE, u"walls", u"walls", u"walls", 1}, {FALSE, u"walls", u"0", u"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowEdit ? "editable" : "read-only");
    GridFixture f;
    auto* item = new CMFCPropertyGridProperty(CString(u"layer"), COleVariant(u"0"));
    item->AllowEdit(c.allowEdit);
    f.AddGroup({item});
    ASSERT_TRUE(f.inspect.beginEdit(*item));
    EXPECT_EQ(f.grid.GetCurSel(), item);
    EXPECT_EQ(f.inspect.typeValue(*item, c.typed), CString(c.editorText));
    f.inspect.pressEnter(*item);
    EXPECT_FALSE(item->m_bInPlaceEdit) << "Enter ends editing";
    EXPECT_EQ(item->m_pWndInPlace, nullptr);
    EXPECT_EQ(static_cast<CString>(item->GetValue()), CString(c.value));
    ASSERT_EQ(f.owner.notes.size(), c.notes);
    if (c.notes) {
      EXPECT_EQ(f.owner.notes[0].id, kGridId);
      EXPECT_EQ(f.owner.notes[0].item, item);
      EXPECT_EQ(f.owner.notes[0].value, CString(c.value)) << "the value is set before the owner hears of it";
    }
  }
}

TEST(PropertyGrid, TypedTextReadsAsTheValuesType) {
  struct Case {
    COleVariant start;
    const char16_t* typed;
    COleVariant expected;
    size_t notes;
  };
  const Case cases[] = {
      {COleVariant(3L), u"42", COleVariant(42L), 1}, {COleVariant(3L), u"4x", COleVariant(3L), 0},
      {COleVariant(3L), u"3", COleVariant(3L), 0},   {COleVariant(1.5), u"2.25", COleVariant(2.25), 1},
      {COleVariant(1.5), u"", COleVariant(1.5), 0},  {COleVariant(u"a"), u"", COleVariant(u""), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((static_cast<CString>(c.start) + u" <- " + c.typed).ToUtf8().GetString());
    GridFixture f;
    auto* item = new CMFCPropertyGridProperty(CString(u"v"), c.start);
    f.AddGroup({item});
    ASSERT_TRUE(f.inspect.beginEdit(*item));
    if (*c.typed) {
      f.inspect.typeValue(*item, c.typed);
    } else {
      item->m_pWndInPlace->SetWindowText(u"");
    }
    f.inspect.pressEnter(*item);
    EXPECT_TRUE(item->GetValue() == c.expected);
    EXPECT_EQ(item->GetValue().vt, c.start.vt) << "the type stays";
    EXPECT_EQ(f.owner.notes.size(), c.notes);
  }
}

TEST(PropertyGrid, ChoosingAnOptionSetsTheValueAndTellsTheOwner) {
  GridFixture f;
  auto* item = new CMFCPropertyGridProperty(CString(u"linetype"), COleVariant(u"Continuous"));
  for (PCXSTR option : {u"ByLayer", u"Continuous", u"Dashed"}) item->AddOption(option);
  item->AllowEdit(FALSE);
  f.AddGroup({item});
  ASSERT_TRUE(f.inspect.beginEdit(*item));
  ASSERT_NE(item->m_pWndCombo, nullptr);
  EXPECT_EQ(item->m_pWndCombo->GetCount(), 3);
  EXPECT_EQ(item->m_pWndCombo->GetCurSel(), 1) << "the current value is preselected";
  ASSERT_TRUE(f.inspect.chooseOption(*item, u"Dashed"));
  EXPECT_EQ(static_cast<CString>(item->GetValue()), CString(u"Dashed"));
  CString editor;
  item->m_pWndInPlace->GetWindowText(editor);
  EXPECT_EQ(editor, CString(u"Dashed"));
  ASSERT_EQ(f.owner.notes.size(), 1u);
  EXPECT_EQ(f.owner.notes[0].item, item);
  EXPECT_EQ(f.owner.notes[0].id, kGridId);
  ASSERT_TRUE(f.inspect.chooseOption(*item, u"Dashed"));
  EXPECT_EQ(f.owner.notes.size(), 1u) << "the same choice again changes nothing";
  EXPECT_FALSE(f.inspect.chooseOption(*item, u"Dotted"));
}

TEST(PropertyGrid, DerivedItemsDriveTheirOwnDropDown) {
  GridFixture f;
  auto* swatch = new CSwatchProperty;
  f.AddGroup({swatch});
  EXPECT_TRUE(swatch->IsKindOf(RUNTIME_CLASS(CSwatchProperty)));
  EXPECT_FALSE(swatch->IsKindOf(RUNTIME_CLASS(CPickProperty)));
  f.grid.MarkModifiedProperties(TRUE);
  ASSERT_TRUE(f.inspect.beginEdit(*swatch));
  ASSERT_NE(swatch->m_pWndCombo, nullptr);
  EXPECT_TRUE(swatch->m_pWndCombo->IsKindOf(RUNTIME_CLASS(CSwatchCombo)));
  EXPECT_EQ(swatch->m_pWndCombo->GetCount(), 3) << "the item's own entries replace the options";

  ASSERT_TRUE(f.inspect.chooseOption(*swatch, u"选择颜色..."));
  EXPECT_TRUE(swatch->dialogAsked);
  EXPECT_TRUE(f.owner.notes.empty());
  EXPECT_FALSE(f.inspect.bold(*swatch));

  ASSERT_TRUE(f.inspect.chooseOption(*swatch, u"green"));
  ASSERT_EQ(f.owner.notes.size(), 1u);
  EXPECT_EQ(f.owner.notes[0].item, swatch);
  EXPECT_TRUE(f.inspect.bold(*swatch)) << "the item decides what changed means";
  f.inspect.pressEnter(*swatch);
  EXPECT_FALSE(swatch->m_bInPlaceEdit);
  EXPECT_EQ(f.owner.notes.size(), 1u) << "ending the edit announces nothing more";
  EXPECT_EQ(swatch->GetValue().lVal, 0xFF) << "the variant is not parsed back";
  swatch->ResetOriginalValue();
  EXPECT_EQ(swatch->rgb, swatch->rgbOrig);
  EXPECT_FALSE(f.inspect.bold(*swatch));
}

TEST(PropertyGrid, ChangedValuesDrawBoldOnlyWhenMarked) {
  GridFixture f;
  auto* plain = new CMFCPropertyGridProperty(CString(u"plain"), COleVariant(u"WWW"));
  auto* derived = new CPickProperty(CString(u"derived"), u"WWW");
  f.AddGroup({plain, derived});
  f.grid.MarkModifiedProperties(TRUE);
  const int unchangedInk = f.ValueInk(*plain);
  EXPECT_LT(derived->drawnWeight, FW_BOLD);
  EXPECT_GT(unchangedInk, 0);

  plain->SetValue(COleVariant(u"WWX"));
  plain->SetValue(COleVariant(u"WWW"));
  EXPECT_FALSE(plain->IsValueChanged()) << "back to the original value";
  for (CMFCPropertyGridProperty* item : {plain, static_cast<CMFCPropertyGridProperty*>(derived)}) {
    item->SetOriginalValue(COleVariant(u"x"));
    EXPECT_TRUE(item->IsValueChanged());
  }
  const int boldInk = f.ValueInk(*plain);
  EXPECT_GE(derived->drawnWeight, FW_BOLD);
  EXPECT_TRUE(f.inspect.bold(*plain));
  EXPECT_GT(boldInk, unchangedInk) << "bold strokes are darker";

  f.grid.MarkModifiedProperties(FALSE);
  EXPECT_EQ(f.ValueInk(*plain), unchangedInk);
  EXPECT_LT(derived->drawnWeight, FW_BOLD);
  EXPECT_FALSE(f.inspect.bold(*plain));

  f.grid.MarkModifiedProperties(TRUE);
  plain->ResetOriginalValue();
  EXPECT_EQ(static_cast<CString>(plain->GetValue()), CString(u"x"));
  EXPECT_FALSE(f.inspect.bold(*plain));
}

TEST(PropertyGrid, ButtonClickRunsTheDerivedItemsHandler) {
  GridFixture f;
  auto* pick = new CPickProperty(CString(u"X"), u"1.000");
  f.AddGroup({pick});
  ASSERT_TRUE(f.inspect.clickButton(*pick));
  ASSERT_EQ(pick->clicks.size(), 1u);
  EXPECT_TRUE(pick->m_rectButton.PtInRect(pick->clicks[0]));
  EXPECT_TRUE(pick->downDuringClick) << "drawn pressed while the handler runs";
  EXPECT_FALSE(pick->m_bButtonIsDown);
  EXPECT_EQ(f.grid.GetCurSel(), pick);
  // A click on the value column edits instead.
  ASSERT_TRUE(f.inspect.beginEdit(*pick));
  EXPECT_EQ(pick->clicks.size(), 1u);
}

TEST(PropertyGrid, DisabledItemsNeitherEditNorRunTheirButton) {
  GridFixture f;
  auto* text = new CMFCPropertyGridProperty(CString(u"text"), COleVariant(u"a"));
  auto* pick = new CPickProperty(CString(u"pick"), u"b");
  f.AddGroup({text, pick});
  EXPECT_TRUE(text->Enable(FALSE)) << "the previous state";
  pick->Enable(FALSE);
  EXPECT_FALSE(f.inspect.beginEdit(*text));
  EXPECT_EQ(text->m_pWndInPlace, nullptr);
  EXPECT_FALSE(f.grid.EditItem(text));
  f.inspect.clickButton(*pick);
  EXPECT_TRUE(pick->clicks.empty());
  EXPECT_EQ(f.grid.GetCurSel(), pick) << "a disabled item can still be selected";
  EXPECT_FALSE(text->Enable(TRUE));
  EXPECT_TRUE(f.inspect.beginEdit(*text));
}

TEST(PropertyGrid, DescriptionAreaShowsTheSelectedItemAndTheHeaderTakesARow) {
  GridFixture f;
  auto* item = new CMFCPropertyGridProperty(CString(u"layer"), COleVariant(u"0"), u"Changes the layer of the objects");
  f.AddGroup({item});
  CRect client;
  f.grid.GetClientRect(&client);
  const CRect list = f.grid.GetListRect();
  EXPECT_EQ(list.top, client.top) << "no header";
  ASSERT_LT(list.bottom, client.bottom);
  const CRect description(client.left, list.bottom + 2, client.right, client.bottom);
  const int empty = f.Ink(description);
  f.grid.SetCurSel(item);
  const int titleOnly = [&] {
    item->SetDescription(u"");
    return f.Ink(description);
  }();
  item->SetDescription(u"Changes the layer of the objects");
  const int full = f.Ink(description);
  EXPECT_GT(titleOnly, empty) << "the selected item's name";
  EXPECT_GT(full, titleOnly) << "and its description";

  f.grid.EnableDescriptionArea(FALSE);
  EXPECT_EQ(f.grid.GetListRect().bottom, client.bottom);
  f.grid.EnableHeaderCtrl(TRUE);
  EXPECT_GE(f.grid.GetListRect().top, client.top + f.grid.GetRowHeight());
  EXPECT_EQ(f.grid.HitTest(CPoint(50, client.top + 2)), nullptr) << "the header is no row";
}

TEST(PropertyGrid, FocusLeavingTheGridEndsEditingWithTheText) {
  for (const bool viaDropDown : {false, true}) {
    SCOPED_TRACE(viaDropDown ? "from the drop-down" : "from the editor");
    GridFixture f;
    CEdit outside;
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE, CRect(0, 405, 100, 418), &f.owner, 99));
    auto* item = new CMFCPropertyGridProperty(CString(u"layer"), COleVariant(u"0"));
    item->AddOption(u"0");
    f.AddGroup({item});
    ASSERT_TRUE(f.inspect.beginEdit(*item));
    f.inspect.typeValue(*item, u"walls");
    if (viaDropDown) {
      item->m_pWndCombo->SetFocus();
      f.ui.pump();
      ASSERT_TRUE(item->m_bInPlaceEdit) << "the drop-down belongs to the editing";
    }
    outside.SetFocus();
    f.ui.pump();
    EXPECT_FALSE(item->m_bInPlaceEdit);
    EXPECT_EQ(static_cast<CString>(item->GetValue()), CString(u"walls"));
    EXPECT_EQ(f.owner.notes.size(), 1u);
  }
}

TEST(PropertyGrid, RunTimeClassesTellDerivedItemsApart) {
  GridFixture f;
  auto* plain = new CMFCPropertyGridProperty(CString(u"plain"), COleVariant(u"a"), nullptr, 1);
  auto* pick = new CPickProperty(CString(u"pick"), u"b");
  pick->SetData(2);
  f.AddGroup({plain, pick});
  CMFCPropertyGridProperty* found = f.grid.FindItemByData(2);
  ASSERT_EQ(found, pick);
  EXPECT_TRUE(found->IsKindOf(RUNTIME_CLASS(CPickProperty)));
  EXPECT_TRUE(found->IsKindOf(RUNTIME_CLASS(CMFCPropertyGridProperty)));
  EXPECT_FALSE(f.grid.FindItemByData(1)->IsKindOf(RUNTIME_CLASS(CPickProperty)));
  EXPECT_EQ(DYNAMIC_DOWNCAST(CPickProperty, f.grid.FindItemByData(1)), nullptr);
  EXPECT_TRUE(f.grid.IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST(PropertyGrid, RemoveAllWhileEditingOrFromTheChangeMessage) {
  GridFixture f;
  int deleted = 0;
  auto* first = new CPickProperty(CString(u"a"), u"1", &deleted);
  auto* second = new CPickProperty(CString(u"b"), u"2", &deleted);
  f.AddGroup({first, second});
  ASSERT_TRUE(f.inspect.beginEdit(*first));
  const HWND editor = first->m_pWndInPlace->m_hWnd;
  f.grid.RemoveAll();
  EXPECT_EQ(deleted, 2);
  EXPECT_FALSE(::IsWindow(editor));
  EXPECT_EQ(f.grid.GetPropertyCount(), 0);
  EXPECT_EQ(f.grid.GetCurSel(), nullptr);

  // The owner refills the grid when it hears of a change made in the editor.
  auto* item = new CPickProperty(CString(u"c"), u"3", &deleted);
  f.AddGroup({item});
  f.owner.onChange = [&] { f.grid.RemoveAll(); };
  ASSERT_TRUE(f.inspect.beginEdit(*item));
  const HWND editor2 = item->m_pWndInPlace->m_hWnd;
  f.inspect.typeValue(*item, u"4");
  f.inspect.pressEnter(*item);
  EXPECT_EQ(f.owner.notes.size(), 1u);
  EXPECT_EQ(deleted, 3);
  EXPECT_FALSE(::IsWindow(editor2));
  EXPECT_EQ(f.grid.GetPropertyCount(), 0);
}

TEST(PropertyGrid, EnsureVisibleScrollsALongList) {
  GridFixture f;
  auto* group = new CMFCPropertyGridProperty(CString(u"g"));
  std::vector<CMFCPropertyGridProperty*> items;
  for (int i = 0; i < 100; ++i) {
    CString name;
    name.Format(u"item %d", i);
    items.push_back(new CMFCPropertyGridProperty(name, COleVariant(static_cast<long>(i))));
    group->AddSubItem(items.back());
  }
  f.grid.AddProperty(group);
  EXPECT_TRUE(items[99]->m_Rect.IsRectEmpty());
  f.grid.EnsureVisible(items[99]);
  const CRect list = f.grid.GetListRect();
  EXPECT_FALSE(items[99]->m_Rect.IsRectEmpty());
  EXPECT_LE(items[99]->m_Rect.bottom, list.bottom);
  EXPECT_TRUE(group->m_Rect.IsRectEmpty()) << "scrolled out of view";
  f.grid.SendMessage(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(group->m_Rect.top, list.top);
  f.grid.SetCurSel(items[50]);
  EXPECT_FALSE(items[50]->m_Rect.IsRectEmpty());
  EXPECT_GE(items[50]->m_Rect.top, list.top);
}

}  // namespace
