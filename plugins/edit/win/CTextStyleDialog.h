// CTextStyleDialog: the text-style manager (template 4023). It lists the working drawing's text
// styles (all, or those in use), shows one in its controls with a preview, saves edits into the
// style's record (Apply, or Yes to the question when another style is chosen), makes a style current,
// makes styles through CNewTextStyleDialog and deletes styles nothing uses. The caller reads
// stylesSaved() afterwards to have the texts drawn again.
#pragma once

#include "plugins/edit/KvEdit52Export.h"
#include "plugins/edit/KvTextStyleNames.h"
#include "plugins/edit/KvTextStyleValues.h"
#include "plugins/edit/win/CFontComboBox.h"

#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/stctrl/ListBoxST.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

class KVEDIT52_API CTextStyleDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4023;
  static constexpr int kList = 4018, kFilter = 4019, kPreview = 4029;
  static constexpr int kFont = 4020, kBigFont = 4021, kUseBigFont = 4013;
  static constexpr int kHeight = 4022, kWidth = 4023, kOblique = 4024;
  static constexpr int kCurrentName = 4028, kFontLabel = 4032, kBigFontLabel = 4033;
  static constexpr int kApply = 4030, kSetCurrent = 4025, kNew = 4026, kDelete = 4027;
  static constexpr PCXSTR kSection = u"KvEdit";

  explicit CTextStyleDialog(CWnd* parent = nullptr);
  ~CTextStyleDialog() override;

  BOOL OnInitDialog() override;
  //! Whether a style record was written by saving.
  bool stylesSaved() const { return m_saved; }
  const KcDbObjectId& selectedStyle() const { return m_selected; }
  CFontComboBox& fontList() { return m_font; }
  CFontComboBox& bigFontList() { return m_bigFont; }
  CBitmap& preview() { return m_previewBitmap; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnFilterChange();
  afx_msg void OnStyleSelect();
  afx_msg void OnStyleDoubleClick();
  afx_msg void OnFontChange();
  afx_msg void OnValueChange();
  afx_msg void OnUseBigFont();
  afx_msg void OnApply();
  afx_msg void OnDelete();
  afx_msg void OnNew();
  afx_msg void OnSetCurrent();
  afx_msg void OnValueLeft();
  DECLARE_MESSAGE_MAP()

 private:
  KvTextStyleNames::InUse InUse() const { return {m_current, &m_statistic}; }
  bool ListsAll() const;
  void FillStyleList(bool all, const CString& wanted);
  KcDbObjectId StyleByName(const CString& name) const;
  void LoadStyle(const KcDbObjectId& style);
  void SaveStyle(bool ask, const KcDbObjectId& style);
  void UpdatePreview();
  void DrawPreview(const KvTextStyleValues::Style& values, bool shapeMode);
  //! The controls copied into the members, as the record work takes them.
  KvTextStyleValues::Controls ReadControls();
  void ShowTrueTypeFonts(const CString& face);
  void ShowShapeFonts(const CString& file, const CString& bigFont);
  void Enable(int id, bool enabled);
  //! Switches to `style` (asking to save the shown one first) and shows it.
  void SwitchTo(const KcDbObjectId& style);

  CListBoxST m_list;
  CComboBox m_filter;
  CFontComboBox m_font;
  CFontComboBox m_bigFont;
  int m_useBigFont = 0;
  CString m_height, m_width, m_oblique;
  CString m_currentName, m_fontLabel, m_bigFontLabel;
  CImageList m_images;
  CBitmap m_previewBitmap;
  KvKcDbObjectIdStatistic m_statistic;
  KcDbObjectId m_current;
  KcDbObjectId m_selected;
  bool m_saved = false;
};
