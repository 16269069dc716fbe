// Image lists over the common-controls image list.
#include "afx/win/afximagelist.h"

#include "afx/core/afxstate.h"

#include <memory>
#include <mutex>
#include <unordered_map>

// Holds at most one common-controls image list and forwards drawing and editing to it. Every
// Create path ends in Attach, which refuses a second list, and the destructor frees the list
// unless the wrapper is temporary. FromHandle shares one temporary wrapper per handle.
IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::CImageList() = default;
CImageList::~CImageList() {
  if (!m_temporary) DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // Attach would refuse as well, but by then the new list would exist with no owner.
  if (m_hImageList != nullptr) return FALSE;
  return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(PCXSTR bitmapName, int cx, int grow, COLORREF mask) {
  if (m_hImageList != nullptr) return FALSE;
  HINSTANCE inst = AfxFindResourceHandle(bitmapName, afx::U(RT_BITMAP));
  return Attach(ImageList_LoadImageW(inst, afx::W(bitmapName), cx, grow, mask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(UINT idBitmap, int cx, int grow, COLORREF mask) {
  // Packs the ID into a pointer as MAKEINTRESOURCE does; the WORD cast keeps the low 16 bits, so
  // 0x10005 becomes 5.
  return Create(reinterpret_cast<PCXSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(idBitmap))), cx, grow, mask);
}

BOOL CImageList::Attach(HIMAGELIST h) {
  if (h == nullptr || m_hImageList != nullptr) return FALSE;
  m_hImageList = h;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}

BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) return FALSE;
  // Detach clears the member first, so the destructor later finds null and does not destroy the
  // list twice.
  return ImageList_Destroy(Detach());
}

CImageList* CImageList::FromHandle(HIMAGELIST h) {
  if (h == nullptr) return nullptr;
  static std::mutex mutex;
  // The map is never freed, so its wrappers outlive static destruction. The mutex covers both
  // lookup and insertion.
  static auto* temps = new std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>>;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = (*temps)[h];
  if (!slot) {
    slot = std::make_unique<CImageList>();
    slot->m_hImageList = h;
    slot->m_temporary = true;
  }
  return slot.get();
}

int CImageList::Add(CBitmap* image, COLORREF mask) {
  // Zero is a valid image index, so failure is -1, as in the ImageList_ calls.
  if (image == nullptr || m_hImageList == nullptr) return -1;
  return ImageList_AddMasked(m_hImageList, *image, mask);
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  if (image == nullptr || m_hImageList == nullptr) return -1;
  return ImageList_Add(m_hImageList, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
  if (image == nullptr) return FALSE;
  return ImageList_Replace(m_hImageList, index, *image, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT pt, UINT style) {
  return dc != nullptr && ImageList_Draw(m_hImageList, index, dc->m_hDC, pt.x, pt.y, style);
}

BOOL CImageList::DrawEx(CDC* dc, int index, POINT pt, SIZE size, COLORREF bk, COLORREF fg, UINT style) {
  // A size of 0 by 0 draws the whole image.
  return dc != nullptr && ImageList_DrawEx(m_hImageList, index, dc->m_hDC, pt.x, pt.y, size.cx, size.cy, bk, fg, style);
}
