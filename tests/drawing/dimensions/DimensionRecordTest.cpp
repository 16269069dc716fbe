// The records of the nine dimension kinds: each kind, filled with values other than its defaults,
// filed out and read back through every kind of filer (the block id travels only where the block
// stays the dimension's own), the item layout of the common and the kinds' records read item by
// item, the defaults of each kind, and the class registration.
#include "DimensionFixture.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/runtime/KcRxClass.h"

#include "base/KvConstants.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using KvConst::kTwoPi;

// Doubles go out at the stream's default six significant digits. The values in these tests are
// short decimals, so they print in full and equal texts mean equal values.
std::ostream& operator<<(std::ostream& out, const KcGePoint3d& p) {
  return out << "(" << p.x << "," << p.y << "," << p.z << ")";
}

// Seed 1 gives (1, 2.5, -1). The three coordinates differ, and so do the points of different
// seeds, so a swapped coordinate or swapped point changes the text.
KcGePoint3d pt(double seed) { return KcGePoint3d(seed, seed * 2.0 + 0.5, -seed); }

//! Every common value of a dimension (the block id apart) as one text.
std::string commonText(const KcDbDimension* d) {
  // The block id is left out because whether it survives depends on the filer; the round-trip test
  // compares it on its own.
  std::ostringstream out;
  // The dimension text holds 16-bit characters, which a narrow stream can't print as text, hence
  // the conversion to UTF-8.
  out << d->textPosition() << d->isUsingDefaultTextPosition() << "|" << d->elevation() << "|"
      << CString(d->dimensionText()).ToUtf8().GetString() << "|" << d->textRotation() << "|"
      << d->dimensionStyle().asOldId() << "|" << d->textAttachment() << "|" << d->textLineSpacingStyle() << "|"
      << d->textLineSpacingFactor() << "|" << d->horizontalRotation() << "|" << d->dimBlockPosition() << "|"
      << d->dimBlockRotation() << "|" << d->dimBlockScale().sx << "," << d->dimBlockScale().sy << ","
      << d->dimBlockScale().sz;
  return out.str();
}

// Ties a factory to the reader of the same class. The factory returns a raw pointer that the
// caller must own, and the reader may only be given an object of the class that its factory
// builds.
struct KindCase {
  const char* name;
  std::function<KcDbDimension*()> make;                       //!< filled with values other than the defaults
  std::function<std::string(const KcDbDimension*)> kindText;  //!< the kind's own values
};

// The cast is unchecked, so the object must really be a T. The round-trip test keeps to this by
// creating each copy from the class of its source.
template <class T>
const T* as(const KcDbDimension* d) {
  return static_cast<const T*>(d);
}

// Each case gives its points different seeds, so a record that mixes up two points of one kind
// can't read back with the same text.
std::vector<KindCase> kindCases() {
  return {
      {"rotated",
       [] {
         auto* d = new KcDbRotatedDimension(0.5, pt(1), pt(2), pt(3), u"r");
         // The oblique angle is no constructor argument here, so it is set separately; otherwise
         // the case would not cover it.
         d->setOblique(0.25);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDbRotatedDimension>(b);
         std::ostringstream o;
         o << d->rotation() << d->xLine1Point() << d->xLine2Point() << d->dimLinePoint() << d->oblique();
         return o.str();
       }},
      {"aligned",
       [] {
         auto* d = new KcDbAlignedDimension(pt(1), pt(2), pt(3), u"a");
         // A negative angle, so that the sign has to survive the record too.
         d->setOblique(-0.25);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDbAlignedDimension>(b);
         std::ostringstream o;
         o << d->xLine1Point() << d->xLine2Point() << d->dimLinePoint() << d->oblique();
         return o.str();
       }},
      {"three-point angular",
       [] {
         auto* d = new KcDb3PointAngularDimension(pt(1), pt(2), pt(3), pt(4), u"t");
         d->setExtArcOn(true);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDb3PointAngularDimension>(b);
         std::ostringstream o;
         o << d->centerPoint() << d->xLine1Point() << d->xLine2Point() << d->arcPoint() << d->extArcOn();
         return o.str();
       }},
      {"two-line angular",
       [] {
         auto* d = new KcDb2LineAngularDimension(pt(1), pt(2), pt(3), pt(4), pt(5), u"l");
         d->setExtArcOn(true);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDb2LineAngularDimension>(b);
         std::ostringstream o;
         o << d->xLine1Start() << d->xLine1End() << d->xLine2Start() << d->xLine2End() << d->arcPoint()
           << d->extArcOn();
         return o.str();
       }},
      {"radial",
       [] {
         auto* d = new KcDbRadialDimension(pt(1), pt(2), 3.5, u"R");
         // These angles differ from the defaults of 0 and a full turn, so a copy that skipped them
         // on reading would show it.
         d->setExtArcStartAngle(0.5);
         d->setExtArcEndAngle(1.5);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDbRadialDimension>(b);
         std::ostringstream o;
         o << d->center() << d->chordPoint() << d->leaderLength() << d->extArcStartAngle() << d->extArcEndAngle();
         return o.str();
       }},
      {"diametric",
       [] {
         auto* d = new KcDbDiametricDimension(pt(1), pt(2), 4.5, u"D");
         d->setExtArcStartAngle(0.75);
         d->setExtArcEndAngle(1.75);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDbDiametricDimension>(b);
         std::ostringstream o;
         o << d->chordPoint() << d->farChordPoint() << d->leaderLength() << d->extArcStartAngle()
           << d->extArcEndAngle();
         return o.str();
       }},
      {"jogged radius",
       [] {
         auto* d = new KcDbRadialDimensionLarge(pt(1), pt(2), pt(3), pt(4), 0.8, u"J");
         // The jogged kind starts with both arc angles at 0, unlike the radial kind, so two
         // different non-zero values show a lost angle as well as a swapped pair.
         d->setExtArcStartAngle(0.1);
         d->setExtArcEndAngle(0.2);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDbRadialDimensionLarge>(b);
         std::ostringstream o;
         o << d->center() << d->chordPoint() << d->overrideCenter() << d->jogPoint() << d->jogAngle()
           << d->extArcStartAngle() << d->extArcEndAngle();
         return o.str();
       }},
      {"ordinate",
       [] {
         auto* d = new KcDbOrdinateDimension(true, pt(2), pt(3), u"O");
         // Both axis flags go into the text below, so the switch to the Y axis has to come through
         // the record along with the three points.
         d->useYAxis();
         d->setOrigin(pt(1));
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDbOrdinateDimension>(b);
         std::ostringstream o;
         o << d->isUsingXAxis() << d->isUsingYAxis() << d->origin() << d->definingPoint() << d->leaderEndPoint();
         return o.str();
       }},
      {"arc length",
       [] {
         auto* d = new KcDbArcDimension(pt(1), pt(2), pt(3), pt(4), u"A");
         const bool on = true;
         const double start = 0.25;
         const double end = 0.75;
         d->setIsPartial(on);
         d->setArcStartParam(start);
         // 0.75 rather than 1.0, because 1.0 is the default end parameter and would hide a value
         // that was never read.
         d->setArcEndParam(end);
         d->setHasLeader(on);
         d->setLeader1Point(pt(5));
         d->setLeader2Point(pt(6));
         d->setArcSymbolType(2);
         return d;
       },
       [](const KcDbDimension* b) {
         auto* d = as<KcDbArcDimension>(b);
         std::ostringstream o;
         // Neighbouring values run together without separators: partial flag, start, end and
         // leader flag print as 10.250.751. That is enough here, since the text is only compared
         // with another one built the same way.
         o << d->arcPoint() << d->xLine1Point() << d->xLine2Point() << d->centerPoint() << d->isPartial()
           << d->arcStartParam() << d->arcEndParam() << d->hasLeader() << d->leader1Point() << d->leader2Point()
           << d->arcSymbolType();
         return o.str();
       }},
  };
}

// Adds a filler for the data shared by the dimension kinds. The dimension's own text isn't among
// it: each case passes that to the constructor.
class DimensionRecordTest : public DimensionFixture {
 protected:
  //! Gives every common value something other than its default.
  void fillCommon(KcDbDimension* d, const KcDbObjectId& style, const KcDbObjectId& block) {
    d->setTextPosition(pt(7));
    // Setting a position does not by itself switch the default position off: the item test below
    // sets one and still finds the flag at 1. This call is what changes the flag.
    d->useSetTextPosition();
    d->setElevation(1.25);
    d->setTextRotation(0.3);
    d->setDimensionStyle(style);
    d->setTextAttachment(KcDbMText::kMiddleCenter);
    d->setTextLineSpacingStyle(KcDb::kExactly);
    d->setTextLineSpacingFactor(1.5);
    d->setHorizontalRotation(0.4);
    d->setDimBlockId(block);
    d->setDimBlockPosition(pt(8));
    d->setDimBlockRotation(0.6);
    // Three different factors, none of them the default 1.0, so that exchanged axes are noticed.
    d->setDimBlockScale(KcGeScale3d(2.0, 3.0, 4.0));
  }
};

// Nine kinds through six filers make 54 round trips. The style and the block are made once and
// shared, and each source object is filed out six times, so filing out must leave it unchanged.
TEST_F(DimensionRecordTest, EveryKindThroughEveryFiler) {
  const KcDbObjectId style = makeStyle(u"S");
  const KcDbObjectId block = makeBlock(u"*D");
  struct FilerCase {
    KcDb::FilerType type;
    bool keepsBlock;
  };
  // The block is this dimension's own: a file or undo image keeps it, a deep clone hands it on (the
  // clone then gets a copy); a plain copy or an archive starts without one.
  const FilerCase filers[] = {{KcDb::kFileFiler, true},         {KcDb::kCopyFiler, false},
                              {KcDb::kUndoFiler, true},         {KcDb::kDeepCloneFiler, true},
                              {KcDb::kDataArchiveFiler, false}, {KcDb::kCustomEntityFiler, false}};
  for (const KindCase& kind : kindCases()) {
    std::unique_ptr<KcDbDimension> source(kind.make());
    fillCommon(source.get(), style, block);
    for (const FilerCase& filer : filers) {
      // Adds the kind and the filer number to a failure message; without it a failure in the loops
      // would not tell which round trip broke.
      SCOPED_TRACE(std::string(kind.name) + " filer " + std::to_string(filer.type));
      KcDbDwgFiler record(filer.type, KcDb::kKvEntityVersionCurrent);
      ASSERT_EQ(source->dwgOutFields(&record), Kcad::eOk);
      // The same filer is written and then read, so it has to go back to the first item before the
      // copy reads from it.
      record.seek(0, 0);
      // The copy is created through the runtime class of the source and starts with that class's
      // defaults, so a field the record misses differs from the filled source.
      std::unique_ptr<KcDbDimension> copy(KcDbDimension::cast(source->isA()->create()));
      ASSERT_NE(copy, nullptr);
      ASSERT_EQ(copy->dwgInFields(&record), Kcad::eOk);
      EXPECT_EQ(copy->isA(), source->isA());
      EXPECT_EQ(commonText(copy.get()), commonText(source.get()));
      EXPECT_EQ(kind.kindText(copy.get()), kind.kindText(source.get()));
      // The source holds a real block id throughout. Where the filer does not keep it, the copy
      // must end up with a null id, not merely with some other one.
      EXPECT_EQ(copy->dimBlockId(), filer.keepsBlock ? block : KcDbObjectId());
    }
  }
}

// A round trip would still pass if writer and reader exchanged the same two fields. Reading the
// items one by one pins their order and types independently of dwgInFields.
TEST_F(DimensionRecordTest, ItemsOfTheCommonAndTheKindsRecordInOrder) {
  const KcDbObjectId style = makeStyle(u"S");
  KcDbRotatedDimension d(0.5, pt(1), pt(2), pt(3), u"txt", style);
  d.setOblique(0.25);
  d.setTextPosition(pt(7));
  d.setDimBlockScale(KcGeScale3d(2.0, 3.0, 4.0));
  // A bare entity is filed out just to learn how many items come before the dimension's own, so
  // the test needs no fixed number for the entity part.
  KcDbEntity entityPart;
  KcDbDwgFiler head(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  entityPart.dwgOutFields(&head);
  KcDbDwgFiler record(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  d.dwgOutFields(&record);
  record.seek(head.tell(), 0);
  KcGePoint3d p;
  // The start values are ones that no item below is expected to hold, so a read that leaves its
  // variable alone fails the check after it.
  int i = -1;
  double r = -1.0;
  const XCHAR* text = nullptr;
  KcDbObjectId id;
  record.readPoint3d(&p);
  EXPECT_EQ(p, pt(7));
  // The flag is still 1 although a text position was set above, because useSetTextPosition was not
  // called.
  record.readInt(&i);
  EXPECT_EQ(i, 1);  // uses the default position
  record.readDouble(&r);
  EXPECT_EQ(r, 0.0);  // elevation
  record.readString(text);
  EXPECT_EQ(CString(text), CString(u"txt"));
  record.readDouble(&r);  // text rotation
  record.readObjectId(&id);
  EXPECT_EQ(id, style);
  // 8 is the stored number of the default attachment, which the next test names as kBottomCenter;
  // the 1 read after it likewise stands for kAtLeast.
  record.readInt(&i);
  EXPECT_EQ(i, 8);  // attachment
  record.readInt(&i);
  EXPECT_EQ(i, 1);  // line spacing style
  record.readDouble(&r);
  EXPECT_EQ(r, 1.0);      // line spacing factor
  record.readDouble(&r);  // horizontal rotation
  record.readObjectId(&id);
  EXPECT_TRUE(id.isNull());  // block
  record.readPoint3d(&p);    // block position
  record.readDouble(&r);     // block rotation
  KcGeScale3d scale;
  record.readScale3d(&scale);
  EXPECT_EQ(scale.sz, 4.0);
  // The rotated kind: rotation, the three points, the oblique angle.
  record.readDouble(&r);
  EXPECT_EQ(r, 0.5);
  record.readPoint3d(&p);
  EXPECT_EQ(p, pt(1));
  // The second point is not compared, but it must be read to reach the third one.
  record.readPoint3d(&p);
  record.readPoint3d(&p);
  EXPECT_EQ(p, pt(3));
  record.readDouble(&r);
  EXPECT_EQ(r, 0.25);
  // The position counts items, not bytes: a point or a scale is one item. The common part has 14,
  // from the text position to the block scale, and the rotated kind adds 5: rotation, three points
  // and oblique angle.
  EXPECT_EQ(record.tell(), head.tell() + 14 + 5);
}

TEST_F(DimensionRecordTest, DefaultsOfTheKinds) {
  KcDbRadialDimension radial;
  EXPECT_EQ(radial.leaderLength(), 1.0);
  EXPECT_EQ(radial.extArcStartAngle(), 0.0);
  // Together with the start angle of 0 this makes the default arc a full circle.
  EXPECT_DOUBLE_EQ(radial.extArcEndAngle(), kTwoPi);
  KcDbDiametricDimension diametric;
  EXPECT_EQ(diametric.leaderLength(), 1.0);
  EXPECT_DOUBLE_EQ(diametric.extArcEndAngle(), kTwoPi);
  KcDbRadialDimensionLarge jogged(pt(1), pt(2), pt(3), pt(4), 0.5);
  EXPECT_EQ(jogged.extArcStartAngle(), 0.0);
  // Start and end coincide here, so code shared with the radial kind must not assume its full-turn
  // default.
  EXPECT_EQ(jogged.extArcEndAngle(), 0.0);
  KcDbArcDimension arc;
  EXPECT_EQ(arc.arcEndParam(), 1.0);
  EXPECT_FALSE(arc.hasLeader());
  EXPECT_EQ(arc.arcSymbolType(), 0);
  KcDbOrdinateDimension ordinate(false, pt(1), pt(2));
  // With false passed to the constructor neither axis is in use. Not using X therefore doesn't
  // imply using Y; that takes a call to useYAxis.
  EXPECT_FALSE(ordinate.isUsingXAxis());
  EXPECT_FALSE(ordinate.isUsingYAxis());
  ordinate.useYAxis();
  EXPECT_TRUE(ordinate.isUsingYAxis());
  EXPECT_FALSE(ordinate.isUsingXAxis());
  // The common data.
  KcDbRotatedDimension rotated(0.0, pt(1), pt(2), pt(3), nullptr, KcDbObjectId());
  // A null text given to the constructor reads back as an empty one. The comparison goes through
  // CString so that characters are compared, not pointers.
  EXPECT_EQ(CString(rotated.dimensionText()), CString());
  EXPECT_TRUE(rotated.dimensionStyle().isNull());
  EXPECT_TRUE(rotated.isUsingDefaultTextPosition());
  EXPECT_EQ(rotated.textAttachment(), KcDbMText::kBottomCenter);
  EXPECT_EQ(rotated.textLineSpacingStyle(), KcDb::kAtLeast);
  EXPECT_EQ(rotated.textLineSpacingFactor(), 1.0);
  EXPECT_EQ(rotated.dimBlockScale().sx, 1.0);
  EXPECT_TRUE(rotated.isDimension());
  EXPECT_FALSE(rotated.IsMoveText());  // no style
  // The setter has to accept null in the same way as the constructor.
  rotated.setDimensionText(nullptr);
  EXPECT_EQ(CString(rotated.dimensionText()), CString());
}

// Seven of the nine kinds share the DXF name DIMENSION, so that name alone can't tell them apart.
// The file numbers can: they run from 52 to 60, after 51 for the base class.
TEST_F(DimensionRecordTest, ClassesRegisterUnderTheDimension) {
  const struct {
    KcRxClass* cls;
    const XCHAR* dxf;
    std::int16_t number;
  } rows[] = {{KcDbRotatedDimension::desc(), u"ROTATEDDIMENSION", 52},
              {KcDbAlignedDimension::desc(), u"ALIGNEDDIMENSION", 53},
              {KcDb3PointAngularDimension::desc(), u"DIMENSION", 54},
              {KcDb2LineAngularDimension::desc(), u"DIMENSION", 55},
              {KcDbDiametricDimension::desc(), u"DIMENSION", 56},
              {KcDbOrdinateDimension::desc(), u"DIMENSION", 57},
              {KcDbRadialDimension::desc(), u"DIMENSION", 58},
              {KcDbRadialDimensionLarge::desc(), u"DIMENSION", 59},
              {KcDbArcDimension::desc(), u"DIMENSION", 60}};
  ASSERT_NE(KcDbDimension::desc(), nullptr);
  EXPECT_EQ(KcDbDimension::desc()->myParent(), KcDbEntity::desc());
  EXPECT_EQ(KcDbDimension::desc()->GetFileId(), 51);
  for (const auto& row : rows) {
    ASSERT_NE(row.cls, nullptr);
    // The kinds are direct children of the common class; the diametric and jogged kinds, for
    // example, are not derived from the radial one.
    EXPECT_EQ(row.cls->myParent(), KcDbDimension::desc());
    EXPECT_EQ(CString(row.cls->DXF0()), CString(row.dxf));
    EXPECT_EQ(row.cls->GetFileId(), row.number);
    // The created object belongs to the caller, so the smart pointer takes it at once. The cast
    // then shows that the factory makes a dimension.
    std::unique_ptr<KcRxObject> made(row.cls->create());
    EXPECT_NE(KcDbDimension::cast(made.get()), nullptr);
  }
}

}  // namespace
