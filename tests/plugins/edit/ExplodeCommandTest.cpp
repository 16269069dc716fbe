// "Kv_Explode" from its command string with a window selection: a single-line text becomes the curves
// of its glyphs on its layer, one that cannot be converted stays; a multi-line text goes through its own
// explode; a polyline's parts take its layer, not the current one; entities outside the filter are not
// selected; Escape changes nothing. A block reference's parts equal those the transformation of the
// block's entities gives (computed here), and natively those of ezdxf's explode of the same drawing
// written as DXF (tools/plugins/edit/explode_insert.py).
#include "tests/plugins/edit/EditPluginFixture.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "base/KvConstants.h"
#include "base/KvProcessFiles.h"

#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

// Lets a test put entities into the drawing, run the explode command over them and compare what
// the model space holds afterwards. Geometry is compared as sorted lines of text, so computed
// values, hand-written ones and the output of an external script all go through the same check.
class ExplodeCommandTest : public EditPluginFixture {
 protected:
  // The base set-up runs first because Db() needs the control it creates. The font folder is set
  // and the font written there before the database's text style names it.
  void SetUp() override {
    EditPluginFixture::SetUp();
    m_folder = KvT::GetTmpFileNameEx(u"KvEditExplode");
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder);
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\two.shx"));
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(Db()->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    // The name carries no extension; the file written above is two.shx in the test's folder.
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }
  void TearDown() override {
    Kv::ShxFilesManager()->Reset();
    std::error_code ignored;
    // With an error code passed, remove_all does not throw, so a folder that cannot be deleted
    // does not fail the test.
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
    EditPluginFixture::TearDown();
  }
  // Appends the entity to the current space and returns its id. A null layer id leaves the entity
  // on the layer it got when appended.
  KcDbObjectId Add(KcDbEntity* entity, const KcDbObjectId& layer = KcDbObjectId()) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), entity);
    if (!layer.isNull()) {
      // The pointer is a temporary: the entity is closed again at the end of this statement and is
      // not left open for write when the command runs.
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->setLayer(layer);
    }
    return id;
  }
  // Runs the command with two typed corners, one unit inside the edges of the 400 x 300 view, so
  // entities must lie between (1, 1) and (399, 299) to be caught whole. False means the command
  // still asked for input after the last entry.
  bool ExplodeAll() {
    Kv::Regen(Doc()->KcApDoc());
    return Run(u"Kv_Explode", [](KvScriptedInput& s) { s.Type(u"1,1").Type(u"399,299").Type(u""); });
  }
  // Takes a failed open for read as erased, because an erased object does not open in the normal
  // way. Any other open error counts as erased too.
  static bool Erased(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() != Kcad::eOk;
  }
  static KcDbObjectId LayerOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity->layerId();
  }
  //! Lines, circles and arcs in the words of the ezdxf script, sorted.
  std::vector<std::string> Describe(const std::vector<KcDbObjectId>& ids) const {
    std::vector<std::string> lines;
    for (const KcDbObjectId& id : ids) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      char text[200] = {};
      if (const auto* line = KcDbLine::cast(entity.object())) {
        const KcGePoint3d a = line->startPoint(), b = line->endPoint();
        std::snprintf(text, sizeof text, "LINE %.6f %.6f %.6f %.6f", a.x, a.y, b.x, b.y);
      } else if (const auto* arc = KcDbArc::cast(entity.object())) {
        const KcGePoint3d c = arc->center();
        // Angles become degrees folded into 0 to 360, so that equal arcs read alike: a start of
        // -90 gives fmod(270, 360) = 270, and 390 gives fmod(750, 360) = 30. This holds for angles
        // down to -360 degrees.
        std::snprintf(text, sizeof text, "ARC %.6f %.6f %.6f %.6f %.6f", c.x, c.y, arc->radius(),
                      std::fmod(arc->startAngle() * 180 / kPi + 360.0, 360.0),
                      std::fmod(arc->endAngle() * 180 / kPi + 360.0, 360.0));
      } else if (const auto* circle = KcDbCircle::cast(entity.object())) {
        const KcGePoint3d c = circle->center();
        std::snprintf(text, sizeof text, "CIRCLE %.6f %.6f %.6f", c.x, c.y, circle->radius());
      } else {
        // Any other entity is written as its class name, so an unexpected part shows up as a
        // differing first word and not as a missing line.
        std::snprintf(text, sizeof text, "%s", CString(entity->isA()->name()).ToUtf8().GetString());
      }
      lines.push_back(text);
    }
    // Sorting makes the comparison independent of the order in which the parts were created.
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  // Temporary folder for the test font and, in native builds, the exported drawing; TearDown
  // deletes it.
  CString m_folder;
};

//! Equal descriptions, numbers within 1e-5 (six decimals printed on both sides).
::testing::AssertionResult SameParts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Lines are paired by index, so both lists must come in sorted order.
  if (a.size() != b.size()) {
    return ::testing::AssertionFailure() << a.size() << " parts against " << b.size();
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::istringstream x(a[i]), y(b[i]);
    std::string kx, ky;
    x >> kx;
    y >> ky;
    if (kx != ky) {
      return ::testing::AssertionFailure() << a[i] << " against " << b[i];
    }
    double u = 0, v = 0;
    while (x >> u) {
      // A line with fewer numbers than its partner in the first list is a mismatch. Rounding in
      // the last printed digit passes: 259.999999 against 260.000000 differs by 0.000001.
      if (!(y >> v) || std::fabs(u - v) > 1e-5) {
        return ::testing::AssertionFailure() << a[i] << " against " << b[i];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(ExplodeCommandTest, TextsBecomeOutlinesOnTheirLayerAndOthersExplodeToTheirParts) {
  const KcDbObjectId texts = kvtest::makeLayer(*Db(), u"Texts");
  const KcDbObjectId shapes = kvtest::makeLayer(*Db(), u"Shapes");
  const KcDbObjectId text = Add(new KcDbText(KcGePoint3d(20, 20, 0), u"AB", KcDbObjectId(), 8.0, 0.0), texts);
  const KcDbObjectId empty = Add(new KcDbText(KcGePoint3d(20, 60, 0), u"", KcDbObjectId(), 8.0, 0.0), texts);
  auto* mtext = new KcDbMText();
  mtext->setLocation(KcGePoint3d(120, 80, 0));
  mtext->setTextHeight(5.0);
  // The contents are AB\PBA, where \P is the paragraph break of multi-line text, giving the lines
  // AB and BA.
  mtext->setContents(u"AB\\PBA");
  const KcDbObjectId multi = Add(mtext, texts);
  auto* pl = new KcDbPolyline();
  pl->addVertexAt(0, KcGePoint2d(200, 200), 0.0);
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle,
  // counter-clockwise as it is positive. The chord from (260, 200) to (260, 260) is 60 long, which
  // gives centre (260, 230), radius 30 and angles from 270 to 90 degrees.
  pl->addVertexAt(1, KcGePoint2d(260, 200), 1.0);
  pl->addVertexAt(2, KcGePoint2d(260, 260), 0.0);
  pl->addVertexAt(3, KcGePoint2d(300, 260), 0.0);
  const KcDbObjectId polyline = Add(pl, shapes);
  const KcDbObjectId line = Add(new KcDbLine(KcGePoint3d(300, 20, 0), KcGePoint3d(380, 40, 0)), shapes);
  // Taken after the last entity is added and before the command runs; whatever is missing from
  // this list afterwards is a part the command made.
  const std::vector<KcDbObjectId> before = Entities();
  // What the multi-line text's own explode gives.
  int mtextParts = 0;
  {
    // The block ends before the command runs, so the text is closed again by then. The exploded
    // parts were not added to the database, so they are deleted here.
    KcDbObjectPointer<KcDbEntity> own(multi, KcDb::kForRead);
    KcArray<void*> parts;
    own->explode(parts);
    for (int i = 0; i < parts.length(); ++i) {
      mtextParts += KcDbText::cast(static_cast<KcDbEntity*>(parts[i])) != nullptr;
      delete static_cast<KcDbEntity*>(parts[i]);
    }
  }
  // Without this, the later comparison of counts could pass as 0 against 0.
  ASSERT_GT(mtextParts, 0);

  ASSERT_TRUE(ExplodeAll());
  EXPECT_TRUE(Erased(text));
  EXPECT_FALSE(Erased(empty)) << "a text that cannot be converted stays";
  EXPECT_TRUE(Erased(multi));
  EXPECT_TRUE(Erased(polyline));
  EXPECT_FALSE(Erased(line)) << "a line is no entity of the filter";

  std::vector<KcDbObjectId> added;
  for (const KcDbObjectId& id : Entities()) {
    if (std::find(before.begin(), before.end(), id) == before.end()) {
      added.push_back(id);
    }
  }
  int onTexts = 0, onShapes = 0, fromMText = 0;
  std::vector<KcDbObjectId> polylineParts;
  for (const KcDbObjectId& id : added) {
    KcDbObjectPointer<KcDbEntity> part(id, KcDb::kForRead);
    const KcDbObjectId layer = part->layerId();
    EXPECT_TRUE(layer == texts || layer == shapes) << "a part on the current layer";
    onTexts += layer == texts;
    onShapes += layer == shapes;
    // The single-line text must have turned into curves, so text entities among the new parts can
    // come only from the multi-line text. Had it stayed text, the count would be too high.
    fromMText += KcDbText::cast(part.object()) != nullptr;
    // The polyline is the only source of new parts on this layer: the line there was already in
    // the earlier list.
    if (layer == shapes) {
      polylineParts.push_back(id);
    }
  }
  EXPECT_GE(onTexts, 2) << "outline curves and the multi-line text's lines";
  EXPECT_EQ(fromMText, mtextParts) << "the multi-line text goes through its own explode";
  // The expected lines are written in sorted order, as SameParts needs. Four vertices of an open
  // polyline give three parts.
  EXPECT_TRUE(SameParts(Describe(polylineParts), {"ARC 260.000000 230.000000 30.000000 270.000000 90.000000",
                                                  "LINE 200.000000 200.000000 260.000000 200.000000",
                                                  "LINE 260.000000 260.000000 300.000000 260.000000"}));
}

TEST_F(ExplodeCommandTest, EscapeChangesNothing) {
  const KcDbObjectId text = Add(new KcDbText(KcGePoint3d(20, 20, 0), u"AB", KcDbObjectId(), 8.0, 0.0));
  Kv::Regen(Doc()->KcApDoc());
  // True here means that Escape ended the command and it did not ask again.
  EXPECT_TRUE(Run(u"Kv_Explode", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_FALSE(Erased(text));
  // The text is still the only entity, so no part was left beside it.
  EXPECT_EQ(Entities().size(), 1u);
}

TEST_F(ExplodeCommandTest, ABlockReferencesPartsAreThoseOfTheTransformedBlock) {
  const KcDbObjectId block = kvtest::makeBlock(*Db(), u"PARTS", KcGePoint3d(10, 0, 0));
  kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(10, 0, 0), KcGePoint3d(30, 10, 0)));
  kvtest::appendEntity(block, new KcDbCircle(KcGePoint3d(20, 20, 0), KcGeVector3d::kZAxis, 5.0));
  kvtest::appendEntity(block, new KcDbArc(KcGePoint3d(10, 10, 0), 8.0, 0.0, kPi / 2));
  auto* reference = new KcDbBlockReference(KcGePoint3d(200, 150, 0), block);
  // Equal factors on all axes keep the circle a circle and the arc an arc, so only their radii
  // change.
  reference->setScaleFactors(KcGeScale3d(2.0, 2.0, 2.0));
  reference->setRotation(kPi / 6);
  const KcDbObjectId insert = Add(reference);

  // The block's points, less its base point, scaled by 2, turned by 30 degrees and moved to the insert.
  auto map = [](double x, double y) {
    const double u = 2 * (x - 10), v = 2 * y, c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    return KcGePoint3d(200 + c * u - s * v, 150 + s * u + c * v, 0);
  };
  char text[3][200];
  // For (30, 10), u = 40 and v = 20, which lands at (224.641016, 187.320508). The base point (10,
  // 0) gives zero for both and lands on the insertion point (200, 150).
  const KcGePoint3d a = map(10, 0), b = map(30, 10), cc = map(20, 20), ac = map(10, 10);
  std::snprintf(text[0], 200, "LINE %.6f %.6f %.6f %.6f", a.x, a.y, b.x, b.y);
  std::snprintf(text[1], 200, "CIRCLE %.6f %.6f %.6f", cc.x, cc.y, 10.0);
  // The radius 8 doubles to 16, and the angles 0 and 90 each gain the rotation of 30 degrees.
  std::snprintf(text[2], 200, "ARC %.6f %.6f %.6f %.6f %.6f", ac.x, ac.y, 16.0, 30.0, 120.0);
  std::vector<std::string> expected(text, text + 3);
  std::sort(expected.begin(), expected.end());

#if !defined(_WIN32)
  // ezdxf's explode of the same drawing, written before the command runs.
  std::vector<std::string> theirs;
  // If this fails, the list stays empty and the comparison with ezdxf below is skipped; the
  // computed values are still checked.
  const bool bridge = Init();
  if (bridge) {
    const CString file = m_folder + u"\\parts.dxf";
    ASSERT_EQ(SaveAs(file), 1);
    std::string out;
    // The single quotes keep paths with spaces in one piece for the shell. The script's output is
    // both the list of parts and the message shown on failure.
    ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + std::string(KV_EDIT_TOOLS) + "/explode_insert.py' '" +
                                     std::string(afx::ToNativePath(file).ToUtf8().GetString()) + "'",
                                 out),
              0)
        << out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      theirs.push_back(line);
    }
    std::sort(theirs.begin(), theirs.end());
    Uninit();
  }
#endif

  ASSERT_TRUE(ExplodeAll());
  EXPECT_TRUE(Erased(insert));
  // Covers the whole model space: with the reference erased, only its parts may remain. The
  // entities inside the block definition are not listed here.
  const std::vector<KcDbObjectId> parts = Entities();
  EXPECT_TRUE(SameParts(Describe(parts), expected));
#if !defined(_WIN32)
  if (!theirs.empty()) {
    EXPECT_TRUE(SameParts(Describe(parts), theirs)) << "against ezdxf's explode";
  }
#endif
}
