// CDimStyleDialog: the dimension-style manager (template 4029). It lists the styles of the working
// database (all, or those in use; remembered in "KvEditDimStyle" under "TYPE"), makes a style
// current, creates one from a base style (CDimsetNewDialog, then the style sheet; Cancel erases it
// again), edits one in the sheet behind a snapshot that Cancel reads back, and deletes styles nothing
// uses, showing a preview of the selected style. Every change goes straight into the database;
// m_bStyleModified tells the caller that a Modify ended with OK.
#pragma once

#include "plugins/edit/KvDimStyleNames.h"
#include "plugins/edit/KvEdit52Export.h"

#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/stctrl/ListBoxST.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

class KVEDIT52_API CDimStyleDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4029;
  static constexpr int kCurrentLabel = 4016;
  static constexpr int kList = 4018;
  static constexpr int kFilter = 4019;
  static constexpr int kPreviewLabel = 4042;
  static constexpr int kPreviewPicture = 4029;
  static constexpr int kPreviewFrame = 4043;
  static constexpr int kDescription = 4044;
  static constexpr int kSetCurrent = 4025;
  static constexpr int kNew = 4026;
  static constexpr int kModify = 4039;
  static constexpr int kDelete = 4027;
  static constexpr PCXSTR kSection = u"KvEditDimStyle";
  static constexpr PCXSTR kTypeEntry = u"TYPE";

  explicit CDimStyleDialog(CWnd* parent = nullptr);
  ~CDimStyleDialog() override;

  BOOL OnInitDialog() override;

  int m_bStyleModified = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnFilterChanged();
  afx_msg void OnStyleSelected();
  afx_msg void OnStyleDoubleClicked();
  afx_msg void OnSetCurrent();
  afx_msg void OnNewStyle();
  afx_msg void OnModify();
  afx_msg void OnDelete();
  DECLARE_MESSAGE_MAP()

 private:
  KvDimStyleNames::InUse InUse() const;
  bool ListsAll() const;
  void fillDimStyleList(bool all, const CString& wanted);
  KcDbObjectId StyleByName(const CString& name) const;
  void SelectStyleNamed(const CString& name);
  void EnableDelete(bool enabled);
  void DrawPreview();

  CString m_currentName;
  CListBoxST m_list;
  CComboBox m_filter;
  CString m_previewName;
  CString m_description;
  KcDbObjectId m_current;
  KcDbObjectId m_selected;
  KvKcDbObjectIdStatistic m_statistic;
  CImageList m_images;
  CStatic m_picture;
  CBitmap m_preview;
};
