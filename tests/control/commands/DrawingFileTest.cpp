// The control document's reader and the control's writer: drawings read from the shared samples
// come back from a DWG, DXF or own-format file drawing the same entities; the reader chooses the
// own-format reader by extension or by the signature of data in memory, and on failure names the
// file and still announces the open; the layout saved as current comes back unless the control shows
// model space first; the own format is always written as version 1; the preview of a turned view
// keeps the view's proportions; a picture opens as a drawing of one image; a drawing recoloured for
// the moment is saved in its real colours.
#include "control/commands/KvDrawingFile.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "control/commands/KvModifyTheColor.h"
#include "control/commands/TempModifyBlackWhiteColor.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#  include <objidl.h>
#  include <windows.h>
// objidl.h before gdiplus.h
#  include <gdiplus.h>
#endif

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cmdtest::CommandsFixture;
using cmdtest::DumpEntities;

class DrawingFileTest : public CommandsFixture {};

constexpr std::int32_t kReadAll = 0x11FFFF;

int Read(COcxDoc* doc, const CString& path, const std::uint8_t* data = nullptr, long length = 0) {
  return doc->ReadDrawingFile(path, false, false, kReadAll, nullptr, data, length, false, nullptr, false, 0, false, 0);
}

//! Counts the open events of documents.
class OpenEvents : public KvSystemEventReactor {
 public:
  OpenEvents() { Kv::SystemEventManager()->RegisterReactor(this); }
  ~OpenEvents() override { Kv::SystemEventManager()->RemoveReactor(this); }
  OpenEvents(const OpenEvents&) = delete;
  OpenEvents& operator=(const OpenEvents&) = delete;
  void OcxOpenDwgFile(KvDocBase* /*doc*/) override { ++count; }
  int count = 0;
};

TEST_F(DrawingFileTest, SamplesComeBackFromEveryFormatDrawingTheSameEntities) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty() || !BridgeLoaded()) {
    GTEST_SKIP() << "the shared samples or the DWG bridge are not here";
  }
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-roundtrip");
  // Samples whose every entity the bridge writes as it read it (it writes some kinds, such as
  // leaders, as proxies, and DXF loses a shape's number).
  for (const char* sample :
       {"dwg/sample_2018.dwg", "dwg/2000_Spline.dwg", "dwg/2000_Text.dwg", "dxf/hatches_1.dxf",
        "dxf/dimension_in_block.dxf", "dxf/multi_insert_with_attribs.dxf", "dxf/mtext_complex_inline_codes.dxf"}) {
    SCOPED_TRACE(sample);
    ASSERT_EQ(Read(Doc(), kvtest::FromFsPath(root + "/" + sample)), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
    const std::vector<std::string> before = DumpEntities(Db());
    ASSERT_FALSE(before.empty());
    for (const char16_t* extension : {u"dwg", u"dxf", u"kvg"}) {
      SCOPED_TRACE(CString(extension).ToUtf8().GetString());
      const CString path = scratch.path() + u"\\copy." + extension;
      ASSERT_EQ(Kv::WriteDrawingFile(m_control, path, nullptr, 0, nullptr, nullptr, 1, false), 1)
          << Kv::ErrObj().Get().ToUtf8().GetString();
      COcxDlg* other = MakeControl();
      ASSERT_EQ(Read(Doc(other), path), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
      EXPECT_EQ(DumpEntities(Db(other)), before);
      EXPECT_EQ(Doc(other)->FileName(), path);
    }
  }
}

TEST_F(DrawingFileTest, TheOwnFormatIsChosenByExtensionOrBySignatureInMemory) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-choose");
  cmdtest::AddLine(Db(), KcGePoint3d(1, 2, 0), KcGePoint3d(3, 4, 0));
  const CString own = scratch.path() + u"\\a.kvg";
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, own, nullptr, 409, nullptr, nullptr, 1, false), 1);
  EXPECT_EQ(m_kvFile.lastVersion, 1) << "the own format is always version 1";
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, scratch.path() + u"\\b.dwg", nullptr, 0, nullptr, nullptr, 1, true), 1);
  EXPECT_EQ(m_kvFile.saves, 2) << "forced into the own format whatever the extension";
  const std::vector<std::string> expected = DumpEntities(Db());

  // An upper-case extension: the own-format reader, whatever the content.
  const CString upper = scratch.path() + u"\\c.KVG";
  std::filesystem::copy_file(kvtest::FsPath(scratch.path() + u"\\b.dwg"), kvtest::FsPath(upper));
  COcxDlg* second = MakeControl();
  EXPECT_EQ(Read(Doc(second), upper), 1);
  EXPECT_EQ(m_kvFile.reads, 1);
  EXPECT_EQ(DumpEntities(Db(second)), expected);

  // Data in memory with the signature goes to the own-format reader under a ".dwg" name, and the
  // document names no file.
  const std::string bytes = cmdtest::CountingKvFile::fileBytes(own);
  COcxDlg* third = MakeControl();
  EXPECT_EQ(Read(Doc(third), u"memory.dwg", reinterpret_cast<const std::uint8_t*>(bytes.data()),
                 static_cast<long>(bytes.size())),
            1);
  EXPECT_EQ(m_kvFile.reads, 2);
  EXPECT_EQ(DumpEntities(Db(third)), expected);
  EXPECT_TRUE(Doc(third)->FileName().IsEmpty());
}

TEST_F(DrawingFileTest, AFailedReadNamesTheFileAndStillAnnouncesTheOpen) {
  OpenEvents events;
  Kv::ErrObj().Set2(u"");
  const CString missing = Kv::GetTempPathW() + u"kvcmdtest-missing.kvg";
  EXPECT_EQ(Read(Doc(), missing), 0);
  EXPECT_NE(Kv::ErrObj().Get().Find(missing), -1) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(events.count, 1);
  EXPECT_FALSE(Doc()->IsReadingFile());

  // The PDF module's reason names the file it could not read.
  const auto readPdf = [this] {
    return Doc()->ReadDrawingFile(u"plan.pdf", false, false, kReadAll, nullptr, nullptr, 0, false, nullptr, false, 0,
                                  true, 1);
  };
  Kv::ErrObj().Set2(u"");
  EXPECT_EQ(readPdf(), 0);
  EXPECT_NE(Kv::ErrObj().Get().Find(u"导入PDF文件plan.pdf错误"), -1) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(events.count, 2);

  // Without a reason from below (the PDF module withdrawn, and it says nothing), the reader's own
  // text with the code 3200.
  IOdbdNew2* module = IOdbdNew2::registered();
  IOdbdNew2::Uinit();
  Kv::ErrObj().Set2(u"");
  EXPECT_EQ(readPdf(), 0);
  if (module) {
    IOdbdNew2::Init(module);
  }
  CString expected;
  expected.Format(u"读取文件%s失败,错误码:%d", CString(u"plan.pdf"), 3200);
  EXPECT_EQ(Kv::ErrObj().Get(), expected) << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(events.count, 3);
}

//! Gives the database a paper layout "Sheet" and makes it the current one.
void AddCurrentSheet(KcDbDatabase* database) {
  KcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(database->getSymbolTable(blocks, KcDb::kForWrite), Kcad::eOk);
  auto* sheet = new KcDbBlockTableRecord;
  sheet->setName(u"*Paper_Space7");
  KcDbObjectId sheetId;
  blocks->add(sheetId, sheet);
  sheet->close();
  blocks->close();
  auto* layout = new KcDbLayout;
  layout->setLayoutName(u"Sheet");
  layout->addToLayoutDict(database, sheetId);
  layout->close();
  resbuf* current = Kv::kcutBuildList(5005, u"Sheet", 5000);
  database->GetImp()->SysVar()->SetSysVar(u"CTAB", current, false);
  Kv::kcutRelRb(current);
}

// The layout saved as current (in an own-format file) is made current again, unless the control
// shows model space first.
TEST_F(DrawingFileTest, TheSavedLayoutComesBackUnlessModelSpaceIsShownFirst) {
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-sheet");
  const CString path = scratch.path() + u"\\sheet.kvg";
  AddCurrentSheet(Db());
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, path, nullptr, 0, nullptr, nullptr, 1, false), 1)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  for (bool modelFirst : {false, true}) {
    SCOPED_TRACE(modelFirst ? "model space first" : "the saved layout");
    COcxDlg* control = MakeControl();
    Doc(control)->SetDefaultShowModel(modelFirst);
    ASSERT_EQ(Read(Doc(control), path), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
    KcDbLayoutManager manager;
    manager.setDatabase(Db(control));
    KcDbObjectPointer<KcDbLayout> layout(manager.currentLayoutId(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    ASSERT_EQ(layout.openStatus(), Kcad::eOk);
    ASSERT_EQ(layout->getLayoutName(name), Kcad::eOk);
    EXPECT_EQ(CString(name).ToUtf8().GetString(), std::string(modelFirst ? "Model" : "Sheet"));
  }
}

TEST_F(DrawingFileTest, ADwgSaveStoresAPreviewOfTheViewWhereThereAreBitmaps) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  cmdtest::AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
  Doc()->CreateLayoutDisplay();
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-preview");
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, scratch.path() + u"\\a.dxf", nullptr, 0, nullptr, nullptr, 1, false), 1);
  void* data = nullptr;
  int size = 0;
  Db()->GetImp()->GetPrvViewImageData(data, size);
  EXPECT_EQ(size, 0) << "DXF files carry no preview";
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, scratch.path() + u"\\a.dwg", nullptr, 0, nullptr, nullptr, 1, false), 1);
  Db()->GetImp()->GetPrvViewImageData(data, size);
#if defined(_WIN32)
  EXPECT_GT(size, 0) << "a DWG carries a preview of the view";
#else
  EXPECT_EQ(size, 0) << "natively there are no bitmaps to make previews from";
#endif
}

TEST_F(DrawingFileTest, AFailedOwnFormatSaveReportsFailure) {
  m_kvFile.failSaves = true;
  const CString path = Kv::GetTempPathW() + u"kvcmdtest-failed.kvg";
  EXPECT_EQ(Kv::WriteDrawingFile(m_control, path, nullptr, 0, nullptr, nullptr, 1, false), 0);
  EXPECT_FALSE(Kv::IsFileExist(path.GetString(), false));
  EXPECT_EQ(Kv::WriteDrawingFile(nullptr, path, nullptr, 0, nullptr, nullptr, 1, false), 0) << "no control";
}

TEST_F(DrawingFileTest, PicturePathsWriteTheExtentsAtTheDefaultSizeAndPdfItsPage) {
  cmdtest::AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(40, 20, 0));
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-pictures");
  const CString bmp = scratch.path() + u"\\plan.BMP";
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, bmp, nullptr, 0, nullptr, nullptr, 0, false), 1);
  std::string picture(26, '\0');
  std::ifstream(kvtest::FsPath(bmp), std::ios::binary).read(picture.data(), 26);
  EXPECT_EQ(picture.substr(0, 2), "BM");
  EXPECT_EQ(picture.substr(18, 8), std::string("\xA0\x0F\0\0\xA0\x0F\0\0", 8)) << "4000 by 4000 pixels";
  const CString jpg = scratch.path() + u"\\plan.jpg";
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, jpg, nullptr, 0, nullptr, nullptr, 0, false), 1);
  std::string head(2, '\0');
  std::ifstream(kvtest::FsPath(jpg), std::ios::binary).read(head.data(), 2);
  EXPECT_EQ(head, "\xFF\xD8");
  // A PDF: the model on the default page, 2970 by 2100 millimetres.
  const CString pdf = scratch.path() + u"\\plan.pdf";
  Kv::ErrObj().Set2(u"");
  if (!BridgeLoaded()) {
    EXPECT_EQ(Kv::WriteDrawingFile(m_control, pdf, nullptr, 0, nullptr, nullptr, 0, false), 0);
    return;
  }
  ASSERT_EQ(Kv::WriteDrawingFile(m_control, pdf, nullptr, 0, nullptr, nullptr, 0, false), 1)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  std::stringstream bytes;
  bytes << std::ifstream(kvtest::FsPath(pdf), std::ios::binary).rdbuf();
  const std::string page = bytes.str();
  EXPECT_EQ(page.substr(0, 8), "%PDF-1.6");
  EXPECT_NE(page.find("/MediaBox [ 0 0 8418.898 5952.756 ]"), std::string::npos);
}

TEST_F(DrawingFileTest, ThePreviewKeepsTheViewsProportionsWhateverItsTwist) {
  // A view of 300 x 120 pixels makes a preview of 200 x 80 pixels whatever its twist; the window's
  // corners are the view's corner pixels.
  for (double twist : {0.0, 0.3, 1.2, 2.9}) {
    SCOPED_TRACE(twist);
    KvViewData view;
    ASSERT_TRUE(view.SetViewSize(300, 120, true));
    double turn = twist;
    ASSERT_TRUE(view.ZoomW(-65.0, -10.0, 85.0, 50.0, &turn));
    const double unit = view.GetUnitsPerPixel();
    const auto frame = Kv::PreviewFrameOf(view);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 200);
    EXPECT_EQ(frame->height, 80);
    EXPECT_NEAR(frame->x1, view.VxToDx(0, 0), 1e-9);
    EXPECT_NEAR(frame->y2, view.VyToDy(300, 120), 1e-9);
    // The corners are 300 x 120 pixels apart along the turned axes.
    EXPECT_NEAR(std::hypot(frame->x2 - frame->x1, frame->y2 - frame->y1), unit * std::hypot(300.0, 120.0), 1e-9);
  }
  KvViewData flat;
  ASSERT_TRUE(flat.SetViewSize(300, 1, true));
  ASSERT_TRUE(flat.ZoomW(0.0, 0.0, 0.003, 0.00001));
  EXPECT_FALSE(Kv::PreviewFrameOf(flat).has_value()) << "a view without height makes no preview";
}

}  // namespace

namespace {

//! A 24-bit BMP of `w` x `h` grey pixels.
std::string Bitmap(int w, int h) {
  const int row = (w * 3 + 3) / 4 * 4;
  const auto pixels = static_cast<std::uint32_t>(row * h);
  std::string out = "BM";
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
  };
  for (std::uint32_t value :
       {54 + pixels, 0u, 54u, 40u, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)}) {
    put(value, 4);
  }
  put(1, 2);
  put(24, 2);
  for (std::uint32_t value : {0u, pixels, 0u, 0u, 0u, 0u}) {
    put(value, 4);
  }
  out.append(pixels, '\x80');
  return out;
}

TEST_F(DrawingFileTest, AnImageOpensAsADrawingOfOneImageAPixelAUnit) {
#if defined(_WIN32)
  ULONG_PTR gdiplus = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr);
#endif
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-image");
  const CString picture = scratch.path() + u"\\plan.bmp";
  std::ofstream(kvtest::FsPath(picture), std::ios::binary) << Bitmap(30, 20);
  const CString text = scratch.path() + u"\\note.bmp";
  std::ofstream(kvtest::FsPath(text), std::ios::binary) << "not a picture";
  cmdtest::AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));

  EXPECT_FALSE(Kv::OpenImageAsDrawing(Doc(), text));
  EXPECT_EQ(cmdtest::ModelEntities(Db()).size(), 1u) << "a file that is no picture leaves the drawing";

  ASSERT_TRUE(Kv::OpenImageAsDrawing(Doc(), picture));
  const std::vector<KcDbObjectId> ids = cmdtest::ModelEntities(Db());
  ASSERT_EQ(ids.size(), 1u) << "the drawing holds the image alone";
  KcDbObjectPointer<KcDbRasterImage> image(ids[0], KcDb::kForRead);
  ASSERT_EQ(image.openStatus(), Kcad::eOk);
  KcGePoint3d origin;
  KcGeVector3d u;
  KcGeVector3d v;
  image->getOrientation(origin, u, v);
  EXPECT_TRUE(kvtest::samePoint(origin, KcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + u, KcGePoint3d(30, 0, 0)));
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + v, KcGePoint3d(0, 20, 0)));
  KcDbObjectPointer<KcDbRasterImageDef> definition(image->imageDefId(), KcDb::kForRead);
  ASSERT_EQ(definition.openStatus(), Kcad::eOk);
  EXPECT_EQ(CString(definition->sourceFileName()), picture);
  EXPECT_TRUE(Doc()->FileName().IsEmpty());
  // The displayed picture keeps its file open (GDI+): it goes before the scratch folder.
  if (KvDispalyTable* displays = Doc()->GetDisplayTable()) {
    displays->FreeAllImageData();
  }
#if defined(_WIN32)
  Gdiplus::GdiplusShutdown(gdiplus);
#endif
}

#if defined(_WIN32)
std::string FileBytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t U32(const std::string& d, std::size_t at) {
  return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
         static_cast<std::uint8_t>(d[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 3])) << 24;
}

//! The rows (bottom-up) of 0xRRGGBB pixels of the 256-colour DIB a release-2000 DWG file stores as its
//! preview: the image record's address at 0x0D, past its 16-byte sentinel a size, a count and
//! (type, start, size) entries, type 2 the DIB.
std::vector<std::uint32_t> StoredPreview(const std::string& d, int& width, int& height) {
  const std::size_t record = U32(d, 0x0D) + 16;
  const int count = static_cast<std::uint8_t>(d.at(record + 4));
  for (int i = 0; i < count; ++i) {
    const std::size_t entry = record + 5 + 9 * static_cast<std::size_t>(i);
    if (d.at(entry) != 2) {
      continue;
    }
    const std::size_t dib = U32(d, entry + 1);
    width = static_cast<int>(U32(d, dib + 4));
    height = static_cast<int>(U32(d, dib + 8));
    EXPECT_EQ(static_cast<std::uint8_t>(d.at(dib + 14)), 8) << "the sample's preview has 256 colours";
    const std::size_t palette = dib + U32(d, dib);
    const std::size_t rows = palette + 4 * 256;
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t colour = palette + 4 * static_cast<std::uint8_t>(d.at(rows + y * stride + x));
        pixels.push_back(U32(d, colour) & 0xFFFFFFu);
      }
    }
    return pixels;
  }
  return {};
}

// The preview a DWG file stores comes out as a BMP file of the same pixels (decoded here from the
// file's own image record); files without a stored preview give no file.
TEST_F(DrawingFileTest, TheStoredPreviewIsWrittenAsABmpFileOfTheSamePixels) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty() || !BridgeLoaded()) {
    GTEST_SKIP() << "the shared samples or the DWG bridge are not here";
  }
  const CString sample = kvtest::FromFsPath(root + "/dwg/2000_Line.dwg");
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> expected = StoredPreview(FileBytes(sample), width, height);
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(width) * height);
  ASSERT_GT(width, 0);

  const CString written = Tarvo::GetPreviewBmpFile(reinterpret_cast<const wchar_t*>(sample.GetString()));
  ASSERT_FALSE(written.IsEmpty());
  EXPECT_EQ(written.Right(4).MakeLower(), CString(u".bmp"));
  const std::string bmp = FileBytes(written);
  ::DeleteFileW(reinterpret_cast<LPCWSTR>(written.GetString()));
  ASSERT_GE(bmp.size(), 54u);
  ASSERT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<int>(U32(bmp, 18)), width);
  ASSERT_EQ(static_cast<int>(U32(bmp, 22)), height) << "bottom-up rows";
  ASSERT_EQ(static_cast<std::uint8_t>(bmp[28]), 24);
  const std::size_t offset = U32(bmp, 10);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  ASSERT_GE(bmp.size(), offset + stride * height);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = offset + y * stride + 3 * static_cast<std::size_t>(x);
      const std::uint32_t got = static_cast<std::uint8_t>(bmp[at]) | static_cast<std::uint8_t>(bmp[at + 1]) << 8 |
                                static_cast<std::uint8_t>(bmp[at + 2]) << 16;
      differing += got != expected[static_cast<std::size_t>(y) * width + x] ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);

  EXPECT_TRUE(Tarvo::GetPreviewBmpFile(L"plan.dxf").IsEmpty());
  EXPECT_TRUE(Tarvo::GetPreviewBmpFile(L"C:\\no\\such.dwg").IsEmpty());
}
#endif

}  // namespace

namespace {

//! The colours a recolouring may change in a drawing: layer "RED", every model-space entity, and
//! the contents of its multi-line texts.
std::vector<std::string> ColoursOf(KcDbDatabase* db) {
  std::vector<std::string> colours;
  KcDbLayerTable* layers = nullptr;
  KcDbObjectId redId;
  if (db->getSymbolTable(layers, KcDb::kForRead) == Kcad::eOk) {
    layers->getAt(u"RED", redId);
    layers->close();
  }
  KcDbObjectPointer<KcDbLayerTableRecord> red(redId, KcDb::kForRead);
  colours.push_back(red.openStatus() == Kcad::eOk ? std::to_string(red->color().color()) : "no layer");
  for (const KcDbObjectId& id : cmdtest::ModelEntities(db)) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    colours.push_back(std::to_string(entity->color().color()));
    if (auto* mtext = KcDbMText::cast(entity.object())) {
      colours.push_back(mtext->contents().ToUtf8().GetString());
    }
  }
  return colours;
}

KcCmColor IndexColour(std::uint16_t index) {
  KcCmColor colour;
  colour.setColorIndex(index);
  return colour;
}

}  // namespace

// A drawing recoloured twice over (the one-colour switch, then another recolouring on top) is saved
// in its real colours, and the view keeps the temporary ones; the restores, newest first, bring the
// real drawing back.
TEST_F(DrawingFileTest, ASaveWhileRecolouredWritesTheRealColours) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "the DWG bridge is not here";
  }
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvcmdtest-recolour");
  auto* layer = new KcDbLayerTableRecord();
  layer->setName(u"RED");
  layer->setColor(IndexColour(1));
  const KcDbObjectId red = kvtest::addLayerRecord(*Db(), layer);
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 5, 0));
  line->setLayer(red);
  line->setColor(IndexColour(3));
  kvtest::appendEntity(Db()->currentSpaceId(), line);
  auto* mtext = new KcDbMText();
  mtext->setContents(u"{\\C1;AB}CD");
  kvtest::appendEntity(Db()->currentSpaceId(), mtext);
  const std::vector<std::string> real = ColoursOf(Db());
  // What each format brings back of the drawing as it really is (a format may write a colour in
  // another form): a recoloured save must bring back the same.
  std::map<std::u16string, std::vector<std::string>> saved;
  for (const char16_t* extension : {u"kvg", u"dxf", u"dwg"}) {
    const CString path = scratch.path() + u"\\real." + extension;
    ASSERT_EQ(Kv::WriteDrawingFile(m_control, path, nullptr, 0, nullptr, nullptr, 1, false), 1);
    COcxDlg* other = MakeControl();
    ASSERT_EQ(Read(Doc(other), path), 1);
    saved[extension] = ColoursOf(Db(other));
  }

  KcCmColor blue = IndexColour(5);
  auto first = std::make_unique<KvModifyTheColor>();
  first->Do(Db(), false, nullptr);
  TempModifyBlackWhiteColor second;
  second.Apply(&blue, Db(), false);
  const std::vector<std::string> shown = ColoursOf(Db());
  ASSERT_NE(shown, real);

  for (const char16_t* extension : {u"kvg", u"dxf", u"dwg"}) {
    SCOPED_TRACE(CString(extension).ToUtf8().GetString());
    const CString path = scratch.path() + u"\\recoloured." + extension;
    ASSERT_EQ(Kv::WriteDrawingFile(m_control, path, nullptr, 0, nullptr, nullptr, 1, false), 1)
        << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_EQ(ColoursOf(Db()), shown) << "the view keeps showing one colour";
    COcxDlg* other = MakeControl();
    ASSERT_EQ(Read(Doc(other), path), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_EQ(ColoursOf(Db(other)), saved[extension]);
  }
  second.Restore();
  EXPECT_NE(ColoursOf(Db()), real) << "the one-colour switch still holds";
  first->Restore();
  EXPECT_EQ(ColoursOf(Db()), real);
}
