// Curve queries shared by the entities that answer them through a curve of the geometry library in the
// XY plane (circles, arcs, polylines): a refusal of the curve turns into eInvalidInput and leaves the
// output as it was. Internal to the drawing library.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"

#include "geometry/KcGeCurve2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

namespace KvGeCurveQuery {

Kcad::ErrorStatus startParam(const KcGeCurve2d& curve, double& param);
Kcad::ErrorStatus endParam(const KcGeCurve2d& curve, double& param);
Kcad::ErrorStatus startPoint(const KcGeCurve2d& curve, KcGePoint3d& point);
Kcad::ErrorStatus endPoint(const KcGeCurve2d& curve, KcGePoint3d& point);
Kcad::ErrorStatus pointAtParam(const KcGeCurve2d& curve, double param, KcGePoint3d& point);
Kcad::ErrorStatus paramAtPoint(const KcGeCurve2d& curve, const KcGePoint3d& point, double& param);
Kcad::ErrorStatus distAtParam(const KcGeCurve2d& curve, double param, double& dist);
Kcad::ErrorStatus paramAtDist(const KcGeCurve2d& curve, double dist, double& param);
Kcad::ErrorStatus distAtPoint(const KcGeCurve2d& curve, const KcGePoint3d& point, double& dist);
Kcad::ErrorStatus pointAtDist(const KcGeCurve2d& curve, double dist, KcGePoint3d& point);
Kcad::ErrorStatus firstDeriv(const KcGeCurve2d& curve, double param, KcGeVector3d& deriv);
Kcad::ErrorStatus firstDeriv(const KcGeCurve2d& curve, const KcGePoint3d& point, KcGeVector3d& deriv);
Kcad::ErrorStatus closestPoint(const KcGeCurve2d& curve, const KcGePoint3d& given, KcGePoint3d& closest);

}  // namespace KvGeCurveQuery
