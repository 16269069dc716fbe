// KcEdInputPointMonitor: the base of the monitors a plug-in registers with a document's input-point
// manager. The manager hands each mouse and key event of the document's view to its monitors in
// turn; a non-zero answer takes the event. The tooltip slot lets a monitor give the dynamic tooltip
// of the entities under the resting cursor. Every default leaves the event alone.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"

class KVARX52_API KcEdInputPointMonitor : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcEdInputPointMonitor);

 public:
  KcEdInputPointMonitor() = default;
  ~KcEdInputPointMonitor() override;

  //! Fills `text` with the tooltip of `ids` at `point` (drawing coordinates); a non-zero status with
  //! an empty text also ends the asking.
  virtual Kcad::ErrorStatus MonitorInputPointToolTip(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& point,
                                                     CString& text);
  //! Never asked by object snap.
  virtual bool excludeFromOsnapCalculation(const KcArray<KcDbObjectId>& ids, int reserved);
  // Events with their point in drawing coordinates; non-zero takes the event.
  virtual int MouseMoveEvent(const KcGePoint3d& point);
  virtual int RButtonDownEvent(const KcGePoint3d& point);
  virtual int LButtonDownEvent(const KcGePoint3d& point);
  virtual int LButtonDblclkEvent(const KcGePoint3d& point);
  virtual int LButtonUpEvent(const KcGePoint3d& point);
  virtual int RButtonUpEvent(const KcGePoint3d& point);
  virtual int MButtonDownEvent(const KcGePoint3d& point);
  virtual int MButtonUpEvent(const KcGePoint3d& point);
  virtual int MButtonDblClkEvent(const KcGePoint3d& point);
  virtual int MouseWheel(const KcGePoint3d& point, short delta);
  virtual int KeyDown(int key);
  virtual int KeyUp(int key);
  //! A left click while the hyperlink cursor showed `id`.
  virtual int HyperlinkClickEvent(KcDbObjectId id, KcGePoint3d point);
};
