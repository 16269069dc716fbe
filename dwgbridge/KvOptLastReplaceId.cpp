// The deferred references of a transfer and the extended data of the custom entities, replayed at its end.
#include "dwgbridge/KvOptLastReplaceId.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvResBufConvert.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/TarvoCustomEntityFiler.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/more-entities/KcDbViewport.h"

#include "kit/OdDbEntity.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbViewport.h"

#include <set>

// The read and write sides of a drawing must agree on these two names, because they are stored in
// the extended data itself.
const XCHAR* const KvOptLastReplaceId::kClassNameApp = u"TARVO_CUSTOM_ENTITY_CLASSNAME";
const XCHAR* const KvOptLastReplaceId::kDataApp = u"TARVO_CUSTOM_ENTITY_DATA";

// Piece 0 gives the bare name, piece 1 gives TARVO_CUSTOM_ENTITY_DATA1, piece 2 ends in DATA2. The
// write replay counts from 0 without gaps.
CString KvOptLastReplaceId::DataAppName(int piece) {
  if (piece == 0) {
    return kDataApp;
  }
  CString name;
  name.Format(u"%s%d", kDataApp, piece);
  return name;
}

KvOptLastReplaceId::KvOptLastReplaceId(KvOptDatabase* owner) : m_pOwner(owner) {}

KvOptLastReplaceId::~KvOptLastReplaceId() = default;

// ---- records ----------------------------------------------------------------------------------------

void KvOptLastReplaceId::AddGroupOd2Kc(const KcDbObjectId& group, const std::vector<OdDbObjectId>& members) {
  m_groupsOd2Kc.emplace(group, members);
}

void KvOptLastReplaceId::AddGroupKc2Od(const OdDbObjectId& group, const KcArray<KcDbObjectId>& members) {
  // The members are copied in their array order, so the record does not depend on the caller's
  // array staying alive until the replay.
  std::vector<KcDbObjectId> copy;
  for (int i = 0; i < members.logicalLength(); ++i) {
    copy.push_back(members[i]);
  }
  m_groupsKc2Od.emplace(group, std::move(copy));
}

void KvOptLastReplaceId::AddViewportClipOd2Kc(const KcDbObjectId& viewport, const OdDbObjectId& clip) {
  m_clipsOd2Kc.emplace(viewport, clip);
}

void KvOptLastReplaceId::AddViewportClipKc2Od(const OdDbObjectId& viewport, const KcDbObjectId& clip) {
  m_clipsKc2Od.emplace(viewport, clip);
}

void KvOptLastReplaceId::AddCustomEntityOd2Kc(TarvoCustomEntityFiler* filer, const KcDbObjectId& entity,
                                              const KcDbObjectId& block) {
  // Ownership is taken before the map is touched, so the filer is freed even when the key is
  // already present. The caller must not use the pointer after this call.
  CustomRead record{std::unique_ptr<TarvoCustomEntityFiler>(filer), block};
  m_customOd2Kc.emplace(entity, std::move(record));  // a second record for the entity drops its filer
}

void KvOptLastReplaceId::AddCustomEntityKc2Od(const OdDbObjectId& insert, TarvoCustomEntityFiler* filer,
                                              const CString& className) {
  CustomWrite record{std::unique_ptr<TarvoCustomEntityFiler>(filer), className};
  m_customKc2Od.emplace(insert, std::move(record));
}

// ---- id re-pointing -----------------------------------------------------------------------------------

KcDbObjectId KvOptLastReplaceId::toProgram(const OdDbObjectId& kit) const {
  // A reference may be to an object of any kind, so each map pair is tried in enum order and the
  // first non-null match wins. Null means that no map knows the id, and the replay methods then
  // leave that reference out.
  for (int pair = 0; pair < KvOptDatabase::kMapPairCount; ++pair) {
    const KcDbObjectId found = m_pOwner->pair(static_cast<KvOptDatabase::MapPair>(pair)).toProgram(kit);
    if (!found.isNull()) {
      return found;
    }
  }
  return KcDbObjectId::kNull;
}

OdDbObjectId KvOptLastReplaceId::toKit(const KcDbObjectId& program) const {
  for (int pair = 0; pair < KvOptDatabase::kMapPairCount; ++pair) {
    const OdDbObjectId found = m_pOwner->pair(static_cast<KvOptDatabase::MapPair>(pair)).toKit(program);
    if (!found.isNull()) {
      return found;
    }
  }
  return OdDbObjectId::kNull;
}

// ---- replay -----------------------------------------------------------------------------------------------

void KvOptLastReplaceId::ReplaceAll() {
  // The records stay in their maps after the replay, so a second call would run them all again.
  // Custom entities go last: on a read their step may also erase blocks.
  ReplaceGroups();
  ReplaceViewportClips();
  ReplaceCustomEntities();
}

void KvOptLastReplaceId::ReplaceGroups() {
  if (m_pOwner->isReading()) {
    for (const auto& [groupId, members] : m_groupsOd2Kc) {
      KcDbObjectPointer<KcDbGroup> group(groupId, KcDb::kForWrite);
      if (group.openStatus() != Kcad::eOk) {
        continue;
      }
      for (const OdDbObjectId& member : members) {
        const KcDbObjectId id = toProgram(member);
        // A member without a counterpart is left out and the others keep their order: three
        // members with one unmapped give two appends.
        if (!id.isNull()) {
          group->append(id);
        }
      }
    }
    return;
  }
  for (const auto& [groupId, members] : m_groupsKc2Od) {
    // safeOpenObject throws on failure, so a group that cannot be opened ends the replay here,
    // while the reading branch skips it and goes on.
    OdDbGroupPtr group = groupId.safeOpenObject(OdDb::kForWrite);
    for (const KcDbObjectId& member : members) {
      const OdDbObjectId id = toKit(member);
      if (!id.isNull()) {
        group->append(id);
      }
    }
  }
}

void KvOptLastReplaceId::ReplaceViewportClips() {
  if (m_pOwner->isReading()) {
    for (const auto& [viewportId, clip] : m_clipsOd2Kc) {
      KcDbObjectPointer<KcDbViewport> viewport(viewportId, KcDb::kForWrite);
      const KcDbObjectId id = toProgram(clip);
      // Without a mapped clip entity the viewport's clip setting is left untouched rather than set
      // to null.
      if (viewport.openStatus() == Kcad::eOk && !id.isNull()) {
        viewport->setNonRectClipEntityId(id);
      }
    }
    return;
  }
  for (const auto& [viewportId, clip] : m_clipsKc2Od) {
    OdDbViewportPtr viewport = viewportId.safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = toKit(clip);
    if (!id.isNull()) {
      viewport->setNonRectClipEntityId(id);
    }
  }
}

void KvOptLastReplaceId::ReplaceCustomEntities() {
  if (m_pOwner->isReading()) {
    replaceCustomEntitiesOd2Kc();
  } else {
    replaceCustomEntitiesKc2Od();
  }
}

void KvOptLastReplaceId::replaceCustomEntitiesOd2Kc() {
  for (auto& [entityId, record] : m_customOd2Kc) {
    {
      // The inner scope closes the entity before its block is opened for erasing. The continue
      // below also passes over the erase, so an entity that cannot be opened keeps its block.
      KcDbObjectPointer<KcDbEntity> entity(entityId, KcDb::kForWrite);
      if (entity.openStatus() != Kcad::eOk) {
        continue;
      }
      // This must come before dwgIn, which reads the ids out of the same filer.
      record.filer->RelpaceHandleToId(m_pOwner->database(), &m_pOwner->changedHandles());
      // The filer reads only the items it holds: data that runs short leaves the entity what it has.
      entity->dwgIn(record.filer.get());
    }
    if (record.block.isNull() || m_pOwner->IsKeptBlock(record.block)) {
      continue;
    }
    KcDbObjectPointer<KcDbBlockTableRecord> block(record.block, KcDb::kForWrite);
    if (block.openStatus() == Kcad::eOk) {
      block->erase();
    }
  }
}

void KvOptLastReplaceId::replaceCustomEntitiesKc2Od() {
  // Leaving early keeps the application names out of a drawing that has no custom entities.
  if (m_customKc2Od.empty()) {
    return;
  }
  OdDbDatabase* kit = m_pOwner->kitDatabase();
  kit->newRegApp(kDataApp);
  kit->newRegApp(kClassNameApp);
  // Shared by all inserts, so each numbered name is registered once. It starts with the bare data
  // name, registered just above, which every insert uses for piece 0.
  std::set<CString> registered{kDataApp};
  for (auto& [insertId, record] : m_customKc2Od) {
    OdDbEntityPtr insert = OdDbEntity::cast(insertId.openObject(OdDb::kForWrite));
    if (insert.isNull()) {
      continue;
    }
    // Object ids hold only for the open database, while handles are saved with the drawing, so the
    // ids are turned into handles before the data is fetched.
    record.filer->RelpaceIdToHandle();
    const resbuf* position = record.filer->GetData();
    // The chain runs 1001 class-name application, 1000 class name, then a 1001 data name followed
    // by its items for each piece. With 30 items a piece, 65 items go out as 30 under DATA, 30
    // under DATA1 and 5 under DATA2.
    OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kClassNameApp));
    OdResBufPtr tail = chain->setNext(OdResBuf::newRb(1000, OdString(record.className.GetString())).get());
    int piece = 0;
    // The body runs at least once, so an insert whose filer holds no data still gets the bare data
    // name with no items after it.
    do {
      const CString name = DataAppName(piece++);
      if (registered.insert(name).second) {
        kit->newRegApp(OdString(name.GetString()));
      }
      tail = tail->setNext(OdResBuf::newRb(1001, OdString(name.GetString())).get());
      // The conversion has to move position past the items it took and leave it null at the end,
      // since that is the loop's only exit.
      OdResBufPtr items = KcResBuf2OdResBufSegment(position);
      if (!items.isNull()) {
        tail->setNext(items.get());
        // A segment can hold several nodes, so the tail moves to its last one; otherwise the next
        // 1001 would cut off the items just linked.
        tail = items->last();
      }
    } while (position);
    insert->setXData(chain.get());
  }
}
