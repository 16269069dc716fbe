// The dimension-style pages' controls against the style's variables, as tables: the five fit choices
// both ways, the alignments over DIMTOH and DIMTIH, the frame as the sign of DIMGAP, the arrow pair in
// DIMBLK or DIMBLK1/DIMBLK2 with DIMSAH, the arrowhead names, the centre mark's sign, DIMPOST's prefix
// and suffix, the precision rows, DIMADEC -1, the zero bits, and the numeric field and spin rules.
#include "plugins/edit/KvArrowHeadTable.h"
#include "plugins/edit/KvDimFitValues.h"
#include "plugins/edit/KvDimStylePageValues.h"
#include "plugins/edit/KvDimSymbolValues.h"
#include "plugins/edit/KvDimTextValues.h"
#include "plugins/edit/KvDimUnitValues.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

std::string Narrow(const CString& text) { return std::string(text.ToUtf8().GetString()); }

}  // namespace

TEST(DimStyleValuesTest, FitChoicesBothWays) {
  struct Row {
    int choice;
    std::int32_t dimatfit;
    bool dimtix;
  };
  for (const Row& row : {Row{0, 3, false}, Row{1, 1, false}, Row{2, 2, false}, Row{3, 0, false}, Row{4, 0, true}}) {
    SCOPED_TRACE(row.choice);
    const KvDimFitValues::FitVariables variables = KvDimFitValues::FitChoiceVariables(row.choice);
    EXPECT_EQ(variables.dimatfit, row.dimatfit);
    EXPECT_EQ(variables.dimtix, row.dimtix);
    EXPECT_EQ(KvDimFitValues::FitChoice(row.dimatfit, row.dimtix), row.choice);
    KcDbDimStyleTableRecord record;
    record.setDimtix(!row.dimtix);
    record.setDimatfit(7);
    KvDimFitValues::WriteFitChoice(record, row.choice);
    EXPECT_EQ(record.dimatfit(), row.dimatfit);
    EXPECT_EQ(record.dimtix(), row.dimtix);
  }
  // DIMTIX on wins over any DIMATFIT; a DIMATFIT outside 0 to 3 names no radio.
  for (std::int32_t dimatfit : {0, 1, 2, 3, 9}) {
    EXPECT_EQ(KvDimFitValues::FitChoice(dimatfit, true), 4);
  }
  EXPECT_EQ(KvDimFitValues::FitChoice(5, false), 5);
  EXPECT_EQ(KvDimFitValues::FitChoice(-1, false), -1);
  EXPECT_EQ(KvDimFitValues::ScaleChoice(0.0), 0);
  EXPECT_EQ(KvDimFitValues::ScaleChoice(5e-11), 0);
  EXPECT_EQ(KvDimFitValues::ScaleChoice(-1e-9), 1);
  EXPECT_EQ(KvDimFitValues::ScaleChoice(2.0), 1);
}

TEST(DimStyleValuesTest, TextAlignmentAndFrame) {
  using KvDimTextValues::AlignmentOf;
  EXPECT_EQ(AlignmentOf(true, true), KvDimTextValues::kHorizontal);
  EXPECT_EQ(AlignmentOf(false, false), KvDimTextValues::kAligned);
  EXPECT_EQ(AlignmentOf(true, false), KvDimTextValues::kIso);
  EXPECT_EQ(AlignmentOf(false, true), KvDimTextValues::kIso);
  struct Row {
    int alignment;
    bool dimtoh;
    bool dimtih;
  };
  for (const Row& row : {Row{0, true, true}, Row{1, false, false}, Row{2, true, false}}) {
    KcDbDimStyleTableRecord record;
    record.setDimtoh(!row.dimtoh);
    record.setDimtih(!row.dimtih);
    KvDimTextValues::WriteAlignment(record, row.alignment);
    EXPECT_EQ(record.dimtoh(), row.dimtoh) << row.alignment;
    EXPECT_EQ(record.dimtih(), row.dimtih) << row.alignment;
  }
  // The frame box is the sign of DIMGAP, the offset field its magnitude.
  EXPECT_DOUBLE_EQ(KvDimTextValues::GapValue(-0.625, false), 0.625);
  EXPECT_DOUBLE_EQ(KvDimTextValues::GapValue(-2.0, false), 2.0);
  EXPECT_DOUBLE_EQ(KvDimTextValues::GapValue(-2.0, true), -2.0);
  EXPECT_DOUBLE_EQ(KvDimTextValues::GapValue(2.0, true), -2.0);
  EXPECT_EQ(Narrow(KvDimStylePageValues::FourDecimals(std::fabs(-0.625))), "0.6250");
}

TEST(DimStyleValuesTest, ArrowPairGoesToDimblkOrToBothArrowBlocks) {
  KcDbDimStyleTableRecord record;
  // The same arrowhead in both lists: DIMBLK with DIMSAH off, shown in both lists again.
  ASSERT_TRUE(KvDimSymbolValues::WriteArrowPair(record, u"_dot", u"_dot"));
  EXPECT_FALSE(record.dimsah());
  EXPECT_EQ(Narrow(record.getDimblk()), "_dot");
  KvDimSymbolValues::ArrowNames names = KvDimSymbolValues::ReadArrowNames(record);
  EXPECT_EQ(Narrow(names.first), "_dot");
  EXPECT_EQ(Narrow(names.second), "_dot");

  // Different arrowheads: DIMBLK1 and DIMBLK2 with DIMSAH on and DIMBLK empty.
  ASSERT_TRUE(KvDimSymbolValues::WriteArrowPair(record, u"_open", u"_datumfilled"));
  EXPECT_TRUE(record.dimsah());
  EXPECT_EQ(Narrow(record.getDimblk()), "");
  EXPECT_TRUE(record.dimblk().isNull());
  EXPECT_EQ(Narrow(record.getDimblk1()), "_open");
  EXPECT_EQ(Narrow(record.getDimblk2()), "_datumfilled");
  names = KvDimSymbolValues::ReadArrowNames(record);
  EXPECT_EQ(Narrow(names.first), "_open");
  EXPECT_EQ(Narrow(names.second), "_datumfilled");
  EXPECT_EQ(KvArrowHeadTable::IndexOf(names.first), 6);
  EXPECT_EQ(KvArrowHeadTable::IndexOf(names.second), 17);

  // Equal names again keep DIMBLK1 and DIMBLK2 as they were.
  ASSERT_TRUE(KvDimSymbolValues::WriteArrowPair(record, u"_none", u"_none"));
  EXPECT_FALSE(record.dimsah());
  EXPECT_EQ(Narrow(record.getDimblk1()), "_open");
  EXPECT_EQ(Narrow(KvDimSymbolValues::ReadArrowNames(record).first), "_none");

  // DIMSAH on with empty arrow blocks: both lists show the closed filled arrow.
  KcDbDimStyleTableRecord empty;
  empty.setDimsah(true);
  names = KvDimSymbolValues::ReadArrowNames(empty);
  EXPECT_EQ(KvArrowHeadTable::IndexOf(names.first), 0);
  EXPECT_EQ(KvArrowHeadTable::IndexOf(names.second), 0);

  // A user block is outside the table: its list has no choice, so the pair writes nothing.
  EXPECT_EQ(KvArrowHeadTable::IndexOf(u"MyArrow"), -1);
  const CString unknown = KvArrowHeadTable::BlockOf(KvArrowHeadTable::IndexOf(u"MyArrow"));
  EXPECT_TRUE(unknown.IsEmpty());
  KcDbDimStyleTableRecord kept;
  kept.setDimblk(u"_dot");
  EXPECT_FALSE(KvDimSymbolValues::WriteArrowPair(kept, unknown, u"_open"));
  EXPECT_EQ(Narrow(kept.getDimblk()), "_dot");
  EXPECT_FALSE(kept.dimsah());
}

TEST(DimStyleValuesTest, ArrowHeadTableLooksNamesUpLowerCased) {
  ASSERT_EQ(KvArrowHeadTable::Entries().size(), 20u);
  EXPECT_EQ(KvArrowHeadTable::IndexOf(u"_ClosedBLANK"), 1);
  EXPECT_EQ(KvArrowHeadTable::IndexOf(u""), 0);
  EXPECT_EQ(Narrow(KvArrowHeadTable::BlockOf(17)), "_datumfilled");
  EXPECT_EQ(KvArrowHeadTable::Entries()[16].bitmap, 4052);
  EXPECT_EQ(KvArrowHeadTable::Entries()[17].bitmap, 4051);
  EXPECT_TRUE(KvArrowHeadTable::BlockOf(20).IsEmpty());
  EXPECT_TRUE(KvArrowHeadTable::BlockOf(-1).IsEmpty());
  // Every entry is found again by its own name, and no two share one.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(KvArrowHeadTable::IndexOf(KvArrowHeadTable::Entries()[i].block), i);
  }
}

TEST(DimStyleValuesTest, CentreMarkIsTheSignOfDimcen) {
  using namespace KvDimSymbolValues;
  EXPECT_EQ(CentreMarkOf(0.0), kNone);
  EXPECT_EQ(CentreMarkOf(1e-11), kNone);
  EXPECT_EQ(CentreMarkOf(0.09), kMark);
  EXPECT_EQ(CentreMarkOf(-0.09), kLine);
  // From line to mark -0.09 becomes 0.09; a size typed for lines is stored negative; none is 0.
  EXPECT_DOUBLE_EQ(CentreMarkValue(kMark, -0.09), 0.09);
  EXPECT_DOUBLE_EQ(CentreMarkValue(kLine, 0.5), -0.5);
  EXPECT_DOUBLE_EQ(CentreMarkValue(kLine, -0.5), -0.5);
  EXPECT_DOUBLE_EQ(CentreMarkValue(kNone, 0.5), 0.0);
}

TEST(DimStyleValuesTest, DimpostSplitsAtItsFirstMarkAndJoinsAgain) {
  struct Row {
    PCXSTR dimpost;
    const char* prefix;
    const char* suffix;
  };
  for (const Row& row : {Row{u"mm", "mm", ""}, Row{u"<> mm", "", " mm"}, Row{u"", "", ""},
                         Row{u"L=<>mm<>", "L=", "mm<>"}, Row{u"<>", "", ""}}) {
    const KvDimUnitValues::PostParts parts = KvDimUnitValues::SplitDimpost(row.dimpost);
    EXPECT_EQ(Narrow(parts.prefix), row.prefix) << Narrow(row.dimpost);
    EXPECT_EQ(Narrow(parts.suffix), row.suffix) << Narrow(row.dimpost);
  }
  EXPECT_EQ(Narrow(KvDimUnitValues::JoinDimpost(u"", u"mm")), "<>mm");
  EXPECT_EQ(Narrow(KvDimUnitValues::JoinDimpost(u"mm", u"")), "mm");
  EXPECT_EQ(Narrow(KvDimUnitValues::JoinDimpost(u"L=", u" mm")), "L=<> mm");
}

TEST(DimStyleValuesTest, PrecisionRowsOfEachFormat) {
  struct Row {
    std::int32_t format;
    bool angular;
    size_t count;
    size_t row;
    const char* text;
  };
  for (const Row& row : {
           Row{1, false, 9, 2, "0.00E+1"},
           Row{2, false, 9, 8, "0.00000000"},
           Row{3, false, 9, 8, "0'-0.00000000\""},
           Row{4, false, 8, 1, "0'-0 1/2\""},
           Row{4, false, 8, 2, "0'-0 1/8\""},
           Row{5, false, 8, 7, "0 1/256"},
           Row{6, false, 9, 0, "0"},
           Row{0, true, 9, 3, "0.000"},
           Row{1, true, 9, 5, "0d00' 00.0"},
           Row{2, true, 9, 0, "0g"},
           Row{3, true, 9, 8, "0.00000000r"},
       }) {
    const std::vector<CString> rows = row.angular ? KvDimUnitValues::AngularPrecisionRows(row.format)
                                                  : KvDimUnitValues::LinearPrecisionRows(row.format);
    SCOPED_TRACE(std::to_string(row.format) + (row.angular ? " angular" : " linear"));
    ASSERT_EQ(rows.size(), row.count);
    EXPECT_EQ(Narrow(rows[row.row]), row.text);
  }
  // Format 5 has eight rows, so DIMDEC 8 names none of them.
  EXPECT_LT(8u, KvDimUnitValues::LinearPrecisionRows(2).size());
  EXPECT_FALSE(8u < KvDimUnitValues::LinearPrecisionRows(5).size());
}

TEST(DimStyleValuesTest, AngularPrecisionEqualToLinearIsStoredAsMinusOne) {
  EXPECT_EQ(KvDimUnitValues::DimadecForRow(4, 4), -1);
  EXPECT_EQ(KvDimUnitValues::DimadecForRow(2, 4), 2);
  EXPECT_EQ(KvDimUnitValues::AngularPrecisionRow(-1, 4), 4);
  EXPECT_EQ(KvDimUnitValues::AngularPrecisionRow(3, 4), 3);
  // Stored and read back through a record, the row comes back through DIMDEC.
  KcDbDimStyleTableRecord record;
  record.setDimdec(6);
  record.setDimadec(KvDimUnitValues::DimadecForRow(6, record.dimdec()));
  EXPECT_EQ(record.dimadec(), -1);
  EXPECT_EQ(KvDimUnitValues::AngularPrecisionRow(record.dimadec(), record.dimdec()), 6);
}

TEST(DimStyleValuesTest, ZeroBitsSeparatorsAndScaleSign) {
  using namespace KvDimUnitValues;
  EXPECT_EQ(WithBit(3, kZinLeading, true), 7);
  EXPECT_EQ(WithBit(15, kZinTrailing, false), 7);
  EXPECT_EQ(WithBit(12, kZinLeading, false), 8);
  EXPECT_EQ(WithBit(0, kAzinLeading, true), 1);
  EXPECT_EQ(WithBit(3, kAzinTrailing, false), 1);
  EXPECT_EQ(WithBit(2, kAzinTrailing, true), 2);
  EXPECT_EQ(SeparatorRow(u','), 0);
  EXPECT_EQ(SeparatorRow(u'.'), 1);
  EXPECT_EQ(SeparatorRow(u' '), 2);
  EXPECT_EQ(SeparatorRow(0), 2);
  EXPECT_EQ(SeparatorOfRow(0), u',');
  EXPECT_EQ(SeparatorOfRow(1), u'.');
  EXPECT_EQ(SeparatorOfRow(2), XCHAR(0));
  // A scale of -2 shows 2 with the layout box on; turning the box off writes 2.
  EXPECT_DOUBLE_EQ(ScaleFactorValue(-2.0, false), 2.0);
  EXPECT_DOUBLE_EQ(ScaleFactorValue(2.0, true), -2.0);
}

TEST(DimStyleValuesTest, NumericFieldsAndSpinSteps) {
  using namespace KvDimStylePageValues;
  struct Field {
    PCXSTR text;
    std::optional<double> number;
  };
  for (const Field& field :
       {Field{u"2.5", 2.5}, Field{u" -0.625 ", -0.625}, Field{u"abc", std::nullopt}, Field{u"1.5x", std::nullopt},
        Field{u"1e3", std::nullopt}, Field{u"", std::nullopt}, Field{u"+2", std::nullopt}, Field{u"3.", 3.0}}) {
    EXPECT_EQ(FieldNumber(field.text), field.number) << Narrow(field.text);
  }
  // Up (negative delta) adds 0.0005, down subtracts; a non-numeric field starts from the fallback.
  EXPECT_EQ(Narrow(FourDecimals(SpinValue(u"3.7500", 1.0, -1))), "3.7505");
  EXPECT_EQ(Narrow(FourDecimals(SpinValue(u"3.7500", 1.0, 1))), "3.7495");
  EXPECT_EQ(Narrow(FourDecimals(SpinValue(u"abc", 2.0, -1))), "2.0005");
  // The units page: stepping 0.0003 down shows the magnitude of -0.0002.
  EXPECT_EQ(Narrow(SixDecimalsTrimmed(std::fabs(SpinValue(u"0.0003", 1.0, 1)))), "0.0002");
  EXPECT_EQ(Narrow(SixDecimalsTrimmed(0.25)), "0.25");
  EXPECT_EQ(Narrow(SixDecimalsTrimmed(0.0)), "0");
  EXPECT_EQ(Narrow(SixDecimalsTrimmed(100.0)), "100");
  EXPECT_EQ(Narrow(SixDecimalsTrimmed(1.0000004)), "1");
  EXPECT_EQ(Narrow(FourDecimals(0.0)), "0.0000");
}
