// Checks of OLE presentation pictures (bitmap, enhanced metafile, Windows metafile) against the bytes
// they arrive in. Arithmetic in 64 bits, so no stated size can wrap a sum.
#include "drawing/complex/KvOlePresentation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Joins the bytes low first, so it reads little-endian fields at any offset without needing
// alignment. The caller must have checked that both bytes exist.
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more shifted by
// 24 as a plain int would run into the sign bit.
std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t i32(const unsigned char* p) { return static_cast<std::int32_t>(u32(p)); }

constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// The smallest header accepted. Checking the size against it first also covers the fixed reads of
// the enhanced metafile check, the last of which ends at byte 68.
constexpr std::size_t kEmfHeaderMin = 88;
constexpr std::size_t kWmfHeader = 18;

}  // namespace

// Walks the layout in order (header, masks, colour table, rows) and accepts the bitmap only when
// the rows end within `size`; bytes left over after them are allowed. `pixelsAt` is written on
// success only and counts from the start of the bitmap header.
bool KvOleIsSoundDib(const unsigned char* bytes, std::size_t size, std::size_t* pixelsAt) {
  if (!bytes || size < kCoreHeader) {
    return false;
  }
  const std::uint32_t headerSize = u32(bytes);
  long long width = 0, height = 0;
  unsigned planes = 0, bits = 0;
  std::uint32_t compression = kBiRgb, used = 0;
  long long entrySize = 4, masks = 0;
  if (headerSize == kCoreHeader) {
    width = u16(bytes + 4);
    height = u16(bytes + 6);
    planes = u16(bytes + 8);
    bits = u16(bytes + 10);
    entrySize = 3;
  } else if (headerSize == kInfoHeader || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124) {
    // The first test covers just 12 bytes, so the whole stated header must be there before the
    // fields up to offset 36 are read.
    if (size < headerSize) {
      return false;
    }
    width = i32(bytes + 4);
    height = i32(bytes + 8);
    planes = u16(bytes + 12);
    bits = u16(bytes + 14);
    compression = u32(bytes + 16);
    used = u32(bytes + 32);
  } else {
    return false;
  }
  if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
    return false;
  }
  if (compression == kBiBitfields) {
    if (bits != 16 && bits != 32) {
      return false;
    }
    masks = headerSize == kInfoHeader ? 12 : 0;  // larger headers hold the masks themselves
  } else if (compression != kBiRgb) {
    return false;  // run-length and embedded-image kinds are not taken from drawings
  }
  // A negative height marks rows stored top down. In 64 bits even the lowest 32-bit value can be
  // negated, and the later sums need the positive count.
  if (height < 0) {
    height = -height;
  }
  // Both sides are capped before they are multiplied, which keeps the stride and pixel products
  // below within 64 bits.
  if (width <= 0 || height <= 0 || width > kKvOleMaxDibSide || height > kKvOleMaxDibSide) {
    return false;
  }
  long long colours = 0;
  if (bits <= 8) {
    const long long most = 1LL << bits;
    // A count of 0 stands for the full table: 256 colours at 8 bits, 16 at 4 bits. A stated count
    // may be smaller than that but not larger.
    colours = used ? static_cast<long long>(used) : most;
    if (colours > most) {
      return false;
    }
  } else if (used != 0) {
    return false;  // readers disagree on whether such a table is there: refused rather than guessed
  }
  // Rows are padded to whole 32-bit units. Ten pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
  // units, so 32 bytes rather than 30.
  const long long stride = (width * bits + 31) / 32 * 4;
  const long long pixels = stride * height;
  if (pixels > kKvOleMaxDibBytes) {
    return false;
  }
  // A 40-byte header with 8 bits and no stated count puts the rows at 40 + 0 + 256 * 4 = 1064; a
  // 12-byte header with 4 bits puts them at 12 + 16 * 3 = 60.
  const long long rowsAt = static_cast<long long>(headerSize) + masks + colours * entrySize;
  if (rowsAt + pixels > static_cast<long long>(size)) {
    return false;
  }
  if (pixelsAt) {
    *pixelsAt = static_cast<std::size_t>(rowsAt);
  }
  return true;
}

// Checks the header's stated sizes, then steps from record to record until the end record, which
// must close the stated total exactly. `size` may be larger than that total.
bool KvOleIsSoundEnhMetafile(const unsigned char* bytes, std::size_t size) {
  if (!bytes || size < kEmfHeaderMin) {
    return false;
  }
  const std::uint32_t type = u32(bytes);
  const std::uint64_t headerSize = u32(bytes + 4);
  const std::uint64_t total = u32(bytes + 48);
  const std::uint32_t records = u32(bytes + 52);
  const std::uint64_t description = u32(bytes + 60);
  const std::uint64_t descriptionAt = u32(bytes + 64);
  if (type != kEmrHeader || u32(bytes + 40) != kEmfSignature || headerSize < kEmfHeaderMin || headerSize % 4 != 0 ||
      total < headerSize || total > size) {
    return false;
  }
  // The description is counted in two-byte characters, hence the doubling, and it has to lie
  // inside the header after its fixed part. With a length of 0 its offset is not looked at.
  if (description > 0 && (descriptionAt < kEmfHeaderMin || descriptionAt + description * 2 > headerSize)) {
    return false;
  }
  std::uint64_t at = headerSize;
  // The header is itself a record, so the count starts at 1 to be comparable with the header's
  // record count.
  std::uint64_t count = 1;
  while (at + 8 <= total) {
    const std::uint32_t recordType = u32(bytes + at);
    const std::uint64_t recordSize = u32(bytes + at + 4);
    // The minimum of 8 bytes, the type and size fields themselves, also guarantees that the walk
    // moves forward; a size of 0 would keep it in place for good. A second header record is
    // refused as well.
    if (recordSize < 8 || recordSize % 4 != 0 || at + recordSize > total || recordType == kEmrHeader) {
      return false;
    }
    at += recordSize;
    ++count;
    if (recordType == kEmrEof) {
      return at == total && count == records;
    }
  }
  return false;  // no end record
}

// Sizes in this format count 16-bit words, so they are doubled here: the 9 header words are the 18
// bytes of `kWmfHeader`. The record walk accepts at the first record with function 0, even when
// that lies before the stated total.
bool KvOleIsSoundMetafile(const unsigned char* bytes, std::size_t size) {
  if (!bytes || size < kWmfHeader) {
    return false;
  }
  const unsigned kind = u16(bytes);
  const unsigned headerWords = u16(bytes + 2);
  const unsigned version = u16(bytes + 4);
  const std::uint64_t total = static_cast<std::uint64_t>(u32(bytes + 6)) * 2;
  if ((kind != 1 && kind != 2) || headerWords != 9 || (version != 0x100 && version != 0x300) || total < kWmfHeader ||
      total > size) {
    return false;
  }
  std::uint64_t at = kWmfHeader;
  while (at + 6 <= total) {
    const std::uint64_t recordSize = static_cast<std::uint64_t>(u32(bytes + at)) * 2;
    const unsigned function = u16(bytes + at + 4);
    // The shortest record is 3 words, a 32-bit size and a 16-bit function. Refusing less than 6
    // bytes keeps the walk moving forward.
    if (recordSize < 6 || at + recordSize > total) {
      return false;
    }
    at += recordSize;
    if (function == 0) {
      return true;  // the end record
    }
  }
  return false;
}

namespace {

constexpr std::uint32_t kCfMetafilePict = 3;
constexpr std::uint32_t kCfDib = 8;
constexpr std::uint32_t kCfEnhMetafile = 14;
constexpr std::size_t kPresentationHeader = 32;
constexpr std::size_t kBitmapFileHeader = 14;
constexpr std::size_t kPlaceableHeader = 22;
constexpr std::size_t kEnhMetafileLead = 112;

}  // namespace

// Finds where the picture starts, behind a clipboard format field of varying length and a fixed
// header, and passes the rest to the check for its format. With the marker 0xFFFFFFFF and format
// 8, the field takes 8 bytes and the picture starts at 8 + 32 = 40.
bool KvOleIsSoundPresentationStream(const unsigned char* bytes, std::size_t size) {
  if (!bytes || size < 4) {
    return false;
  }
  const std::uint32_t marker = u32(bytes);
  std::uint64_t at = 4;
  std::uint32_t format = 0;
  // These two values announce a numeric format and must be tested before the marker is taken as a
  // name length. Marker 0 means no format and leaves `at` at 4.
  if (marker == 0xFFFFFFFFu || marker == 0xFFFFFFFEu) {
    if (size < 8) {
      return false;
    }
    format = u32(bytes + 4);
    at = 8;
  } else if (marker != 0) {
    // A format name of `marker` bytes, its terminator the last of them.
    if (at + marker > size || bytes[at + marker - 1] != 0) {
      return false;
    }
    at += marker;
  }
  // After this test `at` cannot exceed `size`, so the subtraction that gives `rest` cannot wrap;
  // `rest` may be 0, which the picture checks refuse by their own minimum sizes.
  if (at + kPresentationHeader > size) {
    return false;
  }
  at += kPresentationHeader;
  const unsigned char* picture = bytes + at;
  const std::size_t rest = size - static_cast<std::size_t>(at);
  switch (format) {
    case kCfDib:
      return KvOleIsSoundDib(picture, rest);
    case kCfMetafilePict:
    case kCfEnhMetafile:
      return KvOleIsSoundMetafile(picture, rest);
    default:
      return true;
  }
}

// Each kind has its own lead in front of the picture: the 14-byte file header, the 22-byte
// placeable header or 112 bytes. The lead's size is tested first, since both the reads in it and
// the subtraction depend on it.
bool KvOleIsSoundContentsStream(KvOleContents kind, const unsigned char* bytes, std::size_t size) {
  if (!bytes) {
    return false;
  }
  switch (kind) {
    case KvOleContents::kDib: {
      if (size <= kBitmapFileHeader) {
        return false;
      }
      std::size_t rowsAt = 0;
      if (!KvOleIsSoundDib(bytes + kBitmapFileHeader, size - kBitmapFileHeader, &rowsAt)) {
        return false;
      }
      const std::uint32_t offset = u32(bytes + 10);
      // The file header counts its pixel offset from the start of the file, while `rowsAt` counts
      // from the bitmap header behind it. A 24-bit picture with a 40-byte header must state 14 +
      // 40 = 54, or 0 for no statement.
      return offset == 0 || offset == kBitmapFileHeader + rowsAt;
    }
    case KvOleContents::kMetafile:
      return size > kPlaceableHeader && u16(bytes + 14) != 0 &&  // units per inch: divided by
             KvOleIsSoundMetafile(bytes + kPlaceableHeader, size - kPlaceableHeader);
    case KvOleContents::kEnhMetafile:
      return size > kEnhMetafileLead && KvOleIsSoundEnhMetafile(bytes + kEnhMetafileLead, size - kEnhMetafileLead);
  }
  return false;
}

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
constexpr std::size_t kEntryBytes = 128;
constexpr std::uint64_t kMiniSector = 64;
// Streams shorter than this lie in the mini stream, the others in whole sectors. The header must
// state this same value, so the choice made for each stream further down agrees with the file.
constexpr std::uint32_t kMiniCutoff = 4096;

//! Sector chains through one allocation table, each sector used by one chain at most.
class ChainWalker {
 public:
  // Keeps a reference to the table, which must outlive the walker and stay unchanged in size.
  // `limit` is the number of sectors that really exist, which can differ from the number of table
  // entries.
  ChainWalker(const std::vector<std::uint32_t>& table, std::uint64_t limit)
      : m_table(table), m_limit(limit), m_used(static_cast<std::size_t>(limit), 0) {}

  //! Appends the chain from `start` to `out` (when given); false when it leaves the sectors, meets a
  //! used sector or does not end; and when it has fewer than `least` sectors.
  bool walk(std::uint32_t start, std::uint64_t least, std::vector<std::uint32_t>* out) {
    std::uint64_t count = 0;
    for (std::uint32_t s = start; s != kEndOfChain;) {
      // The limit is tested before `m_used` is indexed, as that list has exactly `m_limit` places.
      // Marks stay from one call to the next, so this one test catches a loop within a chain and
      // two chains that share a sector.
      if (s >= m_limit || s >= m_table.size() || m_used[s]) {
        return false;
      }
      m_used[s] = 1;
      ++count;
      if (out) {
        out->push_back(s);
      }
      s = m_table[s];
    }
    return count >= least;
  }

 private:
  const std::vector<std::uint32_t>& m_table;
  std::uint64_t m_limit;
  std::vector<unsigned char> m_used;
};

// Rounds up to whole sectors: 4097 bytes in sectors of 512 give (4097 + 511) / 512 = 9.
std::uint64_t sectorsFor(std::uint64_t bytes, std::uint64_t sector) { return (bytes + sector - 1) / sector; }

//! The judgement of KvOleIsSoundCompoundFile; a sound file's streams that lie in the root storage
//! itself are named in `rootStreams` (when given), UTF-16 without the terminator.
bool JudgeCompoundFile(const unsigned char* bytes, std::size_t size, std::vector<std::u16string>* rootStreams) {
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // The 512-byte minimum comes first because every fixed header field read below, up to the last
  // table entry, lies within it.
  if (!bytes || size < 512 || std::memcmp(bytes, kSignature, 8) != 0 || u16(bytes + 28) != 0xFFFE) {
    return false;
  }
  const unsigned major = u16(bytes + 26);
  const unsigned shift = u16(bytes + 30);
  // Version 3 goes with sectors of 512 bytes and version 4 with 4096. The 6 is the mini sector's
  // shift, 1 << 6 = 64, matching `kMiniSector`.
  if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || u16(bytes + 32) != 6 ||
      u32(bytes + 56) != kMiniCutoff) {
    return false;
  }
  const std::uint64_t sector = std::uint64_t{1} << shift;
  if (size < sector) {
    return false;
  }
  // Whole sectors only: the header takes the first sector's place.
  const std::uint64_t sectors = (size - sector) / sector;
  // Sector 0 starts one sector into the file, so with 512-byte sectors number 2 lies at 1536.
  // Nothing is checked here: callers must first make sure that `s` is below `sectors`.
  auto at = [&](std::uint32_t s) { return bytes + (static_cast<std::uint64_t>(s) + 1) * sector; };
  const std::uint64_t perSector = sector / 4;
  const std::uint32_t fatCount = u32(bytes + 44);
  const std::uint32_t firstDirectory = u32(bytes + 48);
  const std::uint32_t firstMiniFat = u32(bytes + 60);
  const std::uint32_t miniFatCount = u32(bytes + 64);
  std::uint32_t difat = u32(bytes + 68);
  const std::uint32_t difatCount = u32(bytes + 72);
  // Counts beyond the file's own sectors are refused here, which bounds the memory reserved for
  // the table and the steps through the extension chain.
  if (fatCount == 0 || fatCount > sectors || difatCount > sectors) {
    return false;
  }

  // The allocation table's own sectors: 109 in the header, the rest through the extension chain.
  std::vector<std::uint32_t> fatSectors;
  for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) {
    fatSectors.push_back(u32(bytes + 76 + 4 * i));
  }
  for (std::uint32_t seen = 0; fatSectors.size() < fatCount; ++seen) {
    // `seen` ends the loop after the stated number of extension sectors, even if their links run
    // in a circle.
    if (difat >= sectors || seen >= difatCount) {
      return false;
    }
    const unsigned char* extension = at(difat);
    // The last word of an extension sector links to the next one, so a 512-byte sector carries 127
    // table sectors, not 128.
    for (std::uint64_t j = 0; j + 1 < perSector && fatSectors.size() < fatCount; ++j) {
      fatSectors.push_back(u32(extension + 4 * j));
    }
    difat = u32(extension + 4 * (perSector - 1));
  }
  std::vector<std::uint32_t> fat;
  fat.reserve(static_cast<std::size_t>(fatCount * perSector));
  for (std::uint32_t s : fatSectors) {
    if (s >= sectors) {
      return false;
    }
    for (std::uint64_t j = 0; j < perSector; ++j) {
      fat.push_back(u32(at(s) + 4 * j));
    }
  }
  ChainWalker chains(fat, sectors);

  // The directory and its entries.
  std::vector<std::uint32_t> directory;
  // The directory's sectors are marked as used in `chains`, so a later stream that runs into them
  // is refused. At least one sector is required, which makes `entry(0)` valid below.
  if (!chains.walk(firstDirectory, 1, &directory)) {
    return false;
  }
  const std::uint64_t perDirectorySector = sector / kEntryBytes;
  const std::uint64_t entries = directory.size() * perDirectorySector;
  auto entry = [&](std::uint64_t i) {
    return at(directory[static_cast<std::size_t>(i / perDirectorySector)]) + (i % perDirectorySector) * kEntryBytes;
  };
  auto link = [&](std::uint32_t id) { return id == kNoEntry || id < entries; };
  auto streamSize = [&](const unsigned char* e) {
    // Version 3 takes the low 32 bits alone and ignores the upper half of the field; version 4
    // uses all 64.
    return major == 3 ? std::uint64_t{u32(e + 120)} : (std::uint64_t{u32(e + 124)} << 32 | u32(e + 120));
  };
  // Entries are judged as the tree from the root reaches them (others are free, whatever they hold):
  // each is reached once, so no search can run round a loop.
  auto soundEntry = [&](const unsigned char* e) {
    // The length is in bytes and includes the two-byte terminator, so 64 means 31 characters. The
    // bound also keeps the name copied at the end inside the entry's 64-byte name field.
    const unsigned nameBytes = u16(e + 64);
    return nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0 && link(u32(e + 68)) && link(u32(e + 72)) &&
           link(u32(e + 76));
  };
  if (entry(0)[66] != 5 || !soundEntry(entry(0))) {
    return false;
  }
  // Each entry with the storage it lies in: its siblings (left, right) lie in the same one, its child
  // tree in the entry itself.
  std::vector<unsigned char> reached(static_cast<std::size_t>(entries), 0);
  std::vector<std::uint32_t> inRoot;
  // An explicit stack instead of recursion, so a long line of siblings cannot exhaust the call
  // stack. The root is paired with `kNoEntry`, as it lies in no storage.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{0, kNoEntry}};
  reached[0] = 1;
  while (!pending.empty()) {
    const auto [id, storage] = pending.back();
    pending.pop_back();
    const unsigned char* e = entry(id);
    for (int offset : {68, 72, 76}) {
      const std::uint32_t next = u32(e + offset);
      if (next == kNoEntry) {
        continue;
      }
      // `next` is in range because an entry is pushed only after `soundEntry` has checked its
      // three links.
      const unsigned kind = entry(next)[66];
      if (reached[next] || (kind != 1 && kind != 2) || !soundEntry(entry(next))) {
        return false;
      }
      reached[next] = 1;
      // Offset 76 is the child link. The root's child gets holder 0, that child's siblings inherit
      // 0, and the child of a storage with id 5 gets 5.
      const std::uint32_t holder = offset == 76 ? id : storage;
      if (holder == 0 && kind == 2) {
        inRoot.push_back(next);
      }
      pending.emplace_back(next, holder);
    }
  }

  // The mini stream (the root's data), the mini allocation table, then every stream's chain.
  const unsigned char* root = entry(0);
  const std::uint64_t miniStreamBytes = streamSize(root);
  std::vector<std::uint32_t> miniStream;
  if (miniStreamBytes > 0 && !chains.walk(u32(root + 116), sectorsFor(miniStreamBytes, sector), &miniStream)) {
    return false;
  }
  std::vector<std::uint32_t> miniFatSectors;
  if (miniFatCount > 0 && !chains.walk(firstMiniFat, miniFatCount, &miniFatSectors)) {
    return false;
  }
  std::vector<std::uint32_t> miniFat;
  for (std::uint32_t s : miniFatSectors) {
    for (std::uint64_t j = 0; j < perSector; ++j) {
      miniFat.push_back(u32(at(s) + 4 * j));
    }
  }
  // Only whole mini sectors that the mini stream really holds can be used: 1000 bytes give 1000 /
  // 64 = 15, however many entries the table has.
  ChainWalker miniChains(miniFat, std::min<std::uint64_t>(miniFat.size(), miniStreamBytes / kMiniSector));
  // Starts after the root, whose chain was walked above as the mini stream; walking it again would
  // meet its own marks and fail.
  for (std::uint64_t i = 1; i < entries; ++i) {
    const unsigned char* e = entry(i);
    if (e[66] != 2 || !reached[static_cast<std::size_t>(i)]) {
      continue;
    }
    const std::uint64_t bytesOf = streamSize(e);
    // An empty stream owns no sectors, so its start field is ignored.
    if (bytesOf == 0) {
      continue;
    }
    // A stream of 4095 bytes needs 64 mini sectors; one of 4096 needs 8 sectors of 512 from the
    // main table. Chains longer than needed pass.
    const bool ok = bytesOf < kMiniCutoff ? miniChains.walk(u32(e + 116), sectorsFor(bytesOf, kMiniSector), nullptr)
                                          : chains.walk(u32(e + 116), sectorsFor(bytesOf, sector), nullptr);
    if (!ok) {
      return false;
    }
  }
  // Names are added only after every check has passed, so a refused file leaves the caller's list
  // as it was.
  if (rootStreams) {
    for (std::uint32_t id : inRoot) {
      const unsigned char* e = entry(id);
      std::u16string name;
      // Stops before the terminator: a length of 10 bytes reads offsets 0, 2, 4 and 6, giving four
      // characters.
      for (unsigned k = 0; k + 2 < u16(e + 64); k += 2) {
        name.push_back(static_cast<char16_t>(u16(e + k)));
      }
      rootStreams->push_back(name);
    }
  }
  return true;
}

//! Compound-document names compare without regard to the case of ASCII letters.
bool SameEntryName(const std::u16string& a, const char16_t* b) {
  auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
  std::size_t k = 0;
  for (; k < a.size() && b[k] != 0; ++k) {
    if (fold(a[k]) != fold(b[k])) {
      return false;
    }
  }
  // Both names must end together, so a name that is merely the beginning of the other does not
  // match.
  return k == a.size() && b[k] == 0;
}

}  // namespace

bool KvOleIsSoundCompoundFile(const unsigned char* bytes, std::size_t size) {
  return JudgeCompoundFile(bytes, size, nullptr);
}

// False covers a null name, a file that fails the judgement and a name not found. Streams inside
// nested storages are not considered.
bool KvOleCompoundFileHasRootStream(const unsigned char* bytes, std::size_t size, const char16_t* name) {
  std::vector<std::u16string> streams;
  if (name == nullptr || !JudgeCompoundFile(bytes, size, &streams)) {
    return false;
  }
  return std::any_of(streams.begin(), streams.end(),
                     [name](const std::u16string& s) { return SameEntryName(s, name); });
}
