// The editor reactor that hands each changed selection to its document's property palette.
#include "plugins/inspector/CEditorReactor.h"

#include "plugins/inspector/InspectorContainers.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/runtime/KvArxServices.h"

CEditorReactor::CEditorReactor(CObjectPropertyDialogContainer* palettes) : m_palettes(palettes) {}

CEditorReactor::~CEditorReactor() { Withdraw(); }

void CEditorReactor::selectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first,
                                    const KcArray<KcDbObjectId>& /*second*/, bool /*flag*/,
                                    const KcGePoint3d* /*point1*/, const KcGePoint3d* /*point2*/) {
  if (!Tarvo::IsEnablePropertyEditWindow() || database == nullptr || m_palettes == nullptr) {
    return;
  }
  CObjectPropertyDialog* palette = m_palettes->docData(database->GetDocument());
  if (palette != nullptr && palette->HasWindow()) {
    palette->SetSelection(first);
  }
}

void CEditorReactor::AddOnce() {
  if (m_editor != nullptr || !Tarvo::IsEnablePropertyEditWindow()) {
    return;
  }
  m_editor = Kv::kcedEditor();
  if (m_editor != nullptr) {
    m_editor->addReactor(this);
  }
}

void CEditorReactor::Withdraw() {
  if (m_editor != nullptr && Kv::kcedEditor() == m_editor) {
    m_editor->removeReactor(this);
  }
  m_editor = nullptr;
}
