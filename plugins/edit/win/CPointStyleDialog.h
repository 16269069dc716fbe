// CPointStyleDialog: the point style (template 4084): the 20 display modes as a grid of pictures,
// one highlighted, and the size relative to the screen or in drawing units. Its own OK button (4251)
// writes "PDMODE" and "PDSIZE" of the working database and has the points of the current space drawn
// again; Enter ends it through the standard OK without writing.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

#include <array>
#include <memory>

class KVEDIT52_API CPointStyleDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4084;
  static constexpr int kCount = 20;
  static constexpr int kFirstPicture = 52455;
  static constexpr int kSize = 4034, kRelative = 4252, kApply = 4251;
  //! The display mode of each picture, in grid order.
  static constexpr std::array<int, kCount> kModes = {0,  1,  2,  3,  4,  32, 33, 34, 35, 36,
                                                     64, 65, 66, 67, 68, 96, 97, 98, 99, 100};

  explicit CPointStyleDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  //! The highlighted picture, -1 for none.
  int selected() const { return m_selected; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnApply();
  afx_msg void OnPictureClicked(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void show(int index, bool highlighted);
  bool redrawPoints();

  std::array<std::unique_ptr<CStatic>, kCount> m_pictures;
  std::array<CBitmap, kCount> m_normal;
  std::array<CBitmap, kCount> m_highlighted;
  int m_selected = -1;
  CString m_size;
  int m_kind = 0;
};
