// CLineWdithDialog: the lineweight settings (template 4022): the current lineweight of new entities
// from the fixed list of weights, each with a picture of its line at the display scale, the display
// switch and the display scale as a slider (positions 1 to 200 for 0.001 to 0.2). OK writes
// "CELWEIGHT" of the working database and the control's display scale and switch; Cancel nothing.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/stctrl/ListBoxST.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

#include <vector>

//! The picture of a line `pixels` wide (0 or less: 1) as a 40 by 12 bitmap compatible with `dc`:
//! near-white, with a black band of rows 6 - h to 6 + h (h = pixels / 2) or a one-pixel line on row 6.
KVEDIT52_API void makeWeightBitmap(int pixels, CBitmap& bitmap, CDC* dc);

class KVEDIT52_API CLineWdithDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4022;
  static constexpr int kList = 4015;
  static constexpr int kShow = 4013;
  static constexpr int kSlider = 4014;
  static constexpr int kCurrent = 4016;
  static constexpr int kPictureWidth = 40, kPictureHeight = 12;

  explicit CLineWdithDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  //! The lineweights in list order, in hundredths of a millimetre (-1 ByLayer, -2 ByBlock, -3 the
  //! default).
  const std::vector<int>& weights() const { return m_weights; }
  //! The row texts in list order.
  CString rowText(int row) const;
  CImageList& images() { return m_images; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  afx_msg void OnSliderReleased(NMHDR* notice, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void buildWeightImages(double scale);
  int sliderPosition() const;

  CListBoxST m_list;
  int m_show = 0;
  CString m_current;
  CImageList m_images;
  std::vector<int> m_weights;
};
