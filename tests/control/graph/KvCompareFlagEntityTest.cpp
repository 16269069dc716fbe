// The comparison flag: its class as start-up registers it, its record through the custom-entity filer
// (own items only) and the other filers (common data first), copies, the grip, explode, the cast, and
// its drawing (the marker block under the flag's placement, checked against points mapped here).
#include "control/graph/KvCompareFlagEntity.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/TarvoCustomEntityFiler.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvRxClassApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

using kvtest::samePoint;

//! The item types of a filer's record, in order.
std::vector<int> itemTypes(const KcDbDwgFiler& filer) {
  std::vector<int> types;
  for (const resbuf* item = filer.imp()->firstItem(); item; item = item->rbnext) {
    types.push_back(item->restype);
  }
  return types;
}

//! The types of the flag's own items: version, position, block, three scale factors, rotation,
//! compared entity, the two extents corners.
const std::vector<int> kOwnItems = {1071, 1010, -8003, 1040, 1040, 1040, 1040, -8003, 1010, 1010};

class CompareFlagTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_db = std::make_unique<KcDbDatabase>(true, true);
  }
  void TearDown() override {
    m_db.reset();
    TarvoTestFixture::TearDown();
  }

  //! Block "M": a line (0,0)-(10,0) and a line (0,0)-(0,4).
  KcDbObjectId markerBlock() {
    const KcDbObjectId block = kvtest::makeBlock(*m_db, u"M");
    kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
    kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 4, 0)));
    return block;
  }

  //! A flag with every field away from its default (block and compared entity are real objects).
  void fillFlag(KvCompareFlagEntity& flag) {
    const KcDbObjectId block = markerBlock();
    const KcDbObjectId marked =
        kvtest::appendEntity(m_db->currentSpaceId(), new KcDbLine(KcGePoint3d(1, 2, 0), KcGePoint3d(7, 9, 0)));
    flag.setPlacement(KcGePoint3d(3, 4, 5), KcGeScale3d(2, 3, 4), 0.75);
    flag.setFlagBlock(block);
    flag.setComparedEntity(marked, KcGePoint3d(1, 2, 0), KcGePoint3d(7, 9, 0));
  }

  std::unique_ptr<KcDbDatabase> m_db;
};

void expectSameFields(const KvCompareFlagEntity& a, const KvCompareFlagEntity& b) {
  EXPECT_TRUE(samePoint(a.position(), b.position()));
  EXPECT_EQ(a.flagBlock(), b.flagBlock());
  EXPECT_EQ(a.scale().sx, b.scale().sx);
  EXPECT_EQ(a.scale().sy, b.scale().sy);
  EXPECT_EQ(a.scale().sz, b.scale().sz);
  EXPECT_EQ(a.rotation(), b.rotation());
  EXPECT_EQ(a.comparedEntity(), b.comparedEntity());
  EXPECT_TRUE(samePoint(a.extentsMin(), b.extentsMin()));
  EXPECT_TRUE(samePoint(a.extentsMax(), b.extentsMax()));
}

}  // namespace

// Start-up entered the class with its names and numbers; registering again keeps that class, and the
// class's creator makes flags.
TEST_F(CompareFlagTest, StartUpRegistersTheClassOnceWithItsNames) {
  KcRxClass* cls = Kv::ClassDictionaryAt(CString(u"KvCompareFlagEntity"));
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, KvCompareFlagEntity::desc());
  EXPECT_EQ(CString(cls->DXF0()), CString(u"KvCompareFlagEntity"));
  EXPECT_EQ(CString(cls->App()), CString(u"TarvoObj Compare Custom Entity"));
  EXPECT_EQ(cls->myParent(), KcDbEntity::desc());
  EXPECT_EQ(cls->FileVar(), 500);
  EXPECT_EQ(cls->Var(), 201);
  EXPECT_EQ(cls->ProxyFlags(), 0x0BFF);
  EXPECT_FALSE(cls->IsSystemEntity());

  RegisterKvCompareFlagEntityClass();
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"KvCompareFlagEntity")), cls);
  EXPECT_EQ(KvCompareFlagEntity::desc(), cls);

  std::unique_ptr<KcRxObject> made(cls->create());
  ASSERT_NE(KvCompareFlagEntity::cast(made.get()), nullptr);
  EXPECT_EQ(made->isA(), cls);
}

TEST_F(CompareFlagTest, CastTakesFlagsOnly) {
  KvCompareFlagEntity flag;
  const KcDbLine line;
  EXPECT_EQ(KvCompareFlagEntity::cast(&flag), &flag);
  EXPECT_EQ(KvCompareFlagEntity::cast(&line), nullptr);
  EXPECT_EQ(KvCompareFlagEntity::cast(nullptr), nullptr);
  EXPECT_EQ(KcDbEntity::cast(&flag), &flag);
}

// Through the custom-entity filer a fresh flag writes its ten own items: version 1 and the defaults;
// they read back into a flag that held other values.
TEST_F(CompareFlagTest, AFreshFlagFilesAsVersionOneWithItsDefaults) {
  const KvCompareFlagEntity fresh;
  TarvoCustomEntityFiler filer;
  ASSERT_EQ(fresh.dwgOutFields(&filer), Kcad::eOk);
  EXPECT_EQ(itemTypes(filer), kOwnItems);
  const resbuf* item = filer.GetData();
  EXPECT_EQ(item->resval.rlong, 1);
  auto point = [](const resbuf* at) {
    return KcGePoint3d(at->resval.rpoint[0], at->resval.rpoint[1], at->resval.rpoint[2]);
  };
  item = item->rbnext;
  EXPECT_TRUE(samePoint(point(item), KcGePoint3d(0, 0, 0)));
  item = item->rbnext;
  EXPECT_EQ(item->resval.rint64, 0) << "no block";
  const double doubles[] = {1, 1, 1, 0};
  for (double expected : doubles) {
    item = item->rbnext;
    EXPECT_EQ(item->resval.rreal, expected);
  }
  item = item->rbnext;
  EXPECT_EQ(item->resval.rint64, 0) << "no compared entity";
  for (int corner = 0; corner < 2; ++corner) {
    item = item->rbnext;
    EXPECT_TRUE(samePoint(point(item), KcGePoint3d(0, 0, 0)));
  }

  KvCompareFlagEntity back;
  fillFlag(back);
  filer.seek(0, 0);
  ASSERT_EQ(back.dwgInFields(&filer), Kcad::eOk);
  expectSameFields(back, fresh);
}

// Every other filer writes the common entity data first (as much of it as a plain entity writes),
// then the same own items; a flag with every field set reads back identical from each.
TEST_F(CompareFlagTest, OtherFilersWriteTheCommonDataFirst) {
  KvCompareFlagEntity flag;
  fillFlag(flag);
  flag.setColorIndex(3);
  for (const KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KcDbDwgFiler common(type, KcDb::kKvEntityVersionCurrent);
    const KcDbEntity plain;
    ASSERT_EQ(plain.dwgOutFields(&common), Kcad::eOk);
    std::vector<int> expected = itemTypes(common);
    ASSERT_FALSE(expected.empty());
    expected.insert(expected.end(), kOwnItems.begin(), kOwnItems.end());

    KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(flag.dwgOutFields(&filer), Kcad::eOk);
    EXPECT_EQ(itemTypes(filer), expected);

    KvCompareFlagEntity back;
    filer.seek(0, 0);
    ASSERT_EQ(back.dwgInFields(&filer), Kcad::eOk);
    expectSameFields(back, flag);
    EXPECT_EQ(back.colorIndex(), 3) << "the common data came back too";
  }
  // A copy goes through the class's creator and the copy filer.
  std::unique_ptr<KcRxObject> copy(flag.clone());
  const KvCompareFlagEntity* copied = KvCompareFlagEntity::cast(copy.get());
  ASSERT_NE(copied, nullptr);
  expectSameFields(*copied, flag);
}

// The position is the one grip and moves by the offset whatever grip is named; no snap points.
TEST_F(CompareFlagTest, TheGripMovesThePosition) {
  auto* flag = new KvCompareFlagEntity();
  flag->setPlacement(KcGePoint3d(1, 2, 3), KcGeScale3d(1, 1, 1), 0.0);
  const KcDbObjectId id = kvtest::appendEntity(m_db->currentSpaceId(), flag);
  KcDbObjectPointer<KvCompareFlagEntity> open(id, KcDb::kForWrite);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, geomIds;
  ASSERT_EQ(open->getGripPoints(grips, modes, geomIds), Kcad::eOk);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_TRUE(samePoint(grips[0], KcGePoint3d(1, 2, 3)));

  KcArray<int> indices;
  indices.append(0);
  ASSERT_EQ(open->moveGripPointsAt(indices, KcGeVector3d(5, 0, 0)), Kcad::eOk);
  EXPECT_TRUE(samePoint(open->position(), KcGePoint3d(6, 2, 3)));
  KcArray<int> other;
  other.append(4);
  ASSERT_EQ(open->moveGripPointsAt(other, KcGeVector3d(0, -2, 1)), Kcad::eOk);
  EXPECT_TRUE(samePoint(open->position(), KcGePoint3d(6, 0, 4)));

  KcArray<KcGePoint3d> snaps;
  EXPECT_EQ(
      open->getOsnapPoints(KcDb::kOsModeIns, 0, KcGePoint3d(6, 0, 4), KcGePoint3d(), KcGeMatrix3d(), snaps, geomIds),
      Kcad::eOk);
  EXPECT_TRUE(snaps.isEmpty());
}

TEST_F(CompareFlagTest, ExplodeGivesOneBlockReferenceWithTheFlagsPlacement) {
  KvCompareFlagEntity flag;
  fillFlag(flag);
  KcArray<void*> pieces;
  ASSERT_EQ(flag.explode(pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<KcDbEntity> piece(static_cast<KcDbEntity*>(pieces[0]));
  const KcDbBlockReference* reference = KcDbBlockReference::cast(piece.get());
  ASSERT_NE(reference, nullptr);
  EXPECT_TRUE(samePoint(reference->position(), KcGePoint3d(3, 4, 5)));
  EXPECT_EQ(reference->scaleFactors().sx, 2);
  EXPECT_EQ(reference->scaleFactors().sy, 3);
  EXPECT_EQ(reference->scaleFactors().sz, 4);
  EXPECT_EQ(reference->rotation(), 0.75);
  EXPECT_EQ(reference->blockTableRecord(), flag.flagBlock());
  EXPECT_EQ(reference->database(), nullptr) << "not in a database";
}

// The marker's lines under the flag's placement (scale 2, a quarter turn, at (5, 5)): each block
// point (x, y) lands at (5 - 2y, 5 + 2x). A flag without a block draws nothing and succeeds.
TEST_F(CompareFlagTest, TheFlagDrawsItsMarkerBlockWhereItStands) {
  auto* flag = new KvCompareFlagEntity();
  flag->setPlacement(KcGePoint3d(5, 5, 0), KcGeScale3d(2, 2, 2), kPi / 2);
  flag->setFlagBlock(markerBlock());
  const KcDbObjectId id = kvtest::appendEntity(m_db->currentSpaceId(), flag);

  const auto place = [](double x, double y) { return KcGePoint2d(5 - 2 * y, 5 + 2 * x); };
  const std::vector<std::pair<KcGePoint2d, KcGePoint2d>> expected = {{place(0, 0), place(10, 0)},
                                                                     {place(0, 0), place(0, 4)}};
  kvtest::LineRecorder lines;
  {
    EntityWorldDrawOption option(&lines, m_db.get());
    KcDbObjectPointer<KcDbEntity> open(id, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    option.WorldDraw(open.object());
    EXPECT_TRUE(open->worldDraw(option.GetWorldDraw()));
  }
  ASSERT_EQ(lines.lines.size(), 2 * expected.size()) << "two passes of the two lines";
  std::vector<int> hits(expected.size(), 0);
  for (const auto& drawn : lines.lines) {
    for (size_t i = 0; i < expected.size(); ++i) {
      hits[i] += drawn.first.distanceTo(expected[i].first) < 1e-9 && drawn.second.distanceTo(expected[i].second) < 1e-9;
    }
  }
  EXPECT_EQ(hits, std::vector<int>(expected.size(), 2)) << "each marker line in each pass";

  KvCompareFlagEntity empty;
  kvtest::LineRecorder none;
  EntityWorldDrawOption option(&none, m_db.get());
  option.WorldDraw(&empty);
  EXPECT_TRUE(empty.worldDraw(option.GetWorldDraw()));
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(none.Text(), "");
}
