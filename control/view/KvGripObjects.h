// The grips' temporary display objects: a grip (a filled square at one grip point of an entity),
// the green mark of the grip under the cursor and the red mark of the grip being stretched, and
// the square they share: its size for a display and its painting.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxwintypes.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvTempDisplayObject.h"

class KvDisplay;
class KvDocBase;

namespace KvGripSquare {

//! The document uses the alternate interaction style (the process value without a control document).
TARVO52_API bool IsAlternate(KvDocBase* doc);
//! The grip size of `display` (its view's, else the kernel's), 0.8 of it in the alternate style.
TARVO52_API int Size(KvDisplay* display);
//! The square of side about `size` around the device pixel of the drawing point.
TARVO52_API RECT Around(KvDisplay* display, const KcGePoint3d& point, int size);
//! Fills the square and outlines it in RGB(91, 91, 91): top, right, bottom, left.
TARVO52_API void Paint(CDC* dc, const RECT& square, COLORREF fill);
//! `pixel` lies in `square` (left and top inclusive, right and bottom exclusive).
TARVO52_API bool Contains(const RECT& square, const POINT& pixel);

}  // namespace KvGripSquare

class TARVO52_API KvGripObject : public KvTempDisplayObject {
 public:
  KvGripObject() = default;
  KvGripObject(const KcGePoint3d& point, const KcDbObjectId& entity, int index);
  ~KvGripObject() override;
  KvDynCreate* GetRuntimeClass() const override;
  //! The same point in x and y, the same entity and index.
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;

  KcGePoint3d Point() const { return KcGePoint3d(m_x, m_y, m_z); }

  static KvDynCreate classKvGripObject;

  double m_x = 0.0;
  double m_y = 0.0;
  double m_z = 0.0;
  KcDbObjectId m_entity;
  int m_nIndex = 0;
};

//! The green mark of the grip under the cursor.
class TARVO52_API KvGripEditFocusObject : public KvTempDisplayObject {
 public:
  explicit KvGripEditFocusObject(const KvGripObject& grip);
  ~KvGripEditFocusObject() override;
  KvDynCreate* GetRuntimeClass() const override;
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;

  static KvDynCreate classKvGripEditFocusObject;

  KvGripObject m_grip;
};

//! The red mark of the hot grip while it is stretched.
class TARVO52_API KvGripEdittingFocusObject : public KvTempDisplayObject {
 public:
  KvGripEdittingFocusObject(const KcGePoint3d& point, KvDocBase* doc) : m_point(point), m_pDoc(doc) {}
  ~KvGripEdittingFocusObject() override;
  KvDynCreate* GetRuntimeClass() const override;
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;

  static KvDynCreate classKvGripEdittingFocusObject;

  KcGePoint3d m_point;
  KvDocBase* m_pDoc;
};
