// CTextPropertyDilaog: the definitions of what CTextPropertyDilaog.h declares (described there).
#include "plugins/inspector/win/CTextPropertyDilaog.h"

// Moves the text between m_text and the edit: DDX_Text fills the edit when the dialog opens,
// before OnInitDialog selects it all, and reads it back on OK.
CTextPropertyDilaog::CTextPropertyDilaog(CWnd* parent) : CDialog(kTemplate, parent) {}

void CTextPropertyDilaog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kEdit, m_text);
  DDX_Control(dx, kEdit, m_edit);
}

BOOL CTextPropertyDilaog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_edit.SendMessage(EM_SETSEL, 0, -1);
  m_edit.SendMessage(EM_SCROLLCARET, 0, 0);
  m_edit.SetFocus();
  return TRUE;
}
