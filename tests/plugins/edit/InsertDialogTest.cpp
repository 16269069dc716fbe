// The insert dialog under Wine, opened modally as its command will open it: the remembered name that
// the drawing lacks gives way to the first block; uniform scale takes X alone while the profile keeps
// the three texts as typed; "90" is a quarter turn; its refusals (no such block and no file, a rotation
// that is no number) keep it open; a file under an existing name asks, and No still ends with OK
// without the redefine flag; "GETPOINT" holding 2 counts as not ticked.
#if defined(_WIN32)

#  include "plugins/edit/CInsertBlock.h"
#  include "plugins/edit/KvEditResources.h"
#  include "plugins/edit/win/CInsertDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "control/api/Tarvo.h"

#  include "drawing/database/KcDbBlockTable.h"
#  include "drawing/database/KcDbSymbolTableIterator.h"
#  include "drawing/entities/KcDbBlockReference.h"
#  include "drawing/entities/KcDbLine.h"

#  include "base/KvConstants.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

namespace {

using afx::test::ModalScript;

class InsertDialogTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    for (PCXSTR name : {u"Door", u"Arrow"}) {
      const KcDbObjectId block = kvtest::makeBlock(*Db(), name);
      kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(30, 30, 0)));
    }
    Tarvo::SetProfileString(u"BlkName", u"Window", CInsertDialog::kSection);
    Tarvo::SetProfileInt(u"GETPOINT", 2, CInsertDialog::kSection);
    Tarvo::SetProfileInt(u"GETSCALE", 0, CInsertDialog::kSection);
    Tarvo::SetProfileInt(u"InAng", 0, CInsertDialog::kSection);
    Tarvo::SetProfileInt(u"OnScale", 1, CInsertDialog::kSection);
  }
  //! The first named block as the block table walks its records.
  CString FirstBlock() {
    KcDbBlockTable* table = nullptr;
    CString first;
    if (Db()->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk) {
      return first;
    }
    KcDbSymbolTableIterator* walk = nullptr;
    table->newIterator(walk);
    for (; walk != nullptr && !walk->done() && first.IsEmpty(); walk->step()) {
      KcDbObjectId id;
      walk->getRecordId(id);
      KcDbObjectPointer<KcDbBlockTableRecord> record(id, KcDb::kForRead);
      CString name;
      record->getNameEx(name);
      if (!name.IsEmpty() && name[0] != u'*') {
        first = name;
      }
    }
    delete walk;
    table->close();
    return first;
  }
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
};

}  // namespace

TEST_F(InsertDialogTest, ValuesRefusalsAndTheRedefinitionQuestion) {
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"未发现指定文件", MB_OK, IDOK);
  boxes.expect(u"旋转角度不正确!", MB_OK, IDOK);
  const CString first = FirstBlock();
  ASSERT_FALSE(first.IsEmpty());
  ModalScript dialogs;
  dialogs.expect(CInsertDialog::kTemplate, [&first](CDialog& dlg) {
    EXPECT_EQ(Text(dlg, CInsertDialog::kName), first) << "the first block in block-table order";
    EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), CInsertDialog::kPointOnScreen), BST_UNCHECKED);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), CInsertDialog::kScaleY))) << "uniform scale";
    ModalScript::setText(dlg, CInsertDialog::kName, u"Window");
    ModalScript::click(dlg, IDOK);
    ModalScript::setText(dlg, CInsertDialog::kName, u"Arrow");
    ModalScript::setText(dlg, CInsertDialog::kX, u"10");
    ModalScript::setText(dlg, CInsertDialog::kY, u"20");
    ModalScript::setText(dlg, CInsertDialog::kScaleX, u"2");
    ModalScript::setText(dlg, CInsertDialog::kScaleY, u"5");
    ModalScript::setText(dlg, CInsertDialog::kScaleZ, u"5");
    ModalScript::setText(dlg, CInsertDialog::kRotation, u"abc");
    ModalScript::click(dlg, IDOK);
    EXPECT_EQ(Text(dlg, CInsertDialog::kRotation), CString(u"abc"));
    ModalScript::setText(dlg, CInsertDialog::kRotation, u"90");
    ModalScript::click(dlg, IDOK);
  });
  CString name, path;
  KcGePoint3d at;
  KcGeScale3d scale(0.0);
  double rotation = 0;
  KvEditResources::RunWithResources([&] {
    CInsertDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    name = dialog.m_name;
    at = dialog.m_position;
    scale = dialog.m_scale;
    rotation = dialog.m_rotation;
    path = dialog.m_path;
  });
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(name, CString(u"Arrow"));
  EXPECT_TRUE(at.isEqualTo(KcGePoint3d(10, 20, 0)));
  EXPECT_EQ(scale.sy, 2.0);
  EXPECT_EQ(scale.sz, 2.0);
  EXPECT_DOUBLE_EQ(rotation, 1.5707963267948966);
  EXPECT_EQ(Tarvo::GetProfileStringW(u"SY", u"", CInsertDialog::kSection), CString(u"5"));
  EXPECT_EQ(Tarvo::GetProfileStringW(u"BlkName", u"", CInsertDialog::kSection), CString(u"Arrow"));
  ASSERT_TRUE(CInsertBlock(path, name, at, scale, rotation, 0, 0, 0, 0, 1, 0).insertBlock());
  EXPECT_EQ(EntitiesOf<KcDbBlockReference>().size(), 1u);

  // A file under an existing name: the question, and No still ends with OK, not redefining.
  boxes.expect(u"已定义。Door", MB_YESNO, IDNO);
  dialogs.expect(CInsertDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::setText(dlg, CInsertDialog::kName, u"Door");
    ModalScript::setText(dlg, CInsertDialog::kPath, u"C:\\drawings\\Door.dwg");
    ModalScript::click(dlg, IDOK);
  });
  int redefine = -1;
  KvEditResources::RunWithResources([&] {
    CInsertDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    redefine = dialog.m_redefine;
    path = dialog.m_path;
  });
  EXPECT_EQ(redefine, 0);
  EXPECT_EQ(path, CString(u"C:\\drawings\\Door.dwg"));
  EXPECT_EQ(boxes.pending(), 0u);
}

#endif
