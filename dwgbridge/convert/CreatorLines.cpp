// Straight lines: the line, the construction line and the ray.
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXline.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbLine.h"
#include "kit/OdError.h"

#include <memory>

using kvconvert::kc;
using kvconvert::od;

KcDbEntity* CreatorLine::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbLinePtr source(static_cast<const OdRxObject*>(entity));
  auto line = MakeConverted<KcDbLine>(kc(source->startPoint()), kc(source->endPoint()));
  line->setNormal(kc(source->normal()));
  line->setThickness(source->thickness());
  ReadEntityDataOd2Kv(line.get(), entity, record, false, false);
  return line.release();
}

OdDbEntityPtr CreatorLine::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbLinePtr line = OdDbLine::createObject();
  KcDbLine* source = KcDbLine::cast(entity);
  line->setStartPoint(od(source->startPoint()));
  line->setEndPoint(od(source->endPoint()));
  line->setNormal(od(entity->normal()));
  line->setThickness(entity->thickness());
  ReadEntityDataKv2Od(line.get(), entity, owner, true, true);
  return line;
}

KcDbEntity* CreatorXLine::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbXlinePtr source(static_cast<const OdRxObject*>(entity));
  auto xline = MakeConverted<KcDbXline>();
  xline->setBasePoint(kc(source->basePoint()));
  xline->setUnitDir(kc(source->unitDir()));
  ReadEntityDataOd2Kv(xline.get(), entity, record, false, false);
  return xline.release();
}

OdDbEntityPtr CreatorXLine::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbXlinePtr xline = OdDbXline::createObject();
  KcDbXline* source = KcDbXline::cast(entity);
  try {
    xline->setBasePoint(od(source->basePoint()));
    xline->setUnitDir(od(source->unitDir()));
  } catch (const OdError&) {
    AfxOutputDebugString(u"CreatorXLine::GetOdEntity  error");
  }
  ReadEntityDataKv2Od(xline.get(), entity, owner, true, true);
  return xline;
}

KcDbEntity* CreatorRay::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbRayPtr source(static_cast<const OdRxObject*>(entity));
  auto ray = MakeConverted<KcDbRay>();
  ray->setBasePoint(kc(source->basePoint()));
  ray->setUnitDir(kc(source->unitDir()));
  ReadEntityDataOd2Kv(ray.get(), entity, record, false, false);
  return ray.release();
}

OdDbEntityPtr CreatorRay::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbRayPtr ray = OdDbRay::createObject();
  KcDbRay* source = KcDbRay::cast(entity);
  ray->setBasePoint(od(source->basePoint()));
  ray->setUnitDir(od(source->unitDir()));
  ReadEntityDataKv2Od(ray.get(), entity, owner, true, true);
  return ray;
}
