// CPreviewFileDialog: the explorer-style file dialog for drawings with a panel (child template 4032)
// that shows the selected file's stored thumbnail: white without one, and none for the first
// selection after a change of folder.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/win/afxdlgs.h"
#include "afx/win/afxgdi.h"

#include <memory>

class TARVO52_API CPreviewFileDialog : public CFileDialog {
 public:
  enum { IDD = 4032, kPreviewId = 4034 };

  CPreviewFileDialog(BOOL open, PCXSTR defExt, PCXSTR filter, DWORD flags, CWnd* parent, BOOL vistaStyle = TRUE);
  ~CPreviewFileDialog() override;

  //! The thumbnail shown; null when none.
  CBitmap* Preview() const { return m_pPreview.get(); }
  const RECT& PreviewRect() const { return m_preview; }
  bool IsInitialised() const { return m_bInitialised; }

  void OnInitDone() override;
  void OnFileNameChange() override;
  void OnFolderChange() override;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  //! The preview rectangle from control 4034 and the clipping region one pixel inside it.
  void TakePreviewRect();

  RECT m_preview{};
  CRgn m_region;
  std::unique_ptr<CBitmap> m_pPreview;
  bool m_bInitialised = false;
  bool m_bFolderChanged = false;
};
