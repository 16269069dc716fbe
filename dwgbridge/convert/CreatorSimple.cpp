// Small entities of plain values: the point, the solid and the trace, and the shape.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/more-entities/KcDbShape.h"

#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbSolid.h"

#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

//! The four corners of a kit solid or trace as a program entity of class T.
template <class T>
KvConverted<T> quadOd2Kv(OdDbSolid* source) {
  // Corners are copied index for index, because both sides number them in the same crossed order,
  // where the outline runs 0, 1, 3, 2. Corners (0,0), (4,0), (0,3), (4,3) make a 4 by 3 rectangle;
  // swapping the last two would turn it into a bow tie.
  KcGePoint3d corners[4];
  for (int i = 0; i < 4; ++i) {
    OdGePoint3d corner;
    source->getPointAt(i, corner);
    corners[i] = kc(corner);
  }
  auto quad = MakeConverted<T>(corners[0], corners[1], corners[2], corners[3]);
  quad->setNormal(kc(source->normal()));
  quad->setThickness(source->thickness());
  return quad;
}

//! The four corners of a program solid or trace into the kit entity.
template <class T>
void quadKv2Od(const T* source, OdDbSolid* target) {
  for (unsigned short i = 0; i < 4; ++i) {
    // Starting at the origin gives the corner a defined value even if getPointAt leaves it unset,
    // since its result is not looked at.
    KcGePoint3d corner = KcGePoint3d::kOrigin;
    source->getPointAt(i, corner);
    target->setPointAt(i, od(corner));
  }
  target->setNormal(od(source->normal()));
  target->setThickness(source->thickness());
}

}  // namespace

// The record may be null: convertPart passes none when the point is a piece of a proxy. The
// geometry is set before ReadEntityDataOd2Kv receives the record, and release then hands the
// finished entity to the caller.
KcDbEntity* CreatorOdDbPoint::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbPointPtr source(static_cast<const OdRxObject*>(entity));
  auto point = MakeConverted<KcDbPoint>(kc(source->position()));
  point->setEcsRotation(source->ecsRotation());
  point->setNormal(kc(source->normal()));
  point->setThickness(source->thickness());
  ReadEntityDataOd2Kv(point.get(), entity, record, false, false);
  return point.release();
}

OdDbEntityPtr CreatorOdDbPoint::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbPointPtr point = OdDbPoint::createObject();
  // The entity must be a KcDbPoint, as the cast result is used at once. Position and rotation need
  // this type, while normal and thickness are read through the base entity.
  KcDbPoint* source = KcDbPoint::cast(entity);
  point->setPosition(od(source->position()));
  point->setEcsRotation(source->ecsRotation());
  point->setNormal(od(entity->normal()));
  point->setThickness(entity->thickness());
  ReadEntityDataKv2Od(point.get(), entity, owner, true, true);
  // Unlike the proxy's GetOdEntity, this one neither appends the result nor calls setAppended
  // itself; writePart appends the entity when the flag is still false.
  return point;
}

KcDbEntity* CreatorOdDbSolid::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbSolidPtr source(static_cast<const OdRxObject*>(entity));
  KvConverted<KcDbSolid> solid = quadOd2Kv<KcDbSolid>(source.get());
  ReadEntityDataOd2Kv(solid.get(), entity, record, false, false);
  return solid.release();
}

OdDbEntityPtr CreatorOdDbSolid::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  quadKv2Od(KcDbSolid::cast(entity), solid.get());
  ReadEntityDataKv2Od(solid.get(), entity, owner, true, true);
  return solid;
}

KcDbEntity* CreatorOdDbTrace::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbTracePtr source(static_cast<const OdRxObject*>(entity));
  // The kit trace is passed as an OdDbSolid, so one helper reads both kinds, and the template
  // argument alone decides which program class comes out.
  KvConverted<KcDbTrace> trace = quadOd2Kv<KcDbTrace>(source.get());
  ReadEntityDataOd2Kv(trace.get(), entity, record, false, false);
  return trace.release();
}

OdDbEntityPtr CreatorOdDbTrace::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbTracePtr trace = OdDbTrace::createObject();
  // The source type is deduced from the cast, so the same corner loop serves KcDbTrace here and
  // KcDbSolid above.
  quadKv2Od(KcDbTrace::cast(entity), trace.get());
  ReadEntityDataKv2Od(trace.get(), entity, owner, true, true);
  return trace;
}

KcDbEntity* CreatorOdDbShape::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbShapePtr source(static_cast<const OdRxObject*>(entity));
  auto shape = MakeConverted<KcDbShape>();
  shape->setPosition(kc(source->position()));
  shape->setSize(source->size());
  shape->setName2(source->name().c_str());
  shape->setRotation(source->rotation());
  shape->setWidthFactor(source->widthFactor());
  shape->setOblique(source->oblique());
  shape->setShapeNumber(source->shapeNumber());
  // An object id means something just within its own database, so the style is mapped through the
  // transfer. The converter must therefore be bound to a transfer before it meets a shape.
  shape->setStyleId(transfer()->TextStyleIdOd2Kc(source->styleId()));
  shape->setNormal(kc(source->normal()));
  ReadEntityDataOd2Kv(shape.get(), entity, record, false, false);
  return shape.release();
}

OdDbEntityPtr CreatorOdDbShape::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbShapePtr shape = OdDbShape::createObject();
  KcDbShape* source = KcDbShape::cast(entity);
  shape->setPosition(od(source->position()));
  shape->setSize(source->size());
  shape->setRotation(source->rotation());
  shape->setWidthFactor(source->widthFactor());
  shape->setOblique(source->oblique());
  // The number selects a shape within the file its text style refers to, so number and style must
  // travel together. The name is not passed on in this direction.
  shape->setShapeNumber(source->shapeNumber());
  shape->setStyleId(transfer()->TextStyleIdKc2Od(source->styleId()));
  shape->setNormal(od(entity->normal()));
  ReadEntityDataKv2Od(shape.get(), entity, owner, true, true);
  return shape;
}
