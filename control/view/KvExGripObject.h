// KvExGripObject: the extended-grip frame of a display: a rectangle around the entities it holds
// (perhaps rotated by an earlier rotation drag) with handles that move, scale, stretch or rotate
// them: the centre, the corners (triangles), the edge middles (only when every entity may be
// stretched along one axis) and invisible rotation zones beyond the corners. The frame's geometry
// (handles, hit test, the transform of a handle drag) is computed here; KvExGripFocusObject is the
// green mark of the handle under the cursor.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxwintypes.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <set>
#include <vector>

class KcRxClass;
class KvDisplay;

//! One handle: its anchor in drawing coordinates, its kind (0-3 corners, 4 centre, 5-8 rotation
//! zones, 9-12 edge middles) and its offset in pixels from the anchor to where it is drawn.
struct KvExGripHandle {
  double x = 0.0;
  double y = 0.0;
  int kind = 4;
  KcGeVector3d offset;
};

//! The frame's corners: bottom-left, top-left, top-right, bottom-right.
struct KvExGripCorners {
  KcGePoint3d bl, tl, tr, br;
};

namespace KvExGripGeometry {

//! The handles of the frame for a handle distance of `distance` pixels; `stretchable` adds the edge
//! middles, `enabled` (empty: all) limits the kinds.
TARVO52_API std::vector<KvExGripHandle> Handles(const KvExGripCorners& corners, double distance, bool stretchable,
                                                const std::set<int>& enabled);
//! The polar angle in [0, 2pi) of `point` seen from the frame's centre.
TARVO52_API double AngleAt(const KvExGripCorners& corners, const KcGePoint3d& point);
//! The matrix of a drag of handle `kind` to the drag point `m`; false when none can be derived.
TARVO52_API bool ExGripTransform(int kind, const KcGePoint3d& m, const KvExGripCorners& corners, KcGeMatrix3d& out);
//! The drag point of cursor point `p` for a handle with `offset` at `unitsPerPixel`.
TARVO52_API KcGePoint3d DragPoint(const KcGePoint3d& p, const KcGeVector3d& offset, double unitsPerPixel);
//! Where the handle is drawn, in drawing coordinates.
TARVO52_API KcGePoint3d HandleCentre(const KvExGripHandle& handle, double unitsPerPixel);
//! The cursor number shown over a handle of `kind` whose anchor lies at `degrees` from the centre.
TARVO52_API int CursorNumber(int kind, double degrees);

}  // namespace KvExGripGeometry

class TARVO52_API KvExGripObject : public KvTempDisplayObject {
 public:
  KvExGripObject();
  ~KvExGripObject() override;
  KvDynCreate* GetRuntimeClass() const override;
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;

  void AddEntity(const KcDbObjectId& entity, bool recompute);
  void RemoveEntity(const KcDbObjectId& entity);
  //! Detaches the object reactor from every entity and empties the frame.
  void Clear();
  //! Measures the entities again when the frame is dirty.
  void Recompute();
  void MarkDirty() { m_bDirty = true; }
  //! The corners; false when the frame is not active.
  bool GetCorners(KvExGripCorners& corners) const;
  void SetCorners(const KvExGripCorners& corners) { m_corners = corners; }
  double AngleAt(const KcGePoint3d& point) const;
  //! False when the frame is not active.
  bool BuildHandles(std::vector<KvExGripHandle>& handles) const;
  //! The handle under the view point; false when none.
  bool HitHandle(const KcGePoint2d& point, KvExGripHandle& out) const;
  //! Transforms the frame's entities / corners by the drag of `kind` to cursor point `picked`.
  void TransformEntities(int kind, const KcGePoint3d& picked, const KcGeVector3d& offset) const;
  void TransformFrame(int kind, const KcGePoint3d& picked, const KcGeVector3d& offset);
  //! The drag's matrix; false when the frame is not active or no matrix can be derived.
  bool DragMatrix(int kind, const KcGePoint3d& picked, const KcGeVector3d& offset, KcGeMatrix3d& out) const;

  const std::set<KcDbObjectId>& Entities() const { return m_entities; }
  bool IsActive() const { return m_bActive; }
  bool IsDirty() const { return m_bDirty; }
  bool IsStretchable() const { return m_bStretchable; }
  //! The handle distance D and the handle square of this frame's display.
  double HandleDistance() const;
  int SquareSize() const;
  double UnitsPerPixel() const;

  //! The frame of `display`, or null.
  static KvExGripObject* Find(KvDisplay* display);

  static KvDynCreate classKvExGripObject;

 private:
  std::set<KcDbObjectId> m_entities;
  KvExGripCorners m_corners;
  bool m_bActive = false;
  bool m_bDirty = false;
  bool m_bStretchable = false;
  std::set<const KcRxClass*> m_stretchClasses;
};

//! The green mark of the handle under the cursor.
class TARVO52_API KvExGripFocusObject : public KvTempDisplayObject {
 public:
  KvExGripFocusObject(const KvExGripHandle& handle, const KvExGripCorners& corners, COLORREF fill)
      : m_handle(handle), m_corners(corners), m_fill(fill) {}
  ~KvExGripFocusObject() override;
  KvDynCreate* GetRuntimeClass() const override;
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;

  static KvDynCreate classKvExGripFocusObject;

  KvExGripHandle m_handle;
  KvExGripCorners m_corners;
  COLORREF m_fill;
};

//! The red mark of the handle being dragged (a mark that is never equal to another).
class TARVO52_API KvExGripEdittingFocusObject : public KvExGripFocusObject {
 public:
  KvExGripEdittingFocusObject(const KvExGripHandle& handle, const KvExGripCorners& corners);
  ~KvExGripEdittingFocusObject() override;
  KvDynCreate* GetRuntimeClass() const override;
  bool IsEqual(const KvTempDisplayObject* other) const override;

  static KvDynCreate classKvExGripEdittingFocusObject;
};

namespace KvExGripPaint {
//! Paints handle `handle` of a frame with `corners` into `dc` of `display`, filled with `fill`; the
//! rotation zones show as squares only with `zonesAsSquares`.
TARVO52_API void Handle(CDC* dc, KvDisplay* display, const KvExGripHandle& handle, const KvExGripCorners& corners,
                        COLORREF fill, bool zonesAsSquares);
}  // namespace KvExGripPaint
