// WindowClipping: the definitions of what WindowClipping.h declares (described there).
#include "plugins/showcase/WindowClipping.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvTextHelpers.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "geometry/KcGePlane.h"

#include <cmath>
#include <map>
#include <memory>

namespace Showcase {
namespace {

constexpr XCHAR kMeterText[] = u"正在剪切实体...";
constexpr double kParameterKeyScale = 10000.0;

struct Window {
  const KcGePoint3d& low;
  const KcGePoint3d& high;
  bool StrictlyHolds(const KcGePoint3d& p) const { return low.x < p.x && p.x < high.x && low.y < p.y && p.y < high.y; }
};

std::unique_ptr<KcDbPolyline> BorderRectangle(const KcGePoint3d& low, const KcGePoint3d& high) {
  auto border = std::make_unique<KcDbPolyline>();
  border->addVertexAt(0, KcGePoint2d(low.x, low.y), 0, -1, -1);
  border->addVertexAt(1, KcGePoint2d(low.x, high.y), 0, -1, -1);
  border->addVertexAt(2, KcGePoint2d(high.x, high.y), 0, -1, -1);
  border->addVertexAt(3, KcGePoint2d(high.x, low.y), 0, -1, -1);
  border->setClosed(true);
  return border;
}

bool MiddlePoint(const KcDbCurve& curve, KcGePoint3d& middle) {
  double start = 0;
  double end = 0;
  return curve.getStartParam(start) == Kcad::eOk && curve.getEndParam(end) == Kcad::eOk &&
         curve.getPointAtParam((start + end) / 2, middle) == Kcad::eOk;
}

void TakeLook(KcDbEntity& piece, const KcDbCurve& source) {
  piece.setLayer(source.layerId());
  piece.setColor(source.color());
  piece.setLinetype(source.linetypeId());
}

//! The spline as a polyline through its sample points with its colour, layer and linetype; null when
//! sampling gives none.
std::unique_ptr<KcDbPolyline> SplineAsPolyline(const KcDbSpline& spline) {
  KcArray<KcGePoint2d> points;
  bool flag = false;
  if (!Kv::DisperseNurbCurve(const_cast<KcDbSpline*>(&spline), points, flag) || points.isEmpty()) {
    return nullptr;
  }
  auto polyline = std::make_unique<KcDbPolyline>();
  for (int i = 0; i < points.length(); ++i) {
    polyline->addVertexAt(static_cast<unsigned>(i), points[i], 0, -1, -1);
  }
  polyline->setColor(spline.color());
  polyline->setLayer(spline.layerId());
  polyline->setLinetype(spline.linetypeId());
  polyline->setLinetypeScale(spline.linetypeScale());
  return polyline;
}

//! The split parameters by their key (parameter × 10000 cut toward zero): nearer points are one.
KcArray<double> SplitParameters(const KcDbCurve& curve, const KcArray<KcGePoint3d>& points) {
  std::map<long long, double> byKey;
  for (int i = 0; i < points.length(); ++i) {
    double parameter = 0;
    if (curve.getParamAtPoint(points[i], parameter) == Kcad::eOk) {
      byKey.emplace(static_cast<long long>(std::trunc(parameter * kParameterKeyScale)), parameter);
    }
  }
  KcArray<double> parameters;
  for (const auto& [key, parameter] : byKey) {
    parameters.append(parameter);
  }
  return parameters;
}

void KeepInsidePieces(const KcArray<void*>& pieces, const KcDbCurve& source, const Window& window,
                      std::vector<KcDbEntity*>& output) {
  for (int i = 0; i < pieces.length(); ++i) {
    auto* entity = static_cast<KcDbEntity*>(pieces[i]);
    const KcDbCurve* piece = KcDbCurve::cast(entity);
    KcGePoint3d middle;
    if (piece != nullptr && KcDbXline::cast(entity) == nullptr && MiddlePoint(*piece, middle) &&
        window.StrictlyHolds(middle)) {
      TakeLook(*entity, source);
      output.push_back(entity);
    } else {
      delete entity;
    }
  }
}

//! The block pass's work on one reference crossing the border: its pieces, clipped or whole.
void ClipExplodedReference(const KcDbBlockReference& reference, const KcDbPolyline& border, const Window& window,
                           std::vector<KcDbEntity*>& output) {
  KcArray<void*> pieces;
  if (reference.explode(pieces) != Kcad::eOk) {
    return;
  }
  for (int i = 0; i < pieces.length(); ++i) {
    std::unique_ptr<KcDbEntity> piece(static_cast<KcDbEntity*>(pieces[i]));
    if (const KcDbCurve* curve = KcDbCurve::cast(piece.get())) {
      ClipCurveToWindow(*curve, border, window.low, window.high, output);
    } else if (IsEntityInWindow(*piece, window.low, window.high)) {
      output.push_back(piece.release());
    }
  }
}

//! The object open for reading, or null; the caller closes it.
template <class T>
T* OpenForRead(const KcDbObjectId& id) {
  T* object = nullptr;
  return kcdbOpenObject(object, id, KcDb::kForRead) == Kcad::eOk ? object : nullptr;
}

void BlockPass(const std::vector<KcDbObjectId>& ids, const KcDbPolyline& border, const Window& window,
               std::vector<KcDbEntity*>& output) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KcDbBlockReference* reference = OpenForRead<KcDbBlockReference>(ids[i]);
    if (reference == nullptr) {
      continue;
    }
    Kv::kcedSetStatusBarProgressMeterPos(static_cast<int>(i));
    if (IsEntityInWindow(*reference, window.low, window.high)) {
      output.push_back(reference);  // stays open for reading: the caller closes it
      continue;
    }
    try {
      ClipExplodedReference(*reference, border, window, output);
    } catch (...) {
      reference->close();
      throw;
    }
    reference->close();
  }
}

void EntityPass(const std::vector<KcDbObjectId>& ids, const KcDbPolyline& border, const Window& window,
                std::vector<KcDbEntity*>& output) {
  const std::size_t step = ids.size() / 100;
  int position = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (step != 0 && i != 0 && i % step == 0) {
      Kv::kcedSetStatusBarProgressMeterPos(++position);
    }
    KcDbObjectPointer<KcDbCurve> curve(ids[i], KcDb::kForRead);
    if (curve.openStatus() == Kcad::eOk) {
      ClipCurveToWindow(*curve.object(), border, window.low, window.high, output);
      continue;
    }
    KcDbEntity* entity = OpenForRead<KcDbEntity>(ids[i]);
    if (entity == nullptr) {
      continue;
    }
    if (KcDbBlockReference::cast(entity) == nullptr && IsEntityInWindow(*entity, window.low, window.high)) {
      output.push_back(entity);  // stays open for reading
    } else {
      entity->close();
    }
  }
}

}  // namespace

bool IsEntityInWindow(const KcDbEntity& entity, const KcGePoint3d& low, const KcGePoint3d& high) {
  KcDbExtents extents;
  if (entity.getGeomExtents(extents) != Kcad::eOk) {
    return false;
  }
  const KcGePoint3d& a = extents.minPoint();
  const KcGePoint3d& b = extents.maxPoint();
  if (a.x > low.x && a.y > low.y && b.x < high.x && b.y < high.y) {
    return true;
  }
  return entity.isAnnotativeByXdata() && !(low.x > b.x || high.x < a.x || low.y > b.y || high.y < a.y);
}

void ClipCurveToWindow(const KcDbCurve& source, const KcDbPolyline& border, const KcGePoint3d& low,
                       const KcGePoint3d& high, std::vector<KcDbEntity*>& output) {
  std::unique_ptr<KcDbPolyline> sampled;
  if (const KcDbSpline* spline = KcDbSpline::cast(&source)) {
    sampled = SplineAsPolyline(*spline);
    if (sampled == nullptr) {
      return;
    }
  }
  const KcDbCurve& curve = sampled != nullptr ? *sampled : source;
  const Window window{low, high};
  KcArray<KcGePoint3d> points;
  curve.intersectWith(&border, KcDb::kOnBothOperands, KcGePlane::kXYPlane, points, 0, 0, 15);
  if (points.isEmpty()) {
    KcGePoint3d middle;
    if (MiddlePoint(curve, middle) && window.StrictlyHolds(middle)) {
      if (auto* copy = KcDbEntity::cast(curve.clone())) {
        TakeLook(*copy, curve);
        output.push_back(copy);
      }
    }
    return;
  }
  KcArray<void*> pieces;
  if (curve.getSplitCurves(SplitParameters(curve, points), pieces) != Kcad::eOk) {
    for (int i = 0; i < pieces.length(); ++i) {
      delete static_cast<KcDbEntity*>(pieces[i]);
    }
    return;
  }
  KeepInsidePieces(pieces, curve, window, output);
}

bool ClipEntitiesToWindow(std::vector<KcDbEntity*>& output, const std::vector<KcDbObjectId>& ids,
                          const KcGePoint3d& low, const KcGePoint3d& high, bool* failed) {
  const std::unique_ptr<KcDbPolyline> border = BorderRectangle(low, high);
  const Window window{low, high};
  try {
    Kv::kcedSetStatusBarProgressMeter(kMeterText, static_cast<int>(ids.size()));
    BlockPass(ids, *border, window, output);
    Kv::kcedSetStatusBarProgressMeter(kMeterText, 100);
    EntityPass(ids, *border, window, output);
  } catch (...) {
    Kv::kcutPrintf(u"未知错误！");
    Kv::kcedRestoreStatusBar();  // the meter does not stay behind
    if (failed != nullptr) {
      *failed = true;
    }
    return false;
  }
  Kv::kcedRestoreStatusBar();
  return !output.empty();
}

}  // namespace Showcase
