// Checks of OLE presentation pictures: sound bitmaps and metafiles pass, each stated size or count that
// reaches beyond the bytes is refused, and every shorter prefix of a sound picture is refused. On
// Windows, pictures GDI itself writes pass too.
#include "drawing/complex/KvOlePresentation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low 16 bits of the value, low byte first. The buffer must already reach past the
// position, since nothing here grows it.
void put16(Bytes& b, std::size_t at, unsigned v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// Low byte first as well, so 0x464D4520 is laid down as 20 45 4D 46.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

//! A packed bitmap with a 40-byte header, `colours` table entries and its rows, nothing more.
Bytes Dib(int width, int height, int bits, std::uint32_t compression = 0, std::uint32_t colours = 0) {
  // Rows are padded to whole 32-bit units: 33 pixels of 1 bit take 8 bytes, 7 pixels of 24 bits
  // take 24.
  const long long stride = (static_cast<long long>(width) * bits + 31) / 32 * 4;
  // Up to 8 bits per pixel, a stated count of zero means the full table, 256 entries at 8 bits. At
  // higher depths there is a table only when a count is given.
  long long table = bits <= 8 ? (colours ? colours : (1u << bits)) : colours;
  if (compression == 3) table += 3;  // the masks
  // A negative height marks rows stored top-down, so its absolute value counts the rows. Dib(7,
  // -2, 24) is 40 + 2 * 24 = 88 bytes. With no spare byte at the end, any shorter prefix has to
  // fail.
  Bytes b(static_cast<std::size_t>(40 + table * 4 + stride * (height < 0 ? -height : height)));
  put32(b, 0, 40);
  put32(b, 4, static_cast<std::uint32_t>(width));
  put32(b, 8, static_cast<std::uint32_t>(height));
  put16(b, 12, 1);
  put16(b, 14, static_cast<unsigned>(bits));
  put32(b, 16, compression);
  put32(b, 32, colours);
  return b;
}

//! An enhanced metafile: the 88-byte header, one 12-byte record of type 9 (a window extent... any
//! type will do) and the 20-byte end record.
Bytes Emf() {
  Bytes b(88 + 12 + 20);
  put32(b, 0, 1);
  put32(b, 4, 88);
  put32(b, 40, 0x464D4520);
  put32(b, 44, 0x10000);
  // The header states the total of 120 bytes and, at 52, three records, because the header counts
  // as a record itself. The records must add up to both numbers.
  put32(b, 48, static_cast<std::uint32_t>(b.size()));
  put32(b, 52, 3);
  put32(b, 88, 9);
  put32(b, 92, 12);
  // The end record starts at 100, right after the 12-byte record at 88, and its 20 bytes reach
  // exactly to the end.
  put32(b, 100, 14);
  put32(b, 104, 20);
  return b;
}

//! A Windows metafile: header, one 5-word record, the end record.
Bytes Wmf() {
  Bytes b(18 + 10 + 6);
  put16(b, 0, 1);
  put16(b, 2, 9);
  put16(b, 4, 0x300);
  // Sizes in this format count 16-bit words: 34 bytes are stated as 17, the header is 9 words and
  // the longest record 5. The end record at byte 28 has 3 words and function 0.
  put32(b, 6, static_cast<std::uint32_t>(b.size() / 2));
  put32(b, 12, 5);
  put32(b, 18, 5);
  put16(b, 22, 0x20B);
  put32(b, 28, 3);
  put16(b, 32, 0);
  return b;
}

using Check = bool (*)(const unsigned char*, std::size_t);

// Gives the bitmap check the exact signature of Check, so that it can stand in the same tables as
// the metafile checks.
bool DibCheck(const unsigned char* bytes, std::size_t size) { return KvOleIsSoundDib(bytes, size); }

TEST(OlePresentation, SoundPicturesPassAndEveryPrefixIsRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
    Check check;
  };
  const Case cases[] = {
      {"32-bit bitmap", Dib(5, 3, 32), DibCheck},
      {"top-down 24-bit bitmap", Dib(7, -2, 24), DibCheck},
      {"8-bit bitmap, 16 colours", Dib(9, 4, 8, 0, 16), DibCheck},
      {"1-bit bitmap", Dib(33, 2, 1), DibCheck},
      {"16-bit bitmap with masks", Dib(3, 3, 16, 3), DibCheck},
      {"enhanced metafile", Emf(), KvOleIsSoundEnhMetafile},
      {"metafile", Wmf(), KvOleIsSoundMetafile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.check(c.bytes.data(), c.bytes.size()));
    // The loop starts at the empty prefix and stops one byte before the whole picture, which has
    // just passed.
    for (std::size_t n = 0; n < c.bytes.size(); ++n) {
      // Each prefix on its own heap block, so a read past it is caught by the sanitizer.
      const Bytes prefix(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(n));
      ASSERT_FALSE(c.check(prefix.data(), prefix.size())) << n;
    }
  }
  // A null pointer is refused even when the stated length is not zero.
  EXPECT_FALSE(KvOleIsSoundDib(nullptr, 100));
  EXPECT_FALSE(KvOleIsSoundEnhMetafile(nullptr, 100));
  EXPECT_FALSE(KvOleIsSoundMetafile(nullptr, 100));
}

TEST(OlePresentation, StatedSizesBeyondTheBytesAreRefused) {
  struct Case {
    const char* what;
    Check check;
    // The undamaged picture is kept beside its damage so the test can first show that it passes.
    // The refusal then comes from the damage alone.
    Bytes base;
    std::function<void(Bytes&)> damage;
  };
  // The numbers sit just past a limit or invite overflow. Height 4 needs 80 bytes of rows where 60
  // exist, 17 colours exceed the 16 of 4 bits, and the height 0x80000000 has no positive
  // counterpart in 32 bits. A record size of 0xFFFFFFF0 added to offset 88 wraps to 72 in 32 bits
  // and would seem to lie inside the file. The metafile's 18 words exceed the 17 present.
  const Case cases[] = {
      {"bitmap wider than its rows", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put32(b, 4, 0x720005); }},
      {"bitmap taller than its rows", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put32(b, 8, 4); }},
      {"side beyond the limit", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put32(b, 4, 0x10001); }},
      {"most negative height", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put32(b, 8, 0x80000000u); }},
      {"zero width", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put32(b, 4, 0); }},
      {"two planes", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put16(b, 12, 2); }},
      {"7 bits per pixel", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put16(b, 14, 7); }},
      {"run-length kind", DibCheck, Dib(5, 3, 8), [](Bytes& b) { put32(b, 16, 1); }},
      {"masks on 24 bits", DibCheck, Dib(5, 3, 24), [](Bytes& b) { put32(b, 16, 3); }},
      {"more colours than the depth", DibCheck, Dib(5, 3, 4), [](Bytes& b) { put32(b, 32, 17); }},
      {"colour table past the end", DibCheck, Dib(5, 3, 8, 0, 4), [](Bytes& b) { put32(b, 32, 200); }},
      {"unknown header size", DibCheck, Dib(5, 3, 32), [](Bytes& b) { put32(b, 0, 44); }},
      {"header larger than the bytes", DibCheck, Dib(1, 1, 32), [](Bytes& b) { put32(b, 0, 124); }},
      {"metafile stated longer", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 48, 124); }},
      {"record past the end", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 92, 0xFFFFFFF0u); }},
      {"record of 4 bytes", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 92, 4); }},
      {"unaligned record", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 92, 14); }},
      {"record count off", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 52, 2); }},
      {"second header", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 88, 1); }},
      {"no end record", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 100, 9); }},
      {"wrong signature", KvOleIsSoundEnhMetafile, Emf(), [](Bytes& b) { put32(b, 40, 0x464D4521); }},
      {"description past the header", KvOleIsSoundEnhMetafile, Emf(),
       [](Bytes& b) {
         // The description length counts two-byte characters. Four of them from offset 84 end at
         // 92, past the 88-byte header; counted as bytes they would seem to fit exactly.
         put32(b, 60, 4);
         put32(b, 64, 84);
       }},
      {"word count past the bytes", KvOleIsSoundMetafile, Wmf(), [](Bytes& b) { put32(b, 6, 18); }},
      {"record past the stated size", KvOleIsSoundMetafile, Wmf(), [](Bytes& b) { put32(b, 18, 0x7FFFFFFF); }},
      {"record under 3 words", KvOleIsSoundMetafile, Wmf(), [](Bytes& b) { put32(b, 18, 2); }},
      {"header of 8 words", KvOleIsSoundMetafile, Wmf(), [](Bytes& b) { put16(b, 2, 8); }},
      {"no end record", KvOleIsSoundMetafile, Wmf(), [](Bytes& b) { put16(b, 32, 0x20B); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.check(c.base.data(), c.base.size()));
    Bytes damaged = c.base;
    c.damage(damaged);
    EXPECT_FALSE(c.check(damaged.data(), damaged.size()));
  }
}

// Joins the parts in order, with no padding between them.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

//! A presentation stream's lead: a standard clipboard format and the 32-byte header.
Bytes PresLead(std::uint32_t format) {
  Bytes b(8 + 32);
  // The first word tells how the format is named: 0xFFFFFFFF means that a format number follows, a
  // smaller positive value is the byte length of a name, and zero means no format. The 32-byte
  // header begins after that, here at byte 8.
  put32(b, 0, 0xFFFFFFFFu);
  put32(b, 4, format);
  put32(b, 8, 4);
  put32(b, 12, 1);
  return b;
}

TEST(OlePresentation, StreamsOfTheDataCache) {
  Bytes named(4 + 6);
  put32(named, 0, 6);
  const char name[] = "Image";  // with its terminator: 6 bytes
  for (int i = 0; i < 6; ++i) named[4 + i] = static_cast<unsigned char>(name[i]);
  // The offset to the rows, at byte 10, stays zero here and is accepted as not stated. The
  // variants below set it to 54, where the rows of a bitmap without a colour table begin, and to
  // 20, which falls inside the bitmap header and is refused.
  Bytes fileHeader(14);
  fileHeader[0] = 'B';
  fileHeader[1] = 'M';
  Bytes fileHeaderAt(fileHeader);
  put32(fileHeaderAt, 10, 14 + 40);
  Bytes fileHeaderOff(fileHeader);
  put32(fileHeaderOff, 10, 20);
  // The 22-byte header that precedes a placeable metafile. The word at 14 holds the units per
  // inch, and a zero there is refused.
  Bytes placeable(22);
  put32(placeable, 0, 0x9AC6CDD7u);
  put16(placeable, 14, 1440);
  Bytes noUnits(placeable);
  put16(noUnits, 14, 0);
  const Bytes lead(112);
  // No valid picture, so a stream holding these bytes is sound only if its format is one that is
  // not drawn.
  Bytes junk(64, 0xEE);
  Bytes brokenDib = Dib(5, 3, 32);
  put32(brokenDib, 4, 0x720005);

  using Stream = std::function<bool(const Bytes&)>;
  const Stream pres = [](const Bytes& b) { return KvOleIsSoundPresentationStream(b.data(), b.size()); };
  auto contents = [](KvOleContents kind) {
    return Stream([kind](const Bytes& b) { return KvOleIsSoundContentsStream(kind, b.data(), b.size()); });
  };
  const Bytes fullLead = PresLead(8);
  // One byte short of the full lead: 39 bytes instead of 40.
  const Bytes cutLead(fullLead.begin(), fullLead.end() - 1);
  struct Case {
    const char* what;
    Stream check;
    Bytes bytes;
    bool sound;
    bool drawn;  // holds a picture the cache draws
  };
  // The format number decides how the rest is read. Format 14 must be followed by a plain
  // metafile, and enhanced metafile bits there are refused. A name must end in a zero within its
  // stated length, so "Imagex" with length 6 fails. With no format, four zero bytes and the
  // 32-byte header are sound on their own.
  const Case cases[] = {
      {"bitmap presentation", pres, Cat({PresLead(8), Dib(5, 3, 32)}), true, true},
      {"bitmap presentation, sizes beyond", pres, Cat({PresLead(8), brokenDib}), false, true},
      {"metafile presentation", pres, Cat({PresLead(3), Wmf()}), true, true},
      {"enhanced metafile kept as a metafile", pres, Cat({PresLead(14), Wmf()}), true, true},
      {"enhanced metafile bits in a presentation", pres, Cat({PresLead(14), Emf()}), false, true},
      {"a format nobody draws", pres, Cat({PresLead(2), junk}), true, false},
      {"named format", pres, Cat({named, Bytes(32), junk}), true, false},
      {"name without its terminator", pres, Cat({Bytes{6, 0, 0, 0, 'I', 'm', 'a', 'g', 'e', 'x'}, Bytes(32)}), false,
       false},
      {"name longer than the stream", pres, Bytes{0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, false, false},
      {"no format, header only", pres, Bytes(36), true, false},
      {"header cut short", pres, cutLead, false, true},
      {"bitmap contents", contents(KvOleContents::kDib), Cat({fileHeader, Dib(5, 3, 32)}), true, true},
      {"bitmap contents, offset at the rows", contents(KvOleContents::kDib), Cat({fileHeaderAt, Dib(5, 3, 32)}), true,
       true},
      {"bitmap contents, offset elsewhere", contents(KvOleContents::kDib), Cat({fileHeaderOff, Dib(5, 3, 32)}), false,
       true},
      {"bitmap contents, sizes beyond", contents(KvOleContents::kDib), Cat({fileHeader, brokenDib}), false, true},
      {"metafile contents", contents(KvOleContents::kMetafile), Cat({placeable, Wmf()}), true, true},
      {"metafile contents without units", contents(KvOleContents::kMetafile), Cat({noUnits, Wmf()}), false, true},
      {"enhanced metafile contents", contents(KvOleContents::kEnhMetafile), Cat({lead, Emf()}), true, true},
      {"enhanced metafile without its lead", contents(KvOleContents::kEnhMetafile), Emf(), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.check(c.bytes), c.sound);
    // Prefixes are tried only for streams with a drawn picture. Where nothing is drawn the payload
    // has no required length, as the header-only stream shows, so a shorter prefix can still be
    // sound.
    if (c.sound && c.drawn) {
      for (std::size_t n = 0; n < c.bytes.size(); ++n) {
        const Bytes prefix(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_FALSE(c.check(prefix)) << n;
      }
    }
  }
}

//! A version-3 compound document of 512-byte sectors: sector 0 the allocation table, 1 the directory,
//! 2 to 9 one 4096-byte stream "CONTENTS" under the root.
Bytes CompoundFile() {
  // The header takes 512 bytes and ten sectors follow, so sector s starts at 512 * (s + 1): the
  // table at 512, the directory at 1024 and the stream at 1536.
  Bytes b(512 * 11);
  const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) b[i] = signature[i];
  put16(b, 24, 0x3E);
  put16(b, 26, 3);
  put16(b, 28, 0xFFFE);
  // Sector sizes are stored as powers of two: 9 gives 512 bytes, and the 6 below gives 64-byte
  // mini sectors.
  put16(b, 30, 9);
  put16(b, 32, 6);
  put32(b, 44, 1);  // allocation table sectors
  put32(b, 48, 1);  // first directory sector
  // Streams shorter than this cutoff live in the mini stream. CONTENTS has exactly 4096 bytes, so
  // it uses ordinary sectors and the file needs no mini stream.
  put32(b, 56, 4096);
  put32(b, 60, 0xFFFFFFFE);
  put32(b, 68, 0xFFFFFFFE);
  // The header lists up to 109 table sectors. Unused places hold 0xFFFFFFFF, and the first is then
  // set to sector 0.
  for (int i = 0; i < 109; ++i) put32(b, 76 + 4 * i, 0xFFFFFFFF);
  put32(b, 76, 0);
  const std::size_t fat = 512;
  for (int i = 0; i < 128; ++i) put32(b, fat + 4 * i, 0xFFFFFFFF);
  // Each table entry names the next sector of a chain. 0xFFFFFFFD marks the table's own sector,
  // 0xFFFFFFFE ends a chain and 0xFFFFFFFF is a free sector. The directory is thus a chain of one,
  // and the stream runs from 2 through 9, eight sectors of 512 bytes.
  put32(b, fat + 0, 0xFFFFFFFD);
  put32(b, fat + 4, 0xFFFFFFFE);
  for (int s = 2; s < 9; ++s) put32(b, fat + 4 * s, static_cast<std::uint32_t>(s + 1));
  put32(b, fat + 4 * 9, 0xFFFFFFFE);
  auto name = [&](std::size_t e, const char* text) {
    std::size_t n = 0;
    for (; text[n]; ++n) put16(b, e + 2 * n, static_cast<unsigned char>(text[n]));
    // The name length is in bytes and includes the terminator: "CONTENTS" gives 2 * 9 = 18.
    put16(b, e + 64, static_cast<unsigned>(2 * (n + 1)));
  };
  // Directory entries are 128 bytes long, four to this sector. Links between them are entry
  // numbers, so root is 0 and CONTENTS is 1.
  const std::size_t root = 1024, contents = root + 128;
  name(root, "Root Entry");
  b[root + 66] = 5;
  // The fields at 68, 72 and 76 link to the left sibling, the right sibling and the child, with
  // 0xFFFFFFFF for none. The root has no siblings, and its child is entry 1.
  put32(b, root + 68, 0xFFFFFFFF);
  put32(b, root + 72, 0xFFFFFFFF);
  put32(b, root + 76, 1);
  // For the root, the start sector is that of the mini stream, which is absent here.
  put32(b, root + 116, 0xFFFFFFFE);
  name(contents, "CONTENTS");
  b[contents + 66] = 2;
  put32(b, contents + 68, 0xFFFFFFFF);
  put32(b, contents + 72, 0xFFFFFFFF);
  put32(b, contents + 76, 0xFFFFFFFF);
  put32(b, contents + 116, 2);
  put32(b, contents + 120, 4096);
  // The two unused entries keep kind 0 but need their links set to none, since a zero would name
  // the root.
  for (std::size_t e = contents + 128; e < 1536; e += 128) {
    put32(b, e + 68, 0xFFFFFFFF);
    put32(b, e + 72, 0xFFFFFFFF);
    put32(b, e + 76, 0xFFFFFFFF);
  }
  return b;
}

TEST(OlePresentation, CompoundFileStructure) {
  const Bytes good = CompoundFile();
  ASSERT_TRUE(KvOleIsSoundCompoundFile(good.data(), good.size()));
  // Entries the root does not reach are free, whatever they hold.
  Bytes stale = good;
  // This range covers entries 2 and 3, which no link leads to.
  for (std::size_t i = 1280; i < 1536; ++i) stale[i] = static_cast<unsigned char>(i * 29);
  EXPECT_TRUE(KvOleIsSoundCompoundFile(stale.data(), stale.size()));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // The first cases break the sector chain. Pointing 5 back to 3 makes 3, 4, 5, 3 without end,
  // sector 40 lies beyond the last one, 9, and a size of 4097 needs a ninth sector where the chain
  // has eight. A size of 100 falls under the cutoff and belongs in a mini stream that this file
  // does not have.
  const std::size_t fat = 512, root = 1024, contents = 1152;
  // Among the entry links, 1 at CONTENTS points to itself, 0 to the root, and 4 past the last
  // entry, 3. A name of 70 bytes exceeds its 64-byte field. A second table sector is claimed
  // although the header list names one, and version 4 calls for 4096-byte sectors.
  const Case cases[] = {
      {"a loop in the stream's chain", [&](Bytes& b) { put32(b, fat + 4 * 5, 3); }},
      {"a chain into the directory", [&](Bytes& b) { put32(b, fat + 4 * 4, 1); }},
      {"a chain past the sectors", [&](Bytes& b) { put32(b, fat + 4 * 9, 40); }},
      {"a chain without its end", [&](Bytes& b) { put32(b, fat + 4 * 9, 0xFFFFFFFF); }},
      {"stream longer than its chain", [&](Bytes& b) { put32(b, contents + 120, 4097); }},
      {"stream starting past the sectors", [&](Bytes& b) { put32(b, contents + 116, 500); }},
      {"small stream without a mini stream", [&](Bytes& b) { put32(b, contents + 120, 100); }},
      {"an entry linked to itself", [&](Bytes& b) { put32(b, contents + 68, 1); }},
      {"the root linked from below", [&](Bytes& b) { put32(b, contents + 72, 0); }},
      {"a link past the directory", [&](Bytes& b) { put32(b, contents + 76, 4); }},
      {"a name of 70 bytes", [&](Bytes& b) { put16(b, contents + 64, 70); }},
      {"an odd name length", [&](Bytes& b) { put16(b, contents + 64, 7); }},
      {"an unknown entry kind", [&](Bytes& b) { b[contents + 66] = 3; }},
      {"no root first", [&](Bytes& b) { b[root + 66] = 1; }},
      {"version 4 with small sectors", [&](Bytes& b) { put16(b, 26, 4); }},
      {"wrong byte order", [&](Bytes& b) { put16(b, 28, 0xFEFF); }},
      {"table sectors beyond the header list", [&](Bytes& b) { put32(b, 44, 2); }},
      {"table sector past the sectors", [&](Bytes& b) { put32(b, 76, 77); }},
      {"directory start past the sectors", [&](Bytes& b) { put32(b, 48, 11); }},
      {"mini cutoff changed", [&](Bytes& b) { put32(b, 56, 512); }},
      {"cut to a partial sector", [&](Bytes& b) { b.resize(b.size() - 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = good;
    c.damage(damaged);
    EXPECT_FALSE(KvOleIsSoundCompoundFile(damaged.data(), damaged.size()));
  }
  // 512 bytes are a complete header with no sectors behind it. The last size drops just sector 9,
  // the end of the stream's chain.
  for (std::size_t n : {std::size_t{0}, std::size_t{100}, std::size_t{511}, std::size_t{512}, good.size() - 512}) {
    const Bytes prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(KvOleIsSoundCompoundFile(prefix.data(), prefix.size())) << n;
  }
}

// A stream is found by name, in any case of its letters, only where it lies in the root storage itself.
TEST(OlePresentation, CompoundFileRootStreams) {
  const Bytes good = CompoundFile();
  EXPECT_TRUE(KvOleCompoundFileHasRootStream(good.data(), good.size(), u"CONTENTS"));
  EXPECT_TRUE(KvOleCompoundFileHasRootStream(good.data(), good.size(), u"contents"));
  // The whole name has to match, neither one letter less nor one more. The root entry below
  // matches by name but is no stream.
  EXPECT_FALSE(KvOleCompoundFileHasRootStream(good.data(), good.size(), u"CONTENT"));
  EXPECT_FALSE(KvOleCompoundFileHasRootStream(good.data(), good.size(), u"CONTENTSX"));
  EXPECT_FALSE(KvOleCompoundFileHasRootStream(good.data(), good.size(), u"Root Entry"));
  const std::size_t root = 1024, contents = 1152, third = 1280;
  // Works on the buffer passed in, because two different copies of the file get a new entry here.
  auto name = [](Bytes& b, std::size_t e, const char16_t* text) {
    std::size_t n = 0;
    for (; text[n]; ++n) put16(b, e + 2 * n, text[n]);
    put16(b, e + 64, static_cast<unsigned>(2 * (n + 1)));
  };
  // An empty stream "Workbook" beside CONTENTS.
  Bytes beside = good;
  name(beside, third, u"Workbook");
  beside[third + 66] = 2;
  // Entry 2 becomes the right sibling of CONTENTS, so finding it means following sibling links and
  // not just the root's child. Its size stays zero, which goes with a chain that ends at once.
  put32(beside, contents + 72, 2);
  put32(beside, third + 116, 0xFFFFFFFE);
  ASSERT_TRUE(KvOleIsSoundCompoundFile(beside.data(), beside.size()));
  EXPECT_TRUE(KvOleCompoundFileHasRootStream(beside.data(), beside.size(), u"WORKBOOK"));
  EXPECT_TRUE(KvOleCompoundFileHasRootStream(beside.data(), beside.size(), u"CONTENTS"));
  // CONTENTS moved into a storage of the root.
  Bytes nested = good;
  name(nested, third, u"Folder");
  nested[third + 66] = 1;
  // The root's child is now the storage, entry 2, whose own child is CONTENTS. The file is still
  // sound, so the failed search below comes from where the stream lies.
  put32(nested, root + 76, 2);
  put32(nested, third + 76, 1);
  ASSERT_TRUE(KvOleIsSoundCompoundFile(nested.data(), nested.size()));
  EXPECT_FALSE(KvOleCompoundFileHasRootStream(nested.data(), nested.size(), u"CONTENTS"));
  EXPECT_FALSE(KvOleCompoundFileHasRootStream(nested.data(), nested.size(), u"Folder")) << "a storage";
  // A damaged file has no streams to find.
  Bytes damaged = good;
  // The same chain loop as in the structure test: sector 5 leads back to 3.
  put32(damaged, 512 + 4 * 5, 3);
  EXPECT_FALSE(KvOleCompoundFileHasRootStream(damaged.data(), damaged.size(), u"CONTENTS"));
}

#if defined(_WIN32)

// Pictures written by GDI pass: a bitmap read back from a device bitmap, an enhanced metafile and a
// metafile with a few drawing records each.
TEST(OlePresentation, PicturesGdiWritesPass) {
  HDC screen = ::GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  for (int bits : {1, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 13, 7);
    ASSERT_NE(bitmap, nullptr);
    // Large enough for every depth in the loop: a full 256-entry table and 448 bytes of rows,
    // where 32 bits need 52 * 7 = 364. It is cut to the real size after reading.
    Bytes packed(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 16 * 7 * 4);
    auto* info = reinterpret_cast<BITMAPINFO*>(packed.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = 13;
    info->bmiHeader.biHeight = 7;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bits);
    info->bmiHeader.biCompression = BI_RGB;
    // GetDIBits fills the colour table behind the header, so the rows must start after the full
    // table: 8 bytes at 1 bit, 1024 at 8 bits, none above that.
    const std::size_t table = bits <= 8 ? (std::size_t{1} << bits) * sizeof(RGBQUAD) : 0;
    const std::size_t stride = (13 * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    ASSERT_EQ(::GetDIBits(screen, bitmap, 0, 7, packed.data() + sizeof(BITMAPINFOHEADER) + table, info, DIB_RGB_COLORS),
              7);
    // Trims the spare room, so the check sees exactly the header, table and rows: 40 + 8 + 28 = 76
    // bytes at 1 bit.
    packed.resize(sizeof(BITMAPINFOHEADER) + table + stride * 7);
    EXPECT_TRUE(KvOleIsSoundDib(packed.data(), packed.size()));
    ::DeleteObject(bitmap);
  }
  ::ReleaseDC(nullptr, screen);

  // The description is two strings, each with its own terminator. GDI stores it in the header
  // record, which so becomes longer than the bare 88 bytes of the handmade one.
  HDC emfDc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, L"Tarvo\0test\0");
  ASSERT_NE(emfDc, nullptr);
  ::Rectangle(emfDc, 1, 2, 30, 40);
  ::MoveToEx(emfDc, 0, 0, nullptr);
  ::LineTo(emfDc, 50, 60);
  HENHMETAFILE emf = ::CloseEnhMetaFile(emfDc);
  ASSERT_NE(emf, nullptr);
  // The first call, without a buffer, returns the needed size, and the second one copies the bits.
  Bytes emfBits(::GetEnhMetaFileBits(emf, 0, nullptr));
  ASSERT_EQ(::GetEnhMetaFileBits(emf, static_cast<UINT>(emfBits.size()), emfBits.data()), emfBits.size());
  EXPECT_TRUE(KvOleIsSoundEnhMetafile(emfBits.data(), emfBits.size()));
  ::DeleteEnhMetaFile(emf);

  // Without a file name the metafile is kept in memory, and its bits are read below with the same
  // pair of calls.
  HDC wmfDc = ::CreateMetaFileW(nullptr);
  ASSERT_NE(wmfDc, nullptr);
  ::Rectangle(wmfDc, 1, 2, 30, 40);
  ::Ellipse(wmfDc, 5, 5, 25, 15);
  HMETAFILE wmf = ::CloseMetaFile(wmfDc);
  ASSERT_NE(wmf, nullptr);
  Bytes wmfBits(::GetMetaFileBitsEx(wmf, 0, nullptr));
  ASSERT_EQ(::GetMetaFileBitsEx(wmf, static_cast<UINT>(wmfBits.size()), wmfBits.data()), wmfBits.size());
  EXPECT_TRUE(KvOleIsSoundMetafile(wmfBits.data(), wmfBits.size()));
  ::DeleteMetaFile(wmf);
}

#endif

}  // namespace
