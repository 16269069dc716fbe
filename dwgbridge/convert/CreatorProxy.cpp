// Proxies: kit proxy entities and entities of classes the program does not have become program proxies
// that own ordinary program entities; a program proxy goes back as an anonymous block with a reference.
#include "dwgbridge/convert/CreatorProxy.h"

#include "dwgbridge/KvBridgePlatform_p.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvResBufConvert.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvConvertedEntity.h"
#include "dwgbridge/convert/KvGeValues_p.h"
#include "dwgbridge/convert/ReadProxEntityOdGi.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbEntGet.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdError.h"
#include "kit/OdGeScale3d.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxDictionary.h"
#include "kit/OdStaticRxObject.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

using kvconvert::kc;
using kvconvert::od;

namespace {

//! US English, the locale kit entities draw their numbers in.
constexpr unsigned long kUsEnglish = 1033;

//! The part through a temporary converter of class T bound as `creator`; null when it gives nothing.
template <class T>
KcDbEntity* convertPart(EntityCreator* creator, OdDbEntity* part) {
  OdStaticRxObject<T> temporary;
  temporary.ShareLinks(*creator);
  temporary.setRegistry(nullptr);
  temporary.setAppended(false);
  return temporary.GetKvEntity(part, nullptr);
}

//! True when the DXF name marks an entity of the "TCH_" family (more than the four letters, case counts).
bool isTchName(const OdString& dxfName) {
  const CString name(dxfName.c_str());
  return name.GetLength() > 4 && name.Left(4) == u"TCH_";
}

}  // namespace

// ---- shared steps ---------------------------------------------------------------------------------

KvUsEnglishLocale::KvUsEnglishLocale() : m_nSaved(KvBridgePlatform::CurrentThreadLocale()) {
  KvBridgePlatform::SetCurrentThreadLocale(kUsEnglish);
}

KvUsEnglishLocale::~KvUsEnglishLocale() { KvBridgePlatform::SetCurrentThreadLocale(m_nSaved); }

void KeepOdEntityDataOnProxy(const EntityCreator* creator, const OdDbEntity* entity, KcDbProxyEntity* proxy) {
  const KvOptDatabase* transfer = creator->transfer();
  if (!transfer || (transfer->content() & KvReadContentBits::kProxyEntityData) == 0) {
    return;
  }
  OdResBufPtr data = oddbEntGet(entity->objectId(), u"*");
  proxy->GetProxyImp()->setEntGet(OdResBuf2KcResBuf(data.get()));
}

namespace {

//! The DXF name of a kit entity: a raw entity's own, else its class's.
OdString dxfNameOf(const OdDbEntity* entity) {
  const OdDbUnsupportedEntity* raw = OdDbUnsupportedEntity::cast(entity);
  return raw ? raw->dxfName() : entity->isA()->dxfName();
}

//! The kit entity a program proxy kept whole stands for, by its DXF name: the modeller classes.
OdDbEntityPtr newKeptWhole(const CString& dxfName) {
  if (dxfName == u"3DSOLID") return OdDbEntityPtr(OdDb3dSolid::createObject());
  if (dxfName == u"REGION") return OdDbEntityPtr(OdDbRegion::createObject());
  if (dxfName == u"BODY") return OdDbEntityPtr(OdDbBody::createObject());
  return OdDbEntityPtr();
}

//! Whether the chain carries groups of the entity's own class after its common ones (a subclass marker
//! past "AcDbEntity"): raw data in the groups of a file, not in the bits of a DWG object.
bool holdsClassGroups(const OdResBuf* chain) {
  bool common = false;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    if (rb->restype() != 100) continue;
    if (common) return true;
    common = rb->getString() == OdString(u"AcDbEntity");
  }
  return false;
}

//! The kit entities a program proxy carries whole: their group chain, kept on the proxy, makes the kit
//! entity again on a write (the modeller data with it).
bool isKeptWhole(const OdDbEntity* entity) {
  const OdRxClass* cls = entity->isA();
  return cls == OdDb3dSolid::desc() || cls == OdDbRegion::desc() || cls == OdDbBody::desc();
}

//! A reference of the chain as the program keeps it: a 1000 node "<kind:code,handle>" (KvResBufConvert).
bool isReferenceText(const OdResBuf& rb) {
  if (rb.restype() != 1000) return false;
  const OdString text = rb.getString();
  return text.getLength() > 2 && text[0] == u'<' && text[text.getLength() - 1] == u'>' && text.find(u':') > 0;
}

//! The chain without what names the object where it was read (its name, handle, owner, reactors and
//! extension dictionary, space and layout, references to other objects) and without its extended data,
//! which the write gives anew.
OdResBufPtr withoutIdentity(const OdResBuf* chain) {
  OdResBufPtr head, tail;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    const int code = rb->restype();
    if (code == -3) break;
    if (code == -1 || code == 5 || code == 102 || code == 330 || code == 360 || code == 67 || code == 410) continue;
    // The objects it refers to (a solid's history) do not travel with it.
    if (isReferenceText(*rb)) continue;
    OdResBufPtr copy = rb->copyNode();
    if (tail)
      tail->setNext(copy.get());
    else
      head = copy;
    tail = copy;
  }
  return head;
}

}  // namespace

//! Whether raw data is groups in text form ("code\nvalue\n", as the DXF reader keeps them), not the
//! bits of a DWG object.
bool isGroupText(const OdBinaryData& data) {
  const std::string_view text(reinterpret_cast<const char*>(data.asArrayPtr()), data.size());
  if (text.empty() || text.back() != '\n') return false;
  std::size_t at = 0;
  bool code = true;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (code) {
      std::string_view line = text.substr(at, end - at);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      int value = 0;
      const auto r = std::from_chars(line.data(), line.data() + line.size(), value);
      if (line.empty() || r.ec != std::errc() || r.ptr != line.data() + line.size()) return false;
    } else if (text.substr(at, end - at).find('\0') != std::string_view::npos) {
      return false;
    }
    code = !code;
    at = end + 1;
  }
  return code;
}

//! The raw data a proxy keeps (KeepOdEntityWholeOnProxy), one byte a character; null when it keeps none.
const resbuf* keptRawData(const KcDbProxyEntity* proxy) {
  const KcDbProxyEntityImp* imp = proxy->GetProxyImp();
  const resbuf* data = imp->GetEntData();
  return data && data->restype == 1 && data->resval.rstring && imp->OdOriginalClassName().IsEmpty() &&
                 !imp->OdOriginalDxfName().IsEmpty()
             ? data
             : nullptr;
}

//! A raw entity of a file's groups: the proxy keeps its bytes, so a write gives them back as they were.
void keepRawData(const OdDbUnsupportedEntity& raw, KcDbProxyEntity* proxy) {
  const OdBinaryData& bytes = raw.rawData();
  if (!isGroupText(bytes)) {
    return;
  }
  CString text;
  for (unsigned i = 0; i < bytes.size(); ++i) {
    text += static_cast<XCHAR>(bytes[i]);
  }
  proxy->GetProxyImp()->setOdOriginalDxfName(raw.dxfName().c_str());
  proxy->GetProxyImp()->SetEntData(Kv::kcutBuildList(1, text.GetString(), 0));
}

void KeepOdEntityWholeOnProxy(const OdDbEntity* entity, KcDbProxyEntity* proxy) {
  if (const OdDbUnsupportedEntity* raw = OdDbUnsupportedEntity::cast(entity)) {
    keepRawData(*raw, proxy);
    return;
  }
  if (!isKeptWhole(entity)) {
    return;
  }
  proxy->GetProxyImp()->setOdOriginalDxfName(dxfNameOf(entity).c_str());
  if (proxy->GetProxyImp()->entGet()) {
    return;
  }
  try {
    OdResBufPtr data = oddbEntGet(entity->objectId(), u"*");
    if (holdsClassGroups(data.get())) {
      proxy->GetProxyImp()->setEntGet(OdResBuf2KcResBuf(data.get()));
    }
  } catch (const OdError&) {
    // Data the kit cannot give as groups: the proxy keeps what it draws.
  }
}

bool KeepsOdEntityWhole(const KcDbProxyEntity* proxy) {
  if (!proxy->GetProxyImp()->foreignDataCurrent()) {
    return false;  // moved since: its parts say where it is
  }
  if (keptRawData(proxy)) {
    return true;
  }
  const KcDbProxyEntityImp* imp = proxy->GetProxyImp();
  if (!imp->entGet() || !imp->OdOriginalClassName().IsEmpty() || imp->OdOriginalDxfName().IsEmpty()) {
    return false;
  }
  const OdResBufPtr data = KcResBuf2OdResBuf(imp->entGet());
  return holdsClassGroups(data.get());
}

void AddEntToKvProxy(KcDbProxyEntity* proxy, KcDbEntity* entity) {
  std::unique_ptr<KcDbEntity> held(entity);
  if (proxy->GetProxyImp()->AddEnt(held.get()) == Kcad::eOk) {
    held.release()->close();
  }
}

void AddOdFaceEdgesToKvProxy(const OdDbFace* face, KcDbProxyEntity* proxy) {
  for (int i = 0; i < 4; ++i) {
    if (!face->isEdgeVisibleAt(i)) {
      continue;
    }
    OdGePoint3d from;
    OdGePoint3d to;
    face->getVertexAt(i, from);
    face->getVertexAt((i + 1) % 4, to);
    auto line = MakeConverted<KcDbLine>(kc(from), kc(to));
    line->setColor(proxy->color(), true);
    line->setLayer(proxy->layerId(), true);
    AddEntToKvProxy(proxy, line.release());
  }
}

void AddOdExplodeToKvProxy(EntityCreator* creator, const OdDbEntity* entity, KcDbProxyEntity* proxy) {
  try {
    if (entity->isA() == OdDbFace::desc()) {
      AddOdFaceEdgesToKvProxy(static_cast<const OdDbFace*>(entity), proxy);
      return;
    }
    OdRxObjectPtrArray parts;
    entity->explode(parts);
    for (unsigned int i = 0; i < parts.length(); ++i) {
      AddOdEntityToKvProxy(creator, parts[i], proxy);
    }
  } catch (...) {
    AfxOutputDebugString(
        u"Error pPolyline = CreatorOdDbRegion::GetKvEntity(OdDbEntity* pEntity,KcDbBlockTableRecord* pKvRec)");
  }
}

void AddOdEntityToKvProxy(EntityCreator* creator, const OdRxObjectPtr& element, KcDbProxyEntity* proxy) {
  KvSetAllocTempObjectMaxHandle temporaryHandles(creator->transfer() ? creator->transfer()->database() : nullptr);
  OdRxObject* object = element.get();
  if (!object) {
    return;
  }
  OdDbEntity* part = OdDbEntity::cast(object);
  if (!part) {
    return;
  }
  KcDbEntity* made = nullptr;
  if (OdDbBlockReference* insert = OdDbBlockReference::cast(object)) {
    made = convertPart<CreatorOdDbBlockReference>(creator, part);
    if (made) {
      AddEntToKvProxy(proxy, made);  // closed by the proxy; the attributes follow on the open reference
      KcDbObjectPointer<KcDbBlockReference> reference(made->objectId(), KcDb::kForWrite);
      if (reference.openStatus() == Kcad::eOk) {
        CreatorOdDbBlockReference::ReadAttributes(insert, creator, reference.object());
      }
    }
    return;
  }
  if (OdDbLine::cast(object)) {
    made = convertPart<CreatorLine>(creator, part);
  } else if (OdDbSolid::cast(object)) {
    made = convertPart<CreatorOdDbSolid>(creator, part);
  } else if (OdDbEllipse::cast(object)) {
    made = convertPart<CreatorOdEllipse>(creator, part);
  } else if (OdDbArc::cast(object)) {
    made = convertPart<CreatorOdDbArc>(creator, part);
  } else if (OdDbPolyline::cast(object)) {
    made = convertPart<CreatorLWPLine>(creator, part);
  } else if (OdDb2dPolyline::cast(object)) {
    made = convertPart<CreatorOdDb2dPolyline>(creator, part);
  } else if (OdDb3dPolyline::cast(object)) {
    made = convertPart<CreatorOdDb3dPolyline>(creator, part);
  } else if (OdDbCircle::cast(object)) {
    made = convertPart<CreatorOdDbCircle>(creator, part);
  } else if (OdDbText::cast(object)) {
    made = convertPart<CreatorText>(creator, part);
  } else if (OdDbMText::cast(object)) {
    made = convertPart<CreatorOdDbMText>(creator, part);
  } else if (OdDbHatch::cast(object)) {
    made = convertPart<CreatorOdDbHatch>(creator, part);
  } else if (OdDbSpline::cast(object)) {
    made = convertPart<CreatorOdDbSpline>(creator, part);
  } else if (OdDbPoint::cast(object)) {
    made = convertPart<CreatorOdDbPoint>(creator, part);
  } else if (const OdDbFace* face = OdDbFace::cast(object)) {
    AddOdFaceEdgesToKvProxy(face, proxy);
    return;
  }
  if (made) {
    AddEntToKvProxy(proxy, made);
  }
}

// ---- kit proxy to program proxy -------------------------------------------------------------------

KcDbEntity* CreatorOdDbProxyEntity::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdSmartPtr<OdDbProxyEntity> source(static_cast<const OdRxObject*>(entity));
  auto proxy = MakeConverted<KcDbProxyEntity>();
  proxy->GetProxyImp()->setOdOriginalClassName(source->originalClassName().c_str());
  proxy->GetProxyImp()->setOdOriginalDxfName(source->originalDxfName().c_str());
  if (isTchName(source->originalDxfName()) && transfer() && transfer()->database()) {
    transfer()->database()->GetImp()->setHaveTzEntity(true);
  }
  KeepOdEntityDataOnProxy(this, entity, proxy.get());
  ReadEntityDataOd2Kv(proxy.get(), entity, record, false, false);
  if (CString(source->originalClassName().c_str()).CompareNoCase(u"IcDbSymbCoord") == 0) {
    return proxy.release();
  }
  if (Kv::isCorrectReadProxyEntity()) {
    readExploded(entity, proxy.get());
  } else {
    readGraphics(entity, proxy.get());
  }
  NoteProxyRead(this, entity, proxy.get());
  return proxy.release();
}

void CreatorOdDbProxyEntity::readExploded(OdDbEntity* entity, KcDbProxyEntity* proxy) {
  try {
    OdRxObjectPtrArray parts;
    entity->explode(parts);
    for (unsigned int i = 0; i < parts.length(); ++i) {
      AddOdEntityToKvProxy(this, parts[i], proxy);
    }
  } catch (...) {
    AfxOutputDebugString(
        u"Error pPolyline = CreatorOdDbRegion::GetKvEntity(OdDbEntity* pEntity,KcDbBlockTableRecord* pKvRec)");
  }
}

void CreatorOdDbProxyEntity::readGraphics(OdDbEntity* entity, KcDbProxyEntity* proxy) try {
  KvUsEnglishLocale locale;
  OdStaticRxObject<ReadProxEntityOdGiContext> context(transfer() ? transfer()->kitDatabase() : nullptr);
  OdStaticRxObject<ReadProxEntityOdGiWorldGeometry> geometry(proxy, transfer());
  OdStaticRxObject<ReadProxEntityOdGiWorldDraw> worldDraw(&geometry, transfer());
  worldDraw.traits().setColor(entity->colorIndex());
  worldDraw.traits().setCurrentLayer(transfer() ? transfer()->LayerIdOd2Kc(entity->layerId()) : KcDbObjectId());
  worldDraw.setContext(&context);
  entity->worldDraw(&worldDraw);
} catch (const OdError& error) {
  // The proxy is in the database already: it keeps what was drawn before the error.
  CString message;
  message.Format(u"proxy graphics: %s\n", error.description().c_str());
  AfxOutputDebugString(message);
}

// ---- kit entity of a class without a converter to program proxy ------------------------------------

void NoteProxyRead(const EntityCreator* creator, const OdDbEntity* entity, KcDbProxyEntity* proxy) {
  const bool kitProxy = OdDbProxyEntity::cast(entity) != nullptr;
  if (!kitProxy && proxy->GetProxyImp()->OdOriginalClassName().IsEmpty() &&
      proxy->GetProxyImp()->OdOriginalDxfName().IsEmpty()) {
    // A proxy of an entity the program has no class for keeps no class name, but the kit's DXF name.
    proxy->GetProxyImp()->setOdOriginalDxfName(dxfNameOf(entity).c_str());
  }
  KvOptDatabase* transfer = creator->transfer();
  if (!transfer) {
    return;
  }
  std::vector<KcDbObjectId> parts;
  proxy->GetProxyImp()->GetEnttityIds(parts);
  const OdString name = kitProxy ? OdString(u"ACAD_PROXY_ENTITY") : dxfNameOf(entity);
  if (KeepsOdEntityWhole(proxy)) {
    transfer->noteAudit(CString(name.c_str()) + u" read as a proxy that keeps its data (written back as itself)");
    return;
  }
  transfer->noteAudit(CString(name.c_str()) + (parts.empty() ? u" read as an empty proxy (nothing of it is taken)"
                                                             : u" read as a proxy of its parts"));
}

CString KitNameOfProxy(const KcDbProxyEntity* proxy) {
  const CString& className = proxy->GetProxyImp()->OdOriginalClassName();
  if (className.IsEmpty()) {
    // An entity the program has no class for, or a proxy the program made.
    const CString& dxfName = proxy->GetProxyImp()->OdOriginalDxfName();
    return dxfName.IsEmpty() ? CString(u"ACAD_PROXY_ENTITY") : dxfName;
  }
  // A kit class of the kit's own (a leader) by its DXF name; a kit proxy keeps the class of another program.
  OdRxClass* kitClass = OdRxClass::cast(odrxClassDictionary()->getAt(OdString(className.GetString())).get());
  if (kitClass && kitClass->isDerivedFrom(OdDbEntity::desc()) && !kitClass->isDerivedFrom(OdDbProxyEntity::desc()) &&
      !kitClass->dxfName().isEmpty()) {
    return CString(kitClass->dxfName().c_str());
  }
  return u"ACAD_PROXY_ENTITY";
}

KcDbEntity* CreatorOdDbOtherEntity::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  auto made = MakeConverted<KcDbProxyEntity>();
  made->GetProxyImp()->setOdOriginalDxfName(dxfNameOf(entity).c_str());
  KeepOdEntityDataOnProxy(this, entity, made.get());
  KeepOdEntityWholeOnProxy(entity, made.get());
  ReadEntityDataOd2Kv(made.get(), entity, record, false, false);
  if (record) {
    readGraphics(entity, made.get());
    std::vector<KcDbObjectId> parts;
    made->GetProxyImp()->GetEnttityIds(parts);
    if (parts.empty() && OdDbAcisEntity::cast(entity)) {
      // A modeller entity draws nothing of its own: its edges stand for it.
      KvSetAllocTempObjectMaxHandle temporaryHandles(transfer() ? transfer()->database() : nullptr);
      AddOdExplodeToKvProxy(this, entity, made.get());
    }
  }
  NoteProxyRead(this, entity, made.get());
  return made.release();
}

// ---- unknown kit entity to program proxy ----------------------------------------------------------

KcDbEntity* CreatorOdDbUnknownEntity::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  auto made = MakeConverted<KcDbProxyEntity>();
  ReadEntityDataOd2Kv(made.get(), entity, record, false, false);
  {
    KvSetAllocTempObjectMaxHandle temporaryHandles(transfer() ? transfer()->database() : nullptr);
    AddOdExplodeToKvProxy(this, entity, made.get());
  }
  NoteProxyRead(this, entity, made.get());
  return made.release();
}

// ---- program proxy to kit -------------------------------------------------------------------------

namespace {

//! The XY box of the points added so far.
struct PlaneBox {
  bool any = false;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

  void add(const KcGePoint3d& point) {
    minX = any ? std::min(minX, point.x) : point.x;
    minY = any ? std::min(minY, point.y) : point.y;
    maxX = any ? std::max(maxX, point.x) : point.x;
    maxY = any ? std::max(maxY, point.y) : point.y;
    any = true;
  }
  OdGePoint3d centre() const { return any ? OdGePoint3d((minX + maxX) / 2, (minY + maxY) / 2, 0.0) : OdGePoint3d(); }
};

//! Converts one owned program entity into `block`, widening `box` by its extents.
void writePart(const KcDbObjectId& id, ProtocolExtension* registry, OdDbBlockTableRecord* block, PlaneBox& box) {
  KcDbObjectPointer<KcDbEntity> part(id, KcDb::kForRead);
  if (part.openStatus() != Kcad::eOk) {
    return;
  }
  KcDbExtents extents;
  if (part->getGeomExtents(extents) == Kcad::eOk) {
    box.add(extents.minPoint());
    box.add(extents.maxPoint());
  }
  EntityCreator* creator = CEntityCreators::GetKcCreator(registry, part.object());
  if (!creator) {
    return;
  }
  creator->setAppended(false);
  creator->setRegistry(nullptr);  // a proxy among the parts writes nothing
  OdDbEntityPtr kit = creator->GetOdEntity(part.object(), block);
  if (!kit.isNull() && !creator->appended()) {
    block->appendOdDbEntity(kit.get());
  }
}

}  // namespace

OdDbEntityPtr CreatorOdDbProxyEntity::writeKeptWhole(KcDbProxyEntity* proxy, OdDbBlockTableRecord* owner) {
  if (!KeepsOdEntityWhole(proxy) || !transfer() || !owner) {
    return OdDbEntityPtr();
  }
  if (const resbuf* data = keptRawData(proxy)) {
    // The raw entity again, with the bytes it was read with.
    const CString text(static_cast<const XCHAR*>(data->resval.rstring));
    OdBinaryData bytes;
    bytes.resize(static_cast<unsigned>(text.GetLength()));
    for (int i = 0; i < text.GetLength(); ++i) {
      bytes[static_cast<unsigned>(i)] = static_cast<OdUInt8>(text[i]);
    }
    OdDbUnsupportedEntityPtr raw = OdDbUnsupportedEntity::createObject();
    raw->setDxfName(OdString(proxy->GetProxyImp()->OdOriginalDxfName().GetString()));
    raw->setRawData(bytes);
    ReadEntityDataKv2Od(raw.get(), proxy, owner, true, true);
    transfer()->AddOdObjectWithHandle(OdDbObjectId::kNull, proxy, raw.get());
    owner->appendOdDbEntity(raw.get());
    setAppended(true);
    return OdDbEntityPtr(raw);
  }
  OdDbEntityPtr made = newKeptWhole(proxy->GetProxyImp()->OdOriginalDxfName());
  const OdResBufPtr data = KcResBuf2OdResBuf(proxy->GetProxyImp()->entGet());
  const OdResBufPtr groups = withoutIdentity(data.get());
  transfer()->AddOdObjectWithHandle(OdDbObjectId::kNull, proxy, made.get());
  owner->appendOdDbEntity(made.get());
  OdResult status = eNotApplicable;
  try {
    status = oddbEntMod(made->objectId(), groups.get());
  } catch (const OdError& error) {
    status = error.code();
  }
  if (status != eOk) {
    made->erase();
    transfer()->noteAudit(KitNameOfProxy(proxy) + u" kept data the kit refused: written as its parts");
    return OdDbEntityPtr();
  }
  ReadEntityDataKv2Od(made.get(), proxy, owner, true, true);
  setAppended(true);
  return made;
}

OdDbEntityPtr CreatorOdDbProxyEntity::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbProxyEntity* proxy = KcDbProxyEntity::cast(entity);
  if (OdDbEntityPtr whole = writeKeptWhole(proxy, owner)) {
    return whole;
  }
  std::vector<KcDbObjectId> ids;
  proxy->GetProxyImp()->GetEnttityIds(ids);
  ProtocolExtension* holder = registry();
  if (ids.empty() || !holder) {
    if (ids.empty() && transfer()) {
      transfer()->noteAudit(KitNameOfProxy(proxy) + u" (a proxy without parts) left out");
    }
    return OdDbEntityPtr();
  }
  if (transfer()) {
    transfer()->noteAudit(KitNameOfProxy(proxy) + u" written as INSERT of an anonymous block of its parts");
  }
  OdDbDatabase* kit = transfer()->kitDatabase();
  OdDbSymbolTablePtr blocks = kit->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(u"*U");
  blocks->add(block.get());
  PlaneBox box;
  for (const KcDbObjectId& id : ids) {
    writePart(id, holder, block.get(), box);
  }
  const OdGePoint3d centre = box.centre();
  block->setOrigin(centre);
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(block->objectId());
  insert->setPosition(centre);
  insert->setScaleFactors(OdGeScale3d(1.0, 1.0, 1.0));
  insert->setRotation(0.0);
  insert->setNormal(od(entity->normal()));
  ReadEntityDataKv2Od(insert.get(), entity, owner, true, true);
  transfer()->AddOdObjectWithHandle(OdDbObjectId::kNull, entity, insert.get());
  owner->appendOdDbEntity(insert.get());
  setAppended(true);
  return insert;
}
