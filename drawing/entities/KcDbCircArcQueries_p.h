// Curve queries shared by circles and arcs: each is asked of the geometry library's circular arc in
// the XY plane and its refusal turns into eInvalidInput. Internal to the drawing library.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

namespace KvCircArcQuery {

Kcad::ErrorStatus startPoint(const KcGeCircArc2d& arc, KcGePoint3d& point);
Kcad::ErrorStatus endPoint(const KcGeCircArc2d& arc, KcGePoint3d& point);
Kcad::ErrorStatus pointAtParam(const KcGeCircArc2d& arc, double param, KcGePoint3d& point);
Kcad::ErrorStatus paramAtPoint(const KcGeCircArc2d& arc, const KcGePoint3d& point, double& param);
Kcad::ErrorStatus distAtParam(const KcGeCircArc2d& arc, double param, double& dist);
Kcad::ErrorStatus paramAtDist(const KcGeCircArc2d& arc, double dist, double& param);
Kcad::ErrorStatus distAtPoint(const KcGeCircArc2d& arc, const KcGePoint3d& point, double& dist);
Kcad::ErrorStatus pointAtDist(const KcGeCircArc2d& arc, double dist, KcGePoint3d& point);
Kcad::ErrorStatus firstDeriv(const KcGeCircArc2d& arc, double param, KcGeVector3d& deriv);
Kcad::ErrorStatus firstDeriv(const KcGeCircArc2d& arc, const KcGePoint3d& point, KcGeVector3d& deriv);
Kcad::ErrorStatus closestPoint(const KcGeCircArc2d& arc, const KcGePoint3d& given, KcGePoint3d& closest);

}  // namespace KvCircArcQuery
