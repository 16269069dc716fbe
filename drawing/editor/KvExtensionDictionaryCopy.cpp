// Extension-dictionary copy: an entry-by-entry merge that matches names and compares exact classes.
#include "drawing/editor/KvExtensionDictionaryCopy.h"

#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KvResultList.h"

#include <memory>

namespace {

//! Adds a clone of `object` to `target` under `name`; the clone is deleted when the target refuses it.
void addClone(const KcDbObject* object, KcDbDictionary* target, const XCHAR* name) {
  KcDbObject* clone = static_cast<KcDbObject*>(object->clone());
  if (!clone) {
    return;
  }
  KcDbObjectId id;
  if (target->setAt(name, clone, id) != Kcad::eOk) {
    delete clone;
    return;
  }
  clone->close();
}

void mergeXrecord(const KcDbXrecord* source, KcDbDictionary* target, const XCHAR* name) {
  KcDbObjectId existing;
  if (target->getAt(name, existing) != Kcad::eOk) {
    addClone(source, target, name);
    return;
  }
  KcDbObjectPointer<KcDbXrecord> record(existing, KcDb::kForWrite, true);
  if (record.openStatus() != Kcad::eOk) {
    return;
  }
  if (record->isErased()) {
    record->erase(false);
  }
  resbuf* chain = nullptr;
  if (source->rbChain(&chain) == Kcad::eOk && chain) {
    record->setFromRbChain(*chain);
  }
  Kv::kcutRelRb(chain);
}

void mergeDictionary(KcDbDictionary* source, KcDbDictionary* target, const XCHAR* name) {
  KcDbObjectId existing;
  if (target->getAt(name, existing) == Kcad::eOk) {
    KcDbObjectPointer<KcDbDictionary> nested(existing, KcDb::kForWrite, true);
    if (nested.openStatus() != Kcad::eOk) {
      return;
    }
    if (nested->isErased()) {
      nested->erase(false);
    }
    Kv::copyExtensionDictionaryFun(source, nested.object());
    return;
  }
  auto* nested = new KcDbDictionary();
  KcDbObjectId id;
  if (target->setAt(name, nested, id) != Kcad::eOk) {
    delete nested;
    return;
  }
  Kv::copyExtensionDictionaryFun(source, nested);
  nested->close();
}

}  // namespace

namespace Kv {

bool copyExtensionDictionary(KcDbObject* source, KcDbObject* target) {
  if (!source || !target || source == target || !source->database() || !target->database()) {
    return false;
  }
  const KcDbObjectId sourceId = source->extensionDictionary();
  if (sourceId.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbDictionary> from(sourceId, KcDb::kForRead);
  if (from.openStatus() != Kcad::eOk) {
    return false;
  }
  target->createExtensionDictionary();
  KcDbObjectPointer<KcDbDictionary> to(target->extensionDictionary(), KcDb::kForWrite);
  if (to.openStatus() != Kcad::eOk) {
    return false;
  }
  return copyExtensionDictionaryFun(from.object(), to.object());
}

bool copyExtensionDictionaryFun(KcDbDictionary* source, KcDbDictionary* target) {
  if (!source || !target) {
    return false;
  }
  std::unique_ptr<KcDbDictionaryIterator> walk(source->newIterator());
  if (!walk) {
    return false;
  }
  for (; !walk->done(); walk->next()) {
    const CString name = walk->name();
    KcDbObjectPointer<KcDbObject> object(walk->objectId(), KcDb::kForRead);
    if (object.openStatus() != Kcad::eOk) {
      continue;
    }
    const KcRxClass* cls = object->isA();
    if (cls == KcDbXrecord::desc()) {
      mergeXrecord(static_cast<const KcDbXrecord*>(object.object()), target, name.GetString());
    } else if (cls == KcDbSpatialFilter::desc()) {
      KcDbObjectId existing;
      if (target->getAt(name.GetString(), existing) != Kcad::eOk) {
        addClone(object.object(), target, name.GetString());
      }
    } else if (cls == KcDbDictionary::desc()) {
      mergeDictionary(static_cast<KcDbDictionary*>(object.object()), target, name.GetString());
    }
  }
  return true;
}

}  // namespace Kv
