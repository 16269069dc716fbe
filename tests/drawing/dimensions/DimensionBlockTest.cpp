// The generated block of a dimension: when a change marks it, when the next drawing (or
// recomputeDimBlock) rebuilds it through the builder, how the block is created once and then
// emptied and refilled under the same id, the private database of a dimension outside a drawing,
// copies (clone, deep clone), transforms that carry the block instead of rebuilding it, extents and
// explode. The stand-in builder puts one line from the text position to the origin into the block;
// drawn lines are compared with that line under the expected placement.
#include "DimensionFixture.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/graphics/KcGiSubEntityTraitsImp.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "base/KvConstants.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "geometry/KcGeMatrix3d.h"
#include "tests/drawing/EntityTestKit.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using KvConst::kPi;

::testing::AssertionResult sameXY(const KcGePoint2d& a, const KcGePoint3d& b) {
  if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << ") vs (" << b.x << "," << b.y << ")";
}

//! Keeps the lines drawn.
using LineCatcher = kvtest::LineRecorder;

const KcGePoint3d kText(3.0, 4.0, 0.0);

class DimensionBlockTest : public DimensionFixture {
 protected:
  void SetUp() override {
    DimensionFixture::SetUp();
    m_style = makeStyle(u"S");
  }

  //! A rotated dimension with the text at kText and the style S, in no database.
  KcDbRotatedDimension* rotated() {
    auto* d =
        new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0), u"", m_style);
    d->setTextPosition(kText);
    return d;
  }

  //! Draws the dimension (open or in no database) and gives the lines drawn.
  std::vector<std::pair<KcGePoint2d, KcGePoint2d>> draw(KcDbEntity* entity, KcDbDatabase* database) {
    LineCatcher catcher;
    EntityWorldDrawOption option(&catcher, database);
    option.WorldDraw(entity);
    return catcher.lines;
  }

  std::vector<std::pair<KcGePoint2d, KcGePoint2d>> drawId(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Kcad::eOk);
    return draw(entity.object(), &m_db);
  }

  void edit(const KcDbObjectId& id, const std::function<void(KcDbDimension*)>& change) {
    KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    change(open.object());
  }

  KcDbObjectId blockOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForRead);
    return open->dimBlockId();
  }

  KcDbObjectId m_style;
};

TEST_F(DimensionBlockTest, BuiltAtTheFirstDrawingThenKeptUntilAChange) {
  const KcDbObjectId id = append(rotated());
  auto lines = drawId(id);
  EXPECT_EQ(CountingBuilder::s_builds, 1);
  EXPECT_EQ(CountingBuilder::s_lastMode, 1);
  const KcDbObjectId block = blockOf(id);
  ASSERT_FALSE(block.isNull());
  EXPECT_EQ(CountingBuilder::s_lastBlock, block);
  {
    KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    EXPECT_EQ(record->database(), &m_db);
    EXPECT_TRUE(record->isAnonymous());
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(sameXY(lines[0].first, kText));
  drawId(id);
  EXPECT_EQ(CountingBuilder::s_builds, 1);  // nothing changed: the block is drawn as it is
}

TEST_F(DimensionBlockTest, WhichChangesRebuildTheBlock) {
  const KcDbObjectId id = append(rotated());
  drawId(id);
  const KcDbObjectId block = blockOf(id);
  const struct {
    const char* name;
    std::function<void(KcDbDimension*)> change;
    bool rebuilds;
  } cases[] = {
      {"layer", [](KcDbDimension* d) { EXPECT_EQ(d->setLayer(u"0"), Kcad::eOk); }, false},
      {"missing layer", [](KcDbDimension* d) { EXPECT_EQ(d->setLayer(u"NOPE"), Kcad::eInvalidInput); }, false},
      {"colour", [](KcDbDimension* d) { d->setColorIndex(3); }, true},
      {"variable", [](KcDbDimension* d) { d->setDimasz(0.5); }, true},
      {"text", [](KcDbDimension* d) { d->setDimensionText(u"x"); }, true},
      {"kind's point",
       [](KcDbDimension* d) { static_cast<KcDbRotatedDimension*>(d)->setXLine1Point(KcGePoint3d(1, 1, 0)); }, true},
      {"kept by hand",
       [](KcDbDimension* d) {
         d->setTextPosition(KcGePoint3d(9, 9, 0));
         d->SetUpDimBlock(false);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = CountingBuilder::s_builds;
    edit(id, c.change);
    drawId(id);
    EXPECT_EQ(CountingBuilder::s_builds, before + (c.rebuilds ? 1 : 0));
    EXPECT_EQ(blockOf(id), block);     // refilled under the same id
    EXPECT_EQ(entityCount(block), 1);  // emptied before it was refilled
  }
}

TEST_F(DimensionBlockTest, RecomputeAndTheMissingStyle) {
  const KcDbObjectId id = append(rotated());
  edit(id, [](KcDbDimension* d) { EXPECT_EQ(d->recomputeDimBlock(false), Kcad::eOk); });  // its write check marks it
  EXPECT_EQ(CountingBuilder::s_builds, 1);
  edit(id, [](KcDbDimension* d) {
    d->setDimensionStyle(KcDbObjectId());
    EXPECT_EQ(d->recomputeDimBlock(true), Kcad::eNothingDone);
    EXPECT_EQ(d->recomputeDimBlock(true), Kcad::eNothingDone);
  });
  EXPECT_EQ(CountingBuilder::s_builds, 1);
  EXPECT_EQ(entityCount(blockOf(id)), 1);  // the block keeps what it had
  // While a jig drags, a dimension without a style takes the drawing's current one.
  edit(id, [&](KcDbDimension* d) {
    KvSetDraging dragging;
    EXPECT_EQ(d->recomputeDimBlock(true), Kcad::eOk);
    EXPECT_EQ(d->dimensionStyle(), m_db.dimstyle());
  });
  EXPECT_EQ(CountingBuilder::s_builds, 2);
}

// A dimension added without a style takes the drawing's current one, so that its first drawing has a
// block to show; a given style stays, and with the add defaults off nothing is filled in (nor drawn).
TEST_F(DimensionBlockTest, AnAddedDimensionWithoutAStyleTakesTheCurrentOne) {
  const KcDbObjectId other = makeStyle(u"T");
  ASSERT_EQ(m_db.setDimstyle(m_style), Kcad::eOk);
  struct Case {
    const char* name;
    KcDbObjectId given;
    bool defaultsOff;
    KcDbObjectId expected;
  };
  const Case cases[] = {
      {"no style", KcDbObjectId(), false, m_style},
      {"a style of its own", other, false, other},
      {"add defaults off", KcDbObjectId(), true, KcDbObjectId()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingBuilder::s_builds = 0;
    KcDbRotatedDimension* d = rotated();
    d->setDimensionStyle(c.given);
    std::unique_ptr<CDisableSetDefValForAddObject> off;
    if (c.defaultsOff) {
      off = std::make_unique<CDisableSetDefValForAddObject>();
    }
    const KcDbObjectId id = append(d);
    off.reset();
    {
      KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForRead);
      EXPECT_EQ(open->dimensionStyle(), c.expected);
    }
    const auto lines = drawId(id);
    EXPECT_EQ(CountingBuilder::s_builds, c.expected.isNull() ? 0 : 1);
    EXPECT_EQ(lines.empty(), c.expected.isNull());
  }
}

TEST_F(DimensionBlockTest, WithoutABuilderTheBlockIsLeftEmpty) {
  KvDimBlockBuilder::setFactory(nullptr);
  const KcDbObjectId id = append(rotated());
  EXPECT_TRUE(drawId(id).empty());
  EXPECT_EQ(entityCount(blockOf(id)), 0);
}

TEST_F(DimensionBlockTest, OrdinateDimensionIsRebuiltLikeTheOthers) {
  const KcDbObjectId given = makeBlock(u"*ORD");
  {
    KcDbObjectPointer<KcDbBlockTableRecord> record(given, KcDb::kForWrite);
    auto* line = new KcDbLine(KcGePoint3d(1, 1, 0), KcGePoint3d(2, 2, 0));
    record->appendAcDbEntity(line);
    line->close();
  }
  auto* ordinate = new KcDbOrdinateDimension(true, KcGePoint3d(1, 0, 0), KcGePoint3d(1, 5, 0), nullptr, m_style);
  ordinate->setDimBlockId(given);
  const KcDbObjectId id = append(ordinate);
  edit(id, [](KcDbDimension* d) { EXPECT_EQ(d->recomputeDimBlock(true), Kcad::eOk); });
  const auto lines = drawId(id);
  EXPECT_EQ(CountingBuilder::s_builds, 1);
  EXPECT_EQ(blockOf(id), given);  // the block keeps its id; its old contents are gone
  ASSERT_EQ(lines.size(), 1u);    // the stand-in builder's line only
  KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForRead);
  EXPECT_TRUE(sameXY(lines[0].first, open->textPosition()));
}

// An undo step files the dimension back through the undo filer: it keeps its block.
TEST_F(DimensionBlockTest, UndoKeepsTheBlock) {
  const KcDbObjectId given = makeBlock(u"*ORD");
  auto* ordinate = new KcDbOrdinateDimension(true, KcGePoint3d(1, 0, 0), KcGePoint3d(1, 5, 0), nullptr, m_style);
  ordinate->setDimBlockId(given);
  const KcDbObjectId id = append(ordinate);
  KvUndo& undo = *m_db.undoController();
  undo.SetRecordUndo(true);
  undo.Clear();
  undo.InCmdFlag(u"MOVE", 0);
  edit(id, [](KcDbDimension* d) { d->setTextPosition(KcGePoint3d(4, 4, 0)); });
  EXPECT_EQ(undo.UndoCmd(false), CString(u"MOVE"));
  KcDbObjectPointer<KcDbOrdinateDimension> open(id, KcDb::kForRead);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  EXPECT_TRUE(open->textPosition().isEqualTo(KcGePoint3d(0, 0, 0)));
  EXPECT_EQ(open->dimBlockId(), given);
}

TEST_F(DimensionBlockTest, PrivateDatabaseOutsideADrawing) {
  std::unique_ptr<KcDbRotatedDimension> d(rotated());
  KcDbDimensionImp* imp = d->GetDimensionImp();
  EXPECT_EQ(draw(d.get(), nullptr).size(), 1u);
  ASSERT_NE(imp->m_privateDb, nullptr);
  const KcDbDatabase* privateDb = imp->m_privateDb.get();
  const KcDbObjectId first = d->dimBlockId();
  d->setTextPosition(KcGePoint3d(7, 7, 0));  // outside a drawing no setter marks the block
  EXPECT_EQ(draw(d.get(), nullptr).size(), 1u);
  EXPECT_EQ(CountingBuilder::s_builds, 1);
  d->SetUpDimBlock(true);
  const auto lines = draw(d.get(), nullptr);
  EXPECT_EQ(CountingBuilder::s_builds, 2);
  EXPECT_EQ(imp->m_privateDb.get(), privateDb);  // made once, reused
  EXPECT_EQ(d->dimBlockId(), first);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(sameXY(lines[0].first, KcGePoint3d(7, 7, 0)));
  // Drawn with a drawing, the block moves into that drawing.
  {
    LineCatcher catcher;
    EntityWorldDrawOption option(&catcher, &m_db);
    EXPECT_TRUE(d->worldDrawEx(option.GetWorldDraw(), &m_db));
  }
  EXPECT_EQ(imp->m_privateDb, nullptr);
  EXPECT_EQ(CountingBuilder::s_builds, 3);
  KcDbObjectPointer<KcDbBlockTableRecord> record(d->dimBlockId(), KcDb::kForRead);
  ASSERT_EQ(record.openStatus(), Kcad::eOk);
  EXPECT_EQ(record->database(), &m_db);
}

// A copy made by clone comes without a block (a block is never shared); it builds its own at its
// first drawing instead of showing nothing.
TEST_F(DimensionBlockTest, ClonedDimensionBuildsABlockOfItsOwn) {
  const KcDbObjectId id = append(rotated());
  drawId(id);
  const KcDbObjectId block = blockOf(id);
  KcDbDimension* copy = nullptr;
  {
    KcDbObjectPointer<KcDbDimension> source(id, KcDb::kForRead);
    copy = KcDbDimension::cast(source->clone());
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->dimBlockId().isNull());
  EXPECT_TRUE(isSetUp(copy));
  const KcDbObjectId copyId = append(copy);
  const auto lines = drawId(copyId);
  EXPECT_EQ(CountingBuilder::s_builds, 2);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(blockOf(copyId), block);
  EXPECT_EQ(entityCount(block), 1);
}

// A deep clone keeps the look of the source without rebuilding, in a block of its own, and passes
// on the failure of the standard deep clone.
TEST_F(DimensionBlockTest, DeepCloneCopiesTheBlockAndReportsFailure) {
  const KcDbObjectId id = append(rotated());
  drawId(id);
  const KcDbObjectId block = blockOf(id);
  KcDbObjectPointer<KcDbDimension> source(id, KcDb::kForRead);
  KcDbIdMapping mapping;
  KcDbObject* clone = nullptr;
  EXPECT_EQ(source->deepClone(nullptr, clone, mapping, true), Kcad::eInvalidInput);
  EXPECT_EQ(clone, nullptr);
  KcDbBlockTableRecord outside;
  EXPECT_EQ(source->deepClone(&outside, clone, mapping, true), Kcad::eNotInDatabase);

  KcDbObjectId copyId;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(m_db.modelSpace(), KcDb::kForWrite);
    ASSERT_EQ(source->deepClone(space.object(), clone, mapping, true), Kcad::eOk);
    auto* copy = KcDbDimension::cast(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(isSetUp(copy));
    copyId = copy->objectId();
    const KcDbObjectId copyBlock = copy->dimBlockId();
    EXPECT_FALSE(copyBlock.isNull());
    EXPECT_NE(copyBlock, block);
    clone->close();
    EXPECT_EQ(entityCount(copyBlock), 1);
  }
  const auto lines = drawId(copyId);
  EXPECT_EQ(CountingBuilder::s_builds, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(sameXY(lines[0].first, kText));
  EXPECT_EQ(entityCount(block), 1);
}

// The angular (three-point), ordinate, arc and jogged kinds carry their block along a transform;
// the other kinds rebuild it.
TEST_F(DimensionBlockTest, TransformCarriesTheBlockOrRebuildsIt) {
  const KcGeMatrix3d turnAndDouble = KcGeMatrix3d::translation(KcGeVector3d(5, 0, 0)) * KcGeMatrix3d::scaling(2.0) *
                                     KcGeMatrix3d::rotation(kPi / 2, KcGeVector3d::kZAxis);
  auto* angular = new KcDb3PointAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0), KcGePoint3d(0, 1, 0),
                                                 KcGePoint3d(1, 1, 0), nullptr, m_style);
  angular->setTextPosition(kText);
  const KcDbObjectId carried = append(angular);
  drawId(carried);
  edit(carried, [&](KcDbDimension* d) {
    EXPECT_EQ(d->transformBy(turnAndDouble), Kcad::eOk);
    EXPECT_FALSE(isSetUp(d));
    EXPECT_NEAR(d->dimBlockRotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(d->dimBlockScale().sx, 2.0, 1e-12);
    EXPECT_NEAR(d->dimBlockScale().sz, 2.0, 1e-12);
    EXPECT_TRUE(d->textPosition().isEqualTo(turnAndDouble * kText));
    EXPECT_TRUE(static_cast<KcDb3PointAngularDimension*>(d)->xLine2Point().isEqualTo(KcGePoint3d(3, 0, 0)));
  });
  auto lines = drawId(carried);
  EXPECT_EQ(CountingBuilder::s_builds, 1);  // the old block, placed by the matrix
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(sameXY(lines[0].first, turnAndDouble * kText));
  EXPECT_TRUE(sameXY(lines[0].second, turnAndDouble * KcGePoint3d::kOrigin));

  const KcDbObjectId rebuilt = append(rotated());
  drawId(rebuilt);
  edit(rebuilt, [&](KcDbDimension* base) {
    auto* d = static_cast<KcDbRotatedDimension*>(base);
    d->setRotation(6.0);
    EXPECT_EQ(d->transformBy(turnAndDouble), Kcad::eOk);
    EXPECT_TRUE(isSetUp(d));
    EXPECT_NEAR(d->rotation(), 6.0 + kPi / 2 - 2 * kPi, 1e-12);  // wrapped into [0, 2 pi)
    EXPECT_TRUE(d->textPosition().isEqualTo(turnAndDouble * kText));
  });
  lines = drawId(rebuilt);
  EXPECT_EQ(CountingBuilder::s_builds, 3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(sameXY(lines[0].first, turnAndDouble * kText));  // built anew at the new text position
}

TEST_F(DimensionBlockTest, TransformAsABlockReferenceOutsideADrawing) {
  std::unique_ptr<KcDbRotatedDimension> d(rotated());
  draw(d.get(), nullptr);
  const KcGeMatrix3d move = KcGeMatrix3d::translation(KcGeVector3d(10, 0, 0));
  EXPECT_EQ(d->transformByExplode(move), Kcad::eOk);
  EXPECT_FALSE(isSetUp(d.get()));
  EXPECT_TRUE(d->textPosition().isEqualTo(KcGePoint3d(13, 4, 0)));  // moved once, not twice
  EXPECT_TRUE(d->xLine2Point().isEqualTo(KcGePoint3d(20, 0, 0)));
  EXPECT_TRUE(d->dimBlockPosition().isEqualTo(KcGePoint3d(10, 0, 0)));
  const auto lines = draw(d.get(), nullptr);
  EXPECT_EQ(CountingBuilder::s_builds, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(sameXY(lines[0].first, KcGePoint3d(13, 4, 0)));
}

// The drawing's point style (here a cross in a circle) does not reach the block's definition
// points, which draw as dots; other points keep it.
TEST_F(DimensionBlockTest, DefinitionPointsDrawAsDots) {
  ASSERT_TRUE(m_db.GetImp()->SysVar()->SetSysVar(u"PDMODE", 35));
  CountingBuilder::s_addPoint = true;
  const KcDbObjectId id = append(rotated());
  LineCatcher catcher;
  {
    EntityWorldDrawOption option(&catcher, &m_db);
    KcDbObjectPointer<KcDbEntity> dimension(id, KcDb::kForRead);
    option.WorldDraw(dimension.object());
    EXPECT_EQ(catcher.lines.size(), 2u);                          // the builder's line and the dot
    EXPECT_EQ(option.GetEntityTraits()->pointDisplayMode(), 35);  // put back afterwards
    KcDbPoint plain(KcGePoint3d(1, 1, 0));
    catcher.lines.clear();
    option.WorldDraw(&plain);
    EXPECT_EQ(catcher.lines.size(), 2u);  // the cross
  }
}

TEST_F(DimensionBlockTest, HugeBlockRotationIsDrawnAsNone) {
  std::unique_ptr<KcDbRotatedDimension> d(rotated());
  draw(d.get(), nullptr);
  d->setDimBlockRotation(1e11);
  const auto lines = draw(d.get(), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(sameXY(lines[0].first, kText));
  d->setDimBlockRotation(kPi);
  EXPECT_TRUE(sameXY(draw(d.get(), nullptr)[0].first, KcGePoint3d(-3, -4, 0)));
}

TEST_F(DimensionBlockTest, ExtentsAreCachedAndExplodeGivesTheBlocksEntities) {
  KcDbRotatedDimension loose;
  KcDbExtents extents;
  EXPECT_EQ(loose.getGeomExtents(extents), Kcad::eInvalidInput);  // no block
  KcArray<void*> pieces;
  EXPECT_EQ(loose.explode(pieces), Kcad::eOk);
  EXPECT_EQ(pieces.length(), 0);

  auto* d = rotated();
  d->setTextPosition(KcGePoint3d(3, 4, 2));
  const KcDbObjectId id = append(d);
  drawId(id);
  const KcDbObjectId block = blockOf(id);
  KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForRead);
  ASSERT_EQ(open->getGeomExtents(extents), Kcad::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(KcGePoint3d(0, 0, 0)));
  EXPECT_NEAR(extents.maxPoint().x, 3.0, 1e-12);
  EXPECT_NEAR(extents.maxPoint().y, 4.0, 1e-12);
  {
    // Grows the block behind the dimension's back: the cached extents do not see it.
    KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForWrite);
    auto* wide = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(50, 50, 0));
    record->appendAcDbEntity(wide);
    wide->close();
  }
  ASSERT_EQ(open->getGeomExtents(extents), Kcad::eOk);
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KcGePoint3d(3, 4, 0)));
  ASSERT_EQ(open->explode(pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  bool found = false;
  for (int i = 0; i < pieces.length(); ++i) {
    std::unique_ptr<KcDbEntity> piece(static_cast<KcDbEntity*>(pieces[i]));
    auto* line = KcDbLine::cast(piece.get());
    ASSERT_NE(line, nullptr);
    found = found || line->startPoint().isEqualTo(KcGePoint3d(3, 4, 2));
  }
  EXPECT_TRUE(found);
}

// Extents asked between a change and the drawing that rebuilds the block describe the old block;
// the rebuild drops them.
TEST_F(DimensionBlockTest, RebuildDropsTheCachedExtents) {
  const KcDbObjectId id = append(rotated());
  drawId(id);
  edit(id, [](KcDbDimension* d) { d->setTextPosition(KcGePoint3d(20, 30, 0)); });
  KcDbExtents extents;
  {
    KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForRead);
    ASSERT_EQ(open->getGeomExtents(extents), Kcad::eOk);
    EXPECT_NEAR(extents.maxPoint().x, 3.0, 1e-12);  // the block still shows the old text position
  }
  drawId(id);
  KcDbObjectPointer<KcDbDimension> open(id, KcDb::kForRead);
  ASSERT_EQ(open->getGeomExtents(extents), Kcad::eOk);
  EXPECT_NEAR(extents.maxPoint().x, 20.0, 1e-12);
  EXPECT_NEAR(extents.maxPoint().y, 30.0, 1e-12);
}

TEST_F(DimensionBlockTest, ReadingAFileKeepsTheBlockThatCameWithIt) {
  std::unique_ptr<KcDbRotatedDimension> read;
  {
    KvSetCallReadOpt reading;
    read.reset(rotated());
    EXPECT_FALSE(isSetUp(read.get()));
    read->SetUpDimBlock(true);
    read->objectClose(read.get());
    EXPECT_FALSE(isSetUp(read.get()));
  }
  EXPECT_TRUE(draw(read.get(), nullptr).empty());  // no block came with it: nothing to draw
  EXPECT_EQ(CountingBuilder::s_builds, 0);
  EXPECT_EQ(read->Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
}

}  // namespace
