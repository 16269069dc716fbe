// Dimension styles: the defaults of a new style, the accessors by group code with their conversions,
// the arrowhead names, seeding from the header variables, the record through every filer, and the
// table's add and iterator.
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableIterator.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbDimStyleTableRecordImp.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvDabebaseSystemVariable.h"

#include "tests/drawing/database/SymbolTableTestKit.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

class DimStyleTableTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object exists. Since m_db is a member built anew for each
  // test, the classes are registered before any database is constructed.
  static void SetUpTestSuite() { sttest::registerSymbolTableClasses(); }
  KcDbDatabase m_db;
};

//! Every value of a record that is filed, as text, so two records compare in one step.
std::string snapshot(const KcDbDimStyleTableRecord& r) {
  std::string out;
  auto add = [&out](const char* name, double value) {
    out += name;
    out += '=';
    // std::to_string keeps six decimals, so 2.75 under code 40 becomes "40=2.750000;" and two
    // values closer than that compare as equal. The tests use values that stay distinct at this
    // precision.
    out += std::to_string(value);
    out += ';';
  };
  for (int code :
       {71,  72,  73,  74,  75,  76,  77,  78,  79,  90,  170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 270, 271,
        272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 371, 372}) {
    add(std::to_string(code).c_str(), r.GetDimVarInt(code));
  }
  for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141, 142, 143, 144, 145, 146, 147, 148}) {
    add(std::to_string(code).c_str(), r.GetDimVarDouble(code));
  }
  for (int code : {340, 341, 342, 343, 344, 345, 346, 347}) {
    // Ids are compared by their numeric value, so both records must refer to objects of the same
    // database session.
    add(std::to_string(code).c_str(), static_cast<double>(r.GetDimVarObjectId(code).asOldId()));
  }
  // The arrowhead names come from their getters rather than from GetDimVarString, because code 341
  // reads back empty even when the leader arrowhead has a name. The style's own name is not part
  // of the snapshot; callers check it themselves.
  for (const XCHAR* text :
       {r.dimpost(), r.dimapost(), r.getDimblk(), r.getDimblk1(), r.getDimblk2(), r.getDimldrblk()}) {
    out += sttest::narrow(text);
    out += ';';
  }
  return out;
}

//! The items a record files out, one line each ("kind value"), so that the order and kinds of the
//! stored form can be held against drawings written by earlier builds.
class ItemLog : public KcDbDwgFiler {
 public:
  // The base is told it is a file filer of the given version, which is what lets a record choose
  // the items it writes for that version.
  explicit ItemLog(std::int32_t version)
      : KcDbDwgFiler(KcDb::kFileFiler, static_cast<KcDb::KcDbKvEntityVersion>(version)) {}
  std::string text;

  // The write overrides add a line of text and do not call the base, so nothing they receive is
  // stored and the log cannot be read back like the other filers.
  Kcad::ErrorStatus writeInt32(std::int32_t value) override { return line("i", std::to_string(value)); }
  Kcad::ErrorStatus writeDouble(double value) override {
    std::ostringstream out;
    // Seventeen significant digits identify a double exactly, so the smallest change in a filed
    // value changes the line. A value such as 0.75 still prints short.
    out.precision(17);
    out << value;
    return line("d", out.str());
  }
  // A null string is logged as an empty one, so both give the same "s " line.
  Kcad::ErrorStatus writeString(const XCHAR* value) override { return line("s", sttest::narrow(value ? value : u"")); }
  Kcad::ErrorStatus writeHardPointerId(const KcDbHardPointerId& value) override {
    // The number of an id depends on the database that made it, so only null or not null goes into
    // the log; otherwise the text could not be held against a fixed file.
    return line("h", value.isNull() ? "null" : "id");
  }
  Kcad::ErrorStatus writeColor(const KcCmColor& value) override {
    return line("c", std::to_string(value.colorIndex()));
  }

 private:
  Kcad::ErrorStatus line(const char* kind, const std::string& value) {
    text += std::string(kind) + " " + value + "\n";
    return Kcad::eOk;
  }
};

// A file that cannot be opened gives an empty string, not an error, so the comparison fails with
// the whole actual text shown. Binary mode leaves line ends as stored, and the log writes a bare
// newline after each item.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST_F(DimStyleTableTest, NewStyleHoldsTheDefaults) {
  KcDbDimStyleTableRecord r;
  EXPECT_EQ(r.dimadec(), 0);
  EXPECT_FALSE(r.dimalt());
  EXPECT_EQ(r.dimaltd(), 2);
  EXPECT_DOUBLE_EQ(r.dimaltf(), 25.4);
  EXPECT_DOUBLE_EQ(r.dimasz(), 0.18);
  EXPECT_EQ(r.dimatfit(), 3);
  EXPECT_DOUBLE_EQ(r.dimcen(), 0.09);
  EXPECT_EQ(r.dimdec(), 4);
  EXPECT_DOUBLE_EQ(r.dimdli(), 0.38);
  EXPECT_EQ(r.dimdsep(), u',');
  EXPECT_DOUBLE_EQ(r.dimexo(), 0.0625);
  EXPECT_EQ(r.dimlunit(), 2);
  EXPECT_EQ(r.dimtad(), 1);
  EXPECT_TRUE(r.dimtofl());
  EXPECT_TRUE(r.dimtoh());
  EXPECT_EQ(r.dimtolj(), 1);
  EXPECT_DOUBLE_EQ(r.dimfxl(), 1.0);
  EXPECT_EQ(r.dimfit(), 3);
  EXPECT_EQ(r.dimunit(), 2);
  // The text style stays null until the record is seeded from a database or passed to the table's
  // add, which fills it in.
  EXPECT_TRUE(r.dimtxsty().isNull());
  for (const KcCmColor& color : {r.dimclrd(), r.dimclre(), r.dimclrt()}) {
    EXPECT_EQ(color.colorIndex(), 256);
  }
}

TEST_F(DimStyleTableTest, AccessorsByGroupCode) {
  KcDbDimStyleTableRecord r;
  // Every named setter is reachable by its code.
  r.setDimasz(2.5);
  EXPECT_DOUBLE_EQ(r.GetDimVarDouble(41), 2.5);
  r.setDimarcsym(2);
  EXPECT_EQ(r.GetDimVarInt(90), 2);
  EXPECT_EQ(r.GetDimVarInt(91), 0);
  r.setDimlwd(30);
  EXPECT_EQ(r.GetDimVarInt(371), 30);

  // The cases run in order on one record, so each starts from what the previous one left. For the
  // separator, 0x1002E loses its high half and 0x2E is left, the full stop. Setting an unserved
  // code is ignored and reading it gives 0.
  struct IntCase {
    int code;
    std::int32_t value;
    std::int32_t readBack;
  } const ints[] = {
      {173, 2, 0},                                       // a flag is on only for 1
      {173, 1, 1},          {170, 5, 0},                 // DIMALT too when set by code
      {278, 0x1002E, 0x2E},                              // the separator keeps its low 16 bits
      {176, 0, 0},                                       // by block
      {176, 256, 256},                                   // by layer
      {176, 1, 1},          {271, -7, -7}, {999, 5, 0},  // not served
  };
  for (const IntCase& c : ints) {
    r.SetDimVarInt(c.code, c.value);
    EXPECT_EQ(r.GetDimVarInt(c.code), c.readBack) << c.code;
  }
  // Index 300 is no colour index: the RGB of entry 0 with the RGB method.
  r.SetDimVarInt(176, 300);
  EXPECT_EQ(r.dimclrd().colorMethod(), KcCmColor::kByColor);
  KcCmColor entryZero;
  // 0xFFFF is past the index range as well, so both colours are expected to end up with the same
  // colour method.
  entryZero.setColorIndex(0xFFFF);
  EXPECT_EQ(r.dimclrd().colorMethod(), entryZero.colorMethod());

  r.SetDimVarDouble(140, 3.5);
  EXPECT_DOUBLE_EQ(r.dimtxt(), 3.5);
  r.SetDimVarDouble(150, 9.0);
  EXPECT_DOUBLE_EQ(r.GetDimVarDouble(150), 0.0);
  // The layer table's id serves only as a handy non-null id; the accessor does not check what kind
  // of object it names. The same trick is used for arrowheads and text styles in later tests.
  r.SetDimVarObjectId(345, m_db.layerTableId());
  EXPECT_EQ(r.dimltype(), m_db.layerTableId());
  EXPECT_TRUE(r.GetDimVarObjectId(348).isNull());
  r.SetDimVarString(3, u"<> mm");
  r.SetDimVarString(4, u"[]");
  EXPECT_EQ(r.GetDimVarString(3), CString(u"<> mm"));
  EXPECT_EQ(CString(r.dimapost()), CString(u"[]"));
  EXPECT_TRUE(r.GetDimVarString(5).IsEmpty());
}

TEST_F(DimStyleTableTest, ArrowheadNamesByCode) {
  KcDbDimStyleTableRecord r;
  // Ids are put in place first so that the steps below can show which of them a name setter clears
  // and which it leaves.
  r.setDimblk(m_db.layerTableId());
  r.setDimblk2(m_db.linetypeTableId());
  // Code 342 sets the shared arrowhead: the name appears for all three getters, the shared id is
  // cleared, the second arrowhead's id stays, and separate arrowheads remain off.
  r.SetDimVarString(342, u"_DOT");
  EXPECT_EQ(CString(r.getDimblk()), CString(u"_DOT"));
  EXPECT_EQ(CString(r.getDimblk1()), CString(u"_DOT"));
  EXPECT_EQ(CString(r.getDimblk2()), CString(u"_DOT"));
  EXPECT_TRUE(r.dimblk().isNull());
  EXPECT_EQ(r.dimblk2(), m_db.linetypeTableId());
  EXPECT_FALSE(r.dimsah());

  // Code 343 switches to separate arrowheads. That drops the shared name and the second
  // arrowhead's name and id, so only the first one is left with a value.
  r.SetDimVarString(343, u"_OPEN");
  EXPECT_TRUE(r.dimsah());
  EXPECT_EQ(CString(r.getDimblk1()), CString(u"_OPEN"));
  EXPECT_TRUE(CString(r.getDimblk()).IsEmpty());
  EXPECT_TRUE(CString(r.getDimblk2()).IsEmpty());
  EXPECT_TRUE(r.dimblk2().isNull());

  // With separate arrowheads already on, setting the second name keeps the first, unlike the
  // switch above.
  r.SetDimVarString(344, u"_SMALL");
  EXPECT_EQ(CString(r.getDimblk1()), CString(u"_OPEN"));
  EXPECT_EQ(r.GetDimVarString(344), CString(u"_SMALL"));
  EXPECT_TRUE(r.dimsah());

  r.setDimldrblk(u"_NONE");
  EXPECT_TRUE(r.GetDimVarString(341).IsEmpty());
  EXPECT_EQ(CString(r.getDimldrblk()), CString(u"_NONE"));
}

TEST_F(DimStyleTableTest, StandardStyleOfANewDatabaseComesFromTheHeaderVariables) {
  // The default drawing's Standard style holds what the header variables held.
  KvDabebaseSystemVariable* variables = m_db.GetImp()->SysVar();
  KcDbObjectPointer<KcDbDimStyleTableRecord> standard(m_db.dimstyle(), KcDb::kForRead);
  ASSERT_EQ(standard.openStatus(), Kcad::eOk);
  CString name;
  standard->getNameEx(name);
  EXPECT_EQ(name, CString(u"Standard"));
  struct RealCase {
    const XCHAR* variable;
    int code;
  } const reals[] = {{u"DIMASZ", 41}, {u"DIMTXT", 140}, {u"DIMSCALE", 40},
                     {u"DIMEXE", 44}, {u"DIMGAP", 147}, {u"DIMALTF", 143}};
  for (const RealCase& c : reals) {
    // The start value of -1 would show up in the comparison if GetSysVar reported success without
    // writing a value.
    double value = -1.0;
    ASSERT_TRUE(variables->GetSysVar(c.variable, value)) << sttest::narrow(c.variable);
    EXPECT_DOUBLE_EQ(standard->GetDimVarDouble(c.code), value) << sttest::narrow(c.variable);
  }
  struct IntCase {
    const XCHAR* variable;
    int code;
  } const ints[] = {{u"DIMDEC", 271}, {u"DIMTAD", 77}, {u"DIMLUNIT", 277}, {u"DIMZIN", 78}, {u"DIMATFIT", 289}};
  for (const IntCase& c : ints) {
    std::int32_t value = -1;
    ASSERT_TRUE(variables->GetSysVar(c.variable, value)) << sttest::narrow(c.variable);
    EXPECT_EQ(standard->GetDimVarInt(c.code), value) << sttest::narrow(c.variable);
  }
  // The text style and linetypes name the default drawing's records.
  EXPECT_EQ(standard->dimtxsty(), m_db.textstyle());
  KcDbObjectId continuous;
  {
    // The table is handed out open and is closed by hand once the id is known; the id stays usable
    // after that.
    KcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(m_db.getSymbolTable(linetypes), Kcad::eOk);
    ASSERT_EQ(linetypes->getAt(u"Continuous", continuous), Kcad::eOk);
    linetypes->close();
  }
  EXPECT_EQ(standard->dimltype(), continuous);
  EXPECT_EQ(standard->dimltex1(), continuous);
  EXPECT_EQ(standard->dimltex2(), continuous);
  EXPECT_EQ(standard->dimfit(), 3);
  EXPECT_EQ(standard->dimunit(), 2);
  // The header table holds DIMFXL as a length.
  EXPECT_DOUBLE_EQ(standard->dimfxl(), 1.0);

  // Seeding a record again follows later changes of the variables, colours by index.
  ASSERT_TRUE(variables->SetSysVar(u"DIMASZ", 7.0));
  ASSERT_TRUE(variables->SetSysVar(u"DIMCLRD", 0));
  ASSERT_TRUE(variables->SetSysVar(u"DIMCLRE", 3));
  ASSERT_TRUE(variables->SetSysVar(u"DIMFXL", 0.75));
  // A separate record is seeded, so the open Standard style is left as it was. It belongs to no
  // database, which is why ReadSysVar is given one. Colour index 0 must come through as 0, not as
  // the default of 256.
  KcDbDimStyleTableRecord seeded;
  seeded.ReadSysVar(&m_db);
  EXPECT_DOUBLE_EQ(seeded.dimasz(), 7.0);
  EXPECT_DOUBLE_EQ(seeded.dimfxl(), 0.75);
  EXPECT_EQ(seeded.dimclrd().colorIndex(), 0);
  EXPECT_EQ(seeded.dimclre().colorIndex(), 3);
}

TEST_F(DimStyleTableTest, RecordSurvivesEveryFilerKind) {
  KcDbDimStyleTableRecord source;
  source.setName(u"Iso");
  source.setDimalt(true);
  source.setDimasz(0.25);
  source.setDimtxt(3.5);
  source.setDimdec(2);
  source.setDimdsep(u'.');
  source.setDimpost(u"<> mm");
  source.setDimapost(u"[]");
  source.setDimtxsty(m_db.textStyleTableId());
  source.setDimblk1(m_db.layerTableId());
  source.setDimfxlon(true);
  source.setDimfxl(2.75);
  source.setDimltype(m_db.linetypeTableId());
  source.setDimlwe(50);
  source.setDimarcsym(1);
  source.setDimblk(u"_DOT");
  source.setDimldrblk(u"_NONE");
  source.setDimfit(1);
  source.setDimunit(6);
  KcCmColor red;
  red.setColorIndex(1);
  source.setDimclrt(red);
  // Taken once before any filing, so every copy is held against the same text.
  const std::string expected = snapshot(source);

  for (KcDb::FilerType type :
       {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kDeepCloneFiler, KcDb::kCustomEntityFiler,
        KcDb::kControlCloneFiler, KcDb::kDataArchiveFiler, KcDb::kIdStatisticFiler}) {
    // A new record for each filer starts from the defaults, so a value one filer loses cannot be
    // hidden by what an earlier pass read.
    KcDbDimStyleTableRecord copy;
    sttest::fileThrough(&source, &copy, type);
    EXPECT_EQ(snapshot(copy), expected) << type;
    CString name;
    copy.getNameEx(name);
    EXPECT_EQ(name, CString(u"Iso"));
  }
  KcDbDwgCopyFiler copyFiler;
  KcDbDeepCloneFiler cloneFiler;
  KcDbUndoFiler undoFiler;
  for (KcDbDwgFiler* filer : {static_cast<KcDbDwgFiler*>(&copyFiler), static_cast<KcDbDwgFiler*>(&cloneFiler),
                              static_cast<KcDbDwgFiler*>(&undoFiler)}) {
    KcDbDimStyleTableRecord copy;
    ASSERT_EQ(source.dwgOut(filer), Kcad::eOk);
    // Writing leaves the filer's position behind the last item, and reading uses the same
    // position, so it must go back to the start first.
    filer->seek(0, 0);
    ASSERT_EQ(copy.dwgIn(filer), Kcad::eOk);
    EXPECT_EQ(snapshot(copy), expected);
  }
}

TEST_F(DimStyleTableTest, OlderEntityVersionsFileFewerVariables) {
  KcDbDimStyleTableRecord source;
  source.setDimfxlon(true);
  source.setDimfxl(4.0);
  source.setDimarcsym(2);
  source.setDimblk(u"_DOT");
  for (std::int32_t version : {2, 3}) {
    KcDbDwgFiler filer(KcDb::kFileFiler, static_cast<KcDb::KcDbKvEntityVersion>(version));
    ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
    filer.seek(0, 0);
    // A variable the version does not file keeps the new record's default. At version 2 the length
    // stays 1.0 although the source holds 4.0; at version 3 both it and its switch arrive, while
    // the arc symbol and the arrowhead name still do not.
    KcDbDimStyleTableRecord copy;
    ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
    EXPECT_EQ(copy.dimfxlon(), version >= 3) << version;
    EXPECT_DOUBLE_EQ(copy.dimfxl(), version >= 3 ? 4.0 : 1.0) << version;
    EXPECT_EQ(copy.dimarcsym(), 0) << version;
    EXPECT_TRUE(CString(copy.getDimblk()).IsEmpty()) << version;
  }
}

TEST_F(DimStyleTableTest, ReadingFlagsDimaltTakesAnyNonZeroValue) {
  // A filer that hands out 2 for every integer item written as 1.
  class TwoForOne : public KcDbDwgFiler {
   public:
    // Items are stored unchanged by the base and altered only on the way out, so the record's
    // writing side is not affected.
    Kcad::ErrorStatus readInt32(std::int32_t* value) override {
      const Kcad::ErrorStatus status = KcDbDwgFiler::readInt32(value);
      if (*value == 1) {
        *value = 2;
      }
      return status;
    }
  };
  KcDbDimStyleTableRecord source;
  source.setDimalt(true);
  source.setDimlim(true);
  source.setDimtofl(true);
  TwoForOne filer;
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbDimStyleTableRecord copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_TRUE(copy.dimalt());
  EXPECT_FALSE(copy.dimlim());
  // A new style has this flag on, so finding it off shows that the 2 was read and taken as off,
  // not that the default was left in place.
  EXPECT_FALSE(copy.dimtofl());
  EXPECT_EQ(copy.dimtad(), 2);  // plain integers are taken as they come
}

TEST_F(DimStyleTableTest, TableAddFillsTheTextStyleAndIteratesTypedRecords) {
  KcDbDimStyleTable* styles = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(styles, KcDb::kForWrite), Kcad::eOk);
  ASSERT_NE(styles, nullptr);
  auto* iso = new KcDbDimStyleTableRecord;
  iso->setName(u"ISO-25");
  KcDbObjectId isoId;
  // After a successful add the record belongs to the database, so it is closed and not deleted.
  // Its text style was null before the call and now names the database's current one.
  ASSERT_EQ(styles->add(isoId, iso), Kcad::eOk);
  EXPECT_EQ(iso->dimtxsty(), m_db.textstyle());
  iso->close();

  // A failing add has filled the text style all the same.
  KcDbDimStyleTableRecord duplicate;
  duplicate.setName(u"iso-25");
  // Names are compared without regard to case, so this clashes with ISO-25. The refused record
  // stays with the caller, which is why it can live on the stack.
  EXPECT_EQ(styles->add(&duplicate), Kcad::eDuplicateKey);
  EXPECT_EQ(duplicate.dimtxsty(), m_db.textstyle());

  KcDbDimStyleTableIterator* it = nullptr;
  ASSERT_EQ(styles->newIterator(it), Kcad::eOk);
  std::vector<std::string> names;
  for (; !it->done(); it->step()) {
    KcDbDimStyleTableRecord* record = nullptr;
    // Each record is handed out open and must be closed before the next step, or it would stay
    // open after the loop.
    ASSERT_EQ(it->getRecord(record), Kcad::eOk);
    CString name;
    record->getNameEx(name);
    names.push_back(sttest::narrow(name));
    record->close();
  }
  // The caller owns the iterator, and it is deleted while the table it walks is still open.
  delete it;
  // Standard was in the table before ISO-25 was added, so the iterator does not follow the order
  // of adding.
  EXPECT_EQ(names, (std::vector<std::string>{"ISO-25", "Standard"}));
  KcDbDimStyleTableRecord* found = nullptr;
  EXPECT_EQ(styles->getAt(u"standard", found, KcDb::kForRead), Kcad::eOk);
  ASSERT_NE(found, nullptr);
  found->close();
  // The write open has to end here, because the getter below opens the same table again.
  styles->close();

  // The untyped getter refuses a table of another class.
  KcDbSymbolTable* untyped = nullptr;
  EXPECT_EQ(m_db.getDimStyleTable(untyped), Kcad::eOk);
  ASSERT_NE(untyped, nullptr);
  untyped->close();
}

TEST_F(DimStyleTableTest, StoredFormKeepsItsItemsInOrder) {
  // Every variable with a value of its own (codes set in a row, then names, texts and ids), filed at the
  // versions before the fixed extension lines, before the linetypes, and current.
  KcDbDimStyleTableRecord r;
  std::int32_t next = 2;
  for (int code :
       {71,  72,  73,  74,  75,  76,  77,  78,  79,  90,  170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 270, 271,
        272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 371, 372}) {
    // The post-increment is finished before either branch is chosen, so a code normally gets the
    // counter's new value: 71 gets 3 and 72 gets 4. When the old value is a multiple of seven the
    // code gets 1 instead, as 76 does at 7, so some flags are on. Code 278 takes 46, the full
    // stop, and leaves the counter alone.
    r.SetDimVarInt(code, code == 278 ? 46 : next++ % 7 == 0 ? 1 : next);
  }
  double real = 0.5;
  for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141, 142, 143, 144, 145, 146, 147, 148}) {
    // The sum is stored before it is passed, so code 40 gets 0.75 and the last code, 148, gets
    // 5.25. Quarters are exact in binary and print without rounding noise.
    r.SetDimVarDouble(code, real += 0.25);
  }
  r.setDimpost(u"<> mm");
  r.setDimapost(u"[]");
  // Arrowhead setters can affect one another, as the test by code shows, so changing the order of
  // these calls can change the stored items and break the match with the reference file.
  r.setDimblk(u"_DOT");
  r.setDimblk1(u"_OPEN");
  r.setDimblk2(u"_SMALL");
  r.setDimldrblk(u"_NONE");
  r.setDimtxsty(m_db.textStyleTableId());
  r.setDimblk1(m_db.layerTableId());
  r.setDimltex2(m_db.linetypeTableId());
  std::string actual;
  for (std::int32_t version : {2, 3, 11}) {
    ItemLog log(version);
    // The fields are written directly from the implementation object, not through the record's
    // dwgOut, so the log holds just what this call files. One record serves all three versions.
    r.GetDimStyleImp()->dwgOutFields(&log);
    actual += "version " + std::to_string(version) + "\n" + log.text;
  }
  // The path is joined by the compiler, so the macro must expand to a string literal.
  const std::string expected = readFile(KV_ARX_TEST_DATA "/database/data/dimstyle-record-items.txt");
  EXPECT_EQ(actual, expected) << actual;
}
