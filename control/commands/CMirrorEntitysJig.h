// The mirror drag: after the first point of the mirror line the clones of the selection follow the
// pointer mirrored about the line from that point to the pointer, one clone per drawing step.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

class TARVO52_API CMirrorEntitys : public KcDbJigLargeNumbersEntity {
 public:
  CMirrorEntitys(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base);
  ~CMirrorEntitys() override;

  //! Colour 7 and the rubber line of the mirror line.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  void ResetPos() override;
  //! Draws the next clone mirrored; 0 at the end or while the line has no length.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;

  //! The mirror line (base point, current point); false when they coincide.
  bool GetMirrorLine(KcGePoint3d& first, KcGePoint3d& second) const;
  void SetCurrentPoint(const KcGePoint3d& point) { m_current = point; }

 private:
  KcArray<KcDbEntity*> m_clones;
  KcGePoint3d m_base;
  KcGePoint3d m_current;
  int m_step = 0;
};

class TARVO52_API CMirrorEntitysJig : public KcEdJig {
 public:
  CMirrorEntitysJig();
  ~CMirrorEntitysJig() override;

  //! Asks for the first point and drags the second; the mirror line in world coordinates. False
  //! when cancelled or when the second point equals the first.
  static bool DragMirror(KcGePoint3d& second, CMirrorEntitysJig& jig, const KcArray<KcDbObjectId>& ids,
                         KcGePoint3d& first);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

 private:
  CMirrorEntitys* m_pMirror = nullptr;
};
