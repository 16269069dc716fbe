// The rotate drag: after the base point the clones of the selection follow the pointer rotated about
// it (one clone per drawing step when step drawing is on); the angle can be typed, taken from the
// pointer, measured from a reference angle, or repeated from the last run ("C" asks for rotated
// copies, "R" for a reference angle).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

class TARVO52_API CCRotationEntitys : public KcDbJigLargeNumbersEntity {
 public:
  CCRotationEntitys(const KcArray<KcDbObjectId>& ids, bool stepDrawing, const KcGePoint3d& base);
  ~CCRotationEntitys() override;

  //! Colour 7, the rubber line and, without step drawing, every clone rotated.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  void ResetPos() override;
  //! Draws the next clone rotated; 0 at the end.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;
  int isDoSetpWorldDraw() override { return m_stepDrawing ? 1 : 0; }

  //! Moves the current point; away from the base point the angle becomes the counter-clockwise
  //! angle from the reference direction to the point.
  void SetCurrentPoint(const KcGePoint3d& point);

  double Angle() const { return m_angle; }
  void SetAngle(double angle) { m_angle = angle; }
  double ReferenceAngle() const { return m_reference; }
  void SetReferenceAngle(double angle) { m_reference = angle; }
  const KcGePoint3d& Base() const { return m_base; }
  KcGeMatrix3d Rotation() const;

 private:
  KcArray<KcDbEntity*> m_clones;
  KcGePoint3d m_base;
  KcGePoint3d m_current;
  int m_step = 0;
  double m_angle = 0.0;
  double m_reference = 0.0;
  bool m_stepDrawing;
};

class TARVO52_API CRotationEntitysJig : public KcEdJig {
 public:
  CRotationEntitysJig();
  ~CRotationEntitysJig() override;

  //! The base point (the centre of the extents with `centre`), then the angle; true with the
  //! rotation, the world base point and whether copies were asked for. With `image` the entities are
  //! hidden while they are dragged.
  static bool DragRotate(KcGePoint3d& base, CRotationEntitysJig& jig, const KcArray<KcDbObjectId>& ids,
                         KcGeMatrix3d& matrix, bool& copy, bool centre, bool stepDrawing, bool image);

  //! The angle of the last run in radians (negative: none).
  static double RememberedAngle();
  static void SetRememberedAngle(double angle);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

 private:
  CCRotationEntitys* m_pRotation = nullptr;
};
