// CObjectPropertyDialog: the definitions of what CObjectPropertyDialog.h declares (described there).
#include "plugins/inspector/CObjectPropertyDialog.h"

CObjectPropertyDialog::CObjectPropertyDialog(COcxDlg* control) : m_control(control) {}

CObjectPropertyDialog::~CObjectPropertyDialog() = default;

void CObjectPropertyDialog::SetSelection(const KcArray<KcDbObjectId>& ids) {
  m_selection = ids;
  UpdateProperties();
}

void CObjectPropertyDialog::UpdateProperties() {
  m_typeList.clear();
  RefreshProperties(nullptr);
  m_typeList = m_manager.classCounts;
}

void CObjectPropertyDialog::RefreshProperties(KcRxClass* filter) { m_manager.buildFromSelection(m_selection, filter); }
