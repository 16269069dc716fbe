// The image mark: placeholder texts, picture data read, kept, filed and drawn through a temporary
// file, rejected extensions, blink cycling, extents, grips, transforms, explode and records.
#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/complex/KvImageMarkPicture_p.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/KcDbLine.h"

#include "MarkupTestKit.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"
#include "base/KvFileStringData.h"

#include "tests/drawing/EntityTestKit.h"

#include <cmath>
#include <cstdio>

namespace {

//! A 24-bit BMP file of the given pixel size; its path (".bmp" unless another extension is given).
CString writeBmp(int width, int height, const char16_t* extension = u".bmp") {
  // The extension is only appended to the name and the content stays BMP whatever it says, so a
  // test can put a readable picture behind a name the mark must refuse.
  const CString path = KvT::GetTmpFileNameEx(u"KvMarkTest") + extension;
  // BMP rows are padded to a multiple of four bytes: 2 pixels take 6 bytes and are stored in 8,
  // while 40 pixels take 120 and need no padding.
  const int row = (width * 3 + 3) / 4 * 4;
  const int size = 54 + row * height;
  std::vector<unsigned char> b(static_cast<std::size_t>(size), 0);
  // Header numbers are little-endian, so the lowest byte goes first whatever the byte order of the
  // machine.
  auto put32 = [&b](int at, int v) {
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(at + i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  b[26] = 1;
  b[28] = 24;
  put32(34, row * height);
  // The pixels get a varying byte pattern instead of zeros, so pieces of the data that are lost or
  // swapped show up in a comparison.
  for (int i = 54; i < size; ++i) b[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 37);
  FILE* f = afx::wfopen(path.GetString(), "wb");
  // ASSERT_NE returns without a value and can't be used in a function that returns a path, hence
  // the EXPECT followed by the test of f.
  EXPECT_NE(f, nullptr);
  if (f) {
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
  }
  return path;
}

// Fixture that remembers each picture written through bmp() and deletes them after the test, also
// when an ASSERT ends the test early.
class ImageMarkTest : public kvtest::MarkupTest {
 protected:
  void TearDown() override {
    // A test may have removed its file already; the result of the removal is ignored.
    for (const CString& file : m_files) afx::wremove(file.GetString());
  }
  CString bmp(int w, int h, const char16_t* extension = u".bmp") {
    m_files.push_back(writeBmp(w, h, extension));
    return m_files.back();
  }
  //! Recorded primitives of a pass of the given regeneration kind.
  std::vector<std::string> drawAs(const KcDbObjectId& id, int kind) {
    return kvtest::textLines(kvtest::drawText(m_db, id, static_cast<KcGiRegenType>(kind)));
  }
  std::vector<CString> m_files;
};

// Matches a part of a line, so a caller ends a number with a space: "height=2 " does not match
// "height=20 ".
bool has(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST_F(ImageMarkTest, WithoutAPictureAPlaceholderTextIsDrawn) {
  auto* mark = new KcDbKvImageMark;
  mark->setPosition(KcGePoint3d(5, 6, 0));
  const KcDbObjectId id = append(mark);
  auto lines = draw(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(has(lines, "\"EmptyFileName\"")) << lines[0];
  // No height has been set at this point, so 2 is the height a new mark starts with.
  EXPECT_TRUE(has(lines, "height=2 ")) << lines[0];

  {
    // The inner scope closes the mark again before the next draw opens it.
    KcDbObjectPointer<KcDbKvImageMark> open(id, KcDb::kForWrite);
    open->setText(u"caption");
    open->setHeight(3.0);
    // A ".tif" file, in any case, is never loaded, even when it holds a readable picture.
    open->setImageFile(bmp(4, 2, u".TIF"));
  }
  lines = draw(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(has(lines, "\"caption\"")) << lines[0];
  EXPECT_TRUE(has(lines, "height=3 ")) << lines[0];
}

TEST_F(ImageMarkTest, PictureDataIsKeptFiledAndDrawnThroughATemporaryFile) {
  const CString file = bmp(40, 20);
  auto* mark = new KcDbKvImageMark;
  // The name ends in ".gif" and no such file was written; the failed read must leave the mark
  // without data.
  EXPECT_FALSE(mark->ReadImageData(file + u".gif"));
  EXPECT_TRUE(mark->GetImageData().empty());
  ASSERT_TRUE(mark->ReadImageData(file));
  CString hex;
  // The file's text form, made independently of the mark, is the reference that the joined pieces
  // must equal.
  ASSERT_TRUE(KvFileStringData::FileToString(file.GetString(), hex));
  CString joined;
  for (const CString& piece : mark->GetImageData()) {
    EXPECT_LE(piece.GetLength(), 256);
    joined += piece;
  }
  EXPECT_EQ(joined, hex);
  // The picture is 54 + 120 × 20 = 2454 bytes, far more than one piece holds, so the first piece
  // must be filled to the limit.
  EXPECT_EQ(mark->GetImageData().front().GetLength(), 256);

  mark->setPosition(KcGePoint3d(100, 100, 0));
  mark->setHeight(10.0);
  mark->setWidth(1.0);             // fit mode (scale 0): the width follows the picture's aspect
  afx::wremove(file.GetString());  // drawn from the kept data, not from the file
  const KcDbObjectId id = append(mark);
  const auto lines = draw(id);
  // The picture is 40 × 20 pixels, an aspect of 2, so height 10 gives width 20; centred on
  // (100,100) that spans x 90 to 110 and y 95 to 105.
  EXPECT_TRUE(has(lines, "OwnerDraw (90,95) (110,105) user=yes")) << (lines.empty() ? "" : lines.back());
  EXPECT_EQ(count(lines, "SelectLine"), 32) << "16 vertical and 16 horizontal selection lines";

  // The record carries the data through every filer kind; the pixel size only through copies.
  for (KcDb::FilerType type :
       {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kDeepCloneFiler, KcDb::kCustomEntityFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KcDbObjectPointer<KcDbKvImageMark> open(id, KcDb::kForRead);
    // A fresh mark for each filer kind, so nothing read in an earlier round can make a later one
    // pass.
    KcDbKvImageMark copy;
    roundTrip(*open.object(), copy, type);
    EXPECT_EQ(copy.GetImageData(), open->GetImageData());
    EXPECT_EQ(copy.position(), KcGePoint3d(100, 100, 0));
    EXPECT_EQ(copy.height(), 10.0);
    EXPECT_TRUE(copy.isCDCDraw());
    KcDbExtents box;
    copy.getGeomExtents(box);
    const double width = box.maxPoint().x - box.minPoint().x;
    const bool copied = type == KcDb::kCopyFiler || type == KcDb::kDeepCloneFiler;
    // With the pixel size the width is 10 × 40 / 20 = 20; without it the extents fall back to the
    // stored width of 1.
    EXPECT_NEAR(width, copied ? 20.0 : 1.0, 1e-9) << "the aspect needs the pixel size";
  }
}

TEST_F(ImageMarkTest, BlinkPicturesCycleOnTimerSteps) {
  auto* mark = new KcDbKvImageMark;
  mark->setHeight(4.0);
  // The list is separated by commas, and the name without a file is skipped without failing the
  // read, which leaves three pictures.
  ASSERT_TRUE(mark->ReadTwinkeImageData(bmp(2, 2) + u"," + bmp(3, 3) + u",missing.png," + bmp(4, 4)));
  const KcDbObjectId id = append(mark);
  std::vector<int> seen;
  for (int step = 0; step < 4; ++step) {
    // Drawing with kind 7 is itself the step, so this call changes the mark and must run once per
    // round.
    const auto lines = drawAs(id, 7);
    EXPECT_TRUE(has(lines, "OwnerDraw")) << step;
    KcDbObjectPointer<KcDbKvImageMark> open(id, KcDb::kForRead);
    seen.push_back(open->getTwinke());
  }
  // The index is read after each draw, so it starts at 1, and with three pictures it wraps from 2
  // to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  // Painting the blinking entities does not step.
  drawAs(id, 9);
  KcDbObjectPointer<KcDbKvImageMark> open(id, KcDb::kForWrite);
  EXPECT_EQ(open->getTwinke(), 1);
  open->setTwinkeImageToImage(-1);
  EXPECT_FALSE(open->GetImageData().empty());
  open->FreeImage();
}

TEST_F(ImageMarkTest, ExtentsGripsAndExplodeFollowAngleAndAspect) {
  KcDbKvImageMark mark;
  mark.setPosition(KcGePoint3d(10, 0, 0));
  mark.setWidth(4.0);
  mark.setHeight(2.0);
  mark.setScale(1.0);
  mark.setAngel(std::acos(-1.0) / 2);  // a quarter turn: 4 wide becomes 4 high
  KcDbExtents box;
  ASSERT_EQ(mark.getGeomExtents(box), Kcad::eOk);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 2.0, 1e-9);
  EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 4.0, 1e-9);

  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  mark.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 2);
  // The unturned corner lies at (-2,-1) from the position; a quarter turn maps (x,y) to (-y,x),
  // giving (1,-2) and so (11,-2). The opposite corner (2,1) becomes (-1,2), which is (9,2).
  EXPECT_TRUE(grips[0].isEqualTo(KcGePoint3d(11, -2, 0), KcGeTol()));  // bottom-left, turned
  EXPECT_TRUE(grips[1].isEqualTo(KcGePoint3d(9, 2, 0), KcGeTol()));

  KcArray<void*> pieces;
  ASSERT_EQ(mark.explode(pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* line = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[i]));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colorIndex(), 7);
    // The frame turns with the mark: every edge joins two turned corners.
    KcGePoint3d corners[4];
    mark.displayedCorners(corners);
    int ends = 0;
    for (const KcGePoint3d& c : corners) {
      // Each comparison adds 0 or 1. The four corners are distinct, so a line end can match at
      // most one and the sum is 2 only if both ends lie on corners.
      ends += line->startPoint().isEqualTo(c, KcGeTol()) + line->endPoint().isEqualTo(c, KcGeTol());
    }
    EXPECT_EQ(ends, 2);
  }
  freeAll(pieces);

  // Turning the top-right grip by a quarter turn about the position.
  KcArray<int> index;
  index.append(1);
  const KcGePoint3d corner = grips[1];
  // The grip call takes a displacement, not a target. The corner (9,2) is (-1,2) from the
  // position, turns to (-2,-1) and lands on (8,-1), so the offset is (-1,-3). The angle then goes
  // from a quarter turn to a half turn.
  const KcGeVector3d offset = KcGePoint3d(10 - (corner.y - 0), 0 + (corner.x - 10), 0) - corner;
  ASSERT_EQ(mark.moveGripPointsAt(index, offset), Kcad::eOk);
  EXPECT_NEAR(mark.angel(), std::acos(-1.0), 1e-9);

  ASSERT_EQ(mark.transformBy(KcGeMatrix3d::scaling(3.0, KcGePoint3d(0, 0, 0))), Kcad::eOk);
  EXPECT_EQ(mark.position(), KcGePoint3d(30, 0, 0));
  // Width 12 is 3 × 4, which also shows that the grip move before it turned the mark without
  // resizing it.
  EXPECT_NEAR(mark.wdith(), 12.0, 1e-12);
  EXPECT_NEAR(mark.scale(), 3.0, 1e-12);
  EXPECT_NEAR(mark.angel(), std::acos(-1.0), 1e-9);
  ASSERT_EQ(mark.transformBy(KcGeMatrix3d::rotation(std::acos(-1.0) / 2, KcGeVector3d::kZAxis)), Kcad::eOk);
  EXPECT_NEAR(mark.angel(), 1.5 * std::acos(-1.0), 1e-9);

  // A zero width is replaced by a tiny positive one, so the stored width does not become zero.
  mark.setWidth(0);
  EXPECT_EQ(mark.wdith(), 0.00001);
  std::unique_ptr<KcDbGridPointData> data(mark.getGripPointData(1));
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->DragWhenXorDraw());
}

TEST_F(ImageMarkTest, OpacityReachesUnitsAlreadyInTheDisplay) {
  KvDisplay* display = KvDisplay::InitDisplay(nullptr, KvDisplay::kModelSpace);
  ASSERT_NE(display, nullptr);
  {
    // The mark lives in an inner scope so that it is gone before the display it was drawn into is
    // released.
    KcDbKvImageMark mark;
    mark.setImageFile(bmp(8, 4));
    mark.setHeight(2.0);
    GraphUnitOptForSearchSpace builder(display, -1);
    EntityWorldDrawOption option(&builder, &m_db, true);
    option.WorldDraw(&mark);
    auto* control = dynamic_cast<KvEntityDisplayDataControl*>(mark.GetImp()->GetDisplayDataControl());
    ASSERT_NE(control, nullptr);
    const KvImageMarkRender* record = nullptr;
    for (SpaceData::stuGraphUnit* u = control->graphUnits(); u; u = u->m_pNext) {
      if (u->Kind() == SpaceData::kOwnerDrawUnit) {
        // The user pointer carries no type, so the cast is valid only after the check of the
        // unit's kind.
        record = static_cast<const KvImageMarkRender*>(static_cast<SpaceData::stuOwnerDrawUnit*>(u)->m_pUser);
      }
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->transparency, 100);
    mark.setTransparent(40);
    // The same record is read before and after the setter with no draw between, so the new value
    // must have been written into the existing unit.
    EXPECT_EQ(record->transparency, 40);
    // The display data goes while both mark and display still exist; the record pointer must not
    // be used after this.
    Kv::FreeEntityDisplayData(&mark);
  }
  KvDisplay::Release(display);
}

TEST_F(ImageMarkTest, OlderRecordsKeepTheLaterFields) {
  // Fields are written by hand in the order a version 1 record has them. Moving one or changing
  // its type would shift everything read after it.
  KcDbDwgFiler v1(KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent);
  v1.writeInt(1);
  v1.writeString(u"a.png");
  v1.writePoint3d(KcGePoint3d(1, 2, 0));
  v1.writeDouble(3);
  v1.writeDouble(4);
  v1.writeBoolean(true);
  v1.writeBoolean(false);
  v1.writeDouble(0.5);
  v1.writeString(u"");
  v1.writeString(u"cap");
  v1.writeDouble(2);
  // One filer serves for writing and reading, so it has to be rewound first.
  v1.seek(0, 0);
  KcDbKvImageMark mark;
  // Values set before the read show what an old record does to them: the picture data is cleared,
  // while the angle, which the record lacks, stays at 0.25.
  mark.SetImageData({u"00"});
  mark.setAngel(0.25);
  ASSERT_EQ(mark.dwgInFields(&v1), Kcad::eOk);
  EXPECT_EQ(mark.imagFile(), CString(u"a.png"));
  EXPECT_EQ(mark.text(), CString(u"cap"));
  EXPECT_EQ(mark.scale(), 0.5);
  EXPECT_EQ(mark.angel(), 0.25);
  EXPECT_EQ(mark.Transparent(), 100);
  EXPECT_TRUE(mark.GetImageData().empty());

  // A picture larger than 16-bit counts hold (40,000 pieces) keeps all of them.
  std::vector<CString> big(40000, CString(u"AB"));
  mark.SetImageData(big);
  mark.setTransparent(50);
  KcDbKvImageMark copy;
  roundTrip(mark, copy, KcDb::kFileFiler);
  // 40,000 is above 32,767, so a signed 16-bit count would not survive the round trip.
  EXPECT_EQ(copy.GetImageData().size(), 40000u);
  EXPECT_EQ(copy.Transparent(), 50);
}

}  // namespace
