// Text to curves: the curves cover the text the kernel draws for the same entity. Shape-font texts are
// compared with the kernel's own strokes of the text, TrueType texts (Windows) with the kernel's glyph
// outlines evaluated densely here as cubic Bézier segments; both ways, every sampled point of one lies
// close to the other.
#include "control/commands/TarvoTextToCurveData.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoIKvArx.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbText.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/core/SpaceData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/KvTextMeasure.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "tests/control/commands/CommandsTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <filesystem>

namespace {

using Runs = std::vector<std::vector<KcGePoint3d>>;

class TextToCurvesTest : public CommandsTestFixture {
 protected:
  void SetUp() override {
    CommandsTestFixture::SetUp();
    m_folder = KvT::GetTmpFileNameEx(u"KvTextCurves");
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder);
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\two.shx"));
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(Db()->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }
  void TearDown() override {
    Kv::ShxFilesManager()->Reset();
    std::error_code ignored;
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
    CommandsTestFixture::TearDown();
  }

  KcDbObjectId Append(KcDbEntity* entity) { return kvtest::appendEntity(Db()->modelSpace(), entity); }

  //! The curves of the entity `id` as dense runs, with the number of arcs and polylines made.
  Runs Curves(KcDbObjectId id, int& arcs, int& polylines) {
    KcArray<void*> out;
    {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      EXPECT_TRUE(TarvoTextToCurveData::TextToCurves(entity.object(), out));
    }
    Runs runs;
    arcs = polylines = 0;
    for (int i = 0; i < out.length(); ++i) {
      std::unique_ptr<KcDbEntity> curve(static_cast<KcDbEntity*>(out[i]));
      EXPECT_FALSE(curve->objectId().isValid()) << "an output entity is in a database";
      if (const auto* arc = KcDbArc::cast(curve.get())) {
        ++arcs;
        runs.push_back(kvtest::denseArc(arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()));
      } else if (const auto* polyline = KcDbPolyline::cast(curve.get())) {
        ++polylines;
        std::vector<KcGePoint3d> run;
        for (unsigned int v = 0; v + 1 < polyline->numVerts(); ++v) {
          KcGePoint3d a, b;
          polyline->getPointAt(v, a);
          polyline->getPointAt(v + 1, b);
          const auto piece = kvtest::denseSegment(a, b, 20);
          run.insert(run.end(), piece.begin(), piece.end());
        }
        runs.push_back(run);
      }
    }
    return runs;
  }

  //! The kernel's drawing of the entity `id` through the ordinary path: shape-font strokes as runs and
  //! TrueType outlines as densely evaluated cubic segments.
  Runs KernelText(KcDbObjectId id) {
    GraphUnitOpt builder(nullptr);
    kvtest::drawInto(builder, *Db(), id);
    Runs runs;
    for (const SpaceData::stuGraphUnit* u = builder.GetGraphUnitChain(); u; u = u->m_pNext) {
      if (u->Kind() == SpaceData::kShapeTextUnit) {
        const std::vector<KcGePoint2d>* pts = nullptr;
        const std::vector<int32_t>* counts = nullptr;
        EXPECT_TRUE(KvGetShapeTextStrokes(static_cast<const SpaceData::stuShapeTextUnit&>(*u), pts, counts));
        size_t at = 0;
        for (int32_t n : *counts) {
          std::vector<KcGePoint3d> run;
          for (int32_t i = 0; i < n; ++i, ++at) {
            run.emplace_back((*pts)[at].x, (*pts)[at].y, 0.0);
          }
          runs.push_back(run);
        }
      } else if (u->Kind() == SpaceData::kOutlineUnit) {
        for (const auto& contour : static_cast<const SpaceData::stuOutlineUnit&>(*u).m_contours) {
          runs.push_back(Bezier(contour));
        }
      }
    }
    return runs;
  }

  //! A contour (start point, then groups of three) evaluated by the Bernstein form.
  static std::vector<KcGePoint3d> Bezier(const std::vector<KcGePoint2d>& c) {
    std::vector<KcGePoint3d> run;
    for (size_t i = 1; i + 3 <= c.size(); i += 3) {
      const KcGePoint2d& p0 = c[i - 1];
      for (int k = 0; k <= 40; ++k) {
        const double t = k / 40.0, s = 1.0 - t;
        const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
        run.emplace_back(b0 * p0.x + b1 * c[i].x + b2 * c[i + 1].x + b3 * c[i + 2].x,
                         b0 * p0.y + b1 * c[i].y + b2 * c[i + 1].y + b3 * c[i + 2].y, 0.0);
      }
    }
    return run;
  }

  static std::vector<KcGePoint3d> Flat(const Runs& runs) {
    std::vector<KcGePoint3d> all;
    for (const auto& run : runs) {
      all.insert(all.end(), run.begin(), run.end());
    }
    return all;
  }

  CString m_folder;
};

// A single-line and a multi-line text in a shape font: the arcs of "B" and the runs of "A" come back as
// arcs and polylines on the kernel's strokes, and nothing of the strokes is missed.
TEST_F(TextToCurvesTest, ShapeFontTextsCoverTheKernelStrokes) {
  auto* text = new KcDbText(KcGePoint3d(1, 2, 0), u"AB", KcDbObjectId(), 8.0, 0.3);
  auto* mtext = new KcDbMText();
  mtext->setLocation(KcGePoint3d(-20, 5, 0));
  mtext->setTextHeight(5.0);
  mtext->setContents(u"AB\\PBA");
  const KcDbObjectId ids[] = {Append(text), Append(mtext)};
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "single-line" : "multi-line");
    const KcDbObjectId id = ids[which];
    int arcs = 0, polylines = 0;
    const Runs curves = Curves(id, arcs, polylines);
    const Runs kernel = KernelText(id);
    ASSERT_FALSE(kernel.empty());
    // The single-line text's "B" keeps its arc; the multi-line text's lines may come stroked.
    EXPECT_GE(arcs, which == 0 ? 1 : 0);
    EXPECT_GE(polylines, 1);
    // The kernel strokes arcs as chords: allow their sagitta.
    EXPECT_LE(kvtest::farthest(Flat(curves), kernel), 0.02);
    EXPECT_LE(kvtest::farthest(Flat(kernel), curves), 0.02);
  }
}

TEST_F(TextToCurvesTest, OnlyTextsWithExtentsInADatabaseConvert) {
  KcArray<void*> out;
  KcDbText loose(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 2.0);
  EXPECT_FALSE(TarvoTextToCurveData::TextToCurves(&loose, out));
  const KcDbObjectId circle = Append(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 0, 1), 2.0));
  const KcDbObjectId empty = Append(new KcDbText(KcGePoint3d(0, 0, 0), u"", KcDbObjectId(), 2.0));
  for (KcDbObjectId id : {circle, empty}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_FALSE(TarvoTextToCurveData::TextToCurves(entity.object(), out));
  }
  EXPECT_FALSE(TarvoTextToCurveData::TextToCurves(nullptr, out));
  EXPECT_TRUE(out.isEmpty());
}

// The facade and the drawing library's callback answer with the same conversion.
TEST_F(TextToCurvesTest, FacadeAndLibraryCallbackConvertTheSameWay) {
  const KcDbObjectId id = Append(new KcDbText(KcGePoint3d(0, 0, 0), u"AB", KcDbObjectId(), 4.0));
  KcDbObjectPointer<KcDbEntity> text(id, KcDb::kForRead);
  KcArray<void*> direct, facade, callback;
  ASSERT_TRUE(TarvoTextToCurveData::TextToCurves(text.object(), direct));
  EXPECT_EQ(Tarvo::TextToCurves(text.object(), facade), 1);
  TarvoIKvArx arx;
  EXPECT_EQ(arx.ExplodeTextToCurves(text.object(), callback), 1);
  EXPECT_EQ(facade.length(), direct.length());
  EXPECT_EQ(callback.length(), direct.length());
  KcDbCircle circle(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 0, 1), 1.0);
  EXPECT_EQ(Tarvo::TextToCurves(&circle, facade), 0);
  EXPECT_EQ(arx.ExplodeTextToCurves(nullptr, callback), 0);
  for (KcArray<void*>* list : {&direct, &facade, &callback}) {
    for (int i = 0; i < list->length(); ++i) {
      delete static_cast<KcDbEntity*>((*list)[i]);
    }
  }
}

#if defined(_WIN32)
// A TrueType text: every curve is a polyline on the kernel's glyph outlines (within 1 % of each
// segment's size), the outlines are covered, and straight glyph edges come back as two-vertex lines.
TEST_F(TextToCurvesTest, TrueTypeTextCoversTheKernelOutlines) {
  {
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(Db()->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style->setFont(u"Tahoma", false, false, 0, 34), Kcad::eOk);
  }
  const KcDbObjectId id = Append(new KcDbText(KcGePoint3d(3, -1, 0), u"HOS", KcDbObjectId(), 10.0));
  int arcs = 0, polylines = 0;
  const Runs curves = Curves(id, arcs, polylines);
  const Runs kernel = KernelText(id);
  ASSERT_FALSE(kernel.empty());
  EXPECT_EQ(arcs, 0);
  EXPECT_GT(polylines, 10);
  EXPECT_LE(kvtest::farthest(Flat(curves), kernel), 0.05);
  EXPECT_LE(kvtest::farthest(Flat(kernel), curves), 0.05);
  KcArray<void*> out;
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  ASSERT_TRUE(TarvoTextToCurveData::TextToCurves(entity.object(), out));
  int straight = 0;
  for (int i = 0; i < out.length(); ++i) {
    std::unique_ptr<KcDbPolyline> polyline(static_cast<KcDbPolyline*>(out[i]));
    straight += polyline->numVerts() == 2 ? 1 : 0;
  }
  EXPECT_GE(straight, 4);  // the stems and bar of "H"
}
#endif

}  // namespace
