// The proxy-graphics decoder: streams written here in the published command layout replay into the
// recording world draw as the matching calls; streams cut short or claiming more than they hold stop
// cleanly with an error; the proxies of the shared sample drawings paint one primitive per command.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdError.h"
#include "kit/OdGiProxyGraphicsReader.h"
#include "kit/OdRxClass.h"
#include "kit/OdStaticRxObject.h"
#include "kit/testing/KitWorldDrawRecorder.h"

#include "../db/KitDbTestSupport.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using R = OdGiProxyGraphicsReader;
using Bytes = std::vector<OdUInt8>;

//! Writes commands in the published layout: size and code words, then the data.
class ProxyWriter {
 public:
  // Bytes go out lowest first, whatever the host's own order, so 0x00010203 becomes 03 02 01 00.
  // Like the other writing methods it returns the writer, so a command's data can be built in one
  // chain.
  ProxyWriter& word(OdUInt32 value) {
    for (int i = 0; i < 4; ++i) m_data.push_back(OdUInt8(value >> (8 * i)));
    return *this;
  }
  // The bit pattern is copied with memcpy because reading a double through an integer pointer is
  // undefined. Nothing aligns the value to eight bytes: after a single count word a real starts at
  // offset 4.
  ProxyWriter& real(double value) {
    OdUInt64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) m_data.push_back(OdUInt8(bits >> (8 * i)));
    return *this;
  }
  ProxyWriter& pt(double x, double y, double z) { return real(x).real(y).real(z); }
  // The zero terminator is written before padding, so the padding depends on the length including
  // it: "Hi!" takes exactly 4 bytes, "xx" takes 3 and gets one more.
  ProxyWriter& narrow(const std::string& text) {
    m_data.insert(m_data.end(), text.begin(), text.end());
    m_data.push_back(0);
    return pad();
  }
  // Writes UTF-16 units low byte first with a two-byte terminator. "ab" takes 4 + 2 bytes and is
  // padded to 8; an empty text still takes 4. A character outside the basic plane goes out as its
  // two surrogate units.
  ProxyWriter& wide(const std::u16string& text) {
    for (char16_t unit : text) m_data.push_back(OdUInt8(unit)), m_data.push_back(OdUInt8(unit >> 8));
    m_data.push_back(0), m_data.push_back(0);
    return pad();
  }
  // The other writer must not be this one, since inserting a vector's own range into itself is
  // undefined. No padding is added here; the pieces joined are already whole multiples of four
  // bytes.
  ProxyWriter& append(const ProxyWriter& other) {
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    return *this;
  }
  const Bytes& data() const { return m_data; }

 private:
  // Padding is measured from the start of this writer's own buffer. That matches the position in
  // the finished stream because the stream header and each command header are 8 bytes long, so
  // data always starts on a multiple of four.
  ProxyWriter& pad() {
    while (m_data.size() % 4 != 0) m_data.push_back(0);
    return *this;
  }
  Bytes m_data;
};

//! A whole stream: total size and command count, then each command (size, code, data).
Bytes streamOf(const std::vector<std::pair<OdUInt32, ProxyWriter>>& commands) {
  ProxyWriter stream;
  // The total counts the 8-byte stream header as well. A single colour command gives 8 + 8 + 4 =
  // 20. It has to be summed beforehand because it is the first word written.
  std::size_t total = 8;
  for (const auto& command : commands) total += 8 + command.second.data().size();
  stream.word(OdUInt32(total)).word(OdUInt32(commands.size()));
  // A command's size includes its own size and code words, so one without data, such as a pop, is
  // written with size 8.
  for (const auto& [code, data] : commands) stream.word(OdUInt32(8 + data.data().size())).word(code).append(data);
  return stream.data();
}

// Runs one stream through a new recorder and hands back its lines. The result code and the
// transform balance are checked for failing streams too, and with EXPECT, so the lines are
// returned even when a check fails.
std::vector<std::string> replayed(const Bytes& stream, OdDbDatabase* db, OdResult expected = eOk) {
  RecordingWorldDraw draw(db);
  OdGiProxyGraphicsReader reader(stream.data(), stream.size(), db);
  EXPECT_EQ(reader.replay(draw), expected);
  EXPECT_EQ(draw.transformDepth(), 0u) << "every transform the stream pushed is popped";
  return draw.lines();
}

class ProxyGraphicsTest : public KitDbTest {
 protected:
  // The name is set before the record enters the table, which looks its records up by name. The
  // returned id is what callers assign to entities.
  OdDbObjectId addRecord(OdDbObjectId tableId, const OdDbSymbolTableRecordPtr& record, const OdString& name) {
    record->setName(name);
    OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
    return table->add(record);
  }
};

// Starts a fresh writer for each use. The chained calls return a reference to this temporary, so
// the result must be copied, as the initialisers here do, before the full expression ends.
ProxyWriter w() { return ProxyWriter(); }

// One command and the recorder lines it must give. An empty list means that the command is passed
// over silently, while the replay as a whole still succeeds.
struct CommandCase {
  const char* name;
  OdUInt32 code;
  ProxyWriter data;
  std::vector<std::string> lines;
};

TEST_F(ProxyGraphicsTest, EveryCommandGroupReplaysAsItsCall) {
  // The cases below reach these records by index, Walls as layer 1 and Dashes as linetype 3, so
  // adding other records ahead of them can make those cases fail.
  addRecord(db->getLayerTableId(), OdDbLayerTableRecord::createObject(), u"Walls");
  addRecord(db->getLinetypeTableId(), OdDbLinetypeTableRecord::createObject(), u"Dashes");
  // Some values need working out. The shell's list length 5 covers the face's vertex count 4 and
  // its four indices. In 0xC2102030 the low three bytes 0x10, 0x20, 0x30 are the expected 16, 32,
  // 48, while the 0xC0 form gives colour index 256. Layer index 99 and code 77 must yield neither
  // a line nor an error.
  const std::vector<CommandCase> cases = {
      {"extents", R::kExtents, w().pt(0, 1, 2).pt(3, 4, 5), {"extents (0,1,2) (3,4,5)"}},
      {"circle", R::kCircle, w().pt(1, 2, 0).real(5).pt(0, 0, 1), {"circle c=(1,2,0) r=5 n=(0,0,1)"}},
      {"circle 3p",
       R::kCircle3Points,
       w().pt(1, 0, 0).pt(0, 1, 0).pt(-1, 0, 0),
       {"circle p1=(1,0,0) p2=(0,1,0) p3=(-1,0,0)"}},
      {"arc",
       R::kCircularArc,
       w().pt(0, 0, 0).real(2).pt(0, 0, 1).pt(1, 0, 0).real(1.5).word(1),
       {"arc c=(0,0,0) r=2 n=(0,0,1) start=(1,0,0) sweep=1.5 type=1"}},
      {"arc 3p",
       R::kCircularArc3Points,
       w().pt(1, 0, 0).pt(0, 1, 0).pt(-1, 0, 0).word(2),
       {"arc p1=(1,0,0) p2=(0,1,0) p3=(-1,0,0) type=2"}},
      {"polyline", R::kPolyline, w().word(2).pt(0, 0, 0).pt(4, 3, 0), {"polyline (0,0,0) (4,3,0)"}},
      {"polygon", R::kPolygon, w().word(3).pt(0, 0, 0).pt(1, 0, 0).pt(0, 1, 0), {"polygon (0,0,0) (1,0,0) (0,1,0)"}},
      {"polyline with normal",
       R::kPolylineWithNormal,
       w().word(2).pt(0, 0, 0).pt(1, 1, 0).pt(0, 0, -1),
       {"polyline (0,0,0) (1,1,0) n=(0,0,-1)"}},
      {"mesh",
       R::kMesh,
       w().word(2).word(2).pt(0, 0, 0).pt(1, 0, 0).pt(0, 1, 0).pt(1, 1, 0),
       {"mesh rows=2 cols=2 (0,0,0) (1,0,0) (0,1,0) (1,1,0)"}},
      {"shell",
       R::kShell,
       w().word(4).pt(0, 0, 0).pt(1, 0, 0).pt(1, 1, 0).pt(0, 1, 0).word(5).word(4).word(0).word(1).word(2).word(3),
       {"shell (0,0,0) (1,0,0) (1,1,0) (0,1,0) faces=[4:0 1 2 3]"}},
      {"text",
       R::kText,
       w().pt(1, 1, 0).pt(0, 0, 1).pt(1, 0, 0).real(2.5).real(0.8).real(0.1).narrow("Hi!"),
       {"text pos=(1,1,0) n=(0,0,1) dir=(1,0,0) h=2.5 w=0.8 oblique=0.1 \"Hi!\""}},
      {"unicode text",
       R::kUnicodeText,
       w().pt(0, 0, 0).pt(0, 0, 1).pt(0, 1, 0).real(1).real(1).real(0).wide(u"\u00c5re"),
       {"text pos=(0,0,0) n=(0,0,1) dir=(0,1,0) h=1 w=1 oblique=0 \"\u00c5re\""}},
      {"styled text",
       R::kText2,
       w().pt(2, 0, 0)
           .pt(0, 0, 1)
           .pt(1, 0, 0)
           .narrow("xx")
           .word(2)
           .word(1)
           .real(4)
           .real(0.9)
           .real(0.2)
           .real(1)
           .word(1)
           .word(1)
           .word(0)
           .word(0)
           .word(0)
           .narrow("txt.shx")
           .narrow("big.shx"),
       {"text pos=(2,0,0) n=(0,0,1) dir=(1,0,0) raw=1 \"xx\" style(size=4 xscale=0.9 oblique=0.2 font=\"txt.shx\" "
        "bigfont=\"big.shx\" ttf=\"\" bold=0 italic=0 flags=0x82)"}},
      {"unicode styled text",
       R::kUnicodeText2,
       w().pt(0, 0, 0)
           .pt(0, 0, 1)
           .pt(1, 0, 0)
           .wide(u"ab")
           .word(2)
           .word(0)
           .real(1)
           .real(1)
           .real(0)
           .real(1)
           .word(0)
           .word(0)
           .word(1)
           .word(0)
           .word(0)
           .wide(u"romans.shx")
           .wide(u""),
       {"text pos=(0,0,0) n=(0,0,1) dir=(1,0,0) raw=0 \"ab\" style(size=1 xscale=1 oblique=0 font=\"romans.shx\" "
        "bigfont=\"\" ttf=\"\" bold=0 italic=0 flags=0x4)"}},
      {"xline", R::kXline, w().pt(0, 0, 0).pt(1, 1, 0), {"xline (0,0,0) (1,1,0)"}},
      {"ray", R::kRay, w().pt(0, 0, 0).pt(0, 1, 0), {"ray (0,0,0) (0,1,0)"}},
      {"colour", R::kColor, w().word(3), {"trait color 3"}},
      {"layer by index", R::kLayer, w().word(1), {"trait layer Walls"}},
      {"linetype by index", R::kLinetype, w().word(3), {"trait linetype Dashes"}},
      {"missing layer index", R::kLayer, w().word(99), {}},
      {"marker", R::kMarker, w().word(7), {"trait marker 7"}},
      {"fill", R::kFill, w().word(1), {"trait fill always"}},
      {"true colour", R::kTrueColor, w().word(0xC2102030), {"trait truecolor rgb(16,32,48)"}},
      {"true colour by layer", R::kTrueColor, w().word(0xC0000000), {"trait color 256"}},
      {"lineweight", R::kLineWeight, w().word(50), {"trait lineweight 50"}},
      {"linetype scale", R::kLinetypeScale, w().real(2.5), {"trait ltscale 2.5"}},
      {"thickness", R::kThickness, w().real(3), {"trait thickness 3"}},
      {"plot style", R::kPlotStyleName, w().word(1).word(0), {"trait plotstyle 1 null"}},
      {"unknown code", 77, w().word(1).word(2).word(3), {}},
  };
  // Each case is its own stream with its own recorder, so no trait or transform carries over from
  // one command to the next.
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(replayed(streamOf({{c.code, c.data}}), db.get()), c.lines);
  }
}

// Gives the 16 reals (128 bytes) of a translation in the plane. The fourth value of the first two
// rows holds tx and ty; the last row is stored as well, though the recorder prints just the first
// three.
ProxyWriter matrix(double tx, double ty) {
  ProxyWriter m;
  const double rows[4][4] = {{1, 0, 0, tx}, {0, 1, 0, ty}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (const auto& row : rows) {
    for (double v : row) m.real(v);
  }
  return m;
}

// Pushed matrices (stored row by row, translation in the last column) wrap what follows; a pop without a
// push is ignored, and pushes left open are popped at the end.
TEST_F(ProxyGraphicsTest, MatricesPushAndPopAroundTheirPrimitives) {
  // Six commands give six lines, but not one for one: the leading pop leaves no line, and the last
  // expected "pop" has no command behind it. Comparing the whole list also fixes the order.
  const Bytes stream = streamOf({{R::kPopMatrix, w()},
                                 {R::kPushMatrix, matrix(5, 6)},
                                 {R::kCircle, w().pt(0, 0, 0).real(1).pt(0, 0, 1)},
                                 {R::kPopMatrix, w()},
                                 {R::kPushMatrix2, matrix(1, 0)},
                                 {R::kRay, w().pt(0, 0, 0).pt(1, 0, 0)}});
  const std::vector<std::string> expected = {"push m=[1 0 0 5; 0 1 0 6; 0 0 1 0]",
                                             "circle c=(0,0,0) r=1 n=(0,0,1)",
                                             "pop",
                                             "push m=[1 0 0 1; 0 1 0 0; 0 0 1 0]",
                                             "ray (0,0,0) (1,0,0)",
                                             "pop"};
  EXPECT_EQ(replayed(stream, db.get()), expected);
}

// A stream cut anywhere (with its header told the shorter size, or not) stops with an error; the
// commands wholly inside the cut are drawn, the cut one is not, and no transform is left pushed.
TEST_F(ProxyGraphicsTest, TruncatedStreamsStopCleanly) {
  // The stream is 8 + 136 + 60 + 108 + 64 = 376 bytes long. Being over 255, its size fills two
  // bytes of the header, which matters when the header is rewritten below.
  const Bytes full =
      streamOf({{R::kPushMatrix, matrix(1, 2)},
                {R::kPolyline, w().word(2).pt(0, 0, 0).pt(1, 0, 0)},
                {R::kText, w().pt(0, 0, 0).pt(0, 0, 1).pt(1, 0, 0).real(1).real(1).real(0).narrow("abc")},
                {R::kCircle, w().pt(0, 0, 0).real(1).pt(0, 0, 1)}});
  const std::vector<std::string> all = replayed(full, db.get());
  // Four commands give five lines, because the push is never closed in the stream and the replay
  // adds its pop.
  ASSERT_EQ(all.size(), 5u);
  for (std::size_t cut = 1; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    // The size word still says 376, so the stream is refused before its first command and even the
    // push is not recorded. With a cut below 4 the size word itself is incomplete.
    EXPECT_TRUE(replayed(part, db.get(), eInvalidInput).empty()) << "the header claims more than is there";
    // Under 8 bytes there is no whole header to correct, and with a cut of 1 part[1] would lie
    // outside the vector.
    if (cut < 8) continue;
    // Writes the shorter length low byte first: a cut of 300 becomes 44, 1. The two upper bytes
    // are already zero. The command count still says four, so even a cut exactly between two
    // commands must end in an error.
    part[0] = OdUInt8(cut), part[1] = OdUInt8(cut >> 8);
    const std::vector<std::string> lines = replayed(part, db.get(), eInvalidInput);
    ASSERT_LE(lines.size(), all.size());
    // The last line is left out because it can be the closing pop instead of the next line of the
    // full list. A cut inside the polyline gives push, pop, where the full list has the polyline
    // second. Writing i + 1 < size also keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], all[i]);
  }
}

// Counts and sizes that the stream cannot hold are refused before anything is read or allocated.
TEST_F(ProxyGraphicsTest, OversizedCountsAndSizesAreRefused) {
  struct Case {
    const char* name;
    Bytes stream;
  };
  Bytes hugeCount = streamOf({{R::kColor, w().word(1)}});
  // Bytes 4 to 7 are the command count, which becomes 0x7FFFFFFF while the stream holds one
  // command.
  hugeCount[4] = 0xFF, hugeCount[5] = 0xFF, hugeCount[6] = 0xFF, hugeCount[7] = 0x7F;
  Bytes hugeSize = streamOf({{R::kColor, w().word(1)}});
  // Bytes 8 to 11 are the first command's size. It was 12 and becomes 0x100000F0, far past the end
  // of the stream.
  hugeSize[8] = 0xF0, hugeSize[11] = 0x10;
  Bytes tinySize = streamOf({{R::kColor, w().word(1)}});
  // A size of 4 cannot cover the command's own 8 bytes of size and code, so a reader cannot step
  // forward by it.
  tinySize[8] = 4;
  // The mesh case is chosen for its product: 0x10000 × 0x10001 is 0x100010000, which 32 bits would
  // cut to 0x10000. The two bad shell faces have a list of 2 entries that really is present: one
  // names vertex 1 where only vertex 0 exists, the other announces 3 vertices with room for one.
  // The unterminated text ends in four non-zero bytes.
  const std::vector<Case> cases = {
      {"command count", hugeCount},
      {"command size", hugeSize},
      {"command size below its header", tinySize},
      {"header only", Bytes{4, 0, 0, 0}},
      {"polyline points", streamOf({{R::kPolyline, w().word(0x10000000).pt(0, 0, 0)}})},
      {"mesh rows times columns", streamOf({{R::kMesh, w().word(0x10000).word(0x10001).pt(0, 0, 0)}})},
      {"shell face entries", streamOf({{R::kShell, w().word(1).pt(0, 0, 0).word(0x40000000).word(1)}})},
      {"shell face naming a missing vertex", streamOf({{R::kShell, w().word(1).pt(0, 0, 0).word(2).word(1).word(1)}})},
      {"shell face longer than the list", streamOf({{R::kShell, w().word(1).pt(0, 0, 0).word(2).word(3).word(0)}})},
      {"text without terminator",
       streamOf({{R::kText, w().pt(0, 0, 0).pt(0, 0, 1).pt(1, 0, 0).real(1).real(1).real(0).word(0x41414141)}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(replayed(c.stream, db.get(), eInvalidInput).empty());
  }
  // Zero bytes differ from a short header: the empty stream succeeds, whereas the four-byte one
  // above is an error.
  EXPECT_TRUE(replayed(Bytes{}, db.get()).empty()) << "no graphics: nothing drawn, no error";
}

// A proxy draws its own colour and layer first, then its graphics; faulty graphics still answer true.
TEST_F(ProxyGraphicsTest, ProxyEntityDrawsItsTraitsThenItsGraphics) {
  const OdDbObjectId walls = addRecord(db->getLayerTableId(), OdDbLayerTableRecord::createObject(), u"Walls");
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  // Defaults come first because they set the entity's traits from the database; called later, they
  // would replace the colour and layer chosen below.
  proxy->setDatabaseDefaults(db.get());
  proxy->setColorIndex(4);
  proxy->setLayer(walls);
  const Bytes stream = streamOf({{R::kCircle, w().pt(1, 1, 0).real(2).pt(0, 0, 1)}});
  OdBinaryData data;
  for (OdUInt8 b : stream) data.append(b);
  proxy->setGraphicsData(data);
  RecordingWorldDraw draw(db.get());
  EXPECT_TRUE(proxy->worldDraw(&draw));
  EXPECT_EQ(draw.lines(),
            (std::vector<std::string>{"trait color 4", "trait layer Walls", "circle c=(1,1,0) r=2 n=(0,0,1)"}));
  // The 72-byte stream shrinks to 69 while its header still says 72, so the graphics are refused
  // as a whole. The two lines left are the colour and the layer, which do not come from the
  // stream.
  data.resize(data.size() - 3);
  proxy->setGraphicsData(data);
  RecordingWorldDraw cut(db.get());
  EXPECT_TRUE(proxy->worldDraw(&cut));
  EXPECT_EQ(cut.lines().size(), 2u) << cut.text();
}

// Primitive lines a stream should paint, counted from its command headers alone.
std::map<std::string, int> primitivesByHeader(const OdBinaryData& data) {
  std::map<std::string, int> counts;
  // Several codes share a kind, since the recorder starts the line of each variant with the same
  // word. Codes absent from this table, such as traits and matrices, are not counted.
  const std::map<OdUInt32, std::string> kinds = {{R::kCircle, "circle"},
                                                 {R::kCircle3Points, "circle"},
                                                 {R::kCircularArc, "arc"},
                                                 {R::kCircularArc3Points, "arc"},
                                                 {R::kPolyline, "polyline"},
                                                 {R::kPolylineWithNormal, "polyline"},
                                                 {R::kPolygon, "polygon"},
                                                 {R::kMesh, "mesh"},
                                                 {R::kShell, "shell"},
                                                 {R::kText, "text"},
                                                 {R::kText2, "text"},
                                                 {R::kUnicodeText, "text"},
                                                 {R::kUnicodeText2, "text"},
                                                 {R::kXline, "xline"},
                                                 {R::kRay, "ray"}};
  // Reads a little-endian word; the caller must make sure that four bytes remain at the offset.
  // Each byte is widened before shifting, as a byte promoted to int could overflow when shifted by
  // 24.
  auto word = [&](std::size_t at) {
    return OdUInt32(data[at]) | OdUInt32(data[at + 1]) << 8 | OdUInt32(data[at + 2]) << 16 |
           OdUInt32(data[at + 3]) << 24;
  };
  // Walks from command to command by their size words, starting after the stream header. The bound
  // is tested before word(at) is read, and a size below 8 ends the walk, so a zero size cannot
  // loop forever. For a 20-byte colour stream it visits offset 8, steps by 12 and stops at 20.
  for (std::size_t at = 8; at + 8 <= data.size() && word(at) >= 8; at += word(at)) {
    const auto kind = kinds.find(word(at + 4));
    if (kind != kinds.end()) ++counts[kind->second];
  }
  return counts;
}

std::map<std::string, int> primitivesDrawn(const std::vector<std::string>& lines) {
  std::map<std::string, int> counts;
  for (const std::string& line : lines) {
    // A line without a space, such as "pop", makes find return npos, and substr then yields the
    // whole line.
    const std::string kind = line.substr(0, line.find(' '));
    if (kind != "trait" && kind != "extents" && kind != "push" && kind != "pop") ++counts[kind];
  }
  return counts;
}

//! Replays the graphics of every proxy in model space, adding up the primitives drawn; the number of
//! proxies.
int checkProxiesOf(OdDbDatabase* sample, std::map<std::string, int>& total) {
  OdDbBlockTableRecordPtr space = sample->getModelSpaceId().safeOpenObject();
  int proxies = 0;
  for (OdDbObjectId id : space->entityIds()) {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::cast(id.openObject());
    // The cast gives null for entities of other classes; those, and proxies without graphics, are
    // left out of the returned number.
    if (proxy.isNull() || proxy->graphicsData().isEmpty()) continue;
    ++proxies;
    const OdBinaryData& data = proxy->graphicsData();
    RecordingWorldDraw draw(sample);
    OdGiProxyGraphicsReader reader(data.asArrayPtr(), data.size(), sample);
    EXPECT_EQ(reader.replay(draw), eOk);
    // The command count starts at byte 4 of the stream, and its two low bytes hold any count below
    // 65536. Equality shows that the reader reached the last command instead of stopping early
    // with fewer.
    EXPECT_EQ(reader.commandsRead(), OdUInt32(data[4]) | OdUInt32(data[5]) << 8);
    const std::map<std::string, int> drawn = primitivesDrawn(draw.lines());
    // Both maps hold a kind only once it has been counted, so a kind missing from the stream is
    // missing from both and they can be compared directly.
    EXPECT_EQ(drawn, primitivesByHeader(data)) << draw.text();
    // Adds to what the caller's map already holds, so a caller wanting the figures of one drawing
    // passes an empty map.
    for (const auto& [kind, count] : drawn) total[kind] += count;
  }
  return proxies;
}

// The proxy of the sample drawing paints every primitive its graphics hold (two styled texts, polygons
// and polylines); so do the proxies the DWG samples carry for classes the kit does not know.
TEST_F(ProxyGraphicsTest, SampleProxiesPaintTheirGraphics) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  // Declared before the database it reads, so it is destroyed after it.
  OdStaticRxObject<ExHostAppServices> host;
  OdDbDatabasePtr sample = host.readFile(OdString::fromUtf8(root + "/dwg/example_r14.dxf"));
  std::map<std::string, int> drawn;
  EXPECT_EQ(checkProxiesOf(sample.get(), drawn), 1);
  // Indexing creates a zero entry for a kind that was never drawn, so a missing text shows up as 0
  // against 2.
  EXPECT_EQ(drawn["text"], 2);
  EXPECT_GE(drawn["polygon"] + drawn["polyline"], 2);
  for (const char* file : {"dwg/example_2000.dwg", "dwg/example_2004.dwg", "dwg/example_2007.dwg",
                           "dwg/example_2010.dwg", "dwg/example_2013.dwg", "dwg/example_2018.dwg"}) {
    SCOPED_TRACE(file);
    std::map<std::string, int> dwgDrawn;
    // No number of proxies is expected of these files; the checks are those made per proxy inside
    // the helper. The temporary database pointer lives until the call is over.
    checkProxiesOf(host.readFile(OdString::fromUtf8(root + "/" + file)).get(), dwgDrawn);
  }
}

constexpr double kHalfPi = kittest::kPi / 2;

// Builds a proxy that is not added to any block; explode is called on it directly. As above, the
// defaults are set before the layer so that the given layer stays.
OdDbProxyEntityPtr proxyWith(const Bytes& stream, OdDbDatabase* db, OdDbObjectId layer) {
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  proxy->setDatabaseDefaults(db);
  proxy->setLayer(layer);
  OdBinaryData data;
  for (OdUInt8 b : stream) data.append(b);
  proxy->setGraphicsData(data);
  return proxy;
}

// Explode makes an entity of each primitive, in world coordinates (the pushed translation applied),
// with the proxy's layer; a pentagon of a shell becomes a fan of three faces, a 2 × 3 mesh two faces.
TEST_F(ProxyGraphicsTest, ExplodeMakesAnEntityOfEachPrimitive) {
  const OdDbObjectId walls = addRecord(db->getLayerTableId(), OdDbLayerTableRecord::createObject(), u"Walls");
  // Only the circle and the two arcs stand between the push and the pop, so only they move by (10,
  // 20). Eleven commands make twelve entities: nine draw, of which the shell gives three faces and
  // the mesh (2 − 1) × (3 − 1) = 2.
  const Bytes stream =
      streamOf({{R::kPushMatrix, matrix(10, 20)},
                {R::kCircle, w().pt(1, 0, 0).real(2).pt(0, 0, 1)},
                {R::kCircularArc3Points, w().pt(3, 0, 0).pt(0, 3, 0).pt(-3, 0, 0).word(0)},
                {R::kCircularArc, w().pt(0, 0, 0).real(1).pt(0, 0, 1).pt(0, 1, 0).real(-1).word(0)},
                {R::kPopMatrix, w()},
                {R::kPolygon, w().word(3).pt(0, 0, 2).pt(1, 0, 2).pt(0, 1, 2)},
                {R::kShell, w().word(5)
                                .pt(0, 0, 0)
                                .pt(2, 0, 0)
                                .pt(3, 1, 0)
                                .pt(1, 2, 0)
                                .pt(-1, 1, 0)
                                .word(6)
                                .word(5)
                                .word(0)
                                .word(1)
                                .word(2)
                                .word(3)
                                .word(4)},
                {R::kMesh, w().word(2).word(3).pt(0, 0, 0).pt(1, 0, 0).pt(2, 0, 0).pt(0, 1, 0).pt(1, 1, 0).pt(2, 1, 0)},
                {R::kText, w().pt(5, 5, 0).pt(0, 0, 1).pt(0, 1, 0).real(2).real(1).real(0).narrow("up")},
                {R::kXline, w().pt(0, 0, 0).pt(0, 5, 0)},
                {R::kRay, w().pt(1, 1, 0).pt(2, 1, 0)}});
  OdRxObjectPtrArray parts;
  ASSERT_EQ(proxyWith(stream, db.get(), walls)->explode(parts), eOk);
  std::vector<std::string> classes;
  for (const OdRxObjectPtr& part : parts) {
    classes.push_back(OdDbEntity::cast(part)->isA()->name().toUtf8().c_str());
    // The stream sets no layer, so each part can have this one only from the proxy.
    EXPECT_EQ(OdDbEntity::cast(part)->layerId(), walls);
  }
  EXPECT_EQ(classes,
            (std::vector<std::string>{"OdDbCircle", "OdDbArc", "OdDbArc", "OdDbPolyline", "OdDbFace", "OdDbFace",
                                      "OdDbFace", "OdDbFace", "OdDbFace", "OdDbText", "OdDbXline", "OdDbRay"}));
  // The checks below index up to part 10, so a wrong number has to end the test here.
  ASSERT_EQ(parts.size(), 12u);
  EXPECT_TRUE(OdDbCircle::cast(parts[0])->center().isEqualTo(OdGePoint3d(11, 20, 0)));
  // The three-point arc: its ends are the given points moved, the point between lies on it.
  OdDbArcPtr arc = OdDbArc::cast(parts[1]);
  EXPECT_TRUE(arc->startPoint().isEqualTo(OdGePoint3d(13, 20, 0)));
  EXPECT_TRUE(arc->endPoint().isEqualTo(OdGePoint3d(7, 20, 0)));
  // The arc's middle point (0, 3, 0) moves to (10, 23, 0); with centre (10, 20, 0) the radius is
  // 3.
  EXPECT_NEAR(arc->center().distanceTo(OdGePoint3d(10, 23, 0)), arc->radius(), 1e-9);
  // A negative sweep runs clockwise from its start vector: the arc from −1 rad to π/2.
  OdDbArcPtr back = OdDbArc::cast(parts[2]);
  // The arc entity runs counterclockwise from start to end, so a clockwise sweep swaps the ends:
  // the stream's start vector (0, 1, 0) marks the entity's end point, (10, 20) + (0, 1).
  EXPECT_TRUE(back->endPoint().isEqualTo(OdGePoint3d(10, 21, 0)));
  // The other end lies at π/2 − 1, about 0.571 rad, which puts it near (10.841, 20.540).
  EXPECT_TRUE(back->startPoint().isEqualTo(OdGePoint3d(10 + std::cos(kHalfPi - 1), 20 + std::sin(kHalfPi - 1), 0)));
  OdDbPolylinePtr polygon = OdDbPolyline::cast(parts[3]);
  // Closing is a flag on the polyline and not a repeated first point, so three vertices remain.
  // Their common z of 2 becomes the elevation.
  EXPECT_TRUE(polygon->isClosed());
  EXPECT_EQ(polygon->numVerts(), 3u);
  EXPECT_DOUBLE_EQ(polygon->elevation(), 2.0);
  OdGePoint3d corner;
  // Parts 4 to 6 are the pentagon's triangles 0-1-2, 0-2-3 and 0-3-4, so the last corner of part 6
  // is vertex 4.
  OdDbFace::cast(parts[6])->getVertexAt(2, corner);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(-1, 1, 0))) << "the last triangle of the fan";
  EXPECT_NEAR(OdDbText::cast(parts[9])->rotation(), kHalfPi, 1e-12);
  // The command's second point is 5 units away; the entity keeps only the direction, at unit
  // length.
  EXPECT_TRUE(OdDbXline::cast(parts[10])->unitDir().isEqualTo(OdGeVector3d::kYAxis));

  OdRxObjectPtrArray none;
  EXPECT_EQ(proxyWith(Bytes{}, db.get(), walls)->explode(none), eOk);
  EXPECT_EQ(none.size(), 0u);
  Bytes cut = stream;
  cut.resize(cut.size() - 4);
  OdRxObjectPtrArray some;
  // Unlike a direct replay, which returns eInvalidInput for such a stream, explode reports success
  // and leaves the array empty, so callers see damaged graphics and absent ones alike.
  EXPECT_EQ(proxyWith(cut, db.get(), walls)->explode(some), eOk);
  EXPECT_EQ(some.size(), 0u) << "the header claims more than the data holds: nothing is made";
}

}  // namespace
