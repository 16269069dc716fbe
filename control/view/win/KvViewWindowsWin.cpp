// The view's tool windows on Windows: the facade's hooks into the embedded aerial views (display
// updates reach them through the view's display-update relay), their editor listener handed to
// start-up, and the start of the tools.
#include "control/view/KvViewWindows.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoViewHooks.h"
#include "control/view/win/TarvoDsViewer.h"
#include "control/view/win/TarvoDsViewerReactor.h"
#include "control/view/win/TempDsViewerCommand.h"
#include "control/view/win/TempMagnifyingGlassCommand.h"
#include "control/window/COcxDoc.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageManager.h"

#include "afx/win/afxwin.h"

namespace {

// Connects a control's view events to its aerial view through function pointers that Install
// places in the shared hook table. Creating a view goes through TarvoDsViewer::Of, while the other
// hooks use Find and do nothing when it returns null. StartTool is separate from the hooks: it
// runs the floating tools as temporary commands of a document. DocumentToBeDestroyed releases the
// viewer of the control that owns the document.
void CreateAerialView(COcxDlg* control, const RECT& rect, CWnd* parent) {
  if (TarvoDsViewer* viewer = TarvoDsViewer::Of(control)) {
    viewer->CreateView(parent, rect.left, rect.top, rect.right, rect.bottom);
  }
}

void HideAerialView(COcxDlg* control, bool hide) {
  if (TarvoDsViewer* viewer = TarvoDsViewer::Find(control)) {
    viewer->HideView(hide);
  }
}

void UpdateAerialView(COcxDlg* control) {
  if (TarvoDsViewer* viewer = TarvoDsViewer::Find(control)) {
    viewer->Invalidate(true);
  }
}

void MoveAerialView(COcxDlg* control, const RECT& rect) {
  if (TarvoDsViewer* viewer = TarvoDsViewer::Find(control)) {
    viewer->MoveView(rect);
  }
}

void AerialViewFollowsView(COcxDlg* control) {
  if (TarvoDsViewer* viewer = TarvoDsViewer::Find(control)) {
    viewer->UpdateViewRect();
  }
}

}  // namespace

namespace KvViewWindows {

void Install() {
  TarvoViewHooks& hooks = TarvoViewHooks::Installed();
  hooks.createAerialView = CreateAerialView;
  hooks.hideAerialView = HideAerialView;
  hooks.updateAerialView = UpdateAerialView;
  hooks.moveAerialView = MoveAerialView;
  hooks.aerialViewFollowsView = AerialViewFollowsView;
  // The table holds the address of the shared reactor instance; Install itself does not add it to
  // the editor.
  hooks.aerialViewReactor = &TarvoDsViewerReactor::Instance();
}

void Uninstall() {
  TarvoViewHooks::Installed().aerialViewReactor = nullptr;
  // The editor may be absent by now, in which case there is nothing to remove the reactor from.
  if (KcEditor* editor = Kv::kcedEditor()) {
    editor->removeReactor(&TarvoDsViewerReactor::Instance());
  }
}

bool StartTool(TarvoSysCommands::ViewTool tool, KvDocArx* document) {
  CTempMessageCommandManager* commands = document != nullptr ? document->GetTempMessageCommandManager() : nullptr;
  if (commands == nullptr) {
    return false;
  }
  if (tool == TarvoSysCommands::ViewTool::kMagnifier) {
    // The command is handed to the manager, and no pointer to it is kept here. The true result
    // says that it was handed over, not how the tool fared.
    commands->RunCmd(new TempMagnifyingGlassCommand(document));
    return true;
  }
  if (tool == TarvoSysCommands::ViewTool::kAerial) {
    commands->RunCmd(new TempDsViewerCommand(document));
    return true;
  }
  return false;
}

void DocumentToBeDestroyed(KvDocBase* doc) {
  // The cast relies on the object's dynamic type, so this has to run before the COcxDoc part of
  // the document is destroyed. Documents of other types have no owner to look up and are skipped.
  if (COcxDoc* ocx = dynamic_cast<COcxDoc*>(doc)) {
    TarvoDsViewer::Release(ocx->GetOwner());
  }
}

}  // namespace KvViewWindows
