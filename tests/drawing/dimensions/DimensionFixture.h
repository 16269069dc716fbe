// A drawing for dimension tests with a stand-in block builder: each build appends one line (from
// the dimension's text position to the origin) to the dimension's block and is counted, so a test
// sees when a regeneration ran and what the block holds.
#pragma once

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/dimensions/KvDimBlockBuilder.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <memory>

//! Counts builds and puts one line into the block of each.
class CountingBuilder : public KvDimBlockBuilder {
 public:
  static inline int s_builds = 0;
  static inline int s_lastMode = -1;
  static inline KcDbObjectId s_lastBlock;
  //! Also puts a point (a definition point) at the origin.
  static inline bool s_addPoint = false;

  Kcad::ErrorStatus makeDimBlock(KcDbDatabase*, KcDbDimension* dimension, const KcDbObjectId& blockId) override {
    ++s_builds;
    s_lastBlock = blockId;
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForWrite);
    if (block.openStatus() != Kcad::eOk) {
      return block.openStatus();
    }
    auto* line = new KcDbLine(dimension->textPosition(), KcGePoint3d::kOrigin);
    const Kcad::ErrorStatus status = block->appendAcDbEntity(line);
    if (status == Kcad::eOk) {
      line->close();
    } else {
      delete line;
    }
    if (s_addPoint) {
      auto* point = new KcDbPoint(KcGePoint3d::kOrigin);
      if (block->appendAcDbEntity(point) == Kcad::eOk) {
        point->close();
      } else {
        delete point;
      }
    }
    return status;
  }

  static std::unique_ptr<KvDimBlockBuilder> make(int mode) {
    s_lastMode = mode;
    return std::make_unique<CountingBuilder>();
  }
};

class DimensionFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    CountingBuilder::s_builds = 0;
    CountingBuilder::s_lastMode = -1;
    CountingBuilder::s_lastBlock = KcDbObjectId();
    CountingBuilder::s_addPoint = false;
    m_previous = KvDimBlockBuilder::setFactory(&CountingBuilder::make);
  }
  void TearDown() override { KvDimBlockBuilder::setFactory(m_previous); }

  //! A new dimension style named `name` with DIMTMOVE and DIMASZ as given.
  KcDbObjectId makeStyle(const XCHAR* name, std::int32_t dimtmove = 0, double dimasz = 0.18) {
    auto* style = new KcDbDimStyleTableRecord();
    style->setName(name);
    style->setDimtmove(dimtmove);
    style->setDimasz(dimasz);
    return kvtest::addTableRecord<KcDbDimStyleTable>(m_db, style);
  }

  //! A named block record (for arrowheads).
  KcDbObjectId makeBlock(const XCHAR* name) { return kvtest::makeBlock(m_db, name); }

  KcDbObjectId append(KcDbEntity* entity) { return kvtest::appendEntity(m_db.modelSpace(), entity); }

  //! The entities of a block that are not erased; -1 when it does not open.
  static int entityCount(const KcDbObjectId& blockId) {
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
    if (block.openStatus() != Kcad::eOk) {
      return -1;
    }
    KcDbBlockTableRecordIterator* raw = nullptr;
    if (block->newIterator(raw, true, true) != Kcad::eOk || !raw) {
      return -1;
    }
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    int count = 0;
    for (; !it->done(); it->step(true, true)) {
      ++count;
    }
    return count;
  }

  static bool isSetUp(const KcDbDimension* dimension) { return dimension->GetDimensionImp()->m_bSetUp; }

  KcDbDatabase m_db;
  KvDimBlockBuilder::Factory m_previous = nullptr;
};
