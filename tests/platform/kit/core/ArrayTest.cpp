// OdArray: every index is checked, a failed call changes nothing, and values taken from the array itself
// survive the growth that storing them causes.
#include "kit/OdArray.h"

#include "KitTestSupport.h"
#include "kit/OdString.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two tests drive the array through its public calls. The first runs a table of lambdas, each on a
// fresh three-element array, and compares the contents after the throw; the second chains stores
// and removals, so each step depends on what the previous one left.
TEST(ArrayTest, IndexOutOfRangeThrowsAndLeavesTheArray) {
  struct Case {
    const char* name;
    std::function<void(OdIntArray&)> call;
  };
  const Case cases[] = {
      {"at(length)", [](OdIntArray& a) { a.at(a.length()); }},
      {"[] with a negative index", [](OdIntArray& a) { a[static_cast<OdIntArray::size_type>(-1)] = 9; }},
      {"insertAt(length + 1)", [](OdIntArray& a) { a.insertAt(a.length() + 1, 9); }},
      {"removeAt(length)", [](OdIntArray& a) { a.removeAt(a.length()); }},
      {"setAt(length)", [](OdIntArray& a) { a.setAt(a.length(), 9); }},
      {"first() of empty", [](OdIntArray&) { OdIntArray().first(); }},
      {"removeLast() of empty", [](OdIntArray&) { OdIntArray().removeLast(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdIntArray array{1, 2, 3};
    try {
      c.call(array);
      ADD_FAILURE() << "must throw";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eInvalidIndex);
    }
    EXPECT_EQ(array, (OdIntArray{1, 2, 3}));
  }
}

TEST(ArrayTest, ElementsOfTheArrayItselfSurviveGrowth) {
  OdArray<OdString> names{u"first", u"second", u"third"};
  names.reserve(names.length());  // full: the next store reallocates
  names.append(names[0]);
  // The append went to the end, so names[2] is still "third"; the insert shifts that very slot, so
  // its value must be taken before the elements move.
  names.insertAt(0, names[2]);
  names.append(names);
  const OdArray<OdString> expected{u"third", u"first", u"second", u"third", u"first",
                                   u"third", u"first", u"second", u"third", u"first"};
  EXPECT_EQ(names, expected);

  OdIntArray numbers{5, 6, 7};
  // Index length is the last one insertAt accepts: {5, 6, 7} becomes {5, 6, 7, 8}, then {6, 7, 8}.
  // Removing 7 moves 8 to index 1.
  numbers.insertAt(numbers.length(), 8).removeAt(0);
  EXPECT_TRUE(numbers.remove(7));
  EXPECT_FALSE(numbers.remove(7));
  OdIntArray::size_type at = 0;
  EXPECT_TRUE(numbers.find(8, at));
  EXPECT_EQ(at, 1u);
  EXPECT_EQ(numbers, (OdIntArray{6, 8}));
}

}  // namespace
