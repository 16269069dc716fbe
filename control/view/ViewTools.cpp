// The view-interaction tools' installation into the control.
#include "control/view/ViewTools.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoSelectionApi.h"
#include "control/api/TarvoViewHooks.h"
#include "control/commands/TarvoSysCommands.h"
#include "control/dialogs/KvDialogs.h"
#include "control/view/CKvTwinkleManager.h"
#include "control/view/IntelliSelect.h"
#include "control/view/IntelliSelectNewJig.h"
#include "control/view/IntelliSelectSysSystemEvent.h"
#include "control/view/IntelliSelectWindow.h"
#include "control/view/KvGridDraw.h"
#include "control/view/KvGripTools.h"
#include "control/view/KvViewCustomFunctions.h"
#include "control/view/KvViewWindows.h"
#include "control/view/TarvoAnimationData.h"
#include "control/view/ZoomPanTools.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocManagerReactor.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"

namespace {

//! Every new document gets its view tools and blink manager when it is made, a control document its
//! grid drawer and animation data too; they go with the document.
class DocumentTools : public KcApDocManagerReactor {
 public:
  // Kv::kcDocManager() calls this through the reactor Install adds, so documents that were open
  // before the reactor joined get no tools here.
  void documentCreated(KcApDocument* document) override {
    if (document != nullptr) {
      IntelliCmdDocData::Of(document->document());
      CKvTwinkleManager::Of(document->document());
      KvGridDraw::Of(document->document());
      TarvoAnimationData::Of(document->document());
    }
  }
  void documentToBeDestroyed(KcApDocument* document) override {
    if (document != nullptr) {
      CKvTwinkleManager::Release(document->document());
      KvViewWindows::DocumentToBeDestroyed(document->document());
      KvGridDraw::Release(document->document());
      TarvoAnimationData::Release(document->document());
    }
  }
};

//! The document manager exists once the system has started: the document reactor joins it then.
class StartWatcher : public KvSystemEventReactor {
 public:
  // At load the document manager may still be null, and Install then leaves out the document
  // reactor. This second run finds the manager and adds it; the hook assignments are only repeated
  // with the same values.
  void SystemInited() override { ViewTools::Install(); }
};

// A function-local static is made at first use, here inside the Registration constructor, so it
// exists before it is registered. Its construction also ends before that of g_registration, so it
// is destroyed later and ~Registration can still remove a live reactor. SelectionEvents follows
// the same pattern.
StartWatcher& Start() {
  static StartWatcher watcher;
  return watcher;
}

void DrawTwinkle(KvDocBase* doc, CDC* dc) {
  if (CKvTwinkleManager* manager = CKvTwinkleManager::Find(doc)) {
    manager->DrawAlwaysTwinke(dc);
  }
}

// The null control is tested before GetDocument is called; a missing control and a document
// without a grid drawer both end as a null grid, and nothing happens.
void RegenerateGrid(COcxDlg* control) {
  if (KvGridDraw* grid = control != nullptr ? KvGridDraw::Find(control->GetDocument()) : nullptr) {
    grid->TouchViewport();
  }
}

void DrawAnimation(KvDocBase* doc, KvDisplay* display, CDC* dc) {
  if (TarvoAnimationData* data = TarvoAnimationData::Find(doc)) {
    data->DrawForUpdate(display, dc);
  }
}

void AnimationBlinkTick(COcxDlg* control) {
  if (TarvoAnimationData* data = control != nullptr ? TarvoAnimationData::Find(control->GetDocument()) : nullptr) {
    data->Blink().Tick();
  }
}

bool IsTwinkleEntity(const KcDbObjectId& id, KvDocBase* doc) {
  const CKvTwinkleManager* manager = CKvTwinkleManager::Find(doc);
  return manager != nullptr && manager->IsTwinkleEnt(id);
}

IntelliSelectSysSystemEvent& SelectionEvents() {
  static IntelliSelectSysSystemEvent events;
  return events;
}

DocumentTools& Documents() {
  static DocumentTools documents;
  return documents;
}

// The manager that Documents() was last added to, not owned. It keeps repeated Install calls from
// adding the reactor twice, and it is null until a manager has been seen.
KcApDocManager* g_watched = nullptr;

// Tries the tool families in turn. On the selection path true means that a temporary command was
// handed to the document's manager and goes on after the return, while false also covers a drag
// that already ran to its end in the nested cycle.
bool StartTool(TarvoSysCommands::ViewTool tool, KvDocArx* document, const double* firstCorner) {
  if (tool == TarvoSysCommands::ViewTool::kMagnifier || tool == TarvoSysCommands::ViewTool::kAerial) {
    // These two belong to the tool windows alone, so that answer is final and the other starters
    // are not asked.
    return KvViewWindows::StartTool(tool, document);
  }
  if (KvGripTools::StartTool(tool, document)) {
    return true;
  }
  // False is not final here: a pan run in a nested cycle also returns false after it has finished.
  // It then reaches the kIntelliSelect test, fails it and returns false, so the tool is not
  // started a second time.
  if (ZoomPanTools::StartTool(tool, document, firstCorner)) {
    return true;
  }
  if (tool != TarvoSysCommands::ViewTool::kIntelliSelect || document == nullptr) {
    return false;
  }
  IntelliSelect* select = IntelliSelect::Of(document);
  if (select != nullptr && Kv::GetIsUseTmpMessageCycle() && document->IsCommandInput()) {
    // A command waits for input in a nested cycle: the rectangle is dragged there (the jig says its
    // own prompt).
    IntelliSelectNewJig jig(select);
    // The jig lives on this stack frame, so DragWindow must be finished with it when it returns.
    // No command is left running afterwards, hence the false.
    IntelliSelectNewJig::DragWindow(jig);
    return false;
  }
  CTempMessageCommandManager* commands = document->GetTempMessageCommandManager();
  if (select == nullptr || commands == nullptr) {
    return false;
  }
  // The manager is tested before the command is allocated, so an early return leaves no command
  // without a holder.
  commands->RunCmd(new IntelliSelectMessageCommand(select));
  return true;
}

// Ties installation to the lifetime of a static object: the constructor runs at load, the
// destructor at unload or exit.
struct Registration {
  Registration() { ViewTools::Install(); }
  ~Registration() {
    KvViewWindows::Uninstall();
    Kv::SystemEventManager()->RemoveReactor(&SelectionEvents());
    Kv::SystemEventManager()->RemoveReactor(&Start());
    ZoomPanTools::Uninstall();
    KvGripTools::Uninstall();
    // The stored pointer is compared with the current manager before it is used, so a manager that
    // has gone or been replaced since Install is not dereferenced.
    if (g_watched != nullptr && g_watched == Kv::kcDocManager()) {
      g_watched->removeReactor(&Documents());
    }
  }
  // A copy would run the destructor's removals a second time, so copying is ruled out.
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};
// Nothing refers to this object by name; its construction and destruction are its whole use.
// g_watched has a constant initializer, so it is already null when this constructor calls Install.
const Registration g_registration;

}  // namespace

namespace ViewTools {

IIntelliCmd* MakeTool(IntelliCmdDocData::Tool tool, KvDocBase* doc) {
  switch (tool) {
    case IntelliCmdDocData::kSelect:
      return new IntelliSelect(doc);
    default:
      // The grip tools are asked first and the zoom and pan tools only when they return null; a
      // tool unknown to both gives null to the caller.
      if (IIntelliCmd* grips = KvGripTools::MakeTool(tool, doc)) {
        return grips;
      }
      return ZoomPanTools::MakeTool(tool, doc);
  }
}

void Install() {
  IntelliCmdDocData::SetFactory(MakeTool);
  TarvoSysCommands::SetViewToolStarter(StartTool);
  Kv::SystemEventManager()->RegisterReactor(&SelectionEvents());
  Kv::SystemEventManager()->RegisterReactor(&Start());
  ZoomPanTools::Install();
  KvGripTools::Install();
  // This is a reference to the shared hook set, so each assignment takes effect at once.
  // ZoomPanTools::Install fills its own hook, viewModified, in the same set.
  TarvoViewHooks& hooks = TarvoViewHooks::Installed();
  hooks.drawTwinkle = DrawTwinkle;
  hooks.isTwinkleEntity = IsTwinkleEntity;
  KvViewWindows::Install();
  hooks.regenerateGrid = RegenerateGrid;
  hooks.registerCustomFunctions = KvViewCustomFunctions::Register;
  hooks.showDrawSettings = KvViewCustomFunctions::ShowDrawSettings;
  KvViewCustomFunctions::SetDrawSetDialog(KvShowDrawSetDialog);
  hooks.drawAnimation = DrawAnimation;
  hooks.animationBlinkTick = AnimationBlinkTick;
  TarvoAnimationData::Install();
  KcApDocManager* manager = Kv::kcDocManager();
  // Example: at load the manager is null and this is skipped; on SystemInited it is non-null while
  // g_watched is null, so the reactor is added; a third Install finds the two equal and adds
  // nothing.
  if (manager != nullptr && manager != g_watched) {
    manager->addReactor(&Documents());
    g_watched = manager;
  }
}

}  // namespace ViewTools
