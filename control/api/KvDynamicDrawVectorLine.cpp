// The host's temporary lines over a view.
#include "control/api/KvDynamicDrawVectorLine.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"

KvDynCreate KvDynamicDrawVectorLine::classKvDynamicDrawVectorLine = {"KvDynamicDrawVectorLine",
                                                                     sizeof(KvDynamicDrawVectorLine),
                                                                     nullptr,
                                                                     &KvTempDisplayObject::classKvTempDisplayObject,
                                                                     nullptr,
                                                                     nullptr,
                                                                     nullptr,
                                                                     nullptr};
static KV_CLASSINIT gInitVectorLine(&KvDynamicDrawVectorLine::classKvDynamicDrawVectorLine);
static KV_CHILDCLASSINIT gChildVectorLine(&KvDynamicDrawVectorLine::classKvDynamicDrawVectorLine,
                                          &KvTempDisplayObject::classKvTempDisplayObject);

KvDynCreate* KvDynamicDrawVectorLine::GetRuntimeClass() const { return &classKvDynamicDrawVectorLine; }

int KvDynamicDrawVectorLine::Draw(CDC* dc) {
  const KvViewData* view = m_pDisplay != nullptr ? KvDisplay::GetViewData(m_pDisplay) : nullptr;
  if (view == nullptr || dc == nullptr) {
    return 0;
  }
  for (const Line& line : m_lines) {
    CPen pen(PS_SOLID, 1, line.colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(view->Display_DxToVVx(line.from.x, line.from.y), view->Display_DyToVVy(line.from.x, line.from.y));
    dc->LineTo(view->Display_DxToVVx(line.to.x, line.to.y), view->Display_DyToVVy(line.to.x, line.to.y));
    dc->SelectObject(old);
  }
  return static_cast<int>(m_lines.size());
}

KvDynamicDrawVectorLine* KvDynamicDrawVectorLine::Find(KvDisplay* display) {
  KvTempDisplayObjectControl* objects = display != nullptr ? KvDisplay::GetTempDisplayObjectControl(display) : nullptr;
  return objects != nullptr ? static_cast<KvDynamicDrawVectorLine*>(objects->Get(&classKvDynamicDrawVectorLine))
                            : nullptr;
}

KvDynamicDrawVectorLine* KvDynamicDrawVectorLine::Ensure(KvDisplay* display) {
  if (KvDynamicDrawVectorLine* found = Find(display)) {
    return found;
  }
  KvTempDisplayObjectControl* objects = display != nullptr ? KvDisplay::GetTempDisplayObjectControl(display) : nullptr;
  if (objects == nullptr) {
    return nullptr;
  }
  auto* created = new KvDynamicDrawVectorLine;
  objects->Append(created);
  return created;
}
