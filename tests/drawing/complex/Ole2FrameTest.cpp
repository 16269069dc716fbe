// The OLE frame: its compound document kept and copied, chunked records per filer kind, damaged
// lengths, and drawing that stays off until the host switches OLE display on.
#include "drawing/complex/KcDbOle2Frame.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "MarkupTestKit.h"

#include <cstdlib>
#include <cstring>

namespace {

// Both the item loader and the OLE switch are static state that outlives a test, so the fixture
// remembers the loader and puts loader and switch back after each test.
class Ole2FrameTest : public kvtest::MarkupTest {
 protected:
  void SetUp() override {
    // The setter returns the loader it replaces. Swapping in null and putting the old one back at
    // once reads the current loader without changing it.
    m_loader = KcDbOle2Frame::SetOleItemLoader(nullptr);
    KcDbOle2Frame::SetOleItemLoader(m_loader);
  }
  void TearDown() override {
    Kv::SetEnableOleShow(false);
    KcDbOle2Frame::SetOleItemLoader(m_loader);  // the library's own loader, where it has one
  }
  KvOleItemLoader m_loader = nullptr;
};

std::vector<unsigned char> pattern(std::size_t n) {
  std::vector<unsigned char> bytes(n);
  // Since 131 is odd, the values repeat only after 256 bytes: 7, 138, 13 and so on. A 32766-byte
  // chunk is two bytes short of a multiple of 256, so chunks joined in the wrong order or with a
  // gap no longer match.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
  return bytes;
}

// The frame hands out a malloc'ed copy that the caller must free. For an empty document the
// pointer is null, and the length is then left out of the range.
std::vector<unsigned char> documentOf(const KcDbOle2Frame& frame) {
  unsigned char* bytes = nullptr;
  long length = -1;
  frame.getCompoundDocument(&bytes, &length);
  std::vector<unsigned char> out(bytes, bytes + (bytes ? length : 0));
  std::free(bytes);
  return out;
}

//! The chunk items of a written record.
int chunkItems(const KcDbOle2Frame& frame, KcDb::FilerType type, std::vector<int>* lengths = nullptr) {
  KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
  frame.dwgOutFields(&filer);
  // Writing leaves the filer at its end. It must be rewound before peekItem can give the head of
  // the item chain.
  filer.seek(0, 0);
  int chunks = 0;
  for (const resbuf* item = filer.imp()->peekItem(); item; item = item->rbnext) {
    if (item->restype == 310) {
      ++chunks;
      if (lengths) lengths->push_back(item->resval.rbinary.clen);
    }
  }
  return chunks;
}

TEST_F(Ole2FrameTest, CompoundDocumentIsCopiedInAndOut) {
  KcDbOle2Frame frame;
  EXPECT_TRUE(documentOf(frame).empty());
  // Both outputs start with wrong values, so the test shows that an empty frame overwrites them.
  unsigned char* none = reinterpret_cast<unsigned char*>(1);
  long length = 5;
  frame.getCompoundDocument(&none, &length);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(length, 0);

  std::vector<unsigned char> bytes = pattern(1000);
  frame.setCompoundDocument(bytes.data(), static_cast<long>(bytes.size()));
  bytes[0] ^= 0xFF;  // the frame keeps its own copy
  bytes[0] ^= 0xFF;
  EXPECT_EQ(documentOf(frame), bytes);
  // A length of zero clears the document even when the pointer is valid.
  frame.setCompoundDocument(bytes.data(), 0);
  EXPECT_TRUE(documentOf(frame).empty());

  // The database moves the bytes without copying them.
  frame.setCompoundDocument(bytes.data(), 10);
  // The caller owns the returned vector of pointer and length pairs, hence the unique_ptr.
  std::unique_ptr<std::vector<std::pair<unsigned char*, std::int32_t>>> inner(frame.GetInnerAryBinData());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->front().second, 10);
  // The frame takes over this block, so the test does not free it. It comes from malloc to match
  // the free used for document bytes.
  auto* adopted = static_cast<unsigned char*>(std::malloc(3));
  std::memcpy(adopted, "abc", 3);
  std::vector<std::pair<unsigned char*, std::int32_t>> given{{adopted, 3}};
  frame.SetInnerAryBinData(&given);
  EXPECT_EQ(documentOf(frame), (std::vector<unsigned char>{'a', 'b', 'c'}));
}

TEST_F(Ole2FrameTest, RecordsCarryTheBytesInChunksExceptThroughTheFileFiler) {
  KcDbOle2Frame frame;
  frame.unhandled_setUnknown(-5, 200, 7);
  // A width of 60000 does not fit a signed 16-bit field; it would come back as -5536.
  frame.unhandled_setHimetricSize(60000, 123);
  KcRectangle3d rect;
  // The corners (0,0), (1,10), (2,20) and (3,30) form no real rectangle, but all differ, so a
  // swapped or dropped corner shows.
  for (int i = 0; i < 4; ++i) rect.corners[i] = KcGePoint3d(i, 10 * i, 0);
  frame.setPosition(rect);
  frame.setUserType(u"Sheet");
  frame.setType(KcDbOle2Frame::kEmbedded);
  frame.setLinkName(u"link");
  frame.setLinkPath(u"C:\\x.xls");
  frame.setOutputQuality(KcDbOle2Frame::kHighPhoto);
  frame.setDrawAspect(KcDbOle2Frame::kIcon);
  frame.setMonikerAssigned(true);
  frame.setItemId(0xFFFFFFF0u);
  frame.setAdviseType(KcDbOle2Frame::kThumbnail);

  struct Case {
    std::size_t bytes;
    std::vector<int> chunks;
  };
  // A chunk holds at most 32766 bytes. 65532 bytes fill exactly two with no empty third, and one
  // byte more starts a chunk of length 1.
  for (const Case& c : {Case{65532, {32766, 32766}}, Case{65533, {32766, 32766, 1}}, Case{1, {1}}}) {
    SCOPED_TRACE(c.bytes);
    const std::vector<unsigned char> bytes = pattern(c.bytes);
    frame.setCompoundDocument(bytes.data(), static_cast<long>(bytes.size()));
    std::vector<int> lengths;
    EXPECT_EQ(chunkItems(frame, KcDb::kCopyFiler, &lengths), static_cast<int>(c.chunks.size()));
    EXPECT_EQ(lengths, c.chunks);
    EXPECT_EQ(chunkItems(frame, KcDb::kFileFiler), 0);
    for (KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kDeepCloneFiler}) {
      KcDbOle2Frame copy;
      const std::vector<unsigned char> old = pattern(3);
      // The copy starts with three old bytes, so reading has to replace them. Through the file
      // filer, which carries no chunks, it has to end up empty.
      copy.setCompoundDocument(old.data(), 3);
      roundTrip(frame, copy, type);
      EXPECT_EQ(documentOf(copy), type == KcDb::kFileFiler ? std::vector<unsigned char>() : bytes);
      EXPECT_EQ(copy.unhandled_unknown0(), -5);
      EXPECT_EQ(copy.unhandled_unknown1(), 200);
      EXPECT_EQ(copy.unhandled_himetricWidth(), 60000);
      KcRectangle3d back;
      copy.position(back);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(back.corners[i], rect.corners[i]);
      EXPECT_EQ(CString(copy.getLinkPath()), CString(u"C:\\x.xls"));
      EXPECT_EQ(copy.getType(), KcDbOle2Frame::kEmbedded);
      EXPECT_EQ(copy.outputQuality(), KcDbOle2Frame::kHighPhoto);
      EXPECT_EQ(copy.drawAspect(), KcDbOle2Frame::kIcon);
      EXPECT_TRUE(copy.monikerAssigned());
      EXPECT_EQ(copy.itemId(), 0xFFFFFFF0u);
      EXPECT_EQ(copy.adviseType(), KcDbOle2Frame::kThumbnail);
    }
  }
}

TEST_F(Ole2FrameTest, DamagedLengthsNeverReachBeyondTheChunks) {
  KcDbOle2Frame frame;
  const std::vector<unsigned char> bytes = pattern(100);
  frame.setCompoundDocument(bytes.data(), 100);
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  frame.dwgOutFields(&filer);
  // Claim two gigabytes and a million chunks: only the bytes present are taken.
  filer.seek(0, 0);
  // The chunk count and the total length are two neighbouring 1071 items right before the first
  // 310 item. Both are overwritten in place between writing and reading, and the search stops at
  // the first chunk.
  for (const resbuf* item = filer.imp()->peekItem(); item; item = item->rbnext) {
    if (item->restype == 310) break;
    if (item->restype == 1071 && item->rbnext && item->rbnext->restype == 1071 && item->rbnext->rbnext &&
        item->rbnext->rbnext->restype == 310) {
      const_cast<resbuf*>(item)->resval.rlong = 1000000;
      const_cast<resbuf*>(item->rbnext)->resval.rlong = 0x7FFFFFFF;
    }
  }
  KcDbOle2Frame copy;
  filer.seek(0, 0);
  // Overstated lengths are tolerated: reading still reports success.
  ASSERT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
  EXPECT_EQ(documentOf(copy), bytes);
}

TEST_F(Ole2FrameTest, NothingIsLoadedOrDrawnWhileOleDisplayIsOff) {
  auto* frame = new KcDbOle2Frame;
  const std::vector<unsigned char> bytes = pattern(64);
  frame->setCompoundDocument(bytes.data(), 64);
  KcRectangle3d rect;
  // Corners 1 and 2 alone fix the drawn outline: (10,8) is its upper right and (2,3) its lower
  // left, which gives the four points expected below.
  rect.corners[1] = KcGePoint3d(10, 8, 0);
  rect.corners[2] = KcGePoint3d(2, 3, 0);
  frame->setPosition(rect);
  const KcDbObjectId id = append(frame);

  // The counter is static so that the loader lambda can reach it without a capture.
  static int loads = 0;
  KcDbOle2Frame::SetOleItemLoader(
      [](const unsigned char*, std::int32_t n, std::int32_t, COleDocument*& d, COleClientItem*& i) {
        ++loads;
        d = nullptr;
        i = nullptr;
        // Success is reported without a document or item, which is enough for the frame to draw
        // its line.
        return n > 0;
      });
  ASSERT_FALSE(Kv::IsEnableOleShow()) << "off at start";
  EXPECT_TRUE(draw(id).empty());
  EXPECT_EQ(loads, 0) << "the data was loaded with OLE display off";

  Kv::SetEnableOleShow(true);
  const auto lines = draw(id);
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(lines.size(), 1u);
  // Only the start of the line is compared; what follows the four corners is free to vary.
  EXPECT_EQ(lines[0].rfind("Ole (2,3) (2,8) (10,8) (10,3)", 0), 0u) << lines[0];

  // Without bytes nothing is loaded even with display on.
  {
    KcDbObjectPointer<KcDbOle2Frame> open(id, KcDb::kForWrite);
    open->setCompoundDocument(nullptr, 0);
  }
  EXPECT_TRUE(draw(id).empty());
  EXPECT_EQ(loads, 1);
}

}  // namespace
