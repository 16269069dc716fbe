// Clipping to the window (0, 0)-(20, 20) on the drawing of data/clip_drawings.py, each case on a layer
// of its own, against what shapely computes for it: the number of inside pieces and their length for
// curves (pieces that touch merged, as the split gives them), whole entities for the rest.
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include "plugins/showcase/WindowClipping.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

struct Tally {
  int pieces = 0;
  double length = 0;
  int whole = 0;
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> ends;
  //! The pieces, those ending where another starts joined (as shapely merges them): the split of a
  //! closed polyline gives its run through the first vertex in two.
  int Runs() const {
    int joints = 0;
    for (const auto& a : ends) {
      for (const auto& b : ends) {
        joints += &a != &b && a.second.distanceTo(b.first) < 1e-9 ? 1 : 0;
      }
    }
    return pieces - joints;
  }
};

class WindowClippingTest : public ScriptedDrawingFixture {
 protected:
  void SetUp() override {
    ScriptedDrawingFixture::SetUp();
    // The texts measure with the test's shape font "two".
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder.path());
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder.path() + u"\\two.shx"));
    std::istringstream lines(Open("clip_drawings.py", "all"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string layer;
      std::string figure;
      fields >> layer;
      Tally& tally = m_shapely[layer];
      while (fields >> figure) {
        const std::string value = figure.substr(figure.find('=') + 1);
        if (figure.rfind("pieces=", 0) == 0) {
          tally.pieces = std::stoi(value);
        } else if (figure.rfind("length=", 0) == 0) {
          tally.length = std::stod(value);
        } else {
          tally.whole = std::stoi(value);
        }
      }
    }
    ASSERT_EQ(m_shapely.size(), 14u);
  }
  void TearDown() override {
    Kv::ShxFilesManager()->Reset();
    ScriptedDrawingFixture::TearDown();
  }
  static std::string Layer(const KcDbEntity& entity) { return entity.layerEx().ToUtf8().GetString(); }

  std::map<std::string, Tally> m_shapely;
};

TEST_F(WindowClippingTest, PiecesAgreeWithShapely) {
  const std::vector<KcDbObjectId> ids = Entities();
  std::vector<KcDbEntity*> output;
  bool failed = false;
  ASSERT_TRUE(Showcase::ClipEntitiesToWindow(output, ids, {0, 0, 0}, {20, 20, 0}, &failed));
  EXPECT_FALSE(failed);
  std::map<std::string, Tally> clipped;
  std::map<std::string, std::vector<KcDbEntity*>> byLayer;
  for (KcDbEntity* entity : output) {
    Tally& tally = clipped[Layer(*entity)];
    byLayer[Layer(*entity)].push_back(entity);
    const KcDbCurve* curve = KcDbCurve::cast(entity);
    if (!entity->objectId().isNull() || curve == nullptr) {
      ++tally.whole;
      continue;
    }
    double end = 0;
    double length = 0;
    ASSERT_EQ(curve->getEndParam(end), Kcad::eOk);
    ASSERT_EQ(curve->getDistAtParam(end, length), Kcad::eOk);
    KcGePoint3d first;
    KcGePoint3d last;
    ASSERT_EQ(curve->getStartPoint(first), Kcad::eOk);
    ASSERT_EQ(curve->getEndPoint(last), Kcad::eOk);
    tally.ends.emplace_back(first, last);
    ++tally.pieces;
    tally.length += length;
  }
  // The two border points of KEYS share the key 10000: one split, and neither piece's middle is inside.
  EXPECT_EQ(m_shapely["KEYS"].pieces, 1) << "the fixture's corner cut";
  m_shapely["KEYS"] = Tally();
  for (const auto& [layer, expected] : m_shapely) {
    const Tally& found = clipped[layer];
    EXPECT_EQ(found.Runs(), expected.pieces) << layer;
    EXPECT_NEAR(found.length, expected.length, layer == "SPLINE_CROSS" ? 0.01 * expected.length : 1e-3) << layer;
    EXPECT_EQ(found.whole, expected.whole) << layer;
  }
  EXPECT_EQ(clipped.count("BLOCK_REF"), 0u) << "a reference crossing the border is opened up";

  // The line keeps its source's look; the inside circle is a copy; the spline comes as a polyline.
  const std::map<std::string, std::vector<KcDbObjectId>> sources = ByLayer();
  ASSERT_EQ(byLayer["LINE_HALF"].size(), 1u);
  const auto* line = KcDbLine::cast(byLayer["LINE_HALF"][0]);
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->startPoint().distanceTo({0, 5, 0}) + line->endPoint().distanceTo({10, 5, 0}), 0, 1e-9);
  {
    KcDbObjectPointer<KcDbEntity> source(sources.at("LINE_HALF")[0], KcDb::kForRead);
    ASSERT_EQ(source.openStatus(), Kcad::eOk);
    EXPECT_EQ(line->colorIndex(), 3);
    EXPECT_EQ(line->linetypeId(), source->linetypeId());
    EXPECT_EQ(line->layerId(), source->layerId());
  }
  ASSERT_EQ(byLayer["CIRCLE_IN"].size(), 1u);
  EXPECT_TRUE(byLayer["CIRCLE_IN"][0]->objectId().isNull()) << "a clone, not the circle";
  for (KcDbEntity* piece : byLayer["SPLINE_CROSS"]) {
    EXPECT_NE(KcDbPolyline::cast(piece), nullptr);
  }
  EXPECT_EQ(byLayer["TEXT_ANNO"][0]->objectId(), sources.at("TEXT_ANNO")[0]) << "the annotative text itself";
  EXPECT_EQ(byLayer["INSERT_IN"][0]->objectId(), sources.at("INSERT_IN")[0]);

  for (KcDbEntity* entity : output) {
    if (entity->objectId().isNull()) {
      delete entity;
    } else {
      entity->close();
    }
  }
  // Every source can be opened for writing again: no entry was left open.
  for (const KcDbObjectId& id : ids) {
    EXPECT_EQ(KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite).openStatus(), Kcad::eOk);
  }
}

TEST_F(WindowClippingTest, AWindowAwayFromEverythingGivesNothing) {
  std::vector<KcDbEntity*> output;
  EXPECT_FALSE(Showcase::ClipEntitiesToWindow(output, Entities(), {500, 500, 0}, {600, 600, 0}));
  EXPECT_TRUE(output.empty());
}

}  // namespace

#endif
