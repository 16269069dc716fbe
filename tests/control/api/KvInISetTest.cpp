// The start-up settings file: both passes read from a written file, every kind of key (the yes rules,
// the exact two-valued keys, texts and numbers), and server mode reading nothing.
#include "control/api/CKvInISet.h"

#include "control/api/TarvoDataFields.h"

#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/ArxSwitches.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvTestKernel.h"

#include "base/KvBaseDll.h"
#include "base/KvPathHelpers.h"
#include "base/KvProcessFiles.h"

#include "afx/test/DebugCapture.h"

#include "../../support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

namespace {

// Writes small settings files and checks where each key ends up: in the TarvoDataFields passed to
// Apply, in the ArxData switches or in kernel settings read through Kv. Load does the whole round
// of writing, opening, reading the font folder and applying the rest. Since the switches and
// server mode outlive a single test, the fixture saves or resets them around each one.
class KvInISetTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    // Takes a copy by value, after the base set-up and before any settings file can change the
    // switches.
    m_savedSwitches = ArxData::current()->switches();
  }
  void TearDown() override {
    // Writes the saved values back through the reference while the base fixture is still up.
    ArxData::current()->switches() = m_savedSwitches;
    Kv::setServerMode(false);
    KvTestKernel::TearDown();
  }

  //! Writes `rows` as the settings file and runs both passes into `m_fields`.
  bool Load(const std::string& rows) {
    {
      // Binary mode keeps the \r\n of the rows as written on every platform. The enclosing block
      // closes the stream, so the rows are on disk before Open reads them.
      std::ofstream out(kvtest::FsPath(m_folder.file(u"settings.ini")), std::ios::binary);
      out << rows;
    }
    CKvInISet settings;
    // The result is only kept, and both passes run even when opening failed. That lets a test show
    // that a refused file changes nothing.
    const bool opened = settings.Open(m_folder.file(u"settings.ini").GetString());
    settings.ReadShxDir();
    settings.Apply(m_fields);
    return opened;
  }

  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvInISet")};
  TarvoDataFields m_fields;
  ArxSwitches m_savedSwitches;
};

TEST_F(KvInISetTest, TheIssuesExamplesTakeTheirDocumentedEffect) {
  // The field starts as 1, so it is cleared first; otherwise the check could not tell the row's
  // effect from the default.
  m_fields.m_showToolBars = 0;
  ASSERT_TRUE(Load(R"("ShowToolBar")"
                   "\r\n"
                   R"("EnableSaveDwgButton" "y")"
                   "\r\n"
                   R"("DynToolTipTime" 20)"
                   "\r\n"
                   R"("ViewBlkColor" (255 0 0))"
                   "\r\n"));
  EXPECT_EQ(m_fields.m_showToolBars, 1) << "an empty value counts as yes";
  EXPECT_EQ(m_fields.m_saveDwgButton, 0) << "only an upper-case Y is yes";
  // The 20 in the file comes out as 50. A value read as 0 ends at 50 as well, in the test of the
  // kernel switches.
  EXPECT_EQ(ArxData::current()->switches().m_nDynToolTipTime, 50);
  // Red sits in the lowest byte of the colour: 255 + 0 * 256 + 0 * 65536 = 255.
  EXPECT_EQ(Kv::GetDefBkColor(), 255u);
}

TEST_F(KvInISetTest, EveryKindOfKeyFollowsItsRule) {
  struct Case {
    const char* row;
    std::function<bool(const TarvoDataFields&)> holds;
  };
  // Values are compared exactly: "N" turns the status bar off but "n" does not, and "yes" or
  // "maybe" do not count as "Y". Key names are case-sensitive too, so "showtoolbar" leaves the
  // tool bars at 1. Of several values the first one counts, and a row may stand in parentheses.
  // The magnifier scale is held between 1 and 12, so 0.5 gives 1 and 20 gives 12, while a text
  // gives 5. The backslash in "c:\res" is taken as it stands, not as an escape.
  const Case cases[] = {
      {R"("ShowStatusBar" "N")", [](const TarvoDataFields& f) { return f.m_showStatusBar == 0; }},
      {R"("ShowStatusBar" "n")", [](const TarvoDataFields& f) { return f.m_showStatusBar == 1; }},
      {R"("UseIntelliSelect" "yes")", [](const TarvoDataFields& f) { return f.m_intelliSelect == 0; }},
      {R"(("ShowCommandWindow" "Y"))", [](const TarvoDataFields& f) { return f.m_showCommandWindow == 1; }},
      {R"("ShowMenuBar" "maybe")", [](const TarvoDataFields& f) { return f.m_showMenuBar == 0; }},
      {R"("ShowMenuBar" "Y" "N")", [](const TarvoDataFields& f) { return f.m_showMenuBar == 1; }},
      {R"("CommandEditMessgaeProcModify" 1)", [](const TarvoDataFields& f) { return f.m_commandMessageModify == 1; }},
      {R"("CommandEditMessgaeProcModify" "2")", [](const TarvoDataFields& f) { return f.m_commandMessageModify == 0; }},
      {R"("CoordDisplayPrecision" 3)", [](const TarvoDataFields& f) { return f.m_coordPrecision == 3; }},
      {R"("CoordDisplayPrecision" "abc")", [](const TarvoDataFields& f) { return f.m_coordPrecision == 0; }},
      {R"("MagnifyingClassScale" 2.5)", [](const TarvoDataFields& f) { return f.m_magnifierScale == 2.5; }},
      {R"("MagnifyingClassScale" "big")", [](const TarvoDataFields& f) { return f.m_magnifierScale == 5.0; }},
      {R"("MagnifyingClassScale" 0.5)", [](const TarvoDataFields& f) { return f.m_magnifierScale == 1.0; }},
      {R"("MagnifyingClassScale" 20)", [](const TarvoDataFields& f) { return f.m_magnifierScale == 12.0; }},
      {R"("DefCommand" "ZOOM E")", [](const TarvoDataFields& f) { return f.m_defCommand == u"ZOOM E"; }},
      {R"("ResDir" "c:\res" "ignored")", [](const TarvoDataFields& f) { return f.m_resPath == u"c:\\res"; }},
      {R"("LogoUrl" "http://x")", [](const TarvoDataFields& f) { return f.m_logoUrl == u"http://x"; }},
      {R"("showtoolbar" "N")", [](const TarvoDataFields& f) { return f.m_showToolBars == 1; }},
      {R"("IsOnlyReadOpen")", [](const TarvoDataFields& f) { return f.m_onlyReadOpen == 1; }},
      {R"("IsUseLeftButtonMoveView" "Y")", [](const TarvoDataFields& f) { return f.m_leftButtonMoveView == 1; }},
      {R"("ShowModelBar" "N")", [](const TarvoDataFields& f) { return f.m_showModelBar == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Starts each row from the defaults, so that a value set by one row cannot satisfy the check
    // of the next.
    m_fields = TarvoDataFields();
    ASSERT_TRUE(Load(std::string(c.row) + "\r\n"));
    EXPECT_TRUE(c.holds(m_fields));
  }
}

TEST_F(KvInISetTest, KernelAndDrawingSwitchesAreSetAndNonNumbersIgnored) {
  // Read before the load, because the expected result is that the density stays whatever it was.
  const double density = Kv::GetArcDisplayDensity();
  ASSERT_TRUE(Load(R"("ReadDwgExRecord" "N")"
                   "\r\n"
                   R"("EnableCustomEntity" "Y")"
                   "\r\n"
                   R"("TransparenceRunToolBarCommand" "Y")"
                   "\r\n"
                   R"("IsDrawCoord" "Y")"
                   "\r\n"
                   R"("IsUseBlackAndWhitePrint")"
                   "\r\n"
                   R"("ArcDisplayDensity" "1e3")"
                   "\r\n"
                   R"("DynToolTipTime" "-")"
                   "\r\n"
                   R"("ShxDir" "c:\fonts")"
                   "\r\n"));
  EXPECT_FALSE(Kv::IsReadDwgExRecord());
  EXPECT_TRUE(Kv::IsEnableCustomEntity());
  // This key works in reverse: "Y" switches the temporary message cycle off.
  EXPECT_FALSE(Kv::GetIsUseTmpMessageCycle());
  EXPECT_TRUE(Kv::IsDrawCoord());
  EXPECT_TRUE(Kv::GetIsUseBlackAndWhitePrint());
  EXPECT_EQ(Kv::GetArcDisplayDensity(), density) << "an exponent is not a number here";
  EXPECT_EQ(ArxData::current()->switches().m_nDynToolTipTime, 50) << "\"-\" counts as a number, read as 0";
  // This value is set in the kernel and not in m_fields, so it is read back through Kv.
  EXPECT_EQ(Kv::GetShxFileDir(), u"c:\\fonts");
}

TEST_F(KvInISetTest, TheLastRowOfAKeyWinsAndTheExitSwitchIsReported) {
  // Has to exist before the load, since the line about the exit switch is written while the file
  // is being read or applied.
  afx::test::DebugCapture debug;
  ASSERT_TRUE(
      Load("// a comment row\r\n"
           R"("DefCommand" "LINE")"
           "\r\n"
           "; another comment\r\n"
           R"("DefCommand" "CIRCLE")"
           "\r\n"
           R"("DisableExitProcess" "Y")"
           "\r\n"));
  EXPECT_EQ(m_fields.m_defCommand, u"CIRCLE");
  EXPECT_EQ(m_fields.m_disableExitProcess, 1);
  EXPECT_TRUE(debug.contains(u"DisableExitProcess"));
}

TEST_F(KvInISetTest, ServerModeAMissingFileAndAnEmptyNameReadNothing) {
  // Set before the load so that a file which exists and has valid rows is refused. Without server
  // mode its "N" would have made m_showToolBars 0.
  Kv::setServerMode(true);
  EXPECT_FALSE(Load(R"("ShowToolBar" "N")"
                    "\r\n"
                    R"("ShxDir" "c:\fonts")"
                    "\r\n"));
  EXPECT_EQ(m_fields.m_showToolBars, 1);
  EXPECT_NE(Kv::GetShxFileDir(), u"c:\\fonts");
  // Switched off again so that the failures below come from the names alone.
  Kv::setServerMode(false);

  CKvInISet settings;
  EXPECT_FALSE(settings.Open(nullptr));
  EXPECT_FALSE(settings.Open(u""));
  EXPECT_FALSE(settings.Open(m_folder.file(u"missing.ini").GetString()));
  // Applying after a failed open is allowed and leaves the fields at their defaults.
  settings.Apply(m_fields);
  EXPECT_EQ(m_fields.m_showToolBars, 1);
}

TEST_F(KvInISetTest, ANameWithoutAFolderIsAFileInTheLibraryFolder) {
  // Only the name goes to Open, while the file itself is written under the folder that
  // Kv::GetDllPath gives.
  const CString name = KvT::AnalyzeFileName(KvT::GetTmpFileNameEx(u"KvInISet"), 0) + u".ini";
  const CString path = Kv::GetDllPath() + u"\\" + name;
  {
    std::ofstream out(kvtest::FsPath(path), std::ios::binary);
    out << R"("ShowStatusBar" "N")"
           "\r\n";
  }
  CKvInISet settings;
  // The result is held back until the file has been removed, because it lies outside the scratch
  // folder and nothing else here would delete it. The error code keeps a failed removal from
  // throwing.
  const bool opened = settings.Open(name.GetString());
  settings.Apply(m_fields);
  std::error_code ignored;
  std::filesystem::remove(kvtest::FsPath(path), ignored);
  EXPECT_TRUE(opened);
  EXPECT_EQ(m_fields.m_showStatusBar, 0);
}

}  // namespace
