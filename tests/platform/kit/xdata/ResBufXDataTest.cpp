// Result buffers and extended data: group-code kinds, typed reads across kinds, and the per-application
// replace/remove rules of setXData with their refusals.
#include "../db/KitDbTestSupport.h"

#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDxfCode.h"
#include "kit/OdResBuf.h"

#include <vector>

// Checks typed values from the group code up to extended data stored on an object. The code of an
// OdResBuf fixes its kind through OdDxfCode, and the kind decides which getters may read it.
// Buffers link into chains, which setXData splits into sections at each 1001 and xData hands back
// as copies. The chain() helper builds such input from short literals and words() flattens a chain
// into one string, so whole chains can be compared at once.
TEST(DxfCodeTest, KindsByRangeEdges) {
  struct Case {
    int code;
    OdDxfCode::Type type;
  };
  // Most ranges are tested at the first and last code, often with the unassigned neighbour beside
  // them, so a limit that is off by one fails: 18 is still a Point and 19 is Unknown.
  const Case cases[] = {
      {0, OdDxfCode::String},
      {1, OdDxfCode::String},
      {2, OdDxfCode::Name},
      {5, OdDxfCode::Handle},
      {8, OdDxfCode::LayerName},
      {9, OdDxfCode::String},
      {10, OdDxfCode::Point},
      {18, OdDxfCode::Point},
      {19, OdDxfCode::Unknown},
      {37, OdDxfCode::Unknown},
      {38, OdDxfCode::Double},
      {49, OdDxfCode::Double},
      {50, OdDxfCode::Angle},
      {58, OdDxfCode::Angle},
      {59, OdDxfCode::Unknown},
      {60, OdDxfCode::Integer16},
      {79, OdDxfCode::Integer16},
      {80, OdDxfCode::Unknown},
      {90, OdDxfCode::Integer32},
      {99, OdDxfCode::Integer32},
      {100, OdDxfCode::String},
      {102, OdDxfCode::String},
      {103, OdDxfCode::Unknown},
      {105, OdDxfCode::Handle},
      {110, OdDxfCode::Point},
      {112, OdDxfCode::Point},
      {113, OdDxfCode::Unknown},
      {140, OdDxfCode::Double},
      {149, OdDxfCode::Double},
      {160, OdDxfCode::Integer64},
      {169, OdDxfCode::Integer64},
      {170, OdDxfCode::Integer16},
      {179, OdDxfCode::Integer16},
      {210, OdDxfCode::Point},
      {211, OdDxfCode::Unknown},
      {270, OdDxfCode::Integer16},
      {279, OdDxfCode::Integer16},
      {280, OdDxfCode::Integer8},
      {289, OdDxfCode::Integer8},
      {290, OdDxfCode::Bool},
      {299, OdDxfCode::Bool},
      {300, OdDxfCode::String},
      {309, OdDxfCode::String},
      {310, OdDxfCode::BinaryChunk},
      {319, OdDxfCode::BinaryChunk},
      {320, OdDxfCode::Handle},
      {329, OdDxfCode::Handle},
      {330, OdDxfCode::SoftPointerId},
      {339, OdDxfCode::SoftPointerId},
      {340, OdDxfCode::HardPointerId},
      {349, OdDxfCode::HardPointerId},
      {350, OdDxfCode::SoftOwnershipId},
      {359, OdDxfCode::SoftOwnershipId},
      {360, OdDxfCode::HardOwnershipId},
      {369, OdDxfCode::HardOwnershipId},
      {370, OdDxfCode::Integer16},
      {389, OdDxfCode::Integer16},
      {390, OdDxfCode::HardPointerId},
      {399, OdDxfCode::HardPointerId},
      {400, OdDxfCode::Integer16},
      {409, OdDxfCode::Integer16},
      {410, OdDxfCode::String},
      {419, OdDxfCode::String},
      {420, OdDxfCode::Integer32},
      {429, OdDxfCode::Integer32},
      {430, OdDxfCode::String},
      {439, OdDxfCode::String},
      {440, OdDxfCode::Integer32},
      {459, OdDxfCode::Integer32},
      {460, OdDxfCode::Double},
      {469, OdDxfCode::Double},
      {470, OdDxfCode::String},
      {479, OdDxfCode::String},
      {480, OdDxfCode::HardPointerId},
      {481, OdDxfCode::HardPointerId},
      {482, OdDxfCode::Unknown},
      {999, OdDxfCode::String},
      {1000, OdDxfCode::String},
      {1001, OdDxfCode::Name},
      {1002, OdDxfCode::String},
      {1003, OdDxfCode::LayerName},
      {1004, OdDxfCode::BinaryChunk},
      {1005, OdDxfCode::Handle},
      {1006, OdDxfCode::Unknown},
      {1010, OdDxfCode::Point},
      {1013, OdDxfCode::Point},
      {1014, OdDxfCode::Unknown},
      {1040, OdDxfCode::Double},
      {1042, OdDxfCode::Double},
      {1043, OdDxfCode::Unknown},
      {1070, OdDxfCode::Integer16},
      {1071, OdDxfCode::Integer32},
      {1072, OdDxfCode::Unknown},
      {-1, OdDxfCode::Unknown},
      {5011, OdDxfCode::Unknown},
      {5005, OdDxfCode::Unknown},
  };
  for (const Case& c : cases) {
    // The code in the message tells which row failed, since all rows share this check.
    EXPECT_EQ(OdDxfCode::_getType(c.code), c.type) << "group code " << c.code;
  }
}

class ResBufTest : public KitDbTest {};

TEST_F(ResBufTest, TypedReadsConvertIntegersAndRefuseOtherKinds) {
  // Integer kinds convert among themselves, narrowing keeps the low bits.
  OdResBufPtr big = OdResBuf::newRb(160);  // Integer64
  big->setInt64(0x1234567890ABLL);
  // Only the low 32 bits of 0x1234567890AB remain, 0x567890AB; the 16-bit and 8-bit reads below
  // keep 0x90AB and 0xAB, both negative as signed values.
  EXPECT_EQ(big->getInt32(), static_cast<OdInt32>(0x567890AB));
  EXPECT_EQ(big->getInt16(), static_cast<OdInt16>(0x90AB));
  EXPECT_EQ(big->getInt8(), static_cast<OdInt8>(0xAB));
  // Any non-zero integer reads as true.
  EXPECT_TRUE(big->getBool());
  OdResBufPtr flag = OdResBuf::newRb(290);
  flag->setBool(true);
  EXPECT_EQ(flag->getInt16(), 1);

  // Reads across kinds throw eInvalidResBuf.
  const std::vector<std::pair<int, std::function<void(const OdResBuf&)>>> refusals = {
      {40, [](const OdResBuf& n) { n.getInt16(); }},   {70, [](const OdResBuf& n) { n.getDouble(); }},
      {1, [](const OdResBuf& n) { n.getDouble(); }},   {10, [](const OdResBuf& n) { n.getString(); }},
      {70, [](const OdResBuf& n) { n.getPoint3d(); }}, {1, [](const OdResBuf& n) { n.getBinaryChunk(); }},
      {40, [](const OdResBuf& n) { n.getHandle(); }},  {5011, [](const OdResBuf& n) { n.getString(); }},
      {310, [](const OdResBuf& n) { n.getInt32(); }},
  };
  for (const auto& [code, read] : refusals) {
    // No value is set: the refusal depends on the kind that the group code gives and not on the
    // content. Code 5011 has no known kind, so even a text read fails.
    OdResBufPtr node = OdResBuf::newRb(code);
    EXPECT_EQ(odErrorOf([&] { read(*node); }), eInvalidResBuf) << "group code " << code;
  }
  // Doubles accept angles; texts accept names, layer names and handles (as hexadecimal).
  EXPECT_DOUBLE_EQ(OdResBuf::newRb(50, 1.25)->getDouble(), 1.25);
  EXPECT_EQ(OdResBuf::newRb(8, u"Walls")->getString(), OdString(u"Walls"));
  // The text is turned into a number only when getHandle is called, so the original mix of cases
  // survives in getString.
  OdResBufPtr handle = OdResBuf::newRb(1005, u"1a2B");
  EXPECT_EQ(handle->getHandle().value(), 0x1A2Bu);
  EXPECT_EQ(handle->getString(), OdString(u"1a2B")) << "handle text is kept as text";
  OdResBufPtr notHex = OdResBuf::newRb(1005, u"XYZ");
  EXPECT_EQ(notHex->getString(), OdString(u"XYZ"));
  // Text that is not hexadecimal gives a null handle and no exception.
  EXPECT_TRUE(notHex->getHandle().isNull());
  notHex->setHandle(OdDbHandle(0x1F));
  // A handle set as a number is written back as upper-case hexadecimal without leading zeros.
  EXPECT_EQ(notHex->getString(), OdString(u"1F"));
  // The handle is well formed, but an id has to be found in the database, so an unused handle
  // gives a null one.
  EXPECT_EQ(handle->getObjectId(db), OdDbObjectId()) << "no object with that handle";
  OdResBufPtr zeroHandle = OdResBuf::newRb(5, db->getLayerZeroId().getHandle().ascii());
  // Round trip: the layer's own handle, written as text, leads back to the same id.
  EXPECT_EQ(zeroHandle->getObjectId(db), db->getLayerZeroId());
}

TEST_F(ResBufTest, LongChainReleasesWithoutRecursion) {
  OdResBufPtr head = OdResBuf::newRb(1000, u"x");
  // A plain pointer is enough to walk along, because head keeps the first node alive and each node
  // holds the next.
  OdResBuf* tail = head.get();
  for (int i = 0; i < 200000; ++i) {
    // setNext returns the node just linked, so appending needs no walk from the head and the loop
    // stays linear.
    tail = tail->setNext(OdResBuf::newRb(1070, OdInt32(i)));
  }
  // A 1070 item holds 16 bits: 199999 is 3 * 65536 + 3391, so the last node reads 3391.
  EXPECT_EQ(head->last()->getInt16(), static_cast<OdInt16>(199999));
  head.release();  // a recursive release would overflow the stack
}

namespace {

//! A chain from (code, text-or-number) pairs.
OdResBufPtr chain(std::initializer_list<std::pair<int, const char16_t*>> items) {
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  for (const auto& [code, value] : items) {
    OdResBufPtr node = OdResBuf::newRb(code);
    // Only 1070, 1071 and 1040 take numbers; every other code is stored as text, including 1 and
    // 1006, which the refusal cases need. Text that does not start with a number makes std::stoi
    // or std::stod throw.
    if (code == 1070 || code == 1071) {
      node->setInt32(std::stoi(OdString(value).toUtf8().c_str()));
    } else if (code == 1040) {
      node->setDouble(std::stod(OdString(value).toUtf8().c_str()));
    } else {
      node->setString(value);
    }
    // The first node becomes the head, which owns the rest through its links; later nodes hang on
    // the tail. An empty list returns null.
    if (!head) {
      head = node;
    } else {
      tail->setNext(node);
    }
    tail = node.get();
  }
  return head;
}

//! The chain as "code:value" words.
std::string words(const OdResBuf* node) {
  // A null chain gives an empty string. A caller may pass a temporary smart pointer, which lives
  // until the end of the full expression and so keeps the nodes valid during the walk.
  std::string out;
  for (; node; node = node->next().get()) {
    out += std::to_string(node->restype()) + ":";
    if (node->restype() == 1070 || node->restype() == 1071) {
      out += std::to_string(node->getInt32());
    } else if (node->restype() == 1040) {
      // std::to_string prints six decimals, so 2.5 is expected as "2.500000".
      out += std::to_string(node->getDouble());
    } else {
      out += node->getString().toUtf8().c_str();
    }
    out += " ";
  }
  return out;
}

}  // namespace

TEST_F(ResBufTest, XDataReplacesAndRemovesPerApplication) {
  // Both names must be registered first, because setXData refuses an application that the database
  // does not know.
  ASSERT_TRUE(db->newRegApp(u"APP_A"));
  ASSERT_TRUE(db->newRegApp(u"APP_B"));
  EXPECT_FALSE(db->newRegApp(u"app_a")) << "names compare case-insensitively";
  OdDbObjectPtr layer = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);

  layer->setXData(chain({{1001, u"APP_A"}, {1000, u"one"}, {1070, u"7"}, {1001, u"APP_B"}, {1040, u"2.5"}}));
  EXPECT_EQ(words(layer->xData()), "1001:APP_A 1000:one 1070:7 1001:APP_B 1040:2.500000 ");
  // A name limits the result to that application's section, its 1001 item included, and ignores
  // case.
  EXPECT_EQ(words(layer->xData(u"app_b")), "1001:APP_B 1040:2.500000 ");
  // An application without data on the object gives a null chain.
  EXPECT_TRUE(layer->xData(u"ACAD").isNull());

  // Replacing A keeps B and A's place.
  layer->setXData(chain({{1001, u"APP_A"}, {1002, u"{"}, {1000, u"two"}, {1002, u"}"}}));
  // The pattern "*" selects all applications, like the call without an argument.
  EXPECT_EQ(words(layer->xData(u"*")), "1001:APP_A 1002:{ 1000:two 1002:} 1001:APP_B 1040:2.500000 ");
  // A 1001 without items removes that application only.
  layer->setXData(chain({{1001, u"APP_A"}}));
  EXPECT_EQ(words(layer->xData()), "1001:APP_B 1040:2.500000 ");
  // The returned chain is a copy.
  OdResBufPtr copy = layer->xData();
  // The second node is the 1040 item; changing it here must not reach the data stored on the
  // layer.
  copy->next()->setDouble(9.0);
  EXPECT_EQ(words(layer->xData()), "1001:APP_B 1040:2.500000 ");
}

TEST_F(ResBufTest, XDataRefusalsChangeNothing) {
  ASSERT_TRUE(db->newRegApp(u"APP_A"));
  OdDbObjectPtr layer = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
  layer->setXData(chain({{1001, u"APP_A"}, {1000, u"kept"}}));
  // Kept as text, so that each refusal below can be compared with the state before it.
  const std::string before = words(layer->xData());

  struct Case {
    const char* what;
    OdResBufPtr chain;
    OdResult code;
  };
  OdResBufPtr tooBig = chain({{1001, u"APP_A"}});
  OdResBuf* tail = tooBig.get();
  // 300 strings of 250 characters make 75000 bytes of text, so the total alone passes the limit.
  for (int i = 0; i < 300; ++i) {
    tail = tail->setNext(OdResBuf::newRb(1000, OdString(u'x', 250)));
  }
  // The first chain opens with valid new data for APP_A, so storing sections one by one before
  // checking them all would show. The closing brace case has one brace of each kind in the wrong
  // order, so comparing their counts is not enough: the depth must never fall below zero.
  const Case cases[] = {
      {"unregistered application", chain({{1001, u"APP_A"}, {1000, u"new"}, {1001, u"NOT_REGISTERED"}, {1000, u"x"}}),
       eRegappIdNotFound},
      {"not starting with 1001", chain({{1000, u"x"}}), eInvalidInput},
      {"item code outside 1000-1071", chain({{1001, u"APP_A"}, {1, u"x"}}), eInvalidInput},
      {"unknown code inside the range", chain({{1001, u"APP_A"}, {1006, u"x"}}), eInvalidInput},
      {"unbalanced open brace", chain({{1001, u"APP_A"}, {1002, u"{"}}), eInvalidInput},
      {"unbalanced close brace", chain({{1001, u"APP_A"}, {1002, u"}"}, {1002, u"{"}}), eInvalidInput},
      {"control string other than a brace", chain({{1001, u"APP_A"}, {1002, u"x"}}), eInvalidInput},
      {"data over 65535 bytes", tooBig, eInvalidInput},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(odErrorOf([&] { layer->setXData(c.chain); }), c.code) << c.what;
    // Checked after each case and not once at the end, so a partial change is reported under the
    // case that caused it.
    EXPECT_EQ(words(layer->xData()), before) << c.what;
  }
}
