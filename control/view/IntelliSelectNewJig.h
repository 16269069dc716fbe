// Window and crossing selection as a jig, for a click into empty space while a command waits for input
// through nested message cycles: the rubber band is a drag entity, solid with a translucent blue fill
// for a window (dragged to the right), dashed with a translucent green fill for a crossing (dragged to
// the left); the picked second corner selects through IntelliSelect::SelectWindow.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGePoint3d.h"

#include <memory>

class IntelliSelect;
class IntelliSelectNewJig;
class KvDocBase;

//! The rubber band: the screen-aligned rectangle of the two corners (world points).
class TARVO52_API IntelliSelectNewEnt : public KcDbEntity {
 public:
  IntelliSelectNewEnt(const KcGePoint3d& first, IntelliSelectNewJig* jig, KvDocBase* doc);

  //! Colour 7, the four sides (dashed for a crossing) and the translucent fill of the window.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  //! The first corner lies right of the second on the screen.
  bool IsCrossing() const;
  //! The rectangle's corners in order (first, then round), square to the view's twist.
  void Corners(KcGePoint3d corners[4]) const;

  KcGePoint3d m_first;
  KcGePoint3d m_second;
  IntelliSelectNewJig* m_pJig;
  double m_twist = 0.0;
  KvDocBase* m_pDoc;
};

class TARVO52_API IntelliSelectNewJig : public KcEdJig {
 public:
  explicit IntelliSelectNewJig(IntelliSelect* tool);
  ~IntelliSelectNewJig() override;

  //! Drags the rectangle from the tool's first corner and selects by it; false only when the active
  //! viewport record does not open (nothing selected then). A cancelled drag selects nothing.
  static bool DragWindow(IntelliSelectNewJig& jig);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

  const IntelliSelectNewEnt& RubberBand() const { return *m_pEntity; }

 private:
  std::unique_ptr<IntelliSelectNewEnt> m_pEntity;
  IntelliSelect* m_pTool;
};
