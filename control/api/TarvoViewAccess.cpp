// The control's document, display, view and drawing as the window and view members reach them.
#include "control/api/TarvoViewAccess_p.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoCallbacks_p.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

namespace TarvoViewAccess {

COcxDlg* OrCurrent(COcxDlg* control) {
  return control != nullptr ? control : TarvoCallbacks::ControlOf(Kv::ActiveDoc());
}

KvDocBase* DocumentOf(const COcxDlg* control) { return control != nullptr ? control->GetDocument() : nullptr; }

KvDisplay* DisplayOf(const COcxDlg* control) {
  const KvDocBase* doc = DocumentOf(control);
  return doc != nullptr ? doc->DisplayHandle() : nullptr;
}

KvViewData* ViewDataOf(const COcxDlg* control) {
  KvDisplay* display = DisplayOf(control);
  return display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
}

KvViewArx* ViewOf(const COcxDlg* control) {
  const KvDocBase* doc = DocumentOf(control);
  return doc != nullptr ? dynamic_cast<KvViewArx*>(doc->GetView()) : nullptr;
}

KcDbDatabase* DatabaseOf(const COcxDlg* control) {
  const auto* doc = dynamic_cast<const KvDocArx*>(DocumentOf(control));
  return doc != nullptr ? doc->DataBase() : nullptr;
}

bool IsExitingFast(const COcxDlg* control) {
  const KvDocBase* doc = DocumentOf(control);
  return doc == nullptr || doc->IsFastExit();
}

bool IsSystemLeaving() {
  const KvSystemEventManager* events = Kv::SystemEventManager();
  return events->IsSuddenExitApping() || events->IsSystemDestroying();
}

void Repaint(KvDocBase* doc, KvDisplay* display) {
  if (doc != nullptr && display != nullptr) {
    KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
}

}  // namespace TarvoViewAccess
