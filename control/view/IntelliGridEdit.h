// IntelliGridEdit: the grip editor of one document. Moving the cursor onto a grip marks it green
// and holds the cursor on the grip's centre until the hand has moved it more than half a grip; a
// click on grips (or, with permanent grips on, beside them on a permanent grip) makes them hot and
// queues "GridEdit", whose body Stretch drags the hot grips and moves them to the picked point.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/view/KvGripEditDispEntity.h"

#include "geometry/KcGePoint3d.h"
#include "kernel/core/IMessage.h"

class KvGripEditFocusObject;
class KvGripObject;

class TARVO52_API IntelliGridEdit : public IIntelliCmd {
 public:
  explicit IntelliGridEdit(KvDocBase* doc) : IIntelliCmd(doc) {}
  ~IntelliGridEdit() override;

  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;

  //! The body of "GridEdit": drags the hot grips and, when a point is picked, moves each hot grip
  //! by its distance to the point; empties the hot grips. Always 0.
  int Stretch();
  //! Takes the hover mark down (a click on an extended grip does so).
  void DropHoverMark();

  const KcGePoint3d& BasePoint() const { return m_base; }
  void SetBasePoint(const KcGePoint3d& point) { m_base = point; }
  const KvHotGrips& HotGrips() const { return m_hot; }
  KvHotGrips& HotGrips() { return m_hot; }
  bool HasHoverMark() const { return m_pMark != nullptr; }
  //! The view position the cursor is held on; x is -100 when nothing holds it.
  double HeldX() const { return m_heldX; }
  double HeldY() const { return m_heldY; }

  //! The grip editor of `doc`; null without one.
  static IntelliGridEdit* Of(KvDocBase* doc);

 private:
  bool PickPermanentGrips(const KcGePoint2d& point);
  void MarkGrip(const KvGripObject& grip);
  void ResetSnap();
  void HoldCursorOn(const KcGePoint3d& point) const;
  void ApplyStretch(const KcGePoint3d& picked);
  void CancelStretch();

  KcGePoint3d m_base;
  KvGripEditFocusObject* m_pMark = nullptr;
  KvHotGrips m_hot;
  double m_driftX = 0.0;
  double m_driftY = 0.0;
  double m_heldX = -100.0;
  double m_heldY = -100.0;
};
