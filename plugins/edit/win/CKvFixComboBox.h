// CKvFixComboBox: the find-text panel's search box, a combo box whose edit part becomes a CKvFixEdit
// once it first asks for its colours while the control runs inside a web page. There the page takes
// the backspace key-down (and its character) for itself, so only the key-up reaches the edit:
// CKvFixEdit turns such a lone key-up into the deletion of the character left of the caret.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/win/afxctl.h"

class KVEDIT52_API CKvFixEdit : public CEdit {
  DECLARE_DYNCREATE(CKvFixEdit)

 public:
  //! Whether a backspace key is down (its key-down was seen), for the whole process.
  static bool BackspaceDown();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void DeleteLeftOfCaret();
};

class KVEDIT52_API CKvFixComboBox : public CComboBox {
  DECLARE_DYNCREATE(CKvFixComboBox)

 public:
  //! The edit part once attached; its window is null before.
  CKvFixEdit& edit() { return m_edit; }

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

 private:
  CKvFixEdit m_edit;
};
