// CTarvoFilterWinMsgObject: a host's filter of a control's view, registered with
// Tarvo::RegisterFilterWinMsg. It sees the view's window messages, the command line's key messages
// and the view's mouse events before the control's own tools do, and hears of display updates and
// of changes of the current view. Each handler answers 0 (the message goes on) unless a derived
// class overrides it; a non-zero answer takes the message away from later filters and the tools.
// The control keeps a pointer to it and never deletes it: a filter must be unregistered before it
// is destroyed.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxtypes.h"
#include "afx/core/afxwintypes.h"
#include "geometry/KcGePoint2d.h"

class COcxDlg;

class TARVO52_API CTarvoFilterWinMsgObject {
 public:
  CTarvoFilterWinMsgObject() = default;
  CTarvoFilterWinMsgObject(const CTarvoFilterWinMsgObject&) = default;
  CTarvoFilterWinMsgObject& operator=(const CTarvoFilterWinMsgObject&) = default;
  virtual ~CTarvoFilterWinMsgObject();

  //! Every message of the view window.
  virtual long OnViewMsg(MSG* message);
  //! Every message of the command-line edit.
  virtual long OnCmdEditMsg(MSG* message);
  //! The view's mouse events, with the flags and the view point as the kernel passes them on.
  virtual long OnViewLButtonDown(unsigned flags, KcGePoint2d point);
  virtual long OnViewLButtonUp(unsigned flags, KcGePoint2d point);
  virtual long OnViewMouseMove(unsigned flags, KcGePoint2d point);
  virtual long OnViewMButtonDown(unsigned flags, KcGePoint2d point);
  virtual long OnViewMButtonUp(unsigned flags, KcGePoint2d point);
  virtual long OnViewMouseWheel(unsigned flags, short delta, CPoint point);
  virtual long OnViewMButtonDblClk(unsigned flags, KcGePoint2d point);
  virtual long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point);
  virtual long OnViewRButtonDown(unsigned flags, KcGePoint2d point);
  virtual long OnViewRButtonUp(unsigned flags, KcGePoint2d point);
  //! After the view was drawn again, with the display update's two flags.
  virtual void OnUpdateDisplay(bool update, bool second);
  //! After the current view of the document changed: its centre, width and height in drawing units.
  virtual void OnViewModify(KcGePoint2d centre, double width, double height);

  //! The control served by the call in progress; outside a call, the control of the active
  //! document (null when there is none).
  COcxDlg* GetCurOcx() const;

 private:
  friend class CSetCTarvoFilterWinMsgObjectOcxVar;

  COcxDlg* m_pOcx = nullptr;
};

//! For its lifetime, the filter's current control is `control`; the previous one comes back after.
class TARVO52_API CSetCTarvoFilterWinMsgObjectOcxVar {
 public:
  CSetCTarvoFilterWinMsgObjectOcxVar(CTarvoFilterWinMsgObject* filter, COcxDlg* control);
  virtual ~CSetCTarvoFilterWinMsgObjectOcxVar();
  CSetCTarvoFilterWinMsgObjectOcxVar(const CSetCTarvoFilterWinMsgObjectOcxVar&) = delete;
  CSetCTarvoFilterWinMsgObjectOcxVar& operator=(const CSetCTarvoFilterWinMsgObjectOcxVar&) = delete;

  //! Whether a call must leave the filter's current control alone: the system is leaving (for a
  //! filter serving no control) or the document of the control it serves is closing.
  static bool IsLeaving(const CTarvoFilterWinMsgObject& filter);

 private:
  CTarvoFilterWinMsgObject* m_pFilter;
  COcxDlg* m_pPrevious;
};
