// Leaders and regions as proxies of their explode; multilines both ways with a display proxy.
#include "dwgbridge/convert/CreatorComplex.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvConvertedEntity.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "drawing/complex/KcDbMline.h"
#include "drawing/complex/KcDbMlineImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdStaticRxObject.h"

#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

//! The part through a temporary converter of class T bound as `creator`; null when it gives nothing.
template <class T>
KcDbEntity* convertLeaderPart(EntityCreator* creator, OdDbEntity* part) {
  OdStaticRxObject<T> temporary;
  temporary.ShareLinks(*creator);
  temporary.setRegistry(nullptr);
  temporary.setAppended(false);
  return temporary.GetKvEntity(part, nullptr);
}

}  // namespace

// ---- leader -----------------------------------------------------------------------------------------

KcDbEntity* CreatorOdDbLeader::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdSmartPtr<OdDbLeader> leader(static_cast<const OdRxObject*>(entity));
  auto made = MakeConverted<KcDbProxyEntity>();
  KeepOdEntityDataOnProxy(this, entity, made.get());
  made->GetProxyImp()->setOdOriginalClassName(entity->isA()->name().c_str());
  ReadEntityDataOd2Kv(made.get(), entity, record, false, false);
  KcDbProxyEntity* proxy = made.get();
  OdRxObjectPtrArray parts;
  leader->explode(parts);
  KvSetAllocTempObjectMaxHandle temporaryHandles(transfer() ? transfer()->database() : nullptr);
  for (unsigned int i = 0; i < parts.length(); ++i) {
    OdRxObject* object = parts[i].get();
    OdDbEntity* part = object ? OdDbEntity::cast(object) : nullptr;
    KcDbEntity* converted = nullptr;
    if (!part) {
      continue;
    }
    if (OdDbBlockReference::cast(object)) {
      converted = convertLeaderPart<CreatorOdDbBlockReference>(this, part);
    } else if (OdDbLine::cast(object)) {
      converted = convertLeaderPart<CreatorLine>(this, part);
    } else if (OdDbSolid::cast(object)) {
      converted = convertLeaderPart<CreatorOdDbSolid>(this, part);
    } else if (OdDbSpline::cast(object)) {
      // The path of a spline leader: a curve through its vertices.
      converted = convertLeaderPart<CreatorOdDbSpline>(this, part);
    }
    if (converted) {
      AddEntToKvProxy(proxy, converted);
    }
  }
  NoteProxyRead(this, entity, proxy);
  return made.release();
}

// ---- region -----------------------------------------------------------------------------------------

KcDbEntity* CreatorOdDbRegion::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdSmartPtr<OdDbRegion> region(static_cast<const OdRxObject*>(entity));
  auto made = MakeConverted<KcDbProxyEntity>();
  ReadEntityDataOd2Kv(made.get(), entity, record, false, false);
  AddOdExplodeToKvProxy(this, region.get(), made.get());
  KeepOdEntityWholeOnProxy(entity, made.get());
  NoteProxyRead(this, entity, made.get());
  return made.release();
}

// ---- multiline --------------------------------------------------------------------------------------

KcDbEntity* CreatorOdDbMline::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdSmartPtr<OdDbMline> source(static_cast<const OdRxObject*>(entity));
  auto mline = MakeConverted<KcDbMline>();
  mline->setStyle(transfer() ? transfer()->MlineStyleIdOd2Kc(source->style()) : KcDbObjectId());
  mline->setJustification(static_cast<char>(source->justification()));
  mline->setScale(source->scale());
  mline->setClosedMline(source->closedMline());
  mline->setSupressStartCaps(source->supressStartCaps());
  mline->setSupressEndCaps(source->supressEndCaps());
  for (int i = 0; i < source->numVertices(); ++i) {
    mline->appendSeg(kc(source->vertexAt(i)));
    OdMLSegmentArray kitSegments;
    source->getParametersAt(i, kitSegments);
    KcArray<KcMLSegment> segments;
    for (unsigned int e = 0; e < kitSegments.length(); ++e) {
      KcMLSegment segment;
      segment.params = new KcArray<double>();
      segment.fillParams = new KcArray<double>();
      for (unsigned int k = 0; k < kitSegments[e].m_SegParams.length(); ++k) {
        segment.params->append(kitSegments[e].m_SegParams[k]);
      }
      for (unsigned int k = 0; k < kitSegments[e].m_AreaFillParams.length(); ++k) {
        segment.fillParams->append(kitSegments[e].m_AreaFillParams[k]);
      }
      segments.append(segment);
    }
    mline->GetMlineImp()->setParametersAtEx(i, segments);  // copies the lists
    for (int e = 0; e < segments.length(); ++e) {
      delete segments[e].params;
      delete segments[e].fillParams;
    }
  }
  mline->setNormal(kc(source->normal()));
  ReadEntityDataOd2Kv(mline.get(), entity, record, false, false);
  fillDisplayProxy(entity, mline.get());
  return mline.release();
}

void CreatorOdDbMline::fillDisplayProxy(OdDbEntity* source, KcDbMline* mline) {
  const KcDbObjectId proxyId = mline->GetMlineImp()->CreateProxyEntity();
  if (proxyId.isNull()) {
    return;
  }
  KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForWrite);
  if (proxy.openStatus() != Kcad::eOk) {
    return;
  }
  try {
    OdRxObjectPtrArray parts;
    source->explode(parts);
    for (unsigned int i = 0; i < parts.length(); ++i) {
      AddOdEntityToKvProxy(this, parts[i], proxy.object());
    }
  } catch (...) {
    AfxOutputDebugString(u"Error pPolyline = AddOdEntityToKvProxy(entitySet[i],spProxy.object() )");
  }
}

OdDbEntityPtr CreatorOdDbMline::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbMline* source = KcDbMline::cast(entity);
  OdSmartPtr<OdDbMline> mline = OdDbMline::createObject();
  OdDbObjectId style = transfer()->pair(KvOptDatabase::kMlineStyles).toKit(source->style());
  if (style.isNull()) {
    style = transfer()->kitDatabase()->getCMLSTYLE();
  }
  if (!style.isNull()) {
    mline->setStyle(style);
  }
  mline->setJustification(static_cast<Mline::MlineJustification>(source->justification()));
  mline->setScale(source->scale());
  mline->setClosedMline(source->closedMline());
  mline->setSupressStartCaps(source->supressStartCaps());
  mline->setSupressEndCaps(source->supressEndCaps());
  // All vertices first: the kit gives a vertex default parameters again when the next one is appended.
  for (int i = 0; i < source->numVertices(); ++i) {
    mline->appendSeg(od(source->vertexAt(i)));
  }
  for (int i = 0; i < source->numVertices(); ++i) {
    const KcArray<KcMLSegment>* segments = nullptr;
    if (source->GetMlineImp()->getParametersAt(i, segments) != Kcad::eOk || !segments) {
      continue;
    }
    OdMLSegmentArray kitSegments;
    for (int e = 0; e < segments->length(); ++e) {
      OdMLSegment segment;
      const KcMLSegment& element = (*segments)[e];
      for (int k = 0; element.params && k < element.params->length(); ++k) {
        segment.m_SegParams.append((*element.params)[k]);
      }
      for (int k = 0; element.fillParams && k < element.fillParams->length(); ++k) {
        segment.m_AreaFillParams.append((*element.fillParams)[k]);
      }
      kitSegments.append(segment);
    }
    mline->setParametersAt(i, kitSegments);
  }
  mline->setNormal(od(entity->normal()));
  ReadEntityDataKv2Od(mline.get(), entity, owner, true, true);
  return mline;
}
