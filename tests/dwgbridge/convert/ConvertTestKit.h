// Shared helpers of the converter tests: the block contents pass run on its own in either direction
// (with id pairs the test prepares, as the table passes would), symbol records on both sides, and the
// model-space part of a kit dump.
#pragma once

#include "dwgbridge/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/KvOptDatabase.h"

#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbEntity.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/testing/KitDump.h"

#include "drawing/runtime/ArxData.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/dwgbridge/BridgeTestKit.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "drawing/database/KcDbBlockTableRecord.h"

namespace converttest {

//! The drawing library's start-up data the colour conversions read (the palette's exact lookup).
inline void startLibraryData() {
  if (ArxData::current()->indexOfPaletteValue(0x0000FF) == -1) {
    ArxData::current()->initialise();
  }
}

//! The ids of the program's model space entities, in the record's order.
inline std::vector<KcDbObjectId> modelSpaceEntities(KcDbDatabase& db) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  std::vector<KcDbObjectId> ids;
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  return ids;
}

using Prepare = std::function<void(KvOptDatabase&)>;

//! What one run of the block contents pass left.
struct PassResult {
  bool ok = false;
  std::vector<CString> skipped;
};

//! The block contents pass, kit to program.
//! The transfer keeps its constructor's options: handles, extended data and draw order carried.
inline PassResult readEntities(OdDbDatabase* kit, KcDbDatabase* db, const Prepare& prepare = {}) {
  KvOptDatabase transfer(kit, db, nullptr, u"", nullptr, nullptr, nullptr);
  if (prepare) {
    prepare(transfer);
  }
  KvOptBlockTableRecordEntity pass(&transfer);
  PassResult result;
  result.ok = pass.Od2Kc();
  result.skipped = pass.skipped();
  return result;
}

//! The block contents pass, program to kit.
inline PassResult writeEntities(KcDbDatabase* db, OdDbDatabase* kit, const Prepare& prepare = {}) {
  KvOptDatabase transfer(kit, db, nullptr, u"", nullptr, nullptr, nullptr);
  kit->newRegApp(u"KvEntityTransparencyData");
  if (prepare) {
    prepare(transfer);
  }
  KvOptBlockTableRecordEntity pass(&transfer);
  PassResult result;
  result.ok = pass.Kc2Od();
  result.skipped = pass.skipped();
  return result;
}

inline OdDbObjectId kitLayer(OdDbDatabase* kit, const OdString& name) {
  OdDbSymbolTablePtr table = kit->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  if (table->has(name)) {
    return table->getAt(name);
  }
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return table->add(layer.get());
}

inline KcDbObjectId programLinetype(KcDbDatabase& db, const XCHAR* name) {
  KcDbSymbolTablePointer<KcDbLinetypeTable> table(&db, KcDb::kForRead);
  KcDbObjectId id;
  if (table.openStatus() == Kcad::eOk) {
    table->getAt(name, id);
  }
  return id;
}

//! Appends `entity` to the model space of `kit`, with the database's defaults (as a file's entities have)
//! where the entity has no layer yet.
inline OdDbObjectId addKit(OdDbDatabase* kit, OdDbEntity* entity) {
  if (entity->layerId().isNull()) {
    const OdCmColor colour = entity->color();
    const double scale = entity->linetypeScale();
    const OdDbObjectId linetype = entity->linetypeId();
    const OdCmTransparency transparency = entity->transparency();
    const OdDb::LineWeight weight = entity->lineWeight();
    const OdDb::Visibility visibility = entity->visibility();
    entity->setDatabaseDefaults(kit);
    entity->setTransparency(transparency);
    entity->setLineWeight(weight);
    entity->setVisibility(visibility);
    if (colour.color() != OdCmColor().color()) {
      entity->setColor(colour);
    }
    entity->setLinetypeScale(scale);
    if (!linetype.isNull()) {
      entity->setLinetype(linetype);
    }
  }
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(entity);
}

//! The lines of a kit dump (without handles) that belong to model space: its entities, their owned
//! entities and their extended data.
inline std::vector<std::string> modelSpaceLines(const OdDbDatabase* kit) {
  KitDumpOptions options;
  options.handles = false;
  std::istringstream dump(kitDump(kit, options));
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(dump, line);) {
    if (line.find("*Model_Space") != std::string::npos && line.rfind("    ", 0) != 0) {
      inside = true;
      continue;
    }
    if (inside && line.rfind("    ", 0) != 0) {
      break;
    }
    // Entities, their owned entities and extended data; the block's own dictionaries are not entities.
    if (inside && (line.find("entity ") != std::string::npos || line.find("xdata ") != std::string::npos)) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace converttest
