// OLE container classes under Wine: a static picture loaded from compound-document bytes into a client
// item draws its pixels and reports its extent; bytes that are no storage load nothing, and a storage of
// a class nobody serves loads into OLE's default handler with nothing to draw; documents own and list
// their items.
#include "afx/win/afxgdi.h"
#include "afx/win/afxole.h"

#include "afx/test/win/OleTestObjects.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(220, 30, 40);

//! Loads `bytes` into `item` the way a container does: lock bytes on global memory, the storage on
//! them, the object through OleLoad with the item's site, then FinishCreate. The item keeps whatever
//! was made (its Release frees it on failure too).
bool Load(COleClientItem& item, const std::vector<unsigned char>& bytes) {
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.empty() ? 1 : bytes.size());
  if (!memory) return false;
  std::memcpy(::GlobalLock(memory), bytes.data(), bytes.size());
  ::GlobalUnlock(memory);
  if (FAILED(::CreateILockBytesOnHGlobal(memory, TRUE, &item.m_lpLockBytes))) {
    ::GlobalFree(memory);
    return false;
  }
  if (::StgIsStorageILockBytes(item.m_lpLockBytes) != S_OK) return false;
  if (FAILED(::StgOpenStorageOnILockBytes(item.m_lpLockBytes, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, nullptr,
                                          0, &item.m_lpStorage))) {
    return false;
  }
  auto* site = reinterpret_cast<IOleClientSite*>(item.GetInterface(&IID_IOleClientSite));
  const HRESULT hr = ::OleLoad(item.m_lpStorage, IID_IUnknown, site, reinterpret_cast<void**>(&item.m_lpObject));
  if (FAILED(hr)) {
    item.m_lpObject = nullptr;
    return false;
  }
  return item.FinishCreate(S_OK) != FALSE;
}

class Ole : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
};

TEST_F(Ole, StaticPictureDrawsItsPixelsAndExtent) {
  const std::vector<unsigned char> bytes = kvtest::StaticPictureDocument(4, 3, kRed);
  ASSERT_GT(bytes.size(), 512u);
  COleDocument document;
  auto* item = new COleClientItem(&document);
  ASSERT_TRUE(Load(*item, bytes));
  ASSERT_NE(item->m_lpObject, nullptr);
  EXPECT_EQ(item->GetDrawAspect(), DVASPECT_CONTENT);

  // The extent in HIMETRIC follows the bitmap's pixel count (no resolution stored: 96 per inch or the
  // screen's); the ratio is the bitmap's.
  SIZE extent{0, 0};
  ASSERT_TRUE(item->GetCachedExtent(&extent));
  ASSERT_GT(extent.cx, 0);
  ASSERT_GT(extent.cy, 0);
  EXPECT_NEAR(static_cast<double>(extent.cx) / extent.cy, 4.0 / 3.0, 0.02);

  CDibDC dc;
  ASSERT_TRUE(dc.Create(40, 30));
  dc.FillSolidRect(0, 0, 40, 30, kWhite);
  const RECT box{8, 5, 32, 23};
  ASSERT_TRUE(item->Draw(&dc, &box));
  ::GdiFlush();
  int red = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      EXPECT_EQ(c, inside ? kRed : kWhite) << x << "," << y;
      red += c == kRed;
    }
  }
  EXPECT_EQ(red, 24 * 18);

  // The icon aspect of a static picture has nothing cached: drawing it fails and paints nothing.
  dc.FillSolidRect(0, 0, 40, 30, kWhite);
  EXPECT_FALSE(item->Draw(&dc, &box, DVASPECT_ICON));
  ::GdiFlush();
  EXPECT_EQ(dc.GetPixel(20, 14), kWhite);

  // Released, it draws nothing more and holds nothing.
  item->Release();
  EXPECT_EQ(item->m_lpObject, nullptr);
  EXPECT_EQ(item->m_lpStorage, nullptr);
  EXPECT_EQ(item->m_lpLockBytes, nullptr);
  EXPECT_FALSE(item->Draw(&dc, &box));
  EXPECT_FALSE(item->GetCachedExtent(&extent));
}

TEST_F(Ole, BytesThatDoNotLoadLeaveNothingToDraw) {
  std::vector<unsigned char> junk(1024);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<unsigned char>(i * 37 + 11);
  std::vector<unsigned char> truncated = kvtest::StaticPictureDocument(4, 3, kRed);
  ASSERT_FALSE(truncated.empty());
  truncated.resize(600);  // the header survives, the sectors it points at do not
  // A class registered nowhere.
  const CLSID nobody = {0x1b7a3f2c, 0x5e11, 0x4c7d, {0x9a, 0x61, 0x0e, 0x2b, 0x44, 0x90, 0x13, 0x7f}};
  const std::vector<unsigned char> unknownClass = kvtest::EmptyDocumentOfClass(nobody);
  ASSERT_FALSE(unknownClass.empty());
  struct Case {
    const char* what;
    const std::vector<unsigned char>* bytes;
    bool loads;
  };
  const std::vector<unsigned char> empty;
  for (const Case& c : {Case{"junk", &junk, false}, Case{"truncated", &truncated, false},
                        Case{"unknown class", &unknownClass, true}, Case{"empty", &empty, false}}) {
    SCOPED_TRACE(c.what);
    COleDocument document;
    auto* item = new COleClientItem(&document);
    EXPECT_EQ(Load(*item, *c.bytes), c.loads);
    CDibDC dc;
    ASSERT_TRUE(dc.Create(10, 10));
    dc.FillSolidRect(0, 0, 10, 10, kWhite);
    const RECT box{0, 0, 10, 10};
    EXPECT_FALSE(item->Draw(&dc, &box));
    ::GdiFlush();
    EXPECT_EQ(dc.GetPixel(5, 5), kWhite);
    SIZE extent{0, 0};
    EXPECT_FALSE(item->GetCachedExtent(&extent));
    item->Release();
    EXPECT_EQ(item->m_lpObject, nullptr);
    EXPECT_EQ(item->m_lpLockBytes, nullptr);
  }
}

TEST_F(Ole, FinishCreateNeedsSuccessAndAnObject) {
  COleClientItem item;
  EXPECT_FALSE(item.FinishCreate(S_OK));  // no object
  const std::vector<unsigned char> bytes = kvtest::StaticPictureDocument(2, 2, kRed);
  ASSERT_FALSE(bytes.empty());
  COleClientItem loaded;
  ASSERT_TRUE(Load(loaded, bytes));
  EXPECT_FALSE(loaded.FinishCreate(E_FAIL));
  EXPECT_TRUE(loaded.FinishCreate(S_OK));  // a second call on the same object stays good
  EXPECT_EQ(loaded.GetInterface(&IID_IOleClientSite), loaded.GetInterface(&IID_IUnknown));
  EXPECT_NE(loaded.GetInterface(&IID_IAdviseSink), nullptr);
  EXPECT_EQ(loaded.GetInterface(&IID_IDataObject), nullptr);
}

TEST_F(Ole, DocumentsOwnAndListTheirItems) {
  auto* document = new COleDocument;
  auto* first = new COleClientItem(document);
  auto* second = new COleClientItem(document);
  auto* moved = new COleClientItem;
  EXPECT_EQ(moved->GetDocument(), nullptr);
  document->AddItem(moved);
  EXPECT_EQ(moved->GetDocument(), document);
  std::vector<COleClientItem*> seen;
  for (POSITION pos = document->GetStartPosition(); pos;) {
    seen.push_back(document->GetNextClientItem(pos));
  }
  EXPECT_EQ(seen, (std::vector<COleClientItem*>{first, second, moved}));

  // An item moved to another document leaves the first; a deleted item leaves its document.
  COleDocument other;
  other.AddItem(second);
  first->Delete();
  POSITION pos = document->GetStartPosition();
  EXPECT_EQ(document->GetNextItem(pos), moved);
  EXPECT_EQ(pos, nullptr);
  EXPECT_EQ(second->GetDocument(), &other);
  EXPECT_TRUE(document->IsKindOf(RUNTIME_CLASS(CDocument)));
  EXPECT_TRUE(moved->IsKindOf(RUNTIME_CLASS(CDocItem)));
  delete document;  // deletes `moved`; `second` goes with `other`

  // Dynamic creation by name, as containers make their items.
  CObject* made = CRuntimeClass::CreateObject("COleClientItem");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(COleClientItem)));
  delete made;
}

}  // namespace
