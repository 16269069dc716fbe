// The style sheet's pages under Wine, in the style dialog opened modally: the Primary units page reads
// DIMPOST into prefix and suffix, the DIMLFAC sign into its box and DIMADEC -1 as the linear
// precision, and writes each control at once (prefix and suffix joined at "<>", DIMADEC -1 for the
// linear row, the zero bits, the eight fractional rows, the layout box as the sign); a non-numeric
// field is neither written nor reformatted; a spin step shows six trimmed decimals; the Fit page maps
// its five choices; the Text page shows the frame and alignment from DIMGAP, DIMTOH and DIMTIH and
// writes them back; the Symbols page keeps equal arrows in DIMBLK and different ones in DIMBLK1 and
// DIMBLK2, and the centre mark's kind is the sign of DIMCEN; the Lines page steps a field without
// writing and ties the length field to DIMFXLON; the first opening shows the Lines page and the page
// shown last comes back first.
#if defined(_WIN32)

#  include "plugins/edit/KvEditResources.h"
#  include "plugins/edit/win/CDimSetLineDialog.h"
#  include "plugins/edit/win/CDimSetSymbolDialog.h"
#  include "plugins/edit/win/CDimStyleSetDialog.h"
#  include "plugins/edit/win/CDimsetTextDialog.h"
#  include "plugins/edit/win/CDimsetUnitDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "control/api/Tarvo.h"
#  include "drawing/database/KcDbDimStyleTable.h"
#  include "drawing/database/KcDbDimStyleTableRecord.h"

#  include "afx/test/win/ModalScript.h"

#  include <commctrl.h>
#  include <windows.h>

namespace {

using afx::test::ModalScript;

// Brings the control's UTF-16 text to UTF-8, so that expectations are plain literals and a failure
// prints readable text.
std::string Narrow(const CString& text) { return std::string(text.ToUtf8().GetString()); }

// Each test queues its dialog handlers on a ModalScript, then calls Run, which blocks in the modal
// dialog while the handlers work the pages. The handlers drive the controls through window
// messages and check the result in the style record itself, read through Open. The pages write to
// that same record, so each check has to give it up with Close before the next control is worked.
class DimStyleSheetPagesTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    // The last page shown is kept in the profile, which outlives a test. Without this reset, a run
    // that ended on the units page would make the next test's first opening start there.
    Tarvo::SetProfileInt(KvDimStylePage::kPageEntry, 0, KvDimStylePage::kSection);
    KcDbSymbolTablePointer<KcDbDimStyleTable> table(Db(), KcDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Kcad::eOk);
    // After a successful add the table's database owns the record, so it is closed below and never
    // deleted here.
    auto* record = new KcDbDimStyleTableRecord;
    record->setName(u"Units");
    // Splits at "<>" into an empty prefix and the suffix " mm", whose leading space belongs to the
    // suffix.
    record->setDimpost(u"<> mm");
    // Two controls share this value: the magnitude 2 goes to the scale field and the minus sign
    // ticks the layout box.
    record->setDimlfac(-2.0);
    record->setDimdec(4);
    record->setDimadec(-1);
    // Bit 8 suppresses trailing zeros and bit 4 leading ones, so only the trailing box starts
    // ticked. DIMAZIN below has its own numbering, where 2 is the trailing bit.
    record->setDimzin(8);
    record->setDimazin(2);
    // The sign is the frame and the magnitude the offset: a ticked frame box and 0.6250 in the
    // field.
    record->setDimgap(-0.625);
    record->setDimtoh(false);
    record->setDimtih(true);
    record->setDimtad(1);
    // Upper case on purpose for the lookup: the Symbols page has to find row 3, "_dot", without
    // regard to case. With DIMSAH off this one name serves both ends.
    record->setDimblk(u"_DOT");
    record->setDimsah(false);
    // Negative means centre lines, positive a mark and zero none; the size field shows the
    // magnitude, 0.0900.
    record->setDimcen(-0.09);
    record->setDimdli(3.75);
    record->setDimfxl(2.0);
    ASSERT_EQ(table->add(m_style, record), Kcad::eOk);
    // A style without text style shows the drawing's current one.
    record->setDimtxsty(KcDbObjectId());
    // The pages open the record themselves, also for writing, so it must not stay open past this
    // point.
    record->close();
  }
  // Opens the style for reading and returns the bare record, which stays valid until the next Open
  // or Close. The new opening is made before the old one is released, so two calls in a row
  // overlap; that works because both only read. Call Close before working a control that writes,
  // since a record open for reading cannot be opened for writing.
  KcDbDimStyleTableRecord* Open() {
    m_read = std::make_unique<KcDbObjectPointer<KcDbDimStyleTableRecord>>(m_style, KcDb::kForRead);
    return m_read->object();
  }
  void Close() { m_read.reset(); }
  static CString Text(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
  }
  // Setting a field's text from the script moves no focus, so the notification that makes the page
  // take the field over is sent by hand. WM_COMMAND carries the control's id in the low word and
  // the code in the high word.
  static void Leave(CWnd& page, int id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
  }
  // Sends what an up-down control sends before it moves. The sign runs against the value: a delta
  // of -1 raises the field by one step of 0.0005 and +1 lowers it.
  static void Spin(CWnd& page, int id, int delta) {
    NMUPDOWN notice{};
    notice.hdr.hwndFrom = page.GetDlgItem(id)->GetSafeHwnd();
    notice.hdr.idFrom = static_cast<UINT_PTR>(id);
    notice.hdr.code = UDN_DELTAPOS;
    notice.iDelta = delta;
    page.SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&notice));
  }
  // Page numbers are fixed (0 lines, 1 symbols, 2 text, 3 fit, 4 units), while the position in the
  // sheet is looked up. The page is fetched without being made active. The cast holds because the
  // handlers are queued for this dialog's template.
  static CWnd& Page(CDialog& dlg, int number) {
    auto& sheet = static_cast<CDimStyleSetDialog&>(dlg).Sheet();
    return *sheet.Pages()[sheet.IndexOfPage(number)];
  }
  // Shows the dialog once and returns the button that ended it. The handler must be queued
  // beforehand, as DoModal returns only after the dialog is closed; a test that calls Run twice
  // queues two handlers.
  int Run() {
    int result = 0;
    KvEditResources::RunWithResources([&] {
      CDimStyleSetDialog dialog(nullptr, m_style);
      result = static_cast<int>(dialog.DoModal());
    });
    return result;
  }
  // Filled in by the table when SetUp adds the record; the dialog and the checks both reach the
  // style through it.
  KcDbObjectId m_style;
  std::unique_ptr<KcDbObjectPointer<KcDbDimStyleTableRecord>> m_read;
};

}  // namespace

TEST_F(DimStyleSheetPagesTest, ReadsAndWritesThePrimaryUnits) {
  ModalScript dialogs;
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    CWnd& page = Page(dlg, 4);
    using P = CDimsetUnitDialog;
    EXPECT_EQ(Narrow(Text(page, P::kPrefix)), "");
    EXPECT_EQ(Narrow(Text(page, P::kSuffix)), " mm");
    EXPECT_EQ(Narrow(Text(page, P::kScale)), "2");
    EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), P::kLayoutOnly), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), P::kTrailing), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), P::kLeading), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), P::kAngularTrailing), BST_CHECKED);
    auto* angular = static_cast<CComboBox*>(page.GetDlgItem(P::kAngularPrecision));
    // Row 4 comes from DIMDEC 4.
    EXPECT_EQ(angular->GetCurSel(), 4) << "DIMADEC -1 shows the linear precision";

    // Prefix typed: joined with the suffix at "<>".
    ModalScript::setText(page, P::kPrefix, u"L=");
    Leave(page, P::kPrefix);
    EXPECT_EQ(Narrow(Open()->dimpost()), "L=<> mm");
    Close();
    ModalScript::setText(page, P::kSuffix, u"");
    Leave(page, P::kSuffix);
    EXPECT_EQ(Narrow(Open()->dimpost()), "L=");
    Close();

    // Angular precision: another row is stored, the linear one as -1.
    ModalScript::selectCombo(page, P::kAngularPrecision, 2);
    EXPECT_EQ(Open()->dimadec(), 2);
    Close();
    ModalScript::selectCombo(page, P::kAngularPrecision, 4);
    // Row 4 equals DIMDEC 4, so it goes back to -1 and not to a stored 4.
    EXPECT_EQ(Open()->dimadec(), -1);
    Close();

    // Zero bits keep the others.
    ModalScript::check(page, P::kLeading, BST_CHECKED);
    ModalScript::click(page, P::kLeading);
    // 8 was set and the leading bit 4 joins it: 12. A page that wrote only its own bit would leave
    // 4.
    EXPECT_EQ(Open()->dimzin(), 12);
    Close();
    ModalScript::check(page, P::kAngularTrailing, BST_UNCHECKED);
    ModalScript::click(page, P::kAngularTrailing);
    EXPECT_EQ(Open()->dimazin(), 0);
    Close();

    // The layout box off writes the magnitude.
    ModalScript::check(page, P::kLayoutOnly, BST_UNCHECKED);
    ModalScript::click(page, P::kLayoutOnly);
    // The style came in with -2.0, so only the sign changes.
    EXPECT_DOUBLE_EQ(Open()->dimlfac(), 2.0);
    Close();

    // Linear precision 8, then the fractional format: eight rows, none selected.
    ModalScript::selectCombo(page, P::kLinearPrecision, 8);
    ModalScript::selectCombo(page, P::kLinearFormat, 4);
    EXPECT_EQ(Open()->dimlunit(), 5);
    // Changing the format leaves DIMDEC alone. The fractional list has rows 0 to 7, so the stored
    // 8 matches none and the combo shows no selection.
    EXPECT_EQ(Open()->dimdec(), 8);
    Close();
    auto* linear = static_cast<CComboBox*>(page.GetDlgItem(P::kLinearPrecision));
    EXPECT_EQ(linear->GetCount(), 8);
    EXPECT_EQ(linear->GetCurSel(), CB_ERR);

    // A text that is no number: neither written nor reformatted; the spin starts from the value read.
    ModalScript::setText(page, P::kRounding, u"abc");
    Leave(page, P::kRounding);
    // The new record's rounding of 0 is still there.
    EXPECT_DOUBLE_EQ(Open()->dimrnd(), 0.0);
    Close();
    EXPECT_EQ(Narrow(Text(page, P::kRounding)), "abc");
    // Counts up from the 0 last read, one step to 0.0005, and replaces the text that was no
    // number.
    Spin(page, P::kRoundingSpin, -1);
    EXPECT_EQ(Narrow(Text(page, P::kRounding)), "0.0005");
    ModalScript::setText(page, P::kScale, u"0.0003");
    // One step down from 0.0003 gives 0.0003 - 0.0005 = -0.0002; the field shows no sign because
    // the sign of DIMLFAC belongs to the layout box.
    Spin(page, P::kScaleSpin, 1);
    EXPECT_EQ(Narrow(Text(page, P::kScale)), "0.0002") << "the magnitude of -0.0002";
    ModalScript::setText(page, P::kRounding, u"0.25");
    Leave(page, P::kRounding);
    EXPECT_DOUBLE_EQ(Open()->dimrnd(), 0.25);
    Close();

    // Working the controls through Page did not activate the page, so it is made the active one
    // here for the sheet to remember, even though the dialog then ends with Cancel.
    static_cast<CDimStyleSetDialog&>(dlg).Sheet().SetActivePage(
        static_cast<CDimStyleSetDialog&>(dlg).Sheet().IndexOfPage(4));
    ModalScript::click(dlg, IDCANCEL);
  });
  // The page shown last comes first at the next opening.
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    auto& sheet = static_cast<CDimStyleSetDialog&>(dlg).Sheet();
    EXPECT_EQ(sheet.GetActiveIndex(), sheet.IndexOfPage(4));
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(Run(), IDCANCEL) << "the sheet writes live; Cancel is the caller's to take back";
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(Tarvo::GetProfileIntW(KvDimStylePage::kPageEntry, 0, KvDimStylePage::kSection), 4);
}

TEST_F(DimStyleSheetPagesTest, FitPageMapsItsChoices) {
  ModalScript dialogs;
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    CWnd& page = Page(dlg, 3);
    struct Row {
      int choice;
      std::int32_t dimatfit;
      bool dimtix;
    };
    // Choices 4 and 3 both store DIMATFIT 0 and differ only in DIMTIX. As 4 runs first, the row
    // after it also shows that DIMTIX is switched off again.
    for (const Row& row : {Row{4, 0, true}, Row{0, 3, false}, Row{1, 1, false}, Row{2, 2, false}, Row{3, 0, false}}) {
      for (int i = 0; i < 5; ++i) {
        // All five buttons are set on every pass, so exactly one is checked when the page reads
        // the group.
        ModalScript::check(page, CDimSetAdjustDialog::kFitFirst + i, i == row.choice ? BST_CHECKED : BST_UNCHECKED);
      }
      ModalScript::click(page, CDimSetAdjustDialog::kFitFirst + row.choice);
      EXPECT_EQ(Open()->dimatfit(), row.dimatfit) << row.choice;
      EXPECT_EQ(Open()->dimtix(), row.dimtix) << row.choice;
      Close();
    }
    // Scaling to the layout writes 0 and disables the field.
    ModalScript::check(page, CDimSetAdjustDialog::kScaleLayout, BST_CHECKED);
    ModalScript::click(page, CDimSetAdjustDialog::kScaleLayout);
    EXPECT_DOUBLE_EQ(Open()->dimscale(), 0.0);
    Close();
    EXPECT_FALSE(::IsWindowEnabled(page.GetDlgItem(CDimSetAdjustDialog::kScale)->GetSafeHwnd()));
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
}

TEST_F(DimStyleSheetPagesTest, LinesPageStepsFieldsAndFixedLength) {
  ModalScript dialogs;
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    auto& sheet = static_cast<CDimStyleSetDialog&>(dlg).Sheet();
    EXPECT_EQ(sheet.GetActiveIndex(), sheet.IndexOfPage(0)) << "the first opening shows the Lines page";
    ASSERT_EQ(sheet.GetPageCount(), 5);
    CWnd& page = Page(dlg, 0);
    using P = CDimSetLineDialog;
    EXPECT_EQ(Narrow(Text(page, P::kSpacing)), "3.7500");
    Spin(page, P::kSpacingSpin, -1);
    EXPECT_EQ(Narrow(Text(page, P::kSpacing)), "3.7505");
    Spin(page, P::kSpacingSpin, 1);
    Spin(page, P::kSpacingSpin, 1);
    // One step up and two down from 3.7500: 3.7505, 3.7500, 3.7495.
    EXPECT_EQ(Narrow(Text(page, P::kSpacing)), "3.7495");
    EXPECT_DOUBLE_EQ(Open()->dimdli(), 3.75) << "a spin never writes";
    Close();
    // Leaving the field is what writes the stepped value.
    Leave(page, P::kSpacing);
    EXPECT_DOUBLE_EQ(Open()->dimdli(), 3.7495);
    Close();

    EXPECT_FALSE(::IsWindowEnabled(page.GetDlgItem(P::kFixedLength)->GetSafeHwnd()));
    ModalScript::check(page, P::kFixed, BST_CHECKED);
    ModalScript::click(page, P::kFixed);
    EXPECT_TRUE(Open()->dimfxlon());
    // Still the length given in SetUp.
    EXPECT_DOUBLE_EQ(Open()->dimfxl(), 2.0) << "only DIMFXLON is written";
    Close();
    EXPECT_TRUE(::IsWindowEnabled(page.GetDlgItem(P::kFixedLength)->GetSafeHwnd()));
    ModalScript::check(page, P::kFixed, BST_UNCHECKED);
    ModalScript::click(page, P::kFixed);
    EXPECT_FALSE(Open()->dimfxlon());
    Close();
    EXPECT_FALSE(::IsWindowEnabled(page.GetDlgItem(P::kFixedLength)->GetSafeHwnd()));

    ModalScript::check(page, P::kSuppressExt2, BST_CHECKED);
    ModalScript::click(page, P::kSuppressExt2);
    EXPECT_TRUE(Open()->dimse2());
    EXPECT_FALSE(Open()->dimse1());
    Close();
    auto* weights = static_cast<KvLineWidthComboBox*>(page.GetDlgItem(P::kExtWeight));
    ModalScript::selectCombo(page, P::kExtWeight, weights->GetCount() - 1);
    EXPECT_EQ(Open()->dimlwe(), weights->GetCurLineWdith());
    Close();
    // By-layer, by-block and default weights are negative, so this shows that the last row is a
    // real width and the comparison above did not merely match a special value.
    EXPECT_GT(weights->GetCurLineWdith(), 0);
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
}

TEST_F(DimStyleSheetPagesTest, SymbolsPageArrowsAndCentreMark) {
  ModalScript dialogs;
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    CWnd& page = Page(dlg, 1);
    using P = CDimSetSymbolDialog;
    auto* first = static_cast<KvArrowHeadComboBox*>(page.GetDlgItem(P::kFirst));
    auto* second = static_cast<KvArrowHeadComboBox*>(page.GetDlgItem(P::kSecond));
    EXPECT_EQ(first->GetCurSel(), 3) << "DIMBLK in both lists, whatever its case";
    EXPECT_EQ(second->GetCurSel(), 3);
    // Row 6 is "_open". Once the ends differ, the first arrow moves from DIMBLK to DIMBLK1, DIMBLK
    // is emptied and DIMSAH turns on.
    ModalScript::selectCombo(page, P::kSecond, 6);
    {
      KcDbDimStyleTableRecord* record = Open();
      EXPECT_TRUE(record->dimsah());
      EXPECT_EQ(Narrow(record->getDimblk1()), "_dot") << "written in the table's lower case";
      EXPECT_EQ(Narrow(record->getDimblk2()), "_open");
      EXPECT_EQ(Narrow(record->getDimblk()), "");
      Close();
    }
    // Equal arrows again: the pair folds back into DIMBLK and DIMSAH goes off.
    ModalScript::selectCombo(page, P::kSecond, 3);
    EXPECT_FALSE(Open()->dimsah());
    EXPECT_EQ(Narrow(Open()->getDimblk()), "_dot");
    Close();

    EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), P::kCentreFirst + 2), BST_CHECKED) << "lines";
    EXPECT_EQ(Narrow(Text(page, P::kCentreSize)), "0.0900");
    // The buttons from kCentreFirst on are none, mark and lines. The old one is cleared by hand
    // before the new one is set, so that the page finds a single choice.
    ModalScript::check(page, P::kCentreFirst + 2, BST_UNCHECKED);
    ModalScript::check(page, P::kCentreFirst + 1, BST_CHECKED);
    ModalScript::click(page, P::kCentreFirst + 1);
    EXPECT_DOUBLE_EQ(Open()->dimcen(), 0.09);
    Close();
    ModalScript::check(page, P::kCentreFirst + 1, BST_UNCHECKED);
    ModalScript::check(page, P::kCentreFirst + 2, BST_CHECKED);
    ModalScript::click(page, P::kCentreFirst + 2);
    ModalScript::setText(page, P::kCentreSize, u"0.5");
    Leave(page, P::kCentreSize);
    EXPECT_DOUBLE_EQ(Open()->dimcen(), -0.5) << "a size typed for lines is stored negative";
    Close();
    ModalScript::check(page, P::kCentreFirst + 2, BST_UNCHECKED);
    ModalScript::check(page, P::kCentreFirst, BST_CHECKED);
    ModalScript::click(page, P::kCentreFirst);
    EXPECT_DOUBLE_EQ(Open()->dimcen(), 0.0);
    Close();
    EXPECT_EQ(Narrow(Text(page, P::kCentreSize)), "0.5") << "none keeps the size text";
    EXPECT_FALSE(::IsWindowEnabled(page.GetDlgItem(P::kCentreSize)->GetSafeHwnd()));

    ModalScript::click(page, P::kArcFirst + 2);
    EXPECT_EQ(Open()->dimarcsym(), 2);
    Close();
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
}

TEST_F(DimStyleSheetPagesTest, TextPageFrameAlignmentAndColour) {
  ModalScript dialogs;
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    CWnd& page = Page(dlg, 2);
    using P = CDimsetTextDialog;
    EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), P::kFrame), BST_CHECKED);
    EXPECT_EQ(Narrow(Text(page, P::kOffset)), "0.6250");
    EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), P::kAlignFirst + 2), BST_CHECKED) << "ISO";
    auto* styles = static_cast<CComboBox*>(page.GetDlgItem(P::kTextStyle));
    ASSERT_GE(styles->GetCurSel(), 0) << "the current text style is shown";
    EXPECT_TRUE(Open()->dimtxsty().isNull()) << "and nothing written";
    Close();
    EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(P::kVertical))->GetCurSel(), 1);

    ModalScript::check(page, P::kFrame, BST_UNCHECKED);
    ModalScript::click(page, P::kFrame);
    EXPECT_DOUBLE_EQ(Open()->dimgap(), 0.625);
    Close();
    ModalScript::setText(page, P::kOffset, u"-2");
    Leave(page, P::kOffset);
    // The minus typed into the offset is dropped while the frame is off; only the frame box
    // decides the sign, as the next step shows with -2.0.
    EXPECT_DOUBLE_EQ(Open()->dimgap(), 2.0);
    Close();
    ModalScript::check(page, P::kFrame, BST_CHECKED);
    ModalScript::click(page, P::kFrame);
    EXPECT_DOUBLE_EQ(Open()->dimgap(), -2.0);
    Close();

    ModalScript::check(page, P::kAlignFirst + 2, BST_CHECKED);
    ModalScript::click(page, P::kAlignFirst + 2);
    // ISO is written as DIMTOH on and DIMTIH off. SetUp's opposite pair was also shown as ISO, so
    // this click changes both values.
    EXPECT_TRUE(Open()->dimtoh());
    EXPECT_FALSE(Open()->dimtih());
    Close();
    ModalScript::click(page, P::kAlignFirst + 1);
    EXPECT_FALSE(Open()->dimtoh());
    EXPECT_FALSE(Open()->dimtih());
    Close();

    ModalScript::selectCombo(page, P::kVertical, 3);
    EXPECT_EQ(Open()->dimtad(), 3);
    Close();
    // Picks the row already shown. Showing the current text style wrote nothing, so the reference
    // is set only by this choice.
    ModalScript::selectCombo(page, P::kTextStyle, styles->GetCurSel());
    EXPECT_FALSE(Open()->dimtxsty().isNull()) << "picking a row writes the style";
    Close();

    // The colour combo tells the page of a choice; the row's colour is written.
    auto* colours = static_cast<KvColorComboBox*>(page.GetDlgItem(P::kColour));
    // Selecting a row from code sends no notification, so the combo's own message follows below.
    colours->SetCurSel(3);
    const KcCmColor chosen = colours->GetColor(3);
    // If the row had the style's present colour, the last check would pass without anything being
    // written.
    ASSERT_NE(chosen.colorIndex(), Open()->dimclrt().colorIndex()) << "a row other than the style's colour";
    Close();
    page.SendMessage(KvColorComboBox::kChosenMessage, P::kColour, 0);
    EXPECT_EQ(Open()->dimclrt().colorIndex(), chosen.colorIndex());
    Close();
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
}

#endif
