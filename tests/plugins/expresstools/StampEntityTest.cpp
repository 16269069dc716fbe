// The stamp entity on its own: its record through the copy filer and the custom-entity filer (which
// carries no chunks and no common entity record), an old version-1 record, the empty stamp, a rotated
// picture's extents, and what a picture stamp with a block too draws.
#include "tests/plugins/expresstools/ExpressToolsTestKit.h"
#include "tests/plugins/expresstools/PictureFiles.h"

#include "plugins/expresstools/HexText.h"
#include "plugins/expresstools/KvStampEntity.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/runtime/KcDbExtents.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using expresstest::ExpressToolsTest;

class StampEntityTest : public ExpressToolsTest {
 protected:
  static void SetUpTestSuite() {
    ExpressToolsTest::SetUpTestSuite();
    RegisterKvStampEntityClass();
  }
};

TEST_F(StampEntityTest, TheRecordKeepsEveryFieldAndTheCarriageNoChunks) {
  KvStampEntity source;
  source.setPosition({1, 2, 3});
  source.setScale(KcGeScale3d(2, 3, 4));
  source.setRotation(0.5);
  source.setImageData(expresstest::HexChunksOf(expresstest::GreyPng(30, 20)));
  ASSERT_GT(source.imageData().size(), 1u);
  for (const KcDb::FilerType type : {KcDb::kCustomEntityFiler, KcDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(source.dwgOutFields(&filer), Kcad::eOk);
    const bool carriage = type == KcDb::kCustomEntityFiler;
    if (carriage) {
      EXPECT_EQ(filer.imp()->itemCount(), 6) << "version, position, block, scale, rotation, count";
    } else {
      EXPECT_GT(filer.imp()->itemCount(), 6 + static_cast<int>(source.imageData().size()));
    }
    filer.seek(0, 0);
    KvStampEntity copy;
    copy.setImageData({u"00"});  // read back over old chunks: exactly the record's remain
    ASSERT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
    EXPECT_TRUE(kvtest::samePoint(copy.position(), {1, 2, 3}));
    EXPECT_EQ(copy.scale().sz, 4.0);
    EXPECT_EQ(copy.rotation(), 0.5);
    EXPECT_EQ(copy.imageData(), carriage ? std::vector<CString>() : source.imageData());
  }
  // A version-1 record has no chunks, whatever its count says.
  KcDbDwgFiler old(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  KvStampEntity().KcDbEntity::dwgOutFields(&old);
  old.writeInt(1);
  old.writePoint3d({5, 6, 0});
  old.writeHardPointerId(KcDbHardPointerId());
  old.writeScale3d(KcGeScale3d(1, 1, 1));
  old.writeDouble(0.0);
  old.writeInt(2);
  old.writeString(u"4142");
  old.writeString(u"4344");
  old.seek(0, 0);
  KvStampEntity fromOld;
  ASSERT_EQ(fromOld.dwgInFields(&old), Kcad::eOk);
  EXPECT_TRUE(kvtest::samePoint(fromOld.position(), {5, 6, 0}));
  EXPECT_TRUE(fromOld.imageData().empty());
}

TEST_F(StampEntityTest, AnEmptyStampDrawsNothingAndExplodesToAnInvisiblePoint) {
  auto* stamp = new KvStampEntity();
  stamp->setPosition({7, 8, 0});
  const KcDbObjectId id = Add(stamp);
  EXPECT_EQ(kvtest::drawText(Db(), id), "");
  KcDbObjectPointer<KvStampEntity> open(id, KcDb::kForRead);
  KcDbExtents extents;
  ASSERT_EQ(open->getGeomExtents(extents), Kcad::eOk);
  EXPECT_TRUE(kvtest::samePoint(extents.minPoint(), {7, 8, 0}));
  EXPECT_TRUE(kvtest::samePoint(extents.maxPoint(), {7, 8, 0}));
  KcArray<void*> parts;
  ASSERT_EQ(open->explode(parts), Kcad::eOk);
  ASSERT_EQ(parts.length(), 1);
  std::unique_ptr<KcDbEntity> part(static_cast<KcDbEntity*>(parts[0]));
  const KcDbPoint* point = KcDbPoint::cast(part.get());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->visibility(), KcDb::kInvisible);
}

// Turned by a quarter, the picture's extents stay those of the unturned picture; with a block as well
// only the picture is drawn (no block reference's lines).
TEST_F(StampEntityTest, APictureWinsOverABlockAndItsExtentsIgnoreTheRotation) {
  const KcDbObjectId block = kvtest::makeBlock(Db(), u"SEALBLOCK");
  kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(500, 0, 0)));
  auto* stamp = new KvStampEntity();
  stamp->setPosition({0, 0, 0});
  stamp->setRotation(1.5707963267948966);
  stamp->setBlockId(block);
  stamp->setImageData(expresstest::HexChunksOf(expresstest::GreyPng(40, 10)));
  const KcDbObjectId id = Add(stamp);
  KcDbExtents extents;
  KcDbObjectPointer<KvStampEntity>(id, KcDb::kForRead)->getGeomExtents(extents);
  EXPECT_TRUE(kvtest::samePoint(extents.minPoint(), {-20, -5, 0}));
  EXPECT_TRUE(kvtest::samePoint(extents.maxPoint(), {20, 5, 0}));
  const std::string drawn = kvtest::drawText(Db(), id);
  EXPECT_NE(drawn.find("Image "), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("500"), std::string::npos) << "the block's line is not drawn: " << drawn;
}

}  // namespace
