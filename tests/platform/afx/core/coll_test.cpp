// Collections: index checks of the arrays, editing and growth (also with elements of the array itself
// as arguments), the named arrays, and the maps' lookup, removal and iteration.
#include "afx/core/afxcoll.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

// Copies the elements through begin() and end(), so that content and order can be compared in one
// assertion.
std::vector<int> Items(const CArray<int, int>& a) { return std::vector<int>(a.begin(), a.end()); }

CArray<int, int> Make(std::initializer_list<int> values) {
  CArray<int, int> a;
  for (int v : values) a.Add(v);
  return a;
}

// Every case gets a fresh array of three elements, so index 3 is the first one outside. The
// comparison after the throw shows that the check comes before any change.
TEST(CArray, IndexOutsideTheArrayThrowsAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(CArray<int, int>&)> call;
  };
  // The huge count matters because 1 + INTPTR_MAX overflows, so a bounds check that adds index and
  // count could be fooled. std::as_const picks the const operator[], which has to check as well.
  const Case cases[] = {
      {"GetAt(-1)", [](CArray<int, int>& a) { a.GetAt(-1); }},
      {"GetAt(size)", [](CArray<int, int>& a) { a.GetAt(3); }},
      {"const operator[](-1)", [](CArray<int, int>& a) { std::as_const(a)[-1]; }},
      {"operator[](size)", [](CArray<int, int>& a) { a[3] = 1; }},
      {"ElementAt(size)", [](CArray<int, int>& a) { a.ElementAt(3); }},
      {"SetAt(-1)", [](CArray<int, int>& a) { a.SetAt(-1, 9); }},
      {"SetAtGrow(-1)", [](CArray<int, int>& a) { a.SetAtGrow(-1, 9); }},
      {"InsertAt(-1)", [](CArray<int, int>& a) { a.InsertAt(-1, 9); }},
      {"InsertAt count 0", [](CArray<int, int>& a) { a.InsertAt(0, 9, 0); }},
      {"RemoveAt(-1)", [](CArray<int, int>& a) { a.RemoveAt(-1); }},
      {"RemoveAt(size)", [](CArray<int, int>& a) { a.RemoveAt(3); }},
      {"RemoveAt past the end", [](CArray<int, int>& a) { a.RemoveAt(1, 3); }},
      {"RemoveAt count -1", [](CArray<int, int>& a) { a.RemoveAt(0, -1); }},
      {"RemoveAt huge count", [](CArray<int, int>& a) { a.RemoveAt(1, INTPTR_MAX); }},
      {"SetSize(-1)", [](CArray<int, int>& a) { a.SetSize(-1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CArray<int, int> a = Make({1, 2, 3});
    EXPECT_THROW(c.call(a), CInvalidArgException);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3}));
  }
  // The same exception is what the base class catch of callers sees.
  CStringArray names;
  try {
    names.GetAt(-1);
    // Reached only if GetAt returns normally, which would otherwise let the test pass without an
    // exception.
    FAIL() << "no exception";
  } catch (const CException& e) {
    EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
  }
}

TEST(CArray, EditingKeepsOrderAndZeroFillsGaps) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_EQ(a.Add(10), 0);
  EXPECT_EQ(a.Add(20), 1);
  a.InsertAt(1, 15, 2);  // 10 15 15 20
  // The array has four elements, so indexes 4 and 5 become 0 and the 7 lands at index 6.
  a.InsertAt(6, 7);      // past the end: grows with zeros first
  EXPECT_EQ(Items(a), (std::vector<int>{10, 15, 15, 20, 0, 0, 7}));
  // Removes 20 and the two zeros, and the 7 moves down to index 3.
  a.RemoveAt(3, 3);
  EXPECT_EQ(Items(a), (std::vector<int>{10, 15, 15, 7}));
  a.RemoveAt(4, 0);  // an empty range at the end is allowed
  a.SetAtGrow(6, 1);
  EXPECT_EQ(Items(a), (std::vector<int>{10, 15, 15, 7, 0, 0, 1}));
  a.SetSize(2);
  a.ElementAt(1) = 5;
  a[0] += 1;
  EXPECT_EQ(Items(a), (std::vector<int>{11, 5}));
  EXPECT_EQ(a.GetData()[1], 5);
  // The second argument does not affect the count, which is 4. The new elements must be 0: before
  // the shrink to two elements these places held 15 and 7, and the old values must not reappear.
  a.SetSize(4, 100);
  EXPECT_EQ(Items(a), (std::vector<int>{11, 5, 0, 0}));
  EXPECT_EQ(a.GetCount(), 4);

  CArray<int, int> b = Make({1, 2});
  // Append returns the index of the first element it added, which is the old size, 2.
  EXPECT_EQ(b.Append(a), 2);
  EXPECT_EQ(Items(b), (std::vector<int>{1, 2, 11, 5, 0, 0}));
  b.Copy(a);
  EXPECT_EQ(Items(b), Items(a));
  // Inserts all four elements of a before index 1, so the former b[1], a 5, moves to index 5.
  b.InsertAt(1, &a);
  EXPECT_EQ(Items(b), (std::vector<int>{11, 11, 5, 0, 0, 5, 0, 0}));
  b.RemoveAll();
  EXPECT_EQ(b.GetSize(), 0);
}

// Arguments that refer to an element of the same array must survive the array moving in memory.
TEST(CArray, ElementsOfTheArrayItselfAsArguments) {
  CStringArray a;
  a.Add(u"first");
  for (int i = 0; i < 100; ++i) a.Add(a[0]);  // forces several reallocations
  for (INT_PTR i = 0; i < a.GetSize(); ++i) ASSERT_EQ(a[i], u"first") << i;

  CStringArray b;
  b.Add(u"x");
  b.Add(u"y");
  // "y" is at index 1 and is itself shifted by the insertion. Afterwards 0 to 49 hold "y", the old
  // "x" is at 50 and the old "y" at 51.
  b.InsertAt(0, b[1], 50);
  // Grows from 52 to 201 elements. Indexes 52 to 199 are empty strings and 200 holds "y".
  b.SetAtGrow(200, b[0]);
  // The source grows while it is being read, so only its first 201 elements may be appended. The
  // copy of index 200 is then at 401.
  b.Append(b);
  EXPECT_EQ(b.GetSize(), 2 * 201);
  EXPECT_EQ(b[0], u"y");
  EXPECT_EQ(b[51], u"y");
  EXPECT_EQ(b[50], u"x");
  EXPECT_EQ(b[200], u"y");
  EXPECT_TRUE(b[199].IsEmpty());
  EXPECT_EQ(b[201 + 200], u"y");
  // The array is inserted into itself, with the source split by the gap. The result must be the
  // content from before the call: old index 50, "x", appears at 1 + 50.
  b.InsertAt(1, &b);
  EXPECT_EQ(b.GetSize(), 4 * 201);
  EXPECT_EQ(b[0], u"y");
  EXPECT_EQ(b[1 + 50], u"x");
}

TEST(CArray, NamedArraysHoldTheirTypes) {
  CUIntArray ints;
  ints.Add(0xFFFFFFFFu);
  CDWordArray dwords;
  dwords.SetAtGrow(2, 7);
  CWordArray words;
  // 0x10001 keeps only its low 16 bits in a WORD, hence the expected 1.
  words.Add(static_cast<WORD>(0x10001));
  CByteArray bytes;
  bytes.SetSize(3);
  CPtrArray pointers;
  int target = 0;
  pointers.Add(&target);
  CArray<std::int64_t> ids;  // 64-bit ids keep all their bits
  ids.Add(INT64_C(0x123456789ABCDEF0));

  EXPECT_EQ(ints[0], 0xFFFFFFFFu);
  EXPECT_EQ(dwords[0], 0u);
  EXPECT_EQ(dwords[2], 7u);
  EXPECT_EQ(words[0], 1);
  EXPECT_EQ(bytes.GetSize(), 3);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(pointers[0], &target);
  EXPECT_EQ(ids[0], INT64_C(0x123456789ABCDEF0));
}

// A size whose byte count cannot be represented must raise the memory exception, not wrap round to
// a small allocation. INTPTR_MAX - 1 is used for SetAtGrow because the required size, index + 1,
// still fits. The array stays empty after both failures.
TEST(CArray, ImpossibleSizeIsAMemoryException) {
  CArray<int, int> a;
  EXPECT_THROW(a.SetSize(INTPTR_MAX), CMemoryException);
  EXPECT_THROW(a.SetAtGrow(INTPTR_MAX - 1, 1), std::bad_alloc);  // also visible as the standard one
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CMap, StringKeysByPointerAndByString) {
  CMapStringToPtr map;
  int one = 1, two = 2;
  map.SetAt(u"one", &one);
  map[u"two"] = &two;
  // A CString key and a literal with the same text address one entry, so the count stays 2 and the
  // value becomes &two.
  map.SetAt(CString(u"one"), &two);  // replaces
  EXPECT_EQ(map.GetCount(), 2);
  void* found = nullptr;
  ASSERT_TRUE(map.Lookup(u"one", found));
  EXPECT_EQ(found, &two);
  EXPECT_FALSE(map.Lookup(u"ONE", found));  // keys are exact
  // A null key is simply not found; it neither throws nor crashes.
  EXPECT_FALSE(map.Lookup(nullptr, found));
  EXPECT_TRUE(map.RemoveKey(u"one"));
  EXPECT_FALSE(map.RemoveKey(u"one"));
  EXPECT_FALSE(map.Lookup(u"one", found));
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

// The second character, 0x4E00 + i, differs for every i, so the 1000 keys are unique. A std::map
// receives the same changes and serves as the reference.
TEST(CMap, IterationVisitsEveryEntryOnceAcrossGrowth) {
  CMap<CString, PCXSTR, int, int> map;
  std::map<std::u16string, int> expected;
  for (int i = 0; i < 1000; ++i) {
    CString key;
    key.AppendChar(static_cast<char16_t>(u'a' + i % 26));
    key.AppendChar(static_cast<char16_t>(0x4E00 + i));
    map[key] = i;
    expected[std::u16string(key.GetString())] = i;
  }
  map[u"a\u4E00"] += 5;  // operator[] of an existing key gives that entry
  expected[u"a\u4E00"] += 5;
  EXPECT_EQ(map.GetCount(), 1000);
  // Reading through operator[] inserts the missing key, which brings the map to 1001 entries.
  EXPECT_EQ(map[u"missing"], 0);  // inserted value-initialised
  expected[u"missing"] = 0;

  std::map<std::u16string, int> seen;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    int value = -1;
    // Advances pos to the next entry and sets it to null after the last one, which ends the loop.
    map.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(seen.emplace(std::u16string(key.GetString()), value).second) << "visited twice";
  }
  EXPECT_EQ(seen, expected);

  // Removing the entry just returned keeps the iteration valid (the cursor already points past it).
  INT_PTR visited = 0;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    int value = 0;
    map.GetNextAssoc(pos, key, value);
    ASSERT_TRUE(map.RemoveKey(key));
    ++visited;
  }
  EXPECT_EQ(visited, 1001);
  EXPECT_TRUE(map.IsEmpty());

  POSITION end = nullptr;
  CString key;
  int value = 0;
  // A finished cursor is null, and using it again is an error rather than a restart.
  EXPECT_THROW(map.GetNextAssoc(end, key, value), CInvalidArgException);
}

TEST(CMap, PointerAndWordKeys) {
  // Handle -> object maps: aligned pointers must still spread and all be found.
  std::vector<std::int64_t> objects(500);
  CMapPtrToPtr byPointer;
  // The loop variable is a reference, so &object is the address inside the vector and each key is
  // distinct. A copy would give the address of a local instead.
  for (std::int64_t& object : objects) byPointer.SetAt(&object, &objects[0]);
  EXPECT_EQ(byPointer.GetCount(), 500);
  for (std::int64_t& object : objects) {
    void* value = nullptr;
    ASSERT_TRUE(byPointer.Lookup(&object, value));
    EXPECT_EQ(value, &objects[0]);
  }
  void* value = nullptr;
  EXPECT_FALSE(byPointer.Lookup(nullptr, value));

  CMapWordToPtr byWord;
  byWord.InitHashTable(31);
  // The largest and smallest WORD are used as keys, so 0 must work as an ordinary key.
  byWord[0xFFFF] = &objects[1];
  byWord[0] = &objects[2];
  EXPECT_TRUE(byWord.Lookup(0xFFFF, value));
  EXPECT_EQ(value, &objects[1]);
  std::set<WORD> keys;
  for (POSITION pos = byWord.GetStartPosition(); pos;) {
    // Starts at 1, which is not in the map, so a key that was not filled in would show up in the
    // set. The set also makes the check independent of the iteration order.
    WORD key = 1;
    byWord.GetNextAssoc(pos, key, value);
    keys.insert(key);
  }
  EXPECT_EQ(keys, (std::set<WORD>{0, 0xFFFF}));
}

}  // namespace
