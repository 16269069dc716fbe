// The two per-document containers of the plug-in: the palettes (CObjectPropertyDialogContainer) and
// the double-click filters (CWinMsgContainer). A filter is made for the control that shows the
// document's database, not yet registered with it; it is registered once the control window has been
// made (CPESystemEventReactor) and unregistered when its document or the plug-in goes.
#pragma once

#include "plugins/inspector/AsdkDataManager.h"
#include "plugins/inspector/CObjectPropertyDialog.h"
#include "plugins/inspector/CWinMsg.h"

class KcApDocument;

class CObjectPropertyDialogContainer : public AsdkDataManager<CObjectPropertyDialog*> {
 public:
  CObjectPropertyDialogContainer() = default;
  ~CObjectPropertyDialogContainer() override;

  //! A palette for the control that shows the document's database (not its window).
  CObjectPropertyDialog* createData(KcApDocument* document) override;
  void destroyData(CObjectPropertyDialog* palette) override;
};

class CWinMsgContainer : public AsdkDataManager<CWinMsg*> {
 public:
  CWinMsgContainer() = default;
  ~CWinMsgContainer() override;

  CWinMsg* createData(KcApDocument* document) override;
  void destroyData(CWinMsg* filter) override;
};
