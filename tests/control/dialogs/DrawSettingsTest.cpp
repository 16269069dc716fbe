// The drawing aids of the drawing-settings dialog on a control document, apart from its windows:
// the object-snap checks against OSMODE, the polar increment angle with its remembered list and the
// tracking bit of AUTOSNAP, the grid switch and the snap spacing; each refusal leaves the drawing as
// it was.
#include "control/dialogs/KvDrawSettings.h"
#include "tests/control/window/PanelTestKit.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"

#include "geometry/KcGePoint2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace ds = KvDrawSettings;

// UTF-8 text compares directly with the plain literals below, the Chinese messages included, and
// prints readably when a check fails.
std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

std::vector<std::string> Narrow(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) {
    out.push_back(Narrow(text));
  }
  return out;
}

class DrawSettingsTest : public PanelTest {
 protected:
  KvDabebaseSystemVariable* Vars() { return m_doc->DataBase()->GetImp()->SysVar(); }
  std::int32_t Int(const XCHAR* name) {
    // Starts at a value that no check here expects, so a read that leaves it unwritten fails the
    // check and does not pass by chance. Real and Spacing do the same.
    std::int32_t value = -1;
    Vars()->GetSysVar(name, value);
    return value;
  }
  double Real(const XCHAR* name) {
    double value = -1;
    Vars()->GetSysVar(name, value);
    return value;
  }
  KcGePoint2d Spacing() {
    KcGePoint2d value(-1, -1);
    Vars()->GetSysVar(u"SNAPUNIT", value);
    return value;
  }
};

// The page's checks in order: enable, then end, mid, centre, node, quadrant, intersection, extension,
// insertion, perpendicular, tangent, nearest, apparent intersection, parallel.
TEST_F(DrawSettingsTest, OsmodeBitsMapToTheChecksAndBack) {
  // Entry i - 1 belongs to check i, because check 0 is the enable switch. The bits follow the
  // page's order and not their size: extension, 0x1000, stands between 0x20 and 0x40, so a shift
  // by the index would be wrong. A further check needs its bit added here, or the loop reads past
  // the end.
  const std::int32_t bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x1000, 0x40, 0x80, 0x100, 0x200, 0x800, 0x2000};
  for (int i = 1; i < ds::kOsnapChecks; ++i) {
    EXPECT_EQ(ds::OsnapBit(i), bits[i - 1]) << "check " << i;
    ds::OsnapChecks one{};
    one[0] = 1;
    one[i] = 1;
    EXPECT_EQ(ds::OsmodeOf(one), bits[i - 1]);
  }
  // The thirteen modes add up to 0x3bff, which is 0x3fff without 0x400. Enable is stored inverted:
  // unticked adds 0x4000 and gives 0x7bff.
  ds::OsnapChecks all;
  all.fill(1);
  all[0] = 0;
  EXPECT_EQ(ds::OsmodeOf(all), 0x7bff) << "enable off, every mode ticked; never 0x400";
  all[0] = 1;
  EXPECT_EQ(ds::OsmodeOf(all), 0x3bff);
  // Bit 0x400 and the bits above 0x4000 are neither shown nor written.
  const ds::OsnapChecks shown = ds::OsnapChecksOf(0x400 | 0x8000 | 0x4000 | 0x21);
  // The 0x4000 in the input unticks enable, and writing back sets it again: the result is 0x4021,
  // with 0x400 and 0x8000 dropped.
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(ds::OsmodeOf(shown), 0x4000 | 0x21);
  EXPECT_EQ(ds::OsnapChecksOf(0x21)[0], 1);

  ds::ApplyOsmode(m_doc.get(), 0x7bff);
  EXPECT_EQ(ds::ReadOsmode(m_doc.get()), 0x7bff);
  EXPECT_EQ(Vars()->GetOSmode(), 0x7bff);
}

TEST_F(DrawSettingsTest, ThePolarPageOpensOnTheDrawingsAngle) {
  struct Case {
    double polarang;
    const char* list;
    std::vector<std::string> entries;
    int selected;
  } const cases[] = {
      {45, "5,10,15,20,30,45,60,90", {"5", "10", "15", "20", "30", "45", "60", "90"}, 5},
      {-30, "5,10,15,20,30,45,60,90", {"5", "10", "15", "20", "30", "45", "60", "90"}, 4},
      {0.0005, "5,45,45.000", {"5", "45", "45"}, 2},  // zero takes 45; the last equal entry
      {22.5, "15.50,30", {"15.5", "30", "22.500000"}, 2},
      {10, "", {"10.000000"}, 0},
  };
  // An angle found in the list selects its entry, compared by size without sign, so -30 selects
  // "30" at index 4. One that is not listed goes to the end with six decimals, as 22.5 does at
  // index 2; with an empty list it is the only entry, at index 0. Listed entries lose their
  // trailing zeros.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.polarang);
    Vars()->SetSysVar(u"POLARANG", c.polarang);
    const ds::PolarPage page = ds::ReadPolar(m_doc.get(), CString::FromUtf8(c.list));
    EXPECT_EQ(Narrow(page.angles), c.entries);
    EXPECT_EQ(page.selected, c.selected);
  }
  // Bit 8 alone decides tracking; bit 1 is set in both rounds to show that it has no say.
  Vars()->SetSysVar(u"AUTOSNAP", std::int32_t{8 | 1}, true);
  EXPECT_TRUE(ds::ReadPolar(m_doc.get(), u"5").tracking);
  Vars()->SetSysVar(u"AUTOSNAP", std::int32_t{1}, true);
  EXPECT_FALSE(ds::ReadPolar(m_doc.get(), u"5").tracking);
}

TEST_F(DrawSettingsTest, ThePolarAngleIsCheckedThenWrittenWithTheListAndTheTrackingBit) {
  const std::vector<CString> entries{u"5", u"10", u"30"};
  Vars()->SetSysVar(u"POLARANG", 45.0);
  Vars()->SetSysVar(u"AUTOSNAP", std::int32_t{1 | 2}, true);
  struct Refused {
    const XCHAR* typed;
    const char* message;
  } const refused[] = {{u"", "极轴跟踪角度必须是个数值."},
                       {u"abc", "极轴跟踪角度必须是个数值."},
                       {u"1e2", "极轴跟踪角度必须是个数值."},
                       {u"0.0004", "极轴跟踪角度不能为零."},
                       {u"-0.0009", "极轴跟踪角度不能为零."}};
  // Only plain decimals count as numbers, so the exponent form 1e2 is refused. The last two parse
  // but are too near zero, whatever their sign.
  for (const Refused& r : refused) {
    CString list = u"untouched";
    EXPECT_EQ(Narrow(ds::ApplyPolar(m_doc.get(), r.typed, true, entries, list)), r.message) << Narrow(r.typed);
    EXPECT_EQ(Narrow(list), "untouched");
  }
  EXPECT_DOUBLE_EQ(Real(u"POLARANG"), 45.0) << "nothing written";
  // The refused calls asked for tracking, so an early write would have turned 3 into 11.
  EXPECT_EQ(Int(u"AUTOSNAP"), 3);

  CString list;
  // The sign is dropped before the lookup: -30 is stored as 30, matches the entry "30" and adds
  // nothing to the list.
  EXPECT_TRUE(ds::ApplyPolar(m_doc.get(), u"-30", true, entries, list).IsEmpty());
  EXPECT_DOUBLE_EQ(Real(u"POLARANG"), 30.0);
  EXPECT_EQ(Int(u"AUTOSNAP"), 1 | 2 | 8);
  EXPECT_EQ(Narrow(list), "5,10,30") << "listed already: the entries joined";

  // Tracking off clears bit 8 and keeps bits 1 and 2. The new angle joins the list in trimmed
  // form, "22.5", and not with the six decimals that the page shows.
  EXPECT_TRUE(ds::ApplyPolar(m_doc.get(), u"22.5", false, entries, list).IsEmpty());
  EXPECT_DOUBLE_EQ(Real(u"POLARANG"), 22.5);
  EXPECT_EQ(Int(u"AUTOSNAP"), 1 | 2);
  EXPECT_EQ(Narrow(list), "5,10,30,22.5");
  EXPECT_EQ(Narrow(ds::TrimmedNumber(22.5)), "22.5");
  EXPECT_EQ(Narrow(ds::TrimmedNumber(90)), "90");
  EXPECT_EQ(Narrow(ds::TrimmedNumber(0.125)), "0.125");
}

TEST_F(DrawSettingsTest, TheGridPageShowsTheSpacingAndRefusesItFirstByAxis) {
  Vars()->SetSysVar(u"SNAPUNIT", KcGePoint2d(2.5, 10), true);
  Vars()->SetSysVar(u"GRIDMODE", std::int32_t{0}, true);
  const ds::GridPage shown = ds::ReadGrid(m_doc.get());
  EXPECT_FALSE(shown.grid);
  EXPECT_EQ(Narrow(shown.x), "2.5");
  EXPECT_EQ(Narrow(shown.y), "10");

  struct Refused {
    const XCHAR* x;
    const XCHAR* y;
    const char* message;
  } const refused[] = {
      {u"", u"", "捕捉X轴间距必须是个数值."}, {u"0", u"abc", "捕捉Y轴间距必须是个数值."},
      {u"0", u"0", "捕捉X轴间距数值太小."},   {u"-0.0000001", u"1", "捕捉X轴间距数值太小."},
      {u"3", u"0", "捕捉Y轴间距数值太小."},
  };
  // Both fields must be numbers before either size is looked at, and X goes before Y in each
  // round. So "0" with "abc" reports Y as not a number, although X is too small as well.
  for (const Refused& r : refused) {
    EXPECT_EQ(Narrow(ds::ApplyGrid(m_doc.get(), nullptr, {true, r.x, r.y})), r.message)
        << Narrow(r.x) << "," << Narrow(r.y);
  }
  // The refused calls asked for the grid on, so 0 here shows that the switch is not written ahead
  // of the spacing check.
  EXPECT_EQ(Int(u"GRIDMODE"), 0) << "nothing written";
  EXPECT_TRUE(Spacing().isEqualTo(KcGePoint2d(2.5, 10)));

  // A negative spacing is taken by its size, -5 as 5; only a size near zero is refused.
  EXPECT_TRUE(ds::ApplyGrid(m_doc.get(), nullptr, {true, u"-5", u"0.25"}).IsEmpty());
  EXPECT_EQ(Int(u"GRIDMODE"), 1);
  EXPECT_TRUE(Spacing().isEqualTo(KcGePoint2d(5, 0.25)));
}

}  // namespace
