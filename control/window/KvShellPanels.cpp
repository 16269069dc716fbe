// The control windows' panels and the listener that passes the kernel's events to them.
#include "control/window/KvShellPanels.h"

#include "control/api/TarvoCallbacks_p.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/CPropertyToolBarControl.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEditorReactor.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"

#include <map>

namespace KvShellPanels {
namespace {

std::map<const COcxDlg*, Panels>& Table() {
  static std::map<const COcxDlg*, Panels> table;
  return table;
}

CPropertyToolBarControl* CombosOf(const KvDocBase* doc) { return Of(TarvoCallbacks::ControlOf(doc)).combos; }

//! The editor's selection changes and command starts for the property combos.
class CPropertyToolBarControlReactor : public KcEditorReactor {
 public:
  void selectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& selection,
                      const KcArray<KcDbObjectId>& /*previous*/, bool /*flag*/, const KcGePoint3d* /*point1*/,
                      const KcGePoint3d* /*point2*/) override {
    if (CPropertyToolBarControl* combos = CombosOf(KvDocArx::FromDatabase(database))) {
      combos->OnSelectionModified(selection);
    }
  }
  void commandWillStart(const XCHAR* /*command*/) override {
    if (CPropertyToolBarControl* combos = CombosOf(Kv::ActiveDoc())) {
      combos->OnCommandWillStart();
    }
  }
};

//! The kernel's system events for the panels of the document's control window.
class PanelsListener : public KvSystemEventReactor {
 public:
  void OcxOpenDwgFile(KvDocBase* doc) override {
    if (CPropertyToolBarControl* combos = CombosOf(doc)) {
      combos->RefreshCombos();
    }
  }
  void OcxDlgCreateComplete(KvDocBase* doc) override {
    const Panels panels = Of(TarvoCallbacks::ControlOf(doc));
    if (panels.combos != nullptr) {
      panels.combos->RefreshCombos();
    }
    if (panels.rulers != nullptr) {
      panels.rulers->UpdateRulers();
    }
    if (panels.scroll != nullptr) {
      panels.scroll->UpdateScrollBars();
    }
  }
  void DatabaseReInit(KvDocBase* doc) override {
    if (CKvDockbarManager* dock = Of(TarvoCallbacks::ControlOf(doc)).dock) {
      dock->DatabaseReInit();
    }
  }
};

//! Hooks the listener into the kernel's system events while the library is loaded.
struct ListenerLoad {
  ListenerLoad() { Kv::SystemEventManager()->RegisterReactor(&listener); }
  ~ListenerLoad() { Kv::SystemEventManager()->RemoveReactor(&listener); }
  ListenerLoad(const ListenerLoad&) = delete;
  ListenerLoad& operator=(const ListenerLoad&) = delete;
  PanelsListener listener;
};
const ListenerLoad g_listenerLoad;

}  // namespace

KcEditorReactor& PropertyToolBarReactor() {
  static CPropertyToolBarControlReactor listener;
  return listener;
}

Panels Of(const COcxDlg* control) {
  const auto found = control ? Table().find(control) : Table().end();
  return found == Table().end() ? Panels{} : found->second;
}

void Enter(const COcxDlg* control, KvRulerManager* rulers) {
  if (control != nullptr) {
    Table()[control].rulers = rulers;
  }
}

void Enter(const COcxDlg* control, KvScrollManager* scroll) {
  if (control != nullptr) {
    Table()[control].scroll = scroll;
  }
}

void Enter(const COcxDlg* control, CKvDockbarManager* dock) {
  if (control != nullptr) {
    Table()[control].dock = dock;
  }
}

void Enter(const COcxDlg* control, CPropertyToolBarControl* combos) {
  if (control != nullptr) {
    Table()[control].combos = combos;
  }
}

void Enter(const COcxDlg* control, CPropManager* properties) {
  if (control != nullptr) {
    Table()[control].properties = properties;
  }
}

void Enter(const COcxDlg* control, CToolBarManager* toolBars) {
  if (control != nullptr) {
    Table()[control].toolBars = toolBars;
  }
}

void Enter(const COcxDlg* control, CKvMenuBarManager* menuBar) {
  if (control != nullptr) {
    Table()[control].menuBar = menuBar;
  }
}

void Enter(const COcxDlg* control, KvPopMenuBarManager* popupMenus) {
  if (control != nullptr) {
    Table()[control].popupMenus = popupMenus;
  }
}

namespace {

//! Nulls `slot` when it holds `manager`; true when the slot is empty afterwards.
template <typename T>
bool Forget(T*& slot, const void* manager) {
  if (slot == manager) {
    slot = nullptr;
  }
  return slot == nullptr;
}

}  // namespace

void Leave(const void* manager) {
  for (auto it = Table().begin(); it != Table().end();) {
    Panels& p = it->second;
    bool empty = Forget(p.rulers, manager);
    empty = Forget(p.scroll, manager) && empty;
    empty = Forget(p.dock, manager) && empty;
    empty = Forget(p.combos, manager) && empty;
    empty = Forget(p.properties, manager) && empty;
    empty = Forget(p.toolBars, manager) && empty;
    empty = Forget(p.menuBar, manager) && empty;
    empty = Forget(p.popupMenus, manager) && empty;
    it = empty ? Table().erase(it) : std::next(it);
  }
}

}  // namespace KvShellPanels
