// The common steps of every converter (colour, layer, linetype, linetype scale, visibility, lineweight,
// extended data, appending, transparency) and the colour conversions.
#include "dwgbridge/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptObjectsDictionary.h"
#include "dwgbridge/KvResBufConvert.h"
#include "dwgbridge/convert/EntityCreator.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcCmTransparency.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdError.h"

#include <cstring>

namespace {

const XCHAR* const kTransparencyApp = u"KvEntityTransparencyData";
const XCHAR* const kCustomDataApp = u"TARVO_CUSTOM_ENTITY_DATA";
const XCHAR* const kCustomClassApp = u"TARVO_CUSTOM_ENTITY_CLASSNAME";
constexpr std::uint32_t kMethodShift = 24;
constexpr std::uint32_t kValueMask = 0xFFFFFF;
constexpr std::uint32_t kProgramNone = 9;

std::uint32_t withMethod(std::uint32_t method, std::uint32_t word) {
  return (method << kMethodShift) | (word & kValueMask);
}

bool isCustomApplication(const resbuf* node) {
  return node->restype == 1001 && node->resval.rstring &&
         (std::u16string_view(node->resval.rstring) == kCustomDataApp ||
          std::u16string_view(node->resval.rstring) == kCustomClassApp);
}

//! The kit layer and linetype for an entity whose own the maps do not hold: the drawing's current
//! ones, else "0" and "ByLayer".
OdDbObjectId defaultLayerKc2Od(const KvOptDatabase& transfer) {
  const OdDbObjectId current = transfer.pair(KvOptDatabase::kLayers).toKit(transfer.database()->clayer());
  return current.isNull() ? transfer.kitDatabase()->getLayerZeroId() : current;
}

OdDbObjectId defaultLinetypeKc2Od(const KvOptDatabase& transfer) {
  const OdDbObjectId current = transfer.LineTypeIdKc2Od(transfer.database()->celtype());
  return current.isNull() ? transfer.kitDatabase()->getLinetypeByLayerId() : current;
}

}  // namespace

// ---- colours ----------------------------------------------------------------------------------------

KcCmColor ConvertEntityColorOd2Kc(const OdCmEntityColor& color) {
  const std::uint32_t word = color.color();
  KcCmColor out;
  switch (color.colorMethod()) {
    case OdCmEntityColor::kByLayer:
      out.setColor(withMethod(KcCmColor::kByLayer, word));
      break;
    case OdCmEntityColor::kByBlock:
      out.setColor(withMethod(KcCmColor::kByBlock, word));
      break;
    case OdCmEntityColor::kByACI:
      out.setColor(withMethod(KcCmColor::kByColor, word));
      out.setColorIndex(color.colorIndex());
      break;
    case OdCmEntityColor::kForeground:
      out.setColor(withMethod(KcCmColor::kForeground, word));
      break;
    case OdCmEntityColor::kNone:
      out.setColor(withMethod(kProgramNone, word));
      break;
    default:
      out.setColor(withMethod(KcCmColor::kByColor, word));
      break;
  }
  return out;
}

KcCmColor ConvertColorOd2Kc(const OdCmColor& color) { return ConvertEntityColorOd2Kc(color.entityColor()); }

OdCmColor ConvertColorKc2Od(const KcCmColor& color) {
  OdCmColor out;
  switch (static_cast<std::uint32_t>(color.colorMethod())) {
    case KcCmColor::kByLayer:
      return OdCmColor(OdCmEntityColor::kByLayer);
    case KcCmColor::kByBlock:
      return OdCmColor(OdCmEntityColor::kByBlock);
    case KcCmColor::kForeground:
      return OdCmColor(OdCmEntityColor::kForeground);
    case kProgramNone:
      return OdCmColor(OdCmEntityColor::kNone);
    case KcCmColor::kByColor: {
      // Windows colour reference: red in the low byte.
      const unsigned long rgb = color.red() | (color.green() << 8) | (static_cast<unsigned long>(color.blue()) << 16);
      const int index = Kv::kcedRGB2Index(rgb, false);
      if (index >= 0) {
        out.setColorIndex(static_cast<OdUInt16>(index));
      } else {
        out.setRGB(color.red(), color.green(), color.blue());
      }
      return out;
    }
    case KcCmColor::kByIndex:
      out.setColorIndex(color.colorIndex());
      return out;
    default:
      out.setRGB(color.red(), color.green(), color.blue());
      return out;
  }
}

resbuf* RemoveCustomEntityXData(resbuf* chain) {
  resbuf* first = nullptr;
  resbuf* kept = nullptr;
  resbuf* node = chain;
  while (node) {
    if (!isCustomApplication(node)) {
      (kept ? kept->rbnext : first) = node;
      kept = node;
      node = node->rbnext;
      continue;
    }
    // Cut this application's group: its name and every node up to the next application name.
    resbuf* last = node;
    while (last->rbnext && last->rbnext->restype != 1001) {
      last = last->rbnext;
    }
    resbuf* rest = last->rbnext;
    last->rbnext = nullptr;
    Kv::kcutRelRb(node);
    node = rest;
  }
  if (kept) {
    kept->rbnext = nullptr;
  }
  return first;
}

// ---- kit to program ---------------------------------------------------------------------------------

void EntityCreator::copyPropertiesOd2Kv(KcDbEntity* entity, OdDbEntity* source) const {
  entity->setColor(ConvertColorOd2Kc(source->color()), true);
  KcDbObjectId layer = m_pDatabase->LayerIdOd2Kc(source->layerId());
  if (layer.isNull() && m_pBlockTransfer) {
    layer = m_pBlockTransfer->fallbackLayer();
  }
  if (!layer.isNull()) {
    entity->setLayer(layer, true);
  }
  entity->setVisibility(static_cast<KcDb::Visibility>(source->visibility()), true);
  entity->setLineWeight(static_cast<KcDb::LineWeight>(source->lineWeight()), true);
  KcDbObjectId linetype = m_pDatabase->LineTypeIdOd2Kc(source->linetypeId());
  if (linetype.isNull() && m_pBlockTransfer) {
    linetype = m_pBlockTransfer->fallbackLinetype();
  }
  if (!linetype.isNull()) {
    entity->setLinetype(linetype, true);
  }
}

void EntityCreator::copyXDataOd2Kv(KcDbEntity* entity, OdDbEntity* source) const {
  OdResBufPtr kit;
  try {
    kit = source->xData();
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error pOdXRec->rbChain()");
    return;
  }
  if (kit.isNull()) {
    return;
  }
  resbuf* chain = RemoveCustomEntityXData(OdResBuf2KcResBuf(kit.get()));
  if (chain) {
    entity->setXData(chain);
    Kv::kcutRelRb(chain);
  }
}

void EntityCreator::appendOd2Kv(KcDbEntity* entity, OdDbEntity* source, KcDbBlockTableRecord* record) {
  Kcad::ErrorStatus status;
  if (m_pDatabase->keepHandles()) {
    CSetObjectHandle keep(entity, source->handle(), m_pDatabase->database(), m_pDatabase);
    status = record->appendAcDbEntity(entity);
  } else {
    status = record->appendAcDbEntity(entity);
  }
  if (status != Kcad::eOk) {
    // Not in the database: the converter's holder frees it, and the block pass names it as left out.
    throw OdError(eInvalidInput, u"the block refused the entity");
  }
  m_bAppended = true;
}

void EntityCreator::copyTransparencyOd2Kv(KcDbEntity* entity, OdDbEntity* source) const {
  try {
    // One name for every entity: the read asks each one, and a name made per entity is an allocation each.
    static const OdString app(kTransparencyApp);
    OdResBufPtr group = source->xData(app);
    KcCmTransparency transparency;
    if (group.isNull()) {
      transparency.serializeIn(source->transparency().serializeOut());
    } else if (!group->next().isNull()) {
      transparency.serializeIn(static_cast<std::uint32_t>(group->next()->getInt32()));
    } else {
      return;
    }
    entity->setTransparency(transparency, true);
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error setTransparency");
  }
}

void EntityCreator::ReadEntityDataOd2Kv(KcDbEntity* entity, OdDbEntity* source, KcDbBlockTableRecord* record,
                                        bool filterDictionary, bool xdataAlways) {
  copyPropertiesOd2Kv(entity, source);
  if (xdataAlways || m_pDatabase->extendedData()) {
    copyXDataOd2Kv(entity, source);
  }
  if (record) {
    appendOd2Kv(entity, source, record);
  }
  entity->setLinetypeScale(source->linetypeScale(), true);
  if (record && (filterDictionary || m_pDatabase->extensionRecords())) {
    try {
      copyExtensionDictionaryOd2Kv(entity, source, !m_pDatabase->extensionRecords());
    } catch (const OdError& error) {
      // A dictionary the file names but does not hold (or holds as another class) costs the entity
      // only its dictionary.
      const OdString& dxfName = source->isA()->dxfName();
      m_pDatabase->noteAudit(CString(dxfName.isEmpty() ? source->isA()->name().c_str() : dxfName.c_str()) +
                             u" kept without its extension dictionary (" + CString(error.description().c_str()) + u")");
    }
  }
  copyTransparencyOd2Kv(entity, source);
}

void EntityCreator::copyExtensionDictionaryOd2Kv(KcDbEntity* entity, OdDbEntity* source, bool filterOnly) {
  if (source->extensionDictionary().isNull()) {
    return;
  }
  OdDbDictionaryPtr kit = source->extensionDictionary().safeOpenObject();  // another class raises
  if (filterOnly && !kit->has(u"ACAD_FILTER")) {
    return;
  }
  entity->createExtensionDictionary();
  KcDbObjectPointer<KcDbDictionary> dictionary(entity->extensionDictionary(), KcDb::kForWrite);
  if (dictionary.openStatus() == Kcad::eOk) {
    KvOptObjectsDictionary(m_pDatabase).Od2Kc_Dictionary(dictionary.object(), kit.get(), 0);
  }
}

void EntityCreator::copyExtensionDictionaryKv2Od(OdDbEntity* target, KcDbEntity* source, OdDbBlockTableRecord* owner) {
  if (source->extensionDictionary().isNull()) {
    return;
  }
  KcDbObjectPointer<KcDbDictionary> dictionary(source->extensionDictionary(), KcDb::kForRead);
  if (dictionary.openStatus() != Kcad::eOk) {
    return;
  }
  AppendResident(target, source, owner);
  target->createExtensionDictionary();
  OdDbDictionaryPtr kit = target->extensionDictionary().safeOpenObject(OdDb::kForWrite);
  KvOptObjectsDictionary(m_pDatabase).Kc2Od_Dictionary(dictionary.object(), kit.get(), 0);
}

// ---- program to kit ---------------------------------------------------------------------------------

void EntityCreator::RegisterApplications(const resbuf* chain) const {
  for (const resbuf* node = chain; node; node = node->rbnext) {
    if (node->restype == 1001 && node->resval.rstring && node->resval.rstring[0] != 0) {
      m_pDatabase->kitDatabase()->newRegApp(OdString(node->resval.rstring));
    }
  }
}

void EntityCreator::AppendResident(OdDbEntity* entity, KcDbEntity* source, OdDbBlockTableRecord* owner) {
  if (m_bAppended || !entity->objectId().isNull()) {
    return;
  }
  if (m_pDatabase->AddOdObjectWithHandle(OdDbObjectId::kNull, source, entity).isNull()) {
    m_pDatabase->kitDatabase()->addOdDbObject(entity);
  }
  owner->appendOdDbEntity(entity);
  m_bAppended = true;
}

void EntityCreator::copyXDataKv2Od(OdDbEntity* target, KcDbEntity* source) const {
  resbuf* chain = source->xData(nullptr);
  if (!chain) {
    return;
  }
  OdResBufPtr kit = KcResBuf2OdResBuf(chain);
  if (!kit.isNull()) {
    RegisterApplications(chain);
    target->setXData(kit.get());
  }
  Kv::kcutRelRb(chain);
}

void EntityCreator::copyTransparencyKv2Od(OdDbEntity* target, KcDbEntity* source) const {
  const std::uint32_t word = source->transparency().serializeOut();
  if (word == 0) {
    return;
  }
  try {
    OdResBufPtr group = OdResBuf::newRb(1001, OdString(kTransparencyApp));
    group->setNext(OdResBuf::newRb(1071, static_cast<OdInt32>(word)).get());
    target->setXData(group.get());
  } catch (const OdError&) {
    AfxOutputDebugString(u"pOdEntity->setTransparency set error");
  }
}

void EntityCreator::ReadEntityDataKv2Od(OdDbEntity* target, KcDbEntity* source, OdDbBlockTableRecord* owner, bool xdata,
                                        bool dictionary) {
  target->setColor(ConvertColorKc2Od(source->color()), true);
  const OdDbObjectId linetype = m_pDatabase->LineTypeIdKc2Od(source->linetypeId());
  target->setLinetype(linetype.isNull() ? defaultLinetypeKc2Od(*m_pDatabase) : linetype, true);
  const OdDbObjectId layer = m_pDatabase->pair(KvOptDatabase::kLayers).toKit(source->layerId());
  target->setLayer(layer.isNull() ? defaultLayerKc2Od(*m_pDatabase) : layer, true, false);
  target->setLinetypeScale(source->linetypeScale(), true);
  target->setVisibility(static_cast<OdDb::Visibility>(source->visibility()), true);
  target->setLineWeight(static_cast<OdDb::LineWeight>(source->lineWeight()), true);
  if (xdata) {
    copyXDataKv2Od(target, source);
  }
  if (dictionary && owner) {
    copyExtensionDictionaryKv2Od(target, source, owner);
  }
  copyTransparencyKv2Od(target, source);
}
