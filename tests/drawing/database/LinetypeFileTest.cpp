// The built-in linetypes of a new drawing, the linetype file reader (entries, ignored and reported
// lines, long lines) and the definition parser (dashes, text and shape elements, brackets, bounds).
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbLinetypeTableRecordImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvLinetypeFile.h"
#include "drawing/database/KvShapeFiles.h"
#include "drawing/startup/ArxBuiltInClasses.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"
#include "tests/support/KvTestPaths.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"
#include "afx/test/DebugCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Checks linetypes from three sides: as records a new database already holds, as entries read out
// of scratch files, and as records Kv::CreateLinetypeRecord builds from a definition string. The
// loadLineTypeFile test at the end joins the last two, going from a file entry through the parser
// into the linetype table. Shape elements depend on the source set with Kv::SetShapeFiles, so a
// test that needs a fake one sets it before it creates its database. Records opened from a table
// are closed by the test, while parsed records belong to a unique_ptr and are declared after their
// database, so they go first.
std::string narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
  }
  return out;
}

//! Knows "ltypeshp.shx" (loaded) and "other.shx" (loads on request), with shapes CIRC1 = 133 and
//! BOX = 132 in both; nothing else.
struct FakeShapeFiles : IKvShapeFiles {
  int loads = 0;
  std::int32_t GetIdForShxFileName(const XCHAR* name) override {
    // CompareNoCase makes file names match in whatever case a definition spells them. The ids 3
    // and 4 are arbitrary but must agree with the check in GetQwmFormSymbolName; 0 means that the
    // file is not known.
    const CString file(name);
    if (file.CompareNoCase(u"ltypeshp.shx") == 0) {
      return 3;
    }
    return file.CompareNoCase(u"other.shx") == 0 ? 4 : 0;
  }
  std::int32_t LoadShxFile(const XCHAR* name) override {
    // Counts the attempt before looking at the name, so a failed load counts too. The tests read
    // the counter to tell whether the parser reused an existing text style or went to the file.
    ++loads;
    return GetIdForShxFileName(name);
  }
  std::int32_t GetQwmFormSymbolName(std::int32_t fileId, const XCHAR* shapeName) override {
    if (fileId != 3 && fileId != 4) {
      return 0;
    }
    const CString shape(shapeName);
    // Shape names are compared exactly here, unlike file names, so definitions that run against
    // this fake must write CIRC1 and BOX in capitals.
    return shape == u"CIRC1" ? 133 : shape == u"BOX" ? 132 : 0;
  }
};

//! Sets a shape-file source for its lifetime.
struct ShapeFilesScope {
  // Keeps a bare pointer, so the files object has to outlive the scope. The tests declare the
  // files first, then the scope, then the database; destruction runs the other way round, and the
  // source is unset while the object it points to still exists.
  explicit ShapeFilesScope(IKvShapeFiles* files) { Kv::SetShapeFiles(files); }
  ~ShapeFilesScope() { Kv::SetShapeFiles(nullptr); }
};

class LinetypeFileTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite, so the classes are registered by
  // the time a test constructs a KcDbDatabase.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

// Copies the dash lengths into a vector so that a whole pattern is compared in one step, with
// exact equality. A dot shows up as 1e-10, since that is the length a zero dash is stored with.
std::vector<double> lengths(const KcDbLinetypeTableRecord& linetype) {
  std::vector<double> out;
  for (int i = 0; i < linetype.numDashes(); ++i) {
    out.push_back(linetype.dashLengthAt(i));
  }
  return out;
}

// Goes through the implementation object, because the kind is read from the element itself. The
// element pointer is used unchecked, so the index must lie below numDashes(); callers compare the
// lengths first.
std::int32_t kindAt(const KcDbLinetypeTableRecord& linetype, int index) {
  return linetype.GetLinetypeImp()->elementAt(index)->m_nKind;
}

// Opens the text style table for reading, looks the name up and closes the table again, so it can
// be called while a test goes on working with the same database. The id starts out null and stays
// null if the table does not open.
KcDbObjectId textStyleId(KcDbDatabase& db, const XCHAR* name) {
  KcDbTextStyleTable* styles = nullptr;
  KcDbObjectId id;
  if (db.getSymbolTable(styles, KcDb::kForRead) == Kcad::eOk) {
    styles->getAt(name, id);
    styles->close();
  }
  return id;
}

int textStyleCount(KcDbDatabase& db) {
  KcDbTextStyleTable* styles = nullptr;
  // -1 marks a table that did not open, a value no real record count can have.
  int count = -1;
  if (db.getSymbolTable(styles, KcDb::kForRead) == Kcad::eOk) {
    count = styles->getSize();
    styles->close();
  }
  return count;
}

std::uint32_t handleOf(KcDbObject* object) {
  KcDbHandle handle;
  object->getAcDbHandle(handle);
  // Compares the low 32 bits only, which is enough for the built-in handles such as 0x1012.
  return handle.low();
}

//! A scratch file holding `bytes`, removed at the end.
struct ScratchFile {
  explicit ScratchFile(const std::string& bytes) : name(KvT::GetTmpFileNameEx(u"KvLinTest")) {
    // Binary mode keeps line ends and control bytes exactly as given, and fwrite takes the size
    // from the string, so a NUL inside the content reaches the file as well. Both matter to the
    // reader test, which counts lines and places a NUL in one of them.
    FILE* f = afx::wfopen(name, "wb");
    if (f) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
  ~ScratchFile() { afx::wremove(name); }
  CString name;
};

// --- Built-in linetypes -------------------------------------------------------------------------

TEST_F(LinetypeFileTest, NewDrawingHoldsTheBuiltInLinetypes) {
  KcDbDatabase db;
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  struct Case {
    const XCHAR* name;
    std::uint32_t handle;
    std::vector<double> dashes;
    const XCHAR* description;
  } const cases[] = {
      {u"ACAD_ISO02W100", 0x1012, {12, -3}, u"ISO dash- - - "},
      {u"ACAD_ISO03W100", 0x1031, {12, -18}, u"ISO dash space __    __    __    __    __    __"},
      {u"ACAD_ISO07W100", 0x1034, {1e-10, -3}, u"ISO dot . . . . . . . . . . . . . . . . . . . . "},
      {u"ACAD_ISO15W100",
       0x103c,
       {12, -3, 12, -3, 1e-10, -3, 1e-10, -3, 1e-10, -3},
       u"ISO double-dash triple-dot __ __ . . . __ __ . ."},
      {u"DASHED", 0x1022, {5, -2.5}, u"Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _"},
      {u"DASHDOT", 0x101f, {5, -2.5, 1e-10, -2.5}, u"dot __ . __ . __ . __ . __ . __ . __ . __"},
      {u"HIDDEN", 0x102b, {2.5, -1.25}, u"Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ __"},
      {u"PHANTOM",
       0x102e,
       {12.5, -2.5, 2.5, -2.5, 2.5, -2.5},
       u"PHANTOM,Phantom ______  __  __  ______  __  __  ______ "},
  };
  // Names the linetype in failure messages through SCOPED_TRACE, since the checks below are the
  // same for each row. The record is opened and closed within one pass, so none stays open when
  // the next is fetched.
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    KcDbLinetypeTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(c.name, record, KcDb::kForRead), Kcad::eOk);
    EXPECT_EQ(handleOf(record), c.handle);
    EXPECT_EQ(lengths(*record), c.dashes);
    EXPECT_EQ(record->patternLength(), 1.0);  // not the sum of the dashes
    CString comments;
    record->commentsEx(comments);
    EXPECT_EQ(comments, CString(c.description));
    EXPECT_EQ(record->GetLinetypeImp()->patternKind(), KcDbLinetypeTableRecordImp::kPatternDashes);
    record->close();
  }

  // The text linetype: "HW" on the first gap, in the standard text style.
  KcDbLinetypeTableRecord* hotWater = nullptr;
  ASSERT_EQ(table->getAt(u"HOT_WATER_", hotWater, KcDb::kForRead), Kcad::eOk);
  EXPECT_EQ(handleOf(hotWater), 0x103du);
  // The text does not add an element of its own: it sits on the existing gap at index 1, which
  // keeps its length of -4. Elements 0 and 2 are therefore still plain dashes.
  EXPECT_EQ(lengths(*hotWater), (std::vector<double>{10, -4, -4}));
  const XCHAR* text = nullptr;
  ASSERT_EQ(hotWater->textAt(1, text), Kcad::eOk);
  EXPECT_EQ(CString(text), CString(u"HW"));
  EXPECT_EQ(hotWater->shapeStyleAt(1), textStyleId(db, u"Standard"));
  // Needed beside the comparison above: textStyleId returns a null id when it finds nothing, and
  // two null ids would compare equal.
  EXPECT_FALSE(hotWater->shapeStyleAt(1).isNull());
  EXPECT_EQ(hotWater->shapeScaleAt(1), 2.0);
  EXPECT_EQ(hotWater->shapeOffsetAt(1), KcGeVector2d(-2.0, -1.0));
  EXPECT_EQ(kindAt(*hotWater, 0), KcDbLinetypeDashElement::kDash);
  EXPECT_EQ(kindAt(*hotWater, 2), KcDbLinetypeDashElement::kDash);
  CString comments;
  hotWater->commentsEx(comments);
  EXPECT_EQ(comments, CString(u"Hot water supply ---- HW ---- HW ---- HW ----"));
  hotWater->close();

  // No shape file is known: no fence line, and 23 built-in records beside the three standard ones.
  KcDbObjectId fence;
  EXPECT_NE(table->getAt(u"FENCELINE1", fence), Kcad::eOk);
  EXPECT_EQ(table->getSize(), 26);
  table->close();
}

TEST_F(LinetypeFileTest, FenceLineComesWithTheShapeFile) {
  FakeShapeFiles shapes;
  ShapeFilesScope scope(&shapes);
  // The source must be in place before this line. The constructor fills the linetype table, and
  // the fence line is added only if its shape file is known at that moment; that makes 27 records
  // here against 26 in the test above.
  KcDbDatabase db;
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  EXPECT_EQ(table->getSize(), 27);
  KcDbLinetypeTableRecord* fence = nullptr;
  ASSERT_EQ(table->getAt(u"FENCELINE1", fence, KcDb::kForRead), Kcad::eOk);
  // The fence record was opened in its own right, so it can still be read after its table is
  // closed and needs its own close() further down.
  table->close();
  EXPECT_EQ(handleOf(fence), 0x103eu);
  EXPECT_EQ(lengths(*fence), (std::vector<double>{5, -2, -2, 2}));
  EXPECT_EQ(kindAt(*fence, 1), KcDbLinetypeDashElement::kShape);
  EXPECT_EQ(fence->shapeNumberAt(1), 133);
  EXPECT_EQ(fence->shapeStyleAt(1), textStyleId(db, u"TarvoLinetypeShp"));
  EXPECT_EQ(fence->shapeOffsetAt(1), KcGeVector2d(-2.0, 0.0));
  EXPECT_EQ(fence->shapeScaleAt(1), 2.0);
  CString comments;
  fence->commentsEx(comments);
  EXPECT_EQ(comments, CString(u"Fenceline circle ----0-----0----0-----0----0-----0--"));
  fence->close();
}

TEST_F(LinetypeFileTest, KernelFontManagerAnswersWithoutASourceOfItsOwn) {
  // No source set: the kernel's shape-font manager finds "ltypeshp.shx" in its font folder.
  kvtest::ScratchFolder fonts(KvT::GetTmpFileNameEx(u"KvLinFonts"));
  KvShxTestFontWriter symbols(KvShxTestFontWriter::kShapeFile);
  symbols.AddShape(132, "BOX", {0x14, 0x40, 0x1C, 0x48, 0});
  symbols.AddShape(133, "CIRC1", {0x44, 0x40, 0});
  ASSERT_TRUE(symbols.Write(fonts.file(u"ltypeshp.shx")));
  // Points the kernel's font manager at the scratch folder before the database is created, for the
  // same reason that the fake source is set early in the test above: the constructor looks for the
  // shape file.
  Kv::SetShxFileDir(fonts.path());
  {
    KcDbDatabase db;
    KcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
    KcDbLinetypeTableRecord* fence = nullptr;
    ASSERT_EQ(table->getAt(u"FENCELINE1", fence, KcDb::kForRead), Kcad::eOk);
    table->close();
    EXPECT_EQ(fence->shapeNumberAt(1), 133);
    fence->close();
    // A shape element names its shape; a shape the file lacks has number 0.
    std::unique_ptr<KcDbLinetypeTableRecord> box(Kv::CreateLinetypeRecord(u"1,[box,ltypeshp.shx],-1", &db));
    // The definition says "box" while the file holds "BOX", so shape names are matched here
    // without regard to case.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->shapeNumberAt(0), 132);
    std::unique_ptr<KcDbLinetypeTableRecord> none(Kv::CreateLinetypeRecord(u"1,[STAR,ltypeshp.shx],-1", &db));
    // An unknown shape does not invalidate the definition. The record is still made, and the
    // failed lookup shows only in the shape number 0.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->shapeNumberAt(0), 0);
  }
  // Comes after the inner block, when the database and the records that used the shape file are
  // already gone.
  Kv::ShxFilesManager()->Reset();
}

// --- The file reader ----------------------------------------------------------------------------

TEST_F(LinetypeFileTest, FileReaderListsCompleteEntriesAndReportsTheRest) {
  const std::string longDescription(3000, 'x');
  const std::string content = std::string(";; comment\r\n") +        // 1
                              "*DASHED,Dashed __ __\r\n" +           // 2
                              "A,.5,-.25\r\n" +                      // 3
                              "\r\n" +                               // 4
                              "*BORDER\n" +                          // 5
                              "a,.5,-.25,.5,-.25,0,-.25\n" +         // 6: lower-case a counts
                              "A,1,-1\n" +                           // 7: its header is used up
                              "*LONELY,no definition\n" +            // 8: replaced by the next header
                              "*NEXT,x\n" +                          // 9
                              "A\n" +                                // 10: nothing after "A"
                              "B,other letters are ignored\n" +      // 11
                              "*SHORT,s\x7f" +                       // 12: 127 ends a line
                              "A,2,-2\n" +                           // 13
                              "*LONG," + longDescription + "\n" +    // 14 and 15: cut after 2047
                              "A,3,-3\n" +                           // 16
                              std::string("*NUL,d\0ropped\n", 14) +  // 17: the NUL ends the text
                              "A,4,-4";                              // 18: no line feed at the end
  ScratchFile file(content);
  // Each list starts with one entry to show that the reader appends and does not clear what the
  // caller already has. The three lists stay parallel: index 1 is DASHED in all of them.
  std::vector<CString> names{u"kept"};
  std::vector<CString> descriptions{u"kept"};
  std::vector<CString> definitions{u"kept"};
  ASSERT_TRUE(Kv::GetLinetypeFileContent(file.name, names, descriptions, definitions));
  EXPECT_EQ(names, (std::vector<CString>{u"kept", u"DASHED", u"BORDER", u"SHORT", u"LONG", u"NUL"}));
  ASSERT_EQ(descriptions.size(), 6u);
  EXPECT_EQ(descriptions[1], CString(u"Dashed __ __"));
  // A header without a comma still makes an entry, with an empty description, so the descriptions
  // do not shift against the names.
  EXPECT_EQ(descriptions[2], CString());
  EXPECT_EQ(descriptions[3], CString(u"s"));
  EXPECT_EQ(descriptions[4], CString(std::u16string(2047 - 6, u'x').c_str()));
  EXPECT_EQ(descriptions[5], CString(u"d"));
  EXPECT_EQ(definitions,
            (std::vector<CString>{u"kept", u".5,-.25", u".5,-.25,.5,-.25,0,-.25", u"2,-2", u"3,-3", u"4,-4"}));

  // The same file read through the open-file form tells which lines it did not take.
  FILE* f = afx::wfopen(file.name, "rb");
  ASSERT_NE(f, nullptr);
  std::vector<CString> n, d, e;
  std::vector<KvLinetypeFileProblem> problems;
  // The caller opens and closes the file in this form. Passing the problem list is what makes the
  // refused lines visible, as the form above answers just true or false.
  KvReadLinetypeFile(f, n, d, e, &problems);
  std::fclose(f);
  std::vector<int> lines;
  for (const KvLinetypeFileProblem& problem : problems) {
    lines.push_back(problem.line);
  }
  EXPECT_EQ(lines, (std::vector<int>{7, 8, 10, 14, 17}));
}

TEST_F(LinetypeFileTest, UnreadableOrEmptyFiles) {
  std::vector<CString> names{u"kept"};
  std::vector<CString> descriptions;
  std::vector<CString> definitions;
  EXPECT_FALSE(Kv::GetLinetypeFileContent(u"/no/such/folder/none.lin", names, descriptions, definitions));
  // A file that cannot be opened leaves the caller's list as it was.
  EXPECT_EQ(names.size(), 1u);
  ScratchFile onlyHeaders("*A,a\n*B,b\n;;\n");
  // Two headers with no definition line give no entry, and the result is false just as for a
  // missing file, so a caller cannot tell the two apart by the return value.
  EXPECT_FALSE(Kv::GetLinetypeFileContent(onlyHeaders.name, names, descriptions, definitions));
  EXPECT_TRUE(definitions.empty());
  ScratchFile empty("");
  EXPECT_FALSE(Kv::GetLinetypeFileContent(empty.name, names, descriptions, definitions));
  // The line reader itself: nothing for a null file or buffer.
  char buffer[kKvTextFileLineMax + 1];
  EXPECT_FALSE(KvReadTextFileLine(nullptr, buffer));
}

// --- The definition parser ----------------------------------------------------------------------

TEST_F(LinetypeFileTest, PlainDefinitions) {
  struct Case {
    const XCHAR* definition;
    std::vector<double> dashes;  // empty: no record
  } const cases[] = {
      {u".5,-.25", {0.5, -0.25}},
      {u"12,,-3", {12, -3}},
      {u" 1.5 , -2e-1 ,+3", {1.5, -0.2, 3}},
      {u"A", {1e-10}},  // a letter left in by a caller: a dot
      {u"0,-.5x", {1e-10, -0.5}},
      {u"", {}},
      {u",,,", {}},
      {u"1e400,-1", {}},  // beyond any drawing: invalid
      {u"nan,-1", {}},
      {u"1,inf", {}},
      {u"1,-100000001", {}},
      {u"100000000,-1", {1e8, -1}},
  };
  KcDbDatabase db;
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.definition));
    // Commas separate the fields, and an empty field is skipped: "12,,-3" gives two dashes, while
    // ",,," leaves nothing and gives no record. A field that reads as 0 becomes a dot of 1e-10,
    // and trailing letters after a number are dropped, as in "-.5x". Lengths are accepted up to
    // 1e8 in size, that limit included; one invalid field refuses the whole definition.
    std::unique_ptr<KcDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(c.definition, &db));
    if (c.dashes.empty()) {
      EXPECT_EQ(record, nullptr);
      continue;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(lengths(*record), c.dashes);
    EXPECT_EQ(record->patternLength(), 1.0);
    EXPECT_FALSE(record->isScaledToFit());
    // The parser only builds the record and does not add it to the database, so it has no object
    // id and the unique_ptr may delete it.
    EXPECT_TRUE(record->objectId().isNull());
  }
}

TEST_F(LinetypeFileTest, TextElements) {
  KcDbDatabase db;
  const KcDbObjectId standard = textStyleId(db, u"Standard");
  // The bracket applies to the number before it. Here -.2 at index 1 becomes the text element, and
  // the next -.2 is a plain gap at index 2, so three numbers and one bracket give three elements.
  std::unique_ptr<KcDbLinetypeTableRecord> record(
      Kv::CreateLinetypeRecord(u".5,-.2,[\"HW\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.2", &db));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(lengths(*record), (std::vector<double>{0.5, -0.2, -0.2}));
  EXPECT_EQ(kindAt(*record, 0), KcDbLinetypeDashElement::kDash);
  EXPECT_EQ(kindAt(*record, 1), KcDbLinetypeDashElement::kText);
  EXPECT_EQ(kindAt(*record, 2), KcDbLinetypeDashElement::kDash);
  const XCHAR* text = nullptr;
  ASSERT_EQ(record->textAt(1, text), Kcad::eOk);
  EXPECT_EQ(CString(text), CString(u"HW"));
  EXPECT_EQ(record->shapeStyleAt(1), standard);  // found ignoring case
  EXPECT_EQ(record->shapeScaleAt(1), 0.1);
  EXPECT_EQ(record->shapeRotationAt(1), 0.0);
  EXPECT_EQ(record->shapeOffsetAt(1), KcGeVector2d(-0.1, -0.05));
  EXPECT_FALSE(record->shapeIsUcsOrientedAt(1));

  struct Case {
    const XCHAR* definition;
    int count;      // -1: no record
    int textIndex;  // -1: none
    const XCHAR* text;
    double rotation;
  } const cases[] = {
      {u"[\"T\",STANDARD],1", 2, 0, u"T", 0.0},          // a bracket first stands alone, length 0
      {u"1,[\"T\",STANDARD,S=2]", 1, -1, nullptr, 0.0},  // a bracket that ends the definition is lost
      {u"1,[\"T\",STANDARD,A=90],-1", 2, 0, u"T", std::numbers::pi / 2},
      {u"1,[\"T\",NOSTYLE,r=-45,u=1],-1", 2, 0, u"T", -std::numbers::pi / 4},
      {u"1,[\"T\",STANDARD,s=1],,-1", -1, -1, nullptr, 0.0},  // ",," hides the closing bracket
      {u"1,[\"温度\",STANDARD,s=1],-1", 2, 0, u"温度", 0.0},
      {u"1,[\"T\",STANDARD,S=2] ,-1", -1, -1, nullptr, 0.0},  // a blank after "]": "-1" is a parameter
      {u"1,[\"T\",STANDARD,Q=2],-1", -1, -1, nullptr, 0.0},
      {u"1,[\"T\",STANDARD,S=1e300],-1", -1, -1, nullptr, 0.0},
  };
  for (const Case& c : cases) {
    // Failed rows are told apart by their definition, in which narrow() shows characters beyond
    // ASCII as "?".
    SCOPED_TRACE(narrow(c.definition));
    std::unique_ptr<KcDbLinetypeTableRecord> parsed(Kv::CreateLinetypeRecord(c.definition, &db));
    if (c.count < 0) {
      EXPECT_EQ(parsed, nullptr);
      continue;
    }
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->numDashes(), c.count);
    for (int i = 0; i < c.count; ++i) {
      const XCHAR* got = nullptr;
      const bool isText = parsed->textAt(i, got) == Kcad::eOk;
      // Checks in both directions: the expected index must hold a text, and the other elements
      // must not. With a textIndex of -1, no element may have one.
      EXPECT_EQ(isText, i == c.textIndex) << i;
      if (isText) {
        EXPECT_EQ(CString(got), CString(c.text));
        // Angles are written in degrees and stored in radians: A=90 must give pi/2 and r=-45 must
        // give -pi/4. The tolerance allows for rounding in that conversion.
        EXPECT_NEAR(parsed->shapeRotationAt(i), c.rotation, 1e-15);
        // An unknown style name does not refuse the definition; the text element is made with a
        // null style. The NOSTYLE row is the one that expects this.
        EXPECT_EQ(parsed->shapeStyleAt(i).isNull(), CString(c.definition).Find(u"NOSTYLE") >= 0);
      }
    }
  }
}

TEST_F(LinetypeFileTest, ShapeElementsFindOrMakeTheirShapeStyle) {
  FakeShapeFiles shapes;
  ShapeFilesScope scope(&shapes);
  KcDbDatabase db;
  const KcDbObjectId linetypeShapes = textStyleId(db, u"TarvoLinetypeShp");
  const int styles = textStyleCount(db);
  // Clears whatever was counted while the database was built, so the checks below see just the
  // loads the parser asks for.
  shapes.loads = 0;

  // The drawing's own style of "ltypeshp.shx" serves, whatever the case of the name.
  std::unique_ptr<KcDbLinetypeTableRecord> record(
      Kv::CreateLinetypeRecord(u".25,-.1,[CIRC1,LTYPESHP.SHX,x=-.1,s=.1],-.1,1", &db));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(lengths(*record), (std::vector<double>{0.25, -0.1, -0.1, 1}));
  EXPECT_EQ(kindAt(*record, 1), KcDbLinetypeDashElement::kShape);
  EXPECT_EQ(record->shapeNumberAt(1), 133);
  EXPECT_EQ(record->shapeStyleAt(1), linetypeShapes);
  EXPECT_EQ(record->shapeOffsetAt(1), KcGeVector2d(-0.1, 0.0));
  EXPECT_EQ(record->shapeScaleAt(1), 0.1);
  // The new drawing already has a shape style for this file, so the parser neither loads anything
  // nor adds a style.
  EXPECT_EQ(shapes.loads, 0);
  EXPECT_EQ(textStyleCount(db), styles);

  // Another file is loaded once and gets a shape style of its own, found again the next time.
  std::unique_ptr<KcDbLinetypeTableRecord> first(Kv::CreateLinetypeRecord(u"1,[BOX,other.shx],-1", &db));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->shapeNumberAt(0), 132);
  const KcDbObjectId otherStyle = first->shapeStyleAt(0);
  ASSERT_FALSE(otherStyle.isNull());
  EXPECT_NE(otherStyle, linetypeShapes);
  EXPECT_EQ(textStyleCount(db), styles + 1);
  {
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(otherStyle, KcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    // The style made on the way must be marked as a shape file and carry the file name, since that
    // is how the next definition finds it again.
    EXPECT_TRUE(style->isShapeFile());
    const XCHAR* fileName = nullptr;
    style->fileName(fileName);
    EXPECT_EQ(CString(fileName), CString(u"other.shx"));
  }
  std::unique_ptr<KcDbLinetypeTableRecord> second(Kv::CreateLinetypeRecord(u"1,[BOX,Other.shx],-1", &db));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->shapeStyleAt(0), otherStyle);
  // Still 1 after two definitions: the second one, spelled "Other.shx", found the style made by
  // the first and did not ask for the file again. The count has to be read before the missing file
  // below is tried.
  EXPECT_EQ(shapes.loads, 1);
  EXPECT_EQ(textStyleCount(db), styles + 1);

  // A file that does not load: a diagnostic, and the element stays a plain dash.
  afx::test::DebugCapture debug;
  std::unique_ptr<KcDbLinetypeTableRecord> missing(Kv::CreateLinetypeRecord(u"1,[CIRC1,missing.shx],-1", &db));
  ASSERT_NE(missing, nullptr);
  // The failed load costs just the shape. The definition is still accepted, and its first element
  // keeps the length 1.
  EXPECT_EQ(lengths(*missing), (std::vector<double>{1, -1}));
  EXPECT_EQ(kindAt(*missing, 0), KcDbLinetypeDashElement::kDash);
  EXPECT_TRUE(debug.contains(u"加载shx文件:missing.shx失败"));
  EXPECT_EQ(textStyleCount(db), styles + 1);
}

TEST_F(LinetypeFileTest, LongDefinitionsAreCut) {
  std::u16string text;
  // 1500 times "1," makes 3000 characters, well beyond the 2048 that are read. The cut falls after
  // a comma, so no number is split.
  for (int i = 0; i < 1500; ++i) {
    text += u"1,";
  }
  std::unique_ptr<KcDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(text.c_str(), nullptr));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->numDashes(), 1024);  // 2,048 characters of "1,"
  // Without a database a text element keeps no style.
  std::unique_ptr<KcDbLinetypeTableRecord> noDatabase(Kv::CreateLinetypeRecord(u"1,[\"T\",STANDARD],-1", nullptr));
  ASSERT_NE(noDatabase, nullptr);
  EXPECT_TRUE(noDatabase->shapeStyleAt(0).isNull());
}

// --- Loading one linetype into a database --------------------------------------------------------

TEST_F(LinetypeFileTest, DatabaseLoadsOneLinetypeFromAFile) {
  // The second entry is well formed for the file reader but has the unknown parameter Q, so it is
  // refused later, by the definition parser.
  ScratchFile file(
      "*WAVE,Wave line --W--\n"
      "A,1,-.5,[\"W\",STANDARD,S=.2],-.5\n"
      "*BROKEN,refused\n"
      "A,1,[\"W\",STANDARD,Q=1],-1\n");
  KcDbDatabase db;
  // The lower-case name finds the entry "WAVE" in the file, so the search there ignores case.
  EXPECT_EQ(db.loadLineTypeFile(u"wave", file.name.GetString()), Kcad::eOk);
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  KcDbLinetypeTableRecord* wave = nullptr;
  ASSERT_EQ(table->getAt(u"WAVE", wave, KcDb::kForRead), Kcad::eOk);
  table->close();
  CString name;
  wave->getNameEx(name);
  EXPECT_EQ(name, CString(u"wave"));  // as the caller wrote it
  CString comments;
  wave->commentsEx(comments);
  EXPECT_EQ(comments, CString(u"Wave line --W--"));
  EXPECT_EQ(lengths(*wave), (std::vector<double>{1, -0.5, -0.5}));
  const XCHAR* text = nullptr;
  ASSERT_EQ(wave->textAt(1, text), Kcad::eOk);
  EXPECT_EQ(CString(text), CString(u"W"));
  EXPECT_EQ(wave->shapeStyleAt(1), textStyleId(db, u"Standard"));
  // The table and the record are both closed by now, so this test holds nothing open while the
  // loads below run.
  wave->close();

  struct Case {
    const XCHAR* name;
    const XCHAR* file;
  } const refused[] = {
      {u"WAVE", file.name.GetString()},    // already there: not replaced
      {u"DASHED", file.name.GetString()},  // not in the file (though in the drawing)
      {u"BROKEN", file.name.GetString()},  // an invalid definition
      {u"WAVE", u"/no/such/file.lin"},    {u"", file.name.GetString()}, {nullptr, nullptr},
  };
  // Unlike the parser, which returns a null record, the database answers each of these cases with
  // the same code, whether the cause lies in the name, the file or the definition.
  for (const Case& c : refused) {
    EXPECT_EQ(db.loadLineTypeFile(c.name, c.file), Kcad::eNothingDone) << (c.name ? narrow(c.name) : "null");
  }
}

}  // namespace
