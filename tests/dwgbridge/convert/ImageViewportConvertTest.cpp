// Raster images, wipeouts and paper-space viewports through the whole transfer, both ways: the size
// correction of image orientations, the display options, the wipeout's fixed options, the overall
// viewport of a layout, hidden lines, clip entities and the default viewports of an empty layout.
#include "dwgbridge/KvOptDatabase.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvKernelT.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbViewport.h"
#include "kit/testing/KitFixtures.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/dwgbridge/BridgeTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using bridgetest::entitiesOf;

using bridgetest::host;
using bridgetest::newKitDatabase;

// Matches the exact class only: isA() is compared with T's own descriptor, so an entity of a class
// derived from T is not counted. An entity that does not open for reading is skipped without a
// failure, so callers check the size of the result before they index it.
template <class T>
std::vector<KcDbObjectId> ofClass(const KcDbObjectId& block) {
  std::vector<KcDbObjectId> found;
  for (const KcDbObjectId& id : entitiesOf(block)) {
    // The entity is open only for one turn of the loop. Just the ids leave the function, so a
    // caller can open the same entity again in whatever mode it needs.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk && entity->isA() == T::desc()) {
      found.push_back(id);
    }
  }
  return found;
}

// The kit counterpart of ofClass, with the same exact class match. It returns opened objects
// instead of ids, in the order of the block's iterator, which the viewport checks rely on when
// they index the result.
template <class T>
std::vector<OdSmartPtr<T>> kitOfClass(const OdDbObjectId& block) {
  std::vector<OdSmartPtr<T>> found;
  OdDbBlockTableRecordPtr record = block.safeOpenObject();
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().safeOpenObject();
    if (object->isA() == T::desc()) {
      found.push_back(OdSmartPtr<T>(object));
    }
  }
  return found;
}

//! A GIF header of the given pixel size: all an image size probe reads.
void writeGif(const CString& path, int width, int height) {
  // The six signature bytes are followed by width and height as 16-bit numbers, low byte first.
  // 640 is 0x0280 and becomes 80 02; 480 is 0x01E0 and becomes E0 01. A size above 65535 would
  // lose its upper bits.
  std::string bytes = "GIF89a";
  for (int value : {width, height}) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  }
  // Sixteen zero bytes bring the file to 26 bytes. There is no real picture behind the header, so
  // these files serve only code that asks for the size or for the file's existence.
  bytes += std::string(16, '\0');
  bridgetest::writeBytes(path, bytes);
}

// Holds one program database that read() fills and write() empties into a new kit database, so
// calling them in that order makes a round trip. A test that needs program content the kit cannot
// supply puts it into m_db itself and calls write() alone.
class BridgeImagesAndViewports : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object exists, and therefore before the initialiser of
  // m_db creates a program database.
  static void SetUpTestSuite() { ArxData::current()->initialise(); }
  // The switch is set through a static call and outlives the fixture object. Resetting it here
  // also covers a test that leaves early through a failed ASSERT; otherwise later tests would
  // write divided image vectors.
  void TearDown() override { Kv::SetIsCorrectImageSize(false); }

  // `folder` is handed to the transfer as a place to look for pictures: the sizing test stores a
  // path in another folder and still expects the size of the file that lies here. The result is
  // that of the whole transfer, so tests assert it before they look at m_db.
  bool read(OdDbDatabase* kit, const CString& folder = u"") {
    KvOptDatabase transfer(kit, m_db.get(), nullptr, folder, nullptr, nullptr, nullptr);
    return transfer.Od2Kc(m_loaded, KvReadContentBits::kReadAll);
  }

  // Each call writes into its own new kit database, so whatever a test finds there came from m_db,
  // and several writes of the same program data can be compared.
  OdDbDatabasePtr write(bool forPdf = false) {
    OdDbDatabasePtr target = newKitDatabase();
    KvOptDatabase transfer(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    // The flag has to be set before Kc2Od() runs. It changes the result in two ways tested below:
    // images without a picture file are left out, and viewports are written switched on.
    transfer.m_bForPdf = forPdf;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one. A failed write is reported and the caller still gets
    // the target.
    EXPECT_TRUE(transfer.Kc2Od());
    return target;
  }

  // The status of getAt() is not checked, so the id stays null when the block table has no such
  // record. The lookup is made on each call because one test replaces m_db between rounds.
  KcDbObjectId paperSpace() {
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(m_db.get(), KcDb::kForRead);
    KcDbObjectId id;
    blocks->getAt(u"*Paper_Space", id);
    return id;
  }

  //! A kit image of a definition of `path` at (5, 5) with the given vectors and pixel size.
  OdDbObjectId addKitImage(OdDbDatabase* kit, const OdString& path, const OdGeVector3d& u, const OdGeVector3d& v,
                           const OdGeVector2d& pixels, double x = 5) {
    OdDbDictionaryPtr images = OdDbRasterImageDef::createImageDictionary(kit).safeOpenObject(OdDb::kForWrite);
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(path);
    // The key is made from the number of entries before the insertion, giving def0, def1 and so
    // on, so several images in one database do not overwrite each other's definitions. The
    // definition must be in the dictionary before its objectId() is used for the image below.
    images->setAt(OdString(u"def") + OdString::fromUtf8(std::to_string(images->numEntries())), definition);
    // A size of 0 by 0 is how a test describes a definition that does not know its pixel size.
    definition->setSize(pixels);
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setDatabaseDefaults(kit);
    image->setImageDefId(definition->objectId());
    // The x of the origin is free for the caller: the sizing test stores its case number there and
    // recognises the image by it after the transfer.
    image->setOrientation(OdGePoint3d(x, 5, 0), u, v);
    OdDbBlockTableRecordPtr model = kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(image);
  }

  //! The image's origin x, and its vectors.
  double orientationOf(const KcDbObjectId& id, KcGeVector3d& u, KcGeVector3d& v) {
    KcDbObjectPointer<KcDbRasterImage> image(id, KcDb::kForRead);
    KcGePoint3d origin;
    // If the image does not open, u and v keep the values the caller passed in, so the comparison
    // that follows is what reports the problem.
    if (image.openStatus() == Kcad::eOk) {
      image->getOrientation(origin, u, v);
    }
    return origin.x;
  }

  // gtest builds a new fixture object for each test, so no test sees entities that another one has
  // read.
  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  std::set<CString> m_loaded;
};

// ---- raster images ------------------------------------------------------------------------------------------

TEST_F(BridgeImagesAndViewports, TheFixturesImageAndWipeoutGoThroughTheProgramAndBack) {
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  ASSERT_TRUE(read(source.get()));
  const std::vector<KcDbObjectId> images = ofClass<KcDbRasterImage>(m_db->modelSpace());
  ASSERT_EQ(images.size(), 1u);
  {
    KcDbObjectPointer<KcDbRasterImage> image(images[0], KcDb::kForRead);
    KcGePoint3d origin;
    KcGeVector3d u;
    KcGeVector3d v;
    image->getOrientation(origin, u, v);
    // Whole-picture vectors (32 by 24 for 640 by 480 pixels) stay as they are.
    EXPECT_EQ(origin, KcGePoint3d(20, 5, 0));
    EXPECT_EQ(u, KcGeVector3d(32, 0, 0));
    EXPECT_EQ(v, KcGeVector3d(0, 24, 0));
    EXPECT_TRUE(image->isSetDisplayOpt(4));
    EXPECT_EQ(image->brightness(), 60);
    EXPECT_EQ(image->fade(), 20);
    EXPECT_EQ(image->clipBoundaryType(), 1);
    // A rectangular boundary is held as two opposite corners, not as four points. The kit side
    // confirms the type as kRect after the write.
    EXPECT_EQ(image->clipBoundary().logicalLength(), 2);
    KcDbObjectPointer<KcDbRasterImageDef> definition(image->imageDefId(), KcDb::kForRead);
    ASSERT_EQ(definition.openStatus(), Kcad::eOk);
    EXPECT_EQ(CString(definition->sourceFileName()), CString(u"plans/ground.png"));
  }
  ASSERT_EQ(ofClass<KcDbWipeout>(m_db->modelSpace()).size(), 1u);

  // The target is written from what the read above left in m_db, so a value that was lost on the
  // way in cannot reappear here.
  OdDbDatabasePtr target = write();
  const auto kitImages = kitOfClass<OdDbRasterImage>(target->getModelSpaceId());
  ASSERT_EQ(kitImages.size(), 1u);
  OdGePoint3d origin;
  OdGeVector3d u;
  OdGeVector3d v;
  kitImages[0]->getOrientation(origin, u, v);
  EXPECT_EQ(u, OdGeVector3d(32, 0, 0));
  EXPECT_EQ(kitImages[0]->brightness(), 60);
  EXPECT_EQ(kitImages[0]->clipBoundaryType(), OdDbRasterImage::kRect);
  OdDbRasterImageDefPtr definition = kitImages[0]->imageDefId().safeOpenObject();
  EXPECT_EQ(definition->sourceFileName(), OdString(u"plans/ground.png"));
  const auto wipeouts = kitOfClass<OdDbWipeout>(target->getModelSpaceId());
  ASSERT_EQ(wipeouts.size(), 1u);
  OdGePoint3dArray frame;
  wipeouts[0]->getVertices(frame);
  // Only a lower limit is checked: a rectangle has four corners, and the frame may or may not
  // repeat the first one to close itself.
  EXPECT_GE(frame.length(), 4u);
}

TEST_F(BridgeImagesAndViewports, PerPixelOrientationsAreSizedUpToTheWholePicture) {
  kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvBridgeImages"));
  // The file lies in the scratch folder, while the definition that uses it stores a path in
  // another folder. Its size can therefore be found only by the file name in the folder given to
  // read().
  writeGif(folder.file(u"sized.gif"), 640, 480);
  OdDbDatabasePtr source = newKitDatabase();
  struct Case {
    OdGeVector3d u, v;
    OdGeVector2d pixels;
    OdString path;
    KcGeVector3d wantU, wantV;
    const char* why;
  };
  // With a known size and u and v of equal length, the vectors count as per pixel: 0.5 * 200 = 100
  // and 0.5 * 100 = 50. Lengths of 0.5 and 0.25 differ, so the vectors are kept. With no stored
  // size the file's 640 by 480 is used even though 2 and 3 differ: 2 * 640 = 1280 and 3 * 480 =
  // 1440.
  const Case cases[] = {
      {{0.5, 0, 0}, {0, 0.5, 0}, {200, 100}, u"C:\\away\\none.png", {100, 0, 0}, {0, 50, 0}, "equal per-pixel sizes"},
      {{0.5, 0, 0}, {0, 0.25, 0}, {200, 100}, u"C:\\away\\none.png", {0.5, 0, 0}, {0, 0.25, 0}, "unequal: kept"},
      {{2, 0, 0}, {0, 3, 0}, {0, 0}, u"C:\\away\\sized.gif", {1280, 0, 0}, {0, 1440, 0}, "size from the file"},
      {{2, 0, 0}, {0, 3, 0}, {0, 0}, u"C:\\away\\none.png", {2, 0, 0}, {0, 3, 0}, "no size known: factor 1"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The case number becomes the origin's x. Small whole numbers are exact in a double, so the
    // cast back to an index below cannot hit a neighbouring case.
    addKitImage(source.get(), c.path, c.u, c.v, c.pixels, static_cast<double>(i));
  }
  ASSERT_TRUE(read(source.get(), folder.path()));
  const std::vector<KcDbObjectId> images = ofClass<KcDbRasterImage>(m_db->modelSpace());
  ASSERT_EQ(images.size(), std::size(cases));
  for (const KcDbObjectId& id : images) {
    KcGeVector3d u;
    KcGeVector3d v;
    // orientationOf() does two jobs in this expression: it returns the x that selects the case,
    // and it fills u and v for the comparisons that follow. The order in which the images come
    // back does not matter.
    const Case& c = cases[static_cast<std::size_t>(orientationOf(id, u, v))];
    EXPECT_EQ(u, c.wantU) << c.why;
    EXPECT_EQ(v, c.wantV) << c.why;
  }
}

TEST_F(BridgeImagesAndViewports, AWriteDividesByThePictureSizeOnlyWithTheSwitchAndKeepsTheInvertedClip) {
  kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvBridgeImages"));
  const CString path = folder.file(u"plan.gif");
  writeGif(path, 640, 480);
  KcDbObjectId definitionId;
  {
    // The definition is built by hand in the named objects dictionary, as the program would hold
    // it. The block scope closes the root dictionary before the image and the writes need the
    // database.
    KcDbObjectPointer<KcDbDictionary> root(m_db->namedObjectsDictionaryId(), KcDb::kForWrite);
    auto* images = new KcDbDictionary;
    KcDbObjectId imagesId;
    ASSERT_EQ(root->setAt(u"ACAD_IMAGE_DICT", images, imagesId), Kcad::eOk);
    auto* definition = new KcDbRasterImageDef;
    definition->setSourceFileName(path.GetString());
    ASSERT_EQ(images->setAt(u"PLAN", definition, definitionId), Kcad::eOk);
    // An object added through setAt() stays open until it is closed. Left open, the definition
    // could not be opened for writing again further down, where its file name is changed.
    definition->close();
    images->close();
  }
  auto* image = new KcDbRasterImage;
  image->setImageDefId(definitionId);
  // The vectors span the whole picture, one drawing unit for each pixel of the 640 by 480 file.
  // This makes the divided result exactly 1 in both directions.
  image->setOrientation(KcGePoint3d(0, 0, 0), KcGeVector3d(640, 0, 0), KcGeVector3d(0, 480, 0));
  // Option 16 has to arrive as the kit's inverted clip in both passes of the loop, whether or not
  // the vectors are divided.
  image->setDisplayOpt(16, true);
  ASSERT_FALSE(kvtest::appendEntity(m_db->modelSpace(), image).isNull());
  // Both passes write the same image from m_db. The second can reach 640 / 640 = 1 and 480 / 480 =
  // 1 only if the first left the program's vectors unchanged.
  for (bool correct : {false, true}) {
    Kv::SetIsCorrectImageSize(correct);
    OdDbDatabasePtr target = write();
    const auto written = kitOfClass<OdDbRasterImage>(target->getModelSpaceId());
    ASSERT_EQ(written.size(), 1u);
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    written[0]->getOrientation(origin, u, v);
    EXPECT_EQ(u, correct ? OdGeVector3d(1, 0, 0) : OdGeVector3d(640, 0, 0));
    EXPECT_EQ(v, correct ? OdGeVector3d(0, 1, 0) : OdGeVector3d(0, 480, 0));
    EXPECT_TRUE(written[0]->isClipInverted());
  }
  // An image whose picture is missing is left out of a PDF export only.
  {
    KcDbObjectPointer<KcDbRasterImageDef> definition(definitionId, KcDb::kForWrite);
    // No file of this name is ever written to the folder. The inner scope closes the definition so
    // that the writes below see the new name.
    definition->setSourceFileName(folder.file(u"gone.gif").GetString());
  }
  // The loop ended with the switch on. Turning it off leaves the PDF flag as the one difference
  // between the two writes that follow.
  Kv::SetIsCorrectImageSize(false);
  // The temporary database returned by write() lives until the end of the full expression, long
  // enough for kitOfClass() to walk its model space and for size() to be taken.
  EXPECT_EQ(kitOfClass<OdDbRasterImage>(write()->getModelSpaceId()).size(), 1u);
  EXPECT_EQ(kitOfClass<OdDbRasterImage>(write(true)->getModelSpaceId()).size(), 0u);
}

TEST_F(BridgeImagesAndViewports, AWrittenWipeoutShowsClipsAndRegistersItsApplications) {
  auto* wipeout = new KcDbWipeout;
  KcArray<KcGePoint3d> frame;
  // A rectangle of 4 by 3 whose first point is repeated at the end, which closes the frame
  // explicitly.
  for (const KcGePoint3d& p :
       {KcGePoint3d(0, 0, 0), KcGePoint3d(4, 0, 0), KcGePoint3d(4, 3, 0), KcGePoint3d(0, 3, 0), KcGePoint3d(0, 0, 0)}) {
    frame.append(p);
  }
  wipeout->setVertices(frame);
  // The options set here must not decide the result: the written wipeout has to show, clip and be
  // opaque whatever the program's entity says.
  wipeout->setDisplayOpt(4, false);
  wipeout->setDisplayOpt(8, true);
  wipeout->setColorIndex(3);
  const KcDbObjectId id = kvtest::appendEntity(m_db->modelSpace(), wipeout);
  ASSERT_FALSE(id.isNull());
  {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    // Group code 1000 marks extended data that holds a string. The test registers KV_MASK nowhere
    // in the target, so the data can come back under that name only if the write takes care of the
    // registration.
    ASSERT_TRUE(entity->SetxData(u"KV_MASK", u"kept", 1000, 0));
  }
  OdDbDatabasePtr target = write();
  const auto written = kitOfClass<OdDbWipeout>(target->getModelSpaceId());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(written[0]->isSetDisplayOpt(OdDbRasterImage::kShow));
  EXPECT_TRUE(written[0]->isSetDisplayOpt(OdDbRasterImage::kClip));
  EXPECT_FALSE(written[0]->isSetDisplayOpt(OdDbRasterImage::kTransparent));
  EXPECT_NE(written[0]->colorIndex(), 3) << "the kit's current colour, not the program's";
  OdResBufPtr data = written[0]->xData(u"KV_MASK");
  ASSERT_FALSE(data.isNull());
  // The chain starts with the item that names the application, so the stored string is the item
  // after it.
  EXPECT_EQ(data->next()->getString(), OdString(u"kept"));
}

// ---- viewports -------------------------------------------------------------------------------------------

TEST_F(BridgeImagesAndViewports, PaperLayoutsOpenWithTheirViewportsOntoModelSpaceAndGoBack) {
  OdDbDatabasePtr source = newKitDatabase();
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(100, 50, 0));
    OdDbBlockTableRecordPtr(source->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
  }
  OdDbObjectId clipId;
  {
    OdDbBlockTableRecordPtr paper = source->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    // The overall viewport is appended first. After the read it is expected to be the one for
    // which isValid() is false, while the second is an ordinary view.
    OdDbViewportPtr overall = OdDbViewport::createObject();
    overall->setWidth(297);
    overall->setHeight(210);
    paper->appendOdDbEntity(overall);
    OdDbViewportPtr view = OdDbViewport::createObject();
    view->setCenterPoint(OdGePoint3d(100, 80, 0));
    view->setWidth(120);
    view->setHeight(90);
    view->setViewCenter(OdGePoint2d(50, 25));
    view->setViewHeight(60);
    // The flag is set on the kit side. It must read as false in the program and as true again
    // after the write, because each direction reverses it once.
    view->removeHiddenLines();
    paper->appendOdDbEntity(view);
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(40, 35));
    outline->addVertexAt(1, OdGePoint2d(160, 35));
    outline->addVertexAt(2, OdGePoint2d(160, 125));
    outline->setClosed(true);
    // The outline joins the block after the viewport that refers to it. A reader going through the
    // block in order meets the viewport first, when its clip entity has no program counterpart
    // yet.
    clipId = paper->appendOdDbEntity(outline);
    view->setNonRectClipEntityId(clipId);
    view->setNonRectClipOn();
  }
  ASSERT_TRUE(read(source.get()));
  const KcDbObjectId paper = paperSpace();
  std::vector<KcDbObjectId> viewports = ofClass<KcDbViewport>(paper);
  ASSERT_EQ(viewports.size(), 2u) << "the layout has viewports: none are added";
  // The order of the two in the program's block is not part of the check. The width of 297
  // identifies the overall viewport, and the swap puts it at index 0 for the code below.
  if (KcDbObjectPointer<KcDbViewport>(viewports[0], KcDb::kForRead)->width() != 297.0) {
    std::swap(viewports[0], viewports[1]);
  }
  {
    KcDbObjectPointer<KcDbViewport> overall(viewports[0], KcDb::kForRead);
    KcDbObjectPointer<KcDbViewport> view(viewports[1], KcDb::kForRead);
    EXPECT_FALSE(overall->isValid()) << "the layout's overall viewport";
    EXPECT_TRUE(view->isValid());
    EXPECT_TRUE(view->isOn());
    EXPECT_EQ(view->viewCenter(), KcGePoint2d(50, 25));
    EXPECT_EQ(view->viewHeight(), 60.0);
    EXPECT_FALSE(view->hiddenLinesRemoved()) << "the kit's flag arrives with the opposite sense";
    const std::vector<KcDbObjectId> outlines = ofClass<KcDbPolyline>(paper);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(view->nonRectClipEntityId(), outlines[0]);
  }
  OdDbDatabasePtr target = write();
  const auto written = kitOfClass<OdDbViewport>(target->getPaperSpaceId());
  ASSERT_EQ(written.size(), 2u);
  // The overall viewport (not valid) keeps its place; the valid one follows the other entities.
  EXPECT_EQ(written[0]->width(), 297.0);
  const OdDbViewportPtr& view = written[1];
  EXPECT_EQ(view->viewCenter(), OdGePoint2d(50, 25));
  EXPECT_TRUE(view->isHiddenLinesRemoved()) << "a read and a write keep the kit's flag";
  ASSERT_FALSE(view->nonRectClipEntityId().isNull());
  // The id must lead to a polyline in the target, so a clip reference that was copied without
  // being translated would not pass.
  EXPECT_TRUE(view->nonRectClipEntityId().safeOpenObject()->isKindOf(OdDbPolyline::desc()));
  EXPECT_FALSE(OdDbLayoutPtr(target->findLayoutNamed(u"Layout1").safeOpenObject())->overallVportId().isNull());
}

// Covers values the kit side has no use for. A view direction of zero length becomes (0, 0, 1),
// and an increment with a zero in just one component, (0, 5) or (5, 0), is dropped as a pair in
// favour of the kit's default.
TEST_F(BridgeImagesAndViewports, AWrittenViewportKeepsTheKitsDefaultsWhereTheProgramHasNone) {
  const KcDbObjectId paper = kvtest::makeBlock(*m_db, u"*Paper_Space");
  auto* viewport = new KcDbViewport;
  viewport->setWidth(100);
  viewport->setHeight(50);
  viewport->setViewDirection(KcGeVector3d(0, 0, 0));
  viewport->setSnapIncrement(KcGeVector2d(0, 5));
  viewport->setGridIncrement(KcGeVector2d(5, 0));
  viewport->setOff();
  viewport->removeHiddenLines();
  ASSERT_FALSE(kvtest::appendEntity(paper, viewport).isNull());
  // A new kit viewport supplies the expected increments, so the test does not depend on what the
  // kit's default numbers are.
  const OdDbViewportPtr defaults = OdDbViewport::createObject();
  for (bool forPdf : {false, true}) {
    OdDbDatabasePtr target = write(forPdf);
    const auto written = kitOfClass<OdDbViewport>(target->getPaperSpaceId());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0]->viewDirection(), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(written[0]->snapIncrement(), defaults->snapIncrement());
    EXPECT_EQ(written[0]->gridIncrement(), defaults->gridIncrement());
    // The program's viewport is off in both passes, so only the PDF flag can turn the written one
    // on.
    EXPECT_EQ(written[0]->isOn(), forPdf) << "a PDF export writes every viewport on";
    // The program's flag is set above, and the reversed sense turns it into false in the kit.
    EXPECT_FALSE(written[0]->isHiddenLinesRemoved());
  }
}

TEST_F(BridgeImagesAndViewports, AnEmptyPaperLayoutGetsTwoViewportsAndAFullOneNone) {
  // Three lines still count as an empty layout and five do not. The exact limit between them is
  // not pinned down here.
  for (int lines : {3, 5}) {
    // The second round needs an empty program database, or it would find the viewports that the
    // first round added.
    m_db = std::make_unique<KcDbDatabase>(true, true);
    OdDbDatabasePtr source = newKitDatabase();
    {
      OdDbBlockTableRecordPtr model = source->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      OdDbLinePtr wide = OdDbLine::createObject();
      wide->setEndPoint(OdGePoint3d(100, 10, 0));
      model->appendOdDbEntity(wide);
      OdDbBlockTableRecordPtr paper = source->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
      for (int i = 0; i < lines; ++i) {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(i + 1, 1, 0));
        paper->appendOdDbEntity(line);
      }
    }
    ASSERT_TRUE(read(source.get()));
    const std::vector<KcDbObjectId> viewports = ofClass<KcDbViewport>(paperSpace());
    if (lines >= 5) {
      EXPECT_TRUE(viewports.empty()) << lines;
      // There is nothing to index in this round: the checks below need two viewports.
      continue;
    }
    ASSERT_EQ(viewports.size(), 2u) << lines;
    KcDbObjectPointer<KcDbViewport> first(viewports[0], KcDb::kForRead);
    KcDbObjectPointer<KcDbViewport> second(viewports[1], KcDb::kForRead);
    // Exactly one of the two flags is true, without saying which viewport comes first.
    EXPECT_NE(first->isValid(), second->isValid()) << "one of the two is the overall viewport";
    // Both are centred on a sheet of 297 by 210: 297 / 2 = 148.5 and 210 / 2 = 105.
    EXPECT_EQ(first->centerPoint(), KcGePoint3d(148.5, 105, 0));
    EXPECT_EQ(second->centerPoint(), KcGePoint3d(148.5, 105, 0));
    // Model space 100 wide and 10 high: the view height follows the width.
    EXPECT_NEAR(second->viewHeight(), 100.0 * 210.0 / 297.0, 1e-9);
  }
}

TEST_F(BridgeImagesAndViewports, AViewportWhoseClipEntityWasNotCarriedKeepsNone) {
  OdDbDatabasePtr source = newKitDatabase();
  {
    OdDbBlockTableRecordPtr paper = source->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr overall = OdDbViewport::createObject();
    paper->appendOdDbEntity(overall);
    OdDbViewportPtr view = OdDbViewport::createObject();
    view->setWidth(50);
    view->setHeight(40);
    paper->appendOdDbEntity(view);
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(0, 0));
    outline->addVertexAt(1, OdGePoint2d(10, 0));
    outline->addVertexAt(2, OdGePoint2d(10, 10));
    // The viewport takes the id while the outline still exists. Erasing it afterwards leaves a
    // reference that is not null but leads to an erased entity.
    view->setNonRectClipEntityId(paper->appendOdDbEntity(outline));
    view->setNonRectClipOn();
    outline->erase();  // not carried
  }
  ASSERT_TRUE(read(source.get()));
  bool found = false;
  for (const KcDbObjectId& id : ofClass<KcDbViewport>(paperSpace())) {
    KcDbObjectPointer<KcDbViewport> viewport(id, KcDb::kForRead);
    if (viewport->width() == 50.0) {
      // Without this flag the test would pass when no viewport of width 50 arrived, since the
      // checks inside the loop would never run.
      found = true;
      EXPECT_TRUE(viewport->nonRectClipEntityId().isNull());
      // Only the reference is lost. The clip switch keeps its value, so the state "clip on, no
      // entity" can occur in the program after a read.
      EXPECT_TRUE(viewport->isNonRectClipOn());
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
