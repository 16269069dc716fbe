// Raster image definitions: pixel sizes and resolutions from the headers of fixture files, a file found
// beside the drawing, refusals of missing and damaged files; image dictionary, raster and wipeout
// variables.
#include "KitObjectsTestSupport.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbRasterImageDef.h"

#include "../../../../platform/kit/objects/OdDbImageHeader_p.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using RasterImageTest = KitDbTest;

namespace {

OdString inFolder(const char* folder, const char* name) {
#if defined(_WIN32)
  const std::string path = std::string("Z:") + folder + "/" + name;
#else
  const std::string path = std::string(folder) + "/" + name;
#endif
  return OdString::fromUtf8(path.c_str());
}

//! An image fixture: the images are the header reader's fuzz corpus.
OdString fixture(const char* name) { return inFolder(KIT_IMAGEHEADER_CORPUS, name); }

std::vector<std::uint8_t> readBytes(const char* name) {
  std::ifstream file(fixture(name).toUtf8().c_str(), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

TEST_F(RasterImageTest, SizesAndResolutionsOfFixtures) {
  struct Case {
    const char* file;
    double width, height;
    double mmPerPixelX;  // 0: the file states no resolution
  };
  // Sizes as the fixtures were made (and as `file` reports them); resolutions: 2835 and 3780 pixels per
  // metre, 300 dots per inch, 100 pixels per centimetre; the small JPEG states an aspect ratio only.
  const Case cases[] = {
      {"tiny_3x2.bmp", 3, 2, 1000.0 / 2835.0},
      {"topdown_7x5.bmp", 7, 5, 1000.0 / 3780.0},
      {"sample_17x9.png", 17, 9, 0.0},
      {"phys_40x25.png", 40, 25, 0.1},
      {"tiny_5x7.jpg", 5, 7, 0.0},
      {"progressive_33x21.jpg", 33, 21, 25.4 / 300.0},
      {"tiny_4x3.gif", 4, 3, 0.0},
      {"tiny_2x2.tif", 2, 2, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    def->setSourceFileName(fixture(c.file));
    EXPECT_EQ(def->size(), OdGeVector2d(0, 0));
    ASSERT_EQ(def->load(), eOk);
    EXPECT_TRUE(def->isLoaded());
    EXPECT_EQ(def->size(), OdGeVector2d(c.width, c.height));
    EXPECT_NEAR(def->resolutionMMPerPixel().x, c.mmPerPixelX, 1e-12);
    EXPECT_NEAR(def->resolutionMMPerPixel().y, c.mmPerPixelX, 1e-12);
  }
}

TEST_F(RasterImageTest, MissingAndDamagedFilesLeaveTheSize) {
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  def->setSourceFileName(fixture("sample_17x9.png"));
  ASSERT_EQ(def->load(), eOk);
  def->setSourceFileName(fixture("no_such_image.png"));
  EXPECT_FALSE(def->isLoaded());
  EXPECT_EQ(def->load(), eCantOpenFile);
  EXPECT_EQ(def->size(), OdGeVector2d(17, 9)) << "a failed load keeps the size";
  def->setSourceFileName(inFolder(KIT_OBJECTS_TEST_DATA, "make_header_fixtures.py"));  // exists, not an image
  EXPECT_EQ(def->load(), eCantOpenFile);
  def->setSourceFileName(OdString());
  EXPECT_EQ(def->load(), eCantOpenFile);
}

TEST_F(RasterImageTest, FileNameFoundBesideTheDrawing) {
  db->setFilename(inFolder(KIT_IMAGEHEADER_CORPUS, "drawing.dwg"));  // beside the images
  OdDbObjectId dictId = OdDbRasterImageDef::createImageDictionary(db);
  EXPECT_EQ(OdDbRasterImageDef::createImageDictionary(db), dictId) << "created once";
  EXPECT_EQ(OdDbRasterImageDef::imageDictionary(db), dictId);
  OdDbDictionaryPtr images = OdDbDictionary::cast(dictId.safeOpenObject(OdDb::kForWrite));
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  images->setAt(u"gif", def);
  // A Windows path from another machine: only the file name is found, beside the drawing.
  def->setSourceFileName(u"C:\\Projects\\old place\\tiny_4x3.gif");
  ASSERT_EQ(def->load(), eOk);
  EXPECT_EQ(def->size(), OdGeVector2d(4, 3));
}

TEST(ImageHeaderTest, TruncatedAndLyingHeadersAreRefused) {
  // Every prefix of every fixture: never an overrun (the sanitizers watch), and a prefix that is read
  // gives the full size (the size fields lie early in each header).
  const struct {
    const char* file;
    std::uint32_t width, height;
  } fixtures[] = {{"tiny_3x2.bmp", 3, 2}, {"sample_17x9.png", 17, 9}, {"progressive_33x21.jpg", 33, 21},
                  {"tiny_5x7.jpg", 5, 7}, {"tiny_4x3.gif", 4, 3},     {"tiny_2x2.tif", 2, 2}};
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.file);
    const std::vector<std::uint8_t> bytes = readBytes(f.file);
    ASSERT_FALSE(bytes.empty());
    std::size_t shortestRead = bytes.size() + 1;
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      kitimage::MemorySource source(prefix.data(), prefix.size());
      kitimage::Header header;
      if (kitimage::readHeader(source, header)) {
        EXPECT_EQ(header.width, f.width);
        EXPECT_EQ(header.height, f.height);
        shortestRead = std::min(shortestRead, n);
      }
    }
    EXPECT_LE(shortestRead, bytes.size());
  }
  // Lying fields: zero sizes, a directory offset past the end, a JPEG segment length below 2.
  std::vector<std::uint8_t> bmp = readBytes("tiny_3x2.bmp");
  bmp[18] = bmp[19] = bmp[20] = bmp[21] = 0;  // width 0
  std::vector<std::uint8_t> tif = readBytes("tiny_2x2.tif");
  tif[4] = tif[5] = tif[6] = 0xFF;  // first directory far beyond the file
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x01, 0xFF, 0xC0};
  const std::vector<std::uint8_t> endless = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  for (const std::vector<std::uint8_t>* bad : {&std::as_const(bmp), &std::as_const(tif), &jpeg, &endless}) {
    kitimage::MemorySource source(bad->data(), bad->size());
    kitimage::Header header;
    EXPECT_FALSE(kitimage::readHeader(source, header));
  }
}

TEST_F(RasterImageTest, RasterAndWipeoutVariables) {
  EXPECT_TRUE(OdDbWipeoutVariables::openWipeoutVariables(db).isNull());
  db->setWIPEOUTFRAME(2);
  OdDbWipeoutVariablesPtr wipeout = OdDbWipeoutVariables::createWipeoutVariables(db);
  EXPECT_EQ(wipeout->frame(), 2) << "a new object starts from the header value";
  EXPECT_EQ(OdDbWipeoutVariables::openWipeoutVariables(db, OdDb::kForWrite), wipeout);
  EXPECT_EQ(odErrorOf([&] { wipeout->setFrame(3); }), eOutOfRange);
  EXPECT_EQ(odErrorOf([&] { wipeout->setFrame(-1); }), eOutOfRange);
  EXPECT_EQ(wipeout->frame(), 2);
  wipeout->setShowFrame(false);
  EXPECT_EQ(wipeout->frame(), 0);
  wipeout->setShowFrame(true);
  EXPECT_EQ(wipeout->frame(), 1);
  EXPECT_EQ(OdDbWipeoutVariables::createWipeoutVariables(db)->frame(), 1) << "an existing object is kept";

  EXPECT_TRUE(OdDbRasterVariables::openRasterVariables(db).isNull());
  OdDbRasterVariablesPtr raster = OdDbRasterVariables::createRasterVariables(db);
  raster->setImageQuality(OdDbRasterVariables::kImageQualityDraft);
  EXPECT_EQ(OdDbRasterVariables::openRasterVariables(db)->imageQuality(), OdDbRasterVariables::kImageQualityDraft);
}
