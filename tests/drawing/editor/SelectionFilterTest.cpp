// Selection filters: a table of filter lists over a small drawing (layers, colours, entity types,
// a block reference and extended data), and the lists that do not compile.
#include "drawing/editor/CKvLogicTree.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/KvInitArx.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A Chain owns the whole list. unique_ptr skips its deleter for a null pointer, so the case
// without a list needs no special handling.
struct ChainRelease {
  void operator()(resbuf* chain) const { Kv::kcutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

// SetUp runs before each test, so the tests work on drawings of their own. The expected strings
// follow from these five entities: A is a line on Walls with colour 1, B a line on WallsOld with
// colour 2, C a circle on layer 0 with colour 1, D a reference to Door and E a line, both on
// doors.
class SelectionFilterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    // One layer name is the beginning of the other, so the cases can tell a whole-name match from
    // a prefix match: walls passes A, WALL* passes A and B.
    const KcDbObjectId walls = kvtest::makeLayer(m_db, u"Walls");
    const KcDbObjectId wallsOld = kvtest::makeLayer(m_db, u"WallsOld");
    const KcDbObjectId doors = kvtest::makeLayer(m_db, u"doors");
    const KcDbObjectId door = kvtest::makeBlock(m_db, u"Door");
    kvtest::appendEntity(door, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));

    auto* a = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
    a->setLayer(walls);
    a->setColorIndex(1);
    // The application names are stored as App1 and APP2 while the filters ask for app1, APP1 and
    // APP*, so their match must ignore case, unlike the match of the 1000 string.
    ASSERT_TRUE(a->SetxData(u"App1", u"Hello", 1000, 0));
    ASSERT_TRUE(a->SetxData(u"App1", 7, 1070, 0));
    auto* b = new KcDbLine(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0));
    b->setLayer(wallsOld);
    b->setColorIndex(2);
    auto* c = new KcDbCircle(KcGePoint3d(5, 5, 0), KcGeVector3d::kZAxis, 1);
    c->setColorIndex(1);
    auto* d = new KcDbBlockReference(KcGePoint3d(3, 3, 0), door);
    d->setLayer(doors);
    ASSERT_TRUE(d->SetxData(u"APP2", 2.5, 1040, 0));
    auto* e = new KcDbLine(KcGePoint3d(0, 2, 0), KcGePoint3d(1, 2, 0));
    e->setLayer(doors);
    int label = 0;
    // The position in this list becomes the label, 0 for A up to 4 for E; reordering the entities
    // changes the meaning of the expected strings.
    for (KcDbEntity* entity : std::initializer_list<KcDbEntity*>{a, b, c, d, e}) {
      m_ids[label++] = kvtest::appendEntity(m_db.modelSpace(), entity);
      ASSERT_FALSE(m_ids[label - 1].isNull());
    }
  }

  //! The labels ("A" to "E") of the entities that pass `filter`.
  std::string Passing(const resbuf* filter) {
    CKvLogicTree tree;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a filter that fails to
    // compile is reported here and the loop still runs.
    EXPECT_TRUE(tree.Compile(filter));
    std::string labels;
    for (int i = 0; i < 5; ++i) {
      if (tree.Test(m_ids[i])) {
        labels += static_cast<char>('A' + i);
      }
    }
    return labels;
  }

  KcDbDatabase m_db;
  KcDbObjectId m_ids[5];
};

}  // namespace

TEST_F(SelectionFilterTest, FilterListsSelectByTheirLogicTree) {
  const double origin[3] = {0, 0, 0};
  // The lists are built by functions so that one exists just while its case runs. Entries outside
  // a group must pass together: in "root and group", colour 1 leaves A and C, and the OR group
  // then drops A. An empty OR group passes everything, and a piece that does not parse leaves the
  // other comma pieces working, so [*,Walls still passes A.
  const struct {
    const char* what;
    std::function<resbuf*()> list;
    const char* passing;
  } cases[] = {
      {"no list", [] { return nullptr; }, "ABCDE"},
      {"layer in lower case", [] { return Kv::kcutBuildList(8, u"walls", 0); }, "A"},
      {"layer prefix", [] { return Kv::kcutBuildList(8, u"WALL*", 0); }, "AB"},
      {"unanchored", [] { return Kv::kcutBuildList(8, u"ALL*", 0); }, "AB"},
      {"inner star", [] { return Kv::kcutBuildList(8, u"W*D", 0); }, "B"},
      {"two layers, empty piece", [] { return Kv::kcutBuildList(8, u"Walls,,0", 0); }, "AC"},
      {"blank kept in piece", [] { return Kv::kcutBuildList(8, u" Walls", 0); }, ""},
      {"entity type", [] { return Kv::kcutBuildList(5020, u"line", 0); }, "ABE"},
      {"two types", [] { return Kv::kcutBuildList(5020, u"LINE,CIRCLE", 0); }, "ABCE"},
      {"block name", [] { return Kv::kcutBuildList(2, u"door", 0); }, "D"},
      {"block pattern", [] { return Kv::kcutBuildList(2, u"D*", 0); }, "D"},
      {"linetype", [] { return Kv::kcutBuildList(6, u"bylayer", 0); }, "ABCDE"},
      {"colour", [] { return Kv::kcutBuildList(62, 1, 0); }, "AC"},
      {"or: colour or layer", [] { return Kv::kcutBuildList(-4, u"<or", 62, 2, 8, u"DOORS", -4, u"or>", 0); }, "BDE"},
      {"and", [] { return Kv::kcutBuildList(-4, u"<AND", 8, u"WALL*", 62, 2, -4, u"AND>", 0); }, "B"},
      {"nested",
       [] {
         // A passes the inner AND with layer Walls and colour 1; D fails it but passes as INSERT.
         // B, C and E meet neither branch, which gives AD.
         return Kv::kcutBuildList(-4, u"<OR", -4, u"<AND", 8, u"Walls", 62, 1, -4, u"AND>", 5020, u"INSERT", -4, u"OR>",
                                  0);
       },
       "AD"},
      {"empty or", [] { return Kv::kcutBuildList(-4, u"<OR", -4, u"OR>", 0); }, "ABCDE"},
      {"root and group", [] { return Kv::kcutBuildList(62, 1, -4, u"<OR", 5020, u"CIRCLE", -4, u"OR>", 0); }, "C"},
      {"application", [] { return Kv::kcutBuildList(-3, 1001, u"app1", 0); }, "A"},
      {"application pattern", [] { return Kv::kcutBuildList(-3, 1001, u"APP*", 0); }, "AD"},
      {"string", [] { return Kv::kcutBuildList(-3, 1001, u"APP1", 1000, u"Hello", 0); }, "A"},
      {"string is case-sensitive", [] { return Kv::kcutBuildList(-3, 1001, u"APP1", 1000, u"hello", 0); }, ""},
      {"string pattern", [] { return Kv::kcutBuildList(-3, 1001, u"APP1", 1000, u"*ll", 0); }, "A"},
      {"string without application", [] { return Kv::kcutBuildList(1000, u"Hello", 0); }, ""},
      {"short", [] { return Kv::kcutBuildList(-3, 1001, u"APP1", 1070, 7, 0); }, "A"},
      {"other short", [] { return Kv::kcutBuildList(-3, 1001, u"APP1", 1070, 8, 0); }, ""},
      {"real", [] { return Kv::kcutBuildList(-3, 1001, u"APP2", 1040, 2.5, 0); }, "D"},
      {"real of another application", [] { return Kv::kcutBuildList(-3, 1001, u"APP1", 1040, 2.5, 0); }, ""},
      {"application name alone", [] { return Kv::kcutBuildList(1001, u"NONE", 0); }, "ABCDE"},
      {"application name in or", [] { return Kv::kcutBuildList(-4, u"<OR", 1001, u"NONE", -4, u"OR>", 0); }, ""},
      {"lone -3", [] { return Kv::kcutBuildList(62, 1, -3, 0); }, "AC"},
      {"code without a test", [origin] { return Kv::kcutBuildList(10, origin, 0); }, "ABCDE"},
      {"expression that does not parse", [] { return Kv::kcutBuildList(8, u"[*,Walls", 0); }, "A"},
  };
  for (const auto& c : cases) {
    Chain list(c.list());
    EXPECT_EQ(Passing(list.get()), c.passing) << c.what;
  }
}

TEST_F(SelectionFilterTest, ListsWhoseGroupsDoNotNestDoNotCompile) {
  // In order: a group left open, an end without a start, an end of the other kind, an unknown
  // operator, and two groups that close in the wrong order.
  const std::function<resbuf*()> lists[] = {
      [] { return Kv::kcutBuildList(-4, u"<OR", 62, 1, 0); },
      [] { return Kv::kcutBuildList(-4, u"AND>", 0); },
      [] { return Kv::kcutBuildList(-4, u"<OR", 62, 1, -4, u"AND>", 0); },
      [] { return Kv::kcutBuildList(-4, u"<XOR", 62, 1, -4, u"XOR>", 0); },
      [] { return Kv::kcutBuildList(-4, u"<AND", -4, u"<OR", -4, u"AND>", -4, u"OR>", 0); },
  };
  for (const auto& make : lists) {
    Chain list(make());
    CKvLogicTree tree;
    EXPECT_FALSE(tree.Compile(list.get())) << &make - lists;
    // A tree that failed to compile passes nothing, whereas the tree compiled from a null list
    // below passes the entity.
    EXPECT_FALSE(tree.Test(m_ids[0])) << &make - lists;
  }
  CKvLogicTree tree;
  ASSERT_TRUE(tree.Compile(nullptr));
  EXPECT_TRUE(tree.Test(m_ids[0]));
  Chain colour(Kv::kcutBuildList(62, 1, 0));
  // The same tree is compiled a second time, now with a condition that a null id has no entity to
  // meet.
  ASSERT_TRUE(tree.Compile(colour.get()));
  EXPECT_FALSE(tree.Test(KcDbObjectId()));  // an id that does not open
}
