// Text style records: defaults, the setters' checks and the record with the typeface options.
#include "SymbolTableTestKit.h"

#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"
#include "tests/support/KvTestPaths.h"

#include <string>

namespace {

using sttest::narrow;

// Checks text style records on their own and inside a symbol table. Three of the tests build
// records directly: one pins the defaults and what each setter refuses, one loads real SHX files
// from a scratch folder, and one files a full record into another. Only the last test goes through
// the fixture's table, where it adds, looks up and iterates records.
class TextStyleTableTest : public sttest::TableFixture<KcDbTextStyleTable> {};

TEST_F(TextStyleTableTest, NewStyleDefaultsAndChecks) {
  KcDbTextStyleTableRecord style;
  EXPECT_EQ(style.textSize(), 1.0);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.priorSize(), 1.0);
  EXPECT_FALSE(style.isShapeFile());
  EXPECT_FALSE(style.isVertical());
  const XCHAR* name = nullptr;
  style.fileName(name);
  EXPECT_EQ(narrow(name), "");
  style.bigFontFileName(name);
  EXPECT_EQ(narrow(name), "");
  // The out-parameters start with values that differ from the expected ones, so the checks below
  // show that _font writes all five itself.
  const XCHAR* typeface = u"stale";
  bool bold = true;
  bool italic = true;
  std::int32_t charset = 1;
  std::int32_t pitch = 1;
  EXPECT_EQ(style._font(typeface, bold, italic, charset, pitch), Kcad::eOk);
  EXPECT_EQ(typeface, nullptr);
  EXPECT_FALSE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 0);
  EXPECT_EQ(pitch, 0);

  // A refused size leaves the field alone: after -2.5 it still reads the default 1.0. Zero is the
  // lowest size accepted.
  EXPECT_EQ(style.setTextSize(-2.5), Kcad::eInvalidInput);
  EXPECT_EQ(style.textSize(), 1.0);
  EXPECT_EQ(style.setTextSize(0.0), Kcad::eOk);
  EXPECT_EQ(style.textSize(), 0.0);
  EXPECT_EQ(style.setPriorSize(-1.0), Kcad::eInvalidInput);
  EXPECT_EQ(style.priorSize(), 1.0);
  EXPECT_EQ(style.setXScale(-0.5), Kcad::eOk);  // unchecked
  EXPECT_EQ(style.xScale(), -0.5);
  EXPECT_EQ(style.setFileName(u""), Kcad::eInvalidInput);
  EXPECT_EQ(style.setFileName(nullptr), Kcad::eInvalidInput);
  EXPECT_EQ(style.setFileName(u"txt.shx"), Kcad::eOk);
  // With a non-const pointer, fileName hands out a copy that the caller has to free. The const
  // overload used above lends a string that is not freed.
  XCHAR* copy = nullptr;
  style.fileName(copy);
  EXPECT_EQ(narrow(copy), "txt.shx");
  Kv::kcutDelString(copy);
}

// The big font name is taken only for a file the font manager loads as a big font.
TEST_F(TextStyleTableTest, BigFontNameMustNameABigFont) {
  const kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvBigFontName"));
  Kv::ShxFilesManager()->Reset();
  Kv::SetShxFileDir(folder.path());
  ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(folder.file(u"plain.shx")));
  KvShxTestFontWriter big(KvShxTestFontWriter::kBigFont);
  big.SetFont("big", 10, 2, 0, 12);
  big.AddEscapeRange(0xB0, 0xF7);
  // The lead byte of 0xCEC4 is 0xCE, which lies inside the escape range 0xB0 to 0xF7 added above,
  // so the code counts as a two-byte character.
  big.AddShape(0xCEC4, "wen", {0x02, 0xC0});
  ASSERT_TRUE(big.Write(folder.file(u"big.shx")));

  struct Case {
    const XCHAR* name;
    Kcad::ErrorStatus status;
    const char* stored;  // the field afterwards
  } const cases[] = {
      {u"big", Kcad::eOk, "big"},
      {u"plain", Kcad::eNothingDone, "big"},  // a text font is no big font
      {u"missing", Kcad::eNothingDone, "big"},
      {u"big.shx", Kcad::eOk, "big.shx"},
      {u"", Kcad::eOk, ""},
      {nullptr, Kcad::eOk, ""},
  };
  // One record serves all rows, so their order matters: "plain" and "missing" must leave the "big"
  // stored by the first row. A name is kept as given, with or without its extension, and an empty
  // or null name clears the field.
  KcDbTextStyleTableRecord style;
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    EXPECT_EQ(style.setBigFontFileName(c.name), c.status);
    const XCHAR* name = nullptr;
    style.bigFontFileName(name);
    EXPECT_EQ(narrow(name), c.stored);
  }
  Kv::ShxFilesManager()->Reset();
}

TEST_F(TextStyleTableTest, RecordKeepsEveryField) {
  // Each value set here differs from a new record's default, so a field that the filer drops would
  // show up in the copy.
  KcDbTextStyleTableRecord source;
  source.setName(u"Notes");
  source.setIsShapeFile(true);
  source.setIsVertical(true);
  source.setTextSize(2.5);
  source.setXScale(0.8);
  source.setObliquingAngle(0.2);
  source.setFlagBits(0x86);
  source.setPriorSize(3.5);
  source.setFileName(u"simplex.shx");
  source.setFont(u"Arial", true, true, 134, 34);

  KcDbTextStyleTableRecord copy;
  sttest::fileThrough(&source, &copy, KcDb::kCopyFiler);
  CString name;
  copy.getNameEx(name);
  EXPECT_EQ(narrow(name), "Notes");
  EXPECT_TRUE(copy.isShapeFile());
  EXPECT_TRUE(copy.isVertical());
  EXPECT_EQ(copy.textSize(), 2.5);
  EXPECT_EQ(copy.xScale(), 0.8);
  EXPECT_EQ(copy.obliquingAngle(), 0.2);
  EXPECT_EQ(copy.flagBits(), 0x86);
  EXPECT_EQ(copy.priorSize(), 3.5);
  const XCHAR* file = nullptr;
  copy.fileName(file);
  EXPECT_EQ(narrow(file), "simplex.shx");
  XCHAR* typeface = nullptr;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitch = 0;
  ASSERT_EQ(copy.font(typeface, bold, italic, charset, pitch), Kcad::eOk);
  EXPECT_EQ(narrow(typeface), "Arial");
  Kv::kcutDelString(typeface);
  EXPECT_TRUE(bold);
  EXPECT_TRUE(italic);
  EXPECT_EQ(charset, 134);
  EXPECT_EQ(pitch, 34);
}

TEST_F(TextStyleTableTest, TypedTableFindsStyles) {
  const KcDbObjectId id = addRecord<KcDbTextStyleTableRecord>(u"Standard");
  // Names are compared without regard to case, so "standard" collides with "Standard". The refused
  // add leaves a single record in the table, which the iterator checks below rely on.
  addRecord<KcDbTextStyleTableRecord>(u"standard", Kcad::eDuplicateKey);
  KcDbTextStyleTableRecord* style = nullptr;
  ASSERT_EQ(table()->getAt(u"STANDARD", style, KcDb::kForRead), Kcad::eOk);
  EXPECT_EQ(style->objectId(), id);
  style->close();
  KcDbTextStyleTableIterator* iterator = nullptr;
  ASSERT_EQ(table()->newIterator(iterator), Kcad::eOk);
  ASSERT_EQ(iterator->getRecord(style), Kcad::eOk);
  EXPECT_EQ(style->objectId(), id);
  style->close();
  iterator->step();
  EXPECT_EQ(iterator->getRecord(style), Kcad::eIteratorDone);
  delete iterator;
}

}  // namespace
