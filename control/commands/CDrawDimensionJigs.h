// The jigs that place new dimensions: each moves its dimension's line, text or arc to the cursor and
// rebuilds the dimension's block on every sample. The dimension is not owned by the jig; the command
// appends or deletes it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGePoint3d.h"

class KcDb2LineAngularDimension;
class KcDbAlignedDimension;
class KcDbDiametricDimension;
class KcDbRadialDimension;
class KcDbRotatedDimension;

class TARVO52_API CDrawAlignedDimensionJig : public KcEdJig {
 public:
  explicit CDrawAlignedDimensionJig(KcDbAlignedDimension* dimension) : m_pDimension(dimension) {}
  //! The cursor becomes the dimension-line point.
  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KcDbAlignedDimension* m_pDimension;
};

class TARVO52_API CDrawRotatedDimensionJig : public KcEdJig {
 public:
  explicit CDrawRotatedDimensionJig(KcDbRotatedDimension* dimension) : m_pDimension(dimension) {}
  //! The cursor becomes the dimension-line point.
  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KcDbRotatedDimension* m_pDimension;
};

class TARVO52_API CDrawRadialDimensionJig : public KcEdJig {
 public:
  //! Places the dimension at the pick point at once.
  CDrawRadialDimensionJig(KcDbRadialDimension* dimension, const KcDbObjectId& entity, const KcGePoint3d& pick);
  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

  //! Centre, chord point (the arc's or circle's point closest to `p`), text at `p` and the extension
  //! arc of the picked arc or circle; false when it does not open or is neither.
  bool UpdateFromPoint(const KcGePoint3d& p);

 private:
  KcDbRadialDimension* m_pDimension;
  KcDbObjectId m_entity;
};

class TARVO52_API CDrawDiametricDimensionJig : public KcEdJig {
 public:
  //! Places the dimension at the pick point at once.
  CDrawDiametricDimensionJig(KcDbDiametricDimension* dimension, const KcDbObjectId& entity, const KcGePoint3d& pick);
  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

  //! Chord point closest to `p`, the far chord point opposite it through the centre, text at `p` and
  //! the extension arc; false when the picked entity does not open or is no arc or circle.
  bool UpdateFromPoint(const KcGePoint3d& p);

 private:
  KcDbDiametricDimension* m_pDimension;
  KcDbObjectId m_entity;
};

class TARVO52_API CDraw2LineAngularDimensionJig : public KcEdJig {
 public:
  explicit CDraw2LineAngularDimensionJig(KcDb2LineAngularDimension* dimension) : m_pDimension(dimension) {}
  //! The cursor becomes the arc point.
  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KcDb2LineAngularDimension* m_pDimension;
};
