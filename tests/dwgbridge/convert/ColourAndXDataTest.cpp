// Colours and extended data between the kit and the program: every colour method both ways (index
// colours checked against the kit's own palette), the extended-data value kinds both ways, pieces of 30
// nodes, the custom-entity groups left out, and the transparency record.
#include "dwgbridge/KvResBufConvert.h"
#include "dwgbridge/convert/Creators.h"

#include "drawing/document/KvColorServices.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcCmTransparency.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kit/OdDbLine.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using converttest::addKit;

// Packs the method into the top byte and `value` into the low 24 bits. `value` must stay below
// 0x1000000, or its upper bits would be mixed into the method.
OdCmColor kitColour(OdCmEntityColor::ColorMethod method, OdUInt32 value) {
  OdCmColor colour;
  colour.setColor((OdUInt32(method) << 24) | value);
  return colour;
}

// The program's side of the same packing. The method is a plain number here, so a case can also
// pass 9, the method that a kit colour of kNone is read as.
KcCmColor programColour(std::uint32_t method, std::uint32_t value) {
  KcCmColor colour;
  colour.setColor((method << 24) | value);
  return colour;
}

//! The smallest index of the program's palette that has the RGB of `index` (a scan of the palette):
//! what an index colour comes back as.
OdUInt16 smallestIndexOfSameRgb(int index) {
  // For an index from 1 to 255 the loop returns at the latest when `i` reaches `index` itself. Two
  // entries with the same RGB cannot be told apart once only the RGB is left, so the lower one is
  // expected.
  for (int i = 1; i < 256; ++i) {
    if (Kv::kcedGetRGB(i) == Kv::kcedGetRGB(index)) {
      return static_cast<OdUInt16>(i);
    }
  }
  // Reached only for an index outside 1 to 255 whose RGB matches no entry.
  return static_cast<OdUInt16>(index);
}

int count(const resbuf* chain) {
  int n = 0;
  for (; chain; chain = chain->rbnext) {
    ++n;
  }
  return n;
}

int count(const OdResBuf* chain) {
  int n = 0;
  // The cast only serves the smart pointer, which is built from a non-const pointer; the walk
  // changes nothing. A null chain counts as 0, as in the overload above.
  for (OdResBufPtr node(const_cast<OdResBuf*>(chain)); node; node = node->next()) {
    ++n;
  }
  return n;
}

class ColourAndXData : public ::testing::Test {
 protected:
  // Turning an RGB into an index needs the palette lookup, so it is set up before the first test.
  // The helper initialises only when the lookup fails, so other suites in the same run can call it
  // too.
  static void SetUpTestSuite() { converttest::startLibraryData(); }
};

}  // namespace

TEST_F(ColourAndXData, IndexColoursTakeTheProgramPaletteRgbAndComeBackAsTheirIndex) {
  // 0 and 256 stay out: as indices they stand for by-block and by-layer, not for a palette entry.
  for (int index = 1; index < 256; ++index) {
    SCOPED_TRACE(index);
    const KcCmColor read = ConvertColorOd2Kc(OdCmColor::fromIndex(static_cast<OdUInt16>(index)));
    ASSERT_EQ(read.colorMethod(), KcCmColor::kByColor);
    // The program's palette (a Windows colour reference: red in the low byte).
    const unsigned long rgb = Kv::kcedGetRGB(index);
    // Rebuilds the palette's byte order from the components. Pure red gives 0x0000FF here, while
    // the colour's own word holds it as 0xFF0000, so comparing the two words directly would swap
    // red and blue.
    EXPECT_EQ(read.red() | (read.green() << 8) | (static_cast<unsigned long>(read.blue()) << 16), rgb);
    const OdCmColor back = ConvertColorKc2Od(read);
    ASSERT_EQ(back.colorMethod(), OdCmEntityColor::kByACI);
    // Black is the exception to the smallest-index rule: an entry with RGB 0 comes back as 7,
    // wherever it stands in the palette.
    EXPECT_EQ(back.colorIndex(), rgb == 0 ? 7 : smallestIndexOfSameRgb(index));
  }
}

TEST_F(ColourAndXData, EveryColourMethodConvertsBothWays) {
  struct Read {
    OdCmColor kit;
    std::uint32_t method;
    std::uint32_t value;  // the program colour's 24 bits
  };
  // In each row the low 24 bits arrive unchanged, also where they are no RGB, such as 0x100 for
  // by-layer. What differs is the method: kNone becomes 9 and kByPen becomes kByColor.
  const Read reads[] = {
      {kitColour(OdCmEntityColor::kByLayer, 0x100), KcCmColor::kByLayer, 0x100},
      {kitColour(OdCmEntityColor::kByBlock, 0), KcCmColor::kByBlock, 0},
      {kitColour(OdCmEntityColor::kForeground, 7), KcCmColor::kForeground, 7},
      {kitColour(OdCmEntityColor::kNone, 0x101), 9, 0x101},
      {kitColour(OdCmEntityColor::kByColor, 0x0A141E), KcCmColor::kByColor, 0x0A141E},
      {kitColour(OdCmEntityColor::kByPen, 0x123456), KcCmColor::kByColor, 0x123456},
  };
  for (const Read& c : reads) {
    SCOPED_TRACE(c.kit.color());
    const KcCmColor read = ConvertColorOd2Kc(c.kit);
    EXPECT_EQ(read.color(), (c.method << 24) | c.value);
  }
  struct Write {
    KcCmColor program;
    OdCmEntityColor::ColorMethod method;
    OdUInt32 rgbOrIndex;  // index for by-index results, else the RGB bytes
  };
  // For by-layer, by-block, foreground and 9 the result is a fixed index, whatever the low bits
  // hold: by-layer with 0xFFFFFF still gives 256. The kByIndex row shows that its bits are matched
  // as an RGB: 0x0000FF is blue and gives 5, not 255. The same pure red becomes index 1 under
  // kByColor but stays a true colour under kByPen.
  const Write writes[] = {
      {programColour(KcCmColor::kByLayer, 0xFFFFFF), OdCmEntityColor::kByLayer, 256},
      {programColour(KcCmColor::kByBlock, 0xFFFFFF), OdCmEntityColor::kByBlock, 0},
      {programColour(KcCmColor::kForeground, 0), OdCmEntityColor::kForeground, 7},
      {programColour(9, 0), OdCmEntityColor::kNone, 257},
      {programColour(KcCmColor::kByColor, 0xFF0000), OdCmEntityColor::kByACI, 1},  // red is index 1
      {programColour(KcCmColor::kByColor, 0x000000), OdCmEntityColor::kByACI, 7},  // black is index 7
      {programColour(KcCmColor::kByColor, 0x0A141E), OdCmEntityColor::kByColor, 0x0A141E},
      {programColour(KcCmColor::kByPen, 0xFF0000), OdCmEntityColor::kByColor, 0xFF0000},  // pens: true colour
      {programColour(KcCmColor::kByIndex, 0x0000FF), OdCmEntityColor::kByACI, 5},         // blue's index
  };
  for (const Write& c : writes) {
    SCOPED_TRACE(c.program.color());
    const OdCmColor written = ConvertColorKc2Od(c.program);
    EXPECT_EQ(written.colorMethod(), c.method);
    // A true colour is compared by its RGB, with the method byte masked off; the other methods are
    // compared by index.
    if (c.method == OdCmEntityColor::kByColor) {
      EXPECT_EQ(written.color() & 0xFFFFFF, c.rgbOrIndex);
    } else {
      EXPECT_EQ(written.colorIndex(), c.rgbOrIndex);
    }
  }
}

TEST_F(ColourAndXData, ExtendedDataValuesConvertByTheirKind) {
  OdResBufPtr kit = OdResBuf::newRb(1001, u"APP");
  OdResBufPtr last = kit;
  // `last` follows the tail while `kit` keeps the head, so the order of the `add` calls is the
  // order in which the nodes are checked below.
  auto add = [&](OdResBufPtr node) {
    last->setNext(node.get());
    last = node;
  };
  add(OdResBuf::newRb(1000, u"text"));
  add(OdResBuf::newRb(1005, u"1F"));
  add(OdResBuf::newRb(1040, 2.5));
  add(OdResBuf::newRb(1010, OdGePoint3d(1, 2, 3)));
  add(OdResBuf::newRb(1070, OdInt32(-7)));
  add(OdResBuf::newRb(1071, OdInt32(70000)));
  OdResBufPtr soft = OdResBuf::newRb(330);
  soft->setHandle(OdDbHandle(OdUInt64(0x1F)));
  add(soft);
  add(OdResBuf::newRb(420, OdInt32(5)));  // a 32-bit value the program has no type for: dropped
  // One size at the limit of 300 bytes and one just above it. The byte values wrap at 256, so the
  // byte at position 299 is 43.
  for (int size : {300, 301}) {
    OdResBufPtr chunk = OdResBuf::newRb(1004);
    OdBinaryData bytes;
    for (int i = 0; i < size; ++i) {
      bytes.append(static_cast<OdUInt8>(i));
    }
    chunk->setBinaryChunk(bytes);
    add(chunk);
  }

  resbuf* program = OdResBuf2KcResBuf(kit.get());
  // Eleven nodes go in and the 420 node is dropped. The assertion also guards the walk below,
  // which follows `rbnext` without null checks.
  ASSERT_EQ(count(program), 10);
  const resbuf* n = program;
  EXPECT_EQ(CString(n->resval.rstring), CString(u"APP"));
  n = n->rbnext;
  EXPECT_EQ(CString(n->resval.rstring), CString(u"text"));
  n = n->rbnext;
  EXPECT_EQ(n->restype, 1005);
  EXPECT_EQ(CString(n->resval.rstring), CString(u"1F"));
  n = n->rbnext;
  EXPECT_EQ(n->resval.rreal, 2.5);
  n = n->rbnext;
  EXPECT_EQ(n->resval.rpoint[2], 3.0);
  n = n->rbnext;
  EXPECT_EQ(n->resval.rint, -7);
  n = n->rbnext;
  EXPECT_EQ(n->resval.rlong, 70000);
  n = n->rbnext;
  EXPECT_EQ(n->restype, 1000);
  // The program gets the reference as text made of the kind, the group code and the handle in
  // hexadecimal: 0x1F appears as 1F.
  EXPECT_EQ(CString(n->resval.rstring), CString(u"<Soft Pointer:330,1F>"));
  n = n->rbnext;
  ASSERT_EQ(n->resval.rbinary.clen, 300);
  EXPECT_EQ(static_cast<unsigned char>(n->resval.rbinary.buf[299]), 299 % 256);
  n = n->rbnext;
  EXPECT_EQ(n->resval.rbinary.clen, 0);  // more than 300 bytes: an empty chunk
  EXPECT_EQ(n->resval.rbinary.buf, nullptr);

  // Back to the kit: the same codes and values; the reference stays a text and the handle a handle.
  OdResBufPtr back = KcResBuf2OdResBuf(program);
  ASSERT_EQ(count(back.get()), 10);
  OdResBufPtr b = back->next()->next();
  EXPECT_EQ(b->restype(), 1005);
  EXPECT_EQ(b->getHandle().ascii(), OdString(u"1F"));
  // Five steps on from the third node lead to the eighth, the reference text; the 300-byte chunk
  // follows it.
  b = b->next()->next()->next()->next()->next();
  EXPECT_EQ(b->restype(), 1000);
  EXPECT_EQ(b->getString(), OdString(u"<Soft Pointer:330,1F>"));
  EXPECT_EQ(b->next()->getBinaryChunk().length(), 300u);
  Kv::kcutRelRb(program);

  EXPECT_EQ(OdResBuf2KcResBuf(nullptr), nullptr);
  EXPECT_TRUE(KcResBuf2OdResBuf(nullptr).isNull());
}

// The 290 nodes hold their boolean in `rint`. A plain test for non-zero would make both nodes
// true; the pair pins down that 1 is true and 2 is not.
TEST_F(ColourAndXData, AProgramBooleanOfTwoIsWrittenAsFalse) {
  resbuf* chain = Kv::kcutNewRb(290);
  chain->resval.rint = 2;
  chain->rbnext = Kv::kcutNewRb(290);
  chain->rbnext->resval.rint = 1;
  OdResBufPtr kit = KcResBuf2OdResBuf(chain);
  EXPECT_FALSE(kit->getBool());
  EXPECT_TRUE(kit->next()->getBool());
  Kv::kcutRelRb(chain);
}

TEST_F(ColourAndXData, ALongChainIsCutIntoPiecesOfThirtyNodes) {
  resbuf* chain = nullptr;
  // Counts down because each node is put in front of the chain, which then reads 1 to 65 from its
  // head.
  for (int i = 65; i > 0; --i) {
    resbuf* node = Kv::kcutNewRb(1070);
    node->resval.rint = static_cast<std::int16_t>(i);
    node->rbnext = chain;
    chain = node;
  }
  const resbuf* position = chain;
  std::vector<int> pieces;
  std::vector<int> firsts;
  while (position) {
    // The call moves `position` on to the first node not yet converted, and to null after the last
    // one, which ends the loop. `chain` keeps the head, so the whole list can still be released
    // afterwards.
    OdResBufPtr piece = KcResBuf2OdResBufSegment(position);
    pieces.push_back(count(piece.get()));
    firsts.push_back(piece->getInt16());
  }
  EXPECT_EQ(pieces, (std::vector<int>{30, 30, 5}));
  EXPECT_EQ(firsts, (std::vector<int>{1, 31, 61}));
  Kv::kcutRelRb(chain);
}

TEST_F(ColourAndXData, CustomEntityGroupsAreCutOut) {
  // A group runs from its 1001 name to the next 1001 or the end of the chain. The two groups to
  // cut stand in the middle and at the end, and B, a name without items, must survive.
  resbuf* chain = Kv::kcutBuildList(1001, u"A", 1000, u"a", 1001, u"TARVO_CUSTOM_ENTITY_DATA", 1070, 1, 1070, 2, 1001,
                                    u"B", 1001, u"TARVO_CUSTOM_ENTITY_CLASSNAME", 1000, u"Cls", 0);
  // From here on only the returned head is used and released, since the cut changes the chain that
  // was passed in.
  resbuf* kept = RemoveCustomEntityXData(chain);
  std::vector<CString> texts;
  for (const resbuf* n = kept; n; n = n->rbnext) {
    texts.push_back(n->resval.rstring);
  }
  EXPECT_EQ(texts, (std::vector<CString>{u"A", u"a", u"B"}));
  Kv::kcutRelRb(kept);
  // With nothing left to keep there is no head to return, so the result is null.
  resbuf* only = Kv::kcutBuildList(1001, u"TARVO_CUSTOM_ENTITY_DATA", 1070, 1, 0);
  EXPECT_EQ(RemoveCustomEntityXData(only), nullptr);
}

TEST_F(ColourAndXData, TransparencyTravelsAsItsOwnRecord) {
  OdDbDatabasePtr kit = bridgetest::newKitDatabase();
  kit->newRegApp(u"KvEntityTransparencyData");
  const OdCmTransparency own(OdUInt8(40));
  // Kit lines: one with its own transparency only, one whose record says otherwise, one whose record
  // has no value.
  std::vector<OdDbLinePtr> lines;
  for (int i = 0; i < 3; ++i) {
    lines.push_back(OdDbLine::createObject());
    lines.back()->setEndPoint(OdGePoint3d(1, i, 0));
    // Set before addKit, which saves the transparency and puts it back after applying the
    // database's defaults.
    lines.back()->setTransparency(own);
    addKit(kit.get(), lines.back().get());
  }
  OdResBufPtr record = OdResBuf::newRb(1001, u"KvEntityTransparencyData");
  record->setNext(OdResBuf::newRb(1071, OdInt32(0x020000C8)).get());
  lines[1]->setXData(record.get());
  lines[2]->setXData(OdResBuf::newRb(1001, u"KvEntityTransparencyData").get());

  KcDbDatabase db(true, true);
  ASSERT_TRUE(converttest::readEntities(kit.get(), &db).ok);
  std::vector<std::uint32_t> words;
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  // The expected words read the same from either end, so the check below does not depend on the
  // direction of this walk.
  for (it->start(false); !it->done(); it->step(false)) {
    KcDbObject* object = nullptr;
    it->getEntity(object);
    words.push_back(KcDbEntity::cast(object)->transparency().serializeOut());
    // Each entity is closed before the next one is fetched; its word has been copied by then.
    object->close();
  }
  // A setXData of a name without items removes that application's data; the third line then reads its own.
  EXPECT_EQ(words, (std::vector<std::uint32_t>{own.serializeOut(), 0x020000C8, own.serializeOut()}));

  // Writing: a word of 0 gives no record; another word gives the record, not the kit's own value.
  auto* plain = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  auto* clear = new KcDbLine(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0));
  clear->setTransparency(KcCmTransparency(std::uint8_t(77)));
  KcDbDatabase source(true, true);
  // The order of appending decides the indices below: `plain` is entities[0] and `clear` is
  // entities[1].
  kvtest::appendEntity(source.modelSpace(), plain);
  kvtest::appendEntity(source.modelSpace(), clear);
  OdDbDatabasePtr written = bridgetest::newKitDatabase();
  // writeEntities registers the application name in the target itself, so it is not registered
  // here as it was for the kit database above.
  ASSERT_TRUE(converttest::writeEntities(&source, written.get()).ok);
  OdDbBlockTableRecordPtr out = written->getModelSpaceId().safeOpenObject();
  std::vector<OdDbEntityPtr> entities;
  for (OdDbObjectIteratorPtr i = out->newIterator(); !i->done(); i->step()) {
    entities.push_back(i->entity());
  }
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_TRUE(entities[0]->xData(u"KvEntityTransparencyData").isNull());
  OdResBufPtr group = entities[1]->xData(u"KvEntityTransparencyData");
  ASSERT_FALSE(group.isNull());
  // The first node of the group is the 1001 name and the second holds the word. The kit stores it
  // as a signed 32-bit number, hence the cast before comparing.
  EXPECT_EQ(static_cast<std::uint32_t>(group->next()->getInt32()), KcCmTransparency(std::uint8_t(77)).serializeOut());
  EXPECT_EQ(entities[1]->transparency().serializeOut(), 0u);
}
