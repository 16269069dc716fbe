// DrawerContainers: the definitions of what DrawerContainers.h declares (described there).
#include "plugins/showcase/DrawerContainers.h"

#include "control/api/Tarvo.h"

#include "drawing/document/KcApDocument.h"

#include <memory>

namespace {

//! The control that shows the document's drawing; null when none does (yet).
COcxDlg* ControlOf(KcApDocument* document) {
  KcDbDatabase* database = document != nullptr ? document->database() : nullptr;
  return database != nullptr ? Tarvo::GetOcxHandleFormDatabase(database) : nullptr;
}

std::unique_ptr<CDrawFixRectContainer> g_fixRects;
std::unique_ptr<CDrawFlagContainer> g_flags;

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
  g_fixRects = std::make_unique<CDrawFixRectContainer>();
  g_flags = std::make_unique<CDrawFlagContainer>();
  CDrawFlag::ResetCounter();
}

void CloseDrawers() {
  g_flags.reset();
  g_fixRects.reset();
}

CDrawFixRectContainer* FixRectContainer() { return g_fixRects.get(); }

CDrawFlagContainer* FlagContainer() { return g_flags.get(); }

}  // namespace Showcase
