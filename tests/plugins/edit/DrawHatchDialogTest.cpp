// The hatch dialog under Wine, opened modally as its command will open it, over a pattern file written
// here: a hatch by chosen curves with a one-line pattern at 45 degrees and scale 2 (each line turned by
// a quarter turn's half about the origin, base and offset doubled, dashes doubled); a hatch by a picked
// point with "7.500" and "3", which the profile keeps as typed and adds to its lists as 7.5 and
// 3.0000; a bad angle or a zero scale keeps the dialog open; 51 chosen entities are refused; the picker
// lists the file's patterns with the current one chosen, and its choice comes back to the dialog.
#if defined(_WIN32)

#  include "plugins/edit/KvEditResources.h"
#  include "plugins/edit/win/CDrawHatchDialog.h"
#  include "plugins/edit/win/CSelectPatternDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "control/api/Tarvo.h"

#  include "drawing/complex/KcDbHatch.h"
#  include "drawing/entities/KcDbLine.h"

#  include "base/KvConstants.h"
#  include "base/KvProcessFiles.h"
#  include "tests/support/KvTestPaths.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

#  include <cmath>
#  include <filesystem>
#  include <fstream>

namespace {

using afx::test::ModalScript;
using KvConst::kPi;

// The base fixture supplies the document. This class adds a known pattern file and known profile
// values, a boundary to hatch, and a way to run the dialog. A test queues its prompt input,
// message boxes and dialog handlers first, then calls Open, because DoModal does not return until
// a handler has closed the dialog.
class DrawHatchDialogTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    m_file = Kv::GetTempPathW() + u"kvedit-hatch-dialog.pat";
    // The temporary stream is destroyed at the end of this statement, so the pattern is flushed
    // and the file closed before a dialog reads it.
    std::ofstream(kvtest::FsPath(m_file)) << "*STRIPES45,one dashed line\n45, 1,0, 0,3, 2,-1\n";
    Tarvo::SetProfileString(u"HatchFile", m_file.GetString(), CDrawHatchDialog::kSection);
    Tarvo::SetProfileString(u"HatchName", u"STRIPES45", CDrawHatchDialog::kSection);
    for (PCXSTR key : {u"PatternAngleList", u"PatternAngle", u"PatternScaleList", u"PatternScale"}) {
      Tarvo::SetProfileString(key, u"", CDrawHatchDialog::kSection);
    }
    // The lists and current values are fixed for each test, since the tests compare the profile
    // afterwards and an earlier run would otherwise leave its additions in the lists.
    Tarvo::SetProfileString(u"PatternAngleList", u"0,45,90", CDrawHatchDialog::kSection);
    Tarvo::SetProfileString(u"PatternAngle", u"0", CDrawHatchDialog::kSection);
    Tarvo::SetProfileString(u"PatternScaleList", u"1.0000,2.0000", CDrawHatchDialog::kSection);
    Tarvo::SetProfileString(u"PatternScale", u"1.0000", CDrawHatchDialog::kSection);
  }
  void TearDown() override {
    // The error_code overload keeps a file that cannot be removed from throwing out of the
    // teardown.
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(m_file), ignored);
    EditPluginFixture::TearDown();
  }
  // Draws the boundary as four separate lines, 40 wide and 30 high, which gives the area of 1200
  // checked later.
  void Rectangle() {
    const KcGePoint3d corners[] = {KcGePoint3d(100, 100, 0), KcGePoint3d(140, 100, 0), KcGePoint3d(140, 130, 0),
                                   KcGePoint3d(100, 130, 0)};
    for (int i = 0; i < 4; ++i) {
      // The modulo closes the loop: for i = 3 the line runs from corner 3 back to corner 0.
      kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(corners[i], corners[(i + 1) % 4]));
    }
    Kv::Regen(Doc()->KcApDoc());
  }
  static INT_PTR Open() {
    // The value -1 is neither IDOK nor IDCANCEL, so a dialog that never ran fails the callers'
    // comparison.
    INT_PTR result = -1;
    KvEditResources::RunWithResources([&result] {
      CDrawHatchDialog dialog;
      result = dialog.DoModal();
    });
    return result;
  }
  // The default "?" tells a key that is absent from one that holds an empty text.
  static CString Profile(PCXSTR key) { return Tarvo::GetProfileStringW(key, u"?", CDrawHatchDialog::kSection); }
  static bool OkEnabled(CWnd& dlg) { return ::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), IDOK)) != FALSE; }
  CString m_file;
};

}  // namespace

TEST_F(DrawHatchDialogTest, ChosenCurvesAtFortyFiveDegreesAndScaleTwo) {
  Rectangle();
  KvScriptedInput input(Doc());
  // Two opposite corners of a selection window around the rectangle, then an empty entry to end
  // the selection. The prompts take these when the handler below clicks kSelectCurves.
  input.Type(u"1,1").Type(u"399,299").Type(u"");
  input.Install();
  ModalScript dialogs;
  dialogs.expect(CDrawHatchDialog::kTemplate, [](CDialog& dlg) {
    EXPECT_FALSE(OkEnabled(dlg)) << "no boundary yet";
    ModalScript::click(dlg, CDrawHatchDialog::kSelectCurves);
    EXPECT_TRUE(OkEnabled(dlg));
    ModalScript::setText(dlg, CDrawHatchDialog::kAngle, u"45");
    ModalScript::setText(dlg, CDrawHatchDialog::kScale, u"2");
    ModalScript::click(dlg, IDOK);
  });
  ASSERT_EQ(Open(), IDOK);
  const std::vector<KcDbObjectId> hatches = EntitiesOf<KcDbHatch>();
  ASSERT_EQ(hatches.size(), 1u);
  KcDbObjectPointer<KcDbHatch> hatch(hatches[0], KcDb::kForRead);
  EXPECT_EQ(CString(hatch->patternName()), CString(u"STRIPES45"));
  EXPECT_DOUBLE_EQ(hatch->patternScale(), 2.0);
  EXPECT_NEAR(hatch->patternAngle(), kPi / 4, 1e-12);
  double area = 0, girth = 0;
  ASSERT_TRUE(hatch->clacAreaAndGirth(area, girth));
  // 40 by 30, so the four loose lines were joined into one closed boundary.
  EXPECT_NEAR(area, 1200.0, 1e-6);
  ASSERT_EQ(hatch->numPatternDefinitions(), 1);
  double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
  KcArray<double> dashes;
  ASSERT_EQ(hatch->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), Kcad::eOk);
  const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);
  // The file's 45 degrees plus the 45 typed in the dialog make 90.
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  // The file's base (1, 0) turned by 45 degrees and doubled is about (1.414, 1.414).
  EXPECT_NEAR(bx, 2 * c, 1e-12);
  EXPECT_NEAR(by, 2 * s, 1e-12);
  // The file's offset (0, 3) runs along and across its 45-degree line: turned on by 45 degrees and
  // doubled it is (-6, 0).
  EXPECT_NEAR(ox, -6.0, 1e-12);
  // The same result in one turn: the offset is given in the line's own frame, and the line now
  // stands at 90 degrees, so (0, 3) becomes (-3, 0) and doubled (-6, 0).
  EXPECT_NEAR(oy, 0.0, 1e-12);
  ASSERT_EQ(dashes.length(), 2);
  // The file's dashes 2 and -1 are doubled with their signs kept, as a negative length is a gap.
  EXPECT_DOUBLE_EQ(dashes[0], 4.0);
  EXPECT_DOUBLE_EQ(dashes[1], -2.0);
}

TEST_F(DrawHatchDialogTest, APickedPointAndTheProfileKeepsWhatWasTyped) {
  Rectangle();
  KvScriptedInput input(Doc());
  // The centre of the rectangle, so the boundary has to be found from a point inside it.
  input.Type(u"120,115");
  input.Install();
  ModalScript dialogs;
  dialogs.expect(CDrawHatchDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::click(dlg, CDrawHatchDialog::kPickPoint);
    EXPECT_TRUE(OkEnabled(dlg));
    ModalScript::setText(dlg, CDrawHatchDialog::kAngle, u"7.500");
    ModalScript::setText(dlg, CDrawHatchDialog::kScale, u"3");
    ModalScript::click(dlg, IDOK);
  });
  ASSERT_EQ(Open(), IDOK);
  EXPECT_EQ(EntitiesOf<KcDbHatch>().size(), 1u);
  EXPECT_EQ(Profile(u"PatternAngle"), CString(u"7.500"));
  // The current value stays as typed, but the list entry is formatted anew: "7.500" loses its
  // trailing zeros here, while the scale "3" below gains four decimals.
  EXPECT_EQ(Profile(u"PatternAngleList"), CString(u"0,45,90,7.5"));
  EXPECT_EQ(Profile(u"PatternScale"), CString(u"3"));
  EXPECT_EQ(Profile(u"PatternScaleList"), CString(u"1.0000,2.0000,3.0000"));
}

TEST_F(DrawHatchDialogTest, BadNumbersKeepItOpenAndFiftyOneCurvesAreRefused) {
  // The lines stand at x = 20 to 320 and y = 40 to 260, so the window from (1, 1) to (399, 299)
  // encloses all 51.
  for (int i = 0; i < 51; ++i) {
    kvtest::appendEntity(Db()->currentSpaceId(),
                         new KcDbLine(KcGePoint3d(20 + 6 * i, 40, 0), KcGePoint3d(20 + 6 * i, 260, 0)));
  }
  Kv::Regen(Doc()->KcApDoc());
  KvScriptedInput input(Doc());
  input.Type(u"1,1").Type(u"399,299").Type(u"");
  input.Install();
  afx::test::MessageBoxScript boxes;
  // One box for each refusal, queued in the order in which the handler provokes them.
  boxes.expect(u"选择边界曲线太多", 0, IDOK);
  boxes.expect(u"角度数值输入不正确", 0, IDOK);
  boxes.expect(u"缩放数值不能为零", 0, IDOK);
  ModalScript dialogs;
  dialogs.expect(CDrawHatchDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::click(dlg, CDrawHatchDialog::kSelectCurves);
    EXPECT_FALSE(OkEnabled(dlg));
    // OK is still disabled because the selection was refused, so the command of a click is sent
    // straight to the dialog. SendMessage returns after the command is handled, so the window
    // check that follows sees the outcome.
    ModalScript::setText(dlg, CDrawHatchDialog::kAngle, u"abc");
    ::SendMessageW(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dlg.GetSafeHwnd(), IDOK)));
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    // The angle has to be valid now, or its message would come again and the zero scale would not
    // be reached.
    ModalScript::setText(dlg, CDrawHatchDialog::kAngle, u"15");
    ModalScript::setText(dlg, CDrawHatchDialog::kScale, u"0");
    ::SendMessageW(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dlg.GetSafeHwnd(), IDOK)));
    ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_EQ(Open(), IDCANCEL);
  // Nothing pending means that all three messages really appeared.
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(Profile(u"PatternAngle"), CString(u"15")) << "the angle is written before the scale is tested";
  // Still the value from SetUp: the refused zero was not stored.
  EXPECT_EQ(Profile(u"PatternScale"), CString(u"1.0000"));
  EXPECT_TRUE(EntitiesOf<KcDbHatch>().empty());
}

TEST_F(DrawHatchDialogTest, ThePickerListsTheFilesPatternsAndHandsBackTheChoice) {
  // Opening the stream truncates the file, so it now holds exactly these two patterns.
  std::ofstream(kvtest::FsPath(m_file)) << "*STRIPES45,one dashed line\n45, 1,0, 0,3, 2,-1\n"
                                           "*DOTS,dots\n0, 0,0, 0,1, 0,-1\n";
  Tarvo::SetProfileString(u"HatchName", u"dots", CDrawHatchDialog::kSection);
  Tarvo::SetProfileString(u"HatchFile", u"", CDrawHatchDialog::kSection);
  ModalScript dialogs;
  dialogs.expect(CDrawHatchDialog::kTemplate, [](CDialog& dlg) {
    auto& hatch = static_cast<CDrawHatchDialog&>(dlg);
    EXPECT_NE(hatch.patternFile().Find(u"kv.pat"), -1) << "no stored file: kv.pat of the control folder";
    // The click opens the picker modally inside this handler. The picker's own handler, queued
    // below, runs and closes it before the next line cancels the hatch dialog.
    ModalScript::click(dlg, CDrawHatchDialog::kBrowse);
    ModalScript::click(dlg, IDCANCEL);
  });
  dialogs.expect(CSelectPatternDialog::kTemplate, [](CDialog& dlg) {
    const HWND list = ::GetDlgItem(dlg.GetSafeHwnd(), CSelectPatternDialog::kList);
    EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0) << "the control folder holds no kv.pat here";
    ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_EQ(Open(), IDCANCEL);

  // With the file stored, the picker lists both patterns, the stored one (in another case) chosen.
  Tarvo::SetProfileString(u"HatchFile", m_file.GetString(), CDrawHatchDialog::kSection);
  ModalScript second;
  CString picked;
  // The text is captured by reference because it is read in this handler, after the picker has
  // closed, and compared once Open has returned.
  second.expect(CDrawHatchDialog::kTemplate, [&picked](CDialog& dlg) {
    ModalScript::click(dlg, CDrawHatchDialog::kBrowse);
    dlg.GetDlgItemText(CDrawHatchDialog::kPattern, picked);
    ModalScript::click(dlg, IDCANCEL);
  });
  second.expect(CSelectPatternDialog::kTemplate, [](CDialog& dlg) {
    const HWND list = ::GetDlgItem(dlg.GetSafeHwnd(), CSelectPatternDialog::kList);
    EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    // Starting from -1 searches from the first item. Index 1 is the second pattern, so the stored
    // "dots" matched DOTS without regard to case.
    EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1) << "DOTS";
    // Moves the selection to STRIPES45 before OK, so the name handed back differs from the stored
    // one.
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(Open(), IDCANCEL);
  EXPECT_EQ(picked, CString(u"STRIPES45"));
  // The hatch dialog itself was cancelled, yet the name chosen in the picker is in the profile.
  EXPECT_EQ(Profile(u"HatchName"), CString(u"STRIPES45"));
  EXPECT_EQ(Profile(u"HatchFile"), m_file);
}

#endif
