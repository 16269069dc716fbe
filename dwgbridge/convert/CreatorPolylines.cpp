// Polylines: the lightweight polyline both ways (writing every program polyline as the kit class its type
// asks), and the kit's 2D and 3D polylines into program polylines of type 1 and 2.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvResBufConvert.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvMath.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdError.h"
#include "kit/OdGeExtents3d.h"
#include "kit/OdStaticRxObject.h"

#include <cmath>
#include <memory>
#include <vector>

using kvconvert::kc;
using kvconvert::od;

namespace {

using PolylineType = KcDbPolyline::PolylineType;

void addVerticesOd2Kv(KcDbPolyline* polyline, const OdDbPolyline* source, double elevation) {
  const bool ownWidths = source->hasWidth();
  if (!ownWidths) {
    polyline->setConstantWidth(source->getConstantWidth());
  }
  for (unsigned int i = 0; i < source->numVerts(); ++i) {
    OdGePoint2d point;
    source->getPointAt(i, point);
    double startWidth = -1.0;
    double endWidth = -1.0;
    if (ownWidths) {
      source->getWidthsAt(i, startWidth, endWidth);
      if (!(startWidth > 0.0) && !(endWidth > 0.0)) {
        startWidth = endWidth = -1.0;
      }
    }
    polyline->addVertexAt(KcGePoint3d(point.x, point.y, elevation), source->getBulgeAt(i), startWidth, endWidth);
  }
}

double distanceXY(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

//! A kit normal of -Z stays only when the program's extents and the kit's do not start at the same
//! corner; otherwise it becomes +Z with the bulges negated. Any other normal becomes +Z.
void settleNormal(KcDbPolyline* polyline, const OdDbPolyline* source) {
  polyline->setNormal(kc(source->normal()));
  KcGeVector3d normal = polyline->normal();
  if (std::fabs(normal.z + 1.0) > KvBase::kDblEpsilon) {
    polyline->setNormal(KcGeVector3d::kZAxis);
    return;
  }
  KcDbExtents programExtents;
  OdGeExtents3d kitExtents;
  if (polyline->getGeomExtents(programExtents) != Kcad::eOk || source->getGeomExtents(kitExtents) != eOk) {
    return;
  }
  const double d1 = distanceXY(programExtents.minPoint(), kc(kitExtents.minPoint()));
  const double d2 = distanceXY(programExtents.minPoint(), programExtents.maxPoint());
  if (d2 * 0.5 <= d1) {
    return;
  }
  normal.z = 1.0;
  polyline->setNormal(normal);
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    double bulge = 0.0;
    polyline->getBulgeAt(i, bulge);
    if (std::fabs(bulge) > KvBase::kDblEpsilon) {
      polyline->setBulgeAt(i, -bulge);
    }
  }
}

bool hasWidth(double startWidth, double endWidth) { return startWidth > 0.0 || endWidth > 0.0; }

}  // namespace

// ---- lightweight polyline ---------------------------------------------------------------------------

KcDbPolyline* CreatorLWPLine::GetKvEntityOfType(OdDbPolyline* source, EntityCreator* creator,
                                                KcDbBlockTableRecord* record, std::int32_t type) {
  auto polyline = MakeConverted<KcDbPolyline>(static_cast<PolylineType>(type));
  polyline->setClosed(source->isClosed());
  const double elevation = source->elevation();
  polyline->setElevation(elevation);
  addVerticesOd2Kv(polyline.get(), source, elevation);
  settleNormal(polyline.get(), source);
  polyline->setThickness(source->thickness());
  creator->ReadEntityDataOd2Kv(polyline.get(), source, record, false, false);
  return polyline.release();
}

KcDbEntity* CreatorLWPLine::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbPolylinePtr source(static_cast<const OdRxObject*>(entity));
  return GetKvEntityOfType(source.get(), this, record, kLightweight);
}

void CreatorLWPLine::writeVertexXData(KcDbPolyline* polyline, unsigned int index, OdDbEntity* vertex) const {
  resbuf* chain = polyline->xDataAt(index, nullptr);
  if (!chain) {
    return;
  }
  OdResBufPtr kit = KcResBuf2OdResBuf(chain);
  if (!kit.isNull()) {
    RegisterApplications(chain);
    vertex->setXData(kit.get());
  }
  Kv::kcutRelRb(chain);
}

OdDbEntityPtr CreatorLWPLine::write3d(KcDbPolyline* polyline, OdDbBlockTableRecord* owner) {
  OdDb3dPolylinePtr kit = OdDb3dPolyline::createObject();
  polyline->isClosed() ? kit->makeClosed() : kit->makeOpen();
  // Vertices are owned objects: the polyline is put into the kit database first.
  AppendResident(kit.get(), polyline, owner);
  polyline->beginBuffer();
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    try {
      OdSmartPtr<OdDb3dPolylineVertex> vertex = OdDb3dPolylineVertex::createObject();
      KcGePoint3d point;
      polyline->getPointAt(i, point);
      vertex->setPosition(od(point));
      kit->appendVertex(vertex.get());
      writeVertexXData(polyline, i, vertex.get());
    } catch (const OdError&) {
      AfxOutputDebugString(u"OdDb3dPolylineVertex set error");
    }
  }
  polyline->endBuffer();
  return kit;
}

OdDbEntityPtr CreatorLWPLine::write2d(KcDbPolyline* polyline, OdDbBlockTableRecord* owner) {
  OdDb2dPolylinePtr kit = OdDb2dPolyline::createObject();
  polyline->isClosed() ? kit->makeClosed() : kit->makeOpen();
  kit->setElevation(polyline->elevation());
  AppendResident(kit.get(), polyline, owner);
  polyline->beginBuffer();
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    try {
      OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
      vertex->setVertexType(OdDb::k2dVertex);
      KcGePoint3d point;
      polyline->getPointAt(i, point);
      vertex->setPosition(od(point));
      double bulge = 0.0;
      if (polyline->getBulgeAt(i, bulge) != Kcad::eOk) {
        bulge = 0.0;
      }
      vertex->setBulge(bulge);
      double startWidth = 0.0;
      double endWidth = 0.0;
      if (polyline->getWidthsAt(i, startWidth, endWidth) != Kcad::eOk) {
        startWidth = endWidth = 0.0;
      }
      vertex->setStartWidth(startWidth);
      vertex->setEndWidth(endWidth);
      kit->appendVertex(vertex.get());
      writeVertexXData(polyline, i, vertex.get());
    } catch (const OdError&) {
      AfxOutputDebugString(u" OdDb2dVertex::createObject add error");
    }
  }
  polyline->endBuffer();
  return kit;
}

OdDbEntityPtr CreatorLWPLine::writeLightweight(KcDbPolyline* polyline) {
  OdDbPolylinePtr kit = OdDbPolyline::createObject();
  kit->setClosed(polyline->isClosed());
  polyline->beginBuffer();
  double elevation = polyline->elevation();
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    KcGePoint2d point;
    polyline->getPointAt(i, point);
    double startWidth = 0.0;
    double endWidth = 0.0;
    polyline->getWidthsAt(i, startWidth, endWidth);
    double bulge = 0.0;
    polyline->getBulgeAt(i, bulge);
    if (i == 0) {
      KcGePoint3d first;
      polyline->getPointAt(0, first);
      elevation = first.z;
    }
    if (!hasWidth(startWidth, endWidth)) {
      startWidth = endWidth = -1.0;
    }
    kit->addVertexAt(i, od(point), bulge, startWidth, endWidth, 0);
  }
  polyline->endBuffer();
  kit->setElevation(elevation);
  kit->setThickness(polyline->thickness());
  return kit;
}

OdDbEntityPtr CreatorLWPLine::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbPolyline* polyline = KcDbPolyline::cast(entity);
  OdDbEntityPtr kit;
  switch (static_cast<std::int32_t>(polyline->getType())) {
    case k3d:
      kit = write3d(polyline, owner);
      break;
    case k2d:
      kit = write2d(polyline, owner);
      break;
    default:
      kit = writeLightweight(polyline);
      break;
  }
  ReadEntityDataKv2Od(kit.get(), entity, owner, true, true);
  return kit;
}

// ---- heavy polylines ------------------------------------------------------------------------------

OdDbEntityPtr CreatorHeavyPolyline::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbPolyline* polyline = KcDbPolyline::cast(entity);
  OdDbPolylinePtr kit = OdDbPolyline::createObject();
  kit->setClosed(polyline->isClosed());
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    KcGePoint2d point;
    polyline->getPointAt(i, point);
    double startWidth = 0.0;
    double endWidth = 0.0;
    polyline->getWidthsAt(i, startWidth, endWidth);
    double bulge = 0.0;
    polyline->getBulgeAt(i, bulge);
    if (!hasWidth(startWidth, endWidth)) {
      startWidth = endWidth = -1.0;
    }
    kit->addVertexAt(i, od(point), bulge, startWidth, endWidth, 0);
  }
  kit->setElevation(polyline->elevation());
  kit->setNormal(od(entity->normal()));
  kit->setThickness(polyline->thickness());
  ReadEntityDataKv2Od(kit.get(), entity, owner, true, true);
  return kit;
}

namespace {

//! The 2D polyline vertex by vertex: every vertex but the spline control vertices.
KcDbPolyline* read2dVertices(EntityCreator* creator, OdDb2dPolyline* source, KcDbBlockTableRecord* record) {
  auto polyline = MakeConverted<KcDbPolyline>(static_cast<PolylineType>(CreatorLWPLine::k2d));
  polyline->setClosed(source->isClosed());
  polyline->setElevation(source->elevation());
  for (OdDbObjectIteratorPtr it = source->vertexIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get());
    if (vertex.isNull() || vertex->vertexType() == OdDb::k2dSplineCtlVertex) {
      continue;
    }
    polyline->addVertexAt(KcGePoint2d(vertex->position().x, vertex->position().y), vertex->bulge(),
                          vertex->startWidth(), vertex->endWidth());
  }
  polyline->setNormal(kc(source->normal()));
  polyline->setThickness(source->thickness());
  creator->ReadEntityDataOd2Kv(polyline.get(), source, record, false, false);
  return polyline.release();
}

//! The 2D polyline through the kit's conversion to a lightweight polyline; null when the kit refuses.
KcDbPolyline* read2dConverted(EntityCreator* creator, OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDb2dPolylinePtr source;
  try {
    source = entity->objectId().safeOpenObject(OdDb::kForWrite);
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error pPolyline = sourceId.safeOpenObject(OdDb::kForWrite);");
    return nullptr;
  }
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  if (lightweight->convertFrom(source.get(), true) != eOk) {
    return nullptr;
  }
  OdStaticRxObject<CreatorLWPLine> reader;
  reader.ShareLinks(*creator);
  KcDbPolyline* polyline = CreatorLWPLine::GetKvEntityOfType(lightweight.get(), &reader, record, CreatorLWPLine::k2d);
  creator->setAppended(reader.appended());
  return polyline;
}

}  // namespace

KcDbPolyline* CreatorOdDb2dPolyline::Read2dPolyline(EntityCreator* creator, OdDbEntity* entity,
                                                    KcDbBlockTableRecord* record) {
  OdDb2dPolylinePtr source(static_cast<const OdRxObject*>(entity));
  if (!entity->objectId().isNull()) {
    if (KcDbPolyline* converted = read2dConverted(creator, entity, record)) {
      return converted;
    }
  }
  return read2dVertices(creator, source.get(), record);
}

std::vector<resbuf*> CreatorOdDb2dPolyline::readVertexXData(OdDbEntity* entity) const {
  OdDb2dPolylinePtr source(static_cast<const OdRxObject*>(entity));
  std::vector<resbuf*> chains;
  for (OdDbObjectIteratorPtr it = source->vertexIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get());
    if (vertex.isNull() || vertex->vertexType() == OdDb::k2dSplineCtlVertex) {
      continue;
    }
    resbuf* chain = nullptr;
    try {
      OdResBufPtr kit = vertex->xData();
      chain = kit.isNull() ? nullptr : OdResBuf2KcResBuf(kit.get());
    } catch (const OdError&) {
      AfxOutputDebugString(u"Error pOdXRec->rbChain()");
    }
    chains.push_back(chain);
  }
  return chains;
}

KcDbEntity* CreatorOdDb2dPolyline::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDb2dPolylinePtr source(static_cast<const OdRxObject*>(entity));
  const double elevation = source->elevation();
  // The vertices' extended data is taken first: the kit's conversion to a lightweight polyline erases
  // the vertices it takes over.
  std::vector<resbuf*> chains;
  if (transfer()->extendedData() && !entity->objectId().isNull()) {
    chains = readVertexXData(entity);
  }
  KcDbPolyline* polyline = Read2dPolyline(this, entity, record);
  for (std::size_t k = 0; k < chains.size(); ++k) {
    if (polyline && chains[k] && k < polyline->numVerts()) {
      polyline->setXDataAt(static_cast<unsigned int>(k), chains[k]);
    }
    Kv::kcutRelRb(chains[k]);
  }
  if (!polyline) {
    return nullptr;
  }
  polyline->setElevation(elevation);
  polyline->setPointZ(elevation);
  return polyline;
}

KcDbEntity* CreatorOdDb3dPolyline::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDb3dPolylinePtr source(static_cast<const OdRxObject*>(entity));
  auto polyline = MakeConverted<KcDbPolyline>(static_cast<PolylineType>(CreatorLWPLine::k3d));
  polyline->setClosed(source->isClosed());
  for (OdDbObjectIteratorPtr it = source->vertexIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDb3dPolylineVertex> vertex;
    try {
      vertex = OdSmartPtr<OdDb3dPolylineVertex>(static_cast<const OdRxObject*>(it->entity().get()));
    } catch (const OdError&) {
      AfxOutputDebugString(u"Error pIter->entity()");
      continue;
    }
    polyline->addVertexAt(kc(vertex->position()), 0.0, -1.0, -1.0);
    if (!transfer()->extendedData()) {
      continue;
    }
    try {
      OdResBufPtr kit = vertex->xData();
      if (resbuf* chain = kit.isNull() ? nullptr : OdResBuf2KcResBuf(kit.get())) {
        polyline->setXDataAt(polyline->numVerts() - 1, chain);
        Kv::kcutRelRb(chain);
      }
    } catch (const OdError&) {
      AfxOutputDebugString(u"Error pOdXRec->rbChain()");
    }
  }
  ReadEntityDataOd2Kv(polyline.get(), entity, record, false, false);
  return polyline.release();
}
