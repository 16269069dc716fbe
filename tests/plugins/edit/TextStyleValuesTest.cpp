// The text-style manager's window-free work on a real drawing: which typed values are taken, how an
// edit is judged unchanged and written, the names it lists and proposes, its delete refusals, the
// preview's copy of a style; and the font list's entries from shape files and TrueType faces.
#include "control/window/KvFontListEntries.h"
#include "plugins/edit/KvTextStyleNames.h"
#include "plugins/edit/KvTextStyleValues.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"

#include "base/KvTextHelpers.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace KvTextStyleValues;

// Goes through UTF-8, so Chinese names can be compared with plain string literals and read in
// failure messages.
std::string Narrow(const CString& text) { return std::string(text.ToUtf8().GetString()); }

class TextStyleValuesTest : public EditPluginFixture {
 protected:
  // With the defaults this makes a shape-font style: no face, file txt.shx. Each style is stored
  // bold, not italic, with character set 134, which the round-trip test expects to find again.
  KcDbObjectId AddStyle(PCXSTR name, PCXSTR face = u"", PCXSTR file = u"txt.shx") {
    KcDbSymbolTablePointer<KcDbTextStyleTable> table(Db(), KcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Kcad::eOk);
    auto* record = new KcDbTextStyleTableRecord;
    record->setName(name);
    record->setFileName(file);
    record->setFont(face, true, false, 134, 2);
    KcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
    // Adding leaves the record open, so it is closed here; otherwise a later open of the same
    // style could be refused.
    record->close();
    return id;
  }
  // Puts a text that uses the style into the current space, which gives the style a reference for
  // the statistic to count.
  void Reference(const KcDbObjectId& style) {
    kvtest::appendEntity(Db()->currentSpaceId(), new KcDbText(KcGePoint3d(0, 0, 0), u"x", style, 2.5));
  }
};

TEST(TextStyleTakenValuesTest, EachNumberHasItsOwnRange) {
  // Each text goes through all three parsers, and a refused value gives back the stored one.
  // "0.05" is taken as height and angle but is too small for a width, so 0.7 stays; "50" is taken
  // as height and width but is too steep for an angle, so 10 degrees stay. "2.5x" is refused
  // whole, not read as 2.5.
  struct Row {
    const char16_t* text;
    double height, width, obliqueDegrees;  // what is taken against stored 3, 0.7 and 10 degrees
  };
  // Angles are typed in degrees but stored in radians, so the stored value and the expected one
  // are both converted.
  const double stored = 10 * std::numbers::pi / 180;
  for (const Row& row :
       {Row{u"0", 0, 0.7, 0}, Row{u"0.05", 0.05, 0.7, 0.05}, Row{u"0.1", 0.1, 0.1, 0.1}, Row{u"45", 45, 45, 45},
        Row{u"50", 50, 50, 10}, Row{u"-5", -5, 0.7, 10}, Row{u"2.5x", 3, 0.7, 10}, Row{u"", 3, 0.7, 10}}) {
    SCOPED_TRACE(Narrow(row.text));
    EXPECT_DOUBLE_EQ(TakenHeight(row.text, 3), row.height);
    EXPECT_DOUBLE_EQ(TakenWidth(row.text, 0.7), row.width);
    EXPECT_NEAR(TakenOblique(row.text, stored), row.obliqueDegrees * std::numbers::pi / 180, 1e-12);
  }
  EXPECT_EQ(MapFontName(u"SimSun"), CString(u"宋体"));
  EXPECT_EQ(MapFontName(u"simsun"), CString(u"宋体"));
  // The alias needs the whole name, in either case; a longer name that merely begins with it
  // passes through as it is.
  EXPECT_EQ(MapFontName(u"simsun2"), CString(u"simsun2"));
}

TEST_F(TextStyleValuesTest, AnEditIsWrittenOnlyWhenItChangesTheStyle) {
  // The file argument keeps its default, so this TrueType style also carries txt.shx, which the
  // later check on untouched files relies on.
  const KcDbObjectId truetype = AddStyle(u"Song", u"SIMSUN");
  Style record;
  ASSERT_TRUE(Read(truetype, record));
  EXPECT_EQ(record.face, CString(u"宋体")) << "shown through the alias";
  EXPECT_TRUE(record.bold);
  EXPECT_EQ(record.charset, 134);

  // Width 0.05 and angle 50 both lie outside their ranges, so the edit should fall back to the
  // record's own values.
  Controls controls{false, u"宋体", u"常规", u"0", u"0.05", u"50"};
  controls.height = KvT::Format(u"%.3f", record.height);
  Style edited = Edited(record, controls);
  EXPECT_TRUE(IsUnchanged(record, false, edited)) << "refused width and angle keep the record's";
  // The edited values are the same as in the check before; the mode flag alone makes the
  // difference.
  EXPECT_FALSE(IsUnchanged(record, true, edited)) << "a TrueType style in shape-font mode is a change";

  controls.height = u"0";
  controls.width = u"2";
  controls.oblique = u"15";
  edited = Edited(record, controls);
  ASSERT_FALSE(IsUnchanged(record, false, edited));
  ASSERT_TRUE(Write(truetype, false, edited));
  // Read into a fresh Style, so the checks see what the record holds and not the values handed to
  // Write.
  Style back;
  ASSERT_TRUE(Read(truetype, back));
  EXPECT_DOUBLE_EQ(back.height, 0) << "a height of 0 is taken";
  EXPECT_DOUBLE_EQ(back.width, 2);
  EXPECT_NEAR(back.oblique, 15 * std::numbers::pi / 180, 1e-12);
  EXPECT_TRUE(back.bold) << "the face keeps the record's bold, italic and character set";
  EXPECT_EQ(back.file, CString(u"txt.shx")) << "TrueType mode leaves the files";

  // Shape-font mode writes both files (no big font here) and clears the face.
  controls = Controls{true, u"romans.shx", u"", u"2.5", u"1", u"0"};
  // The edit starts from the style as just written, so width 2 and 15 degrees are replaced by the
  // typed 1 and 0.
  ASSERT_TRUE(Write(truetype, true, Edited(back, controls)));
  ASSERT_TRUE(Read(truetype, back));
  EXPECT_TRUE(back.face.IsEmpty());
  EXPECT_EQ(back.file, CString(u"romans.shx"));
  EXPECT_TRUE(back.bigFont.IsEmpty());
  // A null id makes Read fail; the width checked next is still the 1 from the last good read.
  EXPECT_FALSE(Read(KcDbObjectId(), back));
  EXPECT_DOUBLE_EQ(back.width, 1);
}

TEST_F(TextStyleValuesTest, ThePreviewDrawsACopyInADrawingOfItsOwn) {
  const KcDbObjectId live = AddStyle(u"Live");
  Style values;
  ASSERT_TRUE(Read(live, values));
  // These changes are made only in the local Style and never written, so the preview has to draw
  // from the values and not from the live record.
  values.width = 0.5;
  values.oblique = 0.25;
  values.file = u"romans.shx";
  Preview preview(values, true, u"预览 AaBbC");
  ASSERT_NE(preview.text(), nullptr);
  // Nothing in this test sets a height, so the 50 is the preview's own.
  EXPECT_DOUBLE_EQ(preview.text()->height(), 50);
  EXPECT_DOUBLE_EQ(preview.text()->widthFactor(), 0.5);
  // Opened through the text's own style id, which proves that the text uses the copy.
  KcDbObjectPointer<KcDbTextStyleTableRecord> copy(preview.text()->textStyle(), KcDb::kForRead);
  ASSERT_EQ(copy.openStatus(), Kcad::eOk);
  EXPECT_EQ(copy->database(), preview.database());
  EXPECT_NE(copy->database(), Db());
  EXPECT_DOUBLE_EQ(copy->xScale(), 0.5);
  EXPECT_DOUBLE_EQ(copy->obliquingAngle(), 0.25);
  Style after;
  ASSERT_TRUE(Read(live, after));
  EXPECT_DOUBLE_EQ(after.width, 1) << "the live record is not touched";
  EXPECT_EQ(after.file, CString(u"txt.shx"));
}

TEST_F(TextStyleValuesTest, NamesInUseProposalsAndDeleteRefusals) {
  using KvTextStyleNames::DeleteCheck;
  const KcDbObjectId current = Db()->textstyle();
  const KcDbObjectId used = AddStyle(u"Used");
  const KcDbObjectId free = AddStyle(u"样式 0");
  AddStyle(u"样式 1");
  Reference(used);
  KvKcDbObjectIdStatistic statistic;
  // Must run after the reference is added, or "Used" would count as unused.
  ASSERT_EQ(statistic.Statistic(Db()), Kcad::eOk);
  // Holds the statistic by pointer, so the statistic must outlive it.
  const KvTextStyleNames::InUse inUse{current, &statistic};
  std::vector<std::string> all, inUseNames;
  for (const CString& name : KvTextStyleNames::collectTextStyleNames(true, inUse)) {
    all.push_back(Narrow(name));
  }
  for (const CString& name : KvTextStyleNames::collectTextStyleNames(false, inUse)) {
    inUseNames.push_back(Narrow(name));
  }
  EXPECT_EQ(all.size(), 4u);
  // "Standard" is listed because it is current, "Used" because a text refers to it; the two
  // numbered styles are neither.
  EXPECT_EQ(inUseNames, (std::vector<std::string>{"Standard", "Used"}));
  // Numbers 0 and 1 are taken, so the first free one is 2.
  EXPECT_EQ(KvTextStyleNames::nextFreeTextStyleName(), CString(u"样式 2"));
  EXPECT_TRUE(KvTextStyleNames::isTextStyleNameTaken(u"used"));
  // Case is ignored but a trailing space is not, so this counts as another name.
  EXPECT_FALSE(KvTextStyleNames::isTextStyleNameTaken(u"Used "));

  EXPECT_EQ(KvTextStyleNames::checkTextStyleDelete(current, inUse), DeleteCheck::kInUse);
  EXPECT_EQ(KvTextStyleNames::checkTextStyleDelete(used, inUse), DeleteCheck::kInUse);
  EXPECT_EQ(KvTextStyleNames::checkTextStyleDelete(free, inUse), DeleteCheck::kAllowed);
  // Naming another style as current and passing no statistic rules out both in-use reasons,
  // leaving the name alone to refuse.
  EXPECT_EQ(KvTextStyleNames::checkTextStyleDelete(current, {free, nullptr}), DeleteCheck::kStandard)
      << "neither current nor referenced, but named standard";
}

TEST(FontListEntriesTest, ShapeFilesByFormatThenFamiliesOnceAndNotShadowed) {
  using namespace KvFontListEntries;
  // The number is the file's format: 0 and 1 are listed as shape fonts, 2 as a big font, 3 and -1
  // not at all. One full path appears twice and is listed once, while the txt.shx in another
  // folder keeps its own entry.
  const std::vector<ShapeFile> files = {{u"D:\\b\\txt.shx", 0},    {u"C:\\a\\txt.shx", 1}, {u"C:\\a\\gbcbig.shx", 2},
                                        {u"C:\\a\\shapes.shx", 3}, {u"romans.shx", 0},     {u"C:\\a\\txt.shx", 1},
                                        {u"C:\\broken.shx", -1}};
  const auto describe = [](const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
      out.push_back(std::to_string(e.kind) + " " + Narrow(e.name));
    }
    return out;
  };
  // By full text: "C:\a\txt.shx" before "D:\b\txt.shx" before "romans.shx".
  EXPECT_EQ(describe(ShapeEntries(files, kAskShape | kAskBig)),
            (std::vector<std::string>{"1 txt.shx", "1 txt.shx", "1 romans.shx", "2 gbcbig.shx"}));
  EXPECT_EQ(describe(ShapeEntries(files, kAskBig)), (std::vector<std::string>{"2 gbcbig.shx"}));
  EXPECT_TRUE(ShapeEntries(files, 0).empty());
  EXPECT_TRUE(ShapeEntries(files, kAskTrueType).empty());

  // Of six faces, "Txt" and "Rom" are dropped because txt.shx and romans.shx begin with them,
  // whatever the case, and the second "Arial" is a repeat, which leaves three.
  const std::vector<CString> faces = {u"Txt", u"Arial", u"宋体", u"Arial", u"Rom", u"Tahoma"};
  const std::vector<Entry> shapes = ShapeEntries(files, kAskShape);
  std::vector<std::string> families;
  for (const CString& face : TrueTypeFaces(shapes, faces)) {
    families.push_back(Narrow(face));
  }
  EXPECT_EQ(families, (std::vector<std::string>{"Arial", "Tahoma", "宋体"}))
      << "Txt and Rom begin entries; Arial once; ordinal order";
  // With no shape entries only the repeated "Arial" goes, so six faces give five.
  EXPECT_EQ(TrueTypeFaces({}, faces).size(), 5u) << "alone, no family is left out";
}

}  // namespace
