// CListBoxST: an owner-drawn list box (fixed rows with strings) whose rows carry a picture index into an
// image list: the picture at the left, then the text, in the system's highlight colours when selected
// and greyed when the list is disabled. Rows without a picture (-1) start their text where the others do.
#pragma once

#include "afx/win/afxctl.h"

#include <vector>

class CImageList;

class CListBoxST : public CListBox {
  DECLARE_DYNAMIC(CListBoxST)

 public:
  CListBoxST();
  ~CListBoxST() override;

  //! Pictures come from `list` (not owned); rows become at least the picture height + 2 tall.
  void SetImageList(CImageList* list);
  CImageList* GetImageList() const { return m_pImageList; }
  int AddString(PCXSTR text, int image = -1);
  int InsertString(int index, PCXSTR text, int image = -1);
  int DeleteString(int index);
  void ResetContent();
  void SetImage(int index, int image, BOOL repaint = TRUE);
  //! -1 for a row without a picture or a bad index.
  void GetImage(int index, int* image) const;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int RowHeight() const;
  CImageList* m_pImageList = nullptr;
  std::vector<int> m_images;  // the picture index of each row, in list order
};
