// The lineweight dialog under Wine, opened modally as its command will open it: the row of the
// current lineweight, the slider from the control's display scale, the pictures' rows, and what OK
// and Cancel write.
#if defined(_WIN32)

#  include "plugins/edit/win/CLineWdithDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "control/api/Tarvo.h"

#  include "drawing/editor/KvxDbgUtils.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <commctrl.h>
#  include <windows.h>

#  include <cstdint>
#  include <vector>

namespace {

using afx::test::ModalScript;

//! The rows of a picture that hold black pixels across the whole width.
std::vector<int> BlackRows(HBITMAP bitmap, const RECT& area) {
  // Copies the area into a bitmap of its own and reads that back as 32-bit pixels. The given
  // bitmap gets selected into a DC here, and GDI allows a bitmap in one DC at a time, so the
  // caller must have deselected it first. The result counts rows from the top of the area, not of
  // the bitmap.
  const int width = area.right - area.left, height = area.bottom - area.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height asks for a top-down DIB, so index y * width + x counts from the top row.
  // With a positive height the rows would come back upside down and row 5 of 12 would be reported
  // as row 6.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  // Made from the screen DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
  // compatible with that would lose the colours.
  HBITMAP part = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldPart = ::SelectObject(memory, part);
  HDC source = ::CreateCompatibleDC(screen);
  HGDIOBJ oldSource = ::SelectObject(source, bitmap);
  ::BitBlt(memory, 0, 0, width, height, source, area.left, area.top, SRCCOPY);
  ::SelectObject(source, oldSource);
  ::DeleteDC(source);
  ::SelectObject(memory, oldPart);
  ::GetDIBits(memory, part, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ::DeleteObject(part);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  std::vector<int> rows;
  for (int y = 0; y < height; ++y) {
    bool black = true;
    for (int x = 0; x < width; ++x) {
      // The mask drops the fourth byte, which carries no colour in this format. One pixel that is
      // not black clears the flag for its whole row.
      black = black && (pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu) == 0;
    }
    if (black) {
      rows.push_back(y);
    }
  }
  return rows;
}

// Both ends are included: Range(1, 10) gives ten rows, and a last below first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) {
    out.push_back(i);
  }
  return out;
}

//! The black rows of a row's picture, drawn out of the dialog's image list.
std::vector<int> PictureRows(CLineWdithDialog& dlg, int row) {
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP copy = ::CreateCompatibleBitmap(screen, CLineWdithDialog::kPictureWidth, CLineWdithDialog::kPictureHeight);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(memory, copy);
  const bool drawn = ImageList_Draw(dlg.images().GetSafeHandle(), row, memory, 0, 0, ILD_NORMAL) != FALSE;
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // The copy has left the memory DC by now, as BlackRows needs. A failed draw gives the row -1,
  // which no picture can have, so it can't pass for a picture without black rows.
  std::vector<int> rows =
      drawn ? BlackRows(copy, RECT{0, 0, CLineWdithDialog::kPictureWidth, CLineWdithDialog::kPictureHeight})
            : std::vector<int>{-1};
  ::DeleteObject(copy);
  return rows;
}

class LineWdithDialogTest : public EditPluginFixture {
 protected:
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  static int Slider(CWnd& dlg) {
    return static_cast<int>(dlg.SendDlgItemMessage(CLineWdithDialog::kSlider, TBM_GETPOS, 0, 0));
  }
  static int Selected(CWnd& dlg) {
    return static_cast<int>(dlg.SendDlgItemMessage(CLineWdithDialog::kList, LB_GETCURSEL, 0, 0));
  }
  static std::int32_t Variable(PCXSTR name) {
    // Starts at a value that none of the tests expects, so a read that leaves it untouched fails
    // the comparison.
    std::int32_t value = 99;
    KvxDbgUtils::getSysVar(name, value);
    return value;
  }
};

}  // namespace

TEST_F(LineWdithDialogTest, PicturesDrawTheirWidthAcrossThePicture) {
  struct Case {
    int pixels;
    std::vector<int> rows;
  };
  // The expected bands start at row 6 - pixels / 2: 2 pixels fill rows 5 and 6, and 10 fill rows 1
  // to 10. Zero still draws one row, and 42 is cut to the 12 rows of the picture.
  const Case cases[] = {{0, {6}}, {1, {6}}, {2, {5, 6}}, {10, Range(1, 10)}, {42, Range(0, 11)}};
  for (const Case& c : cases) {
    CBitmap picture;
    makeWeightBitmap(c.pixels, picture, nullptr);
    EXPECT_EQ(BlackRows(static_cast<HBITMAP>(picture.GetSafeHandle()), RECT{0, 0, 40, 12}), c.rows) << c.pixels;
  }
}

TEST_F(LineWdithDialogTest, TheCurrentWeightsRowAndTheScaleOnTheSlider) {
  ASSERT_EQ(KvxDbgUtils::setSysVar(u"CELWEIGHT", std::int32_t{25}), 0);
  Tarvo::SetShowWeightScale(Tarvo::GetCurOcxHandle(), 0.05);
  ModalScript dialogs;
  dialogs.expect(CLineWdithDialog::kTemplate, [](CDialog& dialog) {
    auto& dlg = static_cast<CLineWdithDialog&>(dialog);
    EXPECT_EQ(Selected(dlg), 10);
    EXPECT_EQ(Text(dlg, CLineWdithDialog::kCurrent), CString(u"0.25 毫米"));
    EXPECT_EQ(dlg.rowText(2), CString(u"默认"));
    // The slider counts thousandths of the scale, so 0.05 stands at 50.
    EXPECT_EQ(Slider(dlg), 50);
    // At 0.05: 0.25 mm is one pixel (1.25), 2.11 mm a band of rows 1 to 10, ByLayer one pixel.
    EXPECT_EQ(PictureRows(dlg, 10), std::vector<int>{6});
    EXPECT_EQ(PictureRows(dlg, 26), Range(1, 10));
    EXPECT_EQ(PictureRows(dlg, 0), std::vector<int>{6});
    // Released at 200: the pictures at 0.2, 2.11 mm covering every row; the drawing unchanged.
    dlg.SendDlgItemMessage(CLineWdithDialog::kSlider, TBM_SETPOS, TRUE, 200);
    // TBM_SETPOS moves the thumb without telling the parent, so the release notice is built by
    // hand and sent to the dialog as the control would send it. At 0.2 the 2.11 mm row comes to 42
    // pixels, more than the picture's 12 rows.
    NMHDR notice{dlg.GetDlgItem(CLineWdithDialog::kSlider)->GetSafeHwnd(), CLineWdithDialog::kSlider,
                 static_cast<UINT>(NM_RELEASEDCAPTURE)};
    dlg.SendMessage(WM_NOTIFY, CLineWdithDialog::kSlider, reinterpret_cast<LPARAM>(&notice));
    EXPECT_EQ(PictureRows(dlg, 26), Range(0, 11));
    ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_EQ(CLineWdithDialog().DoModal(), IDCANCEL);
  // Both values are still those set before the dialog opened, although the slider was moved to 200
  // and the pictures were redrawn.
  EXPECT_EQ(Variable(u"CELWEIGHT"), 25);
  EXPECT_DOUBLE_EQ(Tarvo::GetShowWeightScale(Tarvo::GetCurOcxHandle()), 0.05);
}

TEST_F(LineWdithDialogTest, OkWritesTheRowTheSlidersScaleAndTheSwitch) {
  struct Case {
    std::int32_t current;
    double scale;
    int row;
    int slider;
    double written;
    std::int32_t weight;
  };
  // A weight not in the list selects ByLayer with no label; scales beyond the slider's ends are
  // written as its ends even when it was not moved.
  const Case cases[] = {{7, 0.0004, 0, 1, 0.001, -1}, {25, 0.5, 1, 200, 0.2, -2}};
  for (const Case& c : cases) {
    ASSERT_EQ(KvxDbgUtils::setSysVar(u"CELWEIGHT", c.current), 0);
    Tarvo::SetShowWeightScale(Tarvo::GetCurOcxHandle(), c.scale);
    // Switched off first, so that the 1 read from LWDISPLAY after OK can only come from the
    // checked box.
    Tarvo::SetIsShowWeight(Tarvo::GetCurOcxHandle(), 0);
    ModalScript dialogs;
    // Capturing by reference works because DoModal runs the handler and returns within the same
    // pass of the loop, while c is still alive.
    dialogs.expect(CLineWdithDialog::kTemplate, [&](CDialog& dlg) {
      if (c.current == 7) {
        EXPECT_EQ(Selected(dlg), 0);
        EXPECT_EQ(Text(dlg, CLineWdithDialog::kCurrent), CString());
      }
      EXPECT_EQ(Slider(dlg), c.slider);
      dlg.SendDlgItemMessage(CLineWdithDialog::kList, LB_SETCURSEL, static_cast<WPARAM>(c.row), 0);
      ModalScript::check(dlg, CLineWdithDialog::kShow, BST_CHECKED);
      ModalScript::click(dlg, IDOK);
    });
    EXPECT_EQ(CLineWdithDialog().DoModal(), IDOK);
    EXPECT_EQ(Variable(u"CELWEIGHT"), c.weight);
    EXPECT_DOUBLE_EQ(Tarvo::GetShowWeightScale(Tarvo::GetCurOcxHandle()), c.written);
    EXPECT_EQ(Variable(u"LWDISPLAY"), 1);
  }

  // No row chosen: the message, the dialog stays, nothing written.
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"线宽数据选择不对", MB_OK, IDOK);
  ModalScript dialogs;
  dialogs.expect(CLineWdithDialog::kTemplate, [](CDialog& dlg) {
    // An index of -1 clears the selection of a list box, which leaves OK with no row to write.
    dlg.SendDlgItemMessage(CLineWdithDialog::kList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ModalScript::click(dlg, IDOK);
    // The window must outlive the refused OK, since the Cancel that follows is what ends the modal
    // loop and gives DoModal its result.
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_EQ(CLineWdithDialog().DoModal(), IDCANCEL);
  EXPECT_EQ(boxes.pending(), 0u);
  // The value is the one written by the last case above, row 1, so neither the refused OK nor the
  // Cancel changed it.
  EXPECT_EQ(Variable(u"CELWEIGHT"), -2);
}

#endif  // defined(_WIN32)
