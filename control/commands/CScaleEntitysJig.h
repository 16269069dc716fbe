// The scale drag: after the base point the user types a factor or moves the pointer, whose distance
// from the base point over a reference length (a third of the selection's plan width plus height)
// gives the factor. The keyword "C" asks for scaled copies. The factor typed or dragged last is kept
// for the process and offered as the default next time.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

class TARVO52_API CScaleEntitys : public KcDbJigLargeNumbersEntity {
 public:
  CScaleEntitys(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base);
  ~CScaleEntitys() override;

  //! Colour 7 and the rubber line from the base to the current point.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  void ResetPos() override;
  //! Draws the next clone scaled about the base point (also at scale 1); 0 at the end.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;

  //! Moves the current point; away from the base point the scale becomes the distance over the
  //! reference length, at most 100000.
  void SetCurrentPoint(const KcGePoint3d& point);

  double Scale() const { return m_scale; }
  void SetScale(double scale) { m_scale = scale; }
  double ReferenceLength() const { return m_reference; }
  const KcGePoint3d& Base() const { return m_base; }

 private:
  KcArray<KcDbEntity*> m_clones;
  KcGePoint3d m_base;
  KcGePoint3d m_current;
  int m_next = 0;
  double m_reference = 1.0;
  double m_scale = 1.0;
};

class TARVO52_API CScaleEntitysJig : public KcEdJig {
 public:
  CScaleEntitysJig();
  ~CScaleEntitysJig() override;

  //! Asks for the base point and the factor; true with the scaling about the base point in `matrix`
  //! and whether copies were asked for. False when cancelled.
  static bool DragScale(KcGeMatrix3d& matrix, CScaleEntitysJig& jig, const KcArray<KcDbObjectId>& ids, bool& copy);

  //! The factor kept for the process (negative before the first).
  static double RememberedFactor();
  static void SetRememberedFactor(double factor);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

 private:
  CScaleEntitys* m_pScale = nullptr;
};
