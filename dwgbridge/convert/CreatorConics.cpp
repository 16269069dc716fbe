// Conics: the circle, the arc and the ellipse.
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"

#include "base/KvConstants.h"

#include "afx/core/afxhost.h"
#include "afx/core/afxstr.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdError.h"

#include <cmath>
#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

constexpr double kFullTurn = KvConst::kTwoPi;
constexpr double kMinRatio = 1e-6;
constexpr double kMinSweep = 1e-6;
constexpr double kSliverSweep = 1.1e-6;

//! `angle` moved by whole turns to within half a turn of `reference`.
double sameTurn(double angle, double reference) {
  return angle + kFullTurn * std::round((reference - angle) / kFullTurn);
}

// The kit keeps an ellipse's ends as parameters of its parametric form (the values of the file); the
// program keeps them as angles from the major axis. They share their quadrant, so each stays in the turn
// of the other.
double parameterToAngle(double parameter, double ratio) {
  return sameTurn(std::atan2(ratio * std::sin(parameter), std::cos(parameter)), parameter);
}

double angleToParameter(double angle, double ratio) {
  return sameTurn(std::atan2(std::sin(angle) / ratio, std::cos(angle)), angle);
}

//! The ellipse as the kit accepts it: a ratio in (0, 1] (else the axes swap), the end after the start
//! and a sweep of at least a sliver; the ends as the kit's parameters.
struct KitEllipse {
  KcGeVector3d majorAxis;
  double ratio;
  double startAngle;
  double endAngle;
};

KitEllipse kitEllipse(const KcDbEllipse& ellipse) {
  KitEllipse out{ellipse.majorAxis(), ellipse.radiusRatio(), ellipse.startAngle(), ellipse.endAngle()};
  if (out.ratio < kMinRatio || out.ratio > 1.0) {
    out.ratio = 1.0 / out.ratio;
    out.majorAxis = ellipse.minorAxis();
    out.startAngle -= KvConst::kHalfPi;
    out.endAngle -= KvConst::kHalfPi;
  }
  if (out.endAngle < out.startAngle) {
    out.endAngle += kFullTurn;
  }
  if (out.endAngle - out.startAngle < kMinSweep) {
    out.endAngle = out.startAngle + kSliverSweep;
  }
  const bool full = out.endAngle - out.startAngle >= kFullTurn - kMinSweep;
  out.startAngle = angleToParameter(out.startAngle, out.ratio);
  out.endAngle = full ? out.startAngle + kFullTurn : angleToParameter(out.endAngle, out.ratio);
  if (out.endAngle <= out.startAngle) {
    out.endAngle += kFullTurn;
  }
  return out;
}

}  // namespace

KcDbEntity* CreatorOdDbCircle::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbCirclePtr source(static_cast<const OdRxObject*>(entity));
  auto circle = MakeConverted<KcDbCircle>(kc(source->center()), KcGeVector3d::kZAxis, source->radius());
  circle->setNormal(kc(source->normal()));
  circle->setThickness(source->thickness());
  ReadEntityDataOd2Kv(circle.get(), entity, record, false, false);
  return circle.release();
}

OdDbEntityPtr CreatorOdDbCircle::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  KcDbCircle* source = KcDbCircle::cast(entity);
  circle->setCenter(od(source->center()));
  circle->setRadius(source->radius());
  circle->setNormal(od(entity->normal()));
  circle->setThickness(entity->thickness());
  ReadEntityDataKv2Od(circle.get(), entity, owner, true, true);
  return circle;
}

KcDbEntity* CreatorOdDbArc::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbArcPtr source(static_cast<const OdRxObject*>(entity));
  auto arc = MakeConverted<KcDbArc>(kc(source->center()), KcGeVector3d::kZAxis, source->radius(), source->startAngle(),
                                    source->endAngle());
  arc->setNormal(kc(source->normal()));
  arc->setThickness(source->thickness());
  ReadEntityDataOd2Kv(arc.get(), entity, record, false, false);
  return arc.release();
}

OdDbEntityPtr CreatorOdDbArc::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbArcPtr arc = OdDbArc::createObject();
  KcDbArc* source = KcDbArc::cast(entity);
  arc->setCenter(od(source->center()));
  arc->setRadius(source->radius());
  arc->setStartAngle(source->startAngle());
  arc->setEndAngle(source->endAngle());
  arc->setNormal(od(entity->normal()));
  arc->setThickness(entity->thickness());
  ReadEntityDataKv2Od(arc.get(), entity, owner, true, true);
  return arc;
}

KcDbEntity* CreatorOdEllipse::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbEllipsePtr source(static_cast<const OdRxObject*>(entity));
  const bool closed = source->isClosed();
  const double ratio = source->radiusRatio();
  auto ellipse = MakeConverted<KcDbEllipse>(kc(source->center()), kc(source->normal()), kc(source->majorAxis()), ratio,
                                            closed ? 0.0 : parameterToAngle(source->startAngle(), ratio),
                                            closed ? kFullTurn : parameterToAngle(source->endAngle(), ratio));
  ellipse->setNormal(kc(source->normal()));
  ReadEntityDataOd2Kv(ellipse.get(), entity, record, false, false);
  return ellipse.release();
}

OdDbEntityPtr CreatorOdEllipse::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  KcDbEllipse* source = KcDbEllipse::cast(entity);
  const KitEllipse shape = kitEllipse(*source);
  try {
    ellipse->set(od(source->center()), od(source->normal()), od(shape.majorAxis), shape.ratio, shape.startAngle,
                 shape.endAngle);
  } catch (const OdError& error) {
    CString message;
    message.Format(u"Error: %s", error.description().c_str());
    AfxOutputDebugString(message);
  } catch (...) {
    AfxOutputDebugString(u"CreatorOdEllipse::GetOdEntity set error");
  }
  ReadEntityDataKv2Od(ellipse.get(), entity, owner, true, true);
  return ellipse;
}
