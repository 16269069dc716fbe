// CKvObjectProperty: the definitions of what CKvObjectProperty.h declares (described there).
#include "plugins/inspector/CKvObjectProperty.h"

#include "plugins/inspector/CEditorReactor.h"
#include "plugins/inspector/CObjectPropertyKcDbEntity.h"
#include "plugins/inspector/InspectorContainers.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"

CKvObjectProperty::CKvObjectProperty(CEditorReactor& editorReactor, CObjectPropertyDialogContainer* palettes)
    : m_editorReactor(editorReactor), m_palettes(palettes) {
  Register();
}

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

CObjectPropertyDialog* CKvObjectProperty::PaletteOf(COcxDlg* control) const {
  KcDbDatabase* database = control != nullptr ? Tarvo::GetDatabase(control) : nullptr;
  KcApDocument* document = database != nullptr ? database->GetDocument() : nullptr;
  CObjectPropertyDialog* palette =
      document != nullptr && m_palettes != nullptr ? m_palettes->docData(document) : nullptr;
  if (palette != nullptr) {
    palette->AdoptControl(control);
  }
  return palette;
}

int CKvObjectProperty::createWindow(CWnd* parent, COcxDlg* control) {
  CObjectPropertyDialog* palette = PaletteOf(control);
  if (palette != nullptr && palette->HasWindow()) {
    return 1;
  }
  const bool made = palette != nullptr && parent != nullptr && palette->CreatePaletteWindow(parent);
  Prepare();
  return made ? 1 : 0;
}

int CKvObjectProperty::moveWindow(RECT rect, COcxDlg* control) {
  CObjectPropertyDialog* palette = PaletteOf(control);
  return palette != nullptr && palette->HasWindow() && palette->Window()->Move(rect) ? 1 : 0;
}

int CKvObjectProperty::updateWindow(COcxDlg* control) {
  Prepare();
  CObjectPropertyDialog* palette = PaletteOf(control);
  if (palette == nullptr || !palette->HasWindow()) {
    return 0;
  }
  palette->UpdateProperties();
  return 1;
}

void CKvObjectProperty::Withdraw() {
  if (m_registered) {
    Tarvo::UnRegistPropertyEditReactor(this);
    m_registered = false;
  }
}
