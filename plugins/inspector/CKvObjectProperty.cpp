// CKvObjectProperty: the definitions of what CKvObjectProperty.h declares (described there).
#include "plugins/inspector/CKvObjectProperty.h"

#include "plugins/inspector/CEditorReactor.h"
#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

#include "control/api/Tarvo.h"

CKvObjectProperty::CKvObjectProperty(CEditorReactor& editorReactor) : m_editorReactor(editorReactor) { Register(); }

// The control core lists an object once however often it is registered.
void CKvObjectProperty::Register() {
  Tarvo::RegistPropertyEditReactor(this);
  m_registered = true;
}

CKvObjectProperty::~CKvObjectProperty() { Withdraw(); }

void CKvObjectProperty::Prepare() {
  m_editorReactor.AddOnce();
  registerPropertyProviders();
}

int CKvObjectProperty::createWindow(CWnd* /*parent*/, COcxDlg* /*control*/) {
  Prepare();
  return 0;
}

int CKvObjectProperty::moveWindow(RECT /*rect*/, COcxDlg* /*control*/) { return 0; }

int CKvObjectProperty::updateWindow(COcxDlg* /*control*/) {
  Prepare();
  return 0;
}

void CKvObjectProperty::Withdraw() {
  if (m_registered) {
    Tarvo::UnRegistPropertyEditReactor(this);
    m_registered = false;
  }
}
