// The host's drawings over a control's view and their display part.
#include "control/api/CTarvoDynamicDrawObject.h"

#include "control/api/COcxDlg.h"
#include "control/api/CTarvoDynamicDrawPart_p.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

KvDynamicDrawDisplayPart::KvDynamicDrawDisplayPart(std::shared_ptr<CTarvoDynamicDrawObject::Part> part)
    : m_part(std::move(part)) {
  m_part->listed = this;
}

KvDynamicDrawDisplayPart::~KvDynamicDrawDisplayPart() {
  // The display deletes its temporary objects when it goes: the hook must not reach it afterwards.
  if (m_part->listed == this) {
    m_part->listed = nullptr;
  }
}

int KvDynamicDrawDisplayPart::Draw(CDC* dc) { return m_part->drawer != nullptr ? m_part->drawer->Draw(dc) : 0; }

void CTarvoDynamicDrawObject::Part::Attach(KvDisplay* display) {
  if (listed != nullptr && listed->m_pDisplay == display) {
    return;
  }
  Detach();
  if (KvTempDisplayObjectControl* objects = KvDisplay::GetTempDisplayObjectControl(display)) {
    objects->Append(new KvDynamicDrawDisplayPart(shared_from_this()), true);
  }
}

KvDisplay* CTarvoDynamicDrawObject::Part::Detach() {
  if (listed == nullptr) {
    return nullptr;
  }
  KvDisplay* display = listed->m_pDisplay;
  if (KvTempDisplayObjectControl* objects = KvDisplay::GetTempDisplayObjectControl(display)) {
    objects->Del(listed);  // deletes it; its destructor clears `listed`
  }
  return display;
}

CTarvoDynamicDrawObject::CTarvoDynamicDrawObject(COcxDlg* control)
    : m_pControl(control), m_part(std::make_shared<Part>()) {
  m_part->drawer = this;
}

CTarvoDynamicDrawObject::CTarvoDynamicDrawObject(const CTarvoDynamicDrawObject& source)
    : m_pControl(source.m_pControl), m_part(source.m_part) {}

CTarvoDynamicDrawObject::~CTarvoDynamicDrawObject() {
  if (m_part->drawer == this) {
    m_part->drawer = nullptr;
    m_part->Detach();
  }
}

int CTarvoDynamicDrawObject::Draw(CDC* /*dc*/) { return 0; }

void CTarvoDynamicDrawObject::UpDisplay() {
  KvDocBase* doc = m_pControl != nullptr ? m_pControl->GetDocument() : nullptr;
  const KvSystemEventManager* system = Kv::SystemEventManager();
  if (doc == nullptr || doc->IsFastExit() || system->IsSuddenExitApping() || system->IsSystemDestroying()) {
    return;
  }
  KvDisplay* display = doc->DisplayHandle();
  if (display == nullptr) {
    return;
  }
  KvDisplay::InvalidateTempObjectBufer(display);
  KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, true, false, false);
}

KvDisplay* CTarvoDynamicDrawObject::GetDisplay() const {
  return m_part->listed != nullptr ? m_part->listed->m_pDisplay : nullptr;
}
