// The group "SysCmd": its 46 commands are registered at start-up and run from command strings in
// any letter case; the view turn comes back to exactly zero, the layer commands skip what they must,
// undo takes an erase back, the print command asks the print dialog on the window its arguments
// span, saving keeps numbered hidden backups and puts the old file back when the save fails, and a
// document's view tools hear messages in their fixed order.
#include "control/api/KvControlKv.h"
#include "control/commands/CTarvoCommandManager.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/commands/KvDrawingFile.h"
#include "control/commands/KvFileCommands.h"
#include "control/commands/TarvoSysCommands.h"
#include "control/print/CKvPrintData.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/IMessage.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "afx/core/afxfile.h"
#include "afx/test/AppFixture.h"
#include "afx/test/DebugCapture.h"
#include "afx/test/MessageBoxScript.h"
#include "base/KvConstants.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#  include "afx/win/afxwin.h"

#  include <windows.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using cmdtest::AddLine;
using cmdtest::CommandsFixture;

// Runs the "SysCmd" commands by sending command strings to the active document and checks their
// effects on the database, the command history, message boxes and files. File and print dialogs
// are replaced by callbacks, message boxes by a script of expected texts, and typed points or
// answers by KvScriptedInput, which is installed before the command that consumes it. Saves and
// reads of the own format pass through the fixture's counting wrapper, which can refuse saves or
// report files as protected. Callbacks and the Tarvo52 settings are shared by the whole program,
// so whatever a test changes has to be set back before the next one.
class SysCommandsTest : public CommandsFixture {
 protected:
  // Clears both callbacks before the fixture goes. The tests' lambdas capture locals by reference,
  // and one left installed would refer to a finished stack frame; doing it here also covers a test
  // that an ASSERT ended early.
  void TearDown() override {
    KvFileCommands::SetFileChooser(nullptr);
    KvFileCommands::SetPrintDialog(nullptr);
    CommandsFixture::TearDown();
  }
  // Takes an optional resbuf list, such as kcutBuildList returns, or null for the bare command.
  // Callers check results right after this returns, so the command must have run by then and not
  // still wait in a queue.
  void Run(PCXSTR command, resbuf* arguments = nullptr) {
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, arguments);
  }
  CString History() { return Doc()->GetCmdFace()->GetCmdDisplay(); }
  // If the record cannot be opened, the EXPECT has already failed, and -1.0 matches neither of the
  // angles the test looks for.
  double Twist() {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(Doc()->GetAcitveViewportId(), KcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Kcad::eOk);
    return record.openStatus() == Kcad::eOk ? record->viewTwist() : -1.0;
  }
  // The third argument lets an erased entity be opened; without it the open would fail and the
  // answer would be false for just the entities in question. An id that cannot be opened at all
  // also gives false.
  bool Erased(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead, true);
    return entity.openStatus() == Kcad::eOk && entity->isErased();
  }
};

TEST_F(SysCommandsTest, TheGroupHoldsItsFortySixCommandsReachableInAnyLetterCase) {
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  ASSERT_NE(stack, nullptr);
  int inGroup = 0;
  KcEdCommandIterator* it = stack->iterator();
  for (; !it->done(); it->next()) {
    inGroup += CString(it->commandGroup()) == u"SysCmd" ? 1 : 0;
  }
  delete it;
  // A lower bound, so further commands in the group do not fail the test. The exact names, order
  // and flags of CTarvoCommandManager::Commands() are held by the table further down.
  EXPECT_GE(inGroup, 46);
  for (const CTarvoCommandManager::Entry& entry : CTarvoCommandManager::Commands()) {
    CString lower = entry.name;
    lower.MakeLower();
    // The name is lowered first, so "ZoomR" from the table has to be found as "zoomr".
    const KcEdCommand* command = stack->lookupGlobalCmd(lower.GetString());
    ASSERT_NE(command, nullptr) << lower.ToUtf8().GetString();
    EXPECT_EQ(CString(command->groupName()), CString(u"SysCmd"));
    EXPECT_EQ(command->commandFlags(), entry.flags);
    EXPECT_EQ(command->functionAddr(), entry.handler);
  }
  // The whole table, in its order, with the flag words written out here.
  const std::vector<std::pair<std::string, std::int32_t>> table = {
      {"P", 1},
      {"ZoomR", 1},
      {"Zoom", 0},
      {"IntelliSel", 0x05000000},
      {"Kv_DeleteHotKey", 0x04000000},
      {"GridEdit", 0x04000000},
      {"GridEditEx", 0x04000000},
      {"U", 0x01000000},
      {"Redo", 1},
      {"OpenDwg", 1},
      {"Kv_OpenKvg", 1},
      {"FastOpenDwg", 1},
      {"Re", 0x01000000},
      {"ZoomP", 1},
      {"PLOT", 1},
      {"WindowZoom", 1},
      {"ZoomE", 1},
      {"SaveDwg", 1},
      {"SaveAsDwg", 1},
      {"Kv_SaveAsKvg", 1},
      {"ExportDwf", 1},
      {"ExportPdf", 1},
      {"ImportDwf", 1},
      {"KvLayerManager", 1},
      {"KvLayoutTablSelChange", 1},
      {"MagnifyingGlass", 1},
      {"DsViewer", 1},
      {"DViewTW45", 1},
      {"_SelOffLayer", 1},
      {"_OpenAllLayer", 1},
      {"_OpenWebDwg", 1},
      {"_ViewColor", 1},
      {"_DrawModle", 1},
      {"_ExportJpg", 1},
      {"_ShowLineWeight", 1},
      {"Kv_About", 1},
      {"Kv_CopyClip", 0x04000000},
      {"Kv_CopyBaseClip", 0x04000000},
      {"Kv_PasteClip", 0x04000000},
      {"Pasteori", 0x04000000},
      {"Kv_CutClip", 0x04000000},
      {"KvBug", 0},
      {"KvLog", 0},
      {"KvTestSHE", 0},
      {"KvFullScreen", 0},
      {"Kv_ToolbarOption", 0},
  };
  // Walks Commands() in order but takes name and flags from the command found on the stack, so
  // order, spelling and flags must all agree with the table. A new command has to be added at the
  // same position in both lists.
  std::vector<std::pair<std::string, std::int32_t>> registered;
  for (const CTarvoCommandManager::Entry& entry : CTarvoCommandManager::Commands()) {
    const KcEdCommand* command = stack->lookupGlobalCmd(entry.name);
    ASSERT_NE(command, nullptr);
    registered.emplace_back(CString(command->localName()).ToUtf8().GetString(), command->commandFlags());
  }
  EXPECT_EQ(registered, table);
  EXPECT_EQ(stack->lookupGlobalCmd(u"intellisel")->commandFlags(), 0x05000000);
  EXPECT_EQ(stack->lookupGlobalCmd(u"pasteori")->commandFlags(), 0x04000000);
  EXPECT_EQ(stack->lookupGlobalCmd(u"u")->commandFlags(), 0x01000000);
}

TEST_F(SysCommandsTest, EightTurnsOfTheViewComeBackToExactlyZero) {
  Run(u"dviewtw45");
  EXPECT_NEAR(Twist(), KvConst::kPi / 4.0, 1e-12);
  // Turns 2 to 8, as the first was run above: 8 times 45 degrees makes the full 360.
  for (int i = 1; i < 8; ++i) {
    Run(u"DViewTW45");
  }
  // Exact equality, unlike the check after one turn: a full turn must be stored as 0.0, not as two
  // pi or a small rounding remainder.
  EXPECT_EQ(Twist(), 0.0);
}

TEST_F(SysCommandsTest, OpenAllLayerTurnsOnWhatIsOffAndOtherwiseSaysNothing) {
  const KcDbObjectId off = kvtest::makeLayer(*Db(), u"Hidden", false, true);
  kvtest::makeLayer(*Db(), u"Shown");
  Run(u"_openalllayer");
  {
    // Lives in its own block so that the layer is closed again before the next command needs to
    // open it.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(off, KcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Kcad::eOk);
    EXPECT_FALSE(layer->isOff());
  }
  EXPECT_NE(History().Find(u"已经打开图层:Hidden"), -1) << History().ToUtf8().GetString();
  EXPECT_EQ(History().Find(u"Shown"), -1);
  const CString before = History();
  Run(u"_OpenAllLayer");
  // The search starts at the old length because the message of the first run is still in the
  // history.
  EXPECT_EQ(History().Find(u"已经打开图层", before.GetLength()), -1) << "all layers on: nothing printed";
}

TEST_F(SysCommandsTest, DeleteKeyErasesPreselectedEntitiesExceptOnLockedLayersAndUndoTakesItBack) {
  // Recording has to be on before the erase, since "u" can take back only what was recorded.
  Db()->undoController()->SetRecordUndo(true);
  const KcDbObjectId locked = kvtest::makeLayer(*Db(), u"Locked");
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(locked, KcDb::kForWrite);
    layer->setIsLocked(true);
  }
  const KcDbObjectId free = AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
  const KcDbObjectId kept = AddLine(Db(), KcGePoint3d(2, 0, 0), KcGePoint3d(3, 1, 0));
  {
    KcDbObjectPointer<KcDbEntity> entity(kept, KcDb::kForWrite);
    entity->setLayer(locked);
  }
  // Both ids go straight into the current selection, in place of a pick on screen. The locked line
  // is selected too, so it is the command itself that has to skip it.
  Db()->GetImp()->AddCurSelectEntId(free, false);
  Db()->GetImp()->AddCurSelectEntId(kept, false);
  Run(u"KV_DELETEHOTKEY");
  EXPECT_TRUE(Erased(free));
  EXPECT_FALSE(Erased(kept));
  Run(u"u");
  EXPECT_FALSE(Erased(free)) << "undo brings the erased entity back";
}

TEST_F(SysCommandsTest, PlotAsksThePrintDialogOnTheWindowItsArgumentsSpan) {
  {
    // The standard dialog is printing's: on a machine without printers it says so and opens nothing.
    g_kvPrintData.FreeBlocks();
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"当前电脑没有相关打印设备!", MB_OK, IDOK);
    Run(u"PLOT");
    EXPECT_EQ(History().Find(u"不支持打印"), -1);
    // Nothing pending means the expected box did come up and was answered.
    EXPECT_EQ(boxes.pending(), 0u);
  }

  std::vector<std::vector<double>> windows;
  std::vector<bool> given;
  KvFileCommands::SetPrintDialog(
      [&](COcxDlg* control, double cx, double cy, double w, double h, bool windowGiven, bool& pick) {
        EXPECT_EQ(control, m_control);
        windows.push_back({cx, cy, w, h});
        given.push_back(windowGiven);
        // Tells the command that no window is to be picked on screen, so each PLOT opens the
        // dialog once and windows ends up with two entries.
        pick = false;
      });
  Run(u"PLOT");
  const double a[3] = {2.0, 8.0, 0.0};
  const double b[3] = {12.0, 3.0, 0.0};
  Run(u"PLOT", Kv::kcutBuildList(5002, a, 5002, b, 5000));
  ASSERT_EQ(windows.size(), 2u);
  // The four values are centre x, centre y, width and height. Without arguments the command passes
  // centre 0,0 and size 10 by 10, and reports that no window was given.
  EXPECT_EQ(windows[0], (std::vector<double>{0.0, 0.0, 10.0, 10.0}));
  // Corners 2,8 and 12,3 give the centre (2+12)/2 = 7 and (8+3)/2 = 5.5, and the size 12-2 = 10 by
  // 8-3 = 5. The first corner is the upper one, so the height must come out positive whatever the
  // order of the corners.
  EXPECT_EQ(windows[1], (std::vector<double>{7.0, 5.5, 10.0, 5.0}));
  EXPECT_EQ(given, (std::vector<bool>{false, true}));
}

// Asked to pick the window on screen, the command takes two points and opens the dialog again on
// the window they span; two points on one vertical line make a window too small to print.
TEST_F(SysCommandsTest, PlotPicksThePrintWindowAndRefusesOneOfNoWidth) {
  std::vector<std::vector<double>> windows;
  KvFileCommands::SetPrintDialog([&](COcxDlg*, double cx, double cy, double w, double h, bool, bool& pick) {
    windows.push_back({cx, cy, w, h});
    // The entry for this call is already in the list, so a size of 1 means the first dialog. It
    // asks for a pick; the second must not, or the command would ask for yet another window.
    pick = windows.size() == 1;
  });
  {
    KvScriptedInput input(Doc());
    input.Type(u"2,3").Type(u"8,11");
    // Installed before Run, because the command asks for its two points while it is running.
    input.Install();
    Run(u"PLOT");
  }
  ASSERT_EQ(windows.size(), 2u);
  // From 2,3 and 8,11: centre (2+8)/2 = 5 and (3+11)/2 = 7, size 8-2 = 6 by 11-3 = 8.
  EXPECT_EQ(windows[1], (std::vector<double>{5.0, 7.0, 6.0, 8.0}));
  // Emptied so that the first dialog of the next run again sees a size of 1 and asks for a pick.
  windows.clear();
  {
    KvScriptedInput input(Doc());
    input.Type(u"5,3").Type(u"5,9");
    input.Install();
    Run(u"plot");
  }
  // The points 5,3 and 5,9 span a width of 0, so the command stops with its message after the
  // first dialog.
  EXPECT_EQ(windows.size(), 1u) << "no second dialog";
  EXPECT_NE(History().Find(u"打印范围太小"), -1);
  KvFileCommands::SetPrintDialog(nullptr);
}

#if defined(_WIN32)
// A password-protected drawing asks for its password: Cancel ends the command, OK reads the drawing with
// what was typed.
TEST_F(SysCommandsTest, AProtectedDrawingOpensWithThePasswordTyped) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  afx::test::AppFixture app;
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-password");
  const CString path = scratch.path() + u"\\locked.kvg";
  AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, path, nullptr, 409, nullptr, nullptr, 1, false), 1);
  // From here the wrapper reports every file as password-protected, so the command has to ask
  // whatever the written file holds.
  m_kvFile.protectedFiles = true;
  KvFileCommands::SetFileChooser([&](const KvFileCommands::FileDialogRequest&, CString& chosen) {
    chosen = path;
    return true;
  });
  int button = IDCANCEL;
  int asked = 0;
  // Called for the modal dialog in place of a user: it fills in the password and presses a button.
  // The button is captured by reference, so the same hook cancels the first dialog and confirms
  // the second once the variable is changed below.
  auto previous = AfxSetModalHook([&](CWnd& dialog) {
    ++asked;
    ::SetDlgItemTextW(dialog.m_hWnd, 4033, L"s3cret");
    // Posted rather than sent, so the press is handled from the message queue after the hook has
    // returned, not inside it.
    dialog.PostMessage(WM_COMMAND, static_cast<WPARAM>(button));
  });
  // Later checks compare with this count, so reads made before this point do not matter.
  const int reads = m_kvFile.reads;
  Run(u"Kv_OpenKvg");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(m_kvFile.reads, reads) << "Cancel reads nothing";
  button = IDOK;
  Run(u"Kv_OpenKvg");
  EXPECT_EQ(asked, 2);
  // An ASSERT, because back() on the next line needs at least one entry; the wrapper adds a
  // password with each read it counts.
  ASSERT_GT(m_kvFile.reads, reads);
  EXPECT_EQ(m_kvFile.passwords.back(), CString(u"s3cret"));
  // Puts the former hook back, as the one above refers to locals of this test.
  AfxSetModalHook(previous);
  m_kvFile.protectedFiles = false;
}
#endif

#if defined(_WIN32)
// A drawing file another program holds open cannot be moved aside: the save goes on without a backup
// (the failed rename is no exception out of the command) and, failing too, leaves the file as it was.
TEST_F(SysCommandsTest, ABackupThatCannotBeMadeLeavesTheFileAndReportsTheSave) {
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-held");
  const CString path = scratch.path() + u"\\held.kvg";
  // The temporary stream closes at the end of this statement, so it does not get in the way of the
  // exclusive open below.
  std::ofstream(kvtest::FsPath(path)) << "old drawing";
  Doc()->SetFileName(path);
  CFile held;
  // While this handle is open in exclusive mode Windows refuses to rename the file, which makes
  // the backup step fail.
  ASSERT_TRUE(held.Open(path.GetString(), CFile::modeRead | CFile::shareExclusive));
  Tarvo52::Data().m_autoBakFile = true;
  // The wrapper refuses the save before the module sees it, so any change to the file could come
  // only from the command's own backup handling.
  m_kvFile.failSaves = true;
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"保存文件失败!", 0, IDOK);
  Run(u"SaveDwg");
  // Closed before the bytes are compared, since the exclusive mode would keep the file from being
  // read.
  held.Close();
  Tarvo52::Data().m_autoBakFile = false;
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(cmdtest::CountingKvFile::fileBytes(path), "old drawing");
  EXPECT_FALSE(Kv::IsFileExist((path + u"1.bak").GetString(), false));
}
#endif

TEST_F(SysCommandsTest, SavingKeepsANumberedHiddenBackupAndPutsTheOldFileBackOnFailure) {
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-save");
  const CString path = scratch.path() + u"\\plan.kvg";
  auto write = [](const CString& file, const char* text) { std::ofstream(kvtest::FsPath(file)) << text; };
  auto text = [](const CString& file) { return cmdtest::CountingKvFile::fileBytes(file); };
  write(path, "old drawing");
  // Backups 1 and 2 exist already, so the next one has to take number 3 and leave these two alone;
  // their different texts would show an overwrite.
  write(path + u"1.bak", "first");
  write(path + u"2.bak", "second");
  Doc()->SetFileName(path);
  AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  afx::test::MessageBoxScript boxes;

  // Backups off: no backup is made.
  Tarvo52::Data().m_autoBakFile = false;
  m_kvFile.failSaves = true;
  boxes.expect(u"保存文件失败!", 0, IDOK);
  Run(u"SaveDwg");
  EXPECT_EQ(text(path), "old drawing");
  EXPECT_FALSE(Kv::IsFileExist((path + u"3.bak").GetString(), false));

  // Backups on and the save fails: the old file is back under its own name.
  Tarvo52::Data().m_autoBakFile = true;
  boxes.expect(u"保存文件失败!", 0, IDOK);
  Run(u"SaveDwg");
  // The refused save writes nothing, so the old text under this name, with no 3.bak beside it,
  // shows that the command moved the backup back and did not use up its number.
  EXPECT_EQ(text(path), "old drawing");
  EXPECT_FALSE(Kv::IsFileExist((path + u"3.bak").GetString(), false));

  // The save succeeds: the old file is the third backup.
  m_kvFile.failSaves = false;
  // The successful save is tried only with the bridge loaded. Its box is scripted inside the same
  // branch, so the pending count below is zero either way.
  if (BridgeLoaded()) {
    boxes.expect(u"保存成功", 0, IDOK);
    Run(u"savedwg");
    EXPECT_EQ(text(path + u"3.bak"), "old drawing");
    EXPECT_EQ(text(path + u"1.bak"), "first");
    EXPECT_NE(text(path), "old drawing");
  }
  // Switched off again because the setting outlives this test and would make later saves leave
  // backups.
  Tarvo52::Data().m_autoBakFile = false;
  EXPECT_EQ(boxes.pending(), 0u);
#if defined(_WIN32)
  if (BridgeLoaded()) {
    const CString backup = path + u"3.bak";
    const DWORD attributes = ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(backup.GetString()));
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << "the backup is hidden";
  }
#endif
}

TEST_F(SysCommandsTest, SavingADrawingFromTheWebAsksWhereToSave) {
  Doc()->SetFileName(u"https://example.org/plan.dwg");
  std::vector<KvFileCommands::FileDialogRequest> asked;
  KvFileCommands::SetFileChooser([&](const KvFileCommands::FileDialogRequest& request, CString&) {
    asked.push_back(request);
    // False stands for a cancelled dialog: the command ends there, so no result box is scripted.
    return false;
  });
  Run(u"SaveDwg");
  ASSERT_EQ(asked.size(), 1u);
  // A save dialog, not an open one, and its extension agrees with the .dwg of the web name.
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].extension, CString(u"dwg"));
}

TEST_F(SysCommandsTest, OpenAndExportDialogsStartInTheirRememberedFolders) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  afx::test::AppFixture app;
  afx::test::MessageBoxScript boxes;
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-dialogs");
  const CString plan = scratch.path() + u"\\plan.dxf";
  // A minimal DXF text: one ENTITIES section with a single LINE on layer 0 from 1,2,0 to 3,4,0,
  // which is the one entity counted after opening. Binary mode keeps the line ends as plain
  // newlines on Windows too.
  std::ofstream(kvtest::FsPath(plan), std::ios::binary)
      << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n0\nENDSEC\n0\nEOF\n";
  std::vector<KvFileCommands::FileDialogRequest> asked;
  CString answer;
  // Records each request and replies with the current value of answer, captured by reference; an
  // empty answer counts as Cancel. The indexes into asked below follow the order of the Run calls,
  // so a command put in between shifts all later ones.
  KvFileCommands::SetFileChooser([&](const KvFileCommands::FileDialogRequest& request, CString& path) {
    asked.push_back(request);
    path = answer;
    return !answer.IsEmpty();
  });
  const CString folder = scratch.path() + u"\\";

  answer = plan;
  Run(u"OpenDwg");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  EXPECT_EQ(asked[0].folder, Kv::GetAppPath()) << "the host's folder at first";
  EXPECT_EQ(cmdtest::ModelEntities(Db()).size(), 1u);
  EXPECT_EQ(Doc()->FileName(), plan);
  Run(u"OpenDwg");
  EXPECT_EQ(asked[1].folder, folder) << "then the folder of the last file";
  Kv::SetDefaultDirectory(u"D:\\drawings");
  Run(u"OpenDwg");
  EXPECT_EQ(asked[2].folder, CString(u"D:\\drawings")) << "the host's default directory comes first";
  // Taken back at once, because the default directory belongs to the program and not to this
  // test's document.
  Kv::SetDefaultDirectory(CString());

  // The PDF export writes the file and says so; the PDF and DWF exports share their folder.
  answer = scratch.path() + u"\\plan.pdf";
  boxes.expect(u"导出Pdf成功", 0, IDOK);
  Run(u"ExportPdf");
  // Exports remember a folder of their own: drawings were opened from the scratch folder by now,
  // yet the first export starts in the application folder.
  EXPECT_EQ(asked[3].folder, Kv::GetAppPath());
  std::string head(8, '\0');
  // Reads just the eight bytes of the header, enough to tell that a PDF of this version was
  // written.
  std::ifstream(kvtest::FsPath(answer), std::ios::binary).read(head.data(), 8);
  EXPECT_EQ(head, "%PDF-1.6");
  // Cancels the DWF dialog, so no file and no box are expected; only the folder and extension it
  // was asked with are checked.
  answer.Empty();
  Run(u"ExportDwf");
  EXPECT_EQ(asked[4].folder, folder);
  EXPECT_EQ(asked[4].extension, CString(u"dwf"));

  answer = scratch.path() + u"\\missing.dwg";
  boxes.expect(u"missing.dwg", 0, IDOK);
  Run(u"OpenDwg");
  EXPECT_EQ(boxes.pending(), 0u);
}

//! The tools the view commands asked for, with the first corner when one was given.
std::vector<std::string> g_started;

TEST_F(SysCommandsTest, ViewCommandsStartTheirToolsAndSaySoOnlyWhenOneStarted) {
  TarvoSysCommands::SetViewToolStarter(nullptr);  // the view tools install theirs when the library loads
  Run(u"WindowZoom");
  EXPECT_EQ(History().Find(u"点取缩放区域"), -1) << "no tool, no prompt";
  g_started.clear();
  // Captures nothing and records into g_started: the number of the tool, followed by the corner in
  // whole numbers if there is one. The corner 4.0, 7.0 adds " at 4,7"; P and MagnifyingGlass pass
  // none and leave the bare number.
  TarvoSysCommands::SetViewToolStarter([](TarvoSysCommands::ViewTool tool, KvDocArx*, const double* corner) {
    std::string text = std::to_string(static_cast<int>(tool));
    if (corner != nullptr) {
      text += " at " + std::to_string(static_cast<int>(corner[0])) + "," + std::to_string(static_cast<int>(corner[1]));
    }
    g_started.push_back(text);
    // Reports a started tool, on which the prompts checked below depend.
    return true;
  });
  const double corner[3] = {4.0, 7.0, 0.0};
  Run(u"windowzoom", Kv::kcutBuildList(5002, corner, 5000));
  Run(u"P");
  Run(u"MagnifyingGlass");
  using Tool = TarvoSysCommands::ViewTool;
  EXPECT_EQ(g_started, (std::vector<std::string>{std::to_string(static_cast<int>(Tool::kZoomWindow)) + " at 4,7",
                                                 std::to_string(static_cast<int>(Tool::kPan)),
                                                 std::to_string(static_cast<int>(Tool::kMagnifier))}));
  EXPECT_NE(History().Find(u"点取缩放区域"), -1);
  EXPECT_NE(History().Find(u"按 Esc 退出"), -1);
  TarvoSysCommands::SetViewToolStarter(nullptr);
}

TEST_F(SysCommandsTest, ZoomAnsweredWithEnterZoomsInRealTimeAndWithWAWindow) {
  g_started.clear();
  TarvoSysCommands::SetViewToolStarter([](TarvoSysCommands::ViewTool tool, KvDocArx*, const double*) {
    g_started.push_back(std::to_string(static_cast<int>(tool)));
    return true;
  });
  // Three answers but two recorded tools: the first leads to real-time zoom, the default shown in
  // angle brackets, w to the zoom window, and E zooms directly.
  for (const char16_t* answer : {u"", u"w", u"E"}) {
    // Made anew on each pass, so every run of the command finds exactly one answer waiting.
    KvScriptedInput input(Doc());
    input.Type(answer);
    input.Install();
    Run(u"zoom");
  }
  using Tool = TarvoSysCommands::ViewTool;
  EXPECT_EQ(g_started, (std::vector<std::string>{std::to_string(static_cast<int>(Tool::kRealTimeZoom)),
                                                 std::to_string(static_cast<int>(Tool::kZoomWindow))}))
      << "E zooms to the extents without a tool";
  EXPECT_NE(History().Find(u"[范围(E)/窗口(W)]<实时>:"), -1);
  TarvoSysCommands::SetViewToolStarter(nullptr);
}

//! A view tool that only has a name.
class NamedTool : public IIntelliCmd {
 public:
  // Keeps the number the factory was asked for; the test recognises its tools and their order by
  // it.
  NamedTool(KvDocBase* doc, int which) : IIntelliCmd(doc), tool(which) {}
  int tool;
};

TEST_F(SysCommandsTest, ADocumentsViewToolsHearMessagesInTheirFixedOrderWithTheirSwitches) {
  IntelliCmdDocData::SetFactory([](IntelliCmdDocData::Tool tool, KvDocBase* doc) -> IIntelliCmd* {
    // Returns null for one tool to cover a factory that makes none: its slot stays null, it does
    // not appear among the listeners, and the others keep their order.
    return tool == IntelliCmdDocData::kHotKey ? nullptr : new NamedTool(doc, tool);
  });
  Tarvo52::Data().m_mouseMoveView = false;
  Tarvo52::Data().m_leftButtonMoveView = 1;
  using T = IntelliCmdDocData;
  IntelliCmdDocData::Release(Doc());  // the set made with the document came from the factory of its time
  // The old set is released, so this call builds a new one through the factory above; the next
  // call must return the same pointer and not build again.
  IntelliCmdDocData* tools = IntelliCmdDocData::Of(Doc());
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(IntelliCmdDocData::Of(Doc()), tools) << "one set per document";
  std::vector<int> order;
  for (IIntelliCmd* cmd : Doc()->GetMessageManager()->GetListeningCmds()) {
    // The document may have other listeners; the cast passes over them, so only the relative order
    // of the test's own tools is compared.
    if (auto* named = dynamic_cast<NamedTool*>(cmd)) {
      order.push_back(named->tool);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{T::kFilterWinMsg, T::kMouseInputPointMonitor, T::kExGrip, T::kGridEdit,
                                     T::kRealTimeZoom, T::kPanTool, T::kPanToolForLB, T::kSelect, T::kZoomWindow}));
  EXPECT_EQ(tools->Get(T::kHotKey), nullptr);
  // With the two settings made above, false and 1, the real-time zoom and kPanTool are off while
  // kPanToolForLB and the selection stay on. Disabled tools are still in the listener list checked
  // before.
  EXPECT_FALSE(tools->IsEnabled(T::kRealTimeZoom));
  EXPECT_FALSE(tools->IsEnabled(T::kPanTool));
  EXPECT_TRUE(tools->IsEnabled(T::kPanToolForLB));
  EXPECT_TRUE(tools->IsEnabled(T::kSelect));
  // Release must also take the tools out of the message manager's list, which the loop below
  // walks.
  IntelliCmdDocData::Release(Doc());
  for (IIntelliCmd* cmd : Doc()->GetMessageManager()->GetListeningCmds()) {
    EXPECT_EQ(dynamic_cast<NamedTool*>(cmd), nullptr) << "released tools leave the document";
  }
  IntelliCmdDocData::SetFactory(nullptr);
  // Both settings outlive the test and are turned back for those that follow.
  Tarvo52::Data().m_mouseMoveView = true;
  Tarvo52::Data().m_leftButtonMoveView = 0;
}

TEST_F(SysCommandsTest, TheExceptionExerciseIsRecoveredInsideItsGuard) {
  // Created before the command runs so that it catches the message. Reaching the check at all
  // shows that the exception did not leave the command.
  afx::test::DebugCapture capture;
  Run(u"KvTestSHE");
  EXPECT_TRUE(capture.contains(u"Tarvo异常修复,KvTestSHE"));
}

}  // namespace
