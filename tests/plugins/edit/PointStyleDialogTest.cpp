// The point style dialog under Wine, opened modally as its command will open it: the picture of the
// current mode highlighted, the size kind from the sign of the size, what its own OK writes, and
// Enter and a size that is no number writing nothing.
#if defined(_WIN32)

#  include "plugins/edit/win/CPointStyleDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "drawing/editor/KvxDbgUtils.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

#  include <cstdint>

namespace {

using afx::test::ModalScript;

class PointStyleDialogTest : public EditPluginFixture {
 protected:
  static void Set(std::int32_t mode, double size) {
    ASSERT_EQ(KvxDbgUtils::setSysVar(u"PDMODE", mode), 0);
    ASSERT_EQ(KvxDbgUtils::setSysVar(u"PDSIZE", size), 0);
  }
  static std::int32_t Mode() {
    std::int32_t mode = -1;
    KvxDbgUtils::getSysVar(u"PDMODE", mode);
    return mode;
  }
  static double Size() {
    double size = -1;
    KvxDbgUtils::getSysVar(u"PDSIZE", size);
    return size;
  }
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  //! The top-left pixel of picture `index` as it shows now: white for a normal picture, black for the
  //! highlighted (inverted) one.
  static COLORREF Corner(CWnd& dlg, int index) {
    HWND picture = ::GetDlgItem(dlg.GetSafeHwnd(), CPointStyleDialog::kFirstPicture + index);
    auto bitmap = reinterpret_cast<HBITMAP>(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const COLORREF pixel = ::GetPixel(memory, 0, 0);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return pixel;
  }
  static int Highlighted(CWnd& dlg) {
    int found = -1, count = 0;
    for (int k = 0; k < CPointStyleDialog::kCount; ++k) {
      if (Corner(dlg, k) == RGB(0, 0, 0)) {
        found = k;
        ++count;
      }
    }
    return count == 1 ? found : -2;
  }
  static void ClickPicture(CWnd& dlg, int index) {
    const int id = CPointStyleDialog::kFirstPicture + index;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
  }
};

}  // namespace

TEST_F(PointStyleDialogTest, TheCurrentModeIsHighlightedAndItsOwnOkWritesBoth) {
  struct Case {
    std::int32_t mode;
    double size;
    int highlighted;
    int kind;  // 1: absolute
    CString text;
    std::int32_t writtenMode;
    double writtenSize;
  };
  const Case cases[] = {{35, 2.5, 8, 1, u"2.500000", 35, 2.5}, {5, -5, 0, 0, u"5.000000", 0, 0}};
  for (const Case& c : cases) {
    Set(c.mode, c.size);
    ModalScript dialogs;
    dialogs.expect(CPointStyleDialog::kTemplate, [&](CDialog& dlg) {
      EXPECT_EQ(Highlighted(dlg), c.highlighted);
      EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), c.kind == 1 ? 4253 : 4252), static_cast<UINT>(BST_CHECKED));
      EXPECT_EQ(Text(dlg, CPointStyleDialog::kSize), c.text);
      ModalScript::click(dlg, CPointStyleDialog::kApply);
    });
    EXPECT_EQ(CPointStyleDialog().DoModal(), IDOK);
    EXPECT_EQ(Mode(), c.writtenMode);
    EXPECT_DOUBLE_EQ(Size(), c.writtenSize);
  }

  // A click moves the highlight (a second click on it changes nothing); minus 3 absolute is 3.
  Set(0, 0);
  ModalScript dialogs;
  dialogs.expect(CPointStyleDialog::kTemplate, [](CDialog& dlg) {
    ClickPicture(dlg, 12);
    ClickPicture(dlg, 12);
    EXPECT_EQ(Highlighted(dlg), 12);
    ModalScript::check(dlg, 4252, BST_UNCHECKED);
    ModalScript::check(dlg, 4253, BST_CHECKED);
    ModalScript::setText(dlg, CPointStyleDialog::kSize, u"-3");
    ModalScript::click(dlg, CPointStyleDialog::kApply);
  });
  EXPECT_EQ(CPointStyleDialog().DoModal(), IDOK);
  EXPECT_EQ(Mode(), 66);
  EXPECT_DOUBLE_EQ(Size(), 3);
}

TEST_F(PointStyleDialogTest, EnterAndASizeThatIsNoNumberWriteNothing) {
  Set(34, 4);
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"点大小必须是个数值", MB_OK, IDOK);
  ModalScript dialogs;
  dialogs.expect(CPointStyleDialog::kTemplate, [](CDialog& dlg) {
    ClickPicture(dlg, 3);
    ModalScript::setText(dlg, CPointStyleDialog::kSize, u"abc");
    ModalScript::click(dlg, CPointStyleDialog::kApply);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "stays open";
    ModalScript::setText(dlg, CPointStyleDialog::kSize, u"9");
    ::SetFocus(::GetDlgItem(dlg.GetSafeHwnd(), CPointStyleDialog::kSize));
    ModalScript::pressKey(VK_RETURN);
  });
  EXPECT_EQ(CPointStyleDialog().DoModal(), IDOK);
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(Mode(), 34);
  EXPECT_DOUBLE_EQ(Size(), 4);
}

#endif  // defined(_WIN32)
