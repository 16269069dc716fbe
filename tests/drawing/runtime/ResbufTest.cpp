// Result-buffer chains: group-code classification, the list builders and their release, copies of
// nodes and chains, text forms, heap wide strings and the owning list KvxDbgRbList.
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/testkit/KvTestKernel.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Exercises result-buffer chains from construction to release. The kcut builders turn type codes
// and values into linked nodes, the copy functions duplicate or overwrite nodes, the text
// functions format them, and KvxDbgRbList owns a chain and can hand nodes back. Strings and binary
// chunks belong to their node, and a chain that no list owns is released with kcutRelRb. The final
// test needs a kernel with a document, because it reads what was printed on the command line.
std::u16string text(const XCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

std::vector<int> typesOf(const resbuf* chain) {
  std::vector<int> types;
  for (; chain; chain = chain->rbnext) {
    types.push_back(chain->restype);
  }
  return types;
}

//! Builds through the explicit-cursor builder, as a plug-in's own varargs function would.
resbuf* buildThroughCursor(int type, ...) {
  va_list args;
  va_start(args, type);
  // The builder takes the pointer by reference and sets it to null, so it needs a variable of its
  // own. va_end still works afterwards, because it is applied to args and not to the cursor.
  va_list* cursor = &args;
  resbuf* list = Kv::kcutBuildListImp(type, cursor);
  EXPECT_EQ(cursor, nullptr);
  va_end(args);
  return list;
}

TEST(ResbufTypesTest, GroupCodesClassify) {
  struct Case {
    int code;
    int type;
  };
  // The pairs sit near the edges of the code ranges: 37 gives 5000, no value type, while 38 gives
  // 5001, a real. 310 to 319 and 1004 stand for themselves, as do the 5000 codes and the special
  // negative ones, but -9001 counts as a string.
  const Case cases[] = {
      {-1, 5006},   {-9001, 5005}, {0, 5005},    {9, 5005},      {10, 5009},   {20, 5000},   {37, 5000},   {38, 5001},
      {62, 5003},   {90, 5010},    {100, 5005},  {103, 5000},    {105, 5005},  {210, 5009},  {290, 5003},  {310, 310},
      {319, 319},   {330, 5006},   {369, 5006},  {370, 5003},    {390, 5006},  {410, 5005},  {1000, 5005}, {1004, 1004},
      {1010, 5009}, {1014, 5000},  {1040, 5001}, {1070, 5003},   {1071, 5010}, {1072, 5000}, {5000, 5000}, {5005, 5005},
      {5019, 5019}, {-3, -3},      {-4, -4},     {-8003, -8003},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kv::DXFToType(c.code), c.type) << c.code;
  }
}

TEST(ResultListTest, BuildsEveryValueKind) {
  const double point[3] = {1.5, -2.0, 3.25};
  const std::int32_t name[2] = {0x1234, 0x5678};
  // Each type code decides how the next argument is read. 5016 and 5017 take no value, so another
  // code follows at once, and the closing 5000 ends the list without a node. -8002 reads 64 bits,
  // hence the explicit std::int64_t; a plain int there would be read at the wrong width.
  resbuf* list = Kv::kcutBuildList(5001, 2.5, 5009, point, 5003, 70000, 5010, -7, 5005, u"abc", 5006, name, 5016, 5017,
                                   -8002, std::int64_t(-42), 1, u"layer", 5000);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(typesOf(list), (std::vector<int>{5001, 5009, 5003, 5010, 5005, 5006, 5016, 5017, -8002, 1}));
  const resbuf* n = list;
  EXPECT_EQ(n->resval.rreal, 2.5);
  n = n->rbnext;
  EXPECT_EQ(n->resval.rpoint[0], 1.5);
  EXPECT_EQ(n->resval.rpoint[2], 3.25);
  n = n->rbnext;
  // Shorts keep the low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(n->resval.rint, static_cast<std::int16_t>(70000));
  n = n->rbnext;
  EXPECT_EQ(n->resval.rlong, -7);
  n = n->rbnext;
  EXPECT_EQ(text(n->resval.rstring), u"abc");
  n = n->rbnext;
  EXPECT_EQ(n->resval.rlname[0], 0x1234);
  EXPECT_EQ(n->resval.rlname[1], 0x5678);
  // Three steps lead from the entity name past the two nodes without a value, 5016 and 5017, to
  // the 64-bit node.
  n = n->rbnext->rbnext->rbnext;
  EXPECT_EQ(n->resval.rint64, -42);
  n = n->rbnext;
  EXPECT_EQ(text(n->resval.rstring), u"layer");
  EXPECT_EQ(Kv::kcutRelRb(list), KvRb::kRtNorm);
}

TEST(ResultListTest, StringValueIsACopy) {
  XCHAR source[] = u"text";
  resbuf* list = Kv::kcutBuildList(5005, source, 5000);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rbnext, nullptr);
  EXPECT_NE(list->resval.rstring, source);
  // Changing the caller's buffer after the build shows that the node does not point into it.
  source[0] = u'X';
  EXPECT_EQ(text(list->resval.rstring), u"text");
  Kv::kcutRelRb(list);  // the sanitizer's leak check sees the copy freed
}

TEST(ResultListTest, EmptyAndRefusedListsGiveNull) {
  const double point[3] = {1, 2, 3};
  // Both 5000 and 0 end the list at once, and an empty list is a null pointer, not a node without
  // a value.
  EXPECT_EQ(Kv::kcutBuildList(5000), nullptr);
  EXPECT_EQ(Kv::kcutBuildList(0), nullptr);
  // A refused type after values that own memory releases them all (checked by the leak check).
  for (int refused : {5008, 5011, 5015, 5018, 5019, 5021, 5100, -2, -9000, 20, 1004, 310}) {
    // The refused code comes third, when a string node and a point node already exist. The result
    // is null, so the caller has nothing to release and the builder must free them itself.
    EXPECT_EQ(Kv::kcutBuildList(5005, u"owned", 5009, point, refused, 5005, u"after", 5000), nullptr) << refused;
  }
  EXPECT_EQ(Kv::kcutRelRb(nullptr), KvRb::kRtNorm);
}

TEST(ResultListTest, CursorBuilderTakesNilAndClearsTheCursor) {
  // The cursor builder accepts 5019, which kcutBuildList refuses in the test above. 5021 is
  // refused by both.
  resbuf* list = buildThroughCursor(5019, 5005, u"x", 5000);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(typesOf(list), (std::vector<int>{5019, 5005}));
  Kv::kcutRelRb(list);
  EXPECT_EQ(buildThroughCursor(5005, u"x", 5021, 5000), nullptr);
  va_list* none = nullptr;
  EXPECT_EQ(Kv::kcutBuildListImp(5005, none), nullptr);
}

// Makes a binary chunk node, which kcutBuildList cannot do because it refuses 310 and 1004. It
// builds a 5016 node, which carries no value to free, then relabels it and gives it a malloc
// buffer that the node owns from then on.
resbuf* chunkNode(std::int16_t code, const char* bytes, std::int16_t length) {
  resbuf* node = Kv::kcutBuildList(5016, 5000);
  node->restype = code;
  node->resval.rbinary.clen = length;
  node->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
  std::memcpy(node->resval.rbinary.buf, bytes, static_cast<std::size_t>(length));
  return node;
}

TEST(ResbufCopyTest, DuplicateLeavesOutNodesThatCannotBeCopied) {
  const double point[3] = {1, 2, 3};
  resbuf* chain = Kv::kcutBuildList(8, u"layer", 5009, point, 5000);
  // A y coordinate (group code 20) has no value type and is not copied.
  resbuf* middle = Kv::kcutBuildList(5001, 4.0, 5000);
  // Code 20 cannot be built directly, so a real node is relabelled and linked in between the other
  // two. The source chain is then 8, 20, 5009 and the copy 8, 5009: the duplicate skips the node
  // and joins its neighbours instead of failing.
  middle->restype = 20;
  middle->rbnext = chain->rbnext;
  chain->rbnext = middle;
  resbuf* copy = Kv::DuplicateResBuf(chain);
  EXPECT_EQ(typesOf(copy), (std::vector<int>{8, 5009}));
  EXPECT_NE(copy->resval.rstring, chain->resval.rstring);
  EXPECT_EQ(text(copy->resval.rstring), u"layer");
  EXPECT_EQ(copy->rbnext->resval.rpoint[1], 2.0);
  Kv::kcutRelRb(copy);
  Kv::kcutRelRb(chain);
  EXPECT_EQ(Kv::DuplicateResBuf(nullptr), nullptr);
}

TEST(ResbufCopyTest, NodeCopiesOwnTheirChunksAndStrings) {
  const char bytes[] = {0x01, 0x02, 0x7F};
  resbuf* chunk = chunkNode(1004, bytes, 3);
  resbuf* chunkCopy = Kv::DuplicateResBufNode(chunk);
  ASSERT_NE(chunkCopy, nullptr);
  EXPECT_NE(chunkCopy->resval.rbinary.buf, chunk->resval.rbinary.buf);
  EXPECT_EQ(chunkCopy->resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(chunkCopy->resval.rbinary.buf, bytes, 3), 0);

  resbuf* twoNodes = Kv::kcutBuildList(5005, u"a", 5005, u"b", 5000);
  // Just the first node is copied and its link is null, so the copy can be released without
  // touching the second node of the source.
  resbuf* single = Kv::DuplicateResBufNode(twoNodes);
  EXPECT_EQ(single->rbnext, nullptr);
  EXPECT_EQ(text(single->resval.rstring), u"a");

  resbuf* unknown = Kv::kcutBuildList(5016, 5000);
  // Relabelling gives a node with a type that has no copy rule; the node copy answers null, where
  // the chain copy would leave the node out.
  unknown->restype = 5021;
  EXPECT_EQ(Kv::DuplicateResBufNode(unknown), nullptr);
  EXPECT_EQ(Kv::DuplicateResBufNode(nullptr), nullptr);
  for (resbuf* r : {chunk, chunkCopy, twoNodes, single, unknown}) {
    Kv::kcutRelRb(r);
  }
}

TEST(ResbufCopyTest, CopyNeedsMatchingTypes) {
  resbuf* real = Kv::kcutBuildList(5001, 1.5, 5000);
  resbuf* shortNode = Kv::kcutBuildList(5003, 9, 5000);
  // A real does not fit a short node. The copy fails before anything is written, so type and value
  // of the destination stay as they were.
  EXPECT_FALSE(Kv::CopyResBufNode(real, shortNode));
  EXPECT_EQ(shortNode->restype, 5003);
  EXPECT_EQ(shortNode->resval.rint, 9);

  // Group code 1 and type 5005 are both strings: the old string is freed and replaced.
  resbuf* from = Kv::kcutBuildList(1, u"new", 5005, u"tail", 5000);
  resbuf* to = Kv::kcutBuildList(5005, u"old", 5000);
  // The destination keeps its own code 5005 although the source has 1, and it does not pick up the
  // source's tail node.
  EXPECT_TRUE(Kv::CopyResBufNode(from, to));
  EXPECT_EQ(to->restype, 5005);
  EXPECT_EQ(to->rbnext, nullptr);
  EXPECT_EQ(text(to->resval.rstring), u"new");
  EXPECT_NE(to->resval.rstring, from->resval.rstring);
  // Copying a node onto itself must keep the text; freeing the old string before copying it would
  // destroy the source.
  EXPECT_TRUE(Kv::CopyResBufNode(to, to));
  EXPECT_EQ(text(to->resval.rstring), u"new");
  for (resbuf* r : {real, shortNode, from, to}) {
    Kv::kcutRelRb(r);
  }
}

TEST(ResbufCopyTest, SetTakesTheSourceValueType) {
  resbuf* source = Kv::kcutBuildList(1, u"A", 5000);
  resbuf* destination = Kv::kcutBuildList(5001, 3.0, 5003, 4, 5000);
  resbuf* keptNext = destination->rbnext;
  // Unlike CopyResBufNode, this accepts differing types and changes the destination's. It stores
  // the value type, 5005, not the source's group code 1, and keeps the destination's link, so the
  // rest of the chain is not lost.
  EXPECT_TRUE(Kv::SetResBufNode(source, destination));
  EXPECT_EQ(destination->restype, 5005);
  EXPECT_EQ(text(destination->resval.rstring), u"A");
  EXPECT_NE(destination->resval.rstring, source->resval.rstring);
  EXPECT_EQ(destination->rbnext, keptNext);

  // A chunk destination gives its buffer back before it takes a real.
  const char bytes[] = {0x0A};
  resbuf* chunk = chunkNode(310, bytes, 1);
  resbuf* real = Kv::kcutBuildList(40, 2.5, 5000);
  EXPECT_TRUE(Kv::SetResBufNode(real, chunk));
  // Group code 40 holds a real, so the former chunk becomes 5001.
  EXPECT_EQ(chunk->restype, 5001);
  EXPECT_EQ(chunk->resval.rreal, 2.5);
  for (resbuf* r : {source, destination, chunk, real}) {
    Kv::kcutRelRb(r);
  }
}

TEST(ResbufCopyTest, DeleteMemoryAndLastNode) {
  resbuf* list = Kv::kcutBuildList(5005, u"s", 5001, 1.0, 5000);
  // Frees the value of the first node but keeps the node and its link. The pointer is nulled, so
  // the kcutRelRb below does not free the string again.
  EXPECT_EQ(Kv::DeleteRbMem(list), KvRb::kRtNorm);
  EXPECT_EQ(list->resval.rstring, nullptr);
  EXPECT_EQ(Kv::GetLastResBuf(list), list->rbnext);
  EXPECT_EQ(Kv::GetLastResBuf(nullptr), nullptr);
  Kv::kcutRelRb(list);
}

TEST(ResbufTextTest, BytesToHex) {
  // The old content shows that the result replaces the string and is not appended to it.
  CString out(u"previous");
  // The cast is needed where char is signed, since 0xFF would be a narrowing error inside the
  // braces. That byte is then negative and must still print as FF, without its sign spreading into
  // more digits.
  const char bytes[] = {0x0A, static_cast<char>(0xFF)};
  EXPECT_EQ(text(Kv::BytesToHexStr(bytes, 2, out)), u"0AFF");
  EXPECT_EQ(out, CString(u"0AFF"));
  EXPECT_EQ(text(Kv::BytesToHexStr(bytes, 0, out)), u"");
  // A null buffer gives an empty text even with a count of 5, so the count is not trusted on its
  // own.
  EXPECT_EQ(text(Kv::BytesToHexStr(nullptr, 5, out)), u"");
}

TEST(ResbufTextTest, NodeTexts) {
  struct Case {
    resbuf* node;
    const char16_t* code;
    const char16_t* value;
  };
  const double point[3] = {1, 2.5, -3};
  const std::int32_t name[2] = {0xABC, 0};
  const char bytes[] = {0x12, 0x34};
  resbuf* nullString = Kv::kcutBuildList(5005, u"", 5000);
  // A string node with a null pointer cannot be built directly: a null is made by deleting the
  // string, which also clears the pointer.
  Kv::kcutDelString(nullString->resval.rstring);
  // The code text is the node's own number, while the value text depends on its kind. The same
  // point prints two coordinates under 5002 and three under 10. Name values print their first part
  // in lower-case hex, right-aligned, so 0xABC appears as abc after blanks. Nodes without a value
  // print a fixed phrase.
  const Case cases[] = {
      {nullString, u"5005", u"(NULL)"},
      {Kv::kcutBuildList(1, u"abc", 5000), u"1", u"\"abc\""},
      {Kv::kcutBuildList(40, 0.5, 5000), u"40", u"0.5"},
      {Kv::kcutBuildList(5002, point, 5000), u"5002", u"(1, 2.5)"},
      {Kv::kcutBuildList(10, point, 5000), u"10", u"(1, 2.5, -3)"},
      {Kv::kcutBuildList(70, 7, 5000), u"70", u"7"},
      {Kv::kcutBuildList(90, -12, 5000), u"90", u"-12"},
      {Kv::kcutBuildList(-1, name, 5000), u"-1", u"<Entity Name:      abc>"},
      {Kv::kcutBuildList(330, name, 5000), u"330", u"<Soft Pointer:      abc>"},
      {Kv::kcutBuildList(340, name, 5000), u"340", u"<Hard Pointer:      abc>"},
      {Kv::kcutBuildList(355, name, 5000), u"355", u"<Soft Ownership:      abc>"},
      {Kv::kcutBuildList(360, name, 5000), u"360", u"<Hard Ownership:      abc>"},
      {Kv::kcutBuildList(5007, name, 5000), u"5007", u"<Selection Set:      abc>"},
      {Kv::kcutBuildList(5016, 5000), u"5016", u"List Begin"},
      {Kv::kcutBuildList(-3, 5000), u"-3", u"Start of Xdata"},
      {Kv::kcutBuildList(-4, u"<or", 5000), u"-4", u"Conditional Operator: \"<or\""},
      {chunkNode(310, bytes, 2), u"310", u"Binary Chunk: \"1234\""},
      {Kv::kcutBuildList(-8000, std::int64_t(5), 5000), u"-8000", u"*Unknown*"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.node, nullptr);
    CString code;
    CString value;
    Kv::DxfToStr(c.node, code, value);
    EXPECT_EQ(text(code.GetString()), c.code);
    EXPECT_EQ(text(value.GetString()), c.value);
    // The table owns its nodes, so each one is released once its texts have been compared.
    Kv::kcutRelRb(c.node);
  }
}

TEST(StringBufferTest, HeapStrings) {
  XCHAR* copy = nullptr;
  // A null source gives an allocated empty string, not a null pointer, so the result has to be
  // deleted like any other.
  EXPECT_EQ(Kv::kcutNewString(nullptr, copy), Kcad::eOk);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(text(copy), u"");
  Kv::kcutDelString(copy);
  EXPECT_EQ(copy, nullptr);
  Kv::kcutDelString(copy);  // a null pointer stays null
  EXPECT_EQ(copy, nullptr);

  EXPECT_EQ(Kv::kcutNewString(u"\u4E2D\u6587", copy), Kcad::eOk);
  EXPECT_EQ(text(copy), u"\u4E2D\u6587");
  XCHAR* const before = copy;
  // The call answers 20050 and changes neither the pointer nor the text, so the old string is
  // still the caller's to delete.
  EXPECT_EQ(static_cast<int>(Kv::kcutUpdString(u"other", copy)), 20050);
  EXPECT_EQ(copy, before);
  EXPECT_EQ(text(copy), u"\u4E2D\u6587");
  Kv::kcutDelString(copy);

  XCHAR* buffer = nullptr;
  EXPECT_EQ(Kv::kcutNewBuffer(buffer, 8), Kcad::eOk);
  ASSERT_NE(buffer, nullptr);
  // Four 16-bit units take 8 bytes, so the loop stays inside the buffer whether the size counts
  // bytes or characters.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(buffer[i], 0);
  }
  Kv::kcutDelString(buffer);
}

// KvxDbgRbList -----------------------------------------------------------------------------------

resbuf* chainOf(int count) {
  // Builds from the back and puts each node in front, so the values run from 1 at the head to
  // count at the tail. A count of 0 gives null.
  resbuf* head = nullptr;
  for (int i = count; i > 0; --i) {
    resbuf* node = Kv::kcutBuildList(5003, i, 5000);
    node->rbnext = head;
    head = node;
  }
  return head;
}

TEST(RbListTest, DetachTailOfThree) {
  KvxDbgRbList list(chainOf(3));
  EXPECT_EQ(list.length(), 3);
  resbuf* second = list.data()->rbnext;
  resbuf* third = list.detachTail();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->resval.rint, 3);
  // The node before the old tail must have its link cut, or the list would still reach a node that
  // now belongs to the caller.
  EXPECT_EQ(second->rbnext, nullptr);
  EXPECT_EQ(list.length(), 2);
  // The new tail takes appended nodes.
  list.addTail(third);
  EXPECT_EQ(list.length(), 3);
  // The node lands behind the second one, which shows that the tail had moved back there.
  EXPECT_EQ(second->rbnext, third);
}

TEST(RbListTest, DetachingTheOnlyNodeEmptiesTheList) {
  KvxDbgRbList list(chainOf(1));
  resbuf* node = list.detachHead();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(list.data(), nullptr);
  EXPECT_EQ(list.detachTail(), nullptr);
  list.addHead(node);  // head and tail again
  // Adding a head to an empty list must set the tail as well; otherwise this would find nothing to
  // detach.
  EXPECT_EQ(list.detachTail(), node);
  Kv::kcutRelRb(node);
}

TEST(RbListTest, AppendMovesWholeChains) {
  KvxDbgRbList empty;
  KvxDbgRbList three(chainOf(3));
  // Appending an empty list must neither change the length nor cut the chain.
  three.append(empty);
  EXPECT_EQ(three.length(), 3);
  EXPECT_TRUE(empty.isEmpty());

  KvxDbgRbList target;
  resbuf* head = three.data();
  target.append(three);
  EXPECT_TRUE(three.isEmpty());
  // The nodes themselves move: the target starts with the very node that headed the source, and
  // the source is left empty so that the chain has one owner.
  EXPECT_EQ(target.data(), head);
  EXPECT_EQ(target.length(), 3);
  KvxDbgRbList two(chainOf(2));
  target.append(two);
  EXPECT_EQ(target.length(), 5);
  EXPECT_EQ(target.detachTail()->resval.rint, 2);  // the tail moved to the appended chain's end
  Kv::kcutRelRb(nullptr);
}

TEST(RbListTest, DetachRunsAndStrangers) {
  KvxDbgRbList list(chainOf(5));
  resbuf* n2 = list.data()->rbnext;
  resbuf* n4 = n2->rbnext->rbnext;
  resbuf* n5 = n4->rbnext;
  // From 1 2 3 4 5 the run 2 3 4 is cut out. The list closes the gap to 1 5, and the run ends in
  // null, so releasing it cannot reach node 5.
  resbuf* run = list.detach(n2, n4);
  EXPECT_EQ(run, n2);
  EXPECT_EQ(n4->rbnext, nullptr);
  EXPECT_EQ(list.length(), 2);
  EXPECT_EQ(list.data()->rbnext, n5);

  // Nodes that are not in the list are refused and nothing changes.
  EXPECT_EQ(list.detach(run), nullptr);
  EXPECT_EQ(list.detach(nullptr), nullptr);
  EXPECT_EQ(list.length(), 2);
  Kv::kcutRelRb(run);

  // A run that ends at the tail moves the tail back.
  resbuf* head = list.data();
  // First and last may be the same node. 5 was the tail, so head becomes the tail, and the
  // removeTail below depends on that to empty the list.
  EXPECT_EQ(list.detach(n5, n5), n5);
  EXPECT_EQ(head->rbnext, nullptr);
  Kv::kcutRelRb(n5);
  list.removeTail();
  EXPECT_TRUE(list.isEmpty());
}

TEST(RbListTest, OwnershipInAndOut) {
  KvxDbgRbList list(chainOf(2));
  // remove also releases the node, whereas detach hands it to the caller.
  list.remove(list.data());
  EXPECT_EQ(list.length(), 1);
  list.adoptData(chainOf(4));  // the old chain is released
  EXPECT_EQ(list.length(), 4);
  // Adopting normally releases the old chain first. Here old and new are the same, so releasing it
  // would leave the list with freed nodes.
  list.adoptData(list.data());  // adopting what it owns keeps it
  EXPECT_EQ(list.length(), 4);
  // The list gives the chain away and forgets it, so the caller has to release it.
  resbuf* chain = list.orphanData();
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(Kv::GetLastResBuf(chain)->resval.rint, 4);
  Kv::kcutRelRb(chain);
  list.addHead(chainOf(1));
  list.removeAll();
  EXPECT_EQ(list.length(), 0);
}

}  // namespace

namespace {

// The fixture adds nothing of its own; KvTestKernel supplies the document whose command line the
// test reads.
class PrintResbufTest : public KvTestKernel {};

TEST_F(PrintResbufTest, EveryNodePrintsItsCodeAndValueOnTheCommandLine) {
  const double point[3] = {1.5, -2.0, 0.0};
  resbuf* chain = Kv::kcutBuildList(1, u"Hi", 70, 5, 10, point, 5000);
  ASSERT_NE(chain, nullptr);
  // A string node whose pointer is null prints as (NULL).
  resbuf* last = Kv::GetLastResBuf(chain);
  // The extra node is linked on by hand so that its string can be deleted and nulled after
  // building.
  last->rbnext = Kv::kcutBuildList(8, u"x", 5000);
  Kv::kcutDelString(last->rbnext->resval.rstring);
  last->rbnext->resval.rstring = nullptr;

  Kv::PrintResbufChain(chain);
  // A null chain prints nothing, not even a line break, as the exact comparison below shows.
  Kv::PrintResbufChain(nullptr);
  // Each node starts with a line break and prints its code, a dot and its value in parentheses; a
  // point brings parentheses of its own.
  EXPECT_EQ(Doc()->GetCmdFace()->GetCmdDisplay(),
            CString(u"\n(1 . \"Hi\")\n(70 . 5)\n(10 . (1.5, -2, 0))\n(8 . (NULL))"));
  Kv::kcutRelRb(chain);

  // Without an active document nothing is printed anywhere.
  Kv::SetActiveDoc(nullptr);
  // Printing still reports success without a document. The display must end as before, in the last
  // four characters of (NULL)), and not in 5.
  EXPECT_EQ(Kv::kcutPrintf(u"\n%d", 5), KvRb::kRtNorm);
  EXPECT_EQ(Doc()->GetCmdFace()->GetCmdDisplay().Right(4), CString(u"LL))"));
}

}  // namespace
