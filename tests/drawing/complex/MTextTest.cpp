// The multi-line text entity: defaults, the record through every filer kind, drawing with its font
// substitutions, measured and fast extents, explode, transformation, mirroring about a line, content
// comparison and colour-code removal. The drawing's style uses the synthetic two-shape font, so a
// character of height 8 is 6 × width factor wide and 8 high.
#include "tests/drawing/entities/TextFixture.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiTextStyle.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvBaseDll.h"
#include "base/KvConstants.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;
// Works out at 0.73275, so a character of height 8 is 5.862 wide. The tests scale this by height
// and character count to get the widths they expect.
constexpr double kWidth = 6.0 / 8.0 * 0.977;  // advance of a character of height 1 under the style

//! Keeps what the multi-line text hands to the styled-text primitive, and its lines.
class Sink : public KcGiWorldGeometryImp {
 public:
  explicit Sink(GraphUnitOpt* builder) : KcGiWorldGeometryImp(builder) {}
  // One styled-text call, copied by value, because the style and traits it is read from belong to
  // the drawing code and can be set anew for the next fragment.
  struct Call {
    KcGePoint3d at;
    double rotation;
    CString text, font, bigFont, face;
    double height, xScale, oblique;
    KcCmColor colour;
  };
  // Records the call first and then passes it on unchanged, so the base class still draws the text
  // while the test sees the style the entity prepared.
  bool MText(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, const XCHAR* string,
             std::int32_t length, bool raw, const KcGiTextStyle& style, std::int32_t h, std::int32_t v,
             const KcGeMatrix2d* matrix) override {
    CString face;
    bool bold = false, italic = false;
    std::int32_t charset = 0, pitch = 0;
    // The style's getter fills in all five values at once; the face alone goes into the record.
    style.font(face, bold, italic, charset, pitch);
    // The colour comes from the traits, not from an argument, so it is whatever the text set just
    // before this call. The initialisers must keep the order of the fields in Call.
    calls.push_back({position, rotation, string, style.fileName(), style.bigFontFileName(), face, style.textSize(),
                     style.xScale(), style.obliquingAngle(), traits()->trueColor()});
    return KcGiWorldGeometryImp::MText(position, normal, rotation, string, length, raw, style, h, v, matrix);
  }
  // Underlines and fraction bars arrive here as plain lines, in drawing order, and are kept apart
  // from the text calls.
  bool line(const KcGePoint3d& a, const KcGePoint3d& b) override {
    lines.push_back({a, b});
    return KcGiWorldGeometryImp::line(a, b);
  }
  std::vector<Call> calls;
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> lines;
};

// Makes texts, draws them through a recording Sink and keeps the drawing objects alive for the
// checks. The sink and the draw option are built over the builder, which is declared first and so
// destroyed last.
class MTextTest : public TextFixture {
 protected:
  //! A new text at the origin of height 1 in the drawing's current style.
  KcDbMText* make(const char16_t* contents) {
    // The caller owns the result: the tests put it in a unique_ptr or append it to the drawing.
    // Height, width and location keep the constructor's defaults, and nothing is laid out yet.
    auto* t = new KcDbMText;
    t->setTextStyle(m_db.textstyle());
    t->setContents(contents);
    return t;
  }

  //! Draws an open text through a recording sink.
  void draw(KcDbMText* text, Sink*& sink) {
    // A fresh option and sink for each call keep the records of two draws apart. A Sink pointer
    // from an earlier draw dangles after this, so read its calls before drawing again.
    m_option = std::make_unique<EntityWorldDrawOption>(&m_builder, &m_db);
    auto* wd = static_cast<KcGiWorldDrawImp*>(m_option->GetWorldDraw());
    m_sink = std::make_unique<Sink>(&m_builder);
    // The sink shares the draw context's own traits; this is how the colour set by the text
    // reaches the record.
    m_sink->SetWordDraw(wd, wd->traitsImp());
    // The context's own geometry is put back after the draw, so that m_option can be used again
    // without the sink, as the test of a text without a style does.
    m_previous = wd->setGeometry(m_sink.get());
    text->worldDraw(wd);
    wd->setGeometry(m_previous);
    sink = m_sink.get();
  }

  void setStyleFace(const XCHAR* face) {
    // The style is open for writing just for the length of this helper; the pointer closes it on
    // return, before the text is drawn with it.
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(m_db.textstyle(), KcDb::kForWrite);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    style->setFont(face, false, false, 0, 0);
  }

  GraphUnitOptRecorder m_builder;
  std::unique_ptr<EntityWorldDrawOption> m_option;
  std::unique_ptr<Sink> m_sink;
  KcGiWorldGeometryImp* m_previous = nullptr;
};

using kvtest::samePoint;

}  // namespace

TEST_F(MTextTest, NewTextDefaultsAndDirection) {
  KcDbMText t;
  EXPECT_DOUBLE_EQ(t.width(), 100000.0);
  EXPECT_DOUBLE_EQ(t.textHeight(), 1.0);
  EXPECT_EQ(t.attachment(), KcDbMText::kTopLeft);
  EXPECT_EQ(t.flowDirection(), KcDbMText::kLtoR);
  EXPECT_DOUBLE_EQ(t.lineSpacingFactor(), 1.0);
  EXPECT_EQ(t.lineSpacingStyle(), KcDb::kAtLeast);
  // A new text counts as stale from the start, so the first use that needs fragments has to lay it
  // out.
  EXPECT_TRUE(t.imp()->isStale());
  EXPECT_TRUE(t.imp()->getTextFragment().empty());
  // Setting a direction does not turn the text: it still points along the X axis. The rotation set
  // next does turn it, and direction() follows.
  t.setDirection(KcGeVector3d(0, 1, 0));
  EXPECT_TRUE(t.direction().isEqualTo(KcGeVector3d::kXAxis));
  t.setRotation(kPi / 2);
  EXPECT_TRUE(t.direction().isEqualTo(KcGeVector3d(0, 1, 0)));
  KcArray<KcGePoint3d> points;
  KcArray<int> ids;
  t.getOsnapPoints(KcDb::kOsModeIns, 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), points, ids);
  EXPECT_EQ(points.length(), 1);
  // The array is used again without being emptied. The insertion mode added one point and this
  // mode adds none, so the length stays at 1.
  t.getOsnapPoints(static_cast<KcDb::OsnapMode>(1), 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), points, ids);
  EXPECT_EQ(points.length(), 1);
}

// Filer kinds that carry the fragments hand them on; the others leave the reader to lay out again.
TEST_F(MTextTest, RecordRoundTripsThroughEveryFilerKind) {
  // Each visible character becomes a fragment of its own, while the break and the colour code give
  // none: A, B and A make the three expected below.
  std::unique_ptr<KcDbMText> source(make(u"A\\PB\\C1;A"));
  source->setLocation(KcGePoint3d(3, 4, 0));
  source->setWidth(50.0);
  source->setTextHeight(2.0);
  source->setAttachment(KcDbMText::kMiddleCenter);
  source->setLineSpacingFactor(1.5);
  source->setLineSpacingStyle(KcDb::kExactly);
  source->setColorIndex(3);
  // The layout must be current before the record is written, since stale fragments are held back
  // for every kind of filer.
  ASSERT_EQ(source->reCompute(), Kcad::eOk);
  const auto& fragments = source->imp()->getTextFragment();
  ASSERT_EQ(fragments.size(), 3u);

  const struct {
    KcDb::FilerType type;
    bool carries;
  } kinds[] = {{KcDb::kFileFiler, true},        {KcDb::kCopyFiler, true},          {KcDb::kUndoFiler, false},
               {KcDb::kDeepCloneFiler, true},   {KcDb::kCustomEntityFiler, false}, {KcDb::kControlCloneFiler, true},
               {KcDb::kDataArchiveFiler, false}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.type);
    KcDbDwgFiler filer(kind.type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(source->dwgOutFields(&filer), Kcad::eOk);
    // Writing leaves the filer at the end of the record; reading must start from the beginning
    // again.
    filer.seek(0, 0);
    KcDbMText copy;
    copy.imp()->AddTextFragment(KcDbMTextFragment());  // something old to be replaced or made stale
    // Passing false marks the fragments as current. The copy therefore starts out not stale, and a
    // stale state after reading can come from nothing but the read.
    copy.imp()->SetIsUpTextFragment(false);
    ASSERT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
    EXPECT_TRUE(copy.location().isEqualTo(KcGePoint3d(3, 4, 0)));
    EXPECT_DOUBLE_EQ(copy.width(), 50.0);
    EXPECT_DOUBLE_EQ(copy.textHeight(), 2.0);
    EXPECT_EQ(copy.attachment(), KcDbMText::kMiddleCenter);
    EXPECT_EQ(copy.contents(), CString(u"A\\PB\\C1;A"));
    EXPECT_DOUBLE_EQ(copy.lineSpacingFactor(), 1.5);
    EXPECT_EQ(copy.lineSpacingStyle(), KcDb::kExactly);
    EXPECT_EQ(copy.colorIndex(), 3);
    const auto& read = copy.imp()->getTextFragment();
    if (kind.carries) {
      EXPECT_FALSE(copy.imp()->isStale());
      // Three fragments, not four: the old one added above must be replaced, not kept in front.
      // The check also guards the indexing in the loop.
      ASSERT_EQ(read.size(), fragments.size());
      for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].text, fragments[i].text);
        EXPECT_TRUE(samePoint(read[i].location, fragments[i].location));
        EXPECT_EQ(read[i].color, fragments[i].color);
        EXPECT_DOUBLE_EQ(read[i].height, fragments[i].height);
        EXPECT_EQ(read[i].font, fragments[i].font);
      }
    } else {
      EXPECT_TRUE(copy.imp()->isStale());
    }
  }
}

// Counts beyond 16 bits survive; stale fragments are not handed on; a damaged count reads what the
// record holds.
TEST_F(MTextTest, FragmentCountsAndStaleRecords) {
  KcDbMText big;
  KcDbMTextFragment g;
  g.text = u"A";
  // 40000 lies above 32767, the largest signed 16-bit value. Each fragment carries its index as x,
  // so the last one must read back as 39999.
  for (int i = 0; i < 40000; ++i) {
    g.location.x = i;
    big.imp()->AddTextFragment(g);
  }
  // A new text is stale, and its fragments would be left out of the record without this call.
  big.imp()->SetIsUpTextFragment(false);
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  big.dwgOutFields(&filer);
  filer.seek(0, 0);
  KcDbMText copy;
  copy.dwgInFields(&filer);
  ASSERT_EQ(copy.imp()->getTextFragment().size(), 40000u);
  EXPECT_DOUBLE_EQ(copy.imp()->getTextFragment().back().location.x, 39999.0);

  // Contents changed after the last layout: the copy lays out the new contents.
  std::unique_ptr<KcDbMText> text(make(u"AB"));
  text->reCompute();
  // The two fragments of "AB" are still in the list but no longer match the contents, so the text
  // turns stale and the record goes out without them.
  text->setContents(u"ABC");
  KcDbDwgFiler second(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  text->dwgOutFields(&second);
  second.seek(0, 0);
  KcDbMText fresh;
  fresh.dwgInFields(&second);
  EXPECT_TRUE(fresh.imp()->isStale());
  fresh.imp()->RecomputeMText(text.get());
  // Three fragments belong to "ABC"; two would mean that the old layout had been carried over.
  EXPECT_EQ(fresh.imp()->getTextFragment().size(), 3u);
}

TEST_F(MTextTest, DrawsFragmentsWithTheirSubstitutions) {
  struct Row {
    const char16_t* contents;
    const char16_t* styleFace;
    const char16_t* font;
    const char16_t* bigFont;
    const char16_t* face;
    double height;  // relative to the fragment's
    double scale;   // of the fragment's width factor
  };
  // The second row, traced: the Arial face is dropped, the style's font "two" is paired with
  // hztxt.shx, and the width factor is multiplied by 0.9 × 0.975 = 0.8775. In the third row the
  // height grows by 1.2, so the text of height 2 is drawn at 2.4.
  const Row rows[] = {
      {u"A", u"", u"two", u"", u"", 1.0, 0.975},
      {u"\\fArial;\u4E2D", u"", u"two", u"hztxt.shx", u"", 1.0, 0.9 * 0.975},
      {u"\\fsimplex,bigfont;A", u"", u"simplex.shx", u"gbcbig.shx", u"", 1.2, 1.0},
      {u"\\fisocp,vedevor;A", u"", u"isocp.shx", u"vedevor.shx", u"", 1.0, 1.1},
      {u"\\fSimSun|b1;A", u"", u"two", u"", u"SimSun", 1.0, 0.975},
      // A shape font without its big font takes the style's face for Chinese characters.
      {u"\\fsimplex.shx;\u4E2D", u"SimSun", u"simplex.shx", u"", u"SimSun", 1.0, 0.975},
  };
  // The code page and the switch are settings outside the fixture. They decide which substitutions
  // are made, so they are saved here and put back at the end for the tests that follow.
  const unsigned savedCodePage = Kv::SystemCodePage();
  const bool savedSwitch = Kv::isCallMtextOdaExplodeFragments();
  Kv::SetSystemCodePage(936);
  Kv::setCallMtextOdaExplodeFragments(false);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::u16string(row.contents).size());
    // Set for every row, also when empty, because the style lives in the drawing and would
    // otherwise keep the face of the row before.
    setStyleFace(row.styleFace);
    std::unique_ptr<KcDbMText> text(make(row.contents));
    text->setTextHeight(2.0);
    Sink* sink = nullptr;
    draw(text.get(), sink);
    ASSERT_EQ(sink->calls.size(), 1u);
    const auto& g = text->imp()->getTextFragment()[0];
    const Sink::Call& c = sink->calls[0];
    EXPECT_EQ(c.text, g.text);
    EXPECT_EQ(c.font, CString(row.font));
    EXPECT_EQ(c.bigFont, CString(row.bigFont));
    EXPECT_EQ(c.face, CString(row.face));
    EXPECT_DOUBLE_EQ(c.height, 2.0 * row.height);
    EXPECT_NEAR(c.xScale, g.widthFactor * row.scale, 1e-12);
  }
  // While the outside converter handles the fragments, the face stays.
  Kv::setCallMtextOdaExplodeFragments(true);
  // The style still has the SimSun face from the last row, so the Arial found below comes from the
  // text's own font code.
  std::unique_ptr<KcDbMText> text(make(rows[1].contents));
  Sink* sink = nullptr;
  draw(text.get(), sink);
  ASSERT_EQ(sink->calls.size(), 1u);
  EXPECT_EQ(sink->calls[0].face, CString(u"Arial"));
  setStyleFace(u"");
  Kv::setCallMtextOdaExplodeFragments(savedSwitch);
  Kv::SetSystemCodePage(savedCodePage);
}

TEST_F(MTextTest, DrawsColoursItalicsUnderlinesAndFractionBars) {
  // Five fragments in order: a coloured A, an italic B, an underlined A, and the upper and lower
  // parts of the fraction.
  std::unique_ptr<KcDbMText> text(make(u"\\C1;A\\C256;{\\fArial|i1;B}\\LA\\l\\SA/B;"));
  text->setRotation(0.5);
  Sink* sink = nullptr;
  draw(text.get(), sink);
  ASSERT_EQ(sink->calls.size(), 5u);
  EXPECT_TRUE(sink->calls[0].colour.isByColor());
  EXPECT_EQ(sink->calls[0].colour.colorIndex(), 1);
  // An italic face is drawn by slanting: π × 0.083 is about 0.261 radians, or 14.94 degrees.
  EXPECT_NEAR(sink->calls[1].oblique, kPi * 0.083, 1e-12);
  for (const auto& c : sink->calls) {
    EXPECT_DOUBLE_EQ(c.rotation, 0.5);
  }
  // The underline of the third character and the fraction's bar.
  ASSERT_EQ(sink->lines.size(), 2u);
  const auto& fragments = text->imp()->getTextFragment();
  EXPECT_TRUE(samePoint(sink->lines[0].first, fragments[2].underlineStart));
  const KcGeVector3d bar = sink->lines[1].second - sink->lines[1].first;
  // The bar is as long as the one character above or below it, 0.73275 at height 1, and turns with
  // the text.
  EXPECT_NEAR(bar.length(), kWidth, 1e-9);
  EXPECT_NEAR(std::atan2(bar.y, bar.x), 0.5, 1e-9);

  // Without a text style nothing is drawn.
  KcDbMText none;
  none.setContents(u"A");
  // This uses the option left by the draw above, so it has to come after a call of draw().
  EXPECT_FALSE(none.worldDraw(m_option->GetWorldDraw()));
}

TEST_F(MTextTest, TheBoxOfATextNotLaidOutIsFoundWithoutKeepingFragments) {
  // Wrapped lines of two sizes and a stacked fraction: the box found without fragments is the box of
  // the fragments of a full layout.
  std::unique_ptr<KcDbMText> text(make(u"A few words\\Pwrapped into lines {\\H2x;of two sizes} \\S1/2;"));
  text->setTextHeight(8.0);
  // Characters of height 8 are 5.862 wide, so about 25 fit into 150. The second paragraph, with
  // its double-sized words, is longer and has to wrap.
  text->setWidth(150.0);
  text->setLocation(KcGePoint3d(10, 20, 0));
  KcDbExtents measured;
  ASSERT_EQ(text->getGeomExtents(measured), Kcad::eOk);
  // Measuring must leave no trace: the text stays stale and its list empty, and the layout below
  // is the first to fill it.
  EXPECT_TRUE(text->imp()->isStale());
  EXPECT_TRUE(text->imp()->getTextFragment().empty());
  text->imp()->RecomputeMText(text.get());
  ASSERT_GT(text->imp()->getTextFragment().size(), 20u);
  KcDbExtents laidOut;
  // This overload measures the fragments already held, which makes it an independent check on the
  // box found without them.
  ASSERT_EQ(text->imp()->getGeomExtents(laidOut, m_db.textstyle()), Kcad::eOk);
  EXPECT_TRUE(samePoint(measured.minPoint(), laidOut.minPoint(), 1e-9));
  EXPECT_TRUE(samePoint(measured.maxPoint(), laidOut.maxPoint(), 1e-9));
  EXPECT_LT(measured.minPoint().y, 20.0 - 3 * 8.0) << "three lines at least";
}

TEST_F(MTextTest, ExtentsAndExplode) {
  std::unique_ptr<KcDbMText> text(make(u"AB"));
  text->setTextHeight(8.0);
  text->setLocation(KcGePoint3d(10, 20, 0));
  KcDbExtents box;
  ASSERT_EQ(text->getGeomExtents(box), Kcad::eOk);
  // Top left at the location: the line's baseline is one height below it.
  EXPECT_TRUE(samePoint(box.minPoint(), KcGePoint3d(10, 12, 0), 1e-9));
  // Two characters of height 8 are 11.724 wide, so the box ends at x = 21.724.
  EXPECT_TRUE(samePoint(box.maxPoint(), KcGePoint3d(10 + 2 * 8 * kWidth, 20, 0), 1e-9));
  EXPECT_NEAR(text->actualWidth(), 2 * 8 * kWidth, 1e-9);

  KcDbMText fast;
  fast.setContents(u"ABC");
  // The fast box needs no style and no layout. It is a rough one, centred on the location: 12 wide
  // here, where three characters of height 1 would measure about 2.2.
  ASSERT_EQ(fast.getGeomExtentsFast(box, false), Kcad::eOk);
  EXPECT_TRUE(samePoint(box.minPoint(), KcGePoint3d(-6, -1, 0)));
  EXPECT_TRUE(samePoint(box.maxPoint(), KcGePoint3d(6, 1, 0)));

  text->setRotation(kPi / 6);
  KcArray<void*> pieces;
  ASSERT_EQ(text->explode(pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  // Read after the explode, which does the layout; the extents call above kept no fragments.
  const auto& fragments = text->imp()->getTextFragment();
  for (int i = 0; i < 2; ++i) {
    // The array holds bare pointers that the caller must delete, so each piece is taken into a
    // unique_ptr at once.
    std::unique_ptr<KcDbText> t(static_cast<KcDbText*>(pieces[i]));
    EXPECT_EQ(CString(t->textStringConst()), fragments[static_cast<std::size_t>(i)].text);
    // Each piece sits 1.6 further along the text's direction than its fragment, which at 30
    // degrees is a shift of about (1.386, 0.8).
    const KcGePoint3d expected =
        fragments[static_cast<std::size_t>(i)].location + KcGeVector3d(std::cos(kPi / 6), std::sin(kPi / 6), 0) * 1.6;
    EXPECT_TRUE(samePoint(t->position(), expected));
    EXPECT_DOUBLE_EQ(t->rotation(), kPi / 6);
    EXPECT_DOUBLE_EQ(t->height(), 8.0);
    EXPECT_DOUBLE_EQ(t->widthFactor(), fragments[0].widthFactor * 0.975);
    EXPECT_EQ(t->textStyle(), m_db.textstyle());
  }

  // A fraction explodes into its two parts and a line for the bar.
  std::unique_ptr<KcDbMText> fraction(make(u"\\C2;\\S1/2;"));
  KcArray<void*> parts;
  ASSERT_EQ(fraction->explode(parts), Kcad::eOk);
  ASSERT_EQ(parts.length(), 3);
  // The order matters to the casts: upper part, bar, lower part. The bar takes the colour of the
  // fraction.
  std::unique_ptr<KcDbEntity> upper(static_cast<KcDbEntity*>(parts[0]));
  std::unique_ptr<KcDbEntity> bar(static_cast<KcDbEntity*>(parts[1]));
  std::unique_ptr<KcDbEntity> lower(static_cast<KcDbEntity*>(parts[2]));
  ASSERT_TRUE(KcDbLine::cast(bar.get()));
  EXPECT_EQ(bar->colorIndex(), 2);

  // Without a readable style there is nothing to measure with.
  KcDbMText loose;
  loose.setContents(u"AB");
  EXPECT_EQ(loose.getGeomExtents(box), static_cast<Kcad::ErrorStatus>(163));

  KcDbMText empty;
  empty.setTextStyle(m_db.textstyle());
  KcArray<void*> nothing;
  // A style alone is not enough: a text without contents is refused.
  EXPECT_EQ(empty.explode(nothing), Kcad::eInvalidInput);
}

// A transform moves the fragments along; they stay what a fresh layout of the moved text gives.
TEST_F(MTextTest, TransformKeepsFragmentsInStepWithAFreshLayout) {
  const KcGeMatrix3d moves[] = {
      KcGeMatrix3d::scaling(2.0),
      KcGeMatrix3d::rotation(kPi / 3, KcGeVector3d::kZAxis, KcGePoint3d(5, -2, 0)),
      KcGeMatrix3d::translation(KcGeVector3d(7, 1, 0)) * KcGeMatrix3d::scaling(0.5, KcGePoint3d(1, 1, 0)),
  };
  for (const KcGeMatrix3d& m : moves) {
    // Covers what a transform has to carry along: two lines, an underline and a fraction. Under
    // the first matrix the height goes from 1 to 2 and the width from 40 to 80.
    std::unique_ptr<KcDbMText> text(make(u"AB\\P\\LBA\\S1/2;"));
    text->setLocation(KcGePoint3d(1, 2, 0));
    text->setWidth(40.0);
    text->reCompute();
    ASSERT_EQ(text->transformBy(m), Kcad::eOk);
    EXPECT_FALSE(text->imp()->isStale());
    // Taken as a copy, because the recompute below rebuilds the very list that a reference would
    // point to.
    const std::vector<KcDbMTextFragment> moved = text->imp()->getTextFragment();
    text->reCompute();
    const auto& fresh = text->imp()->getTextFragment();
    ASSERT_EQ(moved.size(), fresh.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(samePoint(moved[i].location, fresh[i].location, 1e-9));
      EXPECT_NEAR(moved[i].height, fresh[i].height, 1e-12);
      // Underline points are compared just for underlined fragments.
      if (fresh[i].underlined) {
        EXPECT_TRUE(samePoint(moved[i].underlineEnd, fresh[i].underlineEnd, 1e-9));
      }
    }
  }
  // The grip is the location; moving it moves the fragments along.
  std::unique_ptr<KcDbMText> gripped(make(u"A\r\nB"));
  gripped->imp()->relpaceLineBreak();
  EXPECT_EQ(gripped->contents(), CString(u"A\\PB"));
  gripped->reCompute();
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  gripped->getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_TRUE(samePoint(grips[0], KcGePoint3d::kOrigin));
  // Held by value, so that it can be compared after the move. It must shift by the same offset as
  // the location, without a new layout.
  const KcGePoint3d before = gripped->imp()->getOCSPostion();
  KcArray<int> first;
  first.append(0);
  gripped->moveGripPointsAt(first, KcGeVector3d(1, 2, 0));
  EXPECT_TRUE(samePoint(gripped->location(), KcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(samePoint(gripped->imp()->getOCSPostion(), before + KcGeVector3d(1, 2, 0)));
  KcArray<int> other;
  // Index 1 names no grip of this text, so the move is ignored and the location stays at (1, 2,
  // 0).
  other.append(1);
  gripped->moveGripPointsAt(other, KcGeVector3d(1, 2, 0));
  EXPECT_TRUE(samePoint(gripped->location(), KcGePoint3d(1, 2, 0)));

  std::unique_ptr<KcDbMText> text(make(u"A"));
  text->transformBy(KcGeMatrix3d::scaling(2.0));
  EXPECT_DOUBLE_EQ(text->width(), 200000.0);
  EXPECT_DOUBLE_EQ(text->textHeight(), 2.0);
  EXPECT_DOUBLE_EQ(text->rotation(), 0.0);
}

TEST_F(MTextTest, MirroringKeepsTheTextReadable) {
  struct Row {
    KcGePoint3d a, b;
    int attachment, expected;
    KcGePoint3d location;
    double rotation;
  };
  // The location is reflected and the attachment is swapped, while the rotation stays 0, so the
  // letters never appear reversed. About the X axis (2, 3) goes to (2, -3) and attachment 1
  // becomes 7; about the Y axis 1 becomes 3 and 6 becomes 4. Attachment 5, the middle, stays as it
  // is.
  const Row rows[] = {
      {KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), 1, 7, KcGePoint3d(2, -3, 0), 0.0},
      {KcGePoint3d(0, 0, 0), KcGePoint3d(0, 10, 0), 1, 3, KcGePoint3d(-2, 3, 0), 0.0},
      {KcGePoint3d(0, 0, 0), KcGePoint3d(0, 10, 0), 6, 4, KcGePoint3d(-2, 3, 0), 0.0},
      {KcGePoint3d(0, 1, 0), KcGePoint3d(10, 1, 0), 5, 5, KcGePoint3d(2, -1, 0), 0.0},
  };
  for (const Row& row : rows) {
    std::unique_ptr<KcDbMText> text(make(u"AB"));
    text->setLocation(KcGePoint3d(2, 3, 0));
    text->setAttachment(static_cast<KcDbMText::AttachmentPoint>(row.attachment));
    // Laid out first, so that the stale state checked below is the work of Mirror. Unlike
    // transformBy, it does not move the fragments along.
    text->reCompute();
    ASSERT_EQ(text->Mirror(row.a, row.b), Kcad::eOk);
    EXPECT_EQ(text->attachment(), row.expected);
    EXPECT_TRUE(samePoint(text->location(), row.location));
    EXPECT_NEAR(text->rotation(), row.rotation, 1e-12);
    EXPECT_TRUE(text->imp()->isStale());
  }
  std::unique_ptr<KcDbMText> text(make(u"AB"));
  text->setLocation(KcGePoint3d(2, 3, 0));
  // Two equal points define no line. The call fails before it changes anything, as the location
  // and attachment show.
  EXPECT_EQ(text->Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
  EXPECT_TRUE(samePoint(text->location(), KcGePoint3d(2, 3, 0)));
  EXPECT_EQ(text->attachment(), KcDbMText::kTopLeft);
}

TEST_F(MTextTest, ContentComparisonAndColourCodes) {
  KcDbMText a, b;
  KcDbMTextFragment g;
  for (const char16_t* s : {u"A", u"B"}) {
    g.text = s;
    a.imp()->AddTextFragment(g);
  }
  for (const char16_t* s : {u" A", u"B "}) {
    g.text = s;
    b.imp()->AddTextFragment(g);
  }
  // The result reads the other way round from its name: false means the same contents, true means
  // a difference. Spaces at the ends of the fragments do not count.
  EXPECT_FALSE(a.imp()->compareContent(&b));
  g.text = u"C";
  b.imp()->AddTextFragment(g);
  EXPECT_TRUE(a.imp()->compareContent(&b));

  CString out;
  // The result tells whether a code was removed; the output is filled in either case. Both the
  // upper and lower case forms of the code are taken out.
  EXPECT_TRUE(KcDbMTextImp::ModifyMtextColor(u"\\C1;A\\c255;B", out));
  EXPECT_EQ(out, CString(u"AB"));
  EXPECT_FALSE(KcDbMTextImp::ModifyMtextColor(u"AB", out));
  EXPECT_EQ(out, CString(u"AB"));
  // A colour code without a semicolon ends after its digits, so the x survives. Other codes, such
  // as the height, are left alone.
  EXPECT_TRUE(KcDbMTextImp::removeColorCodes(u"\\C5x\\H2;", out));
  EXPECT_EQ(out, CString(u"x\\H2;"));
}

// The record of a text in a drawing is undone with its contents, and the layout follows.
TEST_F(MTextTest, AppendedTextsLayOutOnDrawAndCacheTheirExtents) {
  // The drawing takes ownership on append, so from here on the text is reached through its id and
  // must not be deleted by the test.
  const KcDbObjectId id = append(make(u"AB"));
  KcDbObjectPointer<KcDbMText> text(id, KcDb::kForWrite);
  ASSERT_EQ(text.openStatus(), Kcad::eOk);
  KcDbExtents first, second;
  ASSERT_EQ(text->getGeomExtents(first), Kcad::eOk);
  ASSERT_EQ(text->getGeomExtents(second), Kcad::eOk);
  EXPECT_TRUE(samePoint(first.maxPoint(), second.maxPoint()));
  EXPECT_TRUE(text->imp()->getTextFragment().empty()) << "the box needs no fragments";
  Sink* sink = nullptr;
  draw(text.object(), sink);
  EXPECT_EQ(text->imp()->getTextFragment().size(), 2u);
}

// The layout's entry over an entity appends the fragments of its contents to the entity's list
// (callers empty it first): the same fragments a recompute keeps, and again on a second call.
TEST_F(MTextTest, LayoutOverTheEntityAppendsToItsFragments) {
  // The empty paragraph between the two breaks takes up a line but makes no fragment, hence three
  // fragments over three lines.
  std::unique_ptr<KcDbMText> text(make(u"AB\\P\\PC"));
  text->reCompute();
  // A copy, since the next layout grows the entity's own list and a reference would see all six
  // fragments.
  const std::vector<KcDbMTextFragment> recomputed = text->imp()->getTextFragment();
  ASSERT_EQ(recomputed.size(), 3u);
  EXPECT_GT(recomputed[0].location.y, recomputed[2].location.y) << "C two lines below";
  EXPECT_EQ(MTextFragmentOutput::layoutMText(text.get()), 0);
  const std::vector<KcDbMTextFragment>& appended = text->imp()->getTextFragment();
  ASSERT_EQ(appended.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(appended[3 + i].text, recomputed[i].text);
    EXPECT_TRUE(appended[3 + i].location.isEqualTo(recomputed[i].location));
  }
}

// A sink made over a text hands each fragment to the text's own list as it is made, after what the
// list already holds; the sink keeps none.
TEST_F(MTextTest, SinkOverATextAppendsEachFragmentToTheText) {
  std::unique_ptr<KcDbMText> text(make(u"AB\\PC"));
  text->reCompute();
  const std::vector<KcDbMTextFragment> laidOut = text->imp()->getTextFragment();
  ASSERT_GE(laidOut.size(), 2u);
  std::unique_ptr<KcDbMText> target(make(u"X"));
  KcDbMTextFragment marker;
  marker.text = u"marker";
  target->imp()->AddTextFragment(marker);
  // The sink writes into the target's list, so the target has to outlive it.
  MTextFragmentOutput sink(target->imp());
  // The input comes from one text and the fragments go to another: the target's own contents, X,
  // are not laid out.
  EXPECT_EQ(sink.layout(text->imp()->layoutInput(text.get())), 0);
  EXPECT_TRUE(sink.fragments().empty());
  const std::vector<KcDbMTextFragment>& got = target->imp()->getTextFragment();
  // The marker stays in front, so every new fragment is found one place later than in the source.
  ASSERT_EQ(got.size(), laidOut.size() + 1);
  EXPECT_EQ(got[0].text, CString(u"marker"));
  for (std::size_t i = 0; i < laidOut.size(); ++i) {
    EXPECT_EQ(got[1 + i].text, laidOut[i].text);
    EXPECT_TRUE(got[1 + i].location.isEqualTo(laidOut[i].location));
  }
}
