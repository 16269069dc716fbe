// The name hash of the symbol tables: folded look-ups, refused duplicates, and long random runs of
// inserts and erases checked against an ordered map of the same folded keys, so that erasing inside
// probe runs (and across the wrap of the array) never loses or resurrects a key.
#include "drawing/database/KvNameHash.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {

KcDbObjectId idOf(std::int64_t value) {
  KcDbObjectId id;
  id.setFromOldId(value);
  return id;
}

//! The id value found under `name`, or -1 when it is not there.
std::int64_t idIn(const KvNameHash& names, const char16_t* name) {
  KcDbObjectId id;
  return names.find(name, id) ? id.asOldId() : -1;
}

TEST(NameHashTest, FoldsAsciiLettersOnly) {
  KvNameHash names;
  EXPECT_TRUE(names.insert(u"Door-ä", idOf(7)));
  EXPECT_EQ(idIn(names, u"DOOR-ä"), 7);
  EXPECT_EQ(idIn(names, u"door-ä"), 7);
  EXPECT_EQ(idIn(names, u"DOOR-Ä"), -1);  // only a-z fold
  EXPECT_EQ(idIn(names, u"DOOR"), -1);
  EXPECT_EQ(idIn(names, u"DOOR-ä2"), -1);
  EXPECT_FALSE(names.insert(u"DOOR-ä", idOf(8)));
  EXPECT_EQ(idIn(names, u"Door-ä"), 7);
  EXPECT_EQ(names.size(), 1u);
  EXPECT_EQ(KvNameHash::fold(u"aZ*u1"), u"AZ*U1");
}

TEST(NameHashTest, EmptyAndNullNamesShareTheEmptyKey) {
  KvNameHash names;
  EXPECT_EQ(idIn(names, nullptr), -1);
  EXPECT_FALSE(names.erase(u"X"));
  EXPECT_TRUE(names.insert(nullptr, idOf(1)));
  EXPECT_TRUE(names.contains(u""));
  EXPECT_FALSE(names.insert(u"", idOf(2)));
  EXPECT_TRUE(names.erase(u""));
  EXPECT_FALSE(names.contains(nullptr));
  EXPECT_EQ(names.size(), 0u);
}

// Keys short enough to sit in their slot and longer ones kept beside the slots, around the length
// where one turns into the other: each found in any case, no key of the same length that differs in
// its last unit found, nor one longer than the longest, and the keys left after erasing every other
// one found still.
TEST(NameHashTest, KeysOfEveryLengthAroundTheInlineLimit) {
  KvNameHash names;
  const std::u16string letters = u"abcdefghijklmnop";
  for (std::size_t n = 1; n <= letters.size(); ++n) {
    ASSERT_TRUE(names.insert(letters.substr(0, n).c_str(), idOf(static_cast<std::int64_t>(n))));
  }
  const std::u16string upper = KvNameHash::fold(letters.c_str());
  for (std::size_t n = 1; n <= letters.size(); ++n) {
    EXPECT_EQ(idIn(names, upper.substr(0, n).c_str()), static_cast<std::int64_t>(n)) << n;
    const std::u16string other = upper.substr(0, n - 1) + u"Z";  // same length, last unit differs
    EXPECT_EQ(idIn(names, other.c_str()), -1) << n;
  }
  EXPECT_EQ(idIn(names, (upper + u"Q").c_str()), -1);
  for (std::size_t n = 1; n <= letters.size(); n += 2) {
    ASSERT_TRUE(names.erase(letters.substr(0, n).c_str()));
  }
  for (std::size_t n = 1; n <= letters.size(); ++n) {
    EXPECT_EQ(idIn(names, letters.substr(0, n).c_str()), n % 2 == 0 ? static_cast<std::int64_t>(n) : -1) << n;
  }
  EXPECT_EQ(names.size(), letters.size() / 2);
}

TEST(NameHashTest, RandomInsertsAndErasesMatchAnOrderedMap) {
  std::mt19937 random(11);
  KvNameHash names;
  std::map<std::u16string, std::int64_t> reference;
  // Every third name is long enough to be kept beside the slots.
  auto nameOf = [](std::uint32_t n, bool lower) {
    std::u16string name = lower ? u"b" : u"B";
    if (n % 3 == 0) name += lower ? u"lock-name-" : u"LOCK-NAME-";
    for (const char c : std::to_string(n)) name.push_back(static_cast<char16_t>(c));
    return name;
  };
  // Few distinct names, so that inserts and erases keep meeting keys already there; the table grows
  // from empty and later runs at every load up to its limit.
  for (int step = 0; step < 200000; ++step) {
    const std::uint32_t n = random() % 3000;
    const std::u16string name = nameOf(n, (random() & 1) != 0);
    const std::u16string key = nameOf(n, false);
    if (random() % 3 != 0) {
      const bool fresh = reference.find(key) == reference.end();
      ASSERT_EQ(names.insert(name.c_str(), idOf(step + 1)), fresh) << step;
      if (fresh) reference[key] = step + 1;
    } else {
      ASSERT_EQ(names.erase(name.c_str()), reference.erase(key) == 1) << step;
    }
    ASSERT_EQ(names.size(), reference.size());
  }
  for (std::uint32_t n = 0; n < 3000; ++n) {
    const std::u16string key = nameOf(n, false);
    const auto expected = reference.find(key);
    EXPECT_EQ(idIn(names, nameOf(n, true).c_str()), expected != reference.end() ? expected->second : -1) << n;
  }
}

}  // namespace
