// The dialog commands under Wine, run from their command strings with the dialogs answered by the
// modal script and the system's file and colour dialogs by the common-dialog script: every plug-in
// dialog opens with the plug-in's resources and Cancel leaves the drawing as it was; a dialog that
// throws still gives the resources back; "Kv_Color" with a palette colour, another colour and Cancel;
// "Kv_Export" and "Kv_Import" with their filters and remembered folders; "Kv_Block" on screen with
// nothing selected; "Kv_Insert" placing a block; "Kv_Dimstyle" rebuilding the dimensions after a
// modified style and opening nothing else for write; "Kv_QuickSelect" on an empty drawing; and
// "Kv_Linetype" loading from a file (new, Yes and No to reloading, a bad definition).
#if defined(_WIN32)

#  include "plugins/edit/KvEditModule.h"
#  include "plugins/edit/win/CDimSetAdjustDialog.h"
#  include "plugins/edit/win/CDimStyleDialog.h"
#  include "plugins/edit/win/CDimStyleSetDialog.h"
#  include "plugins/edit/win/CDrawHatchDialog.h"
#  include "plugins/edit/win/CInsertDialog.h"
#  include "plugins/edit/win/CLineWdithDialog.h"
#  include "plugins/edit/win/CMakeBlockDialog.h"
#  include "plugins/edit/win/CPointStyleDialog.h"
#  include "plugins/edit/win/CQuickSelectDialog.h"
#  include "tests/plugins/edit/ModifyCommandsFixture.h"

#  include "control/api/Tarvo.h"
#  include "control/dialogs/win/CLoadLinetypeDialog.h"

#  include "drawing/database/KcDbBlockTable.h"
#  include "drawing/database/KcDbDimStyleTableRecord.h"
#  include "drawing/database/KcDbLinetypeTable.h"
#  include "drawing/database/KcDbLinetypeTableRecord.h"
#  include "drawing/database/KcDbObjectReactor.h"
#  include "drawing/dimensions/KcDbRotatedDimension.h"
#  include "drawing/document/KvColorServices.h"
#  include "drawing/entities/KcDbBlockReference.h"

#  include "tests/support/KvTestPaths.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/CommonDialogScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

#  include <fstream>
#  include <map>
#  include <stdexcept>
#  include <string>

namespace {

using afx::test::CommonDialogScript;
using afx::test::ModalScript;

// Counts write notifications per object id. The map holds an entry just for ids that were
// notified, so count() tells an untouched object apart without inserting one, as operator[] would.
// Objects keep a pointer to the counter, so it must be removed from them before it goes out of
// scope.
class OpenCounter : public KcDbObjectReactor {
 public:
  void openedForModify(const KcDbObject* object) override { ++opened[object->objectId()]; }
  std::map<KcDbObjectId, int> opened;
};

// Returns at most the first count bytes. The string is cut to what was really read, so a short or
// missing file gives a shorter or empty result and the comparison fails instead of matching zero
// padding.
std::string Bytes(const CString& path, std::size_t count) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

class DialogCommandsWindowTest : public ModifyCommandsFixture {
 protected:
  //! A step that checks the plug-in's resources are in place and cancels.
  static ModalScript::Step CancelWithResources(bool& resources) {
    // The lambda keeps a reference to the caller's flag and runs later, inside the dialog's modal
    // loop, so the flag must be declared before the script and outlive it. The handle is read
    // there because that is the only time the command's switch of resources can be seen.
    return [&resources](CDialog& dlg) {
      resources = AfxGetResourceHandle() == KvEditModule::InstanceHandle();
      ModalScript::click(dlg, IDCANCEL);
    };
  }
  KcDbObjectId Celtype() const { return Db()->celtype(); }
  // A null id stands for a record that could not be opened, which includes a name the table does
  // not have.
  KcDbObjectId LinetypeId(PCXSTR name) const {
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> record(name, Db(), KcDb::kForRead);
    return record.openStatus() == Kcad::eOk ? record->objectId() : KcDbObjectId();
  }
  // The open status is not looked at, so the id must belong to an existing linetype with at least
  // one dash. The pointer is a temporary and closes the record again at the end of the statement.
  double FirstDash(const KcDbObjectId& id) const {
    return KcDbObjectPointer<KcDbLinetypeTableRecord>(id, KcDb::kForRead)->dashLengthAt(0);
  }
  // Compares the whole text of the first column and gives the first match, or -1 when no row has
  // the name.
  static int RowOf(CMyListCtrl& list, PCXSTR name) {
    for (int item = 0; item < list.GetItemCount(); ++item) {
      if (list.GetItemText(item, 0) == name) {
        return item;
      }
    }
    return -1;
  }
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kveditdlgcmd"};
};

}  // namespace

TEST_F(DialogCommandsWindowTest, EveryDialogOpensWithThePluginsResourcesAndCancelChangesNothing) {
  // Kv_QuickSelect shows a message instead of its dialog when the drawing is empty, so the drawing
  // needs entities before the loop reaches it.
  AddLine(10, 10, 200, 100);
  AddCircle(100, 100, 30);
  const struct {
    PCXSTR command;
    UINT dialog;
  } cases[] = {
      {u"Kv_Hatch", CDrawHatchDialog::kTemplate},         {u"Kv_LWeight", CLineWdithDialog::kTemplate},
      {u"Kv_ddptype", CPointStyleDialog::kTemplate},      {u"Kv_Dimstyle", CDimStyleDialog::kTemplate},
      {u"Kv_Block", CMakeBlockDialog::kTemplate},         {u"Kv_Insert", CInsertDialog::kTemplate},
      {u"Kv_QuickSelect", CQuickSelectDialog::kTemplate},
  };
  const HINSTANCE before = AfxGetResourceHandle();
  const std::string drawing = Dump();
  for (const auto& k : cases) {
    SCOPED_TRACE(CString(k.command).ToUtf8().GetString());
    // Starts false in each round, so a step that never ran is reported too and cannot borrow the
    // result of the command before.
    bool resources = false;
    {
      ModalScript dialogs;
      dialogs.expect(k.dialog, CancelWithResources(resources));
      EXPECT_TRUE(Run(k.command, [](KvScriptedInput&) {}));
      // Comparing the whole list catches a command that opens no dialog, another one, or a second
      // one after it.
      EXPECT_EQ(dialogs.seen(), std::vector<UINT>{k.dialog});
    }
    EXPECT_TRUE(resources) << "the dialog ran with the plug-in's resources";
    EXPECT_EQ(AfxGetResourceHandle(), before) << "and gave them back";
    EXPECT_EQ(Dump(), drawing);
  }
}

TEST_F(DialogCommandsWindowTest, ADialogThatThrowsStillGivesTheResourcesBack) {
  const HINSTANCE before = AfxGetResourceHandle();
  bool resources = false;
  {
    ModalScript dialogs;
    // The exception leaves from inside the running dialog. Run is still expected to return true
    // below, so it has to be stopped on the way and must not reach the test.
    dialogs.expect(CDrawHatchDialog::kTemplate, [](CDialog&) { throw std::runtime_error("the dialog failed"); });
    dialogs.expect(CLineWdithDialog::kTemplate, CancelWithResources(resources));
    EXPECT_TRUE(Run(u"Kv_Hatch", [](KvScriptedInput&) {}));
    // Looked at between the two commands, because the second one switches resources itself and
    // could hide a handle left behind by the first.
    EXPECT_EQ(AfxGetResourceHandle(), before);
    EXPECT_TRUE(Run(u"Kv_LWeight", [](KvScriptedInput&) {}));
  }
  EXPECT_TRUE(resources) << "the next dialog command finds its resources";
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(DialogCommandsWindowTest, ColorTakesAPaletteIndexOrATrueColourAndCancelKeepsTheOld) {
  // The colour dialog returns only an RGB value. Answering with the exact RGB of palette entry 30
  // is what lets the command find the index again.
  const std::uint32_t index30 = Kv::kcedGetRGB(30);
  CommonDialogScript colours;
  // The three answers are used up in order, one for each Run below. A COLORREF is laid out as
  // 0x00BBGGRR, so 0x030201 is red 1, green 2, blue 3, the colour built with setRGB(1, 2, 3).
  colours.color(index30).color(0x030201).cancel(CommonDialogScript::Kind::Color);
  EXPECT_TRUE(Run(u"Kv_Color", [](KvScriptedInput&) {}));
  KcCmColor thirty;
  thirty.setColorIndex(30);
  EXPECT_EQ(Db()->cecolor(), thirty);
  EXPECT_EQ(Db()->cecolor().colorIndex(), 30);
  EXPECT_TRUE(Run(u"Kv_Color", [](KvScriptedInput&) {}));
  KcCmColor trueColour;
  trueColour.setRGB(1, 2, 3);
  EXPECT_EQ(Db()->cecolor(), trueColour);
  EXPECT_TRUE(Run(u"Kv_Color", [](KvScriptedInput&) {}));
  EXPECT_EQ(Db()->cecolor(), trueColour) << "Cancel";
  // Stops the test here if a dialog did not open, since the next line indexes the list.
  ASSERT_EQ(colours.seen().size(), 3u);
  EXPECT_EQ(colours.seen()[0].color, 0u) << "the dialog starts at black";
}

TEST_F(DialogCommandsWindowTest, ExportAndImportRememberTheirFoldersAndSayHowItWent) {
  AddLine(20, 20, 380, 280);
  const CString dwf = m_scratch.file(u"plan.dwf"), pdf = m_scratch.file(u"plan.pdf");
  // The trailing backslash belongs to the remembered form: the profile entry and the dialogs'
  // initial folder are compared with this exact text.
  const CString folder = m_scratch.path() + u"\\";
  const CString exportFilter =
      u"jpg(*.jpg) | *.jpg|BMP files (*.bmp)|*.bmp|KVG files (*.kvg)|*.kvg|DWF files (*.dwf)|*.dwf|PDF files "
      u"(*.pdf)|*.pdf||";
  {
    CommonDialogScript files;
    afx::test::MessageBoxScript boxes;
    // One answer for each of the three runs. Only two success messages are queued after it, so the
    // cancelled third run has to end without a message.
    files.file(dwf.GetString()).file(pdf.GetString()).cancel(CommonDialogScript::Kind::File);
    boxes.expect(u"输出成功", MB_OK, IDOK).expect(u"输出成功", MB_OK, IDOK);
    for (int run = 0; run < 3; ++run) {
      EXPECT_TRUE(Run(u"Kv_Export", [](KvScriptedInput&) {}));
    }
    ASSERT_EQ(files.seen().size(), 3u);
    EXPECT_FALSE(files.seen()[0].open);
    EXPECT_EQ(files.seen()[0].filter, exportFilter);
    EXPECT_EQ(files.seen()[0].defExt, CString(u"jpg"));
    // Masks out the two flags of interest; the dialog may set others without failing the test.
    EXPECT_EQ(files.seen()[0].flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(files.seen()[0].initialFolder, Tarvo::GetOcxAppPath()) << "the control's folder before any";
    // The first run stored the folder of plan.dwf, and the second dialog starts there.
    EXPECT_EQ(files.seen()[1].initialFolder, folder);
    EXPECT_EQ(boxes.pending(), 0u);
  }
  // Read after the cancelled run, so Cancel has not cleared or changed the remembered folder.
  EXPECT_EQ(Tarvo::GetProfileStringW(u"Export", u"", u"Tarvo"), folder);
  // The file's leading signature shows that the format followed the chosen extension, although the
  // dialog's default extension is jpg.
  EXPECT_EQ(Bytes(dwf, 12), "(DWF V06.00)");
  EXPECT_EQ(Bytes(pdf, 5), "%PDF-");

  // A failed export names the file; the writer's reason follows when it gave one.
  {
    // The parent folder does not exist, so the file cannot be created.
    const CString nowhere = m_scratch.path() + u"\\no such folder\\plan.pdf";
    CommonDialogScript files;
    afx::test::MessageBoxScript boxes;
    files.file(nowhere.GetString());
    boxes.expect(u"输出文件" + nowhere + u"失败!", MB_OK, IDOK);
    EXPECT_TRUE(Run(u"Kv_Export", [](KvScriptedInput&) {}));
    EXPECT_EQ(boxes.pending(), 0u);
  }

  // The import: the DWF read back, then a file that does not open.
  const CString missing = m_scratch.file(u"missing.dwg");
  {
    CommonDialogScript files;
    afx::test::MessageBoxScript boxes;
    // The import filter has no DWF entry; the script hands over the path itself, so the command
    // has to go by the file and not by the filter.
    files.file(dwf.GetString()).file(missing.GetString());
    boxes.expect(u"打开文件" + missing + u"失败", MB_OK, IDOK);
    EXPECT_TRUE(Run(u"Kv_Import", [](KvScriptedInput&) {}));
    EXPECT_FALSE(Entities().empty()) << "the DWF's drawing";
    EXPECT_TRUE(Run(u"Kv_Import", [](KvScriptedInput&) {}));
    ASSERT_EQ(files.seen().size(), 2u);
    EXPECT_TRUE(files.seen()[0].open);
    EXPECT_EQ(files.seen()[0].filter, CString(u"Jpg files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp|KVG files "
                                              u"(*.kvg)|*.kvg|DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf||"));
    // Export has already stored its folder by now. Import still starts at the control's folder
    // because it remembers its own under another entry, OpenDir in KvImport.
    EXPECT_EQ(files.seen()[0].initialFolder, Tarvo::GetOcxAppPath());
    EXPECT_EQ(files.seen()[1].initialFolder, folder);
    EXPECT_EQ(boxes.pending(), 0u);
  }
  EXPECT_EQ(Tarvo::GetProfileStringW(u"OpenDir", u"", u"KvImport"), folder);
}

TEST_F(DialogCommandsWindowTest, BlockWithObjectsOnScreenAndNoneSelectedMakesNoBlock) {
  AddLine(10, 10, 20, 20);
  Tarvo::SetProfileInt(u"ScreenSelect", 0, CMakeBlockDialog::kSection);
  ModalScript dialogs;
  dialogs.expect(CMakeBlockDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::setText(dlg, CMakeBlockDialog::kName, u"Marks");
    // The state is set before the click, so the step does not depend on how the box stood when the
    // dialog opened.
    ModalScript::check(dlg, CMakeBlockDialog::kObjectsOnScreen, BST_CHECKED);
    ModalScript::click(dlg, CMakeBlockDialog::kObjectsOnScreen);
    ModalScript::click(dlg, IDOK);
  });
  const int mark = HistoryMark();
  // OK closes the dialog first and the command then asks for objects in the drawing; the single
  // scripted input ends that selection with nothing picked.
  EXPECT_TRUE(Run(u"Kv_Block", [](KvScriptedInput& s) { s.Type(u""); }));
  // Only text printed after the mark is searched, so output from earlier commands cannot satisfy
  // the check.
  EXPECT_NE(PrintedSince(mark).Find(u"\n 未选定对象"), -1);
  KcDbSymbolTablePointer<KcDbBlockTable> table(Db(), KcDb::kForRead);
  EXPECT_FALSE(table->has(u"Marks"));
}

TEST_F(DialogCommandsWindowTest, InsertPlacesTheChosenBlockInOneUndoStep) {
  // Recording has to be on before the insert runs, or the Undo at the end would have nothing to
  // take back.
  Db()->undoController()->SetRecordUndo(true);
  const KcDbObjectId door = kvtest::makeBlock(*Db(), u"Door");
  kvtest::appendEntity(door, new KcDbLine(P(0, 0), P(10, 0)));
  ModalScript dialogs;
  dialogs.expect(CInsertDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::setText(dlg, CInsertDialog::kName, u"Door");
    // With all three boxes off, the point, scale and rotation come from the dialog's fields. The
    // command gets no scripted input, so it must not prompt for any of them.
    for (int box : {CInsertDialog::kPointOnScreen, CInsertDialog::kScaleOnScreen, CInsertDialog::kRotationOnScreen}) {
      ModalScript::check(dlg, box, BST_UNCHECKED);
      ModalScript::click(dlg, box);
    }
    ModalScript::setText(dlg, CInsertDialog::kX, u"50");
    ModalScript::setText(dlg, CInsertDialog::kY, u"60");
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_TRUE(Run(u"Kv_Insert", [](KvScriptedInput&) {}));
  const std::vector<KcDbObjectId> references = EntitiesOf<KcDbBlockReference>();
  ASSERT_EQ(references.size(), 1u);
  {
    // The block ends the read access before Undo, which has to erase this same reference.
    KcDbObjectPointer<KcDbBlockReference> reference(references[0], KcDb::kForRead);
    EXPECT_EQ(reference->blockTableRecord(), door);
    EXPECT_TRUE(reference->position().isEqualTo(P(50, 60)));
  }
  Undo();
  EXPECT_TRUE(EntitiesOf<KcDbBlockReference>().empty());
}

TEST_F(DialogCommandsWindowTest, DimstyleRebuildsTheDimensionsAfterAModifiedStyleAndOpensNothingElse) {
  // Puts the remembered settings in a known state: type 1 lists all styles (choosing the in-use
  // filter stores 0), and the sheet opens at its first page.
  Tarvo::SetProfileInt(CDimStyleDialog::kTypeEntry, 1, CDimStyleDialog::kSection);
  Tarvo::SetProfileInt(KvDimStylePage::kPageEntry, 0, KvDimStylePage::kSection);
  const KcDbObjectId dim =
      Add(new KcDbRotatedDimension(0.0, P(100, 100), P(200, 100), P(150, 130), u"", Db()->dimstyle()));
  const KcDbObjectId line = AddLine(0, 0, 50, 50);
  // Opens the dimension for read and closes it again on each call, so that no open pointer stands
  // in the way when the command needs it for write.
  const auto height = [&] {
    KcDbExtents extents;
    KcDbObjectPointer<KcDbEntity>(dim, KcDb::kForRead)->getGeomExtents(extents);
    return extents.maxPoint().y - extents.minPoint().y;
  };
  const double before = height();
  OpenCounter counter;
  for (const KcDbObjectId& id : {dim, line}) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->addReactor(&counter);
  }
  // Attaching the reactor opens both objects for write. Clearing afterwards leaves only what the
  // command does to be counted.
  counter.opened.clear();
  double afterSheet = 0;
  ModalScript dialogs;
  dialogs.expect(CDimStyleDialog::kTemplate, [&](CDialog& dlg) {
    // The click returns only when the style sheet has closed, so the sheet's step below runs
    // inside it. The height is therefore taken after the sheet's OK and before the manager's.
    ModalScript::click(dlg, CDimStyleDialog::kModify);
    afterSheet = height();
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [](CDialog& dlg) {
    auto& sheet = static_cast<CDimStyleSetDialog&>(dlg).Sheet();
    // 3 is the Fit page's own number, not its position; IndexOfPage turns it into an index into
    // Pages() and gives a negative value if the page is absent.
    const int index = sheet.IndexOfPage(3);
    ASSERT_GE(index, 0);
    CWnd& page = *sheet.Pages()[index];
    ModalScript::setText(page, CDimSetAdjustDialog::kScale, u"3");
    // Setting the text does not apply it. The page takes the value when the edit control reports
    // losing focus, so that notification is sent by hand, with the control id in the low word and
    // the code in the high word.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CDimSetAdjustDialog::kScale, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(CDimSetAdjustDialog::kScale)->GetSafeHwnd()));
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_TRUE(Run(u"Kv_Dimstyle", [](KvScriptedInput&) {}));
  EXPECT_DOUBLE_EQ(afterSheet, before) << "the sheet only changes the style";
  // Exactly one notification: the dimension is rebuilt once for the whole command, although the
  // sheet and the manager were both closed with OK.
  EXPECT_EQ(counter.opened[dim], 1);
  EXPECT_EQ(counter.opened.count(line), 0u);
  Kv::Regen(Doc()->KcApDoc());
  // The bound is twice, not three times, because the scale enlarges text, arrows and gaps but not
  // the 30 units between the measured points and the dimension line.
  EXPECT_GT(height(), 2 * before) << "the dimension was built again at three times the size";
  for (const KcDbObjectId& id : {dim, line}) {
    // Must happen before the test returns, as the counter is a local and the entities would keep a
    // pointer to it.
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->removeReactor(&counter);
  }
}

TEST_F(DialogCommandsWindowTest, QuickSelectNeedsEntitiesBeforeItsDialog) {
  {
    ModalScript none;  // any dialog would fail the test
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"没有图元可以选择", MB_OK, IDOK);
    EXPECT_TRUE(Run(u"Kv_QuickSelect", [](KvScriptedInput&) {}));
    EXPECT_TRUE(none.seen().empty());
  }
  // A single entity is enough for the command to go on to its dialog.
  AddLine(0, 0, 10, 10);
  bool resources = false;
  ModalScript dialogs;
  dialogs.expect(CQuickSelectDialog::kTemplate, CancelWithResources(resources));
  EXPECT_TRUE(Run(u"Kv_QuickSelect", [](KvScriptedInput&) {}));
  EXPECT_TRUE(resources);
}

TEST_F(DialogCommandsWindowTest, LinetypeLoadsFromAFileReloadsOnYesAndRefusesABadDefinition) {
  const CString lin = m_scratch.file(u"custom.lin");
  {
    std::ofstream out(kvtest::FsPath(lin), std::ios::binary);
    // TVDASH is a dash of 2 and a gap of 1, TVDOT a dot and a gap of 0.5. TVBAD opens a bracket it
    // never closes and sits between the two, so the good entries on both sides must still be
    // listed.
    out << "*TVDASH,Long dash\nA,2,-1\n*TVBAD,Broken\nA,[\"X\",NOSTYLE\n*TVDOT,Dots\nA,0,-.5\n";
  }
  auto* record = new KcDbLinetypeTableRecord();
  record->setName(u"TVDASH");
  // The count comes first, since the lengths are set by index into it. 9 and -9 differ from the
  // file's 2 and -1, so the first dash alone tells whether the record was reloaded.
  record->setNumDashes(2);
  record->setDashLengthAt(0, 9);
  record->setDashLengthAt(1, -9);
  const KcDbObjectId dash = kvtest::addTableRecord<KcDbLinetypeTable>(*Db(), record);
  const KcDbObjectId continuous = Celtype();

  CommonDialogScript files;
  afx::test::MessageBoxScript boxes;
  ModalScript dialogs;
  // Queues the answers for one load: the file dialog's and the linetype dialog's. It has to be
  // called before each load(). The entry is captured by value because the step runs after choose
  // has returned.
  const auto choose = [&](PCXSTR entry) {
    files.file(lin.GetString());
    dialogs.expect(CLoadLinetypeDialog::IDD, [entry](CDialog& dlg) {
      auto& load = dynamic_cast<CLoadLinetypeDialog&>(dlg);
      // This click opens the file dialog, which fills the list from custom.lin; only then is there
      // a row to select.
      ModalScript::click(dlg, CLoadLinetypeDialog::kFileId);
      load.List().SetCurSel(RowOf(load.List(), entry));
      ModalScript::click(dlg, IDOK);
    });
  };
  // Typing F at the command's prompt takes the path that loads from a file.
  const auto load = [&] { return Run(u"Kv_Linetype", [](KvScriptedInput& s) { s.Type(u"F"); }); };

  // A new name is added and made current.
  choose(u"TVDOT");
  EXPECT_TRUE(load());
  EXPECT_FALSE(LinetypeId(u"TVDOT").isNull());
  EXPECT_EQ(Celtype(), LinetypeId(u"TVDOT"));
  // An existing name: No leaves it and the current linetype alone, Yes replaces it in place.
  Db()->setCeltype(continuous);
  boxes.expect(u"线型 TVDASH 已经加载,是否需要重载?", MB_YESNO, IDNO);
  choose(u"TVDASH");
  EXPECT_TRUE(load());
  EXPECT_EQ(FirstDash(dash), 9);
  EXPECT_EQ(Celtype(), continuous);
  boxes.expect(u"线型 TVDASH 已经加载,是否需要重载?", MB_YESNO, IDYES);
  choose(u"TVDASH");
  EXPECT_TRUE(load());
  EXPECT_EQ(LinetypeId(u"TVDASH"), dash) << "the same record";
  // The first dash went from 9 to the file's 2 while the id stayed the same, so anything that
  // refers to the linetype by id now sees the new pattern.
  EXPECT_EQ(FirstDash(dash), 2);
  EXPECT_EQ(Celtype(), dash);
  // A definition that gives no linetype: the message, nothing added.
  boxes.expect(u"文件中的线型数据不正确，加载失败", MB_OK, IDOK);
  choose(u"TVBAD");
  // The command itself still reports success; the refusal shows only in the message box and in the
  // missing record.
  EXPECT_TRUE(load());
  EXPECT_TRUE(LinetypeId(u"TVBAD").isNull());
  EXPECT_EQ(Celtype(), dash);
  // No question or message was left unasked in any of the four loads.
  EXPECT_EQ(boxes.pending(), 0u);
}

#endif
