// The object-snap markers and hints: class records, equality and the marker outlines.
#include "drawing/editor/KvOsmodeObject.h"

#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/editor/KvEditorSwitches.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"
#include "geometry/KcGeContext.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include <cmath>
#include <numbers>

KvDynCreate KvOsmodeObject::classKvOsmodeObject = {"KvOsmodeObject", sizeof(KvOsmodeObject),
                                                   nullptr,          &KvTempDisplayObject::classKvTempDisplayObject,
                                                   nullptr,          nullptr,
                                                   nullptr,          nullptr};
KvDynCreate KvTraceOsmodeObject::classKvTraceOsmodeObject = {"KvTraceOsmodeObject",
                                                             sizeof(KvTraceOsmodeObject),
                                                             nullptr,
                                                             &KvTempDisplayObject::classKvTempDisplayObject,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr};
KvDynCreate KvOsmodeTipObject::classKvOsmodeTipObject = {"KvOsmodeTipObject",
                                                         sizeof(KvOsmodeTipObject),
                                                         nullptr,
                                                         &KvTempDisplayObject::classKvTempDisplayObject,
                                                         nullptr,
                                                         nullptr,
                                                         nullptr,
                                                         nullptr};
static KV_CLASSINIT gInitOsmode(&KvOsmodeObject::classKvOsmodeObject);
static KV_CLASSINIT gInitTraceOsmode(&KvTraceOsmodeObject::classKvTraceOsmodeObject);
static KV_CLASSINIT gInitOsmodeTip(&KvOsmodeTipObject::classKvOsmodeTipObject);
static KV_CHILDCLASSINIT gChildOsmode(&KvOsmodeObject::classKvOsmodeObject,
                                      &KvTempDisplayObject::classKvTempDisplayObject);
static KV_CHILDCLASSINIT gChildTraceOsmode(&KvTraceOsmodeObject::classKvTraceOsmodeObject,
                                           &KvTempDisplayObject::classKvTempDisplayObject);
static KV_CHILDCLASSINIT gChildOsmodeTip(&KvOsmodeTipObject::classKvOsmodeTipObject,
                                         &KvTempDisplayObject::classKvTempDisplayObject);

namespace {

using Stroke = KvOsmodeMarkerShape::Stroke;
using Circle = KvOsmodeMarkerShape::Circle;

Stroke Line(std::vector<KcGePoint2d> points, int width) { return Stroke{std::move(points), width}; }

void Triangle(KvOsmodeMarkerShape& shape, double x, double y, double s) {
  const double h = 1.2 * s;
  const double r = (h / 2) / std::sin(std::numbers::pi / 3);
  const double low = y + r * std::sin(std::numbers::pi / 6);
  shape.strokes.push_back(Line({{x, y - r}, {x + h / 2, low}, {x - h / 2, low}, {x, y - r}}, 2));
}

void Node(KvOsmodeMarkerShape& shape, double x, double y, double s) {
  const double r = s / 1.3;
  const double c = s / 1.5;
  shape.circles.push_back(Circle{x - r, y - r, x + r, y + r, 1});
  shape.strokes.push_back(Line({{x - c, y - c}, {x + c, y + c}}, 1));
  shape.strokes.push_back(Line({{x - c, y + c}, {x + c, y - c}}, 1));
}

void Insertion(KvOsmodeMarkerShape& shape, double x, double y, double s) {
  const double c = s / 1.5;
  shape.strokes.push_back(Line({{x - c, y - c},
                                {x - c, y + 2},
                                {x, y + 2},
                                {x, y + c},
                                {x + c, y + c},
                                {x + c, y - 2},
                                {x, y - 2},
                                {x, y - c},
                                {x - c, y - c}},
                               2));
}

}  // namespace

KvOsmodeMarkerShape KvOsmodeMarkerShape::Of(std::int32_t kind, double x, double y, double s) {
  KvOsmodeMarkerShape shape;
  const double l = std::trunc(x - s / 2);
  const double t = std::trunc(y - s / 2);
  const double r = std::trunc(x + s / 2);
  const double b = std::trunc(y + s / 2);
  switch (kind) {
    case KvOsnapKind::kMid:
      Triangle(shape, x, y, s);
      break;
    case KvOsnapKind::kCen:
      shape.circles.push_back(Circle{l, t, r, b, 1});
      break;
    case KvOsnapKind::kNode:
      Node(shape, x, y, s);
      break;
    case KvOsnapKind::kIns:
      Insertion(shape, x, y, s);
      break;
    case KvOsnapKind::kPerp:
      shape.strokes.push_back(Line({{l, t}, {l, b}, {r, b}}, 2));
      shape.strokes.push_back(Line({{l, y}, {x, y}, {x, b}}, 2));
      break;
    case KvOsnapKind::kTan:
      shape.circles.push_back(Circle{l, t, r, b, 1});
      shape.strokes.push_back(Line({{l, t}, {r, t}}, 2));
      break;
    case KvOsnapKind::kNear:
      shape.strokes.push_back(Line({{l, t}, {r, t}}, 2));
      shape.strokes.push_back(Line({{l, b}, {r, b}}, 2));
      shape.strokes.push_back(Line({{r, t}, {l, b}}, 1));
      shape.strokes.push_back(Line({{r, b}, {l, t}}, 1));
      break;
    case KvOsnapKind::kInt:
      shape.strokes.push_back(Line({{r, t}, {l, b}}, 2));
      shape.strokes.push_back(Line({{r, b}, {l, t}}, 2));
      break;
    default:
      shape.strokes.push_back(Line({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}, 2));
      break;
  }
  return shape;
}

KvOsmodeMarkerShape KvOsmodeMarkerShape::Hint(double x, double y) {
  KvOsmodeMarkerShape shape;
  shape.strokes.push_back(Line({{x + 3, y + 3}, {x - 4, y - 4}}, 1));
  shape.strokes.push_back(Line({{x - 3, y + 3}, {x + 4, y - 4}}, 1));
  return shape;
}

bool KvOsmodeObjectBase::IsEqual(const KvTempDisplayObject* other) const {
  const auto* marker = dynamic_cast<const KvOsmodeObjectBase*>(other);
  return marker != nullptr && marker->m_marker.isEqualTo(m_marker, KcGeContext::gTol);
}

int KvOsmodeObjectBase::Draw(CDC* dc) {
  const KvOsmodeMarkerShape shape = KvOsmodeMarkerShape::Of(m_nKind, m_marker.x, m_marker.y, Kv::getOsmodeObjectSize());
  return KvEditorPlatform::DrawMarker(dc, shape, Kv::getOsmodeObjectColor()) ? 1 : 0;
}

KvDynCreate* KvOsmodeObject::GetRuntimeClass() const { return &classKvOsmodeObject; }

KvDynCreate* KvTraceOsmodeObject::GetRuntimeClass() const { return &classKvTraceOsmodeObject; }

KvDynCreate* KvOsmodeTipObject::GetRuntimeClass() const { return &classKvOsmodeTipObject; }

bool KvOsmodeTipObject::IsEqual(const KvTempDisplayObject* other) const {
  const auto* tip = dynamic_cast<const KvOsmodeTipObject*>(other);
  return tip != nullptr && tip->m_id == m_id && tip->m_nKind == m_nKind &&
         tip->m_point.isEqualTo(m_point, KcGeContext::gTol);
}

int KvOsmodeTipObject::Draw(CDC* dc) {
  const KvViewData* view = m_pDisplay != nullptr ? KvDisplay::GetViewData(m_pDisplay) : nullptr;
  if (view == nullptr) {
    return 0;
  }
  const KcGePoint2d at = view->DpointToVpoint(KcGePoint2d(m_point.x, m_point.y));
  return KvEditorPlatform::DrawMarker(dc, KvOsmodeMarkerShape::Hint(at.x, at.y), 0xffffff) ? 1 : 0;
}
