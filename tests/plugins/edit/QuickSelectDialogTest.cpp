// The quick-select dialog under Wine, opened modally as its command will open it: the types of the
// drawing's classes, the value control of each property, the layers offered, and OK selecting
// through the control's selection while Cancel changes nothing.
#if defined(_WIN32)

#  include "plugins/edit/win/CQuickSelectDialog.h"
#  include "tests/plugins/edit/ModifyCommandsFixture.h"

#  include "control/api/Tarvo.h"
#  include "control/commands/IntelliCmdDocData.h"
#  include "control/view/IntelliSelect.h"
#  include "control/view/ViewTools.h"

#  include "drawing/database/KcDbDatabaseImp.h"
#  include "drawing/database/KcDbLayerTable.h"
#  include "drawing/database/KcDbLayerTableRecord.h"
#  include "drawing/entities/KcDbCircle.h"
#  include "drawing/entities/KcDbLine.h"
#  include "drawing/runtime/KcRxClass.h"

#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

#  include <set>
#  include <vector>

namespace {

using afx::test::ModalScript;

// Drives the quick-select dialog through its real controls and compares the drawing's selection
// and the stored settings afterwards. A test queues a callback with the modal script and then
// calls DoModal, which blocks until that callback has clicked OK or Cancel. The helpers read and
// operate the controls by window messages. The profile section is shared between runs of the
// dialog, so the tests write the values they depend on before opening it.
class QuickSelectDialogTest : public ModifyCommandsFixture {
 protected:
  void SetUp() override {
    ModifyCommandsFixture::SetUp();
    ViewTools::Install();
    IntelliCmdDocData::Release(Doc());
    ASSERT_NE(IntelliSelect::Of(Doc()), nullptr);
    Tarvo::SetProfileString(u"PORP", u"Color", CQuickSelectDialog::kSection);
  }
  std::set<KcDbObjectId> Selected() const {
    const std::set<KcDbObjectId>& ids = Db()->GetImp()->CurSelectEntId();
    // A copy, so a result already taken does not follow later changes of the live selection.
    return std::set<KcDbObjectId>(ids.begin(), ids.end());
  }
  void AddLayer(PCXSTR name, bool frozen) {
    KcDbSymbolTablePointer<KcDbLayerTable> table(Db(), KcDb::kForWrite);
    auto* layer = new KcDbLayerTableRecord();
    layer->setName(name);
    layer->setIsFrozen(frozen);
    ASSERT_EQ(table->add(layer), Kcad::eOk);
    // Once added, the record belongs to the table; it is closed here, not deleted, so that others
    // can open it.
    layer->close();
  }
  static std::vector<CString> Items(CWnd& dlg, int id, bool list) {
    std::vector<CString> items;
    CWnd* box = dlg.GetDlgItem(id);
    const int count = static_cast<int>(box->SendMessage(list ? LB_GETCOUNT : CB_GETCOUNT));
    // List boxes and combo boxes answer different messages for the same questions, hence the flag.
    // An item's text has to fit the buffer with its terminator.
    for (int i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      box->SendMessage(list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
  // IsWindowVisible also looks at the parent windows, so this is meaningful only while the dialog
  // itself is on screen.
  static bool Visible(CWnd& dlg, int id) { return ::IsWindowVisible(::GetDlgItem(dlg.GetSafeHwnd(), id)) != FALSE; }
  static void SelectProperty(CWnd& dlg, PCXSTR name) {
    dlg.SendDlgItemMessage(CQuickSelectDialog::kProperty, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(name));
    // Selecting by message does not make a list box notify its parent, so the notification is sent
    // by hand; without it the dialog would keep the value control of the previous property.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CQuickSelectDialog::kProperty, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(CQuickSelectDialog::kProperty)->GetSafeHwnd()));
  }
};

}  // namespace

TEST_F(QuickSelectDialogTest, TypesValuesAndLayersOfTheDrawing) {
  AddLine(0, 0, 10, 0);
  Add(new KcDbCircle(P(50, 50), KcGeVector3d::kZAxis, 5));
  AddLayer(u"Walls", false);
  AddLayer(u"Old", true);
  ModalScript dialogs;
  dialogs.expect(CQuickSelectDialog::kTemplate, [](CDialog& dlg) {
    const std::vector<CString> types = Items(dlg, CQuickSelectDialog::kType, false);
    // Compared as sets, so the order of the types is left open.
    EXPECT_EQ(std::set<CString>(types.begin(), types.end()),
              (std::set<CString>{u"所有图元", KcDbLine::desc()->App(), KcDbCircle::desc()->App()}));
    EXPECT_TRUE(Visible(dlg, CQuickSelectDialog::kColour));
    EXPECT_FALSE(Visible(dlg, CQuickSelectDialog::kValue));
    SelectProperty(dlg, u"Layer");
    EXPECT_FALSE(Visible(dlg, CQuickSelectDialog::kColour));
    EXPECT_TRUE(Visible(dlg, CQuickSelectDialog::kValue));
    // Compared as a vector, so the order counts here: "0" first, then "Walls".
    EXPECT_EQ(Items(dlg, CQuickSelectDialog::kValue, false), (std::vector<CString>{u"0", u"Walls"}))
        << "a frozen layer is not offered";
    EXPECT_FALSE(Visible(dlg, CQuickSelectDialog::kValueEdit));
    ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_EQ(CQuickSelectDialog().DoModal(), IDCANCEL);
  EXPECT_TRUE(Selected().empty());
  // The property was switched to Layer before Cancel, so reading back the Color written in SetUp
  // shows that the switch was not stored.
  EXPECT_EQ(Tarvo::GetProfileStringW(u"PORP", u"", CQuickSelectDialog::kSection), CString(u"Color"))
      << "Cancel remembers nothing";
}

TEST_F(QuickSelectDialogTest, OkSelectsTheMatchesAndRemembersTheChoices) {
  auto* redLine = new KcDbLine(P(0, 0), P(10, 0));
  redLine->setColorIndex(1);
  const KcDbObjectId red = Add(redLine);
  const KcDbObjectId plain = AddLine(0, 10, 10, 10);
  // This circle and the plain line are given no colour of their own; only the red line, with index
  // 1, differs from ByLayer.
  const KcDbObjectId circle = Add(new KcDbCircle(P(50, 50), KcGeVector3d::kZAxis, 5));
  Tarvo::SetProfileInt(u"ADDITION", 0, CQuickSelectDialog::kSection);
  ModalScript dialogs;
  // Exclude mode, ByLayer chosen, "= 等于": every entity whose colour is not ByLayer.
  dialogs.expect(CQuickSelectDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::check(dlg, CQuickSelectDialog::kInclude, BST_UNCHECKED);
    ModalScript::check(dlg, 4124, BST_CHECKED);
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(CQuickSelectDialog().DoModal(), IDOK);
  EXPECT_EQ(Selected(), std::set<KcDbObjectId>{red});
  // The defaults passed here and below are the opposite of the expected values, so a setting that
  // was not stored would fail the check.
  EXPECT_EQ(Tarvo::GetProfileIntW(u"APPTO", 0, CQuickSelectDialog::kSection), 1);
  EXPECT_EQ(Tarvo::GetProfileIntW(u"ADDITION", 1, CQuickSelectDialog::kSection), 0);

  // Layer "0" equal, included, appended: everything joins; the property is remembered.
  dialogs.expect(CQuickSelectDialog::kTemplate, [](CDialog& dlg) {
    EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), 4124), static_cast<UINT>(BST_CHECKED)) << "the remembered mode";
    ModalScript::check(dlg, 4124, BST_UNCHECKED);
    ModalScript::check(dlg, CQuickSelectDialog::kInclude, BST_CHECKED);
    ModalScript::check(dlg, CQuickSelectDialog::kAppend, BST_CHECKED);
    SelectProperty(dlg, u"Layer");
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(CQuickSelectDialog().DoModal(), IDOK);
  // Red was selected already and also matches layer "0"; in a set it still counts once.
  EXPECT_EQ(Selected(), (std::set<KcDbObjectId>{red, plain, circle}));
  EXPECT_EQ(Tarvo::GetProfileStringW(u"PORP", u"", CQuickSelectDialog::kSection), CString(u"Layer"));

  // A remembered property that is no entry: no value control, and include mode selects nothing.
  Tarvo::SetProfileString(u"PORP", u"Weight", CQuickSelectDialog::kSection);
  // Both modes are written outright, so this part does not depend on what the dialog before it
  // stored.
  Tarvo::SetProfileInt(u"APPTO", 0, CQuickSelectDialog::kSection);
  Tarvo::SetProfileInt(u"ADDITION", 0, CQuickSelectDialog::kSection);
  dialogs.expect(CQuickSelectDialog::kTemplate, [](CDialog& dlg) {
    EXPECT_FALSE(Visible(dlg, CQuickSelectDialog::kColour));
    EXPECT_FALSE(Visible(dlg, CQuickSelectDialog::kValue));
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(CQuickSelectDialog().DoModal(), IDOK);
  // The three entities selected before are gone as well: without append, a run that matches
  // nothing leaves an empty selection.
  EXPECT_TRUE(Selected().empty());
}

#endif  // defined(_WIN32)
