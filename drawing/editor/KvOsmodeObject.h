// Object-snap display objects in a view's buffered temporary list: the marker of the current snap
// point (KvOsmodeObject), the marks object-snap tracking leaves on acquired points
// (KvTraceOsmodeObject) and the white hints of snap points outside the aperture (KvOsmodeTipObject).
// Markers are drawn in view pixels in the colour and size of Kv::setOsmodeObjectColor/Size; the
// outline of each kind is computed here (KvOsmodeMarkerShape) and drawn by the platform.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <cstdint>
#include <vector>

//! The snap kinds (the numbers given to KcDbEntity::getOsnapPoints) and 11 for an intersection.
namespace KvOsnapKind {
inline constexpr std::int32_t kEnd = 1;
inline constexpr std::int32_t kMid = 2;
inline constexpr std::int32_t kCen = 3;
inline constexpr std::int32_t kNode = 4;
inline constexpr std::int32_t kQuad = 5;
inline constexpr std::int32_t kIns = 7;
inline constexpr std::int32_t kPerp = 8;
inline constexpr std::int32_t kTan = 9;
inline constexpr std::int32_t kNear = 10;
inline constexpr std::int32_t kInt = 11;
}  // namespace KvOsnapKind

//! The strokes of one marker in view pixels: open polylines and circles (centre, radius), each with
//! its pen width. Drawn with solid pens and no fill.
struct KVARX52_API KvOsmodeMarkerShape {
  struct Stroke {
    std::vector<KcGePoint2d> points;
    int width = 1;
  };
  struct Circle {
    double left = 0, top = 0, right = 0, bottom = 0;
    int width = 1;
  };
  std::vector<Stroke> strokes;
  std::vector<Circle> circles;

  //! The marker of `kind` at (x, y) for a marker size of `size` pixels.
  static KvOsmodeMarkerShape Of(std::int32_t kind, double x, double y, double size);
  //! The white cross of a hint at (x, y).
  static KvOsmodeMarkerShape Hint(double x, double y);
};

//! Base of the two marker classes: positions in view coordinates.
class KVARX52_API KvOsmodeObjectBase : public KvTempDisplayObject {
 public:
  KvOsmodeObjectBase(const KcGePoint2d& marker, std::int32_t kind, const KcGePoint2d& click)
      : m_marker(marker), m_nKind(kind), m_click(click) {}
  //! The other is a marker at the same position (within the global tolerance); the kind is not compared.
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;

  //! Where the marker shows (the snap point).
  KcGePoint2d m_marker;
  std::int32_t m_nKind;
  //! The point a click takes: the snap point less the probe offset.
  KcGePoint2d m_click;
};

class KVARX52_API KvOsmodeObject : public KvOsmodeObjectBase {
 public:
  using KvOsmodeObjectBase::KvOsmodeObjectBase;
  KvDynCreate* GetRuntimeClass() const override;
  static KvDynCreate classKvOsmodeObject;
};

class KVARX52_API KvTraceOsmodeObject : public KvOsmodeObjectBase {
 public:
  using KvOsmodeObjectBase::KvOsmodeObjectBase;
  KvDynCreate* GetRuntimeClass() const override;
  static KvDynCreate classKvTraceOsmodeObject;
};

//! A snap point left behind outside the aperture (drawing coordinates).
class KVARX52_API KvOsmodeTipObject : public KvTempDisplayObject {
 public:
  KvOsmodeTipObject(const KcDbObjectId& id, const KcGePoint3d& point, std::int32_t kind)
      : m_id(id), m_point(point), m_nKind(kind) {}
  KvDynCreate* GetRuntimeClass() const override;
  //! The other is a hint of the same entity and kind at the same point (global tolerance).
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;
  static KvDynCreate classKvOsmodeTipObject;

  KcDbObjectId m_id;
  KcGePoint3d m_point;
  std::int32_t m_nKind;
};
