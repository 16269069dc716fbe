// Per-dimension overrides of dimension variables: the extended-data items they are kept as (against
// golden item lists), the effective value (override, else style), the value kinds accepted on
// reading, and every accessor by name against the style record's own accessor of that name.
#include "DimensionFixture.h"

#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

#include <functional>
#include <sstream>
#include <string>

namespace {

//! The dimension's "ACAD" items as "code value" lines joined by commas.
std::string acadItems(const KcDbDimension* dimension) {
  // The loop below walks this chain and the function frees it at the end. With no data under
  // "ACAD" the head is null, the loop does not run and the result is an empty string, which the
  // pending-name test relies on.
  resbuf* chain = dimension->GetEntityImp()->xData(u"ACAD");
  std::ostringstream out;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    // Only the head of the chain goes without a comma, so the text has no leading or trailing
    // separator and can be compared whole with a golden string.
    if (rb != chain) {
      out << ",";
    }
    out << rb->restype << " ";
    // The value sits in a union, so the member to read must follow from the item's code. Here 1070
    // is read as a short, 1071 as a long, 1040 and 1041 as reals, and 1000 to 1003 as strings.
    switch (Kv::DXFToType(rb->restype)) {
      case KvRb::kReal:
        // The stream's default format applies: six significant digits and no trailing zeros, so
        // 0.50 prints as "0.5". An override with more digits would appear rounded in a golden
        // list.
        out << rb->resval.rreal;
        break;
      case KvRb::kShort:
        out << rb->resval.rint;
        break;
      case KvRb::kLong:
        out << rb->resval.rlong;
        break;
      case KvRb::kString:
        // The temporary strings live until the end of this statement, long enough for the stream
        // to copy the characters.
        out << CString(rb->resval.rstring).ToUtf8().GetString();
        break;
      default:
        // An item of a kind not handled above still leaves its code and a question mark, so it
        // makes a golden comparison fail rather than disappear from it.
        out << "?";
        break;
    }
  }
  // This has to stay behind the loop, which reads strings out of the chain. The stream holds its
  // own copy of the text by now.
  Kv::kcutRelRb(chain);
  return out.str();
}

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own in
// the report and in test filters.
class DimensionOverrideTest : public DimensionFixture {};

// Checks the exact layout of the group. The first setter creates it: the application name, the
// group name, an opening brace, the pairs and a closing brace. A pair is a 1070 item holding the
// variable's group code, followed by one item with the value.
TEST_F(DimensionOverrideTest, ItemsOfANewGroupAndPairsNewestFirst) {
  // On the stack, in no database and without a style: overrides of numbers, flags and colours need
  // neither.
  KcDbRotatedDimension dimension;
  EXPECT_EQ(dimension.setDimasz(0.25), Kcad::eOk);
  EXPECT_EQ(acadItems(&dimension), "1001 ACAD,1000 DSTYLE,1002 {,1070 41,1040 0.25,1002 }");
  dimension.setDimasz(0.5);  // replaced in place
  EXPECT_EQ(acadItems(&dimension), "1001 ACAD,1000 DSTYLE,1002 {,1070 41,1040 0.5,1002 }");
  dimension.setDimtxt(2.5);  // a new pair goes first
  EXPECT_EQ(acadItems(&dimension), "1001 ACAD,1000 DSTYLE,1002 {,1070 140,1040 2.5,1070 41,1040 0.5,1002 }");
  // Three new pairs, each put in front of the earlier ones, so the list shows them in reverse
  // order of the calls: 75 from setDimse1, 176 from setDimclrd, 77 from setDimtad, then the older
  // 140 and 41.
  dimension.setDimtad(1);
  dimension.setDimclrd(KcCmColor());  // by layer: 256
  dimension.setDimse1(true);
  EXPECT_EQ(acadItems(&dimension),
            "1001 ACAD,1000 DSTYLE,1002 {,1070 75,1070 1,1070 176,1070 256,1070 77,1070 1,1070 140,1040 2.5,"
            "1070 41,1040 0.5,1002 }");
  // Reading goes by group code, so each value comes back wherever its pair stands in the list. The
  // flag is stored as a 1070 item with value 1 and the colour as its index.
  EXPECT_DOUBLE_EQ(dimension.dimasz(), 0.5);
  EXPECT_DOUBLE_EQ(dimension.dimtxt(), 2.5);
  EXPECT_EQ(dimension.dimtad(), 1);
  EXPECT_TRUE(dimension.dimclrd().isByLayer());
  EXPECT_TRUE(dimension.dimse1());
  EXPECT_FALSE(dimension.dimse2());  // no override and no style: zero
}

// Data that the application already keeps under the same name must stay in front, untouched, when
// the first override adds the group behind it.
TEST_F(DimensionOverrideTest, OtherItemsOfTheApplicationSurviveBeforeTheGroup) {
  KcDbRotatedDimension dimension;
  // The argument list is code, value, code, value and so on, and the closing 0 ends it. Without
  // that 0 the call would go on reading past its last argument.
  resbuf* chain = Kv::kcutBuildList(1001, u"ACAD", 1000, u"keep", 1070, 7, 0);
  ASSERT_EQ(dimension.setXData(chain), Kcad::eOk);
  // The chain is released straight after being set and its items are still expected below, so the
  // dimension must not depend on the caller's copy.
  Kv::kcutRelRb(chain);
  dimension.setDimtad(1);
  dimension.setDimclrd(KcCmColor());
  // Writes by group code to the pair that setDimclrd has just made, so 256 becomes 77 and no
  // second 176 pair appears. The value 77 is chosen to equal the group code of dimtad, which
  // matters for the reads below.
  dimension.SetDimVarInt(176, 77);
  // The four items after the brace read as two pairs, (176, 77) and (77, 1).
  EXPECT_EQ(acadItems(&dimension),
            "1001 ACAD,1000 keep,1070 7,1000 DSTYLE,1002 {,1070 176,1070 77,1070 77,1070 1,1002 }");
  // Proves that the search steps from pair to pair. A search that looked at each item for 77 would
  // stop at the colour's value and take the next item, 77, as dimtad instead of 1.
  EXPECT_EQ(dimension.dimtad(), 1);
  EXPECT_EQ(dimension.GetDimVarInt(176), 77);
  // The colour accessor and the integer access by code share one stored pair, so the number
  // written through one is the index seen through the other.
  EXPECT_EQ(dimension.dimclrd().colorIndex(), 77);
}

// A pair whose value has another kind than the variable is not read (the style answers); a setter
// that meets it gives the pair a value of its own kind, so the new value is stored and read back.
TEST_F(DimensionOverrideTest, SetterReplacesAValueOfAnotherKind) {
  // The last argument is the arrow size the style answers with, 0.75. It differs from both the
  // stored 3 and the later 0.25, so each check below shows where its value came from.
  const KcDbObjectId style = makeStyle(u"S", 0, 0.75);
  auto* dimension =
      new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0), u"", style);
  // Variable 41 is a real, but its value here is a 1070 integer item. The group name is in lower
  // case too, so the test also shows that finding the group does not depend on case.
  resbuf* chain = Kv::kcutBuildList(1001, u"ACAD", 1000, u"dstyle", 1002, u"{", 1070, 41, 1070, 3, 1002, u"}", 0);
  dimension->setXData(chain);
  Kv::kcutRelRb(chain);
  const KcDbObjectId id = append(dimension);
  KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForWrite);
  // Stops the test here if the object could not be opened, since the lines below go through the
  // pointer without checking it.
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(open->dimasz(), 0.75);  // the style's: the 1070 value is of another kind
  // The same pair does answer when an integer is asked for. What counts is whether the stored item
  // fits the kind of the getter, not the kind the variable normally has.
  EXPECT_EQ(open->GetDimVarInt(41), 3);
  EXPECT_EQ(open->setDimasz(0.25), Kcad::eOk);
  EXPECT_DOUBLE_EQ(open->dimasz(), 0.25);
  // The value item changes from 1070 with 3 to 1040 with 0.25 within the same pair. There is no
  // second pair for 41, and the group keeps its lower-case name, which shows that it was reused
  // rather than written anew.
  EXPECT_EQ(acadItems(open.object()), "1001 ACAD,1000 dstyle,1002 {,1070 41,1040 0.25,1002 }");
}

// Reading is wider than writing: the setters in this suite write 1070, 1040 and 1000 value items,
// while 1071, 1041 and 1003 must be understood as well.
TEST_F(DimensionOverrideTest, ReadingAcceptsEveryItemOfTheKind) {
  KcDbRotatedDimension dimension;
  // The group holds three pairs: 77 with a 32-bit integer, 41 with a 1041 real and 3 with a 1003
  // string. The pair of 78 and 9 comes after the closing brace on purpose.
  resbuf* chain = Kv::kcutBuildList(1001, u"ACAD", 1000, u"DSTYLE", 1002, u"{", 1070, 77, 1071, 0x10005, 1070, 41, 1041,
                                    1.5, 1070, 3, 1003, u"mm", 1002, u"}", 1070, 78, 1070, 9, 0);
  dimension.setXData(chain);
  Kv::kcutRelRb(chain);
  // 0x10005 is 65541, that is 65536 + 5, so cutting it to 16 bits leaves 5.
  EXPECT_EQ(dimension.dimtad(), 5);  // the low 16 bits of a 32-bit item
  EXPECT_DOUBLE_EQ(dimension.dimasz(), 1.5);
  EXPECT_EQ(CString(dimension.dimpost()), CString(u"mm"));
  // Zero is also the answer for a variable with neither an override nor a style, so a 9 here would
  // mean that reading ran past the brace.
  EXPECT_EQ(dimension.dimzin(), 0);  // a pair behind the closing item is not part of the group
}

// An id override is looked up again on each read, through the database that the dimension belongs
// to. The two halves of the test differ in whether the dimension is in one.
TEST_F(DimensionOverrideTest, IdOverridesNeedTheDimensionsDatabase) {
  const KcDbObjectId block = makeBlock(u"ARROW");
  KcDbRotatedDimension loose;
  loose.setDimblk(block);
  EXPECT_TRUE(loose.dimblk().isNull());  // no database to look the handle up in
  auto* dimension = new KcDbRotatedDimension();
  // Set while the dimension is still outside the database and read only after append. The override
  // survives the move and resolves from then on, so the order of setting and appending does not
  // matter.
  dimension->setDimblk(block);
  const KcDbObjectId id = append(dimension);
  KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForRead);
  EXPECT_EQ(open->dimblk(), block);
  // The general access by group code must resolve to the same block as the named accessor.
  EXPECT_EQ(open->GetDimVarObjectId(342), block);
}

// An arrowhead may be given by the name of a block that is not there yet. The name is then held
// apart from the extended data, and getDimblk and its siblings report it until it can be turned
// into an id.
TEST_F(DimensionOverrideTest, ArrowBlockNameStaysPendingUntilTheBlockExists) {
  const KcDbObjectId style = makeStyle(u"S");
  KcDbRotatedDimension loose;
  // Succeeds although no block can be found; the unresolved name is not an error for the caller.
  EXPECT_EQ(loose.setDimblk(u"_DOT"), Kcad::eOk);
  EXPECT_EQ(loose.getDimblk(), CString(u"_DOT"));
  EXPECT_EQ(acadItems(&loose), "");  // nothing but the pending name

  auto* dimension =
      new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0), u"", style);
  const KcDbObjectId id = append(dimension);
  KcDbObjectPointer<KcDbRotatedDimension> open(id, KcDb::kForWrite);
  // The block "_DOT" does not exist at this point, so the setter can only keep the name.
  open->setDimblk1(u"_DOT");
  EXPECT_EQ(open->getDimblk1(), CString(u"_DOT"));
  const KcDbObjectId dot = makeBlock(u"_DOT");  // as the builder would make it
  // After the block has been made and the dimension recomputed, the pending name is gone and the
  // id override has taken its place. The two checks below belong together: an empty name alone
  // would also fit a name that was simply dropped.
  EXPECT_EQ(open->recomputeDimBlock(false), Kcad::eOk);
  EXPECT_TRUE(open->getDimblk1().IsEmpty());
  EXPECT_EQ(open->dimblk1(), dot);

  // By group code, 343 sets the first arrowhead and switches to separate arrowheads.
  open->SetDimVarString(343, u"_DOT");
  EXPECT_EQ(open->dimblk1(), dot);
  EXPECT_TRUE(open->dimsah());
  EXPECT_TRUE(open->dimblk().isNull());
  // Goes the other way: a common arrowhead switches separate arrowheads off again. The name given
  // for 342 is also reported for the second arrowhead, as the last check shows.
  open->SetDimVarString(342, u"NONE");
  EXPECT_FALSE(open->dimsah());
  EXPECT_EQ(open->GetDimVarString(342), CString(u"NONE"));
  EXPECT_EQ(open->getDimblk2(), CString(u"NONE"));
}

// Each accessor by name against the style record's accessor of the same name: without an override
// the dimension answers the style's value, with one its own; by group code the same value.
enum class Kind { kInt, kBool, kReal, kId, kColor };

// One carrier for all kinds of value, so the table can use a single signature. Integers, flags (as
// 0 or 1) and colours (as their index) travel in i, reals in d and object ids in id. The other two
// fields are filler and are not compared.
struct Probe {
  int i;
  double d;
  KcDbObjectId id;
};

// Turns the integer of a Probe into a colour. The test passes 3 and 5, so the cast to 16 bits
// loses nothing.
KcCmColor indexColor(int index) {
  KcCmColor color;
  color.setColorIndex(static_cast<std::uint16_t>(index));
  return color;
}

// One dimension variable: the name labels failures, the code drives the access by group code, and
// the three functions wrap the accessors of the style and of the dimension. Since the accessors
// differ in type, the wrappers bring them to one signature for the loop.
struct VarRow {
  const char* name;
  int code;
  // Must agree with the field that the functions use. It selects the test values, the field
  // compared and the getter by group code; a real listed as an integer would have its filler
  // compared instead.
  Kind kind;
  std::function<void(KcDbDimStyleTableRecord*, const Probe&)> setStyle;
  std::function<Probe(const KcDbDimension*)> get;
  std::function<void(KcDbDimension*, const Probe&)> set;
};

// Each group code may appear only once. The test expects the style's value before it sets the
// override, and the overrides of earlier rows stay on the dimension, so a repeated row would meet
// its own old override. A new row also needs the count in the test raised.
const VarRow kRows[] = {
    {"dimadec", 179, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimadec(v.i); },
     [](const KcDbDimension* d) {
       // The empty braces give a default id; only the first field is looked at for this kind.
       return Probe{d->dimadec(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimadec(v.i); }},
    {"dimalt", 170, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimalt(v.i != 0); },
     [](const KcDbDimension* d) {
       // Flags are brought to exactly 1 or 0 so that they compare as integers.
       return Probe{d->dimalt() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimalt(v.i != 0); }},
    {"dimaltd", 171, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimaltd(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimaltd(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimaltd(v.i); }},
    {"dimaltf", 143, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimaltf(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimaltf(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimaltf(v.d); }},
    {"dimaltrnd", 148, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimaltrnd(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimaltrnd(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimaltrnd(v.d); }},
    {"dimalttd", 274, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimalttd(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimalttd(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimalttd(v.i); }},
    {"dimalttz", 286, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimalttz(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimalttz(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimalttz(v.i); }},
    {"dimaltu", 273, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimaltu(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimaltu(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimaltu(v.i); }},
    {"dimaltz", 285, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimaltz(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimaltz(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimaltz(v.i); }},
    {"dimasz", 41, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimasz(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimasz(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimasz(v.d); }},
    {"dimatfit", 289, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimatfit(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimatfit(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimatfit(v.i); }},
    {"dimaunit", 275, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimaunit(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimaunit(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimaunit(v.i); }},
    {"dimazin", 79, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimazin(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimazin(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimazin(v.i); }},
    {"dimblk", 342, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimblk(v.id); },
     [](const KcDbDimension* d) {
       // The rows for ids set the override by id, not by name, so no pending arrow name is
       // involved.
       return Probe{0, 0.0, d->dimblk()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimblk(v.id); }},
    {"dimblk1", 343, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimblk1(v.id); },
     [](const KcDbDimension* d) {
       return Probe{0, 0.0, d->dimblk1()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimblk1(v.id); }},
    {"dimblk2", 344, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimblk2(v.id); },
     [](const KcDbDimension* d) {
       return Probe{0, 0.0, d->dimblk2()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimblk2(v.id); }},
    {"dimcen", 141, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimcen(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimcen(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimcen(v.d); }},
    {"dimclrd", 176, Kind::kColor, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimclrd(indexColor(v.i)); },
     [](const KcDbDimension* d) {
       // Compares by colour index. Indexes 3 and 5 are plain colours, unlike the by-layer value
       // 256 used further up.
       return Probe{d->dimclrd().colorIndex(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimclrd(indexColor(v.i)); }},
    {"dimclre", 177, Kind::kColor, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimclre(indexColor(v.i)); },
     [](const KcDbDimension* d) {
       return Probe{d->dimclre().colorIndex(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimclre(indexColor(v.i)); }},
    {"dimclrt", 178, Kind::kColor, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimclrt(indexColor(v.i)); },
     [](const KcDbDimension* d) {
       return Probe{d->dimclrt().colorIndex(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimclrt(indexColor(v.i)); }},
    {"dimdec", 271, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimdec(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimdec(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimdec(v.i); }},
    {"dimdle", 46, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimdle(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimdle(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimdle(v.d); }},
    {"dimdli", 43, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimdli(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimdli(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimdli(v.d); }},
    {"dimexe", 44, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimexe(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimexe(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimexe(v.d); }},
    {"dimexo", 42, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimexo(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimexo(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimexo(v.d); }},
    {"dimfrac", 276, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimfrac(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimfrac(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimfrac(v.i); }},
    {"dimgap", 147, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimgap(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimgap(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimgap(v.d); }},
    {"dimjust", 280, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimjust(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimjust(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimjust(v.i); }},
    {"dimldrblk", 341, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimldrblk(v.id); },
     [](const KcDbDimension* d) {
       return Probe{0, 0.0, d->dimldrblk()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimldrblk(v.id); }},
    {"dimlfac", 144, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimlfac(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimlfac(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimlfac(v.d); }},
    {"dimlim", 72, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimlim(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimlim() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimlim(v.i != 0); }},
    {"dimlunit", 277, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimlunit(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimlunit(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimlunit(v.i); }},
    {"dimlwd", 371, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimlwd(v.i); },
     [](const KcDbDimension* d) {
       // The dimension's accessors use the KcDb::LineWeight type, while the style's setter is
       // given the plain integer, so the casts are needed on this side only.
       return Probe{static_cast<int>(d->dimlwd()), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimlwd(static_cast<KcDb::LineWeight>(v.i)); }},
    {"dimlwe", 372, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimlwe(v.i); },
     [](const KcDbDimension* d) {
       return Probe{static_cast<int>(d->dimlwe()), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimlwe(static_cast<KcDb::LineWeight>(v.i)); }},
    {"dimrnd", 45, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimrnd(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimrnd(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimrnd(v.d); }},
    {"dimsah", 173, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimsah(v.i != 0); },
     [](const KcDbDimension* d) {
       // The style's flag is 1 and must show through here, although the rows for 342, 343 and 344
       // have already run on the same dimension. An override of 0 left behind by setting
       // arrowheads by id would make this row fail.
       return Probe{d->dimsah() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimsah(v.i != 0); }},
    {"dimscale", 40, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimscale(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimscale(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimscale(v.d); }},
    {"dimsd1", 281, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimsd1(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimsd1() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimsd1(v.i != 0); }},
    {"dimsd2", 282, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimsd2(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimsd2() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimsd2(v.i != 0); }},
    {"dimse1", 75, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimse1(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimse1() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimse1(v.i != 0); }},
    {"dimse2", 76, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimse2(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimse2() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimse2(v.i != 0); }},
    {"dimsoxd", 175, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimsoxd(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimsoxd() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimsoxd(v.i != 0); }},
    {"dimtad", 77, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtad(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtad(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtad(v.i); }},
    {"dimtdec", 272, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtdec(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtdec(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtdec(v.i); }},
    {"dimtfac", 146, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtfac(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimtfac(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtfac(v.d); }},
    {"dimtih", 73, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtih(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtih() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtih(v.i != 0); }},
    {"dimtix", 174, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtix(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtix() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtix(v.i != 0); }},
    {"dimtm", 48, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtm(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimtm(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtm(v.d); }},
    {"dimtmove", 279, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtmove(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtmove(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtmove(v.i); }},
    {"dimtofl", 172, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtofl(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtofl() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtofl(v.i != 0); }},
    {"dimtoh", 74, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtoh(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtoh() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtoh(v.i != 0); }},
    {"dimtol", 71, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtol(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtol() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtol(v.i != 0); }},
    {"dimtolj", 283, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtolj(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtolj(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtolj(v.i); }},
    {"dimtp", 47, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtp(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimtp(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtp(v.d); }},
    {"dimtsz", 142, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtsz(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimtsz(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtsz(v.d); }},
    {"dimtvp", 145, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtvp(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimtvp(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtvp(v.d); }},
    {"dimtxsty", 340, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtxsty(v.id); },
     [](const KcDbDimension* d) {
       // The test puts block ids into this variable and into the linetype ones as well. It only
       // checks that the id comes back, not what kind of object it names.
       return Probe{0, 0.0, d->dimtxsty()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtxsty(v.id); }},
    {"dimtxt", 140, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtxt(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimtxt(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtxt(v.d); }},
    {"dimtzin", 284, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimtzin(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimtzin(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimtzin(v.i); }},
    {"dimupt", 288, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimupt(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimupt() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimupt(v.i != 0); }},
    {"dimzin", 78, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimzin(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimzin(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimzin(v.i); }},
    {"dimfxlon", 290, Kind::kBool, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimfxlon(v.i != 0); },
     [](const KcDbDimension* d) {
       return Probe{d->dimfxlon() ? 1 : 0, 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimfxlon(v.i != 0); }},
    {"dimfxl", 49, Kind::kReal, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimfxl(v.d); },
     [](const KcDbDimension* d) {
       return Probe{0, d->dimfxl(), {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimfxl(v.d); }},
    {"dimltype", 345, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimltype(v.id); },
     [](const KcDbDimension* d) {
       return Probe{0, 0.0, d->dimltype()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimltype(v.id); }},
    {"dimltex1", 346, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimltex1(v.id); },
     [](const KcDbDimension* d) {
       return Probe{0, 0.0, d->dimltex1()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimltex1(v.id); }},
    {"dimltex2", 347, Kind::kId, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimltex2(v.id); },
     [](const KcDbDimension* d) {
       return Probe{0, 0.0, d->dimltex2()};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimltex2(v.id); }},
    {"dimarcsym", 90, Kind::kInt, [](KcDbDimStyleTableRecord* r, const Probe& v) { r->setDimarcsym(v.i); },
     [](const KcDbDimension* d) {
       return Probe{d->dimarcsym(), 0.0, {}};
     },
     [](KcDbDimension* d, const Probe& v) { d->setDimarcsym(v.i); }},
};

// Runs each row in the same order: set the style, read through the dimension, override, read
// again, then read by group code. A getter tied to the wrong variable shows up because the value
// would come from another one.
TEST_F(DimensionOverrideTest, EveryAccessorMatchesTheStyleRecordsAccessorOfItsName) {
  const KcDbObjectId style = makeStyle(u"S");
  const KcDbObjectId first = makeBlock(u"B1");
  const KcDbObjectId second = makeBlock(u"B2");
  auto* created = new KcDbRotatedDimension();
  created->setDimensionStyle(style);
  const KcDbObjectId id = append(created);
  // Guards against a row being lost from the table, which would otherwise go unnoticed because the
  // loop simply runs fewer times.
  ASSERT_EQ(sizeof(kRows) / sizeof(kRows[0]), 67u);
  for (const VarRow& row : kRows) {
    SCOPED_TRACE(row.name);
    // The two probes differ in every field: 3 against 5 (1 against 0 for flags), 2.5 against 7.25
    // and B1 against B2. The flag's own value is 0 on purpose: an override of zero must win over
    // the style's 1 and not pass for a missing override.
    const Probe fromStyle{row.kind == Kind::kBool ? 1 : 3, 2.5, first};
    const Probe own{row.kind == Kind::kBool ? 0 : 5, 7.25, second};
    {
      // The inner block ends the write access to the style before the dimension is opened and
      // reads from it.
      KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForWrite);
      row.setStyle(record.object(), fromStyle);
    }
    KcDbObjectPointer<KcDbRotatedDimension> dimension(id, KcDb::kForWrite);
    // Compares only the field that carries this row's kind; integers, flags and colours all take
    // the default branch.
    const auto same = [&](const Probe& got, const Probe& want) {
      switch (row.kind) {
        case Kind::kReal:
          EXPECT_DOUBLE_EQ(got.d, want.d);
          break;
        case Kind::kId:
          EXPECT_EQ(got.id, want.id);
          break;
        default:
          EXPECT_EQ(got.i, want.i);
          break;
      }
    };
    // No override exists for this code yet, so the answer can only come from the style.
    same(row.get(dimension.object()), fromStyle);
    row.set(dimension.object(), own);
    same(row.get(dimension.object()), own);
    // The typed getters by code must find the override just stored. Flags and colours are read as
    // integers, giving 0 and 5.
    switch (row.kind) {
      case Kind::kReal:
        EXPECT_DOUBLE_EQ(dimension->GetDimVarDouble(row.code), own.d);
        break;
      case Kind::kId:
        EXPECT_EQ(dimension->GetDimVarObjectId(row.code), own.id);
        break;
      default:
        EXPECT_EQ(dimension->GetDimVarInt(row.code), own.i);
        break;
    }
  }
}

// Covers the variables that do not fit the table: two texts and a character.
TEST_F(DimensionOverrideTest, TextVariablesAndTheDecimalSeparator) {
  KcDbRotatedDimension dimension;
  dimension.setDimpost(u"<> mm");
  dimension.setDimapost(u"[]in");
  // The separator is kept as its character code, so the comma becomes 44 in a 1070 item.
  dimension.setDimdsep(u',');
  EXPECT_EQ(CString(dimension.dimpost()), CString(u"<> mm"));
  EXPECT_EQ(CString(dimension.dimapost()), CString(u"[]in"));
  EXPECT_EQ(dimension.dimdsep(), u',');
  // Newest first again: 278 for the separator, 4 for dimapost and 3 for dimpost. The texts are
  // stored as given, in 1000 items, with their angle and square brackets unchanged.
  EXPECT_EQ(acadItems(&dimension),
            "1001 ACAD,1000 DSTYLE,1002 {,1070 278,1070 44,1070 4,1000 []in,1070 3,1000 <> mm,1002 }");
}

}  // namespace
