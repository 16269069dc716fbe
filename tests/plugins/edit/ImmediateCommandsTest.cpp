// The immediate commands from their command strings with scripted input, in both builds: the draw
// order commands (the keyword dispatch, next to a reference, to the front and the back), "Kv_Linetype"'s scales and its
// entity scale, "Kv_New", and what the dialog commands do after their dialogs: the colour a chosen RGB value becomes,
// the import and the export (natively each file read back by an independent reader: qpdf, Pillow, the DWF importer),
// the block from on-screen objects, the refresh of dimensions and texts after a style change (an object reactor counts
// who was opened for write) and the quick selection of an empty drawing.
#include "plugins/edit/KvArrayCommand.h"
#include "plugins/edit/KvColorCommand.h"
#include "plugins/edit/KvDialogCommands.h"
#include "plugins/edit/KvEditFileCommands.h"
#include "plugins/edit/KvLinetypeCommand.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectReactor.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvResultList.h"

#include "tests/support/KvTestPaths.h"

#include "afx/test/MessageBoxScript.h"

#if defined(_WIN32)
#  include "afx/test/win/CommonDialogScript.h"
#else
#  include "tests/support/RunCommand.h"
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

//! Counts, per object, the opens for write it is told of.
class OpenCounter : public KcDbObjectReactor {
 public:
  void openedForModify(const KcDbObject* object) override { ++opened[object->objectId()]; }
  std::map<KcDbObjectId, int> opened;
};

//! A line that counts how often it is drawn: a regeneration draws it.
int g_lineDraws = 0;
class CountedLine : public KcDbLine {
 public:
  CountedLine(const KcGePoint3d& start, const KcGePoint3d& end) : KcDbLine(start, end) {}
  bool worldDraw(KcGiWorldDraw* draw) override {
    ++g_lineDraws;
    return KcDbLine::worldDraw(draw);
  }
};

class ImmediateCommandsTest : public ModifyCommandsFixture {
 protected:
  void SetUp() override {
    ModifyCommandsFixture::SetUp();
#if !defined(_WIN32)
    m_bridge = Init();  // the writers and readers of DWG, DXF, DWF and PDF
    ASSERT_TRUE(m_bridge);
#endif
  }
  void TearDown() override {
#if !defined(_WIN32)
    if (m_bridge) {
      Uninit();
    }
#endif
    ModifyCommandsFixture::TearDown();
  }
  std::int32_t Order(const KcDbObjectId& id) const {
    return KcDbObjectPointer<KcDbEntity>(id, KcDb::kForRead)->getDrawOrder();
  }
  void SetOrder(const KcDbObjectId& id, std::int32_t order) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->setDrawOrder(order);
  }
  double LinetypeScale(const KcDbObjectId& id) const {
    return KcDbObjectPointer<KcDbEntity>(id, KcDb::kForRead)->linetypeScale();
  }
  void SetLinetypeScale(const KcDbObjectId& id, double scale) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->setLinetypeScale(scale);
  }
  //! Runs the linetype command object itself, so its answer can be read.
  bool RunLinetype(const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    return CTarvoLinetype().run();
  }
  //! The class names of the model space's entities, oldest first.
  static std::vector<std::string> KindsOf(KcDbDatabase* database) {
    std::vector<std::string> kinds;
    KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Kcad::eOk || space->newIterator(walk, false) != Kcad::eOk) {
      return kinds;
    }
    for (; !walk->done(); walk->step(false)) {
      KcDbObjectId id;
      walk->getEntityId(id);
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (entity.openStatus() == Kcad::eOk) {
        kinds.push_back(CString(entity->isA()->name()).ToUtf8().GetString());
      }
    }
    delete walk;
    return kinds;
  }
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kveditcmd"};
  bool m_bridge = false;
};

struct OrderCase {
  const char* name;
  PCXSTR command;
  std::vector<CString> keywords;  //!< typed after the selection
  bool pickReference;             //!< the reference b is picked after them
  std::int32_t expected;          //!< c's order afterwards; a = 5, b = 20, c = 7 before
};

}  // namespace

TEST_F(ImmediateCommandsTest, DrawOrderCommandsMoveTheSelection) {
  const KcGePoint3d onB = P(50, 20), onC = P(50, 30);
  // The others' highest is 20 and their lowest 5; the reference b is at 20.
  const std::vector<OrderCase> cases = {
      {"to front", u"Kv_DrawOrderTopmost", {}, false, 21},    {"to back", u"Kv_DrawOrderButtomost", {}, false, 4},
      {"above b", u"Kv_DrawOrderTop", {}, true, 21},          {"below b", u"Kv_DrawOrderButtom", {}, true, 19},
      {"A: above b", u"Kv_DrawOrder", {u"A"}, true, 21},      {"U: below b", u"Kv_DrawOrder", {u"u"}, true, 19},
      {"F: to front", u"Kv_DrawOrder", {u"F"}, false, 21},    {"B: to back", u"Kv_DrawOrder", {u"B"}, false, 4},
      {"the default is B", u"Kv_DrawOrder", {u""}, false, 4},
  };
  const KcDbObjectId a = AddLine(0, 10, 100, 10), b = AddLine(0, 20, 100, 20), c = AddLine(0, 30, 100, 30);
  SetOrder(a, 5);
  SetOrder(b, 20);
  SetOrder(c, 7);
  for (const OrderCase& k : cases) {
    SCOPED_TRACE(k.name);
    const int mark = HistoryMark();
    EXPECT_TRUE(Run(k.command, [&](KvScriptedInput& s) {
      Pick(s, onC);
      s.Type(u"");
      for (const CString& keyword : k.keywords) {
        s.Type(keyword);
      }
      if (k.pickReference) {
        Pick(s, onB);
      }
    }));
    EXPECT_EQ(Order(c), k.expected);
    EXPECT_EQ(Order(a), 5);
    EXPECT_EQ(Order(b), 20) << "the reference keeps its own";
    if (CString(k.command) == u"Kv_DrawOrder") {
      EXPECT_NE(PrintedSince(mark).Find(u"输入对象排序选项 [对象上(A)/对象下(U)/最前(F)/最后(B)]"), -1);
    }
    SetOrder(c, 7);
  }

  // Cancelled at the keyword or at the reference, or with nothing selected: no change.
  EXPECT_TRUE(Run(u"Kv_DrawOrder", [&](KvScriptedInput& s) { Pick(s, onC), s.Type(u"").Esc(); }));
  EXPECT_TRUE(Run(u"Kv_DrawOrderTop", [&](KvScriptedInput& s) { Pick(s, onC), s.Type(u"").Esc(); }));
  EXPECT_TRUE(Run(u"Kv_DrawOrderTopmost", [&](KvScriptedInput& s) { s.Type(u""); }));
  EXPECT_EQ(Order(c), 7);

  // Alone in the space, nothing else is measured: 100 plus or minus one.
  KcDbObjectPointer<KcDbEntity>(a, KcDb::kForWrite)->erase();
  KcDbObjectPointer<KcDbEntity>(b, KcDb::kForWrite)->erase();
  EXPECT_TRUE(Run(u"Kv_DrawOrderTopmost", [&](KvScriptedInput& s) { Pick(s, onC), s.Type(u""); }));
  EXPECT_EQ(Order(c), 101);
  EXPECT_TRUE(Run(u"Kv_DrawOrderButtomost", [&](KvScriptedInput& s) { Pick(s, onC), s.Type(u""); }));
  EXPECT_EQ(Order(c), 99);
}

TEST_F(ImmediateCommandsTest, ArrayFromItsCommandStringTakesTheArgumentForm) {
  const KcDbObjectId line = AddLine(10, 0, 20, 0);
  forgetArrayType();  // as before any dialog: the profile's type, rectangular
  Tarvo::SetProfileInt(u"Type", 0, u"KvArray");
  // Two rows ten apart, one column, the one line.
  const std::int16_t types[7] = {1070, 1070, 1040, 1040, 1040, 1070, -8000};
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (std::int16_t type : types) {
    *tail = Kv::kcutNewRb(type);
    tail = &(*tail)->rbnext;
  }
  head->resval.rint = 2;
  head->rbnext->resval.rint = 1;
  head->rbnext->rbnext->resval.rreal = 10;
  head->rbnext->rbnext->rbnext->resval.rreal = 10;
  head->rbnext->rbnext->rbnext->rbnext->resval.rreal = 0;
  head->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rint = 1;
  head->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rint64 = line.asOldId();
  EXPECT_TRUE(Run(
      u"Kv_Array", [](KvScriptedInput&) {}, head));
  const std::vector<CurveData> lines = Curves();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[1].start.isEqualTo(P(10, 10)));
  EXPECT_TRUE(lines[1].end.isEqualTo(P(20, 10)));
}

TEST_F(ImmediateCommandsTest, LinetypeScalesRegenerateOnlyWhenTheyChange) {
  g_lineDraws = 0;
  Add(new CountedLine(P(0, 0), P(100, 100)));
  const double ltscale = Db()->ltscale();
  const int mark = HistoryMark();

  // The current value again: done, yet no change and no regeneration.
  g_lineDraws = 0;
  EXPECT_TRUE(RunLinetype([](KvScriptedInput& s) { s.Type(u"S").Type(u""); }));
  EXPECT_EQ(Db()->ltscale(), ltscale);
  EXPECT_EQ(g_lineDraws, 0);
  EXPECT_NE(PrintedSince(mark).Find(u"当前全局线型比例:"), -1);
  EXPECT_NE(PrintedSince(mark).Find(u",默认线型比例:"), -1);

  EXPECT_TRUE(Run(u"Kv_Linetype", [](KvScriptedInput& s) { s.Type(u"S").Type(u"2.5"); }));
  EXPECT_EQ(Db()->ltscale(), 2.5);
  EXPECT_GT(g_lineDraws, 0) << "a new global scale regenerates";
  g_lineDraws = 0;
  EXPECT_TRUE(Run(u"Kv_Linetype", [](KvScriptedInput& s) { s.Type(u"R").Type(u"0.5"); }));
  EXPECT_EQ(Db()->celtscale(), 0.5);
  EXPECT_GT(g_lineDraws, 0);
  EXPECT_EQ(Db()->ltscale(), 2.5);

  // Cancelled at the options or at the number: nothing changes, and the command says so.
  EXPECT_FALSE(RunLinetype([](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_FALSE(RunLinetype([](KvScriptedInput& s) { s.Type(u"R").Esc(); }));
  EXPECT_EQ(Db()->celtscale(), 0.5);
  // Natively there is no loading dialog: F ends as its Cancel does.
#if !defined(_WIN32)
  EXPECT_FALSE(RunLinetype([](KvScriptedInput& s) { s.Type(u"F"); }));
#endif
}

TEST_F(ImmediateCommandsTest, EntityLinetypeScaleOffersTheMiddleOfTheSelectionsRange) {
  Db()->undoController()->SetRecordUndo(true);
  const KcDbObjectId one = AddLine(10, 10, 100, 10), two = AddLine(10, 50, 100, 50), five = AddLine(10, 90, 100, 90);
  SetLinetypeScale(two, 2);
  SetLinetypeScale(five, 5);
  const KcDbObjectId outside = AddLine(300, 250, 390, 250);
  SetLinetypeScale(outside, 7);
  const int mark = HistoryMark();
  // (1 + 5) / 2 = 3, taken by an empty answer.
  EXPECT_TRUE(
      Run(u"Kv_Linetype", [](KvScriptedInput& s) { s.Type(u"A").Type(u"1,1").Type(u"200,200").Type(u"").Type(u""); }));
  EXPECT_NE(PrintedSince(mark).Find(u"选择修改线型比例的对象:"), -1);
  EXPECT_NE(PrintedSince(mark).Find(u"<3>"), -1) << PrintedSince(mark).ToUtf8().GetString();
  for (const KcDbObjectId& id : {one, two, five}) {
    EXPECT_EQ(LinetypeScale(id), 3.0);
  }
  EXPECT_EQ(LinetypeScale(outside), 7.0);
  Undo();
  EXPECT_EQ(LinetypeScale(one), 1.0);
  EXPECT_EQ(LinetypeScale(five), 5.0) << "one undo step";
  // An empty selection ends the command.
  EXPECT_FALSE(RunLinetype([](KvScriptedInput& s) { s.Type(u"A").Type(u""); }));
}

TEST_F(ImmediateCommandsTest, NewEmptiesTheDrawing) {
  AddLine(0, 0, 10, 10);
  ASSERT_EQ(Entities().size(), 1u);
  EXPECT_TRUE(Run(u"Kv_New", [](KvScriptedInput&) {}));
  EXPECT_TRUE(Entities().empty());
}

TEST_F(ImmediateCommandsTest, AnExactPaletteColourBecomesItsIndexAnyOtherATrueColour) {
  struct Case {
    const char* name;
    std::uint32_t rgb;
    int index;  //!< -1: a true colour
  };
  const std::uint32_t red = Kv::kcedGetRGB(1), index30 = Kv::kcedGetRGB(30), grey = Kv::kcedGetRGB(251);
  const std::vector<Case> cases = {
      {"red, index 1", red, 1},
      {"index 30", index30, 30},
      {"grey 251", grey, 251},
      {"one off index 30", index30 ^ 0x000001u, -1},
      {"no palette entry", 0x030201u, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const KcCmColor color = KvColorCommand::ColorOf(k.rgb);
    if (k.index < 0) {
      EXPECT_TRUE(color.isByColor());
      EXPECT_EQ(color.red(), k.rgb & 0xFF);
      EXPECT_EQ(color.green(), (k.rgb >> 8) & 0xFF);
      EXPECT_EQ(color.blue(), (k.rgb >> 16) & 0xFF);
    } else {
      KcCmColor byIndex;
      byIndex.setColorIndex(static_cast<std::uint16_t>(k.index));
      EXPECT_EQ(color, byIndex);
      EXPECT_EQ(color.colorIndex(), k.index);
    }
  }
  // Black is index 7, whose palette entry is shown instead.
  KcCmColor seven;
  seven.setColorIndex(7);
  EXPECT_EQ(KvColorCommand::ColorOf(0), seven);
}

TEST_F(ImmediateCommandsTest, ImportReadsTheFileOrSaysItCouldNot) {
  AddLine(0, 0, 40, 30);
  const CString dxf = m_scratch.file(u"two lines.dxf");
  AddLine(0, 30, 40, 0);
  ASSERT_EQ(SaveAs(dxf), 1);
  KcDbObjectPointer<KcDbEntity>(Entities().front(), KcDb::kForWrite)->erase();
  ASSERT_EQ(Entities().size(), 1u);
  afx::test::MessageBoxScript boxes;
  EXPECT_TRUE(KvEditFileCommands::ImportFile(dxf));
  EXPECT_EQ(Entities().size(), 2u);
  EXPECT_EQ(Doc()->FileName(), dxf);
  EXPECT_FALSE(Db()->GetImp()->IsModifyed());
  EXPECT_EQ(KvEditFileCommands::FolderOf(dxf), m_scratch.path() + u"\\");
  EXPECT_EQ(KvEditFileCommands::FolderOf(u"plan.dwg"), CString());
}

// A file that does not read leaves the open drawing as it was: its entities and their handles, its
// layers, its undo, the document's file name and modified flag. The message names the file; the last
// error names it with the reason. Under Windows "Kv_Import" itself runs, its file dialog answered by
// the common-dialog script; natively (whose dialog answers Cancel) the import of the chosen file.
TEST_F(ImmediateCommandsTest, AFailedImportLeavesTheOpenDrawingAsItWas) {
  const std::filesystem::path sample = std::filesystem::path(KV_SHARED_TEST_DATA) / "dwg" / "sample_2000.dwg";
  if (!std::filesystem::exists(sample)) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const CString missing = m_scratch.file(u"missing.dwg"), truncated = m_scratch.file(u"truncated.dwg"),
                garbage = m_scratch.file(u"garbage.dxf");
  {
    std::ifstream in(sample, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 1000u);
    std::ofstream(kvtest::FsPath(truncated), std::ios::binary) << whole.substr(0, whole.size() / 2);
  }
  std::ofstream(kvtest::FsPath(garbage), std::ios::binary) << "\x89 this is no drawing \x01\x02\xff\n12\nzz\n";

  Db()->undoController()->SetRecordUndo(true);
  AddLine(0, 0, 40, 30);
  ASSERT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) { s.Type(u"10,10").Type(u"90,20").Type(u""); }));
  {
    KcDbSymbolTablePointer<KcDbLayerTable> table(Db(), KcDb::kForWrite);
    auto* layer = new KcDbLayerTableRecord();
    layer->setName(u"Walls");
    ASSERT_EQ(table->add(layer), Kcad::eOk);
    layer->close();
  }
  const CString own = m_scratch.file(u"own plan.dwg");
  Doc()->SetFileName(own);
  Db()->GetImp()->SetModifyed(true);
  const std::vector<KcDbObjectId> before = Entities();
  ASSERT_EQ(before.size(), 2u);
  const KcDbHandle handle = before.back().handle();

  for (const CString& path : {missing, truncated, garbage}) {
    SCOPED_TRACE(path.ToUtf8().GetString());
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"打开文件" + path + u"失败", 0, 1);
#if defined(_WIN32)
    afx::test::CommonDialogScript files;
    files.file(path.GetString());
    EXPECT_TRUE(Run(u"Kv_Import", [](KvScriptedInput&) {}));
    EXPECT_EQ(files.seen().size(), 1u);
#else
    EXPECT_FALSE(KvEditFileCommands::ImportFile(path));
#endif
    EXPECT_EQ(boxes.pending(), 0u);
    const CString reason = Tarvo::GetLastError();
    EXPECT_NE(reason.Find(path), -1) << reason.ToUtf8().GetString();
    EXPECT_GT(reason.GetLength(), path.GetLength() + 4) << "a reason beside the name";
    EXPECT_EQ(Entities(), before);
    KcDbObjectId found;
    EXPECT_EQ(Db()->getAcDbObjectId(found, false, handle), Kcad::eOk);
    EXPECT_EQ(found, before.back());
    KcDbSymbolTablePointer<KcDbLayerTable> layers(Db(), KcDb::kForRead);
    EXPECT_TRUE(layers->has(u"Walls"));
    EXPECT_EQ(Doc()->FileName(), own);
    EXPECT_TRUE(Db()->GetImp()->IsModifyed());
  }
  // The line command's step is still there to take back (under Windows behind the steps of the three
  // "Kv_Import" runs, which changed nothing).
  for (int step = 0; step < 4 && Entities().size() > 1; ++step) {
    Undo();
  }
  EXPECT_EQ(Entities(), std::vector<KcDbObjectId>{before.front()});
}

TEST_F(ImmediateCommandsTest, ExportWritesEachFormatInPlaceOfTheOldFile) {
  auto* red = new KcDbLine(P(20, 20), P(380, 280));
  red->setColorIndex(1);
  Add(red);
  AddLine(20, 280, 380, 20);
  afx::test::MessageBoxScript boxes;
  for (PCXSTR name : {u"plan.pdf", u"plan.dwf", u"plan.bmp", u"plan.jpg"}) {
    const CString path = m_scratch.file(name);
    {
      std::ofstream old(kvtest::FsPath(path), std::ios::binary);
      old << "an older file";
    }
    boxes.expect(u"输出成功", 0, 1);
    EXPECT_TRUE(KvEditFileCommands::ExportFile(path)) << CString(name).ToUtf8().GetString();
    EXPECT_GT(std::filesystem::file_size(kvtest::FsPath(path)), 100u);
  }
  EXPECT_EQ(boxes.pending(), 0u);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kvtest::FsPath(m_scratch.path()))) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"plan.bmp", "plan.dwf", "plan.jpg", "plan.pdf"})) << "nothing left beside";

  // The DWF importer reads the two lines back.
  COcxDlg* other = AddControl(400, 300);
  const CString dwf = m_scratch.file(u"plan.dwf");
  std::wstring wide;
  for (int i = 0; i < dwf.GetLength(); ++i) {
    wide += static_cast<wchar_t>(dwf[i]);
  }
  ASSERT_EQ(Tarvo::ImportDwf(other, wide.c_str()), 1);
  const std::vector<std::string> kinds = KindsOf(Tarvo::GetDatabase(other));
  EXPECT_EQ(kinds.size(), 2u) << ::testing::PrintToString(kinds);
#if !defined(_WIN32)
  std::string output;
  EXPECT_EQ(kvtest::RunCommand("qpdf --check '" + kvtest::FsPath(m_scratch.file(u"plan.pdf")).string() + "'", output),
            0)
      << output;
  for (PCXSTR name : {u"plan.bmp", u"plan.jpg"}) {
    std::string decoded;
    const std::string script =
        "import sys\nfrom PIL import Image\nim=Image.open(sys.argv[1])\nrgb=im.convert('RGB')\n"
        "red=sum(1 for p in rgb.getdata() if p[0]-max(p[1],p[2])>40)\n"
        "print(im.format, red>20)\n";
    ASSERT_EQ(
        kvtest::RunCommand(
            "/usr/bin/python3 -c \"" + script + "\" '" + kvtest::FsPath(m_scratch.file(name)).string() + "'", decoded),
        0)
        << decoded;
    EXPECT_EQ(decoded, std::string(CString(name) == u"plan.bmp" ? "BMP" : "JPEG") + " True\n");
  }
#endif
}

TEST_F(ImmediateCommandsTest, AFailedExportLeavesTheOldFileAndSaysWhy) {
  AddLine(0, 0, 40, 30);
  afx::test::MessageBoxScript boxes;
  const CString missingFolder = m_scratch.path() + u"\\no such folder\\plan.pdf";
  boxes.expect(u"输出文件" + missingFolder + u"失败!", 0, 1);
  EXPECT_FALSE(KvEditFileCommands::ExportFile(missingFolder));
  EXPECT_EQ(boxes.pending(), 0u);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text.Find(u"~kvexport"), -1)
      << "the reason names the chosen file: " << boxes.boxes()[0].text.ToUtf8().GetString();
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(missingFolder)));
}

TEST_F(ImmediateCommandsTest, BlockFromTheScreenNeedsObjects) {
  KvMakeBlockChoice choice;
  choice.name = u"Marks";
  choice.objectsOnScreen = true;
  AddLine(10, 10, 20, 20);
  AddLine(10, 20, 20, 10);
  const auto blockExists = [&](PCXSTR name) {
    KcDbSymbolTablePointer<KcDbBlockTable> table(Db(), KcDb::kForRead);
    return table.openStatus() == Kcad::eOk && table->has(name);
  };

  // Nothing selected: the message, no block.
  int mark = HistoryMark();
  {
    KvScriptedInput input(Doc());
    input.Type(u"");
    input.Install();
    EXPECT_FALSE(KvDialogCommands::MakeBlockFrom(choice));
  }
  EXPECT_NE(PrintedSince(mark).Find(u"\n 未选定对象"), -1);
  EXPECT_FALSE(blockExists(u"Marks"));

  // Selected on screen, the base point asked: the block lies about it.
  choice.baseOnScreen = true;
  choice.basePoint = P(99, 99);
  {
    KvScriptedInput input(Doc());
    input.Type(u"1,1").Type(u"100,100").Type(u"").Type(u"15,15");
    input.Install();
    EXPECT_TRUE(KvDialogCommands::MakeBlockFrom(choice));
  }
  ASSERT_TRUE(blockExists(u"Marks"));
  KcDbSymbolTableRecordPointer<KcDbBlockTableRecord> block(u"Marks", Db(), KcDb::kForRead);
  EXPECT_TRUE(block->origin().isEqualTo(P(15, 15)));

  // Collected by the dialog but none: ends silently.
  choice.name = u"None";
  choice.objectsOnScreen = false;
  choice.baseOnScreen = false;
  mark = HistoryMark();
  EXPECT_FALSE(KvDialogCommands::MakeBlockFrom(choice));
  EXPECT_EQ(PrintedSince(mark).Find(u"未选定对象"), -1);
  EXPECT_FALSE(blockExists(u"None"));
}

TEST_F(ImmediateCommandsTest, StyleRefreshesOpenOnlyTheirOwnKindForWrite) {
  auto* dimension = new KcDbRotatedDimension(0.0, P(10, 10), P(110, 10), P(60, 40), u"", Db()->dimstyle());
  const KcDbObjectId dim = Add(dimension);
  const KcDbObjectId line = AddLine(0, 0, 50, 50);
  auto* single = new KcDbText(P(10, 100), u"single", KcDbObjectId(), 5.0, 0.0);
  const KcDbObjectId text = Add(single);
  auto* multi = new KcDbMText();
  multi->setLocation(P(10, 150));
  multi->setContents(u"multi");
  const KcDbObjectId mtext = Add(multi);
  OpenCounter counter;
  for (const KcDbObjectId& id : {dim, line, text, mtext}) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->addReactor(&counter);
  }
  counter.opened.clear();

  KvDialogCommands::RebuildDimensions();
  EXPECT_EQ(counter.opened[dim], 1);
  EXPECT_EQ(counter.opened.count(line) + counter.opened.count(text) + counter.opened.count(mtext), 0u);
  counter.opened.clear();
  KvDialogCommands::RefreshTexts();
  EXPECT_EQ(counter.opened[text], 1);
  EXPECT_EQ(counter.opened.count(mtext) + counter.opened.count(dim) + counter.opened.count(line), 0u);
  for (const KcDbObjectId& id : {dim, line, text, mtext}) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->removeReactor(&counter);
  }
}

TEST_F(ImmediateCommandsTest, QuickSelectOnAnEmptyDrawingSaysSo) {
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"没有图元可以选择", 0, 1);
  EXPECT_TRUE(Run(u"Kv_QuickSelect", [](KvScriptedInput&) {}));
  EXPECT_EQ(boxes.pending(), 0u);
}
