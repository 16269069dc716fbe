// The new-style dialog under Wine, opened modally: the proposal is the first free "样式 %d", the base
// list holds every style with the given base selected; OK refuses an empty name and a name in use in
// another letter case and stays open with the input in place; OK then hands over the name as typed
// and the chosen base.
#if defined(_WIN32)

#  include "plugins/edit/KvEditResources.h"
#  include "plugins/edit/win/CDimsetNewDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "drawing/database/KcDbDimStyleTable.h"
#  include "drawing/database/KcDbDimStyleTableRecord.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

namespace {

using afx::test::ModalScript;

class DimsetNewDialogTest : public EditPluginFixture {
 protected:
  void AddStyle(PCXSTR name) {
    KcDbSymbolTablePointer<KcDbDimStyleTable> table(Db(), KcDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Kcad::eOk);
    auto* record = new KcDbDimStyleTableRecord;
    record->setName(name);
    KcDbObjectId id;
    ASSERT_EQ(table->add(id, record), Kcad::eOk);
    record->close();
  }
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
};

std::string Narrow(const CString& text) { return std::string(text.ToUtf8().GetString()); }

}  // namespace

TEST_F(DimsetNewDialogTest, ProposesAFreeNameAndRefusesEmptyAndTakenNames) {
  AddStyle(u"样式 0");
  AddStyle(u"Arch");
  ModalScript dialogs;
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"名称不能为空", MB_OK, IDOK);
  boxes.expect(u"名称已经存在", MB_OK, IDOK);
  dialogs.expect(CDimsetNewDialog::kTemplate, [](CDialog& dlg) {
    EXPECT_EQ(Narrow(Text(dlg, CDimsetNewDialog::kName)), "样式 1");
    CComboBox* base = static_cast<CComboBox*>(dlg.GetDlgItem(CDimsetNewDialog::kBase));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetCount(), 3);
    CString chosen;
    base->GetLBText(base->GetCurSel(), chosen);
    EXPECT_EQ(Narrow(chosen), "Arch");
    ModalScript::setText(dlg, CDimsetNewDialog::kName, u"");
    ModalScript::click(dlg, IDOK);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "an empty name keeps the dialog open";
    ModalScript::setText(dlg, CDimsetNewDialog::kName, u"ARCH");
    ModalScript::click(dlg, IDOK);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd())) << "a name in use keeps the dialog open";
    EXPECT_EQ(Narrow(Text(dlg, CDimsetNewDialog::kName)), "ARCH") << "the input stays";
    ModalScript::selectCombo(dlg, CDimsetNewDialog::kBase, base->FindStringExact(-1, u"样式 0"));
    ModalScript::setText(dlg, CDimsetNewDialog::kName, u"Metric Mm");
    ModalScript::click(dlg, IDOK);
  });
  CString name, baseName;
  KvEditResources::RunWithResources([&] {
    CDimsetNewDialog dialog(u"Arch");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    name = dialog.m_name;
    baseName = dialog.m_baseName;
  });
  EXPECT_EQ(Narrow(name), "Metric Mm");
  EXPECT_EQ(Narrow(baseName), "样式 0");
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(dialogs.seen(), std::vector<UINT>{CDimsetNewDialog::kTemplate});
}

#endif
