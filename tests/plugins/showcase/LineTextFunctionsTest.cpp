// The line-text functions through the function table: drawing with and without the optional items,
// the text style made once, the length, the edits on one entity or on all (and the values they refuse),
// and the block references found at a line's two ends.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "plugins/showcase/CMyLineTextShowcase.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include <cmath>
#include <initializer_list>

namespace {

// Draws line texts with Showcase_DrawLineText and then reads, edits and searches them through
// other registered functions. Draw packs its reals as items by position and hands back the new id,
// which the edits take as an optional last item: with an id one entity changes, without it every
// line text does. Plain lines and block references stand in as objects of the wrong kind or as
// targets of the end search. Results are checked on the opened entities, so each pointer has to be
// closed before an edit of the same entity.
class LineTextFunctionsTest : public ShowcaseFixture {
 protected:
  //! Draws a line text from the reals; its id (null when refused).
  KcDbObjectId Draw(std::initializer_list<double> values, double* length = nullptr) {
    KvResbuf arguments;
    for (const double v : values) {
      arguments.AddDouble(v);
    }
    KvResbuf result;
    // A refused call must leave the result empty; the null id then tells the caller of the
    // refusal.
    if (!Call(u"Showcase_DrawLineText", arguments, result)) {
      EXPECT_EQ(result.GetCount(), 0);
      return KcDbObjectId();
    }
    // On success item 0 is the length and item 1 the id of the new entity.
    EXPECT_EQ(result.GetCount(), 2);
    if (length != nullptr) {
      *length = result.AtDouble(0);
    }
    return ResultId(result, 1);
  }
  // Walks the whole table instead of asking whether the name exists, because only a count would
  // show a style that was made twice.
  int StylesNamed(const XCHAR* name) {
    KcDbSymbolTablePointer<KcDbTextStyleTable> styles(&Db(), KcDb::kForRead);
    KcDbTextStyleTableIterator* walk = nullptr;
    styles->newIterator(walk);
    int count = 0;
    for (; !walk->done(); walk->step()) {
      KcDbTextStyleTableRecord* record = nullptr;
      walk->getRecord(record, KcDb::kForRead);
      const XCHAR* recordName = nullptr;
      record->getName(recordName);
      count += CString(recordName) == name ? 1 : 0;
      // getRecord opens each record, so each has to be closed before the walk goes on.
      record->close();
    }
    delete walk;
    return count;
  }
  //! Calls `name` with an integer then an optional id.
  bool Edit(const XCHAR* name, std::int32_t value, const KcDbObjectId* id = nullptr) {
    KvResbuf arguments;
    arguments.AddLong(value);
    // Leaving the id out is a case of its own: the function then edits all line texts in the
    // drawing.
    if (id != nullptr) {
      AddId(arguments, *id);
    }
    KvResbuf result;
    return Call(name, arguments, result);
  }
  // The radius also picks the block's name, "small" below 2 and "large" from 2 up, so one test can
  // make one of each.
  KcDbObjectId BlockAt(const KcGePoint3d& at, double radius) {
    auto* record = new KcDbBlockTableRecord();
    KcDbObjectId recordId;
    {
      // The table is open for write only in this scope, while the new record stays open until its
      // circle has been added.
      KcDbSymbolTablePointer<KcDbBlockTable> blocks(&Db(), KcDb::kForWrite);
      record->setName(radius < 2 ? u"small" : u"large");
      EXPECT_EQ(blocks->add(recordId, record), Kcad::eOk);
    }
    KcDbObjectId circleId;
    auto* circle = new KcDbCircle(KcGePoint3d::kOrigin, KcGeVector3d::kZAxis, radius);
    EXPECT_EQ(record->appendAcDbEntity(circleId, circle), Kcad::eOk);
    // Circle and record are closed by hand before the reference is made, since the reference's
    // extents are read from the block.
    circle->close();
    record->close();
    return Add(new KcDbBlockReference(at, recordId));
  }
};

TEST_F(LineTextFunctionsTest, DrawingTakesTheDefaultsAndMakesTheTextStyleOnce) {
  double length = 0.0;
  // The first four items are start and end, the fifth the line spacing. From (0, 0) to (3, 4) the
  // length is 5.
  const KcDbObjectId plain = Draw({0, 0, 3, 4, 0}, &length);
  ASSERT_FALSE(plain.isNull());
  EXPECT_DOUBLE_EQ(length, 5.0);
  {
    KcDbObjectPointer<CMyLineTextShowcase> line(plain, KcDb::kForRead);
    EXPECT_EQ(line->lengthScale(), 1.0);
    EXPECT_EQ(line->textHeight(), 500.0);
    EXPECT_EQ(line->lineWidth(), 10.0) << "the function's width, not the entity's 0";
    EXPECT_FALSE(line->hasMidPoint1());
    EXPECT_FALSE(line->hasMidPoint2());
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(line->textStyleId(), KcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    const XCHAR* name = nullptr;
    style->getName(name);
    EXPECT_EQ(CString(name), CString(u"MyTextSTyle"));
    const XCHAR* font = nullptr;
    style->fileName(font);
    EXPECT_EQ(CString(font), CString(u"txt.shx"));
  }
  // Negative or tiny values take the defaults too; item 8 without 9 makes no middle point, 10 and 11 do.
  const KcDbObjectId full = Draw({0, 0, 10, 0, 2, -1, 1e-7, 0, 4, 0, 5, 6}, &length);
  KcDbObjectPointer<CMyLineTextShowcase> line(full, KcDb::kForRead);
  EXPECT_EQ(line->lineSpacing(), 2.0);
  EXPECT_EQ(line->lengthScale(), 1.0);
  EXPECT_EQ(line->textHeight(), 500.0);
  EXPECT_TRUE(line->hasMidPoint1());
  EXPECT_TRUE(line->hasMidPoint2());
  // The path runs (0, 0), (4, 0), (5, 6), (10, 0): 4, then 1 across and 6 up, then 5 across and 6
  // down, about 17.89 in all. The scale of 1 leaves it unchanged.
  EXPECT_DOUBLE_EQ(length, 4.0 + std::hypot(1.0, 6.0) + std::hypot(5.0, 6.0));
  // Nine items end with index 8, the x of the first middle point.
  const KcDbObjectId half = Draw({0, 0, 10, 0, 0, 2, 3, 1, 4});
  EXPECT_FALSE(KcDbObjectPointer<CMyLineTextShowcase>(half, KcDb::kForRead)->hasMidPoint1()) << "x without y";
  // Three line texts have been drawn by now, and they share one style.
  EXPECT_EQ(StylesNamed(u"MyTextSTyle"), 1);
  // Items 0 to 4 are required.
  const std::size_t before = Entities().size();
  // Four reals lack the line spacing, item 4, which has no default. The count below shows that a
  // refused call adds no entity.
  EXPECT_TRUE(Draw({0, 0, 3, 4}).isNull());
  EXPECT_TRUE(Draw({}).isNull());
  EXPECT_EQ(Entities().size(), before);
}

TEST_F(LineTextFunctionsTest, TheLengthAndTheEditsOfOneOrOfAll) {
  // The sixth item sets the length scale to 2 here; the second line text leaves it out and keeps
  // 1.
  const KcDbObjectId first = Draw({0, 0, 3, 4, 0, 2});
  const KcDbObjectId second = Draw({0, 0, 6, 8, 0});
  const KcDbObjectId line = Add(new KcDbLine({0, 0, 0}, {1, 0, 0}));
  KvResbuf arguments;
  AddId(arguments, first);
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_GetLineTextLen", arguments, result));
  EXPECT_DOUBLE_EQ(result.AtDouble(0), 2.5) << "5 over the scale 2";
  KvResbuf onLine;
  AddId(onLine, line);
  KvResbuf none;
  EXPECT_FALSE(Call(u"Showcase_GetLineTextLen", onLine, none));
  EXPECT_EQ(none.GetCount(), 0);

  // Opens the entity, reads one value and closes it on return, so that the next edit can open it
  // for write.
  const auto field = [](const KcDbObjectId& id, auto get) {
    KcDbObjectPointer<CMyLineTextShowcase> entity(id, KcDb::kForRead);
    return get(*entity.object());
  };
  const auto colour = [](const CMyLineTextShowcase& l) { return static_cast<double>(l.textColorIndex()); };
  const auto width = [](const CMyLineTextShowcase& l) { return l.lineWidth(); };
  const auto height = [](const CMyLineTextShowcase& l) { return l.textHeight(); };
  const auto scale = [](const CMyLineTextShowcase& l) { return l.lengthScale(); };

  EXPECT_FALSE(Edit(u"Showcase_ModifyLineTextColor", 0)) << "colour below 1";
  // Without an id both change; the call with `second` below must then leave the first at 3.
  EXPECT_TRUE(Edit(u"Showcase_ModifyLineTextColor", 3));
  EXPECT_EQ(field(first, colour), 3);
  EXPECT_EQ(field(second, colour), 3);
  EXPECT_TRUE(Edit(u"Showcase_ModifyLineTextColor", 5, &second));
  EXPECT_EQ(field(first, colour), 3);
  EXPECT_EQ(field(second, colour), 5);
  EXPECT_FALSE(Edit(u"Showcase_ModifyLineTextColor", 5, &line)) << "not a line text";

  // Zero is a valid width, though colour and height both refuse it.
  EXPECT_TRUE(Edit(u"Showcase_ModifyLineWidth2", 0)) << "width 0 clears every width";
  EXPECT_EQ(field(first, width), 0.0);
  EXPECT_EQ(field(second, width), 0.0);
  EXPECT_TRUE(Edit(u"Showcase_ModifyLineWidth2", 4, &first));
  EXPECT_EQ(field(first, width), 4.0);

  EXPECT_FALSE(Edit(u"Showcase_ModifyLineTextHeight", 0));
  EXPECT_TRUE(Edit(u"Showcase_ModifyLineTextHeight", 7));
  EXPECT_EQ(field(first, height), 7.0);
  EXPECT_EQ(field(second, height), 7.0);

  // The smallest scale taken is 0.001 itself: 0.0005 is refused, and the same call with 0.001
  // below succeeds. The length is divided by the scale, so it must stay above zero.
  KvResbuf tooSmall;
  tooSmall.AddDouble(0.0005);
  EXPECT_FALSE(Call(u"Showcase_SetAllLineTextScale", tooSmall, none));
  EXPECT_EQ(field(first, scale), 2.0) << "nothing changed";
  KvResbuf noScale;
  EXPECT_FALSE(Call(u"Showcase_SetAllLineTextScale", noScale, none));
  KvResbuf thousandth;
  thousandth.AddDouble(0.001);
  EXPECT_TRUE(Call(u"Showcase_SetAllLineTextScale", thousandth, none));
  EXPECT_EQ(field(second, scale), 0.001);

  KvResbuf suffix;
  AddId(suffix, first);
  // The suffix is item 1, after the id. Unlike the edits above, this call names a single line
  // text.
  suffix.AddString(u"米");
  EXPECT_TRUE(Call(u"Showcase_SetLineTextSuffix", suffix, none));
  EXPECT_EQ(KcDbObjectPointer<CMyLineTextShowcase>(first, KcDb::kForRead)->suffix(), CString(u"米"));
  KvResbuf noText;
  AddId(noText, first);
  EXPECT_FALSE(Call(u"Showcase_SetLineTextSuffix", noText, none)) << "the suffix item is missing";
}

TEST_F(LineTextFunctionsTest, TheBlockReferencesAtTheEndsAreFoundInsideTheirGrownBoxes) {
  const KcDbObjectId line = Add(new KcDbLine({0, 0, 0}, {100, 0, 0}));
  KvResbuf arguments;
  AddId(arguments, line);
  KvResbuf result;
  // Six items, three for each end: the block reference's id, then its x and y. With no block near,
  // the call still answers true, with null ids and zeros.
  ASSERT_TRUE(Call(u"Showcase_ExtendLineToBlock", arguments, result));
  ASSERT_EQ(result.GetCount(), 6);
  EXPECT_TRUE(ResultId(result, 0).isNull());
  EXPECT_TRUE(ResultId(result, 3).isNull());
  for (const int i : {1, 2, 4, 5}) {
    EXPECT_EQ(result.AtDouble(i), 0.0);
  }

  // A block of radius 1 at (0, 3): its box (-1, 2)-(1, 4) grown by 10 along its half diagonal reaches
  // below y = 0 and holds the start. A block of radius 5 at (105, 0) has the end on its box's edge:
  // grown by 10 it holds it.
  const KcDbObjectId nearStart = BlockAt({0, 3, 0}, 1.0);
  // Its box goes from x = 100 to 110; grown, it starts at about 92.93 and holds the end (100, 0).
  const KcDbObjectId atEnd = BlockAt({105, 0, 0}, 5.0);
  // The line text has the same ends as the plain line, so one set of expectations serves both
  // kinds of object.
  const KcDbObjectId text = Draw({0, 0, 100, 0, 0});
  for (const KcDbObjectId& id : {line, text}) {
    KvResbuf byId;
    AddId(byId, id);
    KvResbuf found;
    ASSERT_TRUE(Call(u"Showcase_ExtendLineToBlock", byId, found));
    ASSERT_EQ(found.GetCount(), 6);
    EXPECT_EQ(ResultId(found, 0), nearStart);
    EXPECT_EQ(found.AtDouble(1), 0.0);
    EXPECT_EQ(found.AtDouble(2), 3.0);
    EXPECT_EQ(ResultId(found, 3), atEnd);
    EXPECT_EQ(found.AtDouble(4), 105.0);
  }
  // An explicit tolerance 0 stays 0: the small box no longer reaches the start, and a point on the
  // edge of a box is not inside it.
  KvResbuf strict;
  AddId(strict, line);
  // A given 0 must not be taken for a missing tolerance. Ungrown, the small box starts at y = 2,
  // above the start, and the large one has the end exactly on its edge x = 100.
  strict.AddDouble(0.0);
  KvResbuf found;
  ASSERT_TRUE(Call(u"Showcase_ExtendLineToBlock", strict, found));
  ASSERT_EQ(found.GetCount(), 6);
  EXPECT_TRUE(ResultId(found, 0).isNull());
  EXPECT_TRUE(ResultId(found, 3).isNull());
  // An object that is neither a curve nor a line text, and the null id.
  KvResbuf onBlock;
  AddId(onBlock, atEnd);
  KvResbuf none;
  EXPECT_FALSE(Call(u"Showcase_ExtendLineToBlock", onBlock, none));
  KvResbuf nullId;
  // An integer 0 in the place of the id stands for the null id.
  nullId.AddLong(0);
  EXPECT_FALSE(Call(u"Showcase_ExtendLineToBlock", nullId, none));
  EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace
