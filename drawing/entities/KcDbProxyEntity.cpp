// KcDbProxyEntity: the owned entities (added, drawn, measured, transformed, recoloured, exploded), the
// foreign-class data and the record.
#include "drawing/entities/KcDbProxyEntity.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <cstdlib>

namespace {

//! The most owned ids one record gives back.
constexpr int kMaxOwned = 1 << 22;
//! The names the foreign data goes under after the owned entities of a record: the DXF data, the
//! entity data and the DXF name (one text node).
constexpr const XCHAR* kForeignDxf = u"*KvForeignDxf";
constexpr const XCHAR* kForeignData = u"*KvForeignData";
constexpr const XCHAR* kForeignDxfName = u"*KvForeignDxfName";

// The writer and the reader both ask this one test. If they disagreed for a filer type, the block
// would be written and never read, or read where nothing was written.
bool CarriesForeignData(KcDb::FilerType type) {
  return type == KcDb::kCopyFiler || type == KcDb::kDeepCloneFiler || type == KcDb::kFileFiler;
}

}  // namespace

// --- Implementation --------------------------------------------------------------------------------

KcDbProxyEntityImp::KcDbProxyEntityImp(KcDbProxyEntity* owner)
    : m_pOwner(owner), m_proxyClassName(u"KcDbProxyEntity") {}

// Both chains and the data block belong to the proxy and end with it. The block goes to free, so
// it has to come from malloc or its kin, not from new. The owned entities are not touched here;
// only the list of their ids goes.
KcDbProxyEntityImp::~KcDbProxyEntityImp() {
  kcutRelRb(m_pEntData);
  std::free(m_pData);
  Kv::kcutRelRb(m_pEntGet);
}

Kcad::ErrorStatus KcDbProxyEntityImp::AddEnt(KcDbEntity* entity) {
  KcDbDatabase* db = m_pOwner->database();
  if (!db) {
    return Kcad::eNotInDatabase;
  }
  KcDbObjectId id;
  const Kcad::ErrorStatus status = db->GetImp()->addKcDbObject(id, entity, nullptr, true);
  if (status != Kcad::eOk) {
    return status;
  }
  // Owner and list entry follow only after a successful add, so a failed one leaves the entity's
  // owner and m_owned as they were.
  entity->setOwnerId(m_pOwner->objectId());
  m_owned.push_back(id);
  return Kcad::eOk;
}

void KcDbProxyEntityImp::GetEnttityIds(std::vector<KcDbObjectId>& ids) const {
  ids.insert(ids.end(), m_owned.begin(), m_owned.end());
}

void KcDbProxyEntityImp::SetEntData(resbuf* chain) {
  m_bForeignDataCurrent = true;
  // A caller may pass back the chain that GetEntData gave it, say after editing it in place.
  // Releasing it then would leave m_pEntData pointing at freed nodes. Null releases the held chain
  // and leaves none.
  if (chain != m_pEntData) {
    kcutRelRb(m_pEntData);
    m_pEntData = chain;
  }
}

void KcDbProxyEntityImp::setEntGet(resbuf* chain) {
  // The flag is shared with SetEntData: setting either chain marks both as current, so after a
  // transform the two should be renewed together.
  m_bForeignDataCurrent = true;
  if (chain != m_pEntGet) {
    Kv::kcutRelRb(m_pEntGet);
    m_pEntGet = chain;
  }
}

// Const because it changes the listed objects and not the proxy's own data. An id that yields no
// object is passed over, yet it stays in the caller's list.
void KcDbProxyEntityImp::takeOwnership(const std::vector<KcDbObjectId>& ids) const {
  const KcDbObjectId self = m_pOwner->objectId();
  for (const KcDbObjectId& id : ids) {
    KcDbDirectRead read(id);
    if (KcDbObject* object = read.GetObjectW()) {
      object->setOwnerId(self);
    }
  }
}

void KcDbProxyEntityImp::SetKvCustomEntityData(const std::vector<KcDbHandle>& handles,
                                               const std::vector<KcDbObjectId>& ids, unsigned char* data,
                                               std::int32_t size) {
  m_type = kCustomEntityData;
  m_handles = handles;
  m_owned = ids;
  // GetKvCustomEntityData hands out this same pointer, so a get followed by a set with the same
  // block must keep it. A different block replaces the old one, and pointers handed out earlier
  // are then dead.
  if (data != m_pData) {
    std::free(m_pData);
    m_pData = data;
  }
  m_dataSize = size;
  takeOwnership(m_owned);
}

void KcDbProxyEntityImp::GetKvCustomEntityData(std::vector<KcDbHandle>& handles, std::vector<KcDbObjectId>& ids,
                                               unsigned char*& data, std::int32_t& size) const {
  handles = m_handles;
  ids = m_owned;
  // The block stays the proxy's: the caller must not free it, and it lasts until another block is
  // set or the proxy is destroyed.
  data = m_pData;
  size = m_dataSize;
}

Kcad::ErrorStatus KcDbProxyEntityImp::SetKvSystemEntityData() {
  // Only the kind changes; ids, handles and data block set earlier stay in place.
  m_type = kSystemEntityData;
  return Kcad::eOk;
}

void KcDbProxyEntityImp::SetProxyClass(const XCHAR* name, std::int16_t fileId) {
  m_proxyClassName = name ? name : u"";
  m_proxyClassFileId = fileId;
}

void KcDbProxyEntityImp::GetProxyClass(CString& name, std::int16_t& fileId) const {
  name = m_proxyClassName;
  fileId = m_proxyClassFileId;
}

void* KcDbProxyEntityImp::GetInnerListId() const {
  // This is the live member list and not a copy, so a change made through the pointer changes the
  // proxy at once, without the owner update that SetInnerListId does.
  return m_type == kForeignClass ? const_cast<std::vector<KcDbObjectId>*>(&m_owned) : nullptr;
}

void KcDbProxyEntityImp::SetInnerListId(void* list) {
  if (m_type != kForeignClass || !list) {
    return;
  }
  // The list is copied and remains the caller's. Passing the pointer from GetInnerListId is fine,
  // since assigning a vector to itself changes nothing; the owners are then simply set again.
  m_owned = *static_cast<const std::vector<KcDbObjectId>*>(list);
  takeOwnership(m_owned);
}

int KcDbProxyEntityImp::kcutRelRb(resbuf* chain) { return Kv::kcutRelRb(chain); }

resbuf* KcDbProxyEntityImp::kcutNewRb(int type) { return KvRbPool::newNode(static_cast<std::int16_t>(type)); }

// --- The proxy -------------------------------------------------------------------------------------

KCRX_DEFINE_MEMBERS(KcDbProxyEntity, KcDbEntity, KcRxFamily::create<KcDbProxyEntity>)

KcDbProxyEntity::KcDbProxyEntity() : m_pImp(new KcDbProxyEntityImp(this)) {
  // Without a class descriptor the defaults stay: the name given in the implementation's
  // constructor and the file id 43.
  if (KcRxClass* cls = desc()) {
    m_pImp->m_proxyClassName = cls->name();
    m_pImp->m_proxyClassFileId = cls->GetFileId();
  }
}

KcDbProxyEntity::~KcDbProxyEntity() { delete m_pImp; }

CString KcDbProxyEntity::originalClassName() const {
  readCheck();
  return m_pImp->m_className;
}

CString KcDbProxyEntity::OdOriginalDxfName() const {
  readCheck();
  return m_pImp->m_dxfName;
}

void KcDbProxyEntity::GetEnttityIds(std::vector<KcDbObjectId>& ids) const {
  readCheck();
  m_pImp->GetEnttityIds(ids);
}

Kcad::ErrorStatus KcDbProxyEntity::setSubEntityColor(const KcCmColor& color) {
  writeCheck(KvWrite::kUndoRedraw);
  for (const KcDbObjectId& id : m_pImp->m_owned) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->setColor(color, true);
    }
  }
  return Kcad::eOk;
}

bool KcDbProxyEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  for (const KcDbObjectId& id : m_pImp->m_owned) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    bool hidden = false;
    {
      // An id that leads to no layer record leaves hidden false, so the entity is still drawn. The
      // inner block ends the direct read before the entity draws.
      KcDbDirectRead layer(entity->layerId());
      if (const KcDbLayerTableRecord* record = KcDbLayerTableRecord::cast(layer.GetObjectW())) {
        hidden = record->isFrozen() || record->isOff();
      }
    }
    if (hidden) {
      continue;
    }
    // The traits have to be set again for each entity, before its own draw; otherwise it would
    // start with those left by the previous one.
    worldDraw->subEntityTraits().setFromEntity(entity.operator->(), false);
    entity->worldDraw(worldDraw);
  }
  return true;
}

Kcad::ErrorStatus KcDbProxyEntity::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcDbObjectImp* own = GetImp();
  double* cache = m_pImp->m_extents;
  // The stub's flag alone decides whether the four cached numbers count; while it is set, no owned
  // entity is opened.
  if (own->extentsCached()) {
    extents.set(KcGePoint3d(cache[0], cache[1], 0.0), KcGePoint3d(cache[2], cache[3], 0.0));
    return Kcad::eOk;
  }
  bool any = false;
  KcDbExtents box;
  for (const KcDbObjectId& id : m_pImp->m_owned) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbExtents one;
    if (entity->getGeomExtents(one) != Kcad::eOk) {
      continue;
    }
    // The first box that answers replaces the empty start box; later ones only widen it, and only
    // when valid.
    if (!any) {
      box.set(one.minPoint(), one.maxPoint());
      any = true;
    } else if (one.IsValid()) {
      box.addPoint(one.minPoint());
      box.addPoint(one.maxPoint());
    }
  }
  if (!any) {
    // This outcome is not cached, so the next call tries the owned entities again.
    return Kcad::eNothingDone;
  }
  // The cache has no z, so the answer is flattened to z 0 here too, and the first call agrees with
  // later cached ones. Boxes (0,0,5)-(2,1,5) and (4,-1,0)-(6,3,0) cache 0, -1, 6, 3 and give
  // (0,-1,0)-(6,3,0).
  cache[0] = box.minPoint().x;
  cache[1] = box.minPoint().y;
  cache[2] = box.maxPoint().x;
  cache[3] = box.maxPoint().y;
  extents.set(KcGePoint3d(cache[0], cache[1], 0.0), KcGePoint3d(cache[2], cache[3], 0.0));
  own->setExtentsCached(true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbProxyEntity::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  // An identity matrix moves nothing, so the foreign data stays current. After any other matrix,
  // writeForeignData writes an empty block until a chain is set again.
  if (!matrix.isEqualTo(KcGeMatrix3d())) {
    m_pImp->m_bForeignDataCurrent = false;  // the foreign data still has the entity where it was
  }
  for (const KcDbObjectId& id : m_pImp->m_owned) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->transformBy(matrix);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbProxyEntity::explode(KcArray<void*>& entities) const {
  readCheck();
  for (const KcDbObjectId& id : m_pImp->m_owned) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcRxObject* copy = entity->clone();
    if (KcDbEntity* piece = KcDbEntity::cast(copy)) {
      // The array takes bare pointers that nothing here keeps, so the caller must add the pieces
      // to a database or delete them.
      entities.append(piece);
    } else {
      delete copy;
    }
  }
  return Kcad::eOk;
}

void* KcDbProxyEntity::GetInnerListId() const { return m_pImp->GetInnerListId(); }

void KcDbProxyEntity::SetInnerListId(void* list) { m_pImp->SetInnerListId(list); }

Kcad::ErrorStatus KcDbProxyEntity::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  // The order from here on must match dwgInFields item for item: base fields, kind, two strings
  // for kind 2 only, owned ids for the two copying filers only, then the foreign data. A file
  // filer gets no owned ids from this method.
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeInt16(static_cast<std::int16_t>(m_pImp->m_type));
  if (m_pImp->m_type == KcDbProxyEntityImp::kForeignClass) {
    filer->writeString(m_pImp->m_className.GetString());
    filer->writeString(m_pImp->m_description.GetString());
  }
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kCopyFiler || type == KcDb::kDeepCloneFiler) {
    // A 32-bit count: a proxy may own more entities than a 16-bit item holds.
    KvRecordLists::writeCount32(filer, static_cast<int>(m_pImp->m_owned.size()));
    for (const KcDbObjectId& id : m_pImp->m_owned) {
      filer->writeHardOwnershipId(id);
    }
  }
  if (CarriesForeignData(type)) {
    writeForeignData(filer);
  }
  return Kcad::eOk;
}

// The foreign data, while it still describes the proxy, travels with a copy and with our own drawing
// file, so that a later save can rebuild the foreign entity from it. A record written before it
// travelled ends before it: the block then reads as empty.
void KcDbProxyEntity::writeForeignData(KcDbDwgFiler* filer) const {
  KcDbXDataMap kept;
  // Declared outside the block because the map keeps its address until the write at the end. The
  // map only borrows the chains; they stay the proxy's.
  resbuf name{};
  if (m_pImp->m_bForeignDataCurrent) {
    if (m_pImp->m_pEntGet) {
      kept.emplace(kForeignDxf, m_pImp->m_pEntGet);
    }
    if (m_pImp->m_pEntData) {
      kept.emplace(kForeignData, m_pImp->m_pEntData);
    }
    if (!kept.empty() && !m_pImp->m_dxfName.IsEmpty()) {  // the name says what the data is
      name.restype = 1;
      name.resval.rstring = const_cast<XCHAR*>(m_pImp->m_dxfName.GetString());
      kept.emplace(kForeignDxfName, &name);
    }
  }
  // An empty map is written as well, so the reader finds a block whether or not there was data to
  // keep.
  filer->writeXdataTempToFile(kept);
}

void KcDbProxyEntity::readForeignData(KcDbDwgFiler* filer) {
  KcDbXDataMap kept;
  filer->readXdataTempToFile(kept);
  // Every chain read is this method's to place: two pass to the setters, which also mark the data
  // current, and the rest are released. The DXF name is therefore copied out before its node goes.
  for (auto& [name, chain] : kept) {
    if (name == kForeignDxf) {
      m_pImp->setEntGet(chain);
    } else if (name == kForeignData) {
      m_pImp->SetEntData(chain);
    } else {
      if (name == kForeignDxfName && chain->restype == 1 && chain->resval.rstring) {
        m_pImp->m_dxfName = chain->resval.rstring;
      }
      Kv::kcutRelRb(chain);
    }
  }
}

Kcad::ErrorStatus KcDbProxyEntity::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  std::int16_t kind = KcDbProxyEntityImp::kForeignClass;
  filer->readInt16(&kind);
  // Any number but 1 and 3 counts as kind 2, so a stored 7 becomes 2 and the two strings are then
  // read.
  m_pImp->m_type =
      kind == 1 || kind == 3 ? static_cast<KcDbProxyEntityImp::ProxyType>(kind) : KcDbProxyEntityImp::kForeignClass;
  if (m_pImp->m_type == KcDbProxyEntityImp::kForeignClass) {
    const XCHAR* text = nullptr;
    filer->readString(text);
    if (text) {
      m_pImp->m_className = text;
    }
    // Reset so that a read which leaves the pointer alone cannot turn the class name into the
    // description. A null text keeps the description already held.
    text = nullptr;
    filer->readString(text);
    if (text) {
      m_pImp->m_description = text;
    }
  }
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kCopyFiler || type == KcDb::kDeepCloneFiler) {
    // The loop appends, so ids held before must go first or they would mix with those of the
    // record.
    m_pImp->m_owned.clear();
    KvRecordLists::Progress list(filer);
    // The loop can end before the count when list.next() says stop; the ids read so far are kept.
    // Only ids are stored here, and the objects' owners are not set.
    for (int i = 0, n = KvRecordLists::readCount32(filer, kMaxOwned); i < n && list.next(); ++i) {
      KcDbHardOwnershipId id;
      filer->readHardOwnershipId(&id);
      m_pImp->m_owned.push_back(id);
    }
  }
  if (CarriesForeignData(type)) {
    readForeignData(filer);
  }
  return Kcad::eOk;
}
