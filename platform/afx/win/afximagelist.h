// Image lists: a wrapper of HIMAGELIST (owned unless attached from outside and detached again).
#pragma once

#include "afx/win/afxgdi.h"

#include <commctrl.h>

class AFX_EXT_CLASS CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)

 public:
  CImageList();
  ~CImageList() override;  //!< destroys the list it holds
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  //! Images of width `cx` cut from bitmap resource `idBitmap` (resource chain); `mask` becomes transparent
  //! (CLR_NONE: no mask).
  BOOL Create(UINT idBitmap, int cx, int grow, COLORREF mask);
  BOOL Create(PCXSTR bitmapName, int cx, int grow, COLORREF mask);
  BOOL Attach(HIMAGELIST h);
  HIMAGELIST Detach();
  BOOL DeleteImageList();
  static CImageList* FromHandle(HIMAGELIST h);

  //! Adds as many images as the bitmap's width holds; pixels of colour `mask` become transparent.
  //! Returns the first new index or -1.
  int Add(CBitmap* image, COLORREF mask);
  int Add(CBitmap* image, CBitmap* mask);
  int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
  BOOL Replace(int index, CBitmap* image, CBitmap* mask);
  int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
  BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
  //! The caller destroys the icon.
  HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }
  BOOL Draw(CDC* dc, int index, POINT pt, UINT style);
  BOOL DrawEx(CDC* dc, int index, POINT pt, SIZE size, COLORREF bk, COLORREF fg, UINT style);
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  BOOL SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
  BOOL GetImageInfo(int index, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, index, info); }
  COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
  COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

 private:
  bool m_temporary = false;
};
