// The aerial views' editor listener.
#include "control/view/win/TarvoDsViewerReactor.h"

#include "control/api/TarvoCallbacks_p.h"
#include "control/view/win/TarvoDsViewer.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"

// Refreshes the active document's aerial view after a command, provided the view is usable and the
// database was modified. Looking it up with Find instead of Of keeps a command from creating a
// view nobody asked for.
void TarvoDsViewerReactor::commandEnded(const XCHAR* /*command*/) {
  KvDocArx* doc = Kv::ActiveArxDoc();
  TarvoDsViewer* viewer = doc != nullptr ? TarvoDsViewer::Find(TarvoCallbacks::ControlOf(doc)) : nullptr;
  if (viewer != nullptr && viewer->IsUsable() && Kv::IsCommandModifyed(doc->DataBase())) {
    viewer->UpdateExtents();
  }
}

TarvoDsViewerReactor& TarvoDsViewerReactor::Instance() {
  static TarvoDsViewerReactor reactor;
  return reactor;
}
