// The block inserter: a reference with the given point, scale and rotation; the same asked on screen
// through the real prompts (scale = picked distance / base, the base a third of the block's width plus
// height; rotation typed in degrees); a cancelled prompt adds nothing; explosion replaces the reference
// by its parts. Natively also from drawing files written by ezdxf: a file under an existing name
// redefines the block and redraws its other references when agreed, and changes nothing when not; a
// damaged file prints its message and leaves the drawing as it was.
#include "plugins/edit/CInsertBlock.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"

#include "base/KvConstants.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/KvTestPaths.h"
#  include "tests/support/RunCommand.h"

#  include "base/KvProcessFiles.h"

#  include <filesystem>
#  include <fstream>
#endif

#include <functional>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

class InsertBlockTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    // A block of 30 by 30: two diagonals of a square from its base point.
    m_door = kvtest::makeBlock(*Db(), u"Door");
    kvtest::appendEntity(m_door, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(30, 30, 0)));
    kvtest::appendEntity(m_door, new KcDbLine(KcGePoint3d(0, 30, 0), KcGePoint3d(30, 0, 0)));
  }
  //! Inserts while the script plays; the inserter's answer.
  bool Insert(const CString& path, const CString& name, const KcGePoint3d& at, const KcGeScale3d& scale,
              double rotation, int point, int scaling, int turning, int redefine, int explode,
              const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    return CInsertBlock(path, name, at, scale, rotation, point, scaling, turning, redefine, 1, explode).insertBlock();
  }
  static void None(KvScriptedInput&) {}
  static KcDbExtents ExtentsOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents extents;
    EXPECT_EQ(entity->getGeomExtents(extents), Kcad::eOk);
    return extents;
  }
  KcDbObjectId m_door;
};

}  // namespace

TEST_F(InsertBlockTest, GivenValuesAndTheBlockLookups) {
  ASSERT_TRUE(Insert(u"", u"door", KcGePoint3d(100, 50, 0), KcGeScale3d(2, 3, 1), kPi / 6, 0, 0, 0, 0, 0, None));
  const std::vector<KcDbObjectId> references = EntitiesOf<KcDbBlockReference>();
  ASSERT_EQ(references.size(), 1u);
  {
    KcDbObjectPointer<KcDbBlockReference> reference(references[0], KcDb::kForRead);
    EXPECT_EQ(reference->blockTableRecord(), m_door) << "the name found without regard to case";
    EXPECT_TRUE(reference->position().isEqualTo(KcGePoint3d(100, 50, 0)));
    EXPECT_EQ(reference->scaleFactors().sx, 2.0);
    EXPECT_EQ(reference->scaleFactors().sy, 3.0);
    EXPECT_DOUBLE_EQ(reference->rotation(), kPi / 6);
  }

  EXPECT_FALSE(Insert(u"", u"Window", KcGePoint3d::kOrigin, KcGeScale3d(1, 1, 1), 0, 0, 0, 0, 0, 0, None));
  EXPECT_EQ(getBlockIdByName(u"DOOR"), m_door);
  EXPECT_TRUE(getBlockIdByName(u"Window").isNull());
  std::vector<CString> names;
  ASSERT_TRUE(collectBlockNames(names));
  EXPECT_EQ(names, std::vector<CString>{CString(u"Door")}) << "the spaces' records are anonymous";
}

TEST_F(InsertBlockTest, OnScreenPointScaleAndRotation) {
  // Picked 50 from the insertion point of a block 30 by 30: base 20, scale 2.5.
  ASSERT_TRUE(
      Insert(u"", u"Door", KcGePoint3d::kOrigin, KcGeScale3d(1, 1, 1), 0, 1, 1, 1, 0, 0, [](KvScriptedInput& s) {
        s.Type(u"200,150").MoveAt(KcGePoint2d(250, 150)).ClickAt(KcGePoint2d(250, 150)).Type(u"90");
      }));
  std::vector<KcDbObjectId> references = EntitiesOf<KcDbBlockReference>();
  ASSERT_EQ(references.size(), 1u);
  {
    KcDbObjectPointer<KcDbBlockReference> reference(references[0], KcDb::kForRead);
    EXPECT_TRUE(reference->position().isEqualTo(KcGePoint3d(200, 150, 0)));
    EXPECT_NEAR(reference->scaleFactors().sx, 2.5, 1e-9);
    EXPECT_NEAR(reference->scaleFactors().sz, 2.5, 1e-9);
    EXPECT_NEAR(reference->rotation(), kPi / 2, 1e-12);
  }
  // A typed scale is taken as it stands.
  ASSERT_TRUE(Insert(u"", u"Door", KcGePoint3d(10, 10, 0), KcGeScale3d(1, 1, 1), 0, 0, 1, 0, 0, 0,
                     [](KvScriptedInput& s) { s.Type(u"3"); }));
  references = EntitiesOf<KcDbBlockReference>();
  ASSERT_EQ(references.size(), 2u);
  KcDbObjectPointer<KcDbBlockReference> typed(references[1], KcDb::kForRead);
  EXPECT_EQ(typed->scaleFactors().sy, 3.0);
}

TEST_F(InsertBlockTest, TheScaleFromTheCursorIsCappedAndANullDistanceLeavesIt) {
  KcDbBlockReference reference(KcGePoint3d(0, 0, 0), m_door);
  CInsertBlockGetPosWordDraw drawer(&reference, CInsertBlockGetPosWordDraw::kScale, 20.0);
  drawer.setCurrentPoint(KcGePoint3d(30, 40, 0));
  EXPECT_DOUBLE_EQ(reference.scaleFactors().sx, 2.5);
  drawer.setCurrentPoint(KcGePoint3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(reference.scaleFactors().sx, 2.5) << "the cursor on the insertion point";
  drawer.setCurrentPoint(KcGePoint3d(1e9, 0, 0));
  EXPECT_DOUBLE_EQ(reference.scaleFactors().sx, CInsertBlockGetPosWordDraw::kMostScale);

  CInsertBlockGetPosWordDraw turn(&reference, CInsertBlockGetPosWordDraw::kRotation);
  turn.setCurrentPoint(KcGePoint3d(0, -5, 0));
  EXPECT_NEAR(reference.rotation(), 3 * kPi / 2, 1e-12) << "counter-clockwise from the X axis";
}

TEST_F(InsertBlockTest, ACancelledPromptAddsNothingAndExplodingLeavesTheParts) {
  const size_t before = Entities().size();
  EXPECT_FALSE(Insert(u"", u"Door", KcGePoint3d::kOrigin, KcGeScale3d(1, 1, 1), 0, 1, 0, 0, 0, 0,
                      [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_FALSE(Insert(u"", u"Door", KcGePoint3d::kOrigin, KcGeScale3d(1, 1, 1), 0, 1, 0, 1, 0, 0,
                      [](KvScriptedInput& s) { s.Type(u"10,10").Esc(); }));
  EXPECT_EQ(Entities().size(), before);

  ASSERT_TRUE(Insert(u"", u"Door", KcGePoint3d(100, 100, 0), KcGeScale3d(1, 1, 1), 0, 0, 0, 0, 0, 1, None));
  EXPECT_TRUE(EntitiesOf<KcDbBlockReference>().empty());
  const std::vector<KcDbObjectId> lines = EntitiesOf<KcDbLine>();
  ASSERT_EQ(lines.size(), 2u);
  KcDbExtents both = ExtentsOf(lines[0]);
  both.addExt(ExtentsOf(lines[1]));
  EXPECT_TRUE(both.minPoint().isEqualTo(KcGePoint3d(100, 100, 0)));
  EXPECT_TRUE(both.maxPoint().isEqualTo(KcGePoint3d(130, 130, 0)));
}

#if !defined(_WIN32)
TEST_F(InsertBlockTest, ADrawingFileUnderAnExistingNameRedefinesOnlyWhenAgreed) {
  if (!Init()) {
    GTEST_SKIP() << "no drawing bridge";
  }
  const CString folder = Kv::GetTempPathW();
  const std::string dxf = afx::ToNativePath(folder + u"kvedit-door.dxf").ToUtf8().GetString();
  const std::string dwgPath = afx::ToNativePath(folder + u"kvedit-door.dwg").ToUtf8().GetString();
  // A wider door: one line of 60, written by ezdxf.
  std::string out;
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.new('R2000'); "
                               "d.modelspace().add_line((0,0),(60,0)); d.saveas(sys.argv[1])\" '" +
                                   dxf + "'",
                               out),
            0)
      << out;
  const KcDbObjectId other =
      kvtest::appendEntity(Db()->currentSpaceId(), new KcDbBlockReference(KcGePoint3d(0, 0, 0), m_door));

  // Not agreed: nothing happens.
  EXPECT_FALSE(Insert(CString::FromUtf8(dxf.c_str()), u"Door", KcGePoint3d::kOrigin, KcGeScale3d(1, 1, 1), 0, 0, 0, 0,
                      0, 0, None));
  EXPECT_EQ(EntitiesOf<KcDbBlockReference>().size(), 1u);
  EXPECT_NEAR(ExtentsOf(other).maxPoint().y, 30.0, 1e-9);

  // Agreed: the block takes the file's contents, and the other reference shows them too.
  ASSERT_TRUE(Insert(CString::FromUtf8(dxf.c_str()), u"Door", KcGePoint3d(100, 100, 0), KcGeScale3d(1, 1, 1), 0, 0, 0,
                     0, 1, 0, None));
  EXPECT_EQ(getBlockIdByName(u"Door"), m_door);
  EXPECT_EQ(EntitiesOf<KcDbBlockReference>().size(), 2u);
  EXPECT_NEAR(ExtentsOf(other).maxPoint().x, 60.0, 1e-9);
  EXPECT_NEAR(ExtentsOf(other).maxPoint().y, 0.0, 1e-9);

  // A DWG of that drawing under a new name, as LibreDWG would read it: saved through the bridge.
  ASSERT_EQ(SaveAs(CString::FromUtf8(dwgPath.c_str())), 1);
  ASSERT_TRUE(Insert(CString::FromUtf8(dwgPath.c_str()), u"Plan", KcGePoint3d(0, 200, 0), KcGeScale3d(1, 1, 1), 0, 0, 0,
                     0, 0, 0, None));
  const KcDbObjectId plan = getBlockIdByName(u"Plan");
  ASSERT_FALSE(plan.isNull());
  EXPECT_EQ(EntitiesOf<KcDbBlockReference>().size(), 3u);

  // A damaged file: the message, and the drawing as it was.
  const std::string broken = afx::ToNativePath(folder + u"kvedit-broken.dwg").ToUtf8().GetString();
  std::ofstream(broken) << "AC1015 this is no drawing";
  const size_t before = Entities().size();
  const int mark = HistoryMark();
  EXPECT_FALSE(Insert(CString::FromUtf8(broken.c_str()), u"Broken", KcGePoint3d::kOrigin, KcGeScale3d(1, 1, 1), 0, 0, 0,
                      0, 0, 0, None));
  EXPECT_NE(PrintedSince(mark).Find(u"读取文件 \""), -1) << PrintedSince(mark).ToUtf8().GetString();
  EXPECT_EQ(Entities().size(), before);
  EXPECT_TRUE(getBlockIdByName(u"Broken").isNull());
  for (const std::string& path : {dxf, dwgPath, broken}) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  Uninit();
}
#endif
