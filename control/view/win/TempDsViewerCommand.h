// TempDsViewerCommand: the temporary message command of "DsViewer": it keeps the floating
// aerial-view frame open over the control window while it runs, holds back the main view's clicks
// meanwhile, and moves the frame's marker whenever the current view record closes with changes.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbObjectReactor.h"

#include "kernel/core/KvMessageManager.h"

class CDsViewerDialog;

class TARVO52_API TempDsViewerCommand : public CTempMessageCommand, public KcDbObjectReactor {
 public:
  explicit TempDsViewerCommand(KvDocBase* doc);
  ~TempDsViewerCommand() override;

  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMButtonDblClk(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonUp(unsigned flags, KcGePoint2d point) override;
  void objectClose(const KcDbObject* dbObj) override;

  CDsViewerDialog* GetDialog() const { return m_pDialog; }

 private:
  CDsViewerDialog* m_pDialog = nullptr;
};
