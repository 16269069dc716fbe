// KvInsertImageDialog: the insert-image command's modal dialog (resource 4149, "附着图像"): the
// picture by name (the chosen one, the drawing's image definitions, others browsed to), its preview,
// its size in pixels, and the insertion point, scale and angle typed or left to the screen. OK
// refuses what KvInsertImageRefusal refuses and keeps the dialog open.
#pragma once

#include "control/api/win/CTarvoDialog.h"
#include "control/dialogs/KvInsertImageForm.h"

#include "afx/win/afxctl.h"

#include <utility>
#include <vector>

class TARVO52_API KvInsertImageDialog : public CTarvoDialog {
 public:
  enum {
    IDD = 4149,
    kNameId = 1009,
    kBrowseId = 1012,
    kPreviewId = 4056,
    kPointCheckId = 4048,
    kScaleCheckId = 4052,
    kAngleCheckId = 4054,
    kXId = 4049,
    kYId = 4050,
    kZId = 4051,
    kScaleId = 4053,
    kAngleId = 4055,
    kWidthId = 4057,
    kHeightId = 1011,
  };

  //! The picture the command chose and its pixel size (truncated for the texts).
  KvInsertImageDialog(const CString& path, double width, double height, CWnd* parent = nullptr);

  //! After OK: what the user accepted (the current picture's path in `path`).
  KvInsertImageForm Form() const;

  CString m_currentPath;
  int m_pointOnScreen = 1;
  int m_scaleOnScreen = 1;
  int m_angleOnScreen = 0;
  CString m_x = u"0";
  CString m_y = u"0";
  CString m_z = u"0";
  CString m_scale = u"1";
  CString m_angle = u"0";
  CString m_width;
  CString m_height;
  CComboBox m_names;
  CStatic m_preview;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNameChanged();
  afx_msg void OnBrowse();
  afx_msg void OnOnScreenClicked();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void AddDrawingImages();
  void SetTexts();
  void EnableTypedValues();
  //! The path of `title` among the names; empty when it is not there.
  CString PathOf(const CString& title) const;
  //! Adds the pair, or gives an existing title the new path.
  void SetName(const CString& title, const CString& path);
  //! The width and height texts from the current picture; false (after its message) when it does not
  //! load.
  bool ReadImageSize();

  CString m_givenPath;
  std::vector<std::pair<CString, CString>> m_titles;
};
