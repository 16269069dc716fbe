// The plug-in's two per-document drawer containers: the fixed rectangles (CDrawFixRectContainer) and
// the flag crosses (CDrawFlagContainer). A drawer is made for the control that shows the document's
// drawing; a document no control shows gets none yet (the functions then answer false). A document
// about to go takes its drawers off its view and frees them, flags and all.
//
// The module holds one container of each kind from its load message to its unload message
// (OpenDrawers, CloseDrawers); opening them starts the flag numbers again from 1.
#pragma once

#include "plugins/showcase/AsdkDataManager.h"
#include "plugins/showcase/CDrawFixRect.h"
#include "plugins/showcase/CDrawFlag.h"

class KcApDocument;

class CDrawFixRectContainer : public Showcase::AsdkDataManager<CDrawFixRect*> {
 public:
  CDrawFixRectContainer() = default;
  ~CDrawFixRectContainer() override;

  CDrawFixRect* createData(KcApDocument* document) override;
  void destroyData(CDrawFixRect* drawer) override;
};

class CDrawFlagContainer : public Showcase::AsdkDataManager<CDrawFlag*> {
 public:
  CDrawFlagContainer() = default;
  ~CDrawFlagContainer() override;

  CDrawFlag* createData(KcApDocument* document) override;
  void destroyData(CDrawFlag* drawer) override;
};

namespace Showcase {

//! Makes the two containers unless they exist, and starts the flag numbers again.
void OpenDrawers();
//! Frees the containers and every drawer they hold (each leaves its view).
void CloseDrawers();
//! The containers; null while they are closed.
CDrawFixRectContainer* FixRectContainer();
CDrawFlagContainer* FlagContainer();

}  // namespace Showcase
