// The document: cross-reference, objects, streams and pages.
#include "kvpdf/PdfDocument.h"

#include "kvpdf/PdfFilters.h"
#include "kvpdf/PdfParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvpdf {

namespace {

// Opens a PDF held in memory and hands out its objects, decoded streams and pages. open follows
// the cross-reference sections from the end of the file, or rebuilds the table by scanning, then
// walks the page tree. Objects are parsed when first asked for: resolve and lookup go through
// load, which reads from the file or from an object stream and caches the result. streamData
// undoes a stream's filters. Two budgets, one for parsed bytes and one for decoded bytes, are
// shared by all these calls and bound the work for the whole document.
constexpr int kMaxXrefSections = 64;
constexpr int kMaxTreeDepth = 32;
constexpr std::size_t kMinBudget = 64u << 20;
constexpr std::size_t kMaxBudget = 1024u << 20;
//! Decoded streams may make at most this many times the file's size (at least kMinBudget).
constexpr std::size_t kBudgetFactor = 200;
//! All object parses together read at most this many times the file's bytes (plus the slack).
constexpr std::size_t kParseFactor = 64;
constexpr std::size_t kParseSlack = 1u << 20;

bool startsWithHeader(const std::uint8_t* data, std::size_t size) {
  // The header may follow some garbage, as readers allow within the first kilobyte.
  const std::size_t window = std::min<std::size_t>(size, 1024);
  return findNext(data, window, 0, "%PDF-") < window;
}

// Big-endian: bytes 12 34 (hex) give 4660. A width of 0 gives 0, and widths up to 8 fit the
// result.
std::uint64_t fieldValue(const std::uint8_t* bytes, int width) {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

// The corners may come in either order: 612 792 0 0 becomes 0 0 612 792. A box without area is
// refused, which leaves the inherited one in force; `box` may have been written by then.
bool readBox(const Object& array, double* box) {
  if (array.kind != Object::Kind::kArray || array.items.size() != 4) {
    return false;
  }
  double values[4];
  for (int i = 0; i < 4; ++i) {
    if (!array.items[i].isNumber()) {
      return false;
    }
    values[i] = array.items[i].number;
  }
  box[0] = std::min(values[0], values[2]);
  box[1] = std::min(values[1], values[3]);
  box[2] = std::max(values[0], values[2]);
  box[3] = std::max(values[1], values[3]);
  return box[2] > box[0] && box[3] > box[1];
}

}  // namespace

// The bytes are not copied, so the caller keeps them alive while the document is used.
ReadError Document::open(const std::uint8_t* data, std::size_t size) {
  m_data = data;
  m_size = size;
  // A file of 1,000,000 bytes may decode to 200,000,000; a small one still gets kMinBudget, and a
  // large one stops at kMaxBudget.
  m_budget = std::clamp(size * kBudgetFactor, kMinBudget, kMaxBudget);
  m_parseBudget = size * kParseFactor + kParseSlack;
  if (!data || !startsWithHeader(data, size)) {
    return ReadError::kNotPdf;
  }
  Object trailer;
  const std::size_t tail = size > 1100 ? size - 1100 : 0;
  // The last mark counts, since updates append a new one. The result is relative to `tail`, and 9
  // is the length of "startxref".
  const std::size_t mark = findLast(data + tail, size - tail, "startxref");
  bool read = false;
  if (mark < size - tail) {
    Parser parser(data, size, tail + mark + 9);
    std::uint64_t offset = 0;
    read = parser.readUnsigned(offset) && offset < size && readXrefChain(static_cast<std::size_t>(offset), trailer);
  }
  if (!read || !trailer.get("Root")) {
    // Entries already read must go: the rebuild adds packed objects only where a number has no
    // entry, so a stale one would hide them.
    m_xref.clear();
    rebuildByScan(trailer);
  }
  m_trailer = trailer;
  if (m_trailer.get("Encrypt")) {
    return ReadError::kEncrypted;
  }
  const Object& root = lookup(m_trailer, "Root");
  if (!root.isDict()) {
    return ReadError::kDamaged;
  }
  const Object& pages = lookup(root, "Pages");
  if (!pages.isDict()) {
    return ReadError::kDamaged;
  }
  // Applies to pages with no usable MediaBox on themselves or on a node above them.
  const double letter[4] = {0, 0, 612, 792};
  collectPages(pages, nullptr, letter, 0, 0);
  return m_pages.empty() ? ReadError::kNoPage : ReadError::kNone;
}

// Walks from the newest section to older ones through "Prev" and keeps the newest trailer. Failure
// in the first section fails the chain; in a later one, what was read so far is kept.
bool Document::readXrefChain(std::size_t offset, Object& trailer) {
  std::set<std::size_t> seen;
  bool first = true;
  for (int section = 0; section < kMaxXrefSections; ++section) {
    // A "Prev" that leads back to a section already read ends the walk.
    if (!seen.insert(offset).second) {
      break;
    }
    Object sectionTrailer;
    if (!readXrefSection(offset, sectionTrailer)) {
      return !first;
    }
    if (first) {
      trailer = sectionTrailer;
      first = false;
    }
    // A hybrid file's table names a cross-reference stream for the objects it leaves out.
    if (const Object* stream = sectionTrailer.get("XRefStm");
        stream && stream->kind == Object::Kind::kInt && stream->number >= 0 && stream->number < m_size) {
      Object ignored;
      readXrefStream(static_cast<std::size_t>(stream->number), ignored);
    }
    const Object* previous = sectionTrailer.get("Prev");
    if (!previous || !previous->isNumber() || previous->number < 0 || previous->number >= m_size) {
      break;
    }
    offset = static_cast<std::size_t>(previous->number);
  }
  return true;
}

bool Document::readXrefSection(std::size_t offset, Object& trailer) {
  Parser parser(m_data, m_size, offset);
  if (parser.acceptKeyword("xref")) {
    return readXrefTable(parser.position(), trailer);
  }
  return readXrefStream(offset, trailer);
}

void Document::addEntry(int number, const XrefEntry& entry) {
  // Newer sections come first: an entry already taken stays.
  m_xref.emplace(number, entry);
}

// Reads subsections, each a start number and a count followed by its entries, until no further
// pair of numbers comes. The trailer dictionary must follow.
bool Document::readXrefTable(std::size_t offset, Object& trailer) {
  Parser parser(m_data, m_size, offset);
  while (true) {
    std::uint64_t start = 0;
    std::uint64_t count = 0;
    const std::size_t before = parser.position();
    if (!parser.readUnsigned(start) || !parser.readUnsigned(count)) {
      // One number may already have been consumed, so the parser goes back before it looks for
      // "trailer".
      parser.seek(before);
      break;
    }
    // Each entry takes at least 18 bytes of the file.
    if (start > 0x7FFFFFFF || count > (m_size - parser.position()) / 18 + 1 || start + count > 0x7FFFFFFF) {
      return false;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
      std::uint64_t entryOffset = 0;
      std::uint64_t generation = 0;
      if (!parser.readUnsigned(entryOffset) || !parser.readUnsigned(generation)) {
        return false;
      }
      if (parser.acceptKeyword("n")) {
        // An offset of 0 or past the end gets no entry, which leaves room for an older section to
        // supply the object.
        if (entryOffset > 0 && entryOffset < m_size) {
          addEntry(static_cast<int>(start + i), XrefEntry{1, entryOffset, 0});
        }
      } else if (parser.acceptKeyword("f")) {
        // A free entry is recorded too; otherwise an older section would bring the deleted object
        // back.
        addEntry(static_cast<int>(start + i), XrefEntry{0, 0, 0});
      } else {
        return false;
      }
    }
  }
  if (!parser.acceptKeyword("trailer")) {
    return false;
  }
  return parser.parseObject(trailer) && trailer.kind == Object::Kind::kDict;
}

// The table is a stream of fixed-width rows with three fields, whose byte widths stand in "W".
// With 1 2 1, the row 01 12 34 00 (hex) says type 1, offset 4660, generation 0.
bool Document::readXrefStream(std::size_t offset, Object& trailer) {
  Parser parser(m_data, m_size, offset);
  Ref ref;
  Object stream;
  if (!parser.parseIndirect(ref, stream) || stream.kind != Object::Kind::kStream || !stream.get("Type") ||
      !stream.get("Type")->isName("XRef")) {
    return false;
  }
  const Object* widths = stream.get("W");
  if (!widths || widths->kind != Object::Kind::kArray || widths->items.size() != 3) {
    return false;
  }
  int width[3];
  for (int i = 0; i < 3; ++i) {
    const double value = widths->items[i].numberOr(-1);
    if (value < 0 || value > 8) {
      return false;
    }
    width[i] = static_cast<int>(value);
  }
  const int rowBytes = width[0] + width[1] + width[2];
  std::vector<std::uint8_t> rows;
  if (rowBytes == 0 || !streamData(stream, rows)) {
    return false;
  }
  std::vector<std::pair<double, double>> ranges;
  // "Index" holds pairs of first number and count: 0 3 20 2 covers objects 0 to 2 and 20 to 21.
  // Without it the rows run from 0 up to "Size".
  if (const Object* index = stream.get("Index"); index && index->kind == Object::Kind::kArray) {
    for (std::size_t i = 0; i + 1 < index->items.size(); i += 2) {
      ranges.emplace_back(index->items[i].numberOr(-1), index->items[i + 1].numberOr(-1));
    }
  } else {
    ranges.emplace_back(0, stream.get("Size") ? stream.get("Size")->numberOr(-1) : -1);
  }
  std::size_t at = 0;
  for (const auto& [start, count] : ranges) {
    if (start < 0 || count < 0 || start + count > 0x7FFFFFFF) {
      return false;
    }
    // `at` runs on across the ranges because their rows lie back to back. Rows that are cut short
    // end the reading without an error.
    for (double i = 0; i < count && at + rowBytes <= rows.size(); ++i, at += rowBytes) {
      const std::uint8_t* row = rows.data() + at;
      // A type field of width 0 means that the rows all have type 1.
      const std::uint64_t type = width[0] ? fieldValue(row, width[0]) : 1;
      const std::uint64_t second = fieldValue(row + width[0], width[1]);
      const std::uint64_t third = fieldValue(row + width[0] + width[1], width[2]);
      const int number = static_cast<int>(start + i);
      if (type == 1 && second > 0 && second < m_size) {
        addEntry(number, XrefEntry{1, second, 0});
      } else if (type == 2 && second <= 0x7FFFFFFF && third <= 0x7FFFFFFF) {
        // For a packed object the second field is the number of the object stream and the third
        // the position in it; load reads the entry that way.
        addEntry(number, XrefEntry{2, second, static_cast<std::uint32_t>(third)});
      } else if (type == 0) {
        addEntry(number, XrefEntry{0, 0, 0});
      }
    }
  }
  // The stream's dictionary doubles as the trailer, so it is passed on as a plain dictionary.
  stream.kind = Object::Kind::kDict;
  trailer = std::move(stream);
  return true;
}

void Document::scanObjects() {
  // Every "n g obj" in the file; the last one of a number wins, as an update appends it.
  m_scanned = true;
  const auto isDigit = [](std::uint8_t c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = findNext(m_data, m_size, 0, "obj"); at < m_size; at = findNext(m_data, m_size, at + 3, "obj")) {
    // Back over "n g " (at most a few dozen bytes, so a file of white space stays linear).
    std::size_t start = at;
    const std::size_t limit = at > 64 ? at - 64 : 0;
    // Two rounds, generation first and then number: from the "obj" of "12 0 obj" the start moves
    // back to the "1". The "obj" inside "endobj" has no digits before it and fails the parse
    // below.
    for (int field = 0; field < 2; ++field) {
      while (start > limit && Parser::isSpace(m_data[start - 1])) {
        --start;
      }
      while (start > limit && isDigit(m_data[start - 1])) {
        --start;
      }
    }
    Parser parser(m_data, m_size, start);
    std::uint64_t number = 0;
    std::uint64_t generation = 0;
    // The position test makes sure that the keyword just read is the one found, not another
    // nearby.
    if (parser.readUnsigned(number) && parser.readUnsigned(generation) && parser.acceptKeyword("obj") &&
        parser.position() == at + 3 && number <= 0x7FFFFFFF) {
      m_scan[static_cast<int>(number)] = start;
    }
  }
}

// Builds table and trailer without the file's own cross-reference. The table has to be filled
// first, since load depends on it. If no root turns up in any of the three ways, the trailer stays
// without one and open reports the file as damaged.
void Document::rebuildByScan(Object& trailer) {
  if (!m_scanned) {
    scanObjects();
  }
  for (const auto& [number, offset] : m_scan) {
    m_xref[number] = XrefEntry{1, offset, 0};
  }
  // The trailer: the last trailer dictionary naming a root, else a cross-reference stream's.
  for (std::size_t at = findNext(m_data, m_size, 0, "trailer"); at < m_size && m_parsed <= m_parseBudget;
       at = findNext(m_data, m_size, at + 7, "trailer")) {
    Parser parser(m_data, m_size, at + 7);
    Object candidate;
    const bool parsed = parser.parseObject(candidate);
    m_parsed += parser.position() - (at + 7);
    if (parsed && candidate.kind == Object::Kind::kDict && candidate.get("Root")) {
      trailer = std::move(candidate);
    }
  }
  // Objects packed in object streams, and a cross-reference stream's dictionary as the trailer.
  Object streamTrailer;
  // load may run here without disturbing the loop: the scan is done, so m_scan no longer changes.
  for (const auto& [number, offset] : m_scan) {
    const Object* object = load(number);
    const Object* type = object && object->kind == Object::Kind::kStream ? object->get("Type") : nullptr;
    if (type && type->isName("XRef") && object->get("Root")) {
      streamTrailer = *object;
      streamTrailer.kind = Object::Kind::kDict;
    } else if (type && type->isName("ObjStm")) {
      Object ignored;
      // Called for its side effect of filling m_objectStreams. No object has number -1, so the
      // call itself returns false.
      loadFromObjectStream(number, 0, -1, ignored);
      const auto packed = m_objectStreams.find(number);
      for (std::size_t i = 0; packed != m_objectStreams.end() && i < packed->second.offsets.size(); ++i) {
        // An object found directly in the file keeps its entry over a packed one of the same
        // number.
        m_xref.emplace(packed->second.offsets[i].first,
                       XrefEntry{2, static_cast<std::uint64_t>(number), static_cast<std::uint32_t>(i)});
      }
    }
  }
  if (trailer.get("Root")) {
    return;
  }
  if (streamTrailer.get("Root")) {
    trailer = std::move(streamTrailer);
    return;
  }
  // Last resort: a trailer is made up with a reference to the catalog. If there are several, the
  // last one visited is used.
  for (const auto& [number, offset] : m_scan) {
    const Object* object = load(number);
    if (object && object->isDict() && object->get("Type") && object->get("Type")->isName("Catalog")) {
      trailer = Object();
      trailer.kind = Object::Kind::kDict;
      Object root;
      root.kind = Object::Kind::kRef;
      root.ref.number = number;
      trailer.entries.emplace_back("Root", root);
    }
  }
}

// Never yields a null pointer: a missing or unreadable target comes back as the null object, so
// callers test the kind.
const Object& Document::resolve(const Object& object) {
  if (object.kind != Object::Kind::kRef) {
    return object;
  }
  const Object* target = load(object.ref.number);
  return target ? *target : nullObject();
}

const Object& Document::lookup(const Object& dict, const char* key) {
  const Object* value = dict.get(key);
  return value ? resolve(*value) : nullObject();
}

// Callers keep the returned address, as PageInfo and m_visitedNodes do, so a cached object must be
// neither moved nor erased. Failures are not cached and are tried again on the next call.
const Object* Document::load(int number) {
  if (const auto cached = m_objects.find(number); cached != m_objects.end()) {
    return &cached->second;
  }
  const auto entry = m_xref.find(number);
  // The set holds the objects being loaded and stops cycles, such as a stream whose "Length"
  // refers to itself. The insertion comes last so that a missing or free object leaves no mark
  // behind.
  if (entry == m_xref.end() || entry->second.type == 0 || !m_loading.insert(number).second) {
    return nullptr;
  }
  Object object;
  bool loaded = entry->second.type == 1
                    ? loadFromFile(number, entry->second.offset, object)
                    : loadFromObjectStream(static_cast<int>(entry->second.offset), entry->second.index, number, object);
  if (!loaded && entry->second.type == 1) {
    // A wrong offset: look for the object's header in the file itself.
    if (!m_scanned) {
      scanObjects();
    }
    if (const auto found = m_scan.find(number); found != m_scan.end()) {
      loaded = loadFromFile(number, found->second, object);
    }
  }
  m_loading.erase(number);
  if (!loaded) {
    return nullptr;
  }
  return &m_objects.emplace(number, std::move(object)).first->second;
}

bool Document::loadFromFile(int number, std::uint64_t offset, Object& object) {
  if (offset >= m_size || m_parsed > m_parseBudget) {
    return false;
  }
  Parser parser(m_data, m_size, static_cast<std::size_t>(offset));
  Ref ref;
  const bool parsed = parser.parseIndirect(ref, object, number);
  // Every byte parsed counts against the budget: objects that run on to the end of the file cannot
  // make the reader's time grow with the square of its size.
  m_parsed += parser.position() - static_cast<std::size_t>(offset);
  if (!parsed) {
    return false;
  }
  if (object.kind == Object::Kind::kStream) {
    // A length given by reference is settled now that it can be looked up.
    if (const Object* length = object.get("Length"); length && length->kind == Object::Kind::kRef) {
      const Object& value = resolve(*length);
      if (value.kind == Object::Kind::kInt && value.number >= 0 &&
          value.number <= static_cast<double>(m_size - object.streamOffset)) {
        Parser after(m_data, m_size, object.streamOffset + static_cast<std::size_t>(value.number));
        // The new length is taken only if "endstream" really follows at that place; otherwise the
        // one the parser settled on stays.
        if (after.acceptKeyword("endstream")) {
          object.streamLength = static_cast<std::size_t>(value.number);
        }
      }
    }
  }
  return true;
}

// The decoded stream opens with pairs of object number and offset, the offsets counted from
// "First". With "First" 20, the header 7 0 9 35 puts object 7 at byte 20 and object 9 at 55. Data
// and pairs are cached, so the stream is decoded once for all its objects.
bool Document::loadFromObjectStream(int streamNumber, std::uint32_t index, int number, Object& object) {
  auto found = m_objectStreams.find(streamNumber);
  if (found == m_objectStreams.end()) {
    const Object* stream = load(streamNumber);
    if (!stream || stream->kind != Object::Kind::kStream) {
      return false;
    }
    ObjectStream parsed;
    if (!streamData(*stream, parsed.data)) {
      return false;
    }
    const double count = stream->get("N") ? stream->get("N")->numberOr(-1) : -1;
    const double first = stream->get("First") ? stream->get("First")->numberOr(-1) : -1;
    // A pair takes at least two bytes, which bounds a believable count.
    if (count < 0 || first < 0 || first > parsed.data.size() || count > parsed.data.size() / 2 + 1) {
      return false;
    }
    Parser header(parsed.data.data(), static_cast<std::size_t>(first));
    for (double i = 0; i < count; ++i) {
      std::uint64_t objectNumber = 0;
      std::uint64_t offset = 0;
      if (!header.readUnsigned(objectNumber) || !header.readUnsigned(offset) || objectNumber > 0x7FFFFFFF ||
          offset > parsed.data.size() - static_cast<std::size_t>(first)) {
        // A bad pair ends the header, but the objects listed before it stay usable.
        break;
      }
      parsed.offsets.emplace_back(static_cast<int>(objectNumber), static_cast<std::size_t>(first + offset));
    }
    found = m_objectStreams.emplace(streamNumber, std::move(parsed)).first;
  }
  const ObjectStream& stream = found->second;
  // Position and number must both agree, so an entry that does not fit the stream gives no object
  // instead of the wrong one.
  if (index >= stream.offsets.size() || stream.offsets[index].first != number) {
    return false;
  }
  Parser parser(stream.data.data(), stream.data.size(), stream.offsets[index].second);
  // Objects inside an object stream are never streams themselves.
  return parser.parseObject(object) && object.kind != Object::Kind::kStream;
}

// Points into the file's bytes without copying. The length is compared with what remains after the
// offset, as adding the two could overflow.
bool Document::rawStream(const Object& stream, const std::uint8_t*& bytes, std::size_t& size) {
  if (stream.kind != Object::Kind::kStream || stream.streamOffset > m_size ||
      stream.streamLength > m_size - stream.streamOffset) {
    return false;
  }
  bytes = m_data + stream.streamOffset;
  size = stream.streamLength;
  return true;
}

// Applies the filters in the order listed, each working on the result of the one before:
// ASCII85Decode then FlateDecode first turns text into bytes and then inflates them. Without a
// filter the raw bytes are returned. On failure `out` may hold an intermediate stage, so it counts
// only when the result is true.
bool Document::streamData(const Object& stream, std::vector<std::uint8_t>& out) {
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
  if (!rawStream(stream, bytes, size)) {
    return false;
  }
  std::vector<const Object*> filters;
  std::vector<const Object*> params;
  const Object& filter = lookup(stream, "Filter");
  const Object& decode = lookup(stream, "DecodeParms");
  if (filter.kind == Object::Kind::kName) {
    filters.push_back(&filter);
    params.push_back(&decode);
  } else if (filter.kind == Object::Kind::kArray) {
    for (std::size_t i = 0; i < filter.items.size(); ++i) {
      filters.push_back(&resolve(filter.items[i]));
      params.push_back(decode.kind == Object::Kind::kArray && i < decode.items.size() ? &resolve(decode.items[i])
                                                                                      : &nullObject());
    }
  }
  out.assign(bytes, bytes + size);
  std::vector<std::uint8_t> decoded;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (filters[i]->kind != Object::Kind::kName) {
      return false;
    }
    if (decodeFilter(filters[i]->text, params[i], out.data(), out.size(), m_budget, decoded) != FilterResult::kOk) {
      return false;
    }
    // Each stage is charged, and decoding the same stream again is charged again. Capping at what
    // is left keeps the unsigned budget from wrapping.
    m_budget -= std::min(m_budget, decoded.size());
    out.swap(decoded);
  }
  return true;
}

// Resources, box and rotation are inherited: each node passes down its own or, failing that, its
// parent's. Nodes are remembered by address, so a tree that loops back ends, and a page listed
// twice is taken once.
void Document::collectPages(const Object& node, const Object* resources, const double* box, int rotate, int depth) {
  if (depth > kMaxTreeDepth || m_pages.size() >= kMaxPages || !m_visitedNodes.insert(&node).second) {
    return;
  }
  if (const Object& own = lookup(node, "Resources"); own.isDict()) {
    resources = &own;
  }
  double ownBox[4];
  if (readBox(lookup(node, "MediaBox"), ownBox)) {
    box = ownBox;
  }
  if (const Object& ownRotate = lookup(node, "Rotate"); ownRotate.isNumber()) {
    // Brings the angle into 0 to 270 in steps of 90, the values pageBase expects: -90 becomes 270,
    // 450 becomes 90 and 45 becomes 0.
    rotate = ((static_cast<int>(ownRotate.number) % 360) + 360) % 360 / 90 * 90;
  }
  const Object& kids = lookup(node, "Kids");
  const Object* type = node.get("Type");
  // A node without a "Kids" array is taken as a page even if its type is missing.
  if (kids.kind != Object::Kind::kArray || (type && type->isName("Page"))) {
    PageInfo page;
    page.page = &node;
    page.resources = resources;
    // The values are copied because `box` may point at ownBox in this call or in one above it,
    // which does not outlive the walk.
    std::copy(box, box + 4, page.box);
    page.rotate = rotate;
    m_pages.push_back(page);
    return;
  }
  for (const Object& kid : kids.items) {
    const Object& child = resolve(kid);
    if (child.isDict()) {
      collectPages(child, resources, box, rotate, depth + 1);
    }
  }
}

}  // namespace kvpdf
