// The block-definition dialog under Wine, opened modally as its command will open it: the refusals of OK
// (no objects, a base point that is no number, no name, No to replacing a block) keep it open with the
// input in place; the remembered mode is preselected; picking the objects through the real selection
// counts them and previews them; OK hands over what the builder needs, and the builder makes the block.
#if defined(_WIN32)

#  include "plugins/edit/CMakeBlock.h"
#  include "plugins/edit/KvEditResources.h"
#  include "plugins/edit/win/CMakeBlockDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "control/api/Tarvo.h"

#  include "drawing/entities/KcDbCircle.h"
#  include "drawing/entities/KcDbLine.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

namespace {

using afx::test::ModalScript;

// Fixture for running the dialog modally. Each test scripts what happens inside the dialog before
// DoModal is called, because DoModal does not return until the script closes the dialog.
class MakeBlockDialogTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    // The dialog keeps these values in the profile, so one test could change the starting state of
    // the next. A ScreenSelect left at 1, for example, would disable the picking that the second
    // test needs.
    Tarvo::SetProfileInt(u"Mode", 0, CMakeBlockDialog::kSection);
    Tarvo::SetProfileInt(u"ScreenSelect", 0, CMakeBlockDialog::kSection);
    Tarvo::SetProfileInt(u"ScreenGetPos", 0, CMakeBlockDialog::kSection);
  }
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  static bool Enabled(CWnd& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), id)) != FALSE; }
};

}  // namespace

TEST_F(MakeBlockDialogTest, RefusalsOfOkKeepTheDialogOpenWithTheInput) {
  // The block has to exist beforehand, or the name Door would raise no question about replacing
  // it.
  kvtest::makeBlock(*Db(), u"Door");
  ModalScript dialogs;
  afx::test::MessageBoxScript boxes;
  // One box for each of the four OK clicks below, in the same order.
  boxes.expect(u"没有为块 Window 选择对象", MB_OK, IDOK);
  boxes.expect(u"插入基点坐标数据不对!", MB_OK, IDOK);
  boxes.expect(u"必须指定块名", MB_OK, IDOK);
  boxes.expect(u"已定义 \"Door\"", MB_YESNO, IDNO);
  dialogs.expect(CMakeBlockDialog::kTemplate, [](CDialog& dlg) {
    EXPECT_EQ(Text(dlg, CMakeBlockDialog::kSelectionLabel), CString(u"未选定对象"));
    ModalScript::setText(dlg, CMakeBlockDialog::kName, u"Window");
    ModalScript::click(dlg, IDOK);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    ModalScript::check(dlg, CMakeBlockDialog::kObjectsOnScreen, BST_CHECKED);
    ModalScript::click(dlg, CMakeBlockDialog::kObjectsOnScreen);
    EXPECT_FALSE(Enabled(dlg, 4100)) << "no picking when the objects come on screen";
    // With the objects left to the screen, OK no longer refuses the empty selection and goes on to
    // the base point.
    ModalScript::setText(dlg, CMakeBlockDialog::kBaseY, u"abc");
    ModalScript::click(dlg, IDOK);
    EXPECT_EQ(Text(dlg, CMakeBlockDialog::kBaseY), CString(u"abc"));
    // A readable number again, so the next refusal can only come from the empty name.
    ModalScript::setText(dlg, CMakeBlockDialog::kBaseY, u"2.5");
    ModalScript::setText(dlg, CMakeBlockDialog::kName, u"");
    ModalScript::click(dlg, IDOK);
    ModalScript::setText(dlg, CMakeBlockDialog::kName, u"Door");
    ModalScript::click(dlg, IDOK);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "No to replacing keeps it open";
    // Ends the modal loop. After four refusals the dialog is still open, and DoModal would
    // otherwise not return.
    ModalScript::click(dlg, IDCANCEL);
  });
  KvEditResources::RunWithResources([] {
    CMakeBlockDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  });
  EXPECT_EQ(boxes.pending(), 0u);
  // SetUp stored 0 and the dialog was cancelled, so the 1 was stored by the click and not by OK.
  EXPECT_EQ(Tarvo::GetProfileIntW(u"ScreenSelect", 0, CMakeBlockDialog::kSection), 1) << "written when clicked";
}

TEST_F(MakeBlockDialogTest, PickedObjectsBecomeTheBlockWithTheRememberedMode) {
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(140, 100, 0)));
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(100, 140, 0)));
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbCircle(KcGePoint3d(120, 120, 0), KcGeVector3d::kZAxis, 10));
  Kv::Regen(Doc()->KcApDoc());
  // Has to come after SetUp, which resets the mode to 0, and before the dialog is built.
  Tarvo::SetProfileInt(u"Mode", 2, CMakeBlockDialog::kSection);

  KvScriptedInput input(Doc());
  // Two corners of a window around all three entities, which lie between 100 and 140 on both axes,
  // then an empty entry to end the selection.
  input.Type(u"1,1").Type(u"399,299").Type(u"");
  input.Install();
  ModalScript dialogs;
  dialogs.expect(CMakeBlockDialog::kTemplate, [](CDialog& dlg) {
    EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), 4078), BST_CHECKED) << "the remembered mode";
    ModalScript::click(dlg, CMakeBlockDialog::kPickObjects);
    EXPECT_TRUE(::IsWindowVisible(dlg.GetSafeHwnd())) << "back after the selection";
    EXPECT_EQ(Text(dlg, CMakeBlockDialog::kSelectionLabel), CString(u"已选择 3 个对象"));
    EXPECT_FALSE(Enabled(dlg, CMakeBlockDialog::kObjectsOnScreen));
    // STM_GETIMAGE returns the bitmap's handle, or 0 while the control holds none.
    EXPECT_NE(::SendDlgItemMessageW(dlg.GetSafeHwnd(), CMakeBlockDialog::kPreview, STM_GETIMAGE, IMAGE_BITMAP, 0), 0)
        << "the preview shows the selection";
    ModalScript::setText(dlg, CMakeBlockDialog::kName, u"Corner");
    ModalScript::setText(dlg, CMakeBlockDialog::kBaseX, u"100");
    ModalScript::setText(dlg, CMakeBlockDialog::kBaseY, u"100");
    ModalScript::click(dlg, IDOK);
  });
  // The results are copied out because the dialog lives only inside the lambda. The -1 is no mode,
  // so a value that was never set shows up below.
  KcArray<KcDbObjectId> ids;
  KcGePoint3d base;
  CString name;
  int mode = -1;
  KvEditResources::RunWithResources([&] {
    CMakeBlockDialog dialog;
    // A failed ASSERT leaves only the lambda. The test then goes on with an empty selection and
    // mode -1, and the checks below fail as well.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ids = dialog.m_ids;
    base = dialog.m_basePoint;
    name = dialog.m_name;
    mode = dialog.m_mode;
  });
  EXPECT_EQ(ids.length(), 3);
  EXPECT_TRUE(base.isEqualTo(KcGePoint3d(100, 100, 0)));
  EXPECT_EQ(mode, CMakeBlock::kDelete);
  EXPECT_EQ(Tarvo::GetProfileIntW(u"Mode", 0, CMakeBlockDialog::kSection), 2);
  ASSERT_TRUE(CMakeBlock(name, u"", mode, base, ids).makeBlock());
  EXPECT_TRUE(Entities().empty()) << "mode 2 deletes the sources";
}

#endif
