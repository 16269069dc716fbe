// Linetype records: defaults, the dash-count and element-kind rules, neutral answers for invalid
// indexes, the all-plain cache and the record with text and shape elements.
#include "SymbolTableTestKit.h"

#include "drawing/database/KcDbLinetypeTableIterator.h"
#include "drawing/database/KcDbLinetypeTableRecordImp.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

using sttest::narrow;

// Exercises linetype records mostly as free objects on the stack: a setter changes the element
// list, and the getters or the implementation object show what became of the other fields. Two
// tests pass a record through a copy filer, one complete and one cut short, and the last one reads
// records back from the fixture's table. The order of setter calls matters throughout, because
// changing the dash count resets the elements and the description, and setting a dash length turns
// an element back into a plain dash.
class LinetypeTableTest : public sttest::TableFixture<KcDbLinetypeTable> {};

// Gathers the dash lengths for a comparison in one step; a record without dashes gives an empty
// vector.
std::vector<double> lengths(const KcDbLinetypeTableRecord& linetype) {
  std::vector<double> out;
  for (int i = 0; i < linetype.numDashes(); ++i) {
    out.push_back(linetype.dashLengthAt(i));
  }
  return out;
}

TEST_F(LinetypeTableTest, NewRecordIsContinuous) {
  KcDbLinetypeTableRecord linetype;
  const XCHAR* description = nullptr;
  linetype.comments(description);
  EXPECT_EQ(narrow(description), "Continuous");
  EXPECT_EQ(linetype.GetLinetypeImp()->patternKind(), KcDbLinetypeTableRecordImp::kPatternContinuous);
  EXPECT_EQ(linetype.patternLength(), 1.0);
  EXPECT_EQ(linetype.numDashes(), 0);
  EXPECT_FALSE(linetype.isScaledToFit());
  bool allPlain = false;
  // A continuous linetype has no element list at all, so callers of dashElements() must expect a
  // null pointer.
  EXPECT_EQ(linetype.GetLinetypeImp()->dashElements(allPlain), nullptr);
  // An empty or null description is refused. The setter after these two shows that another one
  // still writes the same text that commentsEx() reads.
  EXPECT_EQ(linetype.setComments(u""), Kcad::eInvalidInput);
  EXPECT_EQ(linetype.setComments(nullptr), Kcad::eInvalidInput);
  EXPECT_EQ(linetype.setAsciiDescription(u"Dashed __ __"), Kcad::eOk);
  CString text;
  linetype.commentsEx(text);
  EXPECT_EQ(narrow(text), "Dashed __ __");
}

TEST_F(LinetypeTableTest, DashCountRebuildsTheElements) {
  KcDbLinetypeTableRecord linetype;
  linetype.setComments(u"Mine");
  // A new count rebuilds the list with alternating dashes and gaps of length 1, and it replaces
  // the description "Mine" with a default text. A description of one's own must therefore be set
  // after the count.
  ASSERT_EQ(linetype.setNumDashes(4), Kcad::eOk);
  EXPECT_EQ(lengths(linetype), (std::vector<double>{1, -1, 1, -1}));
  EXPECT_EQ(linetype.GetLinetypeImp()->patternKind(), KcDbLinetypeTableRecordImp::kPatternDashes);
  const XCHAR* description = nullptr;
  linetype.comments(description);
  EXPECT_EQ(std::u16string(description), u"定制线型");

  linetype.setDashLengthAt(1, -0.25);
  // Shows that asking for the current count is no way to reset the elements: the -0.25 set just
  // before survives.
  linetype.setNumDashes(4);  // same count: nothing changes
  EXPECT_EQ(lengths(linetype), (std::vector<double>{1, -0.25, 1, -1}));

  linetype.setPatternLength(3.0);
  // Going back to zero dashes makes the linetype continuous again and resets the pattern length
  // from 3 to 1, but leaves the description alone.
  linetype.setNumDashes(0);
  EXPECT_EQ(linetype.numDashes(), 0);
  EXPECT_EQ(linetype.GetLinetypeImp()->patternKind(), KcDbLinetypeTableRecordImp::kPatternContinuous);
  EXPECT_EQ(linetype.patternLength(), 1.0);
  linetype.comments(description);
  EXPECT_EQ(std::u16string(description), u"定制线型");  // kept
}

TEST_F(LinetypeTableTest, ElementKindFollowsTheLastKindSetter) {
  KcDbLinetypeTableRecord linetype;
  linetype.setNumDashes(3);
  linetype.setDashLengthAt(0, 0.0);
  EXPECT_EQ(linetype.dashLengthAt(0), 1e-10);  // a dot

  ASSERT_EQ(linetype.setTextAt(1, u"GAS"), Kcad::eOk);
  const XCHAR* text = nullptr;
  ASSERT_EQ(linetype.textAt(1, text), Kcad::eOk);
  EXPECT_EQ(narrow(text), "GAS");
  // The table's own id merely serves as a non-null id that is easy to recognize; the setter stores
  // it although it does not name a text style.
  linetype.setShapeStyleAt(1, m_tableId);
  EXPECT_EQ(linetype.shapeStyleAt(1), m_tableId);
  // Preset to the opposite of the expected answer, so the check fails if the call does not write
  // it.
  bool allPlain = true;
  ASSERT_NE(linetype.GetLinetypeImp()->dashElements(allPlain), nullptr);
  EXPECT_FALSE(allPlain);

  // Setting a length also sets the kind, so text and style are both dropped. The flag is still
  // false from the call above and must now turn true, which shows that the cached answer is
  // renewed after a change.
  linetype.setDashLengthAt(1, 0.5);  // back to a plain dash
  EXPECT_EQ(linetype.textAt(1, text), Kcad::eNothingDone);
  EXPECT_EQ(text, nullptr);
  EXPECT_TRUE(linetype.shapeStyleAt(1).isNull());
  linetype.GetLinetypeImp()->dashElements(allPlain);
  EXPECT_TRUE(allPlain);

  // Numbers of 0 and below are refused and leave the element without a shape; 131 then turns it
  // into one.
  linetype.setShapeNumberAt(2, 0);
  linetype.setShapeNumberAt(2, -3);
  EXPECT_EQ(linetype.shapeNumberAt(2), 0);
  linetype.setShapeNumberAt(2, 131);
  EXPECT_EQ(linetype.shapeNumberAt(2), 131);
  EXPECT_EQ(linetype.setTextAt(2, u""), Kcad::eNothingDone);
  EXPECT_EQ(linetype.shapeNumberAt(2), 131);  // refused text changes nothing
}

TEST_F(LinetypeTableTest, InvalidIndexesAnswerNeutralValues) {
  KcDbLinetypeTableRecord linetype;
  linetype.setNumDashes(2);
  // With two dashes the valid indexes are 0 and 1, so this tries one below, the first one beyond
  // the end, and one far out. The values written differ from the neutral answers, so a stray write
  // would show.
  for (int index : {-1, 2, 100}) {
    SCOPED_TRACE(index);
    linetype.setDashLengthAt(index, 5.0);
    linetype.setShapeScaleAt(index, 5.0);
    linetype.setShapeRotationAt(index, 5.0);
    linetype.setShapeOffsetAt(index, KcGeVector2d(5.0, 5.0));
    linetype.setShapeIsUcsOrientedAt(index, true);
    EXPECT_EQ(linetype.dashLengthAt(index), 0.0);
    EXPECT_EQ(linetype.shapeScaleAt(index), 1.0);
    EXPECT_EQ(linetype.shapeRotationAt(index), 0.0);
    EXPECT_EQ(linetype.shapeOffsetAt(index).x, 0.0);
    EXPECT_EQ(linetype.shapeOffsetAt(index).y, 0.0);
    EXPECT_FALSE(linetype.shapeIsUcsOrientedAt(index));
    EXPECT_EQ(linetype.shapeNumberAt(index), 0);
    EXPECT_TRUE(linetype.shapeStyleAt(index).isNull());
    // Starts non-null to prove that a failed textAt() clears the caller's pointer.
    const XCHAR* text = u"stale";
    EXPECT_EQ(linetype.textAt(index, text), Kcad::eNothingDone);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(linetype.setTextAt(index, u"X"), Kcad::eNothingDone);
  }
  // The setters above must not have touched or extended the real elements.
  EXPECT_EQ(lengths(linetype), (std::vector<double>{1, -1}));
}

TEST_F(LinetypeTableTest, TextAndShapeElementsSurviveTheRecord) {
  KcDbLinetypeTableRecord source;
  source.setName(u"GAS_LINE");
  // Comes before the description and the pattern length, as a new count would replace the
  // description.
  source.setNumDashes(3);
  source.setComments(u"Gas line ----GAS----");
  source.setPatternLength(2.5);
  source.setIsScaledToFit(true);
  source.setDashLengthAt(0, 0.5);
  source.setTextAt(1, u"GAS");
  source.setDashLengthAt(1, -0.2);  // makes it plain again ...
  source.setTextAt(1, u"GAS");      // ... and a text once more, keeping the length
  // Style, scale and the rest follow the last change of kind, since turning the element plain
  // clears its style.
  source.setShapeStyleAt(1, m_tableId);
  source.setShapeScaleAt(1, 0.1);
  source.setShapeRotationAt(1, 0.3);
  source.setShapeOffsetAt(1, KcGeVector2d(-0.1, -0.05));
  source.setShapeIsUcsOrientedAt(1, true);
  source.setShapeNumberAt(2, 135);
  source.setShapeStyleAt(2, m_tableId);
  source.setShapeScaleAt(2, 2.0);

  KcDbLinetypeTableRecord copy;
  // Five elements to begin with: reading must replace the list and not add to it, so that three
  // remain afterwards.
  copy.setNumDashes(5);
  sttest::fileThrough(&source, &copy, KcDb::kCopyFiler);
  CString name;
  copy.getNameEx(name);
  EXPECT_EQ(narrow(name), "GAS_LINE");
  CString text;
  copy.commentsEx(text);
  EXPECT_EQ(narrow(text), "Gas line ----GAS----");
  EXPECT_EQ(copy.patternLength(), 2.5);
  EXPECT_TRUE(copy.isScaledToFit());
  ASSERT_EQ(copy.numDashes(), 3);
  // The last length is the 1 that setNumDashes(3) gave the third element; making it a shape did
  // not change it.
  EXPECT_EQ(lengths(copy), (std::vector<double>{0.5, -0.2, 1}));
  const XCHAR* elementText = nullptr;
  ASSERT_EQ(copy.textAt(1, elementText), Kcad::eOk);
  EXPECT_EQ(narrow(elementText), "GAS");
  EXPECT_EQ(copy.shapeStyleAt(1), m_tableId);
  EXPECT_EQ(copy.shapeScaleAt(1), 0.1);
  EXPECT_EQ(copy.shapeRotationAt(1), 0.3);
  EXPECT_EQ(copy.shapeOffsetAt(1).x, -0.1);
  EXPECT_EQ(copy.shapeOffsetAt(1).y, -0.05);
  EXPECT_TRUE(copy.shapeIsUcsOrientedAt(1));
  EXPECT_EQ(copy.shapeNumberAt(2), 135);
  EXPECT_EQ(copy.shapeStyleAt(2), m_tableId);
  EXPECT_EQ(copy.shapeScaleAt(2), 2.0);
  EXPECT_FALSE(copy.shapeIsUcsOrientedAt(2));
  bool allPlain = true;
  ASSERT_NE(copy.GetLinetypeImp()->dashElements(allPlain), nullptr);
  EXPECT_FALSE(allPlain);
}

TEST_F(LinetypeTableTest, TruncatedRecordEndsTheElementList) {
  KcDbLinetypeTableRecord source;
  source.setName(u"DOTS");
  source.setNumDashes(2);
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  // Cut the record after the first element's kind: its length and the rest are missing.
  KcDbDwgFiler cut(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  filer.seek(0, 0);
  bool erased = false;
  // The erased flag and the name are copied from a real record, so the cut one starts as the
  // reader expects. The fields after them are written by hand, in the order in which dwgIn() takes
  // them.
  filer.readBool(&erased);
  const XCHAR* name = nullptr;
  filer.readString(name);
  cut.writeBool(erased);
  cut.writeString(name);
  cut.writeInt(0);     // pattern kind
  cut.writeDouble(1);  // pattern length
  cut.writeString(u"cut");
  cut.writeInt(0);  // scaled to fit
  // No element count is stored before this value, so the reader has to notice the end of the data
  // by itself.
  cut.writeInt(1);  // an element kind, then nothing
  cut.seek(0, 0);
  KcDbLinetypeTableRecord copy;
  ASSERT_EQ(copy.dwgIn(&cut), Kcad::eOk);
  ASSERT_EQ(copy.numDashes(), 1);
  // The element whose kind was read is kept, with a length of plain 0.0 and not the 1e-10 that
  // setDashLengthAt() makes of zero. Reading still reports success.
  EXPECT_EQ(copy.dashLengthAt(0), 0.0);
}

TEST_F(LinetypeTableTest, TypedTableFindsLinetypes) {
  const KcDbObjectId continuous = addRecord<KcDbLinetypeTableRecord>(u"Continuous");
  addRecord<KcDbLinetypeTableRecord>(u"Dashed");
  KcDbLinetypeTableRecord* linetype = nullptr;
  // Finds the record added as "Continuous", so the lookup ignores case.
  ASSERT_EQ(table()->getAt(u"CONTINUOUS", linetype, KcDb::kForRead), Kcad::eOk);
  EXPECT_EQ(linetype->objectId(), continuous);
  linetype->close();
  KcDbLinetypeTableIterator* iterator = nullptr;
  // With false the iterator starts at the end of the table, so the first record it yields is
  // "Dashed", the one added last. The caller owns the iterator and deletes it.
  ASSERT_EQ(table()->newIterator(iterator, false), Kcad::eOk);
  ASSERT_EQ(iterator->getRecord(linetype), Kcad::eOk);
  CString name;
  linetype->getNameEx(name);
  EXPECT_EQ(narrow(name), "Dashed");
  linetype->close();
  delete iterator;
}

}  // namespace
