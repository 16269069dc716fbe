// DrawerContainers: the definitions of what DrawerContainers.h declares (described there).
#include "plugins/showcase/DrawerContainers.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KcApDocument.h"

namespace {

//! The control that shows the document's drawing; null when none does (yet).
COcxDlg* ControlOf(KcApDocument* document) {
  KcDbDatabase* database = document != nullptr ? document->database() : nullptr;
  return database != nullptr ? Tarvo::GetOcxHandleFormDatabase(database) : nullptr;
}

// Made at the load message and freed at the unload message only: a pinned module's static destruction
// at process exit must not reach a document manager that is already gone.
CDrawFixRectContainer* g_fixRects = nullptr;
CDrawFlagContainer* g_flags = nullptr;

}  // namespace

CDrawFixRectContainer::~CDrawFixRectContainer() { withdraw(); }

CDrawFixRect* CDrawFixRectContainer::createData(KcApDocument* document) {
  COcxDlg* control = ControlOf(document);
  return control != nullptr ? new CDrawFixRect(control) : nullptr;
}

void CDrawFixRectContainer::destroyData(CDrawFixRect* drawer) { delete drawer; }

CDrawFlagContainer::~CDrawFlagContainer() { withdraw(); }

CDrawFlag* CDrawFlagContainer::createData(KcApDocument* document) {
  COcxDlg* control = ControlOf(document);
  return control != nullptr ? new CDrawFlag(control) : nullptr;
}

void CDrawFlagContainer::destroyData(CDrawFlag* drawer) {
  if (drawer != nullptr) {
    drawer->Unregister();
  }
  delete drawer;
}

namespace Showcase {

void OpenDrawers() {
  if (g_fixRects != nullptr) {
    return;
  }
  g_fixRects = new CDrawFixRectContainer();
  g_flags = new CDrawFlagContainer();
  CDrawFlag::ResetCounter();
}

void CloseDrawers() {
  delete g_flags;
  g_flags = nullptr;
  delete g_fixRects;
  g_fixRects = nullptr;
}

CDrawFixRectContainer* FixRectContainer() { return g_fixRects; }

CDrawFlagContainer* FlagContainer() { return g_flags; }

}  // namespace Showcase
