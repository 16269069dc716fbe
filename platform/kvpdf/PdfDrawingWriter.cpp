// Imported shapes as entities.
#include "kvpdf/PdfDrawingWriter.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcCmColor.h"

#include <cmath>
#include <memory>

namespace {

using kvpdf::Point;
using kvpdf::Rgb;
using kvpdf::Shape;

// Builds one drawing entity for each shape and text run of an imported page and adds it to the
// model space. write opens the space, has entityOf or textOf build an entity, and hands it to
// append, which colours, adds and closes it. A unique_ptr owns the entity until the space has
// accepted it, so a refused one is freed. A null entity stands for a shape that could not be built
// and ends up as an error status.
KcGePoint3d point3(const Point& p) { return KcGePoint3d(p.x, p.y, 0.0); }

// Clamping comes before the cast, so a component outside 0 to 1 cannot wrap round. A NaN turns
// into 0, because fmax returns its other operand. For example 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t channel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0), 1.0) * 255.0));
}

KcCmColor colorOf(const Rgb& rgb) {
  KcCmColor color;
  const std::uint8_t r = channel(rgb.r), g = channel(rgb.g), b = channel(rgb.b);
  // The test uses the rounded bytes, so a near black such as 0.001 (0.255, rounded to 0) counts as
  // black too. A mid grey like 128, 128, 128 keeps its true colour.
  if ((r == g && g == b) && (r == 0 || r == 255)) {
    color.setColorIndex(256);
  } else {
    color.setRGB(r, g, b);
  }
  return color;
}

// One index reads both arrays, so shape.bulges must hold an entry for each vertex.
std::unique_ptr<KcDbEntity> polylineOf(const Shape& shape) {
  auto polyline = std::make_unique<KcDbPolyline>();
  for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
    polyline->addVertexAt(static_cast<unsigned int>(i), KcGePoint2d(shape.vertices[i].x, shape.vertices[i].y),
                          shape.bulges[i]);
  }
  polyline->setClosed(shape.closed);
  return polyline;
}

std::unique_ptr<KcDbEntity> splineOf(const Shape& shape) {
  auto spline = std::make_unique<KcDbSpline>();
  KcArray<KcGePoint3d> points;
  for (const Point& p : shape.controlPoints) {
    points.append(point3(p));
  }
  KcArray<double> knots;
  for (const double knot : shape.knots) {
    knots.append(knot);
  }
  // A cubic curve needs four more knots than control points: a single Bezier segment has 4 points
  // and 8 knots. Data the spline refuses gives null, which append reports as eInvalidInput.
  if (spline->setNurbsData(3, false, false, false, points, knots, KcArray<double>(), 0.0, 0.0) != Kcad::eOk) {
    return nullptr;
  }
  return spline;
}

std::unique_ptr<KcDbEntity> hatchOf(const Shape& shape) {
  auto hatch = std::make_unique<KcDbHatch>();
  hatch->setHatchStyle(KcDbHatch::kNormal);
  hatch->setHatchObjectType(KcDbHatch::kHatchObject);
  hatch->setPatternScale(1.0);
  hatch->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  for (const kvpdf::HatchLoop& loop : shape.loops) {
    KcArray<KcGePoint2d> vertices;
    KcArray<double> bulges;
    // The two arrays are filled in step, so loop.bulges must be as long as loop.vertices.
    for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
      vertices.append(KcGePoint2d(loop.vertices[i].x, loop.vertices[i].y));
      bulges.append(loop.bulges[i]);
    }
    // All loops get the same flags, holes included; nothing here tells an outer outline from an
    // inner one.
    hatch->appendLoop(KcDbHatch::kExternal | KcDbHatch::kPolyline, vertices, bulges);
  }
  // Evaluated after the last loop is in, so that the fill takes account of all of them.
  hatch->evaluateHatch();
  return hatch;
}

std::unique_ptr<KcDbEntity> entityOf(const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::kLine:
      return std::make_unique<KcDbLine>(point3(shape.start), point3(shape.end));
    case Shape::Kind::kArc:
      return std::make_unique<KcDbArc>(point3(shape.center), shape.radius, shape.startAngle, shape.endAngle);
    case Shape::Kind::kCircle:
      return std::make_unique<KcDbCircle>(point3(shape.center), KcGeVector3d::kZAxis, shape.radius);
    case Shape::Kind::kPolyline:
      return polylineOf(shape);
    case Shape::Kind::kSpline:
      return splineOf(shape);
    case Shape::Kind::kHatch:
      return hatchOf(shape);
  }
  // Reached when kind holds a value outside the cases above; append turns the null into an error.
  return nullptr;
}

std::unique_ptr<KcDbEntity> textOf(const kvpdf::TextRun& run) {
  // Position and alignment point alike: the text's start on its baseline.
  auto text = std::make_unique<KcDbText>(point3(run.origin), reinterpret_cast<const XCHAR*>(run.text.c_str()),
                                         KcDbObjectId(), run.height, run.rotation);
  // A factor of zero or less is ignored, and one within 1e-9 of 1 is taken as rounding noise, so
  // the entity keeps its default.
  if (run.widthFactor > 0.0 && std::abs(run.widthFactor - 1.0) > 1e-9) {
    text->setWidthFactor(run.widthFactor);
  }
  return text;
}

// Takes ownership of the entity whatever the outcome: on an early return the unique_ptr deletes
// it.
Kcad::ErrorStatus append(KcDbBlockTableRecord* space, std::unique_ptr<KcDbEntity> entity, const Rgb& color) {
  if (!entity) {
    return Kcad::eInvalidInput;
  }
  entity->setColor(colorOf(color));
  KcDbObjectId id;
  const Kcad::ErrorStatus status = space->appendAcDbEntity(id, entity.get());
  if (status != Kcad::eOk) {
    return status;
  }
  // The database owns the entity once it has been added. The unique_ptr must let go here, or it
  // would delete an object that the drawing still refers to.
  entity.release()->close();
  return Kcad::eOk;
}

}  // namespace

namespace PdfDrawingWriter {

Kcad::ErrorStatus write(KcDbDatabase* database, const kvpdf::ImportedPage& page) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForWrite);
  if (space.openStatus() != Kcad::eOk) {
    return space.openStatus();
  }
  Kcad::ErrorStatus result = Kcad::eOk;
  // Keeps the first failure: the statuses eOk, eInvalidInput, eOk leave eInvalidInput. Later items
  // are still tried, so one bad shape does not cost the rest of the page.
  const auto keep = [&result](Kcad::ErrorStatus status) {
    if (result == Kcad::eOk) {
      result = status;
    }
  };
  for (const Shape& shape : page.shapes) {
    keep(append(space.object(), entityOf(shape), shape.color));
  }
  for (const kvpdf::TextRun& run : page.texts) {
    keep(append(space.object(), textOf(run), run.color));
  }
  return result;
}

}  // namespace PdfDrawingWriter
