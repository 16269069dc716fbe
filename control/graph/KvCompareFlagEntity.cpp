// The comparison flag: its record, drawing through a temporary block reference, grip, explode and
// the registration of its class.
#include "control/graph/KvCompareFlagEntity.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KvRxClassApi.h"

#include <new>

namespace {

constexpr const XCHAR* kClassName = u"KvCompareFlagEntity";
constexpr const XCHAR* kParentName = u"KcDbEntity";
constexpr const XCHAR* kDxfName = u"KvCompareFlagEntity";
constexpr const XCHAR* kAppName = u"TarvoObj Compare Custom Entity";
constexpr std::int32_t kFileVersion = 500;
constexpr std::int32_t kVersion = 201;
constexpr std::int32_t kProxyFlags = 0x0BFF;

//! The custom-entity filer carries only the class's own data; every other filer the common data too.
bool carriesCommonData(const KcDbDwgFiler* filer) { return filer->filerType() != KcDb::kCustomEntityFiler; }

KcRxObject* createFlag() { return new (std::nothrow) KvCompareFlagEntity(); }

}  // namespace

KcRxClass* KvCompareFlagEntity::gpDesc = nullptr;

// The descriptor is null until registration has run; until then the class is looked up by its
// name.
KcRxClass* KvCompareFlagEntity::desc() { return gpDesc ? gpDesc : KcRxFamily::lookupDesc(gpDesc, kClassName); }

KcRxClass* KvCompareFlagEntity::isA() const { return desc(); }

KvCompareFlagEntity* KvCompareFlagEntity::cast(const KcRxObject* inPtr) {
  // A null pointer gives null, and classes derived from the flag are accepted too. The result is
  // writable even from a const pointer, so the object must still be open for write before it is
  // changed.
  return inPtr && KcRxFamily::isDerived(inPtr, desc())
             ? static_cast<KvCompareFlagEntity*>(const_cast<KcRxObject*>(inPtr))
             : nullptr;
}

// The three arguments play no part; registration uses the constants above.
void KvCompareFlagEntity::rxInit(PCXSTR, std::int16_t, PCXSTR) { RegisterKvCompareFlagEntityClass(); }

void RegisterKvCompareFlagEntityClass() {
  KcRxClass* cls = Kv::newKcRxClass(CString(kClassName), CString(kParentName), kFileVersion, kVersion, kProxyFlags,
                                    &createFlag, kDxfName, kAppName);
  // A null result leaves gpDesc as it was, so a descriptor set earlier survives a repeated call.
  if (cls != nullptr) {
    KvCompareFlagEntity::gpDesc = cls;
  }
}

KvCompareFlagEntity::KvCompareFlagEntity() = default;

KvCompareFlagEntity::~KvCompareFlagEntity() = default;

// Drawing and exploding both go through here, so an exploded flag looks the same as the drawn one.
void KvCompareFlagEntity::placeReference(KcDbBlockReference& reference) const {
  reference.setPosition(m_position);
  reference.setScaleFactors(m_scale);
  reference.setRotation(m_rotation);
  reference.setBlockTableRecord(m_flagBlock);
}

bool KvCompareFlagEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  if (m_flagBlock.isNull()) {
    return true;  // the marker block did not load: nothing to show
  }
  // The reference lives on the stack for this one call and belongs to no database. Its own drawing
  // result is passed on unchanged.
  KcDbBlockReference reference;
  placeReference(reference);
  return reference.worldDraw(worldDraw);
}

Kcad::ErrorStatus KvCompareFlagEntity::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (carriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  // The items carry no names, so their order is the format: dwgInFields must read the same types
  // in the same sequence. A new item has to go into both functions at the same place.
  filer->writeInt32(kDataVersion);
  filer->writePoint3d(m_position);
  // In drawing files a hard pointer keeps its target from being purged, so the marker block stays
  // as long as a flag uses it.
  filer->writeHardPointerId(m_flagBlock);
  filer->writeDouble(m_scale.sx);
  filer->writeDouble(m_scale.sy);
  filer->writeDouble(m_scale.sz);
  filer->writeDouble(m_rotation);
  filer->writeHardPointerId(m_comparedEntity);
  filer->writePoint3d(m_extentsMin);
  filer->writePoint3d(m_extentsMax);
  // The single writes are not checked one by one; the filer's status at the end reports for them
  // together.
  return filer->filerStatus();
}

Kcad::ErrorStatus KvCompareFlagEntity::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (carriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  // Every version so far has the same items.
  std::int32_t version = 0;
  // The number must be read to reach the items behind it, but it does not steer the reads below. A
  // changed layout would have to branch on it here.
  filer->readInt32(&version);
  filer->readPoint3d(&m_position);
  filer->readHardPointerId(&m_flagBlock);
  filer->readDouble(&m_scale.sx);
  filer->readDouble(&m_scale.sy);
  filer->readDouble(&m_scale.sz);
  filer->readDouble(&m_rotation);
  filer->readHardPointerId(&m_comparedEntity);
  filer->readPoint3d(&m_extentsMin);
  filer->readPoint3d(&m_extentsMax);
  return filer->filerStatus();
}

Kcad::ErrorStatus KvCompareFlagEntity::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  assertReadEnabled();
  // The point is appended, so points already in the array stay. The other two arrays are left as
  // they came.
  points.append(m_position);
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCompareFlagEntity::moveGripPointsAt(const KcArray<int>&, const KcGeVector3d& offset) {
  assertWriteEnabled();
  // With one grip there is no index to tell apart. The stored extents do not move, because they
  // describe the compared entity and not the marker.
  m_position += offset;
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCompareFlagEntity::explode(KcArray<void*>& entities) const {
  assertReadEnabled();
  auto* reference = new (std::nothrow) KcDbBlockReference();
  if (reference == nullptr) {
    return Kcad::eOutOfMemory;
  }
  placeReference(*reference);
  // The array holds plain pointers, so the new reference passes to the caller, who must add it to
  // a database or delete it.
  entities.append(reference);
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCompareFlagEntity::getOsnapPoints(KcDb::OsnapMode, int, const KcGePoint3d&, const KcGePoint3d&,
                                                      const KcGeMatrix3d&, KcArray<KcGePoint3d>&, KcArray<int>&) const {
  assertReadEnabled();
  // Success with untouched arrays means there are no snap points, not that the request failed.
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCompareFlagEntity::setFlagBlock(KcDbObjectId block) {
  assertWriteEnabled();
  m_flagBlock = block;
  return Kcad::eOk;
}

void KvCompareFlagEntity::setPlacement(const KcGePoint3d& position, const KcGeScale3d& scale, double rotation) {
  // AddFlag calls the setters on a new flag before adding it to the database. A flag already in a
  // drawing must be open for write first.
  assertWriteEnabled();
  m_position = position;
  m_scale = scale;
  m_rotation = rotation;
}

void KvCompareFlagEntity::setComparedEntity(KcDbObjectId entity, const KcGePoint3d& extentsMin,
                                            const KcGePoint3d& extentsMax) {
  assertWriteEnabled();
  // The extents are a snapshot: later changes to the compared entity do not reach them.
  m_comparedEntity = entity;
  m_extentsMin = extentsMin;
  m_extentsMax = extentsMax;
}

KcGePoint3d KvCompareFlagEntity::position() const {
  // The getters need the flag open for read at least, and they return copies, so changing a result
  // does not move the flag.
  assertReadEnabled();
  return m_position;
}

KcDbObjectId KvCompareFlagEntity::flagBlock() const {
  assertReadEnabled();
  return m_flagBlock;
}

KcGeScale3d KvCompareFlagEntity::scale() const {
  assertReadEnabled();
  return m_scale;
}

double KvCompareFlagEntity::rotation() const {
  assertReadEnabled();
  return m_rotation;
}

KcDbObjectId KvCompareFlagEntity::comparedEntity() const {
  assertReadEnabled();
  // The entity may have been erased since the flag was made, so check the status when opening this
  // id.
  return m_comparedEntity;
}

KcGePoint3d KvCompareFlagEntity::extentsMin() const {
  assertReadEnabled();
  return m_extentsMin;
}

KcGePoint3d KvCompareFlagEntity::extentsMax() const {
  assertReadEnabled();
  return m_extentsMax;
}
