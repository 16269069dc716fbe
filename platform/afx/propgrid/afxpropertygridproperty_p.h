// Private pieces shared by the property grid's item and control sources.
#pragma once

#include "afx/win/afxctl.h"

namespace afx::propgrid {

//! Posted by the in-place editor to its grid: wParam non-zero takes the editor's text, lParam is the
//! editor's window (an editor already closed is ignored).
constexpr UINT kEndEditMessage = WM_USER + 0x1F0;

//! The in-place editor: Enter ends editing with its text, Escape without it, and so does losing the
//! focus to a window outside the grid; the end is posted, so that the editor is never destroyed inside
//! its own message.
class InPlaceEdit : public CEdit {
 public:
  explicit InPlaceEdit(HWND grid) : m_grid(grid) {}

 protected:
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  HWND m_grid;
};

}  // namespace afx::propgrid
