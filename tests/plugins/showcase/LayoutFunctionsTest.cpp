// Paper layouts and the user system on the drawing of data/layout_drawings.py: a paper layout copied
// into a DWG (read by LibreDWG), the model entities under a paper point seen through its viewport,
// and the model turned so that a turned user system becomes the world system.
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGeMatrix3d.h"

#include <filesystem>
#include <numbers>
#include <set>
#include <string>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

// Runs three functions whose answer depends on which layout is current, so each test switches with
// ShowLayout and also checks the refusal on the wrong kind of layout. Export and the point search
// need a paper layout, while the turning needs the model. Export is checked by reading the written
// file back, the point search by comparing entity ids with those ByLayer gives, and the turning by
// the end points of a line drawn in the user system.
class LayoutFunctionsTest : public ScriptedDrawingFixture {
 protected:
  void SetUp() override {
    ScriptedDrawingFixture::SetUp();
    Open("layout_drawings.py", "all");
  }
  static bool ShowLayout(const XCHAR* name) {
    return Kv::kcdbHostApplicationServices()->layoutManager()->setCurrentLayout(name) == Kcad::eOk;
  }
  std::string Path(const char* name) const { return kvtest::FsPath(m_folder.file(u"")).string() + name; }
  static bool Export(const std::string& path) {
    KvResbuf arguments;
    arguments.AddString(CString::FromUtf8(path.c_str()));
    KvResbuf result;
    return Call(u"Showcase_ExportLayoutToDWG", arguments, result);
  }
  // The ids come back as a set, so their order does not matter, and `found` carries the function's
  // own answer, letting a test check that an empty set goes with false.
  static std::set<KcDbObjectId> Under(const KcGePoint3d& point, bool& found) {
    KvResbuf arguments;
    arguments.AddPoint(point);
    KvResbuf result;
    found = Call(u"Showcase_SelectEntityForVierport", arguments, result);
    std::set<KcDbObjectId> ids;
    for (int i = 0; i < result.GetCount(); ++i) {
      ids.insert(ResultId(result, i));
    }
    return ids;
  }
};

TEST_F(LayoutFunctionsTest, ExportLayoutWritesThePaperLayoutsEntities) {
  const std::string onModel = Path("model.dwg");
  EXPECT_FALSE(Export(onModel)) << "the model layout is current";
  // A refused export must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(onModel));
  ASSERT_TRUE(ShowLayout(u"Layout1"));
  // Counted after the switch of layout and compared after the export, to show that copying the
  // layout adds nothing to the open drawing.
  const std::size_t before = Entities().size();
  const std::string paper = Path("paper.dwg");
  ASSERT_TRUE(Export(paper));
  const std::string read = ReadDwg(paper);
  EXPECT_NE(read.find("LINE PAPER 0.000000,0.000000 30.000000,0.000000\n"), std::string::npos) << read;
  // "RING" is a layer of entities in the model; its absence shows that only the paper layout went
  // into the file.
  EXPECT_EQ(read.find("RING"), std::string::npos) << read;
  EXPECT_EQ(Entities().size(), before);
  KvResbuf noPath;
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_ExportLayoutToDWG", noPath, result));
}

TEST_F(LayoutFunctionsTest, SelectEntityForViewportSeesTheModelThroughTheViewport) {
  const std::map<std::string, std::vector<KcDbObjectId>> layers = ByLayer();
  bool found = true;
  EXPECT_TRUE(Under({110, 100, 0}, found).empty());
  EXPECT_FALSE(found) << "the model layout is current";
  ASSERT_TRUE(ShowLayout(u"Layout1"));
  // This viewport shifts by 400 both ways at scale 1: paper (110, 100) is model (510, 500), and
  // (150, 130) below is (550, 530).
  EXPECT_EQ(Under({110, 100, 0}, found), std::set<KcDbObjectId>{layers.at("RING")[0]}) << "(510, 500) in the model";
  EXPECT_TRUE(found);
  EXPECT_EQ(Under({150, 130, 0}, found), std::set<KcDbObjectId>{layers.at("EDGE")[0]}) << "on the border: (550, 530)";
  EXPECT_EQ(Under({145, 100, 0}, found), std::set<KcDbObjectId>{layers.at("DEEP")[0]})
      << "of two viewports holding the point, the one whose centre is nearer: (905, 900)";
  EXPECT_TRUE(Under({125, 125, 0}, found).empty());
  EXPECT_FALSE(found) << "nothing there";
  EXPECT_TRUE(Under({300, 300, 0}, found).empty());
  EXPECT_FALSE(found) << "no viewport holds the point";
}

TEST_F(LayoutFunctionsTest, RotatePaperTurnsAQuarterTurnedUserSystemToTheWorld) {
  // A quarter turn about z: the user point (100, 0) is the world point (0, 100).
  Tarvo::SetUcsMatrix(m_control, KcGeMatrix3d::rotation(std::numbers::pi / 2, KcGeVector3d::kZAxis));
  double from[3] = {0, 0, 0};
  double to[3] = {100, 0, 0};
  // ucsToWcs converts the array in place, so `from` and `to` hold world coordinates from here on.
  KvxDbgUtils::ucsToWcs(from);
  KvxDbgUtils::ucsToWcs(to);
  ASSERT_NEAR(to[1], 100, 1e-9) << "the user x axis is the world y axis";
  // In world terms the line runs from (0, 0) to (0, 100), which is along the user x axis.
  const KcDbObjectId line = Add(new KcDbLine({from[0], from[1], 0}, {to[0], to[1], 0}));
  ASSERT_TRUE(ShowLayout(u"Layout1"));
  KvResbuf none;
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_RotatePaper", none, result)) << "a paper layout is shown";
  // The turning works on the model only, so the model layout has to be current again before the
  // call that should succeed.
  ASSERT_TRUE(ShowLayout(u"Model"));
  ASSERT_TRUE(Call(u"Showcase_RotatePaper", none, result));
  KcDbObjectPointer<KcDbLine> turned(line, KcDb::kForRead);
  ASSERT_EQ(turned.openStatus(), Kcad::eOk);
  // The model is turned back by the quarter turn about the origin: (0, 0) stays and (0, 100)
  // becomes (100, 0).
  EXPECT_NEAR(turned->startPoint().distanceTo({0, 0, 0}), 0, 1e-9);
  EXPECT_NEAR(turned->endPoint().distanceTo({100, 0, 0}), 0, 1e-9) << "along the world x axis";
  // The user system has to be reset along with the entities; otherwise the turned model would be
  // seen through the old rotation.
  KcGeMatrix3d toUser;
  Kv::getWcsToUcsMatrix(toUser);
  EXPECT_EQ(toUser, KcGeMatrix3d::kIdentity) << "the user system is the world system";
  // Once more: the world system as the user system changes nothing.
  ASSERT_TRUE(Call(u"Showcase_RotatePaper", none, result));
  EXPECT_NEAR(turned->endPoint().distanceTo({100, 0, 0}), 0, 1e-9);
}

}  // namespace

#endif
