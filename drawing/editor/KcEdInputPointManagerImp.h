// KcEdInputPointManagerImp: the input-point manager of one application document. It hands the view's
// mouse and key events to the monitors in registration order until one takes the event, and runs the
// dynamic tooltip: when the cursor rests, the monitors (last registered first) are asked for a tooltip
// of the entities under it, and an entity with a hyperlink switches the cursor to the hyperlink cursor,
// whose next left click becomes a hyperlink click. The monitors are not owned.
#pragma once

#include "drawing/editor/KcEdInputPointManager.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <memory>
#include <vector>

class KcApDocument;
class KcEdHyperlinksCursor;
class KvDocArx;

class KVARX52_API KcEdInputPointManagerImp : public KcEdInputPointManager {
 public:
  explicit KcEdInputPointManagerImp(KcApDocument* document);
  ~KcEdInputPointManagerImp() override;
  KcEdInputPointManagerImp(const KcEdInputPointManagerImp&) = delete;
  KcEdInputPointManagerImp& operator=(const KcEdInputPointManagerImp&) = delete;

  Kcad::ErrorStatus addPointMonitor(KcEdInputPointMonitor* monitor) override;
  Kcad::ErrorStatus removePointMonitor(KcEdInputPointMonitor* monitor) override;

  // Events (points in drawing coordinates): the first non-zero answer of the monitors, else 0.
  int FireMouseMove(KcGePoint3d point);
  //! 1 at once without a kernel document; 1 after any monitor while the document closes in a hurry.
  int FireRButtonDown(KcGePoint3d point);
  //! While the hyperlink cursor holds an entity, the click is first a hyperlink click on it.
  int FireLButtonDown(KcGePoint3d point);
  int FireLButtonDblclk(KcGePoint3d point);
  int FireLButtonUp(KcGePoint3d point);
  int FireRButtonUp(KcGePoint3d point);
  int FireMButtonDown(KcGePoint3d point);
  int FireMButtonUp(KcGePoint3d point);
  int FireMButtonDblClk(KcGePoint3d point);
  int FireMouseWheel(KcGePoint3d point, short delta);
  int FireKeyDown(int key);
  int FireKeyUp(int key);
  int FireHyperlinkClick(KcDbObjectId id, KcGePoint3d point);

  // The dynamic tooltip.
  //! A mouse move no monitor took: the view's tooltip timer starts for the point.
  void OnViewMouseMoveEvent(unsigned flags, KcGePoint2d point);
  //! Before the events of each mouse move: the tooltip waits no more and the hyperlink cursor goes.
  void ReSetDynToolTip();
  //! The tooltip timer fired: when the cursor still rests where the timer was started, the entities
  //! under it go to FireShowDynToolTip.
  void DynToolTipTimeEvent();
  //! Asks the monitors, last registered first, for the tooltip of the entities; the last status.
  int FireShowDynToolTip();
  //! Shows `text` at the saved tooltip position.
  void ShowDynToolTip(const CString& text);
  //! The tooltip position := the cursor in the view's client coordinates.
  void SaveDynToolTipPos();

  KcEdHyperlinksCursor* HyperlinksCursor() const { return m_pHyperlinks.get(); }
  const KcGePoint3d& ToolTipPoint() const { return m_toolTipPoint; }
  const CPoint& ToolTipPos() const { return m_toolTipPos; }
  const std::vector<KcEdInputPointMonitor*>& Monitors() const { return m_monitors; }

 private:
  KvDocArx* KernelDoc() const;
  //! The first non-zero answer of `ask` over the monitors in registration order.
  template <class Ask>
  int FireInOrder(Ask ask) const;

  std::vector<KcEdInputPointMonitor*> m_monitors;
  KcArray<KcDbObjectId> m_toolTipIds;
  KcGePoint3d m_toolTipPoint;
  KcApDocument* m_pDocument;
  std::unique_ptr<KcEdHyperlinksCursor> m_pHyperlinks;
  CPoint m_toolTipPos{0, 0};
};
