// The entity's typed extended-data operations: one value in the n-th item of a type code, with the
// application and the missing items made on the way; application names listed and deleted by a
// case-ignoring pattern.
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KvEntityxData.h"
#include "drawing/runtime/KvResultList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

std::string narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
  }
  return out;
}

//! "code:value " for each node (strings, 16/32-bit integers, reals, points).
std::string describe(const resbuf* chain) {
  std::string out;
  for (; chain; chain = chain->rbnext) {
    out += std::to_string(chain->restype) + ":";
    const int code = chain->restype;
    if (code >= 1000 && code <= 1009) {
      out += chain->resval.rstring ? narrow(CString(chain->resval.rstring)) : "-";
    } else if (code == 1071) {
      out += std::to_string(chain->resval.rlong);
    } else if (code >= 1060 && code <= 1070) {
      out += std::to_string(chain->resval.rint);
    } else if (code >= 1010 && code <= 1013) {
      out += std::to_string(chain->resval.rpoint[0]) + "," + std::to_string(chain->resval.rpoint[2]);
    } else {
      out += std::to_string(chain->resval.rreal);
    }
    out += " ";
  }
  return out;
}

std::string xdata(const KcDbEntity& e, const XCHAR* app) {
  resbuf* chain = e.xData(app);
  std::string text = describe(chain);
  Kv::kcutRelRb(chain);
  return text;
}

std::string join(const CStringArray& names) {
  std::string out;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    out += narrow(names[i]) + ";";
  }
  return out;
}

}  // namespace

TEST(TypedXDataTest, SettingTheNthItemMakesTheApplicationAndTheItemsBefore) {
  KcDbLine line;
  EXPECT_TRUE(line.SetxData(u"App", u"third", 1000, 2));
  EXPECT_EQ(xdata(line, u"APP"), "1001:App 1000: 1000: 1000:third ");

  CString text = u"untouched";
  EXPECT_EQ(line.GetxData(u"app", text, 1000, 2), 2);
  EXPECT_EQ(narrow(text), "third");
  // Past the last item: the index of the last, and no value.
  text = u"untouched";
  EXPECT_EQ(line.GetxData(u"App", text, 1000, 7), 2);
  EXPECT_EQ(narrow(text), "untouched");
  // No item of that type at all, and no such application.
  double real = 4.5;
  EXPECT_EQ(line.GetxData(u"App", real, 1040, 0), -1);
  EXPECT_EQ(line.GetxData(u"Other", text, 1000, 0), -1);
  EXPECT_DOUBLE_EQ(real, 4.5);

  // A negative index replaces the last item of the type, or appends one when there is none.
  EXPECT_TRUE(line.SetxData(u"App", u"last", 1000, -1));
  EXPECT_TRUE(line.SetxData(u"App", 2.5, 1040, -1));
  EXPECT_EQ(xdata(line, u"App"), "1001:App 1000: 1000: 1000:last 1040:2.500000 ");

  // Refused: a code that does not hold that kind of value, and an empty application name on an
  // entity without extended data (the empty name stands for the data of every application).
  EXPECT_FALSE(KcDbLine().SetxData(u"", u"x", 1000, 0));
  EXPECT_FALSE(line.SetxData(u"Bad", 1.0, 1000, 0));
  EXPECT_FALSE(line.SetxData(u"Bad", u"x", 1040, 0));
  EXPECT_FALSE(line.SetxData(u"Bad", KcGePoint3d(1, 2, 3), 1070, 0));
  EXPECT_FALSE(line.SetxData(u"App", u"Renamed", 1001, 0));
  EXPECT_EQ(xdata(line, u"Bad"), "");
  EXPECT_EQ(line.GetxData(u"App", real, 1000, 0), -1);
}

TEST(TypedXDataTest, AnIndexPastWhatADrawingCanHoldIsRefusedWithoutAppending) {
  // A script's index once appended that many empty items (2,000,000,000 of them: memory ran out).
  KcDbLine line;
  EXPECT_FALSE(line.SetxData(u"App", u"far", 1000, 2000000000));
  EXPECT_FALSE(line.SetxData(u"App", 1, 1070, KvEntityxData::kMaxItemIndex + 1));
  EXPECT_EQ(xdata(line, u"App"), "");
  resbuf* chain = nullptr;
  EXPECT_EQ(KvEntityxData(&line).getOrAppendItem(u"App", INT_MAX, 1000, chain), nullptr);
  Kv::kcutRelRb(chain);
  // The largest index is taken, and an existing item stays reachable past it.
  const int last = KvEntityxData::kMaxItemIndex;  // a copy: the exported class's constant has no address
  EXPECT_TRUE(line.SetxData(u"App", 7, 1070, last));
  int value = 0;
  EXPECT_EQ(line.GetxData(u"App", value, 1070, last), last);
  EXPECT_EQ(value, 7);
}

TEST(TypedXDataTest, EachKindOfValueRoundTripsThroughItsField) {
  KcDbLine line;
  EXPECT_TRUE(line.SetxData(u"K", u"name", 1000, 0));
  EXPECT_TRUE(line.SetxData(u"K", 1234, 1070, 0));
  EXPECT_TRUE(line.SetxData(u"K", 70000L, 1071, 0));
  EXPECT_TRUE(line.SetxData(u"K", -0.125, 1041, 0));
  EXPECT_TRUE(line.SetxData(u"K", KcGePoint3d(1, 2, 3), 1010, 0));
  // Integers go to the field their code uses, whichever integer type the caller passed.
  EXPECT_TRUE(line.SetxData(u"K", 7L, 1070, 1));
  EXPECT_TRUE(line.SetxData(u"K", -9, 1071, 1));
  EXPECT_EQ(xdata(line, u"K"),
            "1001:K 1000:name 1070:1234 1071:70000 1041:-0.125000 1010:1.000000,3.000000 1070:7 1071:-9 ");

  CString s;
  int i = 0;
  long l = 0;
  double d = 0.0;
  KcGePoint3d p(9, 9, 9);
  EXPECT_EQ(line.GetxData(u"K", s, 1000, 0), 0);
  EXPECT_EQ(line.GetxData(u"K", i, 1070, 1), 1);
  EXPECT_EQ(line.GetxData(u"K", l, 1071, 0), 0);
  EXPECT_EQ(line.GetxData(u"K", d, 1041, 0), 0);
  EXPECT_EQ(line.GetxData(u"K", p, 1010, 0), 0);
  EXPECT_EQ(narrow(s), "name");
  EXPECT_EQ(i, 7);
  EXPECT_EQ(l, 70000L);
  EXPECT_DOUBLE_EQ(d, -0.125);
  EXPECT_EQ(p, KcGePoint3d(1, 2, 3));
  // The point variant gives the zero point when it finds nothing.
  EXPECT_EQ(line.GetxData(u"K", p, 1010, 3), 0);
  EXPECT_EQ(p, KcGePoint3d(0, 0, 0));
}

TEST(TypedXDataTest, ApplicationsListedAndDeletedByPattern) {
  KcDbLine line;
  for (const XCHAR* app : {u"Beta", u"Alpha", u"alps", u"Gamma"}) {
    ASSERT_TRUE(line.SetxData(app, 1, 1070, 0));
  }
  CStringArray names;
  names.Add(u"stale");
  EXPECT_EQ(line.GetAllAppName(names), 4);
  EXPECT_EQ(join(names), "Alpha;alps;Beta;Gamma;");

  CStringArray deleted;
  EXPECT_TRUE(line.DeleteXData(u"al.*", deleted));
  EXPECT_EQ(join(deleted), "Alpha;alps;");
  EXPECT_EQ(line.GetAllAppName(names), 2);
  EXPECT_EQ(join(names), "Beta;Gamma;");

  EXPECT_TRUE(line.DeleteXData(u"nothing", deleted));
  EXPECT_EQ(join(deleted), "");
  EXPECT_TRUE(line.DeleteXData(u"", deleted));
  EXPECT_EQ(join(deleted), "Beta;Gamma;");
  EXPECT_EQ(line.GetAllAppName(names), 0);
}
