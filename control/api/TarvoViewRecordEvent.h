// IKcDbAbstractViewTableRecordCloseEventImp: told by the drawing library when a view record is closed
// after a change; when it is the current view of a control's document, the document's message
// filters hear of the view's centre x, centre y, width and height (TarvoViewHooks::viewModified)
// and then, when the host asked for it (m_viewModifyNotify), the host gets the event
// "Kv_ViewModify" with the same numbers. A close while these run tells nobody again.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbAbstractViewTableRecordCloseEvent.h"

class TARVO52_API IKcDbAbstractViewTableRecordCloseEventImp : public IKcDbAbstractViewTableRecordCloseEvent {
 public:
  void OnClose(KcDbObject* record) override;

  //! The one object of the process (handed to the drawing library at library load).
  static IKcDbAbstractViewTableRecordCloseEventImp& Instance();

 private:
  bool m_firing = false;
};
