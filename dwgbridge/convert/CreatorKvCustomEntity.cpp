// Custom entities through a kit block reference: written as their exploded parts in an anonymous block,
// read back from the class name and the filed data the reference carries.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptLastReplaceId.h"
#include "dwgbridge/KvResBufConvert.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvConvertedEntity.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/TarvoCustomEntityFiler.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"

#include <algorithm>
#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

//! The node after the 1001 node of `app` on `source`; null when the reference has no such data or the
//! kit does not give it.
OdResBufPtr appData(OdDbEntity* source, const XCHAR* app, bool& present) {
  // Separates two cases that both return null: no group for this application, and a group holding
  // nothing after its 1001 node. Only the second leaves the flag true, and readData depends on the
  // difference.
  present = false;
  try {
    OdResBufPtr group = source->xData(OdString(app));
    present = !group.isNull();
    return present ? group->next() : OdResBufPtr();
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error pOd->xData()");
  }
  return OdResBufPtr();
}

//! Appends `tail` to the chain that `head` starts (either may be null); the head of the result.
resbuf* appendChain(resbuf* head, resbuf* tail) {
  // The tail is linked in, not copied, so afterwards both parts form one chain with one owner.
  if (!head) {
    return tail;
  }
  resbuf* last = head;
  while (last->rbnext) {
    last = last->rbnext;
  }
  last->rbnext = tail;
  return head;
}

bool derivesFromEntity(const KcRxClass* cls) {
  // Starts at the class itself, so KcDbEntity counts as derived from itself, and ends at the root,
  // whose parent is null.
  for (const KcRxClass* at = cls; at; at = at->GetParent()) {
    if (at == KcDbEntity::desc()) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The name comes out of the drawing, so it is checked before anything is created from it: the
// class must be registered, must not be one of the system's own and must be an entity. Null stands
// for every refusal.
KcRxClass* CreatorKvCustomEntity::CustomEntityClass(const CString& name) {
  if (name.IsEmpty()) {
    return nullptr;
  }
  KcRxClass* cls = Kv::ClassDictionaryAt(name);
  if (!cls || cls->IsSystemEntity() || !derivesFromEntity(cls)) {
    return nullptr;
  }
  return cls;
}

// ---- reading --------------------------------------------------------------------------------------------

resbuf* CreatorKvCustomEntity::readData(OdDbEntity* source) const {
  // Joins data that was split over several applications: first the piece under kDataApp, then the
  // numbered ones from 1 upwards. The chain returned belongs to the caller. An empty first piece
  // gives null without looking at the numbered ones.
  bool present = false;
  resbuf* chain = OdResBuf2KcResBuf(appData(source, KvOptLastReplaceId::kDataApp, present).get());
  if (!chain) {
    return nullptr;
  }
  for (int piece = 1;; ++piece) {
    const CString name = KvOptLastReplaceId::DataAppName(piece);
    OdResBufPtr items = appData(source, name.GetString(), present);
    // The first missing number ends the search: with pieces 1 and 2 but no 3, a piece 4 would not
    // be read. The flag is tested and not the node, so an empty piece in between does not stop the
    // loop.
    if (!present) {
      break;
    }
    chain = appendChain(chain, OdResBuf2KcResBuf(items.get()));
  }
  return chain;
}

// Turns a reference back into a custom entity only when it carries both the data and the class
// name. A null result for any other reference says that it is not one of these.
KcDbEntity* CreatorKvCustomEntity::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity);
  if (reference.isNull() || !record) {
    return nullptr;
  }
  bool hasData = false;
  bool hasClass = false;
  // Called only for the flag; the data itself is converted later by readData, once the class is
  // known to be usable.
  appData(entity, KvOptLastReplaceId::kDataApp, hasData);
  OdResBufPtr classNode = appData(entity, KvOptLastReplaceId::kClassNameApp, hasClass);
  // 1000 is the group code of a string in extended data, so getString is only called on a node
  // that holds one.
  if (!hasData || !hasClass || classNode.isNull() || classNode->restype() != 1000) {
    return nullptr;
  }
  const CString className(classNode->getString().c_str());
  KcRxClass* cls = CustomEntityClass(className);
  if (!cls || (Kv::isDisableTarvoXCustomEntity() && className.CompareNoCase(u"TarvoXCustomEntity") == 0)) {
    return nullptr;
  }
  // The class may produce something that does not cast to an entity, or nothing at all. The object
  // is then deleted through its original pointer, which is harmless for null.
  KcRxObject* created = cls->create();
  KcDbEntity* custom = KcDbEntity::cast(created);
  if (!custom) {
    delete created;
    return nullptr;
  }
  KvConverted<KcDbEntity> held(custom);
  custom->setNormal(kc(reference->normal()));
  // Runs before the entity is registered below, because the record is passed in here and the
  // registration needs the object id.
  ReadEntityDataOd2Kv(custom, entity, record, false, false);
  resbuf* chain = readData(entity);
  if (!chain) {
    return nullptr;  // the holder erases and closes it
  }
  auto filer = std::make_unique<TarvoCustomEntityFiler>();
  filer->SetData(chain);
  // The data is not read into the entity here. The filer is handed over together with the entity's
  // id and the program's partner of the block that held its parts.
  transfer()->lastReplaceId()->AddCustomEntityOd2Kc(filer.release(), custom->objectId(),
                                                    transfer()->BlockIdOd2Kc(reference->blockTableRecord()));
  return held.release();
}

// ---- writing --------------------------------------------------------------------------------------------

bool CreatorKvCustomEntity::writeParts(KcArray<void*>& parts, OdDbBlockTableRecord* block, KcGePoint2d& min,
                                       KcGePoint2d& max) {
  // Takes ownership of every entity in parts and deletes each one at the end of its turn. Returns
  // whether at least one part had extents; when it returns false, min and max are left as they
  // came in.
  bool any = false;
  for (int i = 0; i < parts.logicalLength(); ++i) {
    std::unique_ptr<KcDbEntity> part(static_cast<KcDbEntity*>(parts[i]));
    KcDbExtents extents;
    if (part->getGeomExtents(extents) == Kcad::eOk) {
      const KcGePoint3d low = extents.minPoint();
      const KcGePoint3d high = extents.maxPoint();
      // The first box is taken as it is, so the starting values of min and max cannot pull it.
      // Boxes from (10, 10) to (20, 20) and from (15, 5) to (30, 12) give (10, 5) and (30, 20).
      // Parts that are skipped below are measured too.
      min = any ? KcGePoint2d(std::min(min.x, low.x), std::min(min.y, low.y)) : KcGePoint2d(low.x, low.y);
      max = any ? KcGePoint2d(std::max(max.x, high.x), std::max(max.y, high.y)) : KcGePoint2d(high.x, high.y);
      any = true;
    }
    if (!part->isA() || !part->isA()->IsSystemEntity()) {
      continue;  // parts of custom classes are not carried
    }
    EntityCreator* creator = CEntityCreators::GetKcCreator(m_pOwnRegistry, part.get());
    if (!creator) {
      continue;
    }
    // Cleared before each part, because the flag is read right after the conversion and must not
    // be left over from an earlier use of the creator.
    creator->setAppended(false);
    creator->setRegistry(nullptr);
    OdDbEntityPtr converted = creator->GetOdEntity(part.get(), block);
    // Some creators, such as the one for wipeouts, append the entity themselves; without this test
    // it would be appended twice.
    if (!converted.isNull() && !creator->appended()) {
      block->appendOdDbEntity(converted.get());
    }
  }
  return any;
}

// Handles only classes that are not the system's own, and only those that explode into something.
// It leaves two things behind: a block with the parts to show, and a filer with the entity's full
// data for restoring it.
OdDbEntityPtr CreatorKvCustomEntity::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  if (!entity->isA() || entity->isA()->IsSystemEntity()) {
    return OdDbEntityPtr();
  }
  KcArray<void*> parts;
  if (entity->explode(parts) != Kcad::eOk || parts.logicalLength() == 0) {
    // A failed explode may still have delivered some parts, and these belong to this code.
    for (int i = 0; i < parts.logicalLength(); ++i) {
      delete static_cast<KcDbEntity*>(parts[i]);
    }
    return OdDbEntityPtr();
  }
  OdDbDatabase* kit = transfer()->kitDatabase();
  OdDbSymbolTablePtr blocks = kit->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  // The name of an anonymous block, which the kit completes with a number of its own when the
  // record is added. The record joins the table before the parts are written, so that they go into
  // a resident block.
  block->setName(u"*U");
  blocks->add(block.get());
  KcGePoint2d min;
  KcGePoint2d max;
  OdGePoint3d centre(0, 0, 0);
  if (writeParts(parts, block.get(), min, max)) {
    // The centre serves both as block origin and as position of the reference. With scale 1, no
    // rotation and a normal along z the two cancel out, and the parts appear where they were. A
    // box from (10, 5) to (30, 20) gives (20, 12.5). Without any extents both stay at zero.
    centre = OdGePoint3d(min.x + (max.x - min.x) * 0.5, min.y + (max.y - min.y) * 0.5, 0.0);
    block->setOrigin(centre);
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block->objectId());
  reference->setPosition(centre);
  reference->setScaleFactors(OdGeScale3d(1, 1, 1));
  reference->setRotation(0.0);
  reference->setNormal(od(entity->normal()));
  ReadEntityDataKv2Od(reference.get(), entity, owner, true, true);
  // The object id is needed below, so the reference is appended here if the common routine has not
  // already done it.
  if (!appended()) {
    transfer()->AddOdObjectWithHandle(OdDbObjectId::kNull, entity, reference.get());
    owner->appendOdDbEntity(reference.get());
    setAppended(true);
  }
  auto filer = std::make_unique<TarvoCustomEntityFiler>();
  // Files the complete entity into memory. The filer then passes to the transfer with the class
  // name, the two things that GetKvEntity needs to build the entity again.
  entity->dwgOut(filer.get());
  transfer()->lastReplaceId()->AddCustomEntityKc2Od(reference->objectId(), filer.release(),
                                                    CString(entity->isA()->name()));
  return reference;
}
