// Block references: the block transform and extents against hand-mapped points, drawing (content
// under the transform, frozen and off layers, by-block colour), attributes from definitions, grips,
// explode with a mirroring scale and by-block colours, addExplode, intersection, the record, and
// blocks that nest in a cycle (every walk ends with status 3 instead of recursing).
#include "TextFixture.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KvMouseQueue.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "base/KvConstants.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "tests/drawing/EntityTestKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

using kvtest::samePoint;

using LineBuilder = kvtest::LineRecorder;

class BlockReferenceTest : public TextFixture {
 protected:
  KcDbObjectId makeBlock(const XCHAR* name, const KcGePoint3d& origin = KcGePoint3d::kOrigin) {
    return kvtest::makeBlock(m_db, name, origin);
  }

  KcDbObjectId makeLayer(const XCHAR* name, bool frozen, bool off) {
    return kvtest::makeLayer(m_db, name, frozen, off);
  }

  KcDbObjectId reference(const KcDbObjectId& block, const KcGePoint3d& at, const KcGeScale3d& scale, double rotation,
                         KcDbObjectId owner = KcDbObjectId()) {
    auto* ref = new KcDbBlockReference(at, block);
    ref->setScaleFactors(scale);
    ref->setRotation(rotation);
    return append(ref, owner);
  }

  //! Block "B": a line (0,0)-(10,0) by block, a circle at (5,5) of radius 1 by layer on layer "0",
  //! a line (0,0)-(0,-3) of colour 3 on layer "0", and an attribute definition "TAG".
  KcDbObjectId standardBlock() {
    const KcDbObjectId block = makeBlock(u"B");
    auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
    line->setColorIndex(0);
    append(line, block);
    auto* circle = new KcDbCircle(KcGePoint3d(5, 5, 0), KcGeVector3d::kZAxis, 1.0);
    circle->setColorIndex(256);
    append(circle, block);
    auto* green = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, -3, 0));
    green->setColorIndex(3);
    append(green, block);
    auto* definition = new KcDbAttributeDefinition();
    definition->setTag(u"TAG");
    definition->setPosition(KcGePoint3d(1, 2, 0));
    definition->setVerticalMode(KcDb::kTextBase);
    definition->setHeight(8.0);
    definition->setInvisible(false);
    append(definition, block);
    return block;
  }

  template <class F>
  void withReference(const KcDbObjectId& id, KcDb::OpenMode mode, F use) {
    KcDbBlockReference* ref = nullptr;
    ASSERT_EQ(kcdbOpenObject(ref, id, mode), Kcad::eOk);
    use(ref);
    ref->close();
  }
};

std::vector<std::unique_ptr<KcDbEntity>> take(KcArray<void*>& pieces) {
  std::vector<std::unique_ptr<KcDbEntity>> out;
  for (int i = 0; i < pieces.length(); ++i) {
    out.emplace_back(static_cast<KcDbEntity*>(pieces[i]));
  }
  pieces.removeAll();
  return out;
}

}  // namespace

// The reference reads its block's instance-world-draw flag in place, also while the block is open for
// write; without a block it answers false.
TEST_F(BlockReferenceTest, InstanceWorldDrawComesFromTheBlock) {
  const KcDbObjectId block = makeBlock(u"I");
  const KcDbObjectId id = reference(block, KcGePoint3d(0, 0, 0), KcGeScale3d(1, 1, 1), 0.0);
  withReference(id, KcDb::kForRead, [](KcDbBlockReference* r) { EXPECT_FALSE(r->isInstanceworldDraw()); });
  KcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(kcdbOpenObject(record, block, KcDb::kForWrite), Kcad::eOk);
  record->setIsInstanceworldDraw(true);
  withReference(id, KcDb::kForRead, [](KcDbBlockReference* r) { EXPECT_TRUE(r->isInstanceworldDraw()); });
  record->close();
  EXPECT_EQ(KvIdStub::of(block)->m_nOpenState, KvIdStub::kClosed);
  withReference(id, KcDb::kForRead, [](KcDbBlockReference* r) { EXPECT_TRUE(r->isInstanceworldDraw()); });
  const KcDbBlockReference loose;
  EXPECT_FALSE(loose.isInstanceworldDraw());
}

TEST_F(BlockReferenceTest, TransformMapsBlockPointsAndExtentsFollow) {
  const KcDbObjectId block = standardBlock();
  {
    KcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(kcdbOpenObject(record, block, KcDb::kForWrite), Kcad::eOk);
    record->setOrigin(KcGePoint3d(1, 1, 0));
    record->close();
  }
  const KcDbObjectId id = reference(block, KcGePoint3d(100, 50, 0), KcGeScale3d(2, 3, 1), kPi / 2);
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* ref) {
    const KcGeMatrix3d m = ref->blockTransform();
    // Block point (x, y): less the base (1, 1), scaled by (2, 3), turned a quarter, moved to (100, 50).
    for (const KcGePoint3d& p : {KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(3, -4, 0)}) {
      const double x = (p.x - 1) * 2, y = (p.y - 1) * 3;
      EXPECT_TRUE(samePoint(m * p, KcGePoint3d(100 - y, 50 + x, 0)));
    }
    // The box of the content in block space is (0, -3)-(10, 6); its corners mapped.
    KcDbExtents box;
    ASSERT_EQ(ref->getGeomExtents(box), Kcad::eOk);
    EXPECT_TRUE(samePoint(box.minPoint(), KcGePoint3d(100 - 15, 50 - 2, 0)));
    EXPECT_TRUE(samePoint(box.maxPoint(), KcGePoint3d(100 + 12, 50 + 18, 0)));
  });
  // A null block: identity and no extents.
  KcDbBlockReference empty;
  EXPECT_TRUE(empty.blockTransform().isEqualTo(KcGeMatrix3d()));
  KcDbExtents none;
  EXPECT_EQ(empty.getGeomExtents(none), Kcad::eNothingDone);
}

TEST_F(BlockReferenceTest, SetBlockTransformAndTransformByKeepFactorsPositive) {
  KcDbBlockReference ref(KcGePoint3d(1, 2, 0), KcDbObjectId());
  const KcGeMatrix3d m = KcGeMatrix3d::translation(KcGeVector3d(5, 6, 0)) *
                         KcGeMatrix3d::rotation(0.7, KcGeVector3d::kZAxis) * KcGeMatrix3d::scaling(3.0);
  ASSERT_EQ(ref.setBlockTransform(m), Kcad::eOk);
  EXPECT_TRUE(samePoint(ref.position(), KcGePoint3d(5, 6, 0)));
  EXPECT_NEAR(ref.rotation(), 0.7, 1e-12);
  EXPECT_NEAR(ref.scaleFactors().sx, 3.0, 1e-12);
  EXPECT_EQ(ref.scaleFactors().sz, 1.0);
  EXPECT_EQ(ref.setBlockTransform(KcGeMatrix3d::scaling(2, 1, 1)), Kcad::eInvalidInput);
  // A stretch in x alone scales all three factors; a mirror only turns.
  KcDbBlockReference r2;
  r2.transformBy(KcGeMatrix3d::scaling(2, 1, 1));
  EXPECT_EQ(r2.scaleFactors().sx, 2.0);
  EXPECT_EQ(r2.scaleFactors().sy, 2.0);
  EXPECT_EQ(r2.scaleFactors().sz, 2.0);
  KcDbBlockReference r3;
  r3.transformBy(KcGeMatrix3d::mirroring(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)));
  EXPECT_EQ(r3.scaleFactors().sx, 1.0);
  EXPECT_NEAR(r3.rotation(), kPi, 1e-12);
}

TEST_F(BlockReferenceTest, DrawsTheContentUnderTheTransformAndSkipsHiddenLayers) {
  const KcDbObjectId block = makeBlock(u"L");
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), block);
  auto* frozen = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0));
  frozen->setLayer(makeLayer(u"F", true, false));
  append(frozen, block);
  auto* off = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 2, 0));
  off->setLayer(makeLayer(u"O", false, true));
  append(off, block);
  const KcDbObjectId id = reference(block, KcGePoint3d(10, 0, 0), KcGeScale3d(2, 2, 2), 0.0);
  LineBuilder builder;
  kvtest::drawInto(builder, m_db, id);
  ASSERT_EQ(builder.lines.size(), 1u);  // the frozen and the off layer's lines stay out
  EXPECT_NEAR(builder.lines[0].first.x, 10, 1e-9);
  EXPECT_NEAR(builder.lines[0].second.x, 12, 1e-9);
  // Extents skip them too.
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* ref) {
    KcDbExtents box;
    ASSERT_EQ(ref->getGeomExtents(box), Kcad::eOk);
    EXPECT_TRUE(samePoint(box.maxPoint(), KcGePoint3d(12, 0, 0)));
  });
}

TEST_F(BlockReferenceTest, AttributesComeFromDefinitionsAndFollowTheReference) {
  const KcDbObjectId block = standardBlock();
  const KcDbObjectId id = reference(block, KcGePoint3d(100, 0, 0), KcGeScale3d(1, 1, 1), 0.0);
  withReference(id, KcDb::kForWrite, [&](KcDbBlockReference* ref) {
    EXPECT_EQ(ref->attributeIterator(), nullptr);
    ASSERT_EQ(ref->createAttribute(), Kcad::eOk);
    EXPECT_EQ(ref->createAttribute(), Kcad::eDuplicateKey);
    ASSERT_EQ(ref->attributeIds().size(), 1u);
    std::unique_ptr<KcDbObjectIterator> it(ref->attributeIterator());
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->objectId(), ref->attributeIds().front());
  });
  KcDbObjectId attributeId;
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* ref) { attributeId = ref->attributeIds().front(); });
  {
    KcDbObjectPointer<KcDbAttribute> attribute(attributeId, KcDb::kForRead);
    ASSERT_EQ(attribute.openStatus(), Kcad::eOk);
    EXPECT_EQ(CString(attribute->textStringConst()), CString(u"TAG"));  // empty default: the tag
    EXPECT_EQ(CString(attribute->tagConst()), CString(u"TAG"));
    EXPECT_TRUE(samePoint(attribute->position(), KcGePoint3d(101, 2, 0)));
    EXPECT_EQ(attribute->ownerId(), id);
  }
  // Grips: the insertion point, then the attribute's; moving grip 0 carries the attribute along.
  withReference(id, KcDb::kForWrite, [&](KcDbBlockReference* ref) {
    KcArray<KcGePoint3d> grips;
    KcArray<int> a, b;
    ASSERT_EQ(ref->getGripPoints(grips, a, b), Kcad::eOk);
    ASSERT_EQ(grips.length(), 2);
    EXPECT_TRUE(samePoint(grips[1], KcGePoint3d(101, 2, 0)));
    KcArray<int> index;
    index.append(0);
    ref->moveGripPointsAt(index, KcGeVector3d(0, 10, 0));
  });
  {
    KcDbObjectPointer<KcDbAttribute> attribute(attributeId, KcDb::kForRead);
    EXPECT_TRUE(samePoint(attribute->position(), KcGePoint3d(101, 12, 0)));
  }
}

TEST_F(BlockReferenceTest, ExplodeMirrorsTakesByBlockColoursAndTurnsAttributesIntoTexts) {
  const KcDbObjectId block = standardBlock();
  const KcDbObjectId inner = makeBlock(u"I");
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), inner);
  reference(inner, KcGePoint3d(2, 0, 0), KcGeScale3d(1, 1, 1), 0.5, block);
  auto* pline = new KcDbPolyline();
  pline->addVertexAt(0, KcGePoint2d(0, 0), 0.5);
  pline->addVertexAt(1, KcGePoint2d(4, 0), 0.0);
  append(pline, block);
  auto* ref = new KcDbBlockReference(KcGePoint3d(10, 0, 0), block);
  ref->setScaleFactors(KcGeScale3d(-1, 1, 1));
  ref->setColorIndex(1);
  const KcDbObjectId id = append(ref);
  withReference(id, KcDb::kForWrite, [&](KcDbBlockReference* r) { ASSERT_EQ(r->createAttribute(), Kcad::eOk); });
  KcArray<void*> raw;
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* r) { ASSERT_EQ(r->explode(raw), Kcad::eOk); });
  const auto pieces = take(raw);
  int lines = 0, circles = 0, texts = 0, refs = 0, plines = 0;
  for (const auto& piece : pieces) {
    if (auto* line = KcDbLine::cast(piece.get())) {
      ++lines;
      if (line->colorIndex() == 3) {  // kept its own colour; mirrored in x about the insertion point
        EXPECT_TRUE(samePoint(line->endPoint(), KcGePoint3d(10, -3, 0)));
      } else {  // by block: the reference's colour
        EXPECT_EQ(line->colorIndex(), 1);
        EXPECT_TRUE(samePoint(line->endPoint(), KcGePoint3d(0, 0, 0)));
      }
    } else if (auto* circle = KcDbCircle::cast(piece.get())) {
      ++circles;
      EXPECT_EQ(circle->colorIndex(), 1);  // by layer on layer "0"
      EXPECT_TRUE(samePoint(circle->center(), KcGePoint3d(5, 5, 0)));
    } else if (piece->isA() == KcDbText::desc()) {
      ++texts;
      EXPECT_EQ(CString(static_cast<KcDbText*>(piece.get())->textStringConst()), CString(u"TAG"));
    } else if (auto* nested = KcDbBlockReference::cast(piece.get())) {
      ++refs;
      EXPECT_EQ(nested->scaleFactors().sx, -1.0);
      EXPECT_NEAR(nested->rotation(), 0.5 + kPi + kPi, 1e-9);  // mirror turns by pi, plus pi for the sign
      EXPECT_TRUE(samePoint(nested->position(), KcGePoint3d(8, 0, 0)));
    } else if (auto* p = KcDbPolyline::cast(piece.get())) {
      ++plines;
      double bulge = 0;
      p->getBulgeAt(0, bulge);
      EXPECT_NEAR(bulge, -0.5, 1e-12);  // the mirrored arc turns the other way
    }
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(texts, 1);  // from the attribute; the definition gives none
  EXPECT_EQ(refs, 1);
  EXPECT_EQ(plines, 1);
  // addExplode puts the pieces into the reference's owner.
  KcArray<KcDbObjectId> ids;
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* r) { ASSERT_EQ(r->addExplode(ids), Kcad::eOk); });
  EXPECT_EQ(ids.length(), 6);
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> piece(ids[i], KcDb::kForRead);
    ASSERT_EQ(piece.openStatus(), Kcad::eOk);
    EXPECT_EQ(piece->ownerId(), m_db.modelSpace());
  }
}

TEST_F(BlockReferenceTest, IntersectionUsesTheCurvesAndLeavesNoStrayObjects) {
  const KcDbObjectId inner = makeBlock(u"I");
  append(new KcDbLine(KcGePoint3d(0, -5, 0), KcGePoint3d(0, 5, 0)), inner);
  auto* definition = new KcDbAttributeDefinition();
  definition->setTag(u"T");
  append(definition, inner);
  const KcDbObjectId outer = makeBlock(u"O");
  const KcDbObjectId nestedId = reference(inner, KcGePoint3d(3, 0, 0), KcGeScale3d(1, 1, 1), 0.0, outer);
  withReference(nestedId, KcDb::kForWrite, [&](KcDbBlockReference* r) { r->createAttribute(); });
  const KcDbObjectId id = reference(outer, KcGePoint3d(10, 0, 0), KcGeScale3d(1, 1, 1), 0.0);
  KcDbLine probe(KcGePoint3d(0, 1, 0), KcGePoint3d(20, 1, 0));
  const KcDbObjectId before = append(new KcDbLine());
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* r) {
    KcArray<KcGePoint3d> points;
    ASSERT_EQ(r->intersectWith(&probe, KcDb::kOnBothOperands, points), Kcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(samePoint(points[0], KcGePoint3d(13, 1, 0)));
  });
  // In the fast-intersection mode (snapping) a reference intersects only with block snapping on.
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* r) {
    CKvFastIntersectWith fast;
    KcArray<KcGePoint3d> points;
    EXPECT_EQ(r->intersectWith(&probe, KcDb::kOnBothOperands, points), Kcad::eInvalidInput);
    Kv::SetEableBlockIntersectSnap(true);
    const Kcad::ErrorStatus status = r->intersectWith(&probe, KcDb::kOnBothOperands, points);
    Kv::SetEableBlockIntersectSnap(false);
    ASSERT_EQ(status, Kcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(samePoint(points[0], KcGePoint3d(13, 1, 0)));
  });
  const KcDbObjectId after = append(new KcDbLine());
  // Nothing was added to the drawing between the two lines.
  EXPECT_EQ(after.handle().low(), before.handle().low() + 1);
}

TEST_F(BlockReferenceTest, RecordKeepsTheBlockAndTheAttributesAsTheFilerSays) {
  const KcDbObjectId block = standardBlock();
  const KcDbObjectId id = reference(block, KcGePoint3d(1, 2, 3), KcGeScale3d(2, 3, 4), 0.25);
  withReference(id, KcDb::kForWrite, [&](KcDbBlockReference* r) { r->createAttribute(); });
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* r) {
    KcDbDwgFiler copyFiler(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(r->dwgOut(&copyFiler), Kcad::eOk);
    copyFiler.seek(0, 0);
    KcDbBlockReference copy;
    ASSERT_EQ(copy.dwgIn(&copyFiler), Kcad::eOk);
    EXPECT_TRUE(samePoint(copy.position(), KcGePoint3d(1, 2, 3)));
    EXPECT_EQ(copy.scaleFactors().sz, 4.0);
    EXPECT_EQ(copy.rotation(), 0.25);
    EXPECT_EQ(copy.blockTableRecord(), block);
    EXPECT_TRUE(copy.attributeIds().empty());
  });
}

// Block X holds a reference to Y and Y one to X: every walk stops with 3 instead of overflowing.
TEST_F(BlockReferenceTest, BlocksNestedInACycleStopWithAnError) {
  const KcDbObjectId x = makeBlock(u"X");
  const KcDbObjectId y = makeBlock(u"Y");
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), x);
  reference(y, KcGePoint3d(0, 0, 0), KcGeScale3d(1, 1, 1), 0.0, x);
  reference(x, KcGePoint3d(0, 0, 0), KcGeScale3d(1, 1, 1), 0.0, y);
  const KcDbObjectId id = reference(x, KcGePoint3d(0, 0, 0), KcGeScale3d(1, 1, 1), 0.0);
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* r) {
    KcDbExtents box;
    EXPECT_EQ(r->getGeomExtents(box), Kcad::eInvalidInput);
    EXPECT_EQ(r->geomExtentsBestFit(box, KcGeMatrix3d()), Kcad::eInvalidInput);
    KcDbLine probe(KcGePoint3d(0.5, -1, 0), KcGePoint3d(0.5, 1, 0));
    KcArray<KcGePoint3d> points;
    EXPECT_EQ(r->intersectWith(&probe, KcDb::kOnBothOperands, points), Kcad::eInvalidInput);
    EXPECT_TRUE(points.isEmpty());
    KcArray<void*> raw;
    EXPECT_EQ(r->explode(raw), Kcad::eOk);  // one level: the line and a copy of the reference to Y
    EXPECT_EQ(take(raw).size(), 2u);
  });
  LineBuilder builder;
  kvtest::drawInto(builder, m_db, id);
  EXPECT_FALSE(builder.lines.empty());  // each level drew its line once before the cycle stopped it
  EXPECT_LE(builder.lines.size(), 3u);
}

// A block that holds a reference to itself: that reference draws nothing of it and its extents stop.
TEST_F(BlockReferenceTest, AReferenceInsideItsOwnBlockDrawsNothing) {
  const KcDbObjectId x = makeBlock(u"S");
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), x);
  const KcDbObjectId self = reference(x, KcGePoint3d(5, 0, 0), KcGeScale3d(1, 1, 1), 0.0, x);
  LineBuilder builder;
  kvtest::drawInto(builder, m_db, self);
  EXPECT_TRUE(builder.lines.empty());
  withReference(self, KcDb::kForRead, [&](KcDbBlockReference* r) {
    KcDbExtents box;
    const Kcad::ErrorStatus status = r->getGeomExtents(box);
    EXPECT_TRUE(status == Kcad::eOk || status == Kcad::eNothingDone);
  });
}

// By-block entities draw in the reference's colour, others in their own; with the colour-by-block
// switch every entity takes the reference's.
TEST_F(BlockReferenceTest, ByBlockColoursAndTheColourByBlockSwitch) {
  const KcDbObjectId block = makeBlock(u"C");
  auto* byBlock = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  byBlock->setColorIndex(0);
  append(byBlock, block);
  auto* green = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0));
  green->setColorIndex(3);
  append(green, block);
  auto* ref = new KcDbBlockReference(KcGePoint3d(0, 0, 0), block);
  ref->setColorIndex(1);
  const KcDbObjectId id = append(ref);
  auto colours = [&]() {
    GraphUnitOptRecorder builder;
    kvtest::drawInto(builder, m_db, id);
    std::vector<std::string> out;
    for (const std::string& call : builder.Calls()) {
      const std::size_t at = call.find(" col=");
      out.push_back(call.substr(at, call.find(' ', at + 1) - at));
    }
    return out;
  };
  std::vector<std::string> got = colours();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::count(got.begin(), got.end(), " col=255,0,0"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), " col=0,255,0"), 1);
  withReference(id, KcDb::kForWrite, [&](KcDbBlockReference* r) { Kv::kcdbSetBlockReferenceColorByBlock(r, true); });
  got = colours();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::count(got.begin(), got.end(), " col=255,0,0"), 2);
}

namespace {
int g_probeCalls = 0;
int g_inputAfter = 0;  // the probe reports input from this call on
bool scriptedInput() { return ++g_probeCalls > g_inputAfter; }
}  // namespace

// A reference being dragged stops drawing when mouse input arrives; without the guard (or after it
// is stopped or gone) input changes nothing. Guards nest and restore in reverse order.
TEST_F(BlockReferenceTest, FastDrawingGivesWayToMouseInput) {
  const KcDbObjectId block = makeBlock(u"MANY");
  for (int i = 0; i < 10; ++i) {
    append(new KcDbLine(KcGePoint3d(i, 0, 0), KcGePoint3d(i, 1, 0)), block);
  }
  const KcDbObjectId id = reference(block, KcGePoint3d(0, 0, 0), KcGeScale3d(1, 1, 1), 0.0);
  KvMouseQueue::setProbe(scriptedInput);
  auto drawnLines = [&](int inputAfter) {
    g_probeCalls = 0;
    g_inputAfter = inputAfter;
    LineBuilder builder;
    EntityWorldDrawOption option(&builder, &m_db);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    option.WorldDraw(entity.object());
    return builder.lines.size();
  };
  withReference(id, KcDb::kForRead, [&](KcDbBlockReference* ref) {
    EXPECT_FALSE(ref->isFastWorldDraw());
    EXPECT_EQ(drawnLines(0), 10u);  // input waits, but the reference is not being dragged
    {
      KcDbBlockReferenceFastWorldDraw fast(ref);
      EXPECT_TRUE(ref->isFastWorldDraw());
      EXPECT_EQ(drawnLines(4), 4u);  // the fifth look finds input: four lines drawn
      EXPECT_EQ(drawnLines(0), 0u);
      EXPECT_EQ(drawnLines(100), 10u);
      {
        KcDbBlockReferenceFastWorldDraw inner(ref);
        inner.StopFastWorldDraw();
        EXPECT_FALSE(ref->isFastWorldDraw());
        EXPECT_EQ(drawnLines(0), 10u);
      }
      EXPECT_TRUE(ref->isFastWorldDraw());  // the inner guard put back what it found
    }
    EXPECT_FALSE(ref->isFastWorldDraw());
    EXPECT_EQ(drawnLines(0), 10u);
  });
  KvMouseQueue::setProbe(nullptr);
}

namespace {
//! Keeps the lines and the shape-font texts (with their positions) it is given.
class LineAndTextBuilder : public LineBuilder {
 public:
  void ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId, double height,
               double rot, double wf, double obl, bool upside, bool backward, bool vertical, const KcGeMatrix2d* matrix,
               double d) override {
    texts.push_back({str, pos});
    GraphUnitOptRecorder::ShxText(pos, str, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical,
                                  matrix, d);
  }
  std::vector<std::pair<CString, KcGePoint2d>> texts;
};
}  // namespace

// Which block entities draw: viewports never; off layers only inside a clipped reference; layers that
// do not plot stay out of a plot. An attribute with paragraph breaks draws as lines of a multi-line
// text at its position.
TEST_F(BlockReferenceTest, LayerRulesViewportsAndParagraphAttributes) {
  const KcDbObjectId block = makeBlock(u"RULES");
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), block);
  auto* off = new KcDbLine(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0));
  off->setLayer(makeLayer(u"OFF", false, true));
  append(off, block);
  const KcDbObjectId noPlotLayer = makeLayer(u"NOPLOT", false, false);
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(noPlotLayer, KcDb::kForWrite);
    ASSERT_EQ(layer->setIsPlottable(false), Kcad::eOk);
  }
  auto* noPlot = new KcDbLine(KcGePoint3d(0, 2, 0), KcGePoint3d(1, 2, 0));
  noPlot->setLayer(noPlotLayer);
  append(noPlot, block);
  append(new KcDbViewport(), block);
  const KcDbObjectId id = reference(block, KcGePoint3d(0, 0, 0), KcGeScale3d(1, 1, 1), 0.0);
  auto draw = [&](KcGiRegenType regen, std::vector<double>& ys, int& viewports) {
    LineAndTextBuilder builder;
    EntityWorldDrawOption option(&builder, &m_db, false, false, false, 1.0, regen);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    option.WorldDraw(entity.object());
    ys.clear();
    for (const auto& line : builder.lines) ys.push_back(line.first.y);
    std::sort(ys.begin(), ys.end());
    viewports = 0;
    for (const std::string& call : builder.Calls()) viewports += call.rfind("ViewPort", 0) == 0 ? 1 : 0;
    return builder.texts;
  };
  std::vector<double> ys;
  int viewports = 0;
  draw(kKcGiStandardDisplay, ys, viewports);
  EXPECT_EQ(ys, (std::vector<double>{0, 2}));
  EXPECT_EQ(viewports, 0);
  draw(static_cast<KcGiRegenType>(8), ys, viewports);
  EXPECT_EQ(ys, (std::vector<double>{0}));
  // Clipped by a boundary around everything: the off layer's line shows.
  withReference(id, KcDb::kForWrite, [&](KcDbBlockReference* ref) {
    KcArray<KcGePoint2d> box;
    box.append(KcGePoint2d(-5, -5));
    box.append(KcGePoint2d(5, 5));
    EXPECT_TRUE(ref->setSpatialFilterBoundary(box));
  });
  draw(kKcGiStandardDisplay, ys, viewports);
  EXPECT_EQ(ys, (std::vector<double>{0, 1, 2}));

  // Attributes: "A\PB" as two lines of text, the lower below the upper; a plain one as one text.
  const KcDbObjectId plainBlock = makeBlock(u"ATTS");
  const KcDbObjectId withAttributes = reference(plainBlock, KcGePoint3d(0, 0, 0), KcGeScale3d(1, 1, 1), 0.0);
  withReference(withAttributes, KcDb::kForWrite, [&](KcDbBlockReference* ref) {
    for (const XCHAR* text : {u"A\\PB", u"C"}) {
      auto* attribute = new KcDbAttribute();
      attribute->setTag(u"T");
      attribute->setTextString(text);
      attribute->setHeight(2.0);
      attribute->setPosition(KcGePoint3d(10, 10, 0));
      attribute->setInvisible(false);
      ASSERT_EQ(ref->appendAttribute(attribute), Kcad::eOk);
      attribute->close();
    }
  });
  LineAndTextBuilder builder;
  kvtest::drawInto(builder, m_db, withAttributes);
  std::map<CString, KcGePoint2d> at;
  for (const auto& [text, pos] : builder.texts) at[text] = pos;
  ASSERT_EQ(at.count(CString(u"A")), 1u);
  ASSERT_EQ(at.count(CString(u"B")), 1u);
  ASSERT_EQ(at.count(CString(u"C")), 1u);
  EXPECT_EQ(at.count(CString(u"A\\PB")), 0u);
  EXPECT_NEAR(at[CString(u"A")].x, at[CString(u"B")].x, 1e-9);
  EXPECT_GT(at[CString(u"A")].y - at[CString(u"B")].y, 2.0);  // a line of height 2 and its spacing
}
