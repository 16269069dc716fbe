// The OLE frames' client item and their loader, installed when the library is loaded: OLE frames are
// shown only on Windows, where the class layer has OLE client items.
#include "drawing/complex/win/KvOleCntrItem.h"

#include "drawing/complex/KcDbOle2Frame.h"

#include <cstring>

IMPLEMENT_DYNCREATE(KvOleCntrItem, COleClientItem)

KvOleCntrItem::KvOleCntrItem(COleDocument* container) : COleClientItem(container) {}

KvOleCntrItem::~KvOleCntrItem() = default;

namespace {

//! Fills the item from the bytes; false at the first step that fails.
bool loadInto(KvOleCntrItem& item, const unsigned char* bytes, std::int32_t length) {
  // The storage reader works on a copy it may grow and rewrite; the frame's own bytes stay untouched.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, static_cast<SIZE_T>(length));
  if (!memory) {
    return false;
  }
  void* copy = ::GlobalLock(memory);
  if (!copy) {
    ::GlobalFree(memory);
    return false;
  }
  std::memcpy(copy, bytes, static_cast<std::size_t>(length));
  ::GlobalUnlock(memory);
  if (FAILED(::CreateILockBytesOnHGlobal(memory, TRUE, &item.m_lpLockBytes)) || !item.m_lpLockBytes) {
    item.m_lpLockBytes = nullptr;
    ::GlobalFree(memory);
    return false;
  }
  // The bytes come from a drawing: they are checked to be a compound document before the storage is
  // opened, and the storage reader bounds every sector it follows.
  if (::StgIsStorageILockBytes(item.m_lpLockBytes) != S_OK) {
    return false;
  }
  if (FAILED(::StgOpenStorageOnILockBytes(item.m_lpLockBytes, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, nullptr,
                                          0, &item.m_lpStorage)) ||
      !item.m_lpStorage) {
    item.m_lpStorage = nullptr;
    return false;
  }
  auto* site = reinterpret_cast<IOleClientSite*>(item.GetInterface(&IID_IOleClientSite));
  if (FAILED(::OleLoad(item.m_lpStorage, IID_IUnknown, site, reinterpret_cast<void**>(&item.m_lpObject))) ||
      !item.m_lpObject) {
    item.m_lpObject = nullptr;
    return false;
  }
  return item.FinishCreate(S_OK) != FALSE;
}

// Installed once the library's statics are built; the frame's loader slot is a function-local static,
// so the order against other statics does not matter.
[[maybe_unused]] const bool g_loaderInstalled = (KcDbOle2Frame::SetOleItemLoader(&KvLoadOleFrameItem), true);

}  // namespace

bool KvLoadOleFrameItem(const unsigned char* bytes, std::int32_t length, std::int32_t drawAspect,
                        COleDocument*& document, COleClientItem*& item) {
  document = nullptr;
  item = nullptr;
  if (!bytes || length <= 0 || !AfxOleInit()) {
    return false;
  }
  auto* doc = new COleDocument;
  auto* cntr = new KvOleCntrItem(doc);
  if (!loadInto(*cntr, bytes, length)) {
    delete doc;  // deletes the item, which detaches from and releases whatever the load made
    return false;
  }
  cntr->SetDrawAspect(static_cast<DVASPECT>(drawAspect));
  document = doc;
  item = cntr;
  return true;
}
