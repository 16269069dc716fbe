// The small controls under Wine: check-box CButtonST buttons toggle on each click and the parent still
// hears BN_CLICKED; a checked button and a picture with a transparent colour are checked by pixels;
// CListBoxST rows draw the picture of their image index (pixel probes).
#include "afx/stctrl/BtnST.h"
#include "afx/stctrl/ListBoxST.h"

#include "afx/win/afxdlg.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

#include "afx/test/win/UiFixture.h"

#include "data/ids.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each handler appends its control's id to clicks, so the vector keeps both the number and the
// order of the BN_CLICKED notifications that reach the dialog.
class CToggleDlg : public CDialog {
 public:
  CToggleDlg() : CDialog(IDD_TOGGLES) {}
  CButtonST bold, italic, close;
  std::vector<int> clicks;
  void DoDataExchange(CDataExchange* dx) override {
    // Data exchange binds the members to the dialog's windows, so the three buttons can be used
    // only after Create has succeeded.
    DDX_Control(dx, IDC_BOLD, bold);
    DDX_Control(dx, IDC_ITALIC, italic);
    DDX_Control(dx, IDC_CLOSE, close);
  }
  afx_msg void OnBold() { clicks.push_back(IDC_BOLD); }
  afx_msg void OnItalic() { clicks.push_back(IDC_ITALIC); }
  afx_msg void OnClose() { clicks.push_back(IDC_CLOSE); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CToggleDlg, CDialog)
ON_BN_CLICKED(IDC_BOLD, OnBold)
ON_BN_CLICKED(IDC_ITALIC, OnItalic)
ON_BN_CLICKED(IDC_CLOSE, OnClose)
END_MESSAGE_MAP()

// The control's own drawing into a memory DC of its client size.
void Render(CWnd& ctl, CDibDC& dc) {
  CRect r;
  ctl.GetClientRect(&r);
  // A failed ASSERT returns from this helper only; the calling test runs on and its pixel checks
  // then fail as well.
  ASSERT_TRUE(dc.Create(r.Width(), r.Height()));
  // No expectation uses this colour, so a pixel the control leaves unpainted cannot pass for a
  // painted one.
  dc.FillSolidRect(0, 0, r.Width(), r.Height(), RGB(1, 2, 3));
  // The control is asked directly to draw its client area into dc, so the result does not depend
  // on what is visible on the screen.
  ctl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
  ::GdiFlush();
}

constexpr COLORREF kOut = RGB(250, 250, 200), kIn = RGB(200, 250, 250);

TEST(ButtonST, CheckBoxButtonsToggleAndTheParentHearsEachClick) {
  afx::test::UiFixture ui;
  CToggleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TOGGLES, &ui.host()));
  EXPECT_TRUE(dlg.bold.IsCheckBox());
  EXPECT_TRUE(dlg.italic.IsCheckBox());
  EXPECT_FALSE(dlg.close.IsCheckBox());
  // The check-box type can no longer be read from the window style, which now says owner-draw;
  // IsCheckBox has to answer from what the control itself keeps.
  EXPECT_EQ(dlg.bold.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  for (CButtonST* b : {&dlg.bold, &dlg.italic, &dlg.close}) {
    // The normal and focused backgrounds get the same colour, so the pixel checks do not depend on
    // which button has the focus.
    b->SetColor(CButtonST::BTNST_COLOR_BK_OUT, kOut);
    b->SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, kOut);
    b->SetColor(CButtonST::BTNST_COLOR_BK_IN, kIn);
  }
  // BM_CLICK acts as a press and release and makes the button notify its parent. Bold is clicked
  // twice (0, 1, 0), italic once (0, 1).
  dlg.bold.SendMessage(BM_CLICK);
  EXPECT_EQ(dlg.bold.GetCheck(), 1);
  EXPECT_EQ(dlg.bold.SendMessage(BM_GETCHECK), 1) << "data exchange reads the same state";
  dlg.italic.SendMessage(BM_CLICK);
  dlg.bold.SendMessage(BM_CLICK);
  dlg.close.SendMessage(BM_CLICK);
  EXPECT_EQ(dlg.bold.GetCheck(), 0);
  EXPECT_EQ(dlg.italic.GetCheck(), 1);
  EXPECT_EQ(dlg.close.GetCheck(), 0) << "a push button does not toggle";
  EXPECT_EQ(dlg.clicks, (std::vector<int>{IDC_BOLD, IDC_ITALIC, IDC_BOLD, IDC_CLOSE}));

  // Checked: the pressed look (sunken border, the "in" background); unchecked and flat: no border.
  CDibDC checked, plain;
  Render(dlg.italic, checked);
  Render(dlg.bold, plain);
  EXPECT_EQ(checked.GetPixel(0, 0), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(checked.GetPixel(3, 3), kIn);
  EXPECT_EQ(plain.GetPixel(0, 0), kOut);
  EXPECT_EQ(plain.GetPixel(3, 3), kOut);
  // SetCheck changes the state without a click; the next rendering shows that drawing follows the
  // state and not the last click.
  dlg.italic.SetCheck(0);
  CDibDC unchecked;
  Render(dlg.italic, unchecked);
  EXPECT_EQ(unchecked.GetPixel(3, 3), kOut);
  dlg.DestroyWindow();
}

// A tooltip window of this thread that holds a tool.
BOOL CALLBACK MatchToolTip(HWND h, LPARAM out) {
  wchar_t name[64] = {};
  ::GetClassNameW(h, name, 64);
  // Returning TRUE goes on to the next window. Tooltip windows without tools are passed over,
  // since they have no text to ask for.
  if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0 || ::SendMessageW(h, TTM_GETTOOLCOUNT, 0, 0) == 0) return TRUE;
  *reinterpret_cast<HWND*>(out) = h;
  // FALSE ends the enumeration, so the caller gets the first match; with no match its handle keeps
  // its initial null.
  return FALSE;
}

TEST(ButtonST, PictureIsCentredWithItsTransparentColourLeftOut) {
  afx::test::UiFixture ui;
  CToggleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_TOGGLES, &ui.host()));
  // Without a caption the picture is the only content, so it is centred in the whole client area.
  dlg.close.SetWindowText(u"");
  dlg.close.SetColor(CButtonST::BTNST_COLOR_BK_OUT, kOut);
  dlg.close.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, kOut);
  // 8 x 8: pure green around a red 4 x 4 square.
  CDibDC picture;
  ASSERT_TRUE(picture.Create(8, 8));
  picture.FillSolidRect(0, 0, 8, 8, RGB(0, 255, 0));
  picture.FillSolidRect(2, 2, 4, 4, RGB(255, 0, 0));
  ::GdiFlush();
  // This is the bitmap selected into picture's DC, not a new one, which is why the drawing above
  // is flushed before it is used.
  HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(picture.m_hDC, OBJ_BITMAP));
  EXPECT_EQ(dlg.close.SetBitmaps(bitmap, RGB(0, 255, 0)), static_cast<DWORD>(CButtonST::BTNST_OK));
  // A resource id that cannot be loaded is reported by the return value. The valid bitmap is set
  // again afterwards, so the drawing below does not depend on what the failed call left behind.
  EXPECT_EQ(dlg.close.SetBitmaps(9999u, RGB(0, 255, 0)), static_cast<DWORD>(CButtonST::BTNST_INVALIDRESOURCE));
  EXPECT_EQ(dlg.close.SetBitmaps(bitmap, RGB(0, 255, 0)), static_cast<DWORD>(CButtonST::BTNST_OK));
  EXPECT_EQ(dlg.close.SetColor(CButtonST::BTNST_MAX_COLORS, 0), static_cast<DWORD>(CButtonST::BTNST_INVALIDINDEX));
  CDibDC dc;
  Render(dlg.close, dc);
  // Top left corner of the centred picture: a client width of 60 would give x0 = (60 - 8) / 2 =
  // 26. Offset 3 then falls in the red square (2 to 5) and offset 1 in the green frame.
  const int x0 = (dc.Width() - 8) / 2, y0 = (dc.Height() - 8) / 2;
  EXPECT_EQ(dc.GetPixel(x0 + 3, y0 + 3), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(x0 + 1, y0 + 1), kOut) << "transparent pixels show the background";
  // The whole client area is searched, so green left anywhere, not just at the probed pixel, fails
  // the test.
  int green = 0;
  for (int y = 0; y < dc.Height(); ++y) {
    for (int x = 0; x < dc.Width(); ++x) green += dc.GetPixel(x, y) == RGB(0, 255, 0);
  }
  EXPECT_EQ(green, 0);

  dlg.close.SetTooltipText(u"关闭");
  HWND tip = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &MatchToolTip, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  wchar_t text[80] = {};
  TOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = dlg.m_hWnd;
  // A tool is looked up by the pair hwnd and uId: here the dialog as owner and the button's window
  // handle as id.
  ti.uId = reinterpret_cast<UINT_PTR>(dlg.close.m_hWnd);
  ti.lpszText = text;
  ::SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(CString(afx::U(text)), CString(u"关闭"));
  dlg.DestroyWindow();
}

// --- CListBoxST.

class CParentWnd : public CWnd {};

// Three 16 x 16 images: red, green, blue.
void FillImages(CImageList& images) {
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 0, 4));
  std::vector<DWORD> bits(48 * 16);
  for (int y = 0; y < 16; ++y) {
    // Pixels are 0xAARRGGBB with full alpha. Columns 0 to 15 are red, 16 to 31 green and 32 to 47
    // blue.
    for (int x = 0; x < 48; ++x) bits[y * 48 + x] = x < 16 ? 0xFFFF0000u : x < 32 ? 0xFF00FF00u : 0xFF0000FFu;
  }
  CBitmap strip;
  ASSERT_TRUE(strip.CreateBitmap(48, 16, 1, 32, bits.data()));
  // Add cuts the strip by the list's image width, 48 / 16 = 3 images, and returns the index of the
  // first one added.
  EXPECT_EQ(images.Add(&strip, static_cast<CBitmap*>(nullptr)), 0);
  EXPECT_EQ(images.GetImageCount(), 3);
}

TEST(ListBoxST, RowsDrawThePictureOfTheirIndex) {
  afx::test::UiFixture ui;
  CParentWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, ui.host().m_hWnd, nullptr));
  CListBoxST list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                          CRect(0, 0, 200, 200), &parent, 700));
  CImageList images;
  FillImages(images);
  list.SetImageList(&images);
  EXPECT_GE(list.GetItemHeight(0), 18) << "at least the picture height + 2";
  list.AddString(u"红", 0);
  list.AddString(u"删", 1);
  list.AddString(u"蓝", 2);
  list.AddString(u"绿", 1);
  // Removing the second row leaves images 0, 2, 1. The row then inserted without an image makes it
  // 0, none, 2, 1, the order that the pixel checks rely on.
  EXPECT_EQ(list.DeleteString(1), 3);
  EXPECT_EQ(list.InsertString(1, u"无"), 1);
  // The starting value is neither -1 nor a valid image index, so the check below proves that
  // GetImage wrote its result.
  int image = 7;
  list.GetImage(1, &image);
  EXPECT_EQ(image, -1);
  list.GetImage(2, &image);
  EXPECT_EQ(image, 2) << "the pictures moved with their rows";
  // An index past the last row also gives -1 and does not leave the previous answer in place.
  list.GetImage(9, &image);
  EXPECT_EQ(image, -1);
  list.SetCurSel(2);

  CDibDC dc;
  Render(list, dc);
  const COLORREF want[] = {RGB(255, 0, 0), ::GetSysColor(COLOR_WINDOW), RGB(0, 0, 255), RGB(0, 255, 0)};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    CRect r;
    ASSERT_NE(list.GetItemRect(row, &r), LB_ERR);
    // Middle of a 16-pixel picture centred in the row: a height of 18 gives top + 1 + 8.
    // Horizontally the picture starts 2 pixels from the left edge, hence 2 + 8 below.
    const int y = r.top + (r.Height() - 16) / 2 + 8;
    EXPECT_EQ(dc.GetPixel(r.left + 2 + 8, y), want[row]);
    // Near the right edge, clear of picture and text, only the row background shows; row 2 was
    // selected above.
    EXPECT_EQ(dc.GetPixel(r.right - 3, y), ::GetSysColor(row == 2 ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  }
  // Rows have pictures when the list is cleared, so a picture that outlived its row would show up
  // in the last check.
  list.SetImage(1, 0);
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  list.GetImage(0, &image);
  EXPECT_EQ(image, -1);
}

}  // namespace
