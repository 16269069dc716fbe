// CKvObjectProperty: the definitions of what CKvObjectProperty.h declares (described there).
#include "plugins/inspector/CKvObjectProperty.h"

#include "plugins/inspector/CEditorReactor.h"
#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

#include "control/api/Tarvo.h"

CKvObjectProperty::CKvObjectProperty(CEditorReactor& editorReactor) : m_editorReactor(editorReactor) {
  Tarvo::RegistPropertyEditReactor(this);
}

CKvObjectProperty::~CKvObjectProperty() { Withdraw(); }

void CKvObjectProperty::Prepare() {
  m_editorReactor.AddOnce();
  registerPropertyProviders();
}

bool CKvObjectProperty::OnPaneCreate(CWnd* /*pane*/, CWnd* /*controlWindow*/) {
  Prepare();
  return false;
}

bool CKvObjectProperty::OnPaneSize(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) { return false; }

bool CKvObjectProperty::OnPaneShow(CWnd* /*controlWindow*/) {
  Prepare();
  return false;
}

void CKvObjectProperty::Withdraw() {
  if (m_registered) {
    Tarvo::UnRegistPropertyEditReactor(this);
    m_registered = false;
  }
}
