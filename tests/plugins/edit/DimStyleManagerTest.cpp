// The dimension-style manager's work on the control's drawing: the names listed (all, or the current
// style and the referenced ones), the proposal for a new style, the delete refusals, and the snapshot
// that puts a style back after Cancel, filed out item by item before and after; natively the style as
// ezdxf reads it from the DXF save.
#include "plugins/edit/KvDimFitValues.h"
#include "plugins/edit/KvDimStyleNames.h"
#include "plugins/edit/KvDimSymbolValues.h"
#include "plugins/edit/KvDimTextValues.h"
#include "plugins/edit/KvDimUnitValues.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"

#include "base/KvProcessFiles.h"
#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <filesystem>
#include <sstream>
#include <string>

namespace {

std::string Narrow(const CString& text) { return std::string(text.ToUtf8().GetString()); }

//! The items a record files out, one line each, so that two states of a style compare in one step.
class ItemLog : public KcDbDwgFiler {
 public:
  ItemLog() : KcDbDwgFiler(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent) {}
  std::string text;

  Kcad::ErrorStatus writeInt32(std::int32_t value) override { return Line("i", std::to_string(value)); }
  Kcad::ErrorStatus writeInt16(std::int16_t value) override { return Line("s16", std::to_string(value)); }
  Kcad::ErrorStatus writeBool(bool value) override { return Line("b", value ? "1" : "0"); }
  Kcad::ErrorStatus writeDouble(double value) override {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return Line("d", out.str());
  }
  Kcad::ErrorStatus writeString(const XCHAR* value) override { return Line("s", Narrow(CString(value ? value : u""))); }
  Kcad::ErrorStatus writeHardPointerId(const KcDbHardPointerId& value) override {
    return Line("h", std::to_string(value.asOldId()));
  }
  Kcad::ErrorStatus writeColor(const KcCmColor& value) override {
    return Line("c", std::to_string(value.colorIndex()));
  }

 private:
  Kcad::ErrorStatus Line(const char* kind, const std::string& value) {
    text += std::string(kind) + " " + value + "\n";
    return Kcad::eOk;
  }
};

class DimStyleManagerTest : public EditPluginFixture {
 protected:
  //! A new style named `name`, a copy of the defaults.
  KcDbObjectId AddStyle(PCXSTR name) {
    KcDbSymbolTablePointer<KcDbDimStyleTable> table(Db(), KcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Kcad::eOk);
    auto* record = new KcDbDimStyleTableRecord;
    record->setName(name);
    KcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
    record->close();
    return id;
  }
  //! A dimension in model space that references `style`.
  void Reference(const KcDbObjectId& style) {
    kvtest::appendEntity(Db()->currentSpaceId(),
                         new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0),
                                                  KcGePoint3d(5, 5, 0), nullptr, style));
  }
  std::string Fields(const KcDbObjectId& style) {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Kcad::eOk);
    ItemLog log;
    if (record.openStatus() == Kcad::eOk) {
      record->dwgOutFields(&log);
    }
    return log.text;
  }
  std::vector<std::string> Names(bool all, const KvDimStyleNames::InUse& inUse) {
    std::vector<CString> names;
    KvDimStyleNames::collectDimStyleNames(names, all, inUse);
    std::vector<std::string> narrow;
    for (const CString& name : names) {
      narrow.push_back(Narrow(name));
    }
    return narrow;
  }
  //! One change on every page of the sheet, through the pages' own mappings.
  static void ChangeEveryPage(KcDbDimStyleTableRecord& record) {
    record.setDimdli(7.25);  // lines
    record.setDimfxlon(true);
    KvDimSymbolValues::WriteArrowPair(record, u"_dot", u"_open");  // symbols and arrows
    record.setDimcen(KvDimSymbolValues::CentreMarkValue(KvDimSymbolValues::kLine, 0.3));
    record.setDimgap(KvDimTextValues::GapValue(0.625, true));  // text
    KvDimTextValues::WriteAlignment(record, KvDimTextValues::kIso);
    KvDimFitValues::WriteFitChoice(record, 4);                                 // fit
    record.setDimpost(KvDimUnitValues::JoinDimpost(u"", u" mm").GetString());  // primary units
    record.setDimdec(3);
    record.setDimadec(KvDimUnitValues::DimadecForRow(3, 3));
    record.setDimzin(KvDimUnitValues::WithBit(record.dimzin(), KvDimUnitValues::kZinTrailing, true));
    record.setDimazin(KvDimUnitValues::WithBit(record.dimazin(), KvDimUnitValues::kAzinLeading, true));
  }
};

}  // namespace

TEST_F(DimStyleManagerTest, ListsAllStylesOrThoseInUse) {
  const KcDbObjectId current = Db()->dimstyle();
  ASSERT_FALSE(current.isNull());
  const KcDbObjectId a = AddStyle(u"A");
  const KcDbObjectId b = AddStyle(u"B");
  (void)a;
  Reference(b);
  KvKcDbObjectIdStatistic statistic;
  ASSERT_EQ(statistic.Statistic(Db()), Kcad::eOk);
  const KvDimStyleNames::InUse inUse{current, &statistic};

  // The table keeps its records in name order.
  EXPECT_EQ(Names(true, inUse), (std::vector<std::string>{"A", "B", "Standard"}));
  // In use: the current style though nothing references it, and the referenced one.
  EXPECT_EQ(Names(false, inUse), (std::vector<std::string>{"B", "Standard"}));
  // With A current instead, A is listed in place of the standard style.
  EXPECT_EQ(Names(false, {a, &statistic}), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DimStyleManagerTest, ProposesTheFirstFreeStyleNumber) {
  const KcDbObjectId one = AddStyle(u"样式 1");
  EXPECT_EQ(Narrow(KvDimStyleNames::nextFreeDimStyleName()), "样式 0") << "only 样式 1 gives 样式 0";
  AddStyle(u"样式 0");
  EXPECT_EQ(Narrow(KvDimStyleNames::nextFreeDimStyleName()), "样式 2");
  // An erased style frees its name again.
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(one, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    ASSERT_EQ(record->erase(true), Kcad::eOk);
  }
  EXPECT_EQ(Narrow(KvDimStyleNames::nextFreeDimStyleName()), "样式 1");
  // The new-style dialog's check compares without regard to case; the proposal compares exactly.
  AddStyle(u"Style X");
  EXPECT_TRUE(KvDimStyleNames::isDimStyleNameTaken(u"STYLE x"));
  EXPECT_FALSE(KvDimStyleNames::isDimStyleNameTaken(u"样式 1"));
}

TEST_F(DimStyleManagerTest, RefusesToDeleteCurrentReferencedAndStandardStyles) {
  using KvDimStyleNames::DeleteCheck;
  const KcDbObjectId standard = Db()->dimstyle();
  const KcDbObjectId current = AddStyle(u"Current");
  const KcDbObjectId longer = AddStyle(u"STANDARD2");
  const KcDbObjectId used = AddStyle(u"Used");
  const KcDbObjectId free = AddStyle(u"Free");
  const KcDbObjectId erased = AddStyle(u"Erased");
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(erased, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    ASSERT_EQ(record->erase(true), Kcad::eOk);
  }
  ASSERT_EQ(Db()->setDimstyle(current), Kcad::eOk);
  Reference(used);
  KvKcDbObjectIdStatistic statistic;
  ASSERT_EQ(statistic.Statistic(Db()), Kcad::eOk);
  const KvDimStyleNames::InUse inUse{current, &statistic};

  struct Row {
    KcDbObjectId style;
    DeleteCheck expected;
    const char* what;
  };
  for (const Row& row : {Row{current, DeleteCheck::kInUse, "current"}, Row{used, DeleteCheck::kInUse, "referenced"},
                         Row{free, DeleteCheck::kAllowed, "free"}, Row{longer, DeleteCheck::kAllowed, "longer name"},
                         Row{erased, DeleteCheck::kNotOpen, "erased"}}) {
    EXPECT_EQ(KvDimStyleNames::checkDimStyleDelete(row.style, inUse), row.expected) << row.what;
  }
  // The standard style under every spelling of its name.
  for (PCXSTR name : {u"Standard", u"STANDARD", u"standard", u"sTaNdArD"}) {
    {
      KcDbObjectPointer<KcDbDimStyleTableRecord> record(standard, KcDb::kForWrite);
      ASSERT_EQ(record.openStatus(), Kcad::eOk);
      ASSERT_EQ(record->setName(name), Kcad::eOk);
    }
    EXPECT_EQ(KvDimStyleNames::checkDimStyleDelete(standard, inUse), DeleteCheck::kStandard) << Narrow(name);
  }
  // A referenced standard style is refused as in use first.
  Reference(standard);
  KvKcDbObjectIdStatistic after;
  ASSERT_EQ(after.Statistic(Db()), Kcad::eOk);
  EXPECT_EQ(KvDimStyleNames::checkDimStyleDelete(standard, {current, &after}), DeleteCheck::kInUse);
}

TEST_F(DimStyleManagerTest, SnapshotPutsEveryPagesChangeBack) {
  const KcDbObjectId style = AddStyle(u"Edited");
  const std::string before = Fields(style);
  KvDimStyleSnapshot snapshot;
  ASSERT_TRUE(snapshot.Take(style));
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    ChangeEveryPage(*record.object());
  }
  ASSERT_NE(Fields(style), before) << "the changes reached the record";
  ASSERT_TRUE(snapshot.Restore(style));
  EXPECT_EQ(Fields(style), before);

  // A record held open elsewhere cannot take the snapshot back, and says so.
  KcDbObjectPointer<KcDbDimStyleTableRecord> held(style, KcDb::kForWrite);
  ASSERT_EQ(held.openStatus(), Kcad::eOk);
  EXPECT_FALSE(snapshot.Restore(style));
  EXPECT_FALSE(KvDimStyleSnapshot().Restore(style)) << "nothing taken";
  EXPECT_FALSE(KvDimStyleSnapshot().Take(KcDbObjectId()));
}

#if !defined(_WIN32)
// A style changed through every page's mapping, saved as DXF and read by ezdxf. The fixed-length
// extension lines (DIMFXLON, DIMFXL) came with AC1021: a file of AC1015 has no group for them in its
// style records, so ezdxf reads its own default 0 there; saved as AC1021, or in the default version
// AC1032, they are read.
TEST_F(DimStyleManagerTest, EzdxfReadsTheEditedStyle) {
  if (!Init()) {
    GTEST_SKIP() << "no drawing bridge";
  }
  const KcDbObjectId style = AddStyle(u"Edited");
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    ChangeEveryPage(*record.object());
    record->setDimfxl(2.75);
  }
  // Beside ezdxf's values, the group codes of the record as the file holds them.
  const std::string read =
      "import ezdxf,sys; doc=ezdxf.readfile(sys.argv[1]); d=doc.dimstyles.get('Edited').dxf; "
      "print(d.dimatfit, d.dimtix, d.dimgap, repr(d.dimpost), d.dimdec, d.dimadec, d.dimzin, d.dimazin); "
      "print(d.dimcen, d.dimtoh, d.dimtih, d.dimsah, d.dimdli); "
      "t=[l.strip() for l in open(sys.argv[1],errors='replace')]; p=list(zip(t[0::2],t[1::2])); "
      "i=p.index(('2','Edited')); j=next(k for k in range(i,len(p)) if p[k][0]=='0'); "
      "codes={c for c,_ in p[i:j]}; "
      "print(doc.dxfversion, d.dimfxlon, d.dimfxl if '49' in codes else '-', '290' in codes, '49' in codes)";
  const struct {
    int version;
    const char* fixedLength;
  } kSaves[] = {
      {409, "AC1032 1 2.75 True True\n"},  // the configured default version
      {23, "AC1015 0 - False False\n"},
      {27, "AC1021 1 2.75 True True\n"},
  };
  for (const auto& save : kSaves) {
    const CString file = Kv::GetTempPathW() + u"kvedit-dimstyle.dxf";
    ASSERT_EQ(SaveAs(file, save.version), 1) << save.version;
    std::string out;
    ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"" + read + "\" '" +
                                     std::string(afx::ToNativePath(file).ToUtf8().GetString()) + "'",
                                 out),
              0)
        << out;
    EXPECT_EQ(out, std::string("0 1 -0.625 '<> mm' 3 -1 8 1\n"
                               "-0.3 1 0 1 7.25\n") +
                       save.fixedLength)
        << save.version;
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(file), ignored);
  }
}
#endif
