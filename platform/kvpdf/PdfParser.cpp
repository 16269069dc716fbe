// The PDF lexer and object parser.
#include "kvpdf/PdfParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvpdf {

namespace {

// Turns PDF bytes into objects by recursive descent over one read position that all methods share.
// The first byte of a value picks the branch, and arrays and dictionaries call back into the same
// dispatch one level deeper until the depth limit stops them. Indirect objects add a header in
// front and, after a dictionary, a stream body that is measured but not copied. A false result can
// leave the position beyond the part already read, so a caller that wants to retry must restore
// it.
int hexValue(std::uint8_t c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// strchr also finds the terminating zero of its list, so byte 0 has to be excluded; it counts as
// white space instead.
bool Parser::isDelimiter(std::uint8_t c) { return std::strchr("()<>[]{}/%", c) != nullptr && c != 0; }

void Parser::skipSpace() {
  while (m_at < m_size) {
    const std::uint8_t c = m_data[m_at];
    if (isSpace(c)) {
      ++m_at;
    } else if (c == '%') {
      // Stops at the line end without taking it; the outer loop then skips it as white space.
      while (m_at < m_size && m_data[m_at] != '\n' && m_data[m_at] != '\r') {
        ++m_at;
      }
    } else {
      break;
    }
  }
}

bool Parser::atEnd() {
  skipSpace();
  return m_at >= m_size;
}

bool Parser::readUnsigned(std::uint64_t& value) {
  skipSpace();
  std::size_t at = m_at;
  std::uint64_t result = 0;
  while (at < m_size && isDigit(m_data[at])) {
    // Checked before the multiplication, so that ten times the result plus a digit of up to 9
    // still fits in 64 bits.
    if (result > (UINT64_MAX - 9) / 10) {
      return false;
    }
    result = result * 10 + (m_data[at] - '0');
    ++at;
  }
  // The digits must end at white space, a delimiter or the end of the buffer: "12abc" is refused
  // as a whole rather than read as 12.
  if (at == m_at || (at < m_size && !isSpace(m_data[at]) && !isDelimiter(m_data[at]))) {
    return false;
  }
  m_at = at;
  value = result;
  return true;
}

std::string Parser::readKeyword() {
  std::string word;
  // A longer run is cut at 64 characters, and its rest is left for the next read.
  while (m_at < m_size && !isSpace(m_data[m_at]) && !isDelimiter(m_data[m_at]) && word.size() < 64) {
    word.push_back(static_cast<char>(m_data[m_at++]));
  }
  return word;
}

bool Parser::acceptKeyword(const char* word) {
  skipSpace();
  const std::size_t length = std::strlen(word);
  if (m_size - m_at < length || std::memcmp(m_data + m_at, word, length) != 0) {
    return false;
  }
  // The word must end here too; otherwise "R" would match the start of "RG", and "0 0 RG" would be
  // taken for a reference.
  if (m_at + length < m_size && !isSpace(m_data[m_at + length]) && !isDelimiter(m_data[m_at + length])) {
    return false;
  }
  m_at += length;
  return true;
}

bool Parser::parseObject(Object& object, std::string* keyword) {
  object = Object();
  return parseValue(object, keyword, 0);
}

bool Parser::parseValue(Object& object, std::string* keyword, int depth) {
  skipSpace();
  if (m_at >= m_size || depth > kMaxDepth) {
    return false;
  }
  const std::uint8_t c = m_data[m_at];
  if (c == '/') {
    ++m_at;
    object.kind = Object::Kind::kName;
    return parseName(object.text);
  }
  if (c == '(') {
    return parseLiteralString(object);
  }
  if (c == '<') {
    if (m_at + 1 < m_size && m_data[m_at + 1] == '<') {
      return parseDict(object, depth);
    }
    return parseHexString(object);
  }
  if (c == '[') {
    return parseArray(object, depth);
  }
  if (isDigit(c) || c == '+' || c == '-' || c == '.') {
    return parseNumberOrRef(object);
  }
  if (isDelimiter(c)) {
    // ")", ">", "]", "{", "}" out of place.
    if (keyword) {
      *keyword = std::string(1, static_cast<char>(c));
    }
    // Taking the stray delimiter moves the position on, so a caller that continues after the
    // failure does not meet it again.
    ++m_at;
    return false;
  }
  const std::string word = readKeyword();
  if (word == "true" || word == "false") {
    object.kind = Object::Kind::kBool;
    object.boolean = word == "true";
    return true;
  }
  if (word == "null") {
    object.kind = Object::Kind::kNull;
    return true;
  }
  if (keyword) {
    *keyword = word;
  }
  return false;
}

// Needs at least one byte at the position, which parseValue has checked. The digits gather in a
// double, so a long run cannot wrap around as an integer would; "12.5" becomes 1, 12, then 12 + 5
// * 0.1.
bool Parser::parseNumber(Object& object) {
  std::size_t at = m_at;
  bool negative = false;
  // Only this first sign counts: "--5" gives -5 and "+-5" gives 5.
  if (m_data[at] == '+' || m_data[at] == '-') {
    negative = m_data[at] == '-';
    ++at;
  }
  // Producers write "--5" and the like; one more sign is passed over as readers do.
  while (at < m_size && (m_data[at] == '-' || m_data[at] == '+')) {
    ++at;
  }
  double value = 0.0;
  bool digits = false;
  bool real = false;
  while (at < m_size && isDigit(m_data[at])) {
    value = value * 10.0 + (m_data[at++] - '0');
    digits = true;
  }
  if (at < m_size && m_data[at] == '.') {
    real = true;
    ++at;
    double scale = 0.1;
    while (at < m_size && isDigit(m_data[at])) {
      value += (m_data[at++] - '0') * scale;
      scale *= 0.1;
      digits = true;
    }
  }
  // Refuses a lone sign or point, and a digit run so long that the value became infinite.
  if (!digits || !std::isfinite(value)) {
    m_at = at;
    return false;
  }
  m_at = at;
  // Whole numbers above the int range become reals, so the cast of an object number to int stays
  // in range. The test precedes the sign, so -2147483648 is a real as well.
  object.kind = real || value > 2147483647.0 ? Object::Kind::kReal : Object::Kind::kInt;
  object.number = negative ? -value : value;
  return true;
}

bool Parser::parseNumberOrRef(Object& object) {
  if (!parseNumber(object)) {
    return false;
  }
  if (object.kind != Object::Kind::kInt || object.number < 0) {
    return true;
  }
  // "n g R": look ahead without consuming when it is not a reference.
  const std::size_t after = m_at;
  std::uint64_t generation = 0;
  if (readUnsigned(generation) && generation <= 65535 && acceptKeyword("R")) {
    object.kind = Object::Kind::kRef;
    object.ref.number = static_cast<int>(object.number);
    object.ref.generation = static_cast<int>(generation);
    return true;
  }
  // The failed look-ahead may have consumed a number. In "[12 0 5]" the position returns to just
  // after 12, so that 0 becomes the next item.
  m_at = after;
  return true;
}

bool Parser::parseLiteralString(Object& object) {
  ++m_at;
  object.kind = Object::Kind::kString;
  // Unescaped parentheses may nest and stay in the text: "(a(b)c)" yields "a(b)c". Escaped ones go
  // through the switch below and do not change the count.
  int nesting = 1;
  while (m_at < m_size) {
    std::uint8_t c = m_data[m_at++];
    if (c == '(') {
      ++nesting;
    } else if (c == ')') {
      if (--nesting == 0) {
        return true;
      }
    } else if (c == '\\') {
      if (m_at >= m_size) {
        return false;
      }
      c = m_data[m_at++];
      switch (c) {
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        case 'b':
          c = '\b';
          break;
        case 'f':
          c = '\f';
          break;
        // A backslash before a line end joins the two lines: nothing is stored, and CR LF counts
        // as one line end.
        case '\r':
          if (m_at < m_size && m_data[m_at] == '\n') {
            ++m_at;
          }
          continue;
        case '\n':
          continue;
        default:
          // Up to three octal digits form one byte: "\053" gives 43, and "\400" is 256, of which
          // the low eight bits, 0, remain. Any other escaped character stands for itself without
          // the backslash.
          if (c >= '0' && c <= '7') {
            int value = c - '0';
            for (int i = 0; i < 2 && m_at < m_size && m_data[m_at] >= '0' && m_data[m_at] <= '7'; ++i) {
              value = value * 8 + (m_data[m_at++] - '0');
            }
            c = static_cast<std::uint8_t>(value & 0xFF);
          }
          break;
      }
    }
    object.text.push_back(static_cast<char>(c));
  }
  return false;
}

bool Parser::parseHexString(Object& object) {
  ++m_at;
  object.kind = Object::Kind::kString;
  int high = -1;
  while (m_at < m_size) {
    const std::uint8_t c = m_data[m_at++];
    if (c == '>') {
      // A missing last digit counts as 0: "<901FA>" gives the bytes 90, 1F and A0.
      if (high >= 0) {
        object.text.push_back(static_cast<char>(high << 4));
      }
      return true;
    }
    const int value = hexValue(c);
    if (value < 0) {
      if (isSpace(c)) {
        continue;
      }
      return false;
    }
    if (high < 0) {
      high = value;
    } else {
      object.text.push_back(static_cast<char>((high << 4) | value));
      high = -1;
    }
  }
  return false;
}

bool Parser::parseName(std::string& name) {
  while (m_at < m_size && !isSpace(m_data[m_at]) && !isDelimiter(m_data[m_at])) {
    std::uint8_t c = m_data[m_at++];
    // "A#20B" becomes "A B". An escaped space or delimiter does not end the name, because the loop
    // tests the raw bytes; a "#" without two hex digits after it is kept as it is.
    if (c == '#' && m_at + 1 < m_size && hexValue(m_data[m_at]) >= 0 && hexValue(m_data[m_at + 1]) >= 0) {
      c = static_cast<std::uint8_t>(hexValue(m_data[m_at]) * 16 + hexValue(m_data[m_at + 1]));
      m_at += 2;
    }
    name.push_back(static_cast<char>(c));
  }
  return true;
}

bool Parser::parseArray(Object& object, int depth) {
  ++m_at;
  object.kind = Object::Kind::kArray;
  while (true) {
    skipSpace();
    if (m_at >= m_size) {
      return false;
    }
    if (m_data[m_at] == ']') {
      ++m_at;
      return true;
    }
    Object item;
    // One bad element fails the whole array, and the items read so far remain in the object.
    if (!parseValue(item, nullptr, depth + 1)) {
      return false;
    }
    object.items.push_back(std::move(item));
  }
}

bool Parser::parseDict(Object& object, int depth) {
  m_at += 2;
  object.kind = Object::Kind::kDict;
  while (true) {
    skipSpace();
    if (m_at + 1 < m_size && m_data[m_at] == '>' && m_data[m_at + 1] == '>') {
      m_at += 2;
      break;
    }
    if (m_at >= m_size || m_data[m_at] != '/') {
      return false;
    }
    ++m_at;
    std::string key;
    parseName(key);
    Object value;
    std::string keyword;
    // A key without a value fails the dictionary: in "<< /A >>" the value read meets ">" and
    // returns false.
    if (!parseValue(value, &keyword, depth + 1)) {
      return false;
    }
    // Duplicate keys are all kept in file order, which leaves the choice to Object::get.
    object.entries.emplace_back(std::move(key), std::move(value));
  }
  return true;
}

bool Parser::parseIndirect(Ref& ref, Object& object, int expected) {
  std::uint64_t number = 0;
  std::uint64_t generation = 0;
  // The order matters: both range limits make the casts below exact, and an unexpected number is
  // refused before the value is parsed.
  if (!readUnsigned(number) || !readUnsigned(generation) || number > 0x7FFFFFFF || generation > 65535 ||
      (expected >= 0 && number != static_cast<std::uint64_t>(expected)) || !acceptKeyword("obj")) {
    return false;
  }
  ref.number = static_cast<int>(number);
  ref.generation = static_cast<int>(generation);
  if (!parseObject(object)) {
    return false;
  }
  // Only a dictionary can open a stream. The closing "endobj" is neither required nor consumed.
  if (object.kind == Object::Kind::kDict && acceptKeyword("stream")) {
    object.kind = Object::Kind::kStream;
    settleStream(object);
  }
  return true;
}

void Parser::settleStream(Object& object) {
  // The body starts after the end of the "stream" line (CR LF or LF; a lone CR is taken too).
  if (m_at < m_size && m_data[m_at] == '\r') {
    ++m_at;
  }
  if (m_at < m_size && m_data[m_at] == '\n') {
    ++m_at;
  }
  object.streamOffset = m_at;
  const Object* length = object.get("Length");
  // Without an "endstream" this is m_size, so the body runs to the end of the buffer.
  const std::size_t end = findNext(m_data, m_size, m_at, "endstream");
  std::size_t found = end - m_at;
  // Trim the end-of-line before "endstream" from the measured length.
  while (found > 0 && (m_data[m_at + found - 1] == '\n' || m_data[m_at + found - 1] == '\r')) {
    --found;
  }
  object.streamLength = found;
  // The length is compared as a double before the cast, so a declared body cannot reach past the
  // buffer.
  if (length && length->kind == Object::Kind::kInt && length->number >= 0 &&
      static_cast<double>(m_size - m_at) >= length->number) {
    const std::size_t declared = static_cast<std::size_t>(length->number);
    // A declared length that ends where "endstream" follows is trusted; otherwise the measured one.
    Parser after(m_data, m_size, m_at + declared);
    if (after.acceptKeyword("endstream")) {
      object.streamLength = declared;
    }
  }
  // Moves past the nine letters of "endstream", wherever the search found them.
  m_at = end < m_size ? end + 9 : m_size;
}

std::size_t findLast(const std::uint8_t* data, std::size_t size, const char* word) {
  const std::size_t length = std::strlen(word);
  if (size < length) {
    return size;
  }
  // Counts down with an unsigned index: for size 10 and a word of 3 it starts at 8, tests 7 first
  // and ends after testing 0, without wrapping.
  for (std::size_t at = size - length + 1; at-- > 0;) {
    if (std::memcmp(data + at, word, length) == 0) {
      return at;
    }
  }
  return size;
}

std::size_t findNext(const std::uint8_t* data, std::size_t size, std::size_t from, const char* word) {
  const std::size_t length = std::strlen(word);
  // The first test keeps the subtraction in the second from wrapping.
  if (from > size || size - from < length) {
    return size;
  }
  // std::search returns its end pointer when nothing matches, which makes the difference equal to
  // size.
  const std::uint8_t* hit = std::search(data + from, data + size, word, word + length);
  return static_cast<std::size_t>(hit - data);
}

}  // namespace kvpdf
