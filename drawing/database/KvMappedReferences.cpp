// Translating references through an id mapping, and copying the records of a symbol table.
#include "drawing/database/KvMappedReferences.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KvIdListDirectWriteObject.h"
#include "drawing/database/KvUndo.h"

#include <cstdint>
#include <optional>
#include <set>

namespace {

//! A deep-clone filer that looks each reference an object files into it up in a mapping and drops
//! every other field as it is written, so that learning whether an object refers to a mapped object
//! allocates nothing per field. Items an object puts into the record directly are looked at too.
class KvReferenceScanFiler : public KcDbDeepCloneFiler {
 public:
  explicit KvReferenceScanFiler(const KcDbIdMapping* mapping) : m_pMapping(mapping) {}

  //! Files `object` out; true when one of its references is a key of the mapping.
  bool refersToKey(KcDbObject* object) {
    m_found = false;
    imp()->attachChain(nullptr);
    setCurrentObject(object);
    object->dwgOutFields(this);
    setCurrentObject(nullptr);
    for (const resbuf* item = imp()->firstItem(); item && !m_found; item = item->rbnext) {
      if (KcDbDwgFilerImp::isIdItem(item->restype)) {
        check(item->resval.rint64);
      }
    }
    return m_found;
  }

  Kcad::ErrorStatus writeObjectId(const KcDbObjectId& value) override { return lookUp(value); }
  Kcad::ErrorStatus writeHardOwnershipId(const KcDbHardOwnershipId& value) override { return lookUp(value); }
  Kcad::ErrorStatus writeSoftOwnershipId(const KcDbSoftOwnershipId& value) override { return lookUp(value); }
  Kcad::ErrorStatus writeHardPointerId(const KcDbHardPointerId& value) override { return lookUp(value); }
  Kcad::ErrorStatus writeSoftPointerId(const KcDbSoftPointerId& value) override { return lookUp(value); }

  Kcad::ErrorStatus writeVector3d(const KcGeVector3d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeVector2d(const KcGeVector2d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus writePoint3d(const KcGePoint3d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus writePoint2d(const KcGePoint2d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeScale3d(const KcGeScale3d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeInt(int) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeInt16(std::int16_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeUInt16(std::uint16_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeUInt8(std::uint8_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeBoolean(bool) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeLong(std::int32_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeUInt32(std::uint32_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeColor(const KcCmColor&) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeDouble(double) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeString(const XCHAR*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeBChunk(const vds_binary&) override { return Kcad::eOk; }

 private:
  Kcad::ErrorStatus lookUp(const KcDbObjectId& id) {
    check(id.asOldId());
    return Kcad::eOk;
  }

  //! Looks the id up as the record would hold it (its old-id value).
  void check(std::int64_t value) {
    if (m_found) {
      return;
    }
    KcDbObjectId id;
    id.setFromOldId(value);
    KcDbIdPair pair;
    pair.setKey(id);
    m_found = m_pMapping->compute(pair);
  }

  const KcDbIdMapping* m_pMapping;
  bool m_found = false;
};

//! Rewrites the references of the object behind `id` in place, without opening it. Within one
//! database only references to mapped objects change, so an object that refers to none of them is
//! filed out once into `scan` and left alone.
void translateObject(const KcDbObjectId& id, const KcDbIdMapping* mapping, KvReferenceScanFiler* scan) {
  KvIdListDirectWriteObject direct(id);
  KcDbObject* object = direct.GetObjectW();
  if (!object || (scan && !scan->refersToKey(object))) {
    return;
  }
  KcDbDeepCloneFiler filer;
  filer.setCurrentObject(object);
  object->dwgOutFields(&filer);
  if (filer.imp()->translateIds(mapping)) {
    filer.seek(0, 0);
    object->dwgInFields(&filer);
  }
}

}  // namespace

void Kv::translateMappedReferences(const KcDbIdMapping* mapping) {
  KcDbDatabase* destination = nullptr;
  if (!mapping || (mapping->destDb(destination), !destination)) {
    return;
  }
  CNoRecordUndoManager noUndo(destination->undoController(), false);
  // Between two databases a reference to an origin object without a copy is cut, which only the
  // whole record shows.
  std::optional<KvReferenceScanFiler> scan;
  if (mapping->isSameDatabse()) {
    scan.emplace(mapping);
  }
  const std::set<KcDbObjectId>& late = mapping->getNeedLastReplaceId();
  std::set<KcDbObjectId> handled;
  for (const auto& [key, pair] : mapping->GetImp()->m_pairs) {
    if (pair.value().isNull()) {
      continue;
    }
    if (!late.empty()) {
      handled.insert(pair.value());
    }
    translateObject(pair.value(), mapping, scan ? &*scan : nullptr);
  }
  for (const KcDbObjectId& id : late) {
    if (!id.isNull() && handled.count(id) == 0) {
      translateObject(id, mapping, scan ? &*scan : nullptr);
    }
  }
}

void Kv::copySymbolTableRecords(KcDbSymbolTable* source, KcDbSymbolTable* destination, KcDbIdMapping* mapping) {
  if (!source || !destination || !mapping) {
    return;
  }
  KcDbSymbolTableIterator* iterator = nullptr;
  if (source->newIterator(iterator, true, true) != Kcad::eOk || !iterator) {
    return;
  }
  for (; !iterator->done(); iterator->step(true, true)) {
    KcDbSymbolTableRecord* record = nullptr;
    if (iterator->getRecord(record, KcDb::kForRead) != Kcad::eOk || !record) {
      continue;
    }
    KcDbObject* copy = nullptr;
    record->deepClone(destination, copy, *mapping, false);
    if (copy) {
      copy->close();
    }
    record->close();
  }
  delete iterator;
}
