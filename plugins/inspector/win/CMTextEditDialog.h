// CMTextEditDialog: the multi-line text editor (template 2001): the control core's rich-text editor
// under a toolbar of text style, font, height, bold, italic, underline and colour. It opens on a
// text object the caller keeps, shows its contents at a size independent of the drawing's units, and
// at OK writes the contents with their format codes, the text height and (when asked) a width from
// the length of the contents back into it; empty contents are refused and the dialog stays open.
// The heights of the list are remembered in the profile ("MTextEditDialog").
#pragma once

#include "plugins/inspector/KvTextStyleFont.h"
#include "plugins/inspector/win/CFontComboBox.h"
#include "plugins/inspector/win/CKvComboBoxes.h"

#include "control/commands/win/KvMTextEdit.h"
#include "control/window/win/KvColorComboBox.h"

#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/stctrl/BtnST.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

class KcDbDatabase;
class KcDbMText;

class CMTextEditDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 2001;
  static constexpr int kStyles = 2001, kFonts = 2002, kColours = 2008, kHeights = 2011;
  static constexpr int kBold = 2012, kItalic = 2013, kUnderline = 2014, kPlace = 2015, kEditor = 2000;
  //! What the editor sends its parent after each key and mouse-button release.
  static constexpr UINT kSelectionMessage = 0x11E0;
  static constexpr UINT_PTR kCaretTimer = 11;

  CMTextEditDialog(bool setWidth, KcDbDatabase* database, KcDbMText* text, CWnd* parent, bool applyColor,
                   bool singleHeight);
  ~CMTextEditDialog() override;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  afx_msg LRESULT OnEditorSelection(WPARAM, LPARAM);
  afx_msg void OnBold();
  afx_msg void OnItalic();
  afx_msg void OnUnderline();
  afx_msg void OnHeightChosen();
  afx_msg void OnHeightTyped();
  afx_msg LRESULT OnColourChosen(WPARAM, LPARAM);
  afx_msg void OnFontChosen();
  afx_msg void OnStyleChosen();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void AddHeight(double height);
  void FillHeights(double textHeight);
  void FillStyles();
  void SelectColour();
  void CreateEditor();
  void SetBaseFormat(double shownHeight);
  TextStyleFontInfo StyleFontInfo();
  void SelectStyleFont(const TextStyleFontInfo& info);
  //! The font list's current entry (the one its text begins with, else the first); -1 when empty.
  int CurrentFont() const;
  bool FontCharFormat(CHARFORMAT2W& format) const;
  void ApplyToSelection(DWORD mask, DWORD effects);
  void SetSelectionSize(double height);
  CString HeightChoice() const;

  CKvComboBox m_styles;
  CFontComboBox m_fonts;
  KvColorComboBox m_colours;
  KcDbDatabase* m_database;
  KcDbMText* m_text;
  CKvComboBox m_heights;
  CButtonST m_bold, m_italic, m_underline;
  KvMTextEdit m_editor;
  CFont m_baseFont;
  long m_lastStart = -1, m_lastEnd = -1;
  bool m_bSetWidth;
  bool m_bApplyColor;
  bool m_bSingleHeight;
};
