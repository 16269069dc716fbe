// Stamps as a user and a host script get them: "KvET_DrawStampEx" and "KvET_DrawStamp" through the
// function table, the command "KvET_DrawStamp" from its command string with scripted picks, listing and
// erasing, a trip through DWG, and bad input. Picture sizes are checked against the files' own sizes
// and the chunks against hexadecimal text computed here.
#include "tests/plugins/expresstools/CommandFixture.h"
#include "tests/plugins/expresstools/PictureFiles.h"

#include "plugins/expresstools/KvStampEntity.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"

#if defined(_WIN32)
#  include "plugins/expresstools/win/CInTextDialog.h"

#  include "drawing/database/KvFormatLibraries.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/LoopbackHttpServer.h"
#  include "afx/test/win/ModalScript.h"
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

using expresstest::GreyPng;
using expresstest::HexChunksOf;

void WriteFileBytes(const CString& path, const std::string& bytes) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  out << bytes;
}

[[maybe_unused]] std::set<std::wstring> FilesIn(const CString& folder) {
  std::set<std::wstring> names;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(kvtest::FsPath(folder), failed)) {
    names.insert(entry.path().filename().wstring());
  }
  return names;
}

struct StampView {
  KcDbObjectId id;
  KcGePoint3d position;
  double scale = 0.0;
  KcDbObjectId block;
  KcDbObjectId layer;
  std::vector<CString> chunks;
  std::vector<CString> record;
  KcDbExtents extents;
};

std::vector<StampView> StampsOf(KcDbDatabase& db) {
  std::vector<StampView> out;
  for (const KcDbObjectId& id : expresstest::ModelEntities(db)) {
    KcDbObjectPointer<KvStampEntity> stamp(id, KcDb::kForRead);
    if (stamp.openStatus() != Kcad::eOk) {
      continue;
    }
    StampView view{id,
                   stamp->position(),
                   stamp->scale().sx,
                   stamp->blockId(),
                   stamp->layerId(),
                   stamp->imageData(),
                   stamp->recordChunks(),
                   KcDbExtents()};
    stamp->getGeomExtents(view.extents);
    out.push_back(view);
  }
  return out;
}

class StampTest : public ExpressCommandFixture {
 protected:
  void SetUp() override {
    ExpressCommandFixture::SetUp();
    m_bridge = std::make_unique<BridgeForTest>();
  }
  void TearDown() override {
    std::error_code ignored;
    for (const CString& made : m_madeFiles) {
      std::filesystem::remove(kvtest::FsPath(made), ignored);
    }
    m_bridge.reset();
    ExpressCommandFixture::TearDown();
  }
  //! A grey PNG of the size in the scratch folder; its bytes in `bytes` when asked.
  CString Png(const XCHAR* name, int width, int height, std::string* bytes = nullptr) {
    const CString path = m_folder.file(name);
    const std::string png = GreyPng(width, height);
    WriteFileBytes(path, png);
    if (bytes != nullptr) {
      *bytes = png;
    }
    return path;
  }
  //! A DWG file of one line from (0, 0) to (4, 2) at `path`.
  void LineDrawing(const CString& path) {
    KcDbDatabase side(true, true);
    kvtest::appendEntity(side.modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(4, 2, 0)));
    ASSERT_EQ(side.saveAs(path.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(0)), Kcad::eOk)
        << Kv::ErrObj().Get().ToUtf8().GetString();
  }
  //! A file in the folder `sub` beside the control's program (made, removed at the end).
  CString ContentFile(const XCHAR* sub, const XCHAR* name) {
    const CString folder = Tarvo::GetOcxAppPath() + u"\\" + sub;
    std::error_code ignored;
    std::filesystem::create_directories(kvtest::FsPath(folder), ignored);
    const CString path = folder + u"\\" + name;
    m_madeFiles.push_back(path);
    return path;
  }
  bool CallEx(const CString& file, double x, double y, double scale, const XCHAR* layer = nullptr) {
    KvResbuf arguments;
    arguments.AddString(file.GetString());
    arguments.AddDouble(x);
    arguments.AddDouble(y);
    arguments.AddDouble(scale);
    if (layer != nullptr) {
      arguments.AddString(layer);
    }
    m_result.RemoveAll();
    return Kv::CallCustomFunction(u"KvET_DrawStampEx", &arguments, &m_result);
  }
  bool CallPacked(
      const XCHAR* function, const CString& packed,
      const std::function<void(KvScriptedInput&)>& script = [](KvScriptedInput&) {}) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    KvResbuf arguments;
    arguments.AddString(packed.GetString());
    m_result.RemoveAll();
    const bool answer = Kv::CallCustomFunction(function, &arguments, &m_result);
    input.Uninstall();
    return answer;
  }

  //! The stamp whose id the last call answered.
  StampView Made() {
    for (const StampView& s : StampsOf(Db())) {
      if (s.id.asOldId() == m_result.AtObjectId(0)) {
        return s;
      }
    }
    ADD_FAILURE() << "no stamp has the answered id";
    return StampView();
  }

  std::unique_ptr<BridgeForTest> m_bridge;
  KvResbuf m_result;
  std::vector<CString> m_madeFiles;
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvExpressStamp")};
};

// (x, y) names the picture's lower left corner; each pixel is `scale` wide (a scale below 0.001 is 1);
// the extents halve the pixel size with truncation; the chunks are the file's bytes and go into the
// stamp's record too; a named layer is made.
TEST_F(StampTest, APictureIsPlacedByItsLowerLeftCornerAtItsPixelSize) {
  struct Case {
    int width, height;
    double x, y, scale;
    KcGePoint3d centre, low, high;
    const XCHAR* layer;
  };
  const Case cases[] = {
      {100, 50, 0, 0, 2, {100, 50, 0}, {0, 0, 0}, {200, 100, 0}, nullptr},
      {301, 201, 0, 0, 1, {150.5, 100.5, 0}, {0.5, 0.5, 0}, {300.5, 200.5, 0}, u"Seals"},
      {100, 50, 10, -5, 0, {60, 20, 0}, {10, -5, 0}, {110, 45, 0}, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    CString name;
    name.Format(u"seal%d.png", n++);
    std::string bytes;
    const CString path = Png(name.GetString(), c.width, c.height, &bytes);
    ASSERT_TRUE(CallEx(path, c.x, c.y, c.scale, c.layer));
    ASSERT_EQ(StampsOf(Db()).size(), static_cast<std::size_t>(n));
    const StampView s = Made();
    EXPECT_TRUE(kvtest::samePoint(s.position, c.centre));
    EXPECT_TRUE(kvtest::samePoint(s.extents.minPoint(), c.low));
    EXPECT_TRUE(kvtest::samePoint(s.extents.maxPoint(), c.high));
    EXPECT_TRUE(s.block.isNull());
    const std::vector<CString> expected = HexChunksOf(bytes);
    EXPECT_EQ(s.chunks, expected);
    EXPECT_EQ(s.record, expected);
    if (c.layer != nullptr) {
      KcDbObjectPointer<KcDbLayerTableRecord> layer(s.layer, KcDb::kForRead);
      ASSERT_EQ(layer.openStatus(), Kcad::eOk);
      const XCHAR* layerName = nullptr;
      layer->getName(layerName);
      EXPECT_EQ(CString(layerName), CString(c.layer));
    }
  }
  // Drawn as the picture over the extents.
  ASSERT_TRUE(CallEx(Png(u"drawn.png", 100, 50), 0, 0, 2));
  const std::string drawn = kvtest::drawText(Db(), Made().id);
  EXPECT_NE(drawn.find("Image (0,0) (0,100) (200,100) (200,0) image=yes"), std::string::npos) << drawn;
}

// A DWG file is a block stamp: the block is read once and named after the file, and the insertion point
// lies half a 10 by 10 box from the given corner.
TEST_F(StampTest, ADrawingFileIsABlockStampReadOnce) {
  const CString file = m_folder.file(u"sealblock.dwg");
  LineDrawing(file);
  ASSERT_TRUE(CallEx(file, 10, 20, 3));
  const StampView first = Made();
  std::filesystem::remove(kvtest::FsPath(file));
  ASSERT_TRUE(CallEx(file, 0, 0, 1)) << "the block of that name is used without the file";
  const StampView second = Made();
  const std::vector<StampView> stamps{first, second};
  EXPECT_TRUE(kvtest::samePoint(first.position, KcGePoint3d(25, 35, 0)));
  EXPECT_TRUE(kvtest::samePoint(second.position, KcGePoint3d(5, 5, 0)));
  EXPECT_FALSE(first.block.isNull());
  EXPECT_EQ(first.block, second.block);
  EXPECT_TRUE(stamps[0].chunks.empty());
  EXPECT_TRUE(stamps[0].record.empty()) << "a block stamp writes no record";
  // The block's line, scaled by 3 and moved to the insertion point.
  EXPECT_TRUE(kvtest::samePoint(stamps[0].extents.minPoint(), KcGePoint3d(25, 35, 0)));
  EXPECT_TRUE(kvtest::samePoint(stamps[0].extents.maxPoint(), KcGePoint3d(37, 41, 0)));
}

// Saved as DWG and read back: the carriage keeps position and scale, the picture waits in the record,
// and the first drawing restores it byte for byte.
TEST_F(StampTest, AStampReadFromDwgRestoresItsPictureOnTheFirstDrawing) {
  ASSERT_TRUE(BridgeForTest::Loaded());
  std::string bytes;
  ASSERT_TRUE(CallEx(Png(u"trip.png", 100, 50, &bytes), 0, 0, 2));
  const CString path = m_folder.file(u"stamps.dwg");
  ASSERT_EQ(Db().saveAs(path.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(0)), Kcad::eOk)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  KcDbDatabase back(true, true);
  ASSERT_EQ(back.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                       nullptr),
            Kcad::eOk)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  std::vector<StampView> read = StampsOf(back);
  ASSERT_EQ(read.size(), 1u);
  const std::vector<CString> expected = HexChunksOf(bytes);
  EXPECT_TRUE(read[0].chunks.empty()) << "the chunks wait in the record";
  EXPECT_EQ(read[0].record, expected);
  EXPECT_TRUE(kvtest::samePoint(read[0].position, KcGePoint3d(100, 50, 0)));
  EXPECT_EQ(read[0].scale, 2.0);
  EXPECT_TRUE(kvtest::samePoint(read[0].extents.maxPoint(), KcGePoint3d(200, 100, 0))) << "from the record";
  const std::string drawn = kvtest::drawText(back, read[0].id);
  EXPECT_NE(drawn.find("image=yes"), std::string::npos) << drawn;
  read = StampsOf(back);
  EXPECT_EQ(read[0].chunks, expected);
}

// The first drawing loads the decoded picture for the display; later drawings show that picture and do
// not read the stamp's file again (here it is gone by then). New chunks are decoded afresh, about the
// same centre (15, 10).
TEST_F(StampTest, LaterDrawingsShowThePictureTheFirstLoaded) {
  const std::set<std::wstring> before = FilesIn(Kv::GetTempPathW());
  ASSERT_TRUE(CallEx(Png(u"kept.png", 30, 20), 0, 0, 1));
  const KcDbObjectId id = Made().id;
  const std::string image = "Image (0,0) (0,20) (30,20) (30,0) image=yes";
  std::string drawn = kvtest::drawText(Db(), id);
  EXPECT_NE(drawn.find(image), std::string::npos) << drawn;
  std::vector<std::wstring> decoded;
  for (const std::wstring& name : FilesIn(Kv::GetTempPathW())) {
    if (before.count(name) == 0) {
      decoded.push_back(name);
    }
  }
  ASSERT_EQ(decoded.size(), 1u) << "the stamp's decoded picture";
  ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(kvtest::FsPath(Kv::GetTempPathW())) / decoded[0]));
  for (int i = 0; i < 2; ++i) {
    drawn = kvtest::drawText(Db(), id);
    EXPECT_NE(drawn.find(image), std::string::npos) << "drawing " << i + 2 << ": " << drawn;
  }
  {
    KcDbObjectPointer<KvStampEntity> stamp(id, KcDb::kForWrite);
    ASSERT_EQ(stamp.openStatus(), Kcad::eOk);
    stamp->setImageData(HexChunksOf(GreyPng(8, 6)));
  }
  drawn = kvtest::drawText(Db(), id);
  EXPECT_NE(drawn.find("Image (11,7) (11,13) (19,13) (19,7) image=yes"), std::string::npos) << "new chunks: " << drawn;
}

TEST_F(StampTest, ListingAndErasingAllStamps) {
  const CString png = Png(u"list.png", 20, 10);
  ASSERT_TRUE(CallEx(png, 0, 0, 1));
  ASSERT_TRUE(CallEx(png, 100, 0, 1));
  Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)));
  ASSERT_TRUE(CallPacked(u"KvET_GetAllStamp", u""));
  ASSERT_EQ(m_result.GetCount(), 6);
  std::set<double> xs{m_result.AtDouble(0), m_result.AtDouble(3)};
  EXPECT_EQ(xs, (std::set<double>{10.0, 110.0}));
  EXPECT_EQ(m_result.AtDouble(1), 5.0);
  for (const StampView& s : StampsOf(Db())) {
    CString handle;
    KvxDbgUtils::objIdToHandleStr(s.id, handle);
    EXPECT_TRUE(m_result.AtString(2) == handle || m_result.AtString(5) == handle);
  }
  ASSERT_TRUE(CallPacked(u"KvET_DeleteAllStamp", u""));
  EXPECT_TRUE(StampsOf(Db()).empty());
  EXPECT_EQ(expresstest::ModelEntities(Db()).size(), 1u) << "the line stays";
  ASSERT_TRUE(CallPacked(u"KvET_GetAllStamp", u""));
  EXPECT_EQ(m_result.GetCount(), 0);
}

// KvET_DrawStamp takes a plain file name in the "Blk" folder; with the position given it asks nothing,
// with "NULL" the stamp follows the cursor until the pick.
TEST_F(StampTest, TheScriptedStampTakesAPlainNameFromTheBlkFolder) {
  WriteFileBytes(ContentFile(u"Blk", u"kvtest_seal.png"), GreyPng(40, 20));
  ASSERT_TRUE(CallPacked(u"KvET_DrawStamp", u"\"kvtest_seal.png\",5,6,2"));
  StampView placed = Made();
  EXPECT_TRUE(kvtest::samePoint(placed.position, KcGePoint3d(5, 6, 0)));
  EXPECT_EQ(placed.scale, 2.0);
  ASSERT_TRUE(CallPacked(u"KvET_DrawStamp", u"\"kvtest_seal.png\",\"NULL\",\"NULL\",1", [](KvScriptedInput& s) {
    s.ClickAt({120, 80});
  }));
  placed = Made();
  EXPECT_NEAR(placed.position.x, 120, 1.0);
  EXPECT_NEAR(placed.position.y, 80, 1.0);
  EXPECT_EQ(placed.scale, 1.0);
  EXPECT_FALSE(
      CallPacked(u"KvET_DrawStamp", u"\"kvtest_seal.png\",\"NULL\",\"NULL\",1", [](KvScriptedInput& s) { s.Esc(); }));
  // A name with a folder, a drive or a parent in it is refused before anything is read.
  for (const XCHAR* name : {u"..\\Blk\\kvtest_seal.png", u"sub/kvtest_seal.png", u"C:kvtest_seal.png", u".."}) {
    CString packed;
    packed.Format(u"\"%s\",1,1,1", name);
    EXPECT_FALSE(CallPacked(u"KvET_DrawStamp", packed)) << CString(name).ToUtf8().GetString();
  }
  EXPECT_EQ(StampsOf(Db()).size(), 2u);
}

// A scale below a thousandth asks for the scale in the scale dialog (showing 1) before the stamp is placed;
// cancelling it adds nothing. Natively there are no dialogs: the call ends as cancelled.
TEST_F(StampTest, AMissingScaleIsAskedForInTheScaleDialog) {
  WriteFileBytes(ContentFile(u"Blk", u"kvtest_scaled.png"), GreyPng(40, 20));
#if defined(_WIN32)
  struct Case {
    int button;
    bool placed;
  };
  for (const Case& c : {Case{IDCANCEL, false}, Case{IDOK, true}}) {
    afx::test::ModalScript dialogs;
    dialogs.expect(CInScaleDialog::kTemplate, [&c](CDialog& dlg) {
      CString shown;
      dlg.GetDlgItemText(1001, shown);
      EXPECT_EQ(shown, CString(u"1"));
      afx::test::ModalScript::setText(dlg, 1001, u"3");
      afx::test::ModalScript::click(dlg, c.button);
    });
    EXPECT_EQ(CallPacked(u"KvET_DrawStamp", u"\"kvtest_scaled.png\",5,6,0"), c.placed);
    EXPECT_EQ(dialogs.seen(), std::vector<UINT>{CInScaleDialog::kTemplate});
  }
  const std::vector<StampView> stamps = StampsOf(Db());
  ASSERT_EQ(stamps.size(), 1u) << "the cancelled call added nothing";
  EXPECT_EQ(stamps[0].scale, 3.0);
  // Centred on (5, 6), each of the 40 x 20 pixels 3 units wide.
  EXPECT_TRUE(kvtest::samePoint(stamps[0].position, KcGePoint3d(5, 6, 0)));
  EXPECT_TRUE(kvtest::samePoint(stamps[0].extents.minPoint(), KcGePoint3d(5 - 60, 6 - 30, 0)));
  EXPECT_TRUE(kvtest::samePoint(stamps[0].extents.maxPoint(), KcGePoint3d(5 + 60, 6 + 30, 0)));
#else
  EXPECT_FALSE(CallPacked(u"KvET_DrawStamp", u"\"kvtest_scaled.png\",5,6,0"));
  EXPECT_TRUE(StampsOf(Db()).empty());
#endif
}

// Bad input adds nothing: an unreadable or missing picture prints its message, a missing drawing file
// answers false, and the command without "Stamp.dwg" says so.
TEST_F(StampTest, BadInputAddsNothing) {
  const CString garbage = m_folder.file(u"garbage.png");
  WriteFileBytes(garbage, "not a picture at all");
  int mark = HistoryMark();
  EXPECT_FALSE(CallEx(garbage, 0, 0, 1));
  EXPECT_NE(PrintedSince(mark).Find(u"图片文件不能打开"), -1) << PrintedSince(mark).ToUtf8().GetString();
  mark = HistoryMark();
  EXPECT_FALSE(CallEx(m_folder.file(u"missing.png"), 0, 0, 1));
  EXPECT_NE(PrintedSince(mark).Find(u"图片文件不能打开"), -1);
  EXPECT_FALSE(CallEx(m_folder.file(u"missing.dwg"), 0, 0, 1));
  EXPECT_FALSE(CallEx(u"", 0, 0, 1));
  EXPECT_FALSE(CallPacked(u"KvET_DrawStamp", u""));
  EXPECT_FALSE(CallPacked(u"KvET_DrawStamp", u"\"kvtest_none.png\",1,1,1"));
  std::error_code ignored;
  const CString stampFile = Tarvo::GetOcxAppPath() + u"\\blk\\Stamp.dwg";
  if (!std::filesystem::exists(kvtest::FsPath(stampFile), ignored)) {
    mark = HistoryMark();
    EXPECT_TRUE(Run(u"KvET_DrawStamp", [](KvScriptedInput&) {}));
    CString expected;
    expected.Format(u"图章文件:%s不能找到", stampFile.GetString());
    EXPECT_NE(PrintedSince(mark).Find(expected), -1) << PrintedSince(mark).ToUtf8().GetString();
  }
  EXPECT_TRUE(expresstest::ModelEntities(Db()).empty());
}

// The command places "blk\Stamp.dwg" as a block stamp at the pick, reads it once for two runs, and a
// cancelled drag adds nothing.
TEST_F(StampTest, TheStampCommandPlacesTheStandardStampAtThePick) {
  const CString stampFile = ContentFile(u"blk", u"Stamp.dwg");
  LineDrawing(stampFile);
  EXPECT_TRUE(Run(u"KvET_DrawStamp", [](KvScriptedInput& s) { s.ClickAt({50, 60}); }));
  std::vector<StampView> stamps = StampsOf(Db());
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_NEAR(stamps[0].position.x, 50, 1.0);
  EXPECT_NEAR(stamps[0].position.y, 60, 1.0);
  EXPECT_EQ(stamps[0].scale, 1.0);
  EXPECT_FALSE(stamps[0].block.isNull());
  const KcDbObjectId block = stamps[0].block;
  std::filesystem::remove(kvtest::FsPath(stampFile));
  EXPECT_TRUE(Run(u"KvET_DrawStamp", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(StampsOf(Db()).size(), 1u) << "a cancelled drag adds nothing";
  EXPECT_TRUE(Run(u"KvET_DrawStamp", [](KvScriptedInput& s) {
    s.ClickAt({200, 100});
  })) << "the block made by the first run is used without the file";
  stamps = StampsOf(Db());
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_EQ(stamps[0].block, block);
  EXPECT_EQ(stamps[1].block, block);
}

#if defined(_WIN32)
// A protected block file: a wrong password with "Y" asks once in the password dialog and, wrong again,
// ends on the message with nothing added; with "N" it ends on the message without asking; the right
// password, typed in the dialog or given in the call, places the block stamp (the latter asks nothing).
TEST_F(StampTest, AProtectedBlockFileAsksForItsPasswordOnce) {
  ASSERT_TRUE(IKvFile::registered()) << "the .kvg module is loaded at start-up";
  const XCHAR* password = u"印章 s3cret";
  for (const XCHAR* name : {u"kvtest_locked.kvg", u"kvtest_locked2.kvg"}) {
    KcDbDatabase side(true, true);
    kvtest::appendEntity(side.modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(4, 2, 0)));
    ASSERT_EQ(side.writeKvFile(ContentFile(u"Blk", name).GetString(), 1, password, 1, nullptr, nullptr, false),
              Kcad::eOk);
  }
  struct Case {
    const XCHAR* packed;
    const XCHAR* typed;  //!< in the dialog; null when none may show
    bool placed;
  };
  // In this order: once a file's block is made, the drawing's block is used without the file.
  const Case cases[] = {
      {u"\"kvtest_locked.kvg\",5,6,1,\"\",\"wrong\",\"Y\"", u"wrong again", false},
      {u"\"kvtest_locked.kvg\",5,6,1,\"\",\"wrong\",\"N\"", nullptr, false},
      {u"\"kvtest_locked.kvg\",5,6,1,\"\",\"wrong\",\"Y\"", password, true},
      {u"\"kvtest_locked2.kvg\",7,8,1,\"\",\"印章 s3cret\",\"Y\"", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.packed).ToUtf8().GetString());
    afx::test::ModalScript dialogs;
    afx::test::MessageBoxScript boxes;
    if (c.typed != nullptr) {
      dialogs.expect(CInPasswordDialog::kTemplate, [&c](CDialog& dlg) {
        afx::test::ModalScript::setText(dlg, 1002, c.typed);
        afx::test::ModalScript::click(dlg, IDOK);
      });
    }
    if (!c.placed) {
      boxes.expect(u"打开图章信息不对，可能密码不正确", 0, IDOK);
    }
    const std::size_t stampsBefore = StampsOf(Db()).size();
    EXPECT_EQ(CallPacked(u"KvET_DrawStamp", c.packed), c.placed);
    EXPECT_EQ(dialogs.seen(),
              c.typed != nullptr ? std::vector<UINT>{CInPasswordDialog::kTemplate} : std::vector<UINT>{});
    EXPECT_EQ(boxes.boxes().size(), c.placed ? 0u : 1u);
    EXPECT_EQ(boxes.pending(), 0u);
    EXPECT_EQ(StampsOf(Db()).size(), stampsBefore + (c.placed ? 1 : 0));
    if (c.placed) {
      const StampView placed = Made();
      EXPECT_FALSE(placed.block.isNull());
      ASSERT_TRUE(placed.chunks.empty());
      EXPECT_NEAR(placed.extents.maxPoint().x - placed.extents.minPoint().x, 4.0, 1e-9) << "the line's block";
      EXPECT_NEAR(placed.extents.maxPoint().y - placed.extents.minPoint().y, 2.0, 1e-9);
    }
  }
}

// Web sources ("https://" too) go through the control's download into a temporary file that is
// removed once read; a missing page gives false and leaves no file.
TEST_F(StampTest, AWebPictureIsDownloadedAndItsFileRemoved) {
  const std::string png = GreyPng(100, 50);
  afx::test::LoopbackHttpServer server;
  ASSERT_TRUE(server.running());
  server.route("/seal.png", {200, png, "", true});
  const std::set<std::wstring> before = FilesIn(Kv::GetTempPathW());
  EXPECT_FALSE(CallEx(server.base() + u"/gone.png", 0, 0, 1));
  EXPECT_TRUE(StampsOf(Db()).empty());
  EXPECT_EQ(FilesIn(Kv::GetTempPathW()), before) << "a failed download leaves no file";
  ASSERT_TRUE(CallEx(server.base() + u"/seal.png", 0, 0, 2));
  const std::vector<StampView> stamps = StampsOf(Db());
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_TRUE(kvtest::samePoint(stamps[0].position, KcGePoint3d(100, 50, 0)));
  EXPECT_EQ(stamps[0].chunks, HexChunksOf(png));
  std::set<std::wstring> after = FilesIn(Kv::GetTempPathW());
  EXPECT_EQ(after.size(), before.size() + 1) << "only the stamp's own decoded picture stays while it lives";
}
#else
// Natively the control has no web transport: a web source, "https://" too, fails with nothing added.
TEST_F(StampTest, AWebSourceThatDoesNotDownloadAddsNothing) {
  EXPECT_FALSE(CallEx(u"https://example.org/seal.png", 0, 0, 1));
  EXPECT_FALSE(CallPacked(u"KvET_DrawStamp", u"\"http://example.org/seal.png\",1,1,1"));
  EXPECT_TRUE(StampsOf(Db()).empty());
}
#endif

}  // namespace
