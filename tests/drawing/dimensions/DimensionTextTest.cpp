// Dimension value formatting and text composition: tables of values against their texts.
#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvConstants.h"

#include "afx/core/afxcodepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using KvConst::kPi;
//! The degree sign in the process's code page.
std::string degreeSign() {
  // U+00B0 is one byte in some code pages and two in UTF-8. Converting it with the process's own
  // code page lets the expected texts match wherever the test runs.
  const CStringA narrow = afx::ToMulti(CString(u"\u00B0"), afx::GetACP());
  return std::string(static_cast<const char*>(narrow));
}
const std::string kDeg = degreeSign();

struct DistanceCase {
  // 1 is scientific, 2 decimal, 3 engineering, 4 and 6 architectural, 5 and 7 fractional. Composed
  // texts stack the fraction for 4 and 5, while 7 leaves it on the line.
  int unit;
  // Digits after the point for units 1 to 3. For the fraction units it is a power of two: 4 means
  // sixteenths, so 13.125 at precision 2 goes to the nearest quarter and reads 1'-1 1/4".
  int precision;
  // For decimals, 4 drops the leading zero, 8 the trailing ones and 12 both. For feet and inches,
  // 0 leaves out zero feet and zero inches, while 1 writes both.
  int zero;
  double value;
  const char* text;
};

class DimensionTextTest : public ::testing::Test {
 protected:
  // ComposedTexts also calls this by hand before each case, so it must work on a used fixture and
  // put back whatever a case may have changed in the table. It does not touch m_data.
  void SetUp() override {
    m_db = std::make_unique<KcDbDatabase>(false);
    // Assigning the new database has destroyed any earlier one, so the builder must get the new
    // pointer before it is used again.
    m_builder.setDatabase(m_db.get());
    m_table = DimVarTable();
    m_table.initNames();
    // Factors of 1 leave the measured value as it is, so the expected texts can be read straight
    // from the input.
    setReal(kDIMLFAC, 1.0);
    setReal(kDIMTFAC, 1.0);
    setReal(kDIMALTF, 25.4);
    setReal(kDIMTXT, 0.18);
    setInt(kDIMUNIT, 2);
    setInt(kDIMDEC, 2);
    // The separator is stored as a character code in an integer slot.
    setInt(kDIMDSEP, '.');
    setInt(kDIMADEC, -1);
  }

  // Returns false when the database has no variable table, so callers assert the result; otherwise
  // they would go on to test the default behaviour.
  bool setSysVar(const XCHAR* name, int value) {
    KvDabebaseSystemVariable* table = m_db->GetImp()->SysVar();
    if (table == nullptr) {
      return false;
    }
    // This object lives until the function returns, so it spans the SetSysVar call below.
    KvDabebaseSystemVariableAutoCreateSysVar create(table);
    return table->SetSysVar(name, static_cast<std::int32_t>(value), false);
  }
  // The three setters write straight into the table without any check, so the caller must pick the
  // field that suits the slot: real, integer or text.
  void setReal(int slot, double v) { m_table.records[slot].realValue = v; }
  void setInt(int slot, int v) { m_table.records[slot].intValue = v; }
  void setText(int slot, const wchar_t* v) { m_table.records[slot].textValue = v; }

  // With linear 1 the value is a length; with 0 it is an angle in radians. The result also depends
  // on m_table and m_data as the test has left them.
  std::string compose(double value, const std::wstring& prefix = L"", std::int16_t linear = 1) {
    std::string out;
    m_builder.composeDimText(prefix, out, &m_data, linear, &m_table, value);
    return out;
  }
  // A wrong return code is reported without ending the test, so the caller still compares the
  // text.
  std::string distance(int unit, int precision, int zero, double value) {
    std::string out;
    EXPECT_EQ(m_builder.distanceToText(out, unit, precision, zero, '.', value), KvRb::kRtNorm);
    return out;
  }
  std::string angle(int unit, int precision, int zero, double value) {
    std::string out;
    EXPECT_EQ(m_builder.angleToText(out, unit, precision, zero, '.', value), KvRb::kRtNorm);
    return out;
  }

  // Declared before the builder, which was given its address. Members are destroyed in reverse
  // order, so the database outlives the builder.
  std::unique_ptr<KcDbDatabase> m_db;
  MakeDimensions m_builder{1};
  DimVarTable m_table;
  DimData m_data;
};

// Rounding comes before the split into feet and inches. 11.99999 is 191.99984 sixteenths, which
// rounds to 192, or 12 inches, and so reads 1' and not 0'-12". In the same way 66.5 splits into 5
// feet, 6 inches and 8/16, reduced to 1/2.
TEST_F(DimensionTextTest, DistancesInEveryLinearUnit) {
  const DistanceCase cases[] = {
      {2, 4, 12, 0.5, ".5"},
      {2, 4, 8, 0.5, "0.5"},
      {2, 4, 0, 0.5, "0.5000"},
      {2, 4, 12, 0.0, "0"},
      {2, 4, 4, -0.5, "-.5000"},
      {2, 2, 8, 12.5, "12.5"},
      {2, 0, 0, 2.5000001, "3"},
      {1, 4, 0, 15.0, "1.5000E+01"},
      {2, 4, 0, 2e15, "2.0000E+15"},
      {1, 4, 0, 1e100, "1.0000E+100"},
      {1, 2, 0, -0.015, "-1.50E-02"},
      // Engineering: feet and decimal inches.
      {3, 2, 0, 66.0, "5'-6.00\""},
      {3, 2, 0, 60.0, "5'"},
      {3, 2, 1, 60.0, "5'-0.00\""},
      {3, 2, 1, 6.0, "0'-6.00\""},
      {3, 2, 0, 6.0, "6.00\""},
      {3, 2, 0, -66.0, "-5'-6.00\""},
      // Architectural: feet, inches and a reduced fraction of an inch.
      {4, 4, 0, 66.5, "5'-6 1/2\""},
      {4, 4, 0, 60.0, "5'"},
      {4, 4, 0, 0.5, "1/2\""},
      {4, 4, 0, 0.0, "0\""},
      {4, 4, 0, 11.99999, "1'"},
      {4, 4, 1, 11.99999, "1'-0\""},
      {4, 4, 1, 24.25, "2'-01/4\""},
      {4, 4, 1, 0.25, "0'-01/4\""},
      {6, 4, 0, 66.5, "5'-6 1/2\""},
      {4, 2, 0, 13.125, "1'-1 1/4\""},
      // Fractional.
      {5, 3, 0, 2.75, "2 3/4"},
      {5, 3, 0, 0.99, "1"},
      {5, 3, 0, 0.001, "0"},
      {5, 3, 0, 0.375, "3/8"},
      {7, 3, 0, 2.75, "2 3/4"},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_EQ(distance(c.unit, c.precision, c.zero, c.value), c.text)
        << "unit " << c.unit << " precision " << c.precision << " zero " << c.zero << " value " << c.value;
  }
}

// Zero whole inches before a fraction are written as a bare 0 glued to the fraction, and a
// negative value keeps its sign even when it rounds to nothing. Worked out by hand from the rules of
// the feet, inches and fraction texts.
TEST_F(DimensionTextTest, ZeroInchesAndNegativeValuesRoundingToZero) {
  // 60.5 is 5 feet and half an inch: rule 0 gives 5'-1/2", the other rules tried here 5'-01/2".
  // -0.001 is -0.016 sixteenths and rounds to 0, yet keeps its minus; -0.99 is -7.92 eighths and
  // becomes -1.
  const DistanceCase cases[] = {
      // Feet shown, zero inches: "0" then the fraction, whatever the inches rule.
      {4, 4, 2, 60.5, "5'-01/2\""},
      {4, 4, 1, 60.5, "5'-01/2\""},
      {4, 4, 12, 60.5, "5'-01/2\""},
      {4, 4, 0, 60.5, "5'-1/2\""},
      // No feet: the bare fraction for the values that ask for it, else "0" and the fraction.
      {4, 4, 3, 0.25, "1/4\""},
      {4, 4, 12, 0.5, "1/2\""},
      {4, 4, 2, 0.5, "0'-01/2\""},
      // Negative values that round to zero keep their sign.
      {4, 4, 0, -0.001, "-0\""},
      {4, 4, 3, -0.001, "-0\""},
      {4, 4, 1, -0.001, "-0'-0\""},
      {5, 3, 0, -0.001, "-0"},
      {7, 3, 0, -0.01, "-0"},
      {5, 3, 0, -0.99, "-1"},
      {3, 2, 0, -0.001, "-0.00\""},
      {2, 2, 0, -0.001, "-0.00"},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_EQ(distance(c.unit, c.precision, c.zero, c.value), c.text)
        << "unit " << c.unit << " precision " << c.precision << " zero " << c.zero << " value " << c.value;
  }
}

TEST_F(DimensionTextTest, ArchitecturalTextsAgreeWithTheirValue) {
  // Every sixteenth from 0 to 10 feet reads back as its own value.
  for (int sixteenths = 1; sixteenths < 16 * 120; sixteenths += 7) {
    // The step of 7 shares no factor with 16, so the 275 values tried still meet all sixteen
    // fractions of an inch. Sixteenths are exact in a double, so the input carries no rounding
    // error.
    const double value = sixteenths / 16.0;
    // Zero rule 1 writes the feet even when they are 0, which gives the scans below a fixed
    // beginning to match.
    const std::string text = distance(4, 4, 1, value);
    double feet = 0;
    double inches = 0;
    int num = 0;
    int den = 1;
    // Zero whole inches before a fraction read "0" glued to it: 2'-01/4".
    int n = std::sscanf(text.c_str(), "%lf'-0%d/%d", &feet, &num, &den);
    // Only the glued form fills all three fields. 5'-6 1/2" stops at the literal 0, and 2'-0"
    // finds no digit after it, so both go on to the second scan.
    if (n == 3) {
      inches = 0;
    } else {
      n = std::sscanf(text.c_str(), "%lf'-%lf %d/%d", &feet, &inches, &num, &den);
      ASSERT_GE(n, 2) << text;
      // Whole inches have no fraction, and 0/1 then adds nothing to the sum.
      if (n < 4) {
        num = 0;
        den = 1;
      }
    }
    // 5'-6 1/2" gives 60 + 6 + 0.5 = 66.5. The conversion to double matters, since 1/2 in integers
    // would be 0.
    EXPECT_NEAR(feet * 12 + inches + double(num) / den, value, 1e-12) << text;
  }
}

TEST_F(DimensionTextTest, UnitModeDropsTheDashesAndSpaces) {
  ASSERT_TRUE(setSysVar(u"UNITMODE", 1));
  EXPECT_EQ(distance(3, 2, 0, 66.0), "5'6.00\"");
  // Here the space gives way to a dash: without either, 2 3/4 would read as 23/4.
  EXPECT_EQ(distance(5, 3, 0, 2.75), "2-3/4");
  EXPECT_EQ(angle(4, 2, 0, kPi / 4), "N45" + kDeg + "0'E");
}

TEST_F(DimensionTextTest, SubUnitDigitsAreStacked) {
  ASSERT_TRUE(setSysVar(u"DIMSS", 1));
  ASSERT_TRUE(setSysVar(u"DIMSSPOS", 2));
  // DIMSSPOS keeps two decimals at full size, and the remaining digits 567 go into a stack at half
  // height.
  EXPECT_EQ(distance(2, 5, 0, 12.34567), "12.34{\\A0;\\H0.5x;\\S567^ ;}");
  // With nothing beyond the second decimal there is no stack, and no padding to five places
  // either, although zero rule 0 otherwise keeps trailing zeros.
  EXPECT_EQ(distance(2, 5, 0, 12.34), "12.34");
  std::string out;
  // A negative zero rule marks a tolerance text.
  m_builder.distanceToText(out, 2, 5, -3, '.', 12.34567);
  EXPECT_EQ(out, "12.34567") << "tolerance texts are never stacked";
}

// Values are in radians. Unit 0 is decimal degrees, 1 degrees, minutes and seconds, 2 gradians, 3
// radians and 4 a bearing.
TEST_F(DimensionTextTest, AnglesInEveryAngularUnit) {
  EXPECT_EQ(angle(0, 2, 3, kPi / 4), "45");
  EXPECT_EQ(angle(0, 2, 0, kPi / 4), "45.00");
  EXPECT_EQ(angle(3, 2, 0, kPi / 4), "0.79r");
  EXPECT_EQ(angle(3, 2, 1, kPi / 4), ".79r");
  EXPECT_EQ(angle(2, 2, 0, kPi / 4), "50.00g");
  // 1e-6 radians is about 0.2 seconds of arc, which is lost when rounding to whole seconds.
  EXPECT_EQ(angle(1, 4, 0, kPi / 4 + 1e-6), "45" + kDeg + "0'0\"");
  EXPECT_EQ(angle(1, 0, 0, kPi / 4), "45" + kDeg);
  EXPECT_EQ(angle(1, 2, 0, 0.5 * kPi / 180 + 30.0 / 60 * kPi / 180), "1" + kDeg + "0'");
  EXPECT_EQ(angle(4, 2, 0, kPi / 4), "N 45" + kDeg + "0' E");
  // A bearing counts from north or south while the angle starts at east, so 0 becomes N 90 E. With
  // minutes shown, the next case expects the plain E.
  EXPECT_EQ(angle(4, 0, 0, 0.0), "N 90" + kDeg + " E");
  EXPECT_EQ(angle(4, 2, 0, 0.0), "E");
  EXPECT_EQ(angle(4, 2, 0, 3 * kPi / 4), "N 45" + kDeg + "0' W");
  EXPECT_EQ(angle(4, 2, 0, 5 * kPi / 4), "S 45" + kDeg + "0' W");
  EXPECT_EQ(angle(4, 2, 0, 7 * kPi / 4), "S 45" + kDeg + "0' E");
  // A value just short of a full turn must wrap to 0.00 and not show 360.00.
  EXPECT_EQ(angle(0, 2, 0, 2 * kPi - 1e-12), "0.00");
  EXPECT_EQ(angle(0, 2, 0, -kPi / 2), "270.00");
}

TEST_F(DimensionTextTest, DegreesMinutesSecondsCarry) {
  std::string out;
  EXPECT_EQ(MakeDimensions::formatDegMinSec(out, -1, 1.0), KvRb::kRtError);
  // 29.99999 degrees rounds up through the seconds into the minutes and degrees.
  const double a = 29.999999 * kPi / 180;
  // The angle is 0.0036 seconds short of 30 degrees, so the seconds are 59.9964. They round to 60
  // and carry into the minutes, which carry into the degrees.
  ASSERT_EQ(MakeDimensions::formatDegMinSec(out, 4, a), KvRb::kRtNorm);
  EXPECT_EQ(out, "30d0'0\"");
  ASSERT_EQ(MakeDimensions::formatDegMinSec(out, 6, (10 + 20.0 / 60 + 30.5 / 3600) * kPi / 180), KvRb::kRtNorm);
  EXPECT_EQ(out, "10d20'30.50\"");
}

struct ComposeCase {
  const char* name;
  // A plain function pointer, so the lambdas can't capture anything; each changes only what it
  // needs in the table and data it is given.
  void (*setup)(DimVarTable&, DimData&);
  double value;
  // R is written as it is, while D comes out as the diameter code %%c.
  const wchar_t* prefix;
  const char* text;
};

TEST_F(DimensionTextTest, ComposedTexts) {
  // Rounding to 0.25 turns 12.6 into 50.4 steps, hence 50 and 12.50; the tie of 50.5 steps also
  // goes down to 50. A linear factor of -2 counts by its size only: 1.5 becomes 3.00.
  const ComposeCase cases[] = {
      {"plain", [](DimVarTable&, DimData&) {}, 12.5, L"", "\\A1;12.50"},
      {"suffix in brackets", [](DimVarTable& t, DimData&) { t.records[kDIMPOST].textValue = L"<>mm"; }, 12.5, L"",
       "\\A1;12.50mm"},
      {"prefix", [](DimVarTable& t, DimData&) { t.records[kDIMPOST].textValue = L"L=<>"; }, 12.5, L"", "\\A1;L=12.50"},
      {"bare suffix", [](DimVarTable& t, DimData&) { t.records[kDIMPOST].textValue = L"mm"; }, 12.5, L"",
       "\\A1;12.50mm"},
      {"radius", [](DimVarTable& t, DimData&) { t.records[kDIMDEC].intValue = 0; }, 5.0, L"R", "\\A1;R5"},
      {"diameter", [](DimVarTable& t, DimData&) { t.records[kDIMDEC].intValue = 0; }, 10.0, L"D", "\\A1;%%c10"},
      {"equal tolerance",
       [](DimVarTable& t, DimData&) {
         // Equal upper and lower tolerances merge into one plus-minus value instead of a stack.
         t.records[kDIMTOL].intValue = 1;
         t.records[kDIMTP].realValue = 0.1;
         t.records[kDIMTM].realValue = 0.1;
         t.records[kDIMTDEC].intValue = 2;
       },
       12.5, L"", "\\A1;12.50%%p0.10"},
      {"tolerance",
       [](DimVarTable& t, DimData&) {
         t.records[kDIMTOL].intValue = 1;
         t.records[kDIMTP].realValue = 0.2;
         t.records[kDIMTM].realValue = 0.1;
         t.records[kDIMTDEC].intValue = 2;
       },
       12.5, L"", "\\A1;12.50\\S+0.20^-0.10;"},
      {"scaled tolerance",
       [](DimVarTable& t, DimData& d) {
         t.records[kDIMTOL].intValue = 1;
         t.records[kDIMTP].realValue = 0.2;
         t.records[kDIMTM].realValue = 0.1;
         t.records[kDIMTDEC].intValue = 2;
         t.records[kDIMTFAC].realValue = 0.5;
         // With a tolerance factor other than 1 the stack gets this height, and braces keep the
         // change from spreading to later text.
         d.tolTextHeight = 1.25;
       },
       12.5, L"", "\\A1;12.50{\\H1.250000;\\S+0.20^-0.10;}"},
      {"negative lower tolerance",
       [](DimVarTable& t, DimData&) {
         t.records[kDIMTOL].intValue = 1;
         t.records[kDIMTP].realValue = 0.2;
         // The lower tolerance is written with its sign reversed, so a negative one shows a plus.
         t.records[kDIMTM].realValue = -0.1;
         t.records[kDIMTDEC].intValue = 2;
       },
       12.5, L"", "\\A1;12.50\\S+0.20^+0.10;"},
      {"limits",
       [](DimVarTable& t, DimData&) {
         // Limits replace the measured value: 12.5 + 0.2 over 12.5 - 0.1.
         t.records[kDIMLIM].intValue = 1;
         t.records[kDIMTP].realValue = 0.2;
         t.records[kDIMTM].realValue = 0.1;
         t.records[kDIMTDEC].intValue = 2;
       },
       12.5, L"", "\\A1;\\S12.70^12.40;"},
      {"alternate units",
       [](DimVarTable& t, DimData&) {
         t.records[kDIMALT].intValue = 1;
         t.records[kDIMALTU].intValue = 2;
         t.records[kDIMALTD].intValue = 0;
       },
       1.0, L"", "\\A1;1.00 [25]"},
      {"alternate prefix and suffix",
       [](DimVarTable& t, DimData&) {
         t.records[kDIMALT].intValue = 1;
         t.records[kDIMALTU].intValue = 2;
         t.records[kDIMALTD].intValue = 1;
         // The brackets here stand for the alternate value, 1.0 times 25.4; the text on either
         // side stays inside the outer brackets.
         t.records[kDIMAPOST].textValue = L"~[]mm";
       },
       1.0, L"", "\\A1;1.00 [~25.4mm]"},
      {"own text around the value", [](DimVarTable&, DimData& d) { d.dimText = L"Approx. <>"; }, 12.5, L"",
       "Approx. \\A1;12.50"},
      {"own text alone", [](DimVarTable&, DimData& d) { d.dimText = L"See note"; }, 12.5, L"", "See note"},
      {"architectural stacked",
       [](DimVarTable& t, DimData&) {
         t.records[kDIMUNIT].intValue = 4;
         t.records[kDIMDEC].intValue = 4;
       },
       66.5, L"", "\\A1;5'-6{\\H1.000000x;\\S1/2;}\""},
      {"fractional stacked",
       [](DimVarTable& t, DimData&) {
         t.records[kDIMUNIT].intValue = 5;
         t.records[kDIMDEC].intValue = 3;
       },
       2.75, L"", "\\A1;2{\\H1.000000x;\\S3/4;}"},
      {"fractional not stacked",
       [](DimVarTable& t, DimData&) {
         t.records[kDIMUNIT].intValue = 7;
         t.records[kDIMDEC].intValue = 3;
       },
       2.75, L"", "\\A1;2 3/4"},
      {"rounding", [](DimVarTable& t, DimData&) { t.records[kDIMRND].realValue = 0.25; }, 12.6, L"", "\\A1;12.50"},
      {"rounding tie", [](DimVarTable& t, DimData&) { t.records[kDIMRND].realValue = 0.25; }, 12.625, L"",
       "\\A1;12.50"},
      {"linear factor", [](DimVarTable& t, DimData&) { t.records[kDIMLFAC].realValue = -2.0; }, 1.5, L"", "\\A1;3.00"},
  };
  for (const ComposeCase& c : cases) {
    // Restores the table, since settings such as DIMTOL or DIMPOST would otherwise carry over into
    // the following cases.
    SetUp();
    // Needed besides SetUp, or the own text of one case would replace the value in the next.
    m_data = DimData();
    c.setup(m_table, m_data);
    EXPECT_EQ(compose(c.value, c.prefix), c.text) << c.name;
  }
}

TEST_F(DimensionTextTest, ComposedAngles) {
  setInt(kDIMAUNIT, 0);
  setInt(kDIMADEC, 1);
  EXPECT_EQ(compose(kPi / 4, L"", 0), "\\A1;45.0%%d");
  setText(kDIMPOST, L"<> deg");
  EXPECT_EQ(compose(kPi / 4, L"", 0), "\\A1;45.0%%d deg");
  setText(kDIMPOST, L"<oops");
  // The text is left as it was at that point, without the leading \A1; code.
  EXPECT_EQ(compose(kPi / 4, L"", 0), "45.0%%d") << "an unclosed bracket stops the composition";
  setText(kDIMPOST, L"");
  setInt(kDIMTOL, 1);
  setReal(kDIMTP, 1.0);
  setReal(kDIMTM, 0.5);
  setInt(kDIMADEC, 1);
  EXPECT_EQ(compose(kPi / 4, L"", 0), "\\A1;45.0%%d\\S+1.0^-0.5;");
}

TEST_F(DimensionTextTest, TheWideTextCarriesTheDegreeSign) {
  setInt(kDIMAUNIT, 1);
  setInt(kDIMADEC, 0);
  // The sign must arrive as the single character U+00B0, whatever bytes it takes in the process's
  // code page.
  const std::wstring text = m_builder.composeDimTextWide(L"", &m_data, 0, &m_table, kPi / 4);
  EXPECT_EQ(text, L"\\A1;45\u00B0");
}

TEST_F(DimensionTextTest, NarrowTextRefusesOverlongTexts) {
  std::string out;
  MakeDimensions::toNarrowText(out, std::wstring(2048, L'a'));
  EXPECT_EQ(out.size(), 2048u);
  // The string still holds 2048 characters from the call before, so this shows that an overlong
  // text clears the output instead of cutting the text or leaving the old one.
  MakeDimensions::toNarrowText(out, std::wstring(2049, L'a'));
  EXPECT_TRUE(out.empty());
}

}  // namespace
