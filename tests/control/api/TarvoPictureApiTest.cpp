// The picture-entity members with local pictures: raster images placed by size and by corners,
// image marks (picture kept as a file name or read in, blinking pictures joined, colour, layer), the
// mark's picture setters, and the OLE switch.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KcDbRasterImage.h"

#include "base/KvError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Le32(std::uint32_t v) {
  // Low byte first, as bitmap headers store numbers: 78 becomes 4E 00 00 00. Each cast keeps the
  // lowest eight bits of the shifted value.
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

//! A 24-bit bitmap of 4 x 2 pixels.
std::string SmallBitmap() {
  // The pixels start at 54, after a 14-byte file header and a 40-byte info header. A row takes 4 *
  // 3 = 12 bytes, already a multiple of four, so two rows need 24 bytes without padding. The
  // planes and bit count contain zero bytes, so their length is passed explicitly; otherwise the
  // string would end at the first zero.
  return "BM" + Le32(54 + 24) + Le32(0) + Le32(54) + Le32(40) + Le32(4) + Le32(2) + std::string("\x01\x00\x18\x00", 4) +
         Le32(0) + Le32(24) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0) + std::string(24, '\x40');
}

class TarvoPictureApiTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    m_control.SetDocument(m_doc.get());
    // Just these three names exist in the folder. The tests use other names, such as missing.bmp,
    // for pictures that are not there.
    for (const XCHAR* name : {u"a.bmp", u"b.bmp", u"c.bmp"}) {
      std::ofstream(kvtest::FsPath(m_folder.file(name)), std::ios::binary) << SmallBitmap();
    }
  }
  void TearDown() override {
    // The control lets go of the document before it is destroyed, so it never holds a dangling
    // pointer while the base fixture shuts down.
    m_control.SetDocument(nullptr);
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  std::wstring Wide(const CString& text) const {
    std::wstring out;
    for (int i = 0; i < text.GetLength(); ++i) {
      // Copies one 16-bit unit to one wchar_t, also where wchar_t is wider. That is enough for the
      // paths used here; surrogate pairs would not be combined.
      out += static_cast<wchar_t>(text[i]);
    }
    return out;
  }
  // Fixes the position, scale, size, label, text height and angle that the tests compare against,
  // and leaves open what they vary: files, colour, reading in and layer.
  KcDbObjectId Mark(const CString& file, std::vector<CString>* blink, int colour, bool readIn,
                    KcDbObjectId layer = KcDbObjectId()) {
    return Tarvo::DrawImageMark(&m_control, file, KcGePoint3d(5, 6, 0), 2.0, true, false, 30, 20, blink, L"label", 2.5,
                                colour, readIn, nullptr, 0.5, layer);
  }

  COcxDlg m_control;
  std::unique_ptr<COcxDoc> m_doc;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvpictureapi")};
};

TEST_F(TarvoPictureApiTest, RasterImagesBySizeAndByCorners) {
  const KcDbObjectId sized =
      Tarvo::DrawImage(&m_control, Wide(m_folder.file(u"a.bmp")).c_str(), 10, 20, 40, 30, KcDbObjectId(), nullptr);
  ASSERT_FALSE(sized.isNull()) << Kv::ErrObj().Get().ToUtf8().GetString();
  KcGePoint3d origin;
  KcGeVector3d u, v;
  {
    KcDbObjectPointer<KcDbRasterImage> image(sized, KcDb::kForRead);
    ASSERT_EQ(image.openStatus(), Kcad::eOk);
    EXPECT_EQ(image->ownerId(), m_doc->DataBase()->currentSpaceId());
    image->getOrientation(origin, u, v);
  }
  EXPECT_EQ(origin, KcGePoint3d(10, 20, 0));
  EXPECT_TRUE(u.isEqualTo(KcGeVector3d(40, 0, 0)));
  EXPECT_TRUE(v.isEqualTo(KcGeVector3d(0, 30, 0)));

  const KcDbObjectId cornered =
      Tarvo::DrawImage(&m_control, Wide(m_folder.file(u"a.bmp")).c_str(), KcGePoint3d(0, 0, 0), KcGePoint3d(-3, 4, 0),
                       KcGePoint3d(5, 10, 0), KcGePoint3d(8, 6, 0), KcDbObjectId(), L"turned");
  KcDbObjectPointer<KcDbRasterImage> image(cornered, KcDb::kForRead);
  ASSERT_EQ(image.openStatus(), Kcad::eOk);
  image->getOrientation(origin, u, v);
  EXPECT_TRUE(u.isEqualTo(KcGeVector3d(8, 6, 0)));
  EXPECT_TRUE(v.isEqualTo(KcGeVector3d(-3, 4, 0)));

  EXPECT_TRUE(
      Tarvo::DrawImage(&m_control, Wide(m_folder.file(u"none.bmp")).c_str(), 0, 0, 1, 1, KcDbObjectId(), nullptr)
          .isNull());
  EXPECT_FALSE(Kv::ErrObj().Get().IsEmpty());
  EXPECT_TRUE(Tarvo::DrawImage(nullptr, L"a.bmp", 0, 0, 1, 1, KcDbObjectId(), nullptr).isNull());
}

TEST_F(TarvoPictureApiTest, AnImageMarkKeepsALocalPictureAsItsNameUnlessAskedToReadItIn) {
  // The missing file in the middle shows that blinking names are neither checked nor dropped when
  // the mark is made.
  std::vector<CString> blink{m_folder.file(u"b.bmp"), m_folder.file(u"missing.bmp"), m_folder.file(u"c.bmp")};
  const KcDbObjectId layer = kvtest::makeLayer(*m_doc->DataBase(), u"marks");
  const KcDbObjectId named = Mark(m_folder.file(u"a.bmp"), &blink, -1, false, layer);
  ASSERT_FALSE(named.isNull());
  {
    KcDbObjectPointer<KcDbKvImageMark> mark(named, KcDb::kForRead);
    ASSERT_EQ(mark.openStatus(), Kcad::eOk);
    EXPECT_EQ(mark->imagFile(), m_folder.file(u"a.bmp"));
    // No picture bytes are stored, so such a mark depends on the file staying where it is.
    EXPECT_TRUE(mark->GetImageData().empty());
    EXPECT_EQ(mark->twinkeImageFile(),
              m_folder.file(u"b.bmp") + u"," + m_folder.file(u"missing.bmp") + u"," + m_folder.file(u"c.bmp"))
        << "local names are joined as given";
    EXPECT_EQ(mark->position(), KcGePoint3d(5, 6, 0));
    EXPECT_DOUBLE_EQ(mark->wdith(), 30);
    EXPECT_DOUBLE_EQ(mark->height(), 20);
    EXPECT_DOUBLE_EQ(mark->scale(), 2.0);
    EXPECT_DOUBLE_EQ(mark->angel(), 0.5);
    EXPECT_TRUE(mark->isCDCDraw());
    EXPECT_EQ(mark->text(), CString(u"label"));
    EXPECT_DOUBLE_EQ(mark->textHeight(), 2.5);
    EXPECT_EQ(mark->colorIndex(), 256) << "colour -1 keeps the default (by layer)";
    EXPECT_EQ(mark->layerId(), layer);
  }
  const KcDbObjectId read = Mark(m_folder.file(u"a.bmp"), nullptr, 3, true);
  KcDbObjectPointer<KcDbKvImageMark> mark(read, KcDb::kForRead);
  ASSERT_EQ(mark.openStatus(), Kcad::eOk);
  EXPECT_FALSE(mark->GetImageData().empty()) << "read into the entity";
  EXPECT_EQ(mark->colorIndex(), 3);
  // With no active document, a null control cannot lead to a drawing by that route. The call to
  // Mark further down still works because it passes its control explicitly.
  Kv::SetActiveDoc(nullptr);
  EXPECT_TRUE(Tarvo::DrawImageMark(nullptr, CString(), KcGePoint3d(), 1, false, false, 1, 1, nullptr, nullptr, 1, -1,
                                   false, nullptr, 0, KcDbObjectId())
                  .isNull())
      << "no drawing, no mark";
  EXPECT_TRUE(Mark(m_folder.file(u"missing.bmp"), nullptr, -1, false).isNull() == false)
      << "a missing local picture is still named (the mark shows nothing)";
}

TEST_F(TarvoPictureApiTest, TheMarksPictureSetters) {
  // The mark belongs to no database; the setters work on the object itself.
  KcDbKvImageMark mark;
  EXPECT_TRUE(Tarvo::SetImageMarkFilName(&mark, m_folder.file(u"a.bmp")));
  EXPECT_EQ(mark.imagFile(), m_folder.file(u"a.bmp"));
  // An empty name counts as success and clears both the file name and any picture data.
  EXPECT_TRUE(Tarvo::SetImageMarkFilName(&mark, CString()));
  EXPECT_TRUE(mark.imagFile().IsEmpty());
  EXPECT_TRUE(mark.GetImageData().empty());
  // An http name is fetched rather than stored as given, and a failed fetch answers false. The
  // address is the local machine, so no outside network is involved.
  EXPECT_FALSE(Tarvo::SetImageMarkFilName(&mark, u"http://127.0.0.1:9/none.bmp"));

  EXPECT_TRUE(Tarvo::SetImageMarkTwinkeFilName(&mark, {m_folder.file(u"b.bmp"), m_folder.file(u"c.bmp")}));
  const CString joined = m_folder.file(u"b.bmp") + u"," + m_folder.file(u"c.bmp");
  EXPECT_EQ(mark.twinkeImageFile(), joined);
  // Unlike the empty name above, an empty list is refused, so it cannot be used to clear the
  // blinking pictures.
  EXPECT_FALSE(Tarvo::SetImageMarkTwinkeFilName(&mark, {}));
  EXPECT_FALSE(Tarvo::SetImageMarkTwinkeFilName(&mark, {u"http://127.0.0.1:9/x.bmp"}));
  EXPECT_EQ(mark.twinkeImageFile(), joined) << "the mark keeps what it had";
}

TEST_F(TarvoPictureApiTest, TheOleSwitchAnswersItsValueBefore) {
  // The call sets the switch and returns its former value, so this one line both saves the old
  // state and establishes the true that the next call must report.
  const bool before = Tarvo::EnableOleShow(true);
  EXPECT_TRUE(Tarvo::EnableOleShow(false));
  Tarvo::FreeAllOleData();
  // The switch is not tied to a control or document, so it is put back for the tests that follow.
  Tarvo::EnableOleShow(before);
}

}  // namespace
