// Splines: their NURBS data and their fit data; simplified for output, the sampled points as a polyline.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/editor/KvObjectHelpers.h"

#include "kit/OdDbPolyline.h"
#include "kit/OdDbSpline.h"

#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

constexpr double kStartTolerance = 1e-8;

//! The NURBS data of either side, in the program's arrays.
struct NurbsData {
  int degree = 3;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  KcArray<KcGePoint3d> controlPoints;
  KcArray<double> knots;
  KcArray<double> weights;
  double controlPointTolerance = kStartTolerance;
  double knotTolerance = kStartTolerance;
};

//! The fit data of either side, in the program's arrays.
struct FitData {
  KcArray<KcGePoint3d> points;
  int degree = 3;
  double tolerance = kStartTolerance;
  bool tangentsExist = false;
  KcGeVector3d startTangent = KcGeVector3d(0, 0, 0);
  KcGeVector3d endTangent = KcGeVector3d(0, 0, 0);
};

NurbsData readNurbs(const OdDbSpline* source) {
  NurbsData data;
  data.degree = 2;
  OdGePoint3dArray points;
  OdGeDoubleArray knots;
  OdGeDoubleArray weights;
  source->getNurbsData(data.degree, data.rational, data.closed, data.periodic, points, knots, weights,
                       data.controlPointTolerance, data.knotTolerance);
  for (const OdGePoint3d& point : points) {
    data.controlPoints.append(kc(point));
  }
  for (double knot : knots) {
    data.knots.append(knot);
  }
  for (double weight : weights) {
    data.weights.append(weight);
  }
  return data;
}

void readFitData(const OdDbSpline* source, KcDbSpline* spline) {
  OdGePoint3dArray points;
  FitData data;
  OdGeVector3d start;
  OdGeVector3d end;
  if (source->getFitData(points, data.degree, data.tolerance, data.tangentsExist, start, end) != eOk) {
    return;
  }
  for (const OdGePoint3d& point : points) {
    data.points.append(kc(point));
  }
  spline->setFitData(data.points, data.degree, data.tolerance, kc(start), kc(end), false, false);
}

void writeNurbs(KcDbSpline* source, OdDbSpline* spline) {
  NurbsData data;
  if (source->getNurbsData(data.degree, data.rational, data.closed, data.periodic, data.controlPoints, data.knots,
                           data.weights, data.controlPointTolerance, data.knotTolerance) != Kcad::eOk) {
    return;
  }
  OdGePoint3dArray points;
  for (int i = 0; i < data.controlPoints.length(); ++i) {
    points.append(od(data.controlPoints[i]));
  }
  OdGeDoubleArray knots;
  for (int i = 0; i < data.knots.length(); ++i) {
    knots.append(data.knots[i]);
  }
  OdGeDoubleArray weights;
  for (int i = 0; i < data.weights.length(); ++i) {
    weights.append(data.weights[i]);
  }
  spline->setNurbsData(data.degree, data.rational, data.closed, data.periodic, points, knots, weights,
                       data.controlPointTolerance, data.knotTolerance);
}

void writeFitData(KcDbSpline* source, OdDbSpline* spline) {
  FitData data;
  if (source->getFitData(data.points, data.degree, data.tolerance, data.tangentsExist, data.startTangent,
                         data.endTangent) != Kcad::eOk) {
    return;
  }
  OdGePoint3dArray points;
  for (int i = 0; i < data.points.length(); ++i) {
    points.append(od(data.points[i]));
  }
  spline->setFitData(points, data.degree, data.tolerance, od(data.startTangent), od(data.endTangent));
}

}  // namespace

KcDbEntity* CreatorOdDbSpline::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbSplinePtr source(static_cast<const OdRxObject*>(entity));
  auto spline = MakeConverted<KcDbSpline>();
  NurbsData data = readNurbs(source.get());
  spline->setNurbsData(data.degree, data.rational, data.closed, data.periodic, data.controlPoints, data.knots,
                       data.weights, data.controlPointTolerance, data.knotTolerance);
  // The program's curve forgets its fit points when it takes NURBS data, so the fit data come after
  // them, stored without rebuilding the curve.
  if (source->hasFitData()) {
    readFitData(source.get(), spline.get());
  }
  ReadEntityDataOd2Kv(spline.get(), entity, record, false, false);
  return spline.release();
}

OdDbEntityPtr CreatorOdDbSpline::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbSpline* source = KcDbSpline::cast(entity);
  if (transfer()->m_bSimplifyForOutput) {
    OdDbEntityPtr polyline = writeSampled(source, owner);
    if (!polyline.isNull()) {
      return polyline;
    }
  }
  OdDbSplinePtr spline = OdDbSpline::createObject();
  writeNurbs(source, spline.get());
  writeFitData(source, spline.get());
  ReadEntityDataKv2Od(spline.get(), entity, owner, true, true);
  return spline;
}

OdDbEntityPtr CreatorOdDbSpline::writeSampled(KcDbSpline* source, OdDbBlockTableRecord* owner) {
  KcArray<KcGePoint2d> points;
  bool flag = false;
  if (!Kv::DisperseNurbCurve(source, points, flag)) {
    return OdDbEntityPtr();
  }
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  for (int i = 0; i < points.length(); ++i) {
    polyline->addVertexAt(static_cast<unsigned int>(i), od(points[i]), 0.0, -1.0, -1.0, 0);
  }
  polyline->setNormal(od(source->normal()));
  polyline->setThickness(source->thickness());
  ReadEntityDataKv2Od(polyline.get(), source, owner, true, true);
  return polyline;
}
