// Temporary recolouring of a drawing and its restore.
#include "control/commands/TempModifyBlackWhiteColor.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbProxyEntity.h"

#include <algorithm>
#include <memory>

namespace {

//! The colour a null pointer stands for: index 7.
KcCmColor colorOrDefault(const KcCmColor* color) {
  if (color) {
    return *color;
  }
  KcCmColor white;
  white.setColorIndex(7);
  return white;
}

bool isByLayerOrBlock(const KcCmColor& color) { return color.isByLayer() || color.isByBlock(); }

bool onFrozenLayer(const KcDbEntity* entity) {
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
  return layer.openStatus() == Kcad::eOk && layer->isFrozen();
}

template <class Table, class Visit>
void forEachRecord(KcDbDatabase* database, Visit visit) {
  Table* table = nullptr;
  if (database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk || !table) {
    return;
  }
  std::vector<KcDbObjectId> ids;
  KcDbSymbolTableIterator* walk = nullptr;
  table->newIterator(walk, true, true);
  std::unique_ptr<KcDbSymbolTableIterator> it(walk);
  for (; it && !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    if (it->getRecordId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  table->close();
  for (const KcDbObjectId& id : ids) {
    visit(id);
  }
}

}  // namespace

TempModifyBlackWhiteColor::TempModifyBlackWhiteColor() { Live().push_back(this); }

TempModifyBlackWhiteColor::~TempModifyBlackWhiteColor() {
  if (m_bRestoreOnDestroy) {
    Restore();
  }
  std::vector<TempModifyBlackWhiteColor*>& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<TempModifyBlackWhiteColor*>& TempModifyBlackWhiteColor::Live() {
  static std::vector<TempModifyBlackWhiteColor*> live;
  return live;
}

void TempModifyBlackWhiteColor::Remember(std::vector<ColorRecord>& list, const KcDbObject* object,
                                         const KcCmColor& color) {
  const KcDbObjectId id = object->objectId();
  const bool known = std::any_of(list.begin(), list.end(), [&](const ColorRecord& r) { return r.id == id; });
  if (!known) {
    list.push_back({id, color, object->database()});
  }
}

void TempModifyBlackWhiteColor::Apply(const KcCmColor* color, KcDbDatabase* database, bool restoreOnDestroy) {
  m_bRestoreOnDestroy = restoreOnDestroy;
  if (!database) {
    return;
  }
  const KcCmColor newColor = colorOrDefault(color);
  RecolorLayers(database, newColor);
  const KcDbObjectId current = database->currentSpaceId();
  forEachRecord<KcDbBlockTable>(database, [&](const KcDbObjectId& id) {
    if (id != current) {
      RecolorBlock(id, true, newColor);
    }
  });
  RecolorBlock(current, false, newColor);
}

void TempModifyBlackWhiteColor::ApplyToEntities(bool restoreOnDestroy, const KcArray<KcDbObjectId>& ids,
                                                const KcCmColor* color) {
  m_bRestoreOnDestroy = restoreOnDestroy;
  const KcCmColor newColor = colorOrDefault(color);
  for (int i = 0; i < ids.length(); ++i) {
    RecolorEntity(ids[i], false, newColor);
  }
}

void TempModifyBlackWhiteColor::RecolorLayers(KcDbDatabase* database, const KcCmColor& color) {
  forEachRecord<KcDbLayerTable>(database, [&](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForWrite);
    if (layer.openStatus() != Kcad::eOk || isByLayerOrBlock(layer->color())) {
      return;
    }
    Remember(m_layers, layer.object(), layer->color());
    layer->setColor(color);
  });
}

void TempModifyBlackWhiteColor::RecolorBlock(const KcDbObjectId& blockId, bool keep, const KcCmColor& color) {
  std::vector<KcDbObjectId> ids;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
    if (block.openStatus() != Kcad::eOk) {
      return;
    }
    KcDbBlockTableRecordIterator* walk = nullptr;
    block->newIterator(walk, true, true);
    std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
    for (; it && !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      if (it->getEntityId(id) == Kcad::eOk) {
        ids.push_back(id);
      }
    }
  }
  for (const KcDbObjectId& id : ids) {
    RecolorEntity(id, keep, color);
  }
}

void TempModifyBlackWhiteColor::RecolorEntity(const KcDbObjectId& id, bool keep, const KcCmColor& color) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk || onFrozenLayer(entity.object())) {
    return;
  }
  if (auto* reference = KcDbBlockReference::cast(entity.object())) {
    reference->assertWriteEnabled();
    std::unique_ptr<KcDbObjectIterator> it(reference->attributeIterator());
    for (; it && !it->done(); it->step()) {
      KcDbObjectPointer<KcDbEntity> attribute(it->objectId(), KcDb::kForWrite);
      if (attribute.openStatus() == Kcad::eOk) {
        Remember(m_entities, attribute.object(), attribute->color());
        attribute->setColor(color, true);
      }
    }
  }
  if (auto* mtext = KcDbMText::cast(entity.object())) {
    const CString old = mtext->contents();
    CString changed;
    if (KcDbMTextImp::ModifyMtextColor(old, changed) && changed != old) {
      const bool known =
          std::any_of(m_contents.begin(), m_contents.end(), [&](const ContentsRecord& r) { return r.id == id; });
      if (!known) {
        m_contents.push_back({id, old, mtext->database()});
      }
      mtext->setContents(changed.GetString());
    }
  }
  auto* proxy = KcDbProxyEntity::cast(entity.object());
  if (keep && !proxy && isByLayerOrBlock(entity->color())) {
    return;
  }
  Remember(m_entities, entity.object(), entity->color());
  entity->setColor(color, true);
  if (proxy) {
    proxy->setSubEntityColor(color);
  }
  if (auto* dimension = KcDbDimension::cast(entity.object())) {
    dimension->SetUpDimBlock(false);
  }
}

void TempModifyBlackWhiteColor::Restore() {
  for (const ColorRecord& r : m_layers) {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(r.id, KcDb::kForWrite);
    if (layer.openStatus() == Kcad::eOk) {
      layer->setColor(r.color);
    }
  }
  for (const ColorRecord& r : m_entities) {
    KcDbObjectPointer<KcDbEntity> entity(r.id, KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    entity->setColor(r.color, true);
    if (auto* dimension = KcDbDimension::cast(entity.object())) {
      dimension->SetUpDimBlock(false);
    }
  }
  for (const ContentsRecord& r : m_contents) {
    KcDbObjectPointer<KcDbMText> mtext(r.id, KcDb::kForWrite);
    if (mtext.openStatus() == Kcad::eOk) {
      mtext->setContents(r.contents.GetString());
    }
  }
  Clear();
}

void TempModifyBlackWhiteColor::Clear() {
  m_layers.clear();
  m_entities.clear();
  m_contents.clear();
}

bool TempModifyBlackWhiteColor::Remembers(const KcDbDatabase* database) const {
  auto inDatabase = [database](const auto& r) { return r.database == database; };
  return std::any_of(m_layers.begin(), m_layers.end(), inDatabase) ||
         std::any_of(m_entities.begin(), m_entities.end(), inDatabase) ||
         std::any_of(m_contents.begin(), m_contents.end(), inDatabase);
}

void TempModifyBlackWhiteColor::SwapValues(const KcDbDatabase* database) {
  for (ColorRecord& r : m_layers) {
    if (r.database != database) {
      continue;
    }
    KcDbObjectPointer<KcDbLayerTableRecord> layer(r.id, KcDb::kForWrite);
    if (layer.openStatus() == Kcad::eOk) {
      const KcCmColor now = layer->color();
      layer->setColor(r.color);
      r.color = now;
    }
  }
  for (ColorRecord& r : m_entities) {
    if (r.database != database) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(r.id, KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    const KcCmColor now = entity->color();
    entity->setColor(r.color, true);
    r.color = now;
    if (auto* dimension = KcDbDimension::cast(entity.object())) {
      dimension->SetUpDimBlock(false);
    }
  }
  for (ContentsRecord& r : m_contents) {
    if (r.database != database) {
      continue;
    }
    KcDbObjectPointer<KcDbMText> mtext(r.id, KcDb::kForWrite);
    if (mtext.openStatus() == Kcad::eOk) {
      const CString now = mtext->contents();
      mtext->setContents(r.contents.GetString());
      r.contents = now;
    }
  }
}

TempModifyBlackWhiteColor::KeepTrueColors::KeepTrueColors(const KcDbDatabase* database) {
  if (database == nullptr) {
    return;
  }
  // Newest first: an older recolouring remembers what a newer one holds now is not the real value.
  const std::vector<TempModifyBlackWhiteColor*>& live = Live();
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    if ((*it)->Remembers(database)) {
      (*it)->SwapValues(database);
      m_swapped.push_back(*it);
    }
  }
  m_database = database;
}

TempModifyBlackWhiteColor::KeepTrueColors::~KeepTrueColors() {
  for (auto it = m_swapped.rbegin(); it != m_swapped.rend(); ++it) {
    (*it)->SwapValues(m_database);
  }
}
