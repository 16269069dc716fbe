// The customise sheet of the command bars: Toolbars (show and reset bars, show and hide their
// commands), Keyboard (shortcuts of command ids) and Options (large icons, tooltips). Every change
// takes effect at once; SaveBarState, SaveShortcuts and SaveOptions keep it.
#pragma once

#include "afx/cmdbars/KvCommandBars.h"

#include "afx/win/afxsheet.h"

#include <vector>

class KvToolbarsPage : public CPropertyPage {
 public:
  explicit KvToolbarsPage(KvCommandBars* bars);
  BOOL OnInitDialog() override;
  //! The bars the page lists, in list order (the menu bar is not customised here).
  CKvToolBar* SelectedBar() const;

 protected:
  afx_msg void OnBarSelected();
  afx_msg void OnShowBar();
  afx_msg void OnResetBar();
  afx_msg void OnControlSelected();
  afx_msg void OnShowControl();
  DECLARE_MESSAGE_MAP()

 private:
  void FillControls();
  KvControl* SelectedControl() const;
  KvCommandBars* m_bars;
};

class KvKeyboardPage : public CPropertyPage {
 public:
  explicit KvKeyboardPage(KvCommandBars* bars);
  BOOL OnInitDialog() override;
  //! "Ctrl+Shift+K" style text of a shortcut.
  static CString KeyText(BYTE modifiers, WORD key);

 protected:
  afx_msg void OnCommandSelected();
  afx_msg void OnAssign();
  afx_msg void OnRemove();
  DECLARE_MESSAGE_MAP()

 private:
  UINT SelectedCommand() const;
  void FillKeys();
  KvCommandBars* m_bars;
  std::vector<UINT> m_commands;  // combo index -> command id
  std::vector<int> m_keys;       // key list index -> shortcut index
};

class KvOptionsPage : public CPropertyPage {
 public:
  explicit KvOptionsPage(KvCommandBars* bars);
  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnLargeIcons();
  afx_msg void OnToolTips();
  DECLARE_MESSAGE_MAP()

 private:
  KvCommandBars* m_bars;
};

class KvCustomizeSheet : public CPropertySheet {
 public:
  KvCustomizeSheet(KvCommandBars* bars, CWnd* parent);

  KvToolbarsPage m_toolbars;
  KvKeyboardPage m_keyboard;
  KvOptionsPage m_options;
};
