// Helpers for tests that put entities into a drawing: named blocks, layers, other symbol-table records
// and paper layouts, entities appended to a block record, and an entity drawn into a graph-unit builder
// (or into recorded graph units as text).
#pragma once

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/testkit/GraphUnitOptRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

//! Appends `entity` to the block record `owner` and closes the entity; its new id (null when the record
//! does not open or refuses it, which the test reports).
inline KcDbObjectId appendEntity(KcDbObjectId owner, KcDbEntity* entity) {
  KcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(kcdbOpenObject(space, owner, KcDb::kForWrite), Kcad::eOk);
  KcDbObjectId id;
  if (space) {
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Kcad::eOk);
  }
  entity->close();
  if (space) {
    space->close();
  }
  return id;
}

//! Adds the new record `record` (named and set up by the caller) to the symbol table `Table` of `db` and
//! closes it; its id (null when the table refuses it, which the test reports).
template <class Table, class Record>
KcDbObjectId addTableRecord(KcDbDatabase& db, Record* record) {
  Table* table = nullptr;
  EXPECT_EQ(db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
  KcDbObjectId id;
  if (table) {
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
  }
  record->close();
  if (table) {
    table->close();
  }
  return id;
}

//! A new block record `name` of `db` with base point `origin`; its id (null when the table refuses
//! it, which the test reports).
inline KcDbObjectId makeBlock(KcDbDatabase& db, const XCHAR* name, const KcGePoint3d& origin = KcGePoint3d::kOrigin) {
  auto* record = new KcDbBlockTableRecord();
  record->setName(name);
  record->setOrigin(origin);
  return addTableRecord<KcDbBlockTable>(db, record);
}

//! Adds the new layer record `layer` (named and set up by the caller) to `db` and closes it; its id
//! (null when the table refuses it, which the test reports).
inline KcDbObjectId addLayerRecord(KcDbDatabase& db, KcDbLayerTableRecord* layer) {
  return addTableRecord<KcDbLayerTable>(db, layer);
}

//! A new layer `name` of `db`, frozen and off as given; its id (null when the table refuses it, which
//! the test reports).
inline KcDbObjectId makeLayer(KcDbDatabase& db, const XCHAR* name, bool frozen = false, bool off = false) {
  auto* layer = new KcDbLayerTableRecord();
  layer->setName(name);
  layer->setIsFrozen(frozen);
  layer->setIsOff(off);
  return addLayerRecord(db, layer);
}

//! A layout `name` of `db` on a new paper-space block record `sheet`, at tab `tab` (negative: the tab
//! the layout dictionary gives it); the layout's id, and the block's in `sheetOut` (null ids when a step
//! fails, which the test reports).
inline KcDbObjectId addLayout(KcDbDatabase& db, const XCHAR* name, const XCHAR* sheet, int tab = -1,
                              KcDbObjectId* sheetOut = nullptr) {
  const KcDbObjectId sheetId = makeBlock(db, sheet);
  auto* layout = new KcDbLayout;
  layout->setLayoutName(name);
  if (tab >= 0) {
    layout->setTabOrder(tab);
  }
  EXPECT_EQ(layout->addToLayoutDict(&db, sheetId), Kcad::eOk);
  const KcDbObjectId id = layout->objectId();
  layout->close();
  if (sheetOut) {
    *sheetOut = sheetId;
  }
  return id;
}

//! Points within `tol` of each other; a failure shows both.
inline ::testing::AssertionResult samePoint(const KcGePoint3d& a, const KcGePoint3d& b, double tol = 1e-9) {
  if (a.distanceTo(b) < tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << ","
                                       << b.z << ")";
}

//! Keeps the lines it is given, in 2D (and records every call through the recorder).
class LineRecorder : public GraphUnitOptRecorder {
 public:
  void Line(const KcGePoint2d& p1, const KcGePoint2d& p2) override {
    lines.push_back({p1, p2});
    GraphUnitOptRecorder::Line(p1, p2);
  }
  void Line(const KcGePoint3d& p1, const KcGePoint3d& p2) override {
    lines.push_back({KcGePoint2d(p1.x, p1.y), KcGePoint2d(p2.x, p2.y)});
    GraphUnitOptRecorder::Line(p1, p2);
  }
  std::vector<std::pair<KcGePoint2d, KcGePoint2d>> lines;
};

//! Keeps the runs of points it is given (and records every call through the recorder).
class RunRecorder : public GraphUnitOptRecorder {
 public:
  void Lines(const std::vector<KcGePoint2d>& pts, bool perSegmentPattern, bool curveRun) override {
    runs.push_back(pts);
    curveRuns.push_back(curveRun && !perSegmentPattern);
    GraphUnitOptRecorder::Lines(pts, perSegmentPattern, curveRun);
  }
  std::vector<std::vector<KcGePoint2d>> runs;
  //! Per run: drawn as one curve (the linetype pattern runs on along it, not restarted per piece).
  std::vector<bool> curveRuns;
};

//! Draws the entity `id` of `db` into `sink` in a fresh pass of the regeneration kind `regen`.
inline void drawInto(GraphUnitOpt& sink, KcDbDatabase& db, const KcDbObjectId& id,
                     KcGiRegenType regen = kKcGiStandardDisplay) {
  EntityWorldDrawOption option(&sink, &db, false, false, false, 1.0, regen);
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  ASSERT_EQ(entity.openStatus(), Kcad::eOk);
  option.WorldDraw(entity.object());
}

//! The recorded graph units of drawing the entity `id` of `db` in a fresh pass, one a line, with their
//! display properties (" col=... lw=... order=...").
inline std::string drawText(KcDbDatabase& db, const KcDbObjectId& id, KcGiRegenType regen = kKcGiStandardDisplay) {
  GraphUnitOptRecorder builder;
  drawInto(builder, db, id, regen);
  return builder.Text();
}

//! The lines of `text`; with `withoutProperties` each line ends before its display properties (" col=").
inline std::vector<std::string> textLines(const std::string& text, bool withoutProperties = false) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(withoutProperties ? line.substr(0, line.find(" col=")) : line);
  }
  return lines;
}

}  // namespace kvtest
