// What an entity is, by its defining points and its radius, for checking the edit commands against a
// transformation computed in the test: the shape of an entity, the shape mapped point by point, and
// comparisons of one shape or of a set of them.
#pragma once

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbRasterImage.h"

#include "geometry/KcGePoint3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shapetest {

//! What an entity is, by its defining points (in a fixed order) and its radius.
struct Shape {
  std::string kind;
  std::vector<KcGePoint3d> points;
  double radius = 0.0;
};

inline Shape ShapeOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  Shape shape;
  if (entity.openStatus() != Kcad::eOk) {
    return shape;
  }
  if (const auto* line = KcDbLine::cast(entity.object())) {
    shape = {"line", {line->startPoint(), line->endPoint()}};
  } else if (const auto* arc = KcDbArc::cast(entity.object())) {
    KcGePoint3d a, b;
    arc->getStartPoint(a);
    arc->getEndPoint(b);
    shape = {"arc", {arc->center(), a, b}, arc->radius()};
  } else if (const auto* circle = KcDbCircle::cast(entity.object())) {
    shape = {"circle", {circle->center()}, circle->radius()};
  } else if (const auto* image = KcDbRasterImage::cast(entity.object())) {
    KcGePoint3d origin;
    KcGeVector3d u, v;
    image->getOrientation(origin, u, v);
    shape = {"image", {origin, origin + u, origin + v}};
  } else if (const auto* text = KcDbMText::cast(entity.object())) {
    shape = {"mtext", {text->location()}, text->textHeight()};
  } else {
    shape.kind = "other";
  }
  return shape;
}

//! The shape mapped by `map`, radii times `factor`; a mirror (`reverses`) swaps an arc's ends.
inline Shape Mapped(const Shape& shape, const std::function<KcGePoint3d(const KcGePoint3d&)>& map, double factor,
                    bool reverses) {
  Shape out = shape;
  for (KcGePoint3d& p : out.points) {
    p = map(p);
  }
  out.radius *= factor;
  if (reverses && out.kind == "arc") {
    std::swap(out.points[1], out.points[2]);
  }
  return out;
}

inline ::testing::AssertionResult SameShape(const Shape& a, const Shape& b) {
  if (a.kind != b.kind || a.points.size() != b.points.size() || std::fabs(a.radius - b.radius) > 1e-9) {
    return ::testing::AssertionFailure() << a.kind << " r" << a.radius << " vs " << b.kind << " r" << b.radius;
  }
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    if (a.points[i].distanceTo(b.points[i]) > 1e-9) {
      return ::testing::AssertionFailure() << a.kind << " point " << i << ": " << a.points[i].x << "," << a.points[i].y
                                           << " vs " << b.points[i].x << "," << b.points[i].y;
    }
  }
  return ::testing::AssertionSuccess();
}

//! Whether every expected shape equals one of `ids`' shapes, each used once (copies come in the
//! selection's order, which the window decides).
inline ::testing::AssertionResult SameShapes(const std::vector<KcDbObjectId>& ids, std::vector<Shape> expected) {
  if (ids.size() != expected.size()) {
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << ids.size() << " entities for " << expected.size() << " shapes:";
    for (const KcDbObjectId& id : ids) {
      const Shape shape = ShapeOf(id);
      failure << " " << shape.kind;
      for (const KcGePoint3d& p : shape.points) {
        failure << " (" << p.x << "," << p.y << ")";
      }
    }
    return failure;
  }
  for (const KcDbObjectId& id : ids) {
    const Shape shape = ShapeOf(id);
    auto match = std::find_if(expected.begin(), expected.end(), [&](const Shape& e) { return SameShape(shape, e); });
    if (match == expected.end()) {
      return ::testing::AssertionFailure()
             << "no expected shape for a " << shape.kind << " at " << shape.points[0].x << "," << shape.points[0].y;
    }
    expected.erase(match);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace shapetest
