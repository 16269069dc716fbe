// Raster images, their definitions and wipeouts: class registration, the record through the copy,
// undo and archive filers, pictures from local BMP, PNG and JPEG files, web pictures fetched into
// files the program names, the program's own temporary pictures (deleted only when this process made
// them and the last definition naming them goes), grips, transform, and the wipeout's drawing.
#include "ImageFixtures.h"

#include "drawing/database/CKvDataMemBlockArchive.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvDataArchiveFiler.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/graphics/KcGiPicture.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "base/KvConstants.h"
#include "base/KvPathHelpers.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using KvConst::kPi;

bool exists(const CString& path) {
  std::error_code ignored;
  return std::filesystem::exists(kvtest::FsPath(path), ignored);
}

void writeBytes(const CString& path, const unsigned char* bytes, std::size_t size) {
  std::FILE* f = std::fopen(kvtest::FsPath(path).string().c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes, 1, size, f);
  std::fclose(f);
}

//! Files `source` out through `out` and into `target` through `in` (the two may be one filer).
void fileThrough(const KcDbObject& source, KcDbObject& target, KcDbDwgFiler& out, KcDbDwgFiler& in) {
  ASSERT_EQ(source.dwgOut(&out), Kcad::eOk);
  in.seek(0, 0);
  ASSERT_EQ(target.dwgIn(&in), Kcad::eOk);
}

//! Copies `source` into `target` through each of the copy, undo and archive filers, checking each.
template <class T, class Check>
void roundTrips(const T& source, Check check) {
  {
    KcDbDwgCopyFiler filer;
    T copy;
    fileThrough(source, copy, filer, filer);
    check(copy, "copy");
  }
  {
    KcDbUndoFiler filer;
    T copy;
    fileThrough(source, copy, filer, filer);
    check(copy, "undo");
  }
  {
    CKvDataMemBlockArchive store(64);
    KvDataArchiveFiler out(&store);
    ASSERT_EQ(source.dwgOut(&out), Kcad::eOk);
    CKvDataMemBlockArchive load(store.buffer(), static_cast<std::size_t>(store.length()));
    KvDataArchiveFiler in(&load);
    T copy;
    ASSERT_EQ(copy.dwgIn(&in), Kcad::eOk);
    check(copy, "archive");
  }
}

class RasterImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
  void TearDown() override {
    Kv::SetTestFetcher({});
    Kv::setOpenNetworkFile(false);
  }

  KcDbObjectId definition(const CString& name) {
    KcDbObjectPointer<KcDbDictionary> named(m_db.namedObjectsDictionaryId(), KcDb::kForWrite);
    EXPECT_EQ(named.openStatus(), Kcad::eOk);
    auto* def = new KcDbRasterImageDef();
    def->setSourceFileName(name.GetString());
    KcDbObjectId id;
    EXPECT_EQ(named->setAt(u"", def, id), Kcad::eOk);
    def->close();
    return id;
  }

  KcDbObjectId image(const KcDbObjectId& def, const KcGePoint3d& origin = KcGePoint3d(10, 20, 0),
                     const KcGeVector3d& u = KcGeVector3d(200, 0, 0), const KcGeVector3d& v = KcGeVector3d(0, 100, 0)) {
    auto* entity = new KcDbRasterImage();
    entity->setOrientation(origin, u, v);
    entity->setImageDefId(def);
    return kvtest::appendEntity(m_db.modelSpace(), entity);
  }

  std::string draw(const KcDbObjectId& id) { return kvtest::drawText(m_db, id); }

  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvImages")};
  KcDbDatabase m_db;
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace

TEST_F(RasterImageTest, ClassesRegisterWithTheirFileIds) {
  struct Row {
    KcRxClass* cls;
    std::int16_t fileId;
    const XCHAR* dxf;
    KcRxClass* parent;
  };
  const Row rows[] = {
      {KcDbImage::desc(), 44, u"", KcDbEntity::desc()},
      {KcDbRasterImage::desc(), 45, u"IMAGE", KcDbImage::desc()},
      {KcDbRasterImageDef::desc(), 30, u"", KcDbObject::desc()},
      {KcDbWipeout::desc(), 98, u"WIPEOUT", KcDbRasterImage::desc()},
      {KcDbSpatialFilter::desc(), 100, u"", KcDbFilter::desc()},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.cls, nullptr);
    EXPECT_EQ(row.cls->GetFileId(), row.fileId) << "file id " << row.fileId;
    EXPECT_EQ(CString(row.cls->DXF0()), CString(row.dxf)) << "file id " << row.fileId;
    EXPECT_EQ(row.cls->myParent(), row.parent) << "file id " << row.fileId;
    if (row.cls != KcDbImage::desc()) {
      std::unique_ptr<KcRxObject> made(row.cls->create());
      EXPECT_NE(made, nullptr) << "file id " << row.fileId;
    }
  }
  EXPECT_EQ(CString(KcDbRasterImage::desc()->App()), CString(u"\u5149\u6805\u56fe\u50cf"));
}

TEST_F(RasterImageTest, RecordsRoundTripThroughCopyUndoAndArchive) {
  KcDbRasterImage source;
  source.setOrientation(KcGePoint3d(1, 2, 3), KcGeVector3d(4, 0, 0), KcGeVector3d(0, 5, 0));
  KcArray<KcGePoint2d> boundary;
  for (int i = 0; i < 40000; ++i) {  // more than a 16-bit count holds
    boundary.append(KcGePoint2d(i, -i));
  }
  source.setClipBoundary(2, boundary);
  KcArray<KcGePoint3d> vertices;
  vertices.append(KcGePoint3d(1, 1, 0));
  vertices.append(KcGePoint3d(2, 1, 0));
  vertices.append(KcGePoint3d(2, 2, 0));
  source.setVertices(vertices);
  source.setDisplayOpt(8, true);
  source.setBrightness(70);
  source.setContrast(-20);
  source.setFade(33);
  roundTrips(source, [](const KcDbRasterImage& copy, const char* how) {
    KcGePoint3d o;
    KcGeVector3d u, v;
    copy.getOrientation(o, u, v);
    EXPECT_TRUE(o.isEqualTo(KcGePoint3d(1, 2, 3))) << how;
    EXPECT_TRUE(v.isEqualTo(KcGeVector3d(0, 5, 0))) << how;
    EXPECT_EQ(copy.clipBoundaryType(), 2) << how;
    ASSERT_EQ(copy.clipBoundary().length(), 40000) << how;
    EXPECT_TRUE(copy.clipBoundary()[39999].isEqualTo(KcGePoint2d(39999, -39999))) << how;
    KcArray<KcGePoint3d> back;
    copy.getVertices(back);
    EXPECT_EQ(back.length(), 3) << how;
    EXPECT_TRUE(copy.isSetDisplayOpt(8)) << how;
    EXPECT_TRUE(copy.isSetDisplayOpt(1)) << how;
    EXPECT_EQ(copy.brightness(), 70) << how;
    EXPECT_EQ(copy.contrast(), -20) << how;
    EXPECT_EQ(copy.fade(), 33) << how;
  });

  KcDbWipeout wipeout;
  wipeout.setVertices(vertices);
  wipeout.setFade(5);
  roundTrips(wipeout, [](const KcDbWipeout& copy, const char* how) {
    KcDbExtents box;
    ASSERT_EQ(copy.getGeomExtents(box), Kcad::eOk) << how;
    EXPECT_TRUE(box.maxPoint().isEqualTo(KcGePoint3d(2, 2, 0))) << how;
    EXPECT_EQ(copy.fade(), 5) << how;
  });

  KcDbRasterImageDef def;
  def.setSourceFileName(u"C:\\pictures\\plan.png");
  roundTrips(def, [](const KcDbRasterImageDef& copy, const char* how) {
    EXPECT_EQ(CString(copy.sourceFileName()), CString(u"C:\\pictures\\plan.png")) << how;
  });

  KcDbSpatialFilter filter;
  KcArray<KcGePoint2d> corners;
  corners.append(KcGePoint2d(0, 0));
  corners.append(KcGePoint2d(3, 4));
  filter.setBoundary(corners);
  filter.setFilterInverted(true);
  filter.setInverseblockmat(KcGeMatrix3d::scaling(2.0));
  roundTrips(filter, [](const KcDbSpatialFilter& copy, const char* how) {
    KcArray<KcGePoint2d> b;
    copy.boundary(b);
    ASSERT_EQ(b.length(), 2) << how;
    EXPECT_TRUE(b[1].isEqualTo(KcGePoint2d(3, 4))) << how;
    EXPECT_TRUE(copy.isFilterInverted()) << how;
    EXPECT_EQ(copy.inverseblockmat().entry[1][1], 2.0) << how;
  });
}

// Pictures from local files: each format loads and draws with its pick lines; a .tif name, a
// missing file and a missing definition draw nothing; extents need the file.
TEST_F(RasterImageTest, LocalPicturesOfEachFormatDraw) {
  struct Fixture {
    const XCHAR* name;
    const unsigned char* bytes;
    std::size_t size;
  };
  const Fixture fixtures[] = {{u"red.bmp", kvimages::kBmp4x2, sizeof kvimages::kBmp4x2},
                              {u"rgb.png", kvimages::kPng3x5, sizeof kvimages::kPng3x5},
                              {u"grey.jpg", kvimages::kJpeg8x8, sizeof kvimages::kJpeg8x8}};
  for (const Fixture& f : fixtures) {
    const CString path = m_folder.file(f.name);
    writeBytes(path, f.bytes, f.size);
    const KcDbObjectId id = image(definition(path));
    const std::string text = draw(id);
    EXPECT_EQ(count(text, "Image (10,20) (10,120) (210,120) (210,20) image=yes clip=0"), 1u) << text;
    EXPECT_EQ(count(text, "SelectLine"), 2u + 40u) << text;
    KcDbObjectPointer<KcDbRasterImage> entity(id, KcDb::kForRead);
    EXPECT_TRUE(entity->isHaveImage());
    KcDbExtents box;
    ASSERT_EQ(entity->getGeomExtents(box), Kcad::eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(KcGePoint3d(10, 20, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(KcGePoint3d(210, 120, 0)));
  }
  // A TIFF name is not loaded, even when the file holds a picture the decoder could read.
  const CString tif = m_folder.file(u"plan.tif");
  writeBytes(tif, kvimages::kPng3x5, sizeof kvimages::kPng3x5);
  EXPECT_EQ(count(draw(image(definition(tif))), "Image"), 0u);
  // Missing file, broken file, missing definition.
  const KcDbObjectId missing = image(definition(m_folder.file(u"none.png")));
  EXPECT_EQ(draw(missing), "");
  {
    KcDbObjectPointer<KcDbRasterImage> entity(missing, KcDb::kForRead);
    EXPECT_FALSE(entity->isHaveImage());
    KcDbExtents box;
    EXPECT_EQ(entity->getGeomExtents(box), Kcad::eInvalidInput);
  }
  const CString broken = m_folder.file(u"broken.png");
  writeBytes(broken, kvimages::kPng3x5, 12);
  EXPECT_EQ(count(draw(image(definition(broken))), "Image"), 0u);
  const KcDbObjectId orphan = image(KcDbObjectId());
  EXPECT_EQ(draw(orphan), "");
  KcDbObjectPointer<KcDbRasterImage> entity(orphan, KcDb::kForRead);
  KcDbExtents box;
  EXPECT_EQ(entity->getGeomExtents(box), Kcad::eInvalidInput);
}

// A picture that is shown leaves its file free: while the drawn units hold the picture, the file can be
// replaced and deleted.
TEST_F(RasterImageTest, AShownPictureLeavesItsFileFree) {
  const CString path = m_folder.file(u"held.png");
  writeBytes(path, kvimages::kPng3x5, sizeof kvimages::kPng3x5);
  const KcDbObjectId id = image(definition(path));
  GraphUnitOptRecorder shown;
  kvtest::drawInto(shown, m_db, id);
  ASSERT_NE(shown.Text().find("image=yes"), std::string::npos) << shown.Text();
  std::error_code error;
  EXPECT_TRUE(std::filesystem::remove(kvtest::FsPath(path), error)) << error.message();
  writeBytes(path, kvimages::kBmp4x2, sizeof kvimages::kBmp4x2);
  EXPECT_TRUE(std::filesystem::remove(kvtest::FsPath(path), error)) << error.message();
}

// A clip polygon of three or more vertices clips the drawn picture; fewer leave it unclipped.
TEST_F(RasterImageTest, ClipVerticesReachTheDisplay) {
  const CString path = m_folder.file(u"a.png");
  writeBytes(path, kvimages::kPng3x5, sizeof kvimages::kPng3x5);
  const KcDbObjectId id = image(definition(path));
  KcArray<KcGePoint3d> vertices;
  vertices.append(KcGePoint3d(20, 30, 0));
  vertices.append(KcGePoint3d(100, 30, 0));
  {
    KcDbObjectPointer<KcDbRasterImage> entity(id, KcDb::kForWrite);
    entity->setVertices(vertices);
    entity->setClipBoundaryType(1);
  }
  EXPECT_EQ(count(draw(id), "image=yes clip=0"), 1u);
  vertices.append(KcGePoint3d(60, 90, 0));
  {
    KcDbObjectPointer<KcDbRasterImage> entity(id, KcDb::kForWrite);
    entity->setVertices(vertices);
  }
  EXPECT_EQ(count(draw(id), "image=yes clip=3"), 1u);
}

namespace {

//! The text with every code unit past ASCII as '?'.
std::string ascii(const XCHAR* text) {
  std::string out;
  for (; text && *text; ++text) {
    out += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return out;
}

//! A display geometry that notes the plain texts it is asked for as "text|height|rotation|h|v".
class NameProbe : public KcGiWorldGeometryImp {
 public:
  using KcGiWorldGeometryImp::KcGiWorldGeometryImp;
  bool text(const KcGePoint3d& position, const KcGeVector3d&, double rotation, double height, double widthFactor,
            double obliquingAngle, const XCHAR* string, std::int32_t horzMode, std::int32_t vertMode) override {
    names.push_back(ascii(string) + "|" + std::to_string(position.x) + "," + std::to_string(position.y) + "|" +
                    std::to_string(height) + "|" + std::to_string(rotation) + "|" + std::to_string(widthFactor) + "|" +
                    std::to_string(obliquingAngle) + "|" + std::to_string(horzMode) + "|" + std::to_string(vertMode));
    return true;
  }
  using KcGiWorldGeometryImp::text;
  std::vector<std::string> names;
};

}  // namespace

// A picture file drawn by its centre, rotation and pixel scale: the picture between its two pick
// diagonals, or only its outline; a file that does not load (a TIFF name in any case among them)
// draws its name when asked, and an empty name says so.
TEST_F(RasterImageTest, PictureFileDrawnByCentreRotationAndScale) {
  const CString bmp = m_folder.file(u"red.bmp");
  writeBytes(bmp, kvimages::kBmp4x2, sizeof kvimages::kBmp4x2);
  const CString tif = m_folder.file(u"red.TIF");
  writeBytes(tif, kvimages::kBmp4x2, sizeof kvimages::kBmp4x2);
  const CString none = m_folder.file(u"none.png");

  GraphUnitOptRecorder recorder;
  EntityWorldDrawOption option(&recorder, &m_db);
  auto* top = static_cast<KcGiWorldDrawImp*>(option.GetWorldDraw())->geometryImp();
  NameProbe sink(&recorder);
  sink.SetWordDraw(top->worldDraw(), top->traits());

  // 4 x 2 pixels at 2 units each, turned a quarter turn about (10, 20): 8 units along +Y, 4 along -X.
  const double quarter = kPi / 2;
  const std::vector<KcGePoint2d> clip = {KcGePoint2d(9, 17), KcGePoint2d(11, 17), KcGePoint2d(10, 23)};
  EXPECT_TRUE(sink.DrawImageEx(KcGePoint3d(10, 20, 0), quarter, 2.0, bmp, clip, true, 5.0, false));
  EXPECT_EQ(kvtest::textLines(recorder.Text(), true),
            (std::vector<std::string>{"SelectLine (12,16,0) (8,24,0)", "SelectLine (8,16,0) (12,24,0)",
                                      "Image (12,16) (8,16) (8,24) (12,24) image=yes clip=3"}));
  recorder.Clear();
  EXPECT_TRUE(sink.DrawImageEx(KcGePoint3d(10, 20, 0), quarter, 2.0, bmp, {}, true, 5.0, true));
  EXPECT_EQ(kvtest::textLines(recorder.Text(), true),
            (std::vector<std::string>{"Line (12,16) (8,16)", "Line (8,16) (8,24)", "Line (8,24) (12,24)",
                                      "Line (12,24) (12,16)"}));
  recorder.Clear();
  EXPECT_TRUE(sink.names.empty());

  // A picture loaded once draws the same each time, its file gone after the load; what the file form
  // does not show does not load.
  const std::shared_ptr<const KcGiPicture> kept = KcGiPicture::load(bmp);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->width(), 4u);
  EXPECT_EQ(kept->height(), 2u);
  const CString keptCopy = m_folder.file(u"kept.bmp");
  writeBytes(keptCopy, kvimages::kBmp4x2, sizeof kvimages::kBmp4x2);
  const std::shared_ptr<const KcGiPicture> loadedAway = KcGiPicture::load(keptCopy);
  ASSERT_NE(loadedAway, nullptr);
  std::remove(kvtest::FsPath(keptCopy).string().c_str());
  for (const KcGiPicture* picture : {kept.get(), loadedAway.get(), loadedAway.get()}) {
    EXPECT_TRUE(sink.DrawImageEx(KcGePoint3d(10, 20, 0), quarter, 2.0, *picture, clip, false));
    EXPECT_EQ(kvtest::textLines(recorder.Text(), true),
              (std::vector<std::string>{"SelectLine (12,16,0) (8,24,0)", "SelectLine (8,16,0) (12,24,0)",
                                        "Image (12,16) (8,16) (8,24) (12,24) image=yes clip=3"}));
    recorder.Clear();
  }
  EXPECT_TRUE(sink.DrawImageEx(KcGePoint3d(10, 20, 0), quarter, 2.0, *kept, {}, true));
  EXPECT_EQ(kvtest::textLines(recorder.Text(), true),
            (std::vector<std::string>{"Line (12,16) (8,16)", "Line (8,16) (8,24)", "Line (8,24) (12,24)",
                                      "Line (12,24) (12,16)"}));
  recorder.Clear();
  EXPECT_EQ(KcGiPicture::load(none), nullptr);
  EXPECT_EQ(KcGiPicture::load(tif), nullptr);
  EXPECT_EQ(KcGiPicture::load(CString()), nullptr);

  struct Missing {
    const char* what;
    CString name;
    bool showName;
    std::string shown;  // "" when nothing is drawn
  };
  const Missing cases[] = {
      {"no such file", none, true, ascii(none.GetString())},
      {"no such file, name not asked for", none, false, ""},
      {"TIFF name in upper case", tif, true, ascii(tif.GetString())},
      {"empty name", CString(), true, "Empty FileName"},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.what);
    sink.names.clear();
    EXPECT_TRUE(sink.DrawImageEx(KcGePoint3d(1, 2, 0), 0.5, 2.0, c.name, {}, c.showName, 5.0, false));
    EXPECT_EQ(recorder.Text(), "");
    if (c.shown.empty()) {
      EXPECT_TRUE(sink.names.empty());
    } else {
      ASSERT_EQ(sink.names.size(), 1u);
      EXPECT_EQ(sink.names[0], c.shown + "|1.000000,2.000000|5.000000|0.500000|1.000000|0.000000|1|2");
    }
  }
}

// A web picture is fetched once, into a temporary file whose name the program makes whatever the
// address holds.
TEST_F(RasterImageTest, WebPicturesAreFetchedIntoFilesTheProgramNames) {
  Kv::setOpenNetworkFile(true);  // the host lets drawings reach the network
  int fetches = 0;
  Kv::SetTestFetcher([&](const CString&, CString& local) {
    ++fetches;
    std::FILE* f = std::fopen(kvtest::FsPath(local).string().c_str(), "wb");
    if (!f) {
      return false;
    }
    std::fwrite(kvimages::kPng3x5, 1, sizeof kvimages::kPng3x5, f);
    std::fclose(f);
    return true;
  });
  const CString url = u"http://example.invalid/p/..\\..\\..\\Windows\\evil.png";
  const KcDbObjectId def = definition(url);
  {
    auto* entity = new KcDbRasterImage();
    entity->setOrientation(KcGePoint3d(0, 0, 0), KcGeVector3d(2, 0, 0), KcGeVector3d(0, 1, 0));
    entity->setImageDefId(def);
    const KcDbObjectId id = kvtest::appendEntity(m_db.modelSpace(), entity);
    EXPECT_EQ(count(draw(id), "image=yes"), 1u);
    EXPECT_EQ(count(draw(id), "image=yes"), 1u);
    EXPECT_EQ(fetches, 1);
    KcDbObjectPointer<KcDbRasterImage> open(id, KcDb::kForRead);
    const CString local = open->downloadedFile();
    EXPECT_TRUE(exists(local));
    EXPECT_EQ(local.Find(u"evil"), -1);
    EXPECT_EQ(local.Find(u".."), -1);
    EXPECT_EQ(KvT::AnalyzeFilePath(local.GetString()), KvT::AnalyzeFilePath(KvT::GetTmpFileName().GetString()));
    EXPECT_TRUE(open->isHaveImage());
  }
}

TEST_F(RasterImageTest, FailedFetchesAreNotRetriedAndNameNothing) {
  Kv::setOpenNetworkFile(true);  // the host lets drawings reach the network
  int fetches = 0;
  Kv::SetTestFetcher([&](const CString&, CString&) {
    ++fetches;
    return false;
  });
  const KcDbObjectId def = definition(u"https://example.invalid/a.png");
  const KcDbObjectId id = image(def);
  EXPECT_EQ(draw(id), "");
  EXPECT_EQ(draw(id), "");
  EXPECT_EQ(fetches, 1);
  {
    KcDbObjectPointer<KcDbRasterImage> open(id, KcDb::kForWrite);
    EXPECT_TRUE(open->downloadedFile().IsEmpty());
    EXPECT_FALSE(open->isHaveImage());
    open->setImageDefId(def);
  }
  EXPECT_EQ(draw(id), "");
  EXPECT_EQ(fetches, 2);
}

// Unless the host allows it, a picture name that names the network (web, or UNC in any spelling) is
// neither fetched nor probed: the image draws its frame only and has no picture.
TEST_F(RasterImageTest, NetworkPictureNamesAreLeftAloneUnlessTheHostAllowsThem) {
  int fetches = 0;
  Kv::SetTestFetcher([&](const CString&, CString&) {
    ++fetches;
    return false;
  });
  for (const char16_t* name : {u"http://example.invalid/a.png", u"//host/share/a.png", u"/\\host\\share\\a.png"}) {
    SCOPED_TRACE(CString(name).ToUtf8().GetString());
    const KcDbObjectId id = image(definition(name));
    EXPECT_EQ(draw(id), "");
    KcDbObjectPointer<KcDbRasterImage> open(id, KcDb::kForRead);
    EXPECT_FALSE(open->isHaveImage());
    EXPECT_TRUE(open->downloadedFile().IsEmpty());
  }
  EXPECT_EQ(fetches, 0);
  Kv::setOpenNetworkFile(true);
  draw(image(definition(u"http://example.invalid/a.png")));
  EXPECT_EQ(fetches, 1);
}

TEST_F(RasterImageTest, DownloadsGoWithTheImage) {
  Kv::setOpenNetworkFile(true);  // the host lets drawings reach the network
  Kv::SetTestFetcher([&](const CString&, CString& local) {
    std::FILE* f = std::fopen(kvtest::FsPath(local).string().c_str(), "wb");
    if (!f) {
      return false;
    }
    std::fwrite(kvimages::kBmp4x2, 1, sizeof kvimages::kBmp4x2, f);
    std::fclose(f);
    return true;
  });
  const KcDbObjectId def = definition(u"http://example.invalid/b.bmp");
  CString local;
  {
    auto image = std::make_unique<KcDbRasterImage>();
    image->setOrientation(KcGePoint3d(0, 0, 0), KcGeVector3d(2, 0, 0), KcGeVector3d(0, 1, 0));
    image->setImageDefId(def);
    GraphUnitOptRecorder recorder;
    {
      EntityWorldDrawOption option(&recorder, &m_db);
      option.WorldDraw(image.get());
    }
    EXPECT_EQ(count(recorder.Text(), "image=yes"), 1u) << recorder.Text();
    local = image->downloadedFile();
    ASSERT_TRUE(exists(local));
  }
  EXPECT_FALSE(exists(local));
}

// Only files this process made are deleted, and only when the last definition naming them goes: a
// marked name read from a drawing never deletes anything.
TEST_F(RasterImageTest, OwnTemporaryPicturesAreDeletedWithTheirLastDefinitionOnly) {
  // A file of someone else whose name holds the marker, named by a record read from a drawing.
  const CString foreign = m_folder.file((CString(KvRasterImageTempFiles::marker()) + u"_x.png").GetString());
  writeBytes(foreign, kvimages::kPng3x5, sizeof kvimages::kPng3x5);
  {
    KcDbRasterImageDef written;
    written.setSourceFileName(foreign.GetString());
    KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
    KcDbRasterImageDef read;
    fileThrough(written, read, filer, filer);
    EXPECT_EQ(CString(read.sourceFileName()), foreign);
  }
  EXPECT_TRUE(exists(foreign));

  // The program's own file, named by a definition and by its copy.
  const CString own = KvRasterImageTempFiles::newFileName(u".png");
  EXPECT_GE(own.Find(KvRasterImageTempFiles::marker()), 0);
  EXPECT_EQ(own.Right(4), CString(u".png"));
  writeBytes(own, kvimages::kPng3x5, sizeof kvimages::kPng3x5);
  auto first = std::make_unique<KcDbRasterImageDef>();
  first->setSourceFileName(own.GetString());
  std::unique_ptr<KcDbRasterImageDef> second(KcDbRasterImageDef::cast(first->clone()));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(KvRasterImageTempFiles::holders(own), 2);
  first.reset();
  EXPECT_TRUE(exists(own));
  second->setSourceFileName(u"elsewhere.png");  // letting go of the name also counts
  EXPECT_FALSE(exists(own));
  EXPECT_FALSE(KvRasterImageTempFiles::isOwned(own));
}

// Deep-cloning a definition into model space puts the copy into the image dictionary (made when
// missing); the same mapping gives one copy.
TEST_F(RasterImageTest, DeepCloneGoesToTheImageDictionary) {
  const KcDbObjectId def = definition(u"plan.png");
  KcDbDatabase target;
  KcDbIdMapping mapping;
  mapping.setDestDb(&target);
  mapping.setOrigDb(&m_db);
  KcDbObjectPointer<KcDbRasterImageDef> source(def, KcDb::kForRead);
  KcDbObjectPointer<KcDbBlockTableRecord> space(target.modelSpace(), KcDb::kForWrite);
  KcDbObject* clone = nullptr;
  ASSERT_EQ(source->deepClone(space.object(), clone, mapping), Kcad::eOk);
  ASSERT_NE(clone, nullptr);
  const KcDbObjectId cloneId = clone->objectId();
  EXPECT_EQ(CString(KcDbRasterImageDef::cast(clone)->sourceFileName()), CString(u"plan.png"));
  clone->close();
  {
    KcDbObjectPointer<KcDbDictionary> named(target.namedObjectsDictionaryId(), KcDb::kForRead);
    KcDbObjectId images;
    ASSERT_EQ(named->getAt(u"ACAD_IMAGE_DICT", images), Kcad::eOk);
    KcDbObjectPointer<KcDbDictionary> dictionary(images, KcDb::kForRead);
    EXPECT_TRUE(dictionary->has(cloneId));
  }
  KcDbObject* again = nullptr;
  EXPECT_EQ(source->deepClone(space.object(), again, mapping), Kcad::eOk);
  EXPECT_EQ(again, nullptr);
}

TEST_F(RasterImageTest, GripsAndTransform) {
  KcDbRasterImage picture;
  picture.setOrientation(KcGePoint3d(0, 0, 0), KcGeVector3d(200, 0, 0), KcGeVector3d(0, 100, 0));
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  picture.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 4);
  EXPECT_TRUE(grips[1].isEqualTo(KcGePoint3d(200, 0, 0)));
  EXPECT_TRUE(grips[3].isEqualTo(KcGePoint3d(0, 100, 0)));
  // The far corner dragged to 50 % of the width and 80 % of the height: both edges scale by 0.8.
  KcArray<int> two;
  two.append(2);
  picture.moveGripPointsAt(two, KcGeVector3d(-100, -20, 0));
  KcGePoint3d o;
  KcGeVector3d u, v;
  picture.getOrientation(o, u, v);
  EXPECT_NEAR(u.x, 160, 1e-9);
  EXPECT_NEAR(v.y, 80, 1e-9);

  // Turned by 30 degrees, the width grip changes the width only and keeps the direction.
  KcDbRasterImage turned;
  const double a = kPi / 6;
  turned.setOrientation(KcGePoint3d(5, 5, 0), KcGeVector3d(100 * std::cos(a), 100 * std::sin(a), 0),
                        KcGeVector3d(-50 * std::sin(a), 50 * std::cos(a), 0));
  KcArray<int> one;
  one.append(1);
  turned.moveGripPointsAt(one, KcGeVector3d(20 * std::cos(a), 20 * std::sin(a), 0));
  turned.getOrientation(o, u, v);
  EXPECT_NEAR(u.length(), 120, 1e-9);
  EXPECT_NEAR(std::atan2(u.y, u.x), a, 1e-9);
  EXPECT_NEAR(v.length(), 50, 1e-9);

  // Transform: corners follow; clip boundary and vertices too.
  KcArray<KcGePoint2d> boundary;
  boundary.append(KcGePoint2d(1, 0));
  picture.setClipBoundary(1, boundary);
  picture.transformBy(KcGeMatrix3d::rotation(kPi / 2, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin));
  picture.getOrientation(o, u, v);
  EXPECT_NEAR(u.y, 160, 1e-9);
  EXPECT_NEAR(v.x, -80, 1e-9);
  EXPECT_NEAR(picture.clipBoundary()[0].y, 1, 1e-12);
  KcArray<KcGePoint3d> snaps;
  picture.getOsnapPoints(KcDb::kOsModeIns, 0, o, o, KcGeMatrix3d(), snaps, ids);
  EXPECT_EQ(snaps.length(), 1);
}

// The wipeout fills its polygon; its outline needs both the drawing's WIPEOUTFRAME and the switch.
TEST_F(RasterImageTest, WipeoutFillsItsPolygonWithTheFrameWhenAllowed) {
  auto* wipeout = new KcDbWipeout();
  KcDbExtents none;
  EXPECT_EQ(static_cast<int>(wipeout->getGeomExtents(none)), 335);
  KcArray<KcGePoint3d> vertices;
  vertices.append(KcGePoint3d(0, 0, 0));
  vertices.append(KcGePoint3d(4, 0, 0));
  vertices.append(KcGePoint3d(4, 3, 0));
  vertices.append(KcGePoint3d(0, 0, 0));
  wipeout->setVertices(vertices);
  const KcDbObjectId id = kvtest::appendEntity(m_db.modelSpace(), wipeout);
  EXPECT_EQ(count(draw(id), "SolidFill loops=1 [n=4 island=0] box=0,0..4,3 frame=1 alpha=255 drawframe=0"), 1u)
      << draw(id);
  m_db.GetImp()->SysVar()->SetSysVar(KvDabebaseSystemVariable::kWIPEOUTFRAME, std::int32_t(1), false);
  EXPECT_EQ(count(draw(id), "drawframe=1"), 1u);
  Kv::SetDrawWipeoutFrame(false);
  EXPECT_EQ(count(draw(id), "drawframe=0"), 1u);
  Kv::SetDrawWipeoutFrame(true);
}

// In a drawing that came from a web folder, a local name that names no file is fetched from that
// folder by its last part only.
TEST_F(RasterImageTest, MissingLocalNamesAreLookedUpInTheDrawingsWebFolder) {
  CString asked;
  Kv::SetTestFetcher([&](const CString& url, CString& local) {
    asked = url;
    std::FILE* f = std::fopen(kvtest::FsPath(local).string().c_str(), "wb");
    if (!f) {
      return false;
    }
    std::fwrite(kvimages::kPng3x5, 1, sizeof kvimages::kPng3x5, f);
    std::fclose(f);
    return true;
  });
  const KcDbObjectId local = image(definition(u"..\\..\\sub/plan.png"));
  EXPECT_EQ(draw(local), "");  // a local drawing: the name stays as it is
  EXPECT_TRUE(asked.IsEmpty());
  m_db.GetImp()->setWebPath(u"http://example.invalid/plans");
  const KcDbObjectId id = image(definition(u"..\\..\\sub/plan.png"));
  EXPECT_EQ(count(draw(id), "image=yes"), 1u);
  EXPECT_EQ(asked, CString(u"http://example.invalid/plans/plan.png"));
  // A name that exists locally is used as it is.
  const CString path = m_folder.file(u"here.png");
  writeBytes(path, kvimages::kPng3x5, sizeof kvimages::kPng3x5);
  asked.Empty();
  EXPECT_EQ(count(draw(image(definition(path))), "image=yes"), 1u);
  EXPECT_TRUE(asked.IsEmpty());
}
