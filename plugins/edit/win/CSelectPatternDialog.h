// CSelectPatternDialog: the pattern picker (template 4016) of the hatch dialog. Every pattern of a pattern
// file is shown as a small picture in an icon list; three buttons list the built-in files of the control
// folder and one any other ".pat" file. After OK the caller reads the file and the chosen name.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxcmn.h"
#include "afx/win/afximagelist.h"

class KVEDIT52_API CSelectPatternDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4016;
  static constexpr int kList = 4004;
  static constexpr int kFileText = 4007;
  static constexpr int kBrowseFile = 4006;
  static constexpr int kAnsi = 4008, kIso = 4009, kOther = 4010;

  CSelectPatternDialog(const CString& file, const CString& name, CWnd* parent = nullptr);
  ~CSelectPatternDialog() override;

  BOOL OnInitDialog() override;
  //! Rebuilds the list and its pictures from the pattern file.
  void fillPatternList();

  CString m_patternFile;
  CString m_patternName;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnBrowseFile();
  afx_msg void OnAnsiPatterns();
  afx_msg void OnIsoPatterns();
  afx_msg void OnOtherPatterns();
  afx_msg void OnOkButton();
  afx_msg void OnItemDoubleClick(NMHDR* notice, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void listBuiltIn(PCXSTR fileName);

  CListCtrl m_list;
  CImageList m_pictures;
  int m_pictureSize = 30;
};
