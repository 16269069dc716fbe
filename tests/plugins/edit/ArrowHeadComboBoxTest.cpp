// The arrowhead picker and the plain owner-drawn list under Wine, as real combo boxes on a window:
// the twenty items with their texts, selection and read-back by block name in any case, the empty
// name, a name outside the table, 15-pixel items, and an item drawn into a memory bitmap with its
// picture 3 pixels from the left edge and its text from 15 (a list without pictures: text from 20).
#if defined(_WIN32)

#  include "plugins/edit/KvEditResources.h"
#  include "plugins/edit/win/KvArrowHeadComboBox.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "afx/test/win/UiFixture.h"

#  include <windows.h>

namespace {

class ArrowHeadComboBoxTest : public EditPluginFixture {
 protected:
  void Create(KvComboBox& box) {
    ASSERT_TRUE(
        box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, CRect(0, 0, 200, 300), &m_ui.host(), 4059));
  }
  //! Draws item `item` of `box` into a 120 x 15 bitmap and returns the colour at each pixel.
  static std::vector<COLORREF> Draw(KvComboBox& box, int item, UINT state) {
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    CBitmap* old = memory.SelectObject(&bitmap);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = static_cast<UINT>(item);
    dis.itemState = state;
    dis.hwndItem = box.GetSafeHwnd();
    dis.hDC = memory.GetSafeHdc();
    dis.rcItem = RECT{0, 0, kWidth, kHeight};
    box.DrawItem(&dis);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        pixels.push_back(memory.GetPixel(x, y));
      }
    }
    memory.SelectObject(old);
    ::ReleaseDC(nullptr, screen.Detach());
    return pixels;
  }
  //! The smallest x with a pixel other than the window colour, or kWidth.
  static int FirstInk(const std::vector<COLORREF>& pixels, int from = 0) {
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    for (int x = from; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) {
        if (pixels[y * kWidth + x] != window) {
          return x;
        }
      }
    }
    return kWidth;
  }
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 15;
  afx::test::UiFixture m_ui;
};

std::string Narrow(const CString& text) { return std::string(text.ToUtf8().GetString()); }

}  // namespace

TEST_F(ArrowHeadComboBoxTest, SelectsAndReadsBackByBlockName) {
  KvEditResourceScope resources;
  KvArrowHeadComboBox box;
  Create(box);
  EXPECT_TRUE(Narrow(box.GetCurArrowHead()).empty()) << "nothing selected before the fill";
  box.FillArrowHead();
  box.FillArrowHead();  // a second fill lists the entries once, with the pictures loaded once
  ASSERT_EQ(box.GetCount(), 20);
  CString text;
  box.GetLBText(1, text);
  EXPECT_EQ(Narrow(text), "空心闭合");
  box.GetLBText(19, text);
  EXPECT_EQ(Narrow(text), "无");
  EXPECT_EQ(box.GetCurSel(), CB_ERR);
  EXPECT_TRUE(Narrow(box.GetCurArrowHead()).empty());

  box.SelectArrowHead(u"_ClosedBlank");
  EXPECT_EQ(box.GetCurSel(), 1);
  EXPECT_EQ(Narrow(box.GetCurArrowHead()), "_closedblank");
  box.SelectArrowHead(u"MyArrow");
  EXPECT_EQ(box.GetCurSel(), 1) << "a user block keeps the selection";
  box.SelectArrowHead(u"");
  EXPECT_EQ(box.GetCurSel(), 0);
  EXPECT_EQ(Narrow(box.GetCurArrowHead()), "_closefilled");
  box.SetCurSel(17);
  EXPECT_EQ(Narrow(box.GetCurArrowHead()), "_datumfilled");

  MEASUREITEMSTRUCT mis{};
  box.MeasureItem(&mis);
  EXPECT_EQ(mis.itemHeight, 15u);
}

TEST_F(ArrowHeadComboBoxTest, DrawsThePictureThenTheText) {
  KvEditResourceScope resources;
  KvArrowHeadComboBox box;
  Create(box);
  box.FillArrowHead();
  const std::vector<COLORREF> pixels = Draw(box, 0, 0);
  // The picture's silver square starts 3 pixels in, 2 pixels down (15 - 11 halved); the solid arrow's
  // tip is its pixel (1, 5).
  EXPECT_EQ(FirstInk(pixels), 3);
  EXPECT_EQ(pixels[2 * kWidth + 3], RGB(192, 192, 192));
  EXPECT_EQ(pixels[(2 + 5) * kWidth + 3 + 1], RGB(0, 0, 0));
  EXPECT_EQ(pixels[(2 + 5) * kWidth + 3 + 11], ::GetSysColor(COLOR_WINDOW)) << "the picture is 11 wide";
  // The text starts at 15 (one leading space), after the picture's end at 14.
  EXPECT_GT(FirstInk(pixels, 14), 15);
  EXPECT_LT(FirstInk(pixels, 14), kWidth);

  // Selected: the text part takes the highlight colour from x 15 on.
  const std::vector<COLORREF> selected = Draw(box, 0, ODS_SELECTED);
  EXPECT_EQ(selected[7 * kWidth + 15], ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(selected[7 * kWidth + 1], ::GetSysColor(COLOR_WINDOW));
}

TEST_F(ArrowHeadComboBoxTest, PlainListWithoutPicturesDrawsTextFromTwenty) {
  KvComboBox box;
  Create(box);
  ASSERT_GE(box.AddString(u"Layer 1"), 0);
  const std::vector<COLORREF> selected = Draw(box, 0, ODS_SELECTED);
  EXPECT_EQ(selected[7 * kWidth + 19], ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(selected[7 * kWidth + 20], ::GetSysColor(COLOR_HIGHLIGHT));
  MEASUREITEMSTRUCT mis{};
  box.MeasureItem(&mis);
  EXPECT_EQ(mis.itemHeight, 16u);
  // The style a created box gets, whatever the caller asked.
  const LONG style = ::GetWindowLongW(box.GetSafeHwnd(), GWL_STYLE);
  EXPECT_EQ(style & 0x3, CBS_DROPDOWNLIST);
  EXPECT_NE(style & CBS_OWNERDRAWVARIABLE, 0);
  EXPECT_NE(style & CBS_HASSTRINGS, 0);
}

#endif
