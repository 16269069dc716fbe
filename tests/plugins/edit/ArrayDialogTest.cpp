// The array dialog under Wine, opened by its command string "Kv_Array" with the selection, the
// points and the angles typed through the real prompts: refused fields keep the dialog open and
// write nothing; the polar page corrects its values as it is left; the picture follows the page's
// values; OK makes the copies, measured against translations and turns computed here.
#if defined(_WIN32)

#  include "plugins/edit/win/CKvArrayDialog.h"
#  include "plugins/edit/win/CKvRectArrayDialog.h"
#  include "plugins/edit/win/CKvRotingArrayDialog.h"
#  include "tests/plugins/edit/ModifyCommandsFixture.h"

#  include "control/api/Tarvo.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

#  include <algorithm>
#  include <cmath>
#  include <numbers>
#  include <vector>

namespace {

using afx::test::ModalScript;

// Each test registers a callback for the dialog's template and then runs the command. The callback
// works the controls while the dialog is open, and the input scripted in Run() answers the prompts
// its pick buttons raise, so the script must list its answers in the order of the clicks.
class ArrayDialogTest : public ModifyCommandsFixture {
 protected:
  void SetUp() override {
    ModifyCommandsFixture::SetUp();
    // Type 0 opens the dialog on the rectangular page, whatever page was stored before; the polar
    // test overrides it.
    Tarvo::SetProfileInt(u"Type", 0, CKvArrayDialog::kSection);
  }
  // The cast is unchecked; it holds because the callbacks are registered for
  // CKvArrayDialog::kTemplate.
  static CKvArrayDialog& Array(CDialog& dlg) { return static_cast<CKvArrayDialog&>(dlg); }
  static CString Text(CWnd& wnd, int id) {
    CString text;
    wnd.GetDlgItemText(id, text);
    return text;
  }
  static bool Enabled(CWnd& wnd, int id) { return ::IsWindowEnabled(::GetDlgItem(wnd.GetSafeHwnd(), id)) != FALSE; }
  //! The field typed and left, as the user tabs out of it.
  static void TypeAndLeave(CWnd& page, int id, PCXSTR text) {
    // Setting the text alone stands for a field still being edited; tests that want no correction
    // yet use setText by itself.
    ModalScript::setText(page, id, text);
    // SendMessage returns only after the page has handled the lost focus, so the corrected values
    // can be read on the next line.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(::GetDlgItem(page.GetSafeHwnd(), id)));
  }
  //! The mean column of the picture's dark pixels (the items) from its middle, in pixels; the frame
  //! is left out. NaN when the picture shows no item.
  static double DarkOffsetFromMiddle(CKvArrayDialog& dlg, int* count = nullptr) {
    BITMAP size{};
    HBITMAP bitmap = static_cast<HBITMAP>(dlg.preview().GetSafeHandle());
    // Without a bitmap the result is NaN and `count` stays untouched. Comparisons with NaN are
    // false, so a caller's EXPECT_GT or EXPECT_LT fails instead of passing by chance.
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof size, &size) == 0) {
      return std::nan("");
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.bmWidth;
    // A negative height asks for rows from the top down, so y * width + x addresses a pixel
    // directly.
    info.bmiHeader.biHeight = -size.bmHeight;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, so the vector holds exactly width x height
    // values.
    info.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.bmWidth) * size.bmHeight);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, size.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    double sum = 0;
    int dark = 0;
    // Starting at 1 and stopping one short skips the outermost pixels, where the frame is.
    for (int y = 1; y < size.bmHeight - 1; ++y) {
      for (int x = 1; x < size.bmWidth - 1; ++x) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size.bmWidth + x];
        // A pixel counts as dark only when all three channels are below 100, so a strong single
        // colour does not count.
        if ((p & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && ((p >> 16) & 0xFF) < 100) {
          // Columns left of the middle add negative amounts, so the sign of the mean tells which
          // side the items lie on.
          sum += x - size.bmWidth / 2.0;
          ++dark;
        }
      }
    }
    if (count != nullptr) {
      *count = dark;
    }
    return dark > 0 ? sum / dark : std::nan("");
  }
  //! Every line's (start, end) after the first `skip`, sorted.
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> LinesAfter(std::size_t skip) const {
    // The pairs keep the order in which EntitiesOf lists the lines. The polar test relies on that
    // when it reads copy k at index k - 1.
    std::vector<std::pair<KcGePoint3d, KcGePoint3d>> out;
    const std::vector<KcDbObjectId> ids = EntitiesOf<KcDbLine>();
    for (std::size_t i = skip; i < ids.size(); ++i) {
      KcDbObjectPointer<KcDbLine> line(ids[i], KcDb::kForRead);
      out.emplace_back(line->startPoint(), line->endPoint());
    }
    return out;
  }
  // Compares x and y to within 1e-9 and leaves z out.
  static bool Near(const KcGePoint3d& a, double x, double y) {
    return std::abs(a.x - x) < 1e-9 && std::abs(a.y - y) < 1e-9;
  }
};

// Takes one dialog through a selection, live picture changes, a refused OK and an accepted OK, all
// inside a single callback.
TEST_F(ArrayDialogTest, RefusedFieldsKeepItOpenAndOkCopiesTheGrid) {
  AddLine(100, 100, 140, 100);
  AddLine(100, 100, 100, 130);
  // A marker value: if the refused OK stored its fields, it would be overwritten.
  Tarvo::SetProfileString(u"m_sCol", u"unset", CKvRectArrayDialog::kSection);
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"列数据输入不正确！", MB_OK, IDOK);
  ModalScript dialogs;
  dialogs.expect(CKvArrayDialog::kTemplate, [](CDialog& dlg) {
    CKvArrayDialog& array = Array(dlg);
    CWnd& rect = *array.rectPage();
    // The opening text and the text after a selection are worded differently, so the two checks
    // are not the same string with another number.
    EXPECT_EQ(Text(dlg, CKvArrayDialog::kTip), CString(u"已经选择 0 个对象"));
    EXPECT_FALSE(Enabled(dlg, CKvArrayDialog::kArrayOk));
    EXPECT_TRUE(rect.IsWindowVisible());
    EXPECT_FALSE(array.polarPage()->IsWindowVisible());
    EXPECT_EQ(Text(rect, CKvRectArrayDialog::kRows), CString(u"5")) << "the profile's defaults";

    // The selection runs inside this click: the script's two corners and the empty Enter are used
    // up before the next line.
    ModalScript::click(dlg, CKvArrayDialog::kPickObjects);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "back after the selection";
    EXPECT_EQ(Text(dlg, CKvArrayDialog::kTip), CString(u"已选择 2 个对象"));
    EXPECT_TRUE(Enabled(dlg, CKvArrayDialog::kArrayOk));

    // The picture follows the page: columns to the right, then to the left, and more cells.
    TypeAndLeave(rect, CKvRectArrayDialog::kRows, u"1");
    TypeAndLeave(rect, CKvRectArrayDialog::kColumns, u"3");
    int single = 0, grid = 0;
    // One row of three columns spreads to the right of the middle, so the mean lies right of it; a
    // negative column offset then mirrors the row to the left.
    EXPECT_GT(DarkOffsetFromMiddle(array, &single), 5);
    TypeAndLeave(rect, CKvRectArrayDialog::kColumnOffset, u"-20");
    EXPECT_LT(DarkOffsetFromMiddle(array), -5);
    TypeAndLeave(rect, CKvRectArrayDialog::kRows, u"3");
    DarkOffsetFromMiddle(array, &grid);
    // Three rows of three columns hold nine items against three, so the dark area should roughly
    // triple; asking for more than double leaves room for pixel effects.
    EXPECT_GT(grid, 2 * single);

    // A number followed by other text is refused. The field is not left first, so it is the OK
    // that meets it.
    ModalScript::setText(rect, CKvRectArrayDialog::kColumns, u"2列");
    ModalScript::click(dlg, CKvArrayDialog::kArrayOk);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "a refused field keeps the dialog open";
    EXPECT_EQ(Text(rect, CKvRectArrayDialog::kColumns), CString(u"2列")) << "with the input in place";
    EXPECT_EQ(Tarvo::GetProfileStringW(u"m_sCol", u"", CKvRectArrayDialog::kSection), CString(u"unset"))
        << "a refused field writes nothing";
    ModalScript::setText(rect, CKvRectArrayDialog::kColumns, u"2");
    ModalScript::setText(rect, CKvRectArrayDialog::kRowOffset, u"10");
    ModalScript::setText(rect, CKvRectArrayDialog::kColumnOffset, u"20");
    ModalScript::setText(rect, CKvRectArrayDialog::kAngle, u"0");
    // The rows are still the 3 typed for the picture, so this OK makes a grid of 3 rows and 2
    // columns.
    ModalScript::click(dlg, CKvArrayDialog::kArrayOk);
  });
  ASSERT_TRUE(Run(u"Kv_Array", [](KvScriptedInput& s) { s.Type(u"1,1").Type(u"399,299").Type(u""); }));
  // Nothing pending means the one expected message did appear; it belongs to the refused OK.
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(dialogs.seen().size(), 1u);

  // Five copies of each line, translated only, by (20, 0), (0, 10), (20, 10), (0, 20) and (20, 20).
  const auto copies = LinesAfter(2);
  // Six cells less the original make five copies, each of two lines.
  ASSERT_EQ(copies.size(), 10u);
  for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{20, 0}, {0, 10}, {20, 10}, {0, 20}, {20, 20}}) {
    for (const auto& [ex, ey] : std::vector<std::pair<double, double>>{{140, 100}, {100, 130}}) {
      // Searches all copies, so the test does not depend on the order in which the cells are made.
      const bool found = std::any_of(copies.begin(), copies.end(), [&](const auto& c) {
        return Near(c.first, 100 + dx, 100 + dy) && Near(c.second, ex + dx, ey + dy);
      });
      EXPECT_TRUE(found) << "copy by (" << dx << ", " << dy << ") of the line to (" << ex << ", " << ey << ")";
    }
  }
  // Only the accepted OK replaced the marker.
  EXPECT_EQ(Tarvo::GetProfileStringW(u"m_sCol", u"", CKvRectArrayDialog::kSection), CString(u"2"));
  EXPECT_EQ(Tarvo::GetProfileStringW(u"m_sColOffset", u"", CKvRectArrayDialog::kSection), CString(u"20"));
  EXPECT_EQ(Tarvo::GetProfileIntW(u"Type", -1, CKvArrayDialog::kSection), 0);
}

// Follows the polar page's three angle methods, where two of count, fill angle and item angle
// determine the third, and then checks the ring that OK makes.
TEST_F(ArrayDialogTest, PolarPageCorrectsItsValuesAndTurnsTheCopiesAboutThePickedCentre) {
  AddLine(120, 100, 140, 100);
  // The stored values choose the page, the method and the rotate box the dialog opens with: here
  // the polar page, method 1 and no turning.
  Tarvo::SetProfileInt(u"Type", 1, CKvArrayDialog::kSection);
  Tarvo::SetProfileInt(u"CobmBoxIndex", 1, CKvArrayDialog::kSection);
  Tarvo::SetProfileInt(u"IsCopyObj", 0, CKvArrayDialog::kSection);
  afx::test::MessageBoxScript boxes;
  // All three messages must come up during the callback, or boxes.pending() is not zero at the
  // end.
  boxes.expect(u"[对象间隔角度]输入无效", MB_OK, IDOK);
  boxes.expect(u"[对象间隔角度]输入无效", MB_OK, IDOK);
  boxes.expect(u"输入无效", MB_OK, IDOK);
  ModalScript dialogs;
  dialogs.expect(CKvArrayDialog::kTemplate, [](CDialog& dlg) {
    CKvArrayDialog& array = Array(dlg);
    CKvRotingArrayDialog& polar = *array.polarPage();
    EXPECT_TRUE(polar.IsWindowVisible());
    EXPECT_FALSE(Enabled(polar, CKvRotingArrayDialog::kFill)) << "method 1 takes count and item angle";
    EXPECT_TRUE(Enabled(polar, CKvRotingArrayDialog::kItem));
    ModalScript::click(dlg, CKvArrayDialog::kPickObjects);
    ModalScript::click(polar, CKvRotingArrayDialog::kPickCentre);
    // The centre comes from the script's last entry, "100,100", and is shown with three decimals.
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kX), CString(u"100.000"));
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kY), CString(u"100.000"));

    ModalScript::setText(polar, CKvRotingArrayDialog::kFill, u"360");
    ModalScript::setText(polar, CKvRotingArrayDialog::kCount, u"5");
    // Five items at 100 degrees would need 500, more than a full turn, so the item angle is cut to
    // 360 / 5 = 72 and the fill angle stays 360.
    TypeAndLeave(polar, CKvRotingArrayDialog::kItem, u"100");
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kItem), CString(u"72"));
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kFill), CString(u"360"));
    // 5 x 60 = 300 fits in a turn, so the typed angle stands and the fill angle follows it.
    TypeAndLeave(polar, CKvRotingArrayDialog::kItem, u"60");
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kFill), CString(u"300")) << "no message";

    // More items than degrees, then the method that divides by the item angle: nothing divided.
    ModalScript::selectCombo(polar, CKvRotingArrayDialog::kMethod, 0);
    // The fill angle is still 300 and angles are whole degrees, so 300 / 400 comes out as 0.
    TypeAndLeave(polar, CKvRotingArrayDialog::kCount, u"400");
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kItem), CString(u"0"));
    ModalScript::selectCombo(polar, CKvRotingArrayDialog::kMethod, 2);
    // With an item angle of 0 there is no count to derive, so the typed 400 stays.
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kCount), CString(u"400"));

    // Method 0 derives the item angle from the count and the fill angle.
    ModalScript::selectCombo(polar, CKvRotingArrayDialog::kMethod, 0);
    ModalScript::setText(polar, CKvRotingArrayDialog::kCount, u"4");
    TypeAndLeave(polar, CKvRotingArrayDialog::kFill, u"360");
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kItem), CString(u"90"));
    ModalScript::check(polar, CKvRotingArrayDialog::kRotate, BST_CHECKED);
    ModalScript::click(polar, CKvRotingArrayDialog::kRotate);
    // Enter takes the place of a click on OK.
    ModalScript::pressKey(VK_RETURN);
  });
  // The first three entries answer the object selection, the fourth the pick of the centre, in the
  // order of the clicks above.
  ASSERT_TRUE(Run(u"Kv_Array", [](KvScriptedInput& s) {
    s.Type(u"110,90").Type(u"150,110").Type(u"");
    s.Type(u"100,100");
  }));
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_FALSE(dialogs.seen().empty());

  // Three copies turned clockwise by 90, 180 and 270 degrees about (100, 100), turning with the ring.
  const auto copies = LinesAfter(1);
  // The count of 4 includes the original, so three lines are new.
  ASSERT_EQ(copies.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    // A negative angle turns clockwise. For k = 1 the start (120, 100) goes to (100, 80).
    const double a = -k * std::numbers::pi / 2;
    const auto turn = [a](double x, double y) {
      return std::pair{100 + (x - 100) * std::cos(a) - (y - 100) * std::sin(a),
                       100 + (x - 100) * std::sin(a) + (y - 100) * std::cos(a)};
    };
    const auto [sx, sy] = turn(120, 100);
    const auto [ex, ey] = turn(140, 100);
    EXPECT_TRUE(Near(copies[static_cast<std::size_t>(k - 1)].first, sx, sy)) << k;
    EXPECT_TRUE(Near(copies[static_cast<std::size_t>(k - 1)].second, ex, ey)) << k;
  }
  EXPECT_EQ(Tarvo::GetProfileIntW(u"Type", -1, CKvArrayDialog::kSection), 1);
  EXPECT_EQ(Tarvo::GetProfileIntW(u"ObjSum", -1, CKvArrayDialog::kSection), 4);
  EXPECT_EQ(Tarvo::GetProfileIntW(u"IntervalAngle", -1, CKvArrayDialog::kSection), 90);
  EXPECT_EQ(Tarvo::GetProfileIntW(u"HatchAngle", -1, CKvArrayDialog::kSection), 360);
  // The method stored is the last one chosen, 0, not the 1 the dialog opened with; likewise the
  // rotate flag below was 0 and is now 1.
  EXPECT_EQ(Tarvo::GetProfileIntW(u"CobmBoxIndex", -1, CKvArrayDialog::kSection), 0);
  EXPECT_EQ(Tarvo::GetProfileIntW(u"IsCopyObj", -1, CKvArrayDialog::kSection), 1);
}

// Works the pick buttons of both pages, ending one pick on each with Escape, then leaves by Cancel
// with no objects chosen.
TEST_F(ArrayDialogTest, PicksFillThePagesFieldsAndCancelCopiesNothing) {
  AddLine(120, 100, 140, 100);
  ModalScript dialogs;
  dialogs.expect(CKvArrayDialog::kTemplate, [](CDialog& dlg) {
    CKvArrayDialog& array = Array(dlg);
    CWnd& rect = *array.rectPage();
    // One pick of two corners fills both offsets, signs kept: from (0, 0) to (30, -20) gives 30
    // for the columns and -20 for the rows.
    ModalScript::click(rect, CKvRectArrayDialog::kPickCell);
    EXPECT_EQ(Text(rect, CKvRectArrayDialog::kColumnOffset), CString(u"30.0000"));
    EXPECT_EQ(Text(rect, CKvRectArrayDialog::kRowOffset), CString(u"-20.0000"));
    ModalScript::click(rect, CKvRectArrayDialog::kPickRowOffset);
    EXPECT_EQ(Text(rect, CKvRectArrayDialog::kRowOffset), CString(u"12.5000"));
    ModalScript::click(rect, CKvRectArrayDialog::kPickAngle);
    EXPECT_EQ(Text(rect, CKvRectArrayDialog::kAngle), CString(u"45.0000"));
    ModalScript::click(rect, CKvRectArrayDialog::kPickColumnOffset);
    EXPECT_EQ(Text(rect, CKvRectArrayDialog::kColumnOffset), CString(u"30.0000")) << "a cancelled pick keeps it";

    ModalScript::click(dlg, CKvArrayDialog::kPolarRadio);
    CKvRotingArrayDialog& polar = *array.polarPage();
    EXPECT_TRUE(polar.IsWindowVisible());
    EXPECT_FALSE(rect.IsWindowVisible());
    // Method 0 takes the fill angle; under method 1 that field is disabled, as the polar test
    // shows.
    ModalScript::selectCombo(polar, CKvRotingArrayDialog::kMethod, 0);
    ModalScript::click(polar, CKvRotingArrayDialog::kPickFill);
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kFill), CString(u"90"));
    ModalScript::click(polar, CKvRotingArrayDialog::kPickFill);
    // This differs from the offsets on the other page, where a cancelled pick leaves the field
    // alone.
    EXPECT_EQ(Text(polar, CKvRotingArrayDialog::kFill), CString(u"0")) << "a cancelled angle writes 0";

    ModalScript::pressKey(VK_RETURN);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "no objects: OK is off and Enter does nothing";
    ModalScript::click(dlg, IDCANCEL);
  });
  ASSERT_TRUE(Run(u"Kv_Array", [](KvScriptedInput& s) {
    // One answer for each pick: cell, row offset, angle, column offset (cancelled), fill angle,
    // fill angle again (cancelled).
    s.Type(u"0,0").Type(u"30,-20");
    s.Type(u"12.5");
    s.Type(u"45");
    s.Esc();
    s.Type(u"90");
    s.Esc();
  }));
  EXPECT_EQ(LinesAfter(1).size(), 0u);
  EXPECT_EQ(Tarvo::GetProfileStringW(u"m_sColOffset", u"none", CKvRectArrayDialog::kSection), CString(u"none"))
      << "fields are remembered only by an OK that takes them";
  // SetUp() stored 0, so the 1 was written by this dialog although it was cancelled.
  EXPECT_EQ(Tarvo::GetProfileIntW(u"Type", -1, CKvArrayDialog::kSection), 1) << "the type the dialog ended with";
}

}  // namespace

#endif
