// Bar codes through the registry: the module table of a 3 x 3 code (background and dark squares
// where the columns say "0"), refused matrices and keys with the drawing untouched, codes found in a
// window (edges included, no key skipped, references without the marking passed over), and QR symbols
// from qrencode read back by zbar from the host program's pictures on light, dark and mid-grey
// backgrounds and from ezdxf's picture of the same file.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include "dwgbridge/IOdbdImp.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"
#if !defined(_WIN32)
#  include "tests/support/RunCommand.h"
#endif

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Box = std::tuple<double, double, double, double, int>;

// Tests drive the functions only through the registry helper Call. Insert and Window pack the
// arguments in the order the functions take them, and Modules reads the stored result straight
// from the block, so the geometry is checked independently of the functions that search for codes.
class BarCodesTest : public ShowcaseFixture {
 protected:
  // The argument list is position, scale and key, followed by one string per matrix column, so the
  // number of columns is given only by how many strings follow the key. An insertion answers with
  // its truth value alone; the result list has to stay empty whether it succeeds or is refused.
  static bool Insert(const KcGePoint3d& at, double scale, const XCHAR* key, const std::vector<CString>& columns) {
    KvResbuf arguments;
    arguments.AddPoint(at);
    arguments.AddDouble(scale);
    arguments.AddString(key);
    for (const CString& column : columns) {
      arguments.AddString(column.GetString());
    }
    KvResbuf result;
    const bool answer = Call(u"PzqdFun_InsertBarCode", arguments, result);
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
  // Serves both window functions. The two points are the corners of a rectangle for
  // PzqdFun_GetBarCode, but for PzqdFun_IsHaveBarCode the first is a centre and the distance to
  // the second is the search radius, as the numbers in the first test show.
  static bool Window(const XCHAR* name, const KcGePoint3d& p1, const KcGePoint3d& p2, KvResbuf& result) {
    KvResbuf arguments;
    arguments.AddPoint(p1);
    arguments.AddPoint(p2);
    return Call(name, arguments, result);
  }
  //! The solids of the block of the only bar-code reference: box and grey level.
  std::set<Box> Modules() const {
    // Boxes are in the coordinates of the block definition, so the position and scale of the
    // reference do not enter. A set makes the order in which the solids were appended irrelevant,
    // and exact comparison of the doubles works because the tests use small whole numbers.
    std::set<Box> out;
    const std::vector<KcDbObjectId> references = EntitiesOf<KcDbBlockReference>();
    EXPECT_EQ(references.size(), 1u);
    if (references.empty()) {
      return out;
    }
    KcDbObjectPointer<KcDbBlockReference> reference(references[0], KcDb::kForRead);
    KcDbObjectPointer<KcDbBlockTableRecord> block(reference->blockTableRecord(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    if (block.openStatus() != Kcad::eOk || block->newIterator(walk) != Kcad::eOk) {
      return out;
    }
    // The ids are gathered first and the iterator, which belongs to the caller, is deleted before
    // any of the entities is opened.
    std::vector<KcDbObjectId> ids;
    for (; !walk->done(); walk->step()) {
      KcDbObjectId id;
      walk->getEntityId(id);
      ids.push_back(id);
    }
    delete walk;
    for (const KcDbObjectId& id : ids) {
      KcDbObjectPointer<KcDbSolid> solid(id, KcDb::kForRead);
      KcDbExtents box;
      // An entity that does not open as a solid, or has no extents, is left out of the set instead
      // of failing here; the comparison with the expected boxes then shows what is missing.
      if (solid.openStatus() == Kcad::eOk && solid->getGeomExtents(box) == Kcad::eOk) {
        out.emplace(box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y, solid->color().red());
      }
    }
    return out;
  }
};

TEST_F(BarCodesTest, ThreeColumnsGiveTheirDarkModulesOnALightBackground) {
  ASSERT_TRUE(Insert({0, 0, 0}, 1.0, u"key-1", {u"010", u"111", u"000"}));
  // Column k fills x from k to k + 1, and its first character is the top row. "010" in column 0 is
  // therefore dark at y 2 to 3 and 0 to 1, "111" gives no square, and "000" gives three. The
  // background reaches two modules beyond the 3 x 3 matrix on each side, from -2 to 5, and differs
  // from the dark squares in its grey level, 254 against 1.
  const std::set<Box> expected = {{-2, -2, 5, 5, 254}, {0, 2, 1, 3, 1}, {0, 0, 1, 1, 1},
                                  {2, 2, 3, 3, 1},     {2, 1, 3, 2, 1}, {2, 0, 3, 1, 1}};
  EXPECT_EQ(Modules(), expected);
  KvResbuf found;
  ASSERT_TRUE(Window(u"PzqdFun_GetBarCode", {-10, -10, 0}, {0, 0, 0}, found)) << "the insertion point on the edge";
  // Each code found takes two items, its insertion point and then its key, so one code gives a
  // count of 2.
  ASSERT_EQ(found.GetCount(), 2);
  EXPECT_TRUE(kvtest::samePoint(found.AtPoint(0), {0, 0, 0}));
  EXPECT_EQ(found.ItemDataType(1), 1000);
  EXPECT_EQ(CString(found.AtString(1)), CString(u"key-1"));
  KvResbuf none;
  // From (1, 0) to (4, 4) is a distance of 5 and the code at the origin is only 1 away, so it is
  // found although it lies outside the rectangle of the two points. From (4, 4) the origin is
  // about 5.66 away while the second point is only 1.41 away, so the next call finds nothing.
  EXPECT_TRUE(Window(u"PzqdFun_IsHaveBarCode", {1, 0, 0}, {4, 4, 0}, none)) << "1 from p1, window 5";
  EXPECT_FALSE(Window(u"PzqdFun_IsHaveBarCode", {4, 4, 0}, {5, 5, 0}, none)) << "farther than |p2 - p1|";
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(BarCodesTest, RefusedMatricesAndKeysLeaveTheDrawing) {
  // Counted before the first refusal, so that a reference left behind by any one of the cases
  // shows in the single comparison after the loop.
  const std::size_t before = Entities().size();
  struct Case {
    const XCHAR* key;
    std::vector<CString> columns;
  };
  // The matrix must be square with columns of equal length. The last two cases have equal columns
  // and fail only on the count: three columns of two modules, and three columns of four.
  const Case cases[] = {
      {u"", {u"010", u"111", u"000"}},      // empty key
      {u"k", {u"010", u"11", u"000"}},      // unequal columns
      {u"k", {u"010", u"", u"000"}},        // an empty column
      {u"k", {}},                           // no column
      {u"k", {u"01", u"10", u"00"}},        // more columns than modules a column
      {u"k", {u"0101", u"1010", u"0000"}},  // fewer columns than modules
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Insert({0, 0, 0}, 1.0, c.key, c.columns)) << c.columns.size();
  }
  EXPECT_EQ(Entities().size(), before);
}

TEST_F(BarCodesTest, OnlyMarkedReferencesWithAKeyAreFound) {
  ASSERT_TRUE(Insert({10, 10, 0}, 2.0, u"a", {u"0"}));
  // A matrix whose single module is light has no dark square at all, yet its reference must still
  // be found by its key.
  ASSERT_TRUE(Insert({30, 10, 0}, 1.0, u"b", {u"1"}));
  const KcDbObjectId plainBlock = kvtest::makeBlock(Db(), u"Plain");
  kvtest::appendEntity(plainBlock, new KcDbCircle({0, 0, 0}, {0, 0, 1}, 1.0));
  Add(new KcDbBlockReference({50, 10, 0}, plainBlock));
  Kv::Regen(Doc()->KcApDoc());
  KvResbuf none;
  // The search radius here is about 2.83, and the nearest bar code, at x 30, is 20 away, so only
  // the plain reference lies within reach.
  EXPECT_FALSE(Window(u"PzqdFun_IsHaveBarCode", {50, 10, 0}, {52, 12, 0}, none)) << "no marking at p1";
  KvResbuf found;
  ASSERT_TRUE(Window(u"PzqdFun_GetBarCode", {0, 0, 0}, {60, 20, 0}, found));
  std::set<std::pair<double, CString>> codes;
  // Items are read in pairs of point and key. Collecting them in a set keyed by x leaves the order
  // of the answer open, while the comparison still fails on a missing or an additional code.
  for (int i = 0; i + 1 < found.GetCount(); i += 2) {
    codes.emplace(found.AtPoint(i).x, CString(found.AtString(i + 1)));
  }
  EXPECT_EQ(codes, (std::set<std::pair<double, CString>>{{10, u"a"}, {30, u"b"}}));
}

#if !defined(_WIN32)
//! The columns of qrencode's symbol of `text`, left to right, each from the top: "0" a dark module.
std::vector<CString> QrColumns(const std::string& text) {
  std::string out;
  // The text is put between single quotes for the shell, so it must not contain one itself. With
  // -m 0 the output has no margin of its own; the light border has to come from the background
  // that the insertion draws.
  EXPECT_EQ(kvtest::RunCommand("qrencode -t ASCII -m 0 '" + text + "'", out), 0) << out;
  std::vector<std::string> rows;
  std::istringstream lines(out);
  for (std::string row; std::getline(lines, row);) {
    // The number of rows kept also becomes the number of columns, because a QR symbol is square; a
    // blank line let through would add a false column.
    if (!row.empty()) {
      rows.push_back(row);
    }
  }
  std::vector<CString> columns(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (const std::string& row : rows) {
      // The ASCII output draws each module two characters wide, so module k of a row starts at
      // character 2k: module 3 is read from character 6. A row that ends before that character
      // counts as light there.
      columns[k] += 2 * k < row.size() && row[2 * k] == '#' ? u'0' : u'1';
    }
  }
  return columns;
}

//! The texts zbarimg reads from `picture`, in byte order, one a line.
std::string Decoded(const std::string& picture) {
  std::string out;
  // The exit status is not looked at: a picture without a readable symbol gives an empty or
  // shorter text, which the caller's comparison reports. LC_ALL=C makes the order independent of
  // the machine's locale.
  kvtest::RunCommand("zbarimg -q --raw '" + picture + "' 2>/dev/null | LC_ALL=C sort", out);
  return out;
}
#endif

TEST_F(BarCodesTest, QrSymbolsFromQrencodeReadBackFromThePictures) {
#if defined(_WIN32)
  GTEST_SKIP() << "qrencode, zbar and ezdxf run natively";
#else
  if (std::system("command -v qrencode > /dev/null && command -v zbarimg > /dev/null") != 0) {
    GTEST_SKIP() << "qrencode or zbarimg is not installed";
  }
  // A local static runs Init once per process, even when the test is repeated.
  static const bool bridge = Init();
  ASSERT_TRUE(bridge);
  // "T" sorts before "h" in byte order, so joining the texts as they stand gives exactly what
  // Decoded returns. A new text has to keep to that order.
  const std::string texts[] = {"Tarvo 2D bar code", "https://example.org/item?id=125"};  // in byte order
  ASSERT_TRUE(Insert({0, 0, 0}, 1.0, u"first", QrColumns(texts[0])));
  ASSERT_TRUE(Insert({60, 0, 0}, 1.0, u"second", QrColumns(texts[1])));
  kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvShowcaseQr"));
  const CString file = folder.file(u"codes.dxf");
  ASSERT_EQ(SaveAs(std::string(file.ToUtf8().GetString())), 1);
  const std::string drawing = kvtest::FsPath(file).string();
  const std::string expected = texts[0] + "\n" + texts[1] + "\n";
  // The dark background is the hard case: the symbol stays readable only if its own light
  // background is drawn around the dark modules.
  for (const char* background : {"white", "black", "grey"}) {
    const std::string picture = drawing + "." + background + ".png";
    std::string out;
    ASSERT_EQ(kvtest::RunCommand(std::string(KV_HOST_PROGRAM) + " render '" + drawing + "' -o '" + picture +
                                     "' --size 1200x500 --background " + background,
                                 out),
              0)
        << out;
    EXPECT_EQ(Decoded(picture), expected) << background;
  }
  const std::string reference = drawing + ".ezdxf.png";
  const std::string script = std::string(KV_SHOWCASE_TEST_DATA) + "/render_ezdxf.py";
  std::string out;
  ASSERT_EQ(
      kvtest::RunCommand("/usr/bin/python3 '" + script + "' '" + drawing + "' '" + reference + "' '#FFFFFF' 2>&1", out),
      0)
      << out;
  EXPECT_EQ(Decoded(reference), expected) << "the independent renderer reads the same file";
#endif
}

}  // namespace
