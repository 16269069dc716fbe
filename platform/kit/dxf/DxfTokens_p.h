// The token layer of the DXF readers: group code and value pairs from ASCII text (code line, value
// line, CR LF or LF) or from binary DXF (sentinel, little-endian codes and values), read from memory or
// from a stream through a bounded window. Values stay views into the window's bytes; numbers are parsed
// when asked for, with bounds and syntax checked.
#pragma once

#include "kit/OdError.h"
#include "kit/OdString.h"
#include "kit/dxf/DxfInput_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

namespace kitdxf {

//! The kind of value a group code carries (the DXF reference's code ranges).
enum class GroupKind : std::uint8_t { String, Double, Int16, Int32, Int64, Bool, Binary, Handle, Comment };

inline GroupKind groupKind(int code) noexcept {
  if (code < 0) return GroupKind::Int32;  // -1..-5: entity names and the like
  if (code <= 9) return GroupKind::String;
  if (code <= 59) return GroupKind::Double;
  if (code <= 79) return GroupKind::Int16;
  if (code <= 99) return GroupKind::Int32;
  if (code <= 109) return GroupKind::String;
  if (code <= 149) return GroupKind::Double;
  if (code <= 159) return GroupKind::Double;
  if (code <= 169) return GroupKind::Int64;
  if (code <= 179) return GroupKind::Int16;
  if (code <= 209) return GroupKind::Int16;
  if (code <= 239) return GroupKind::Double;
  if (code <= 269) return GroupKind::Int16;
  if (code <= 289) return GroupKind::Int16;
  if (code <= 299) return GroupKind::Bool;
  if (code <= 309) return GroupKind::String;
  if (code <= 319) return GroupKind::Binary;
  if (code <= 369) return GroupKind::Handle;
  if (code <= 389) return GroupKind::Int16;
  if (code <= 399) return GroupKind::Handle;
  if (code <= 409) return GroupKind::Int16;
  if (code <= 419) return GroupKind::String;
  if (code <= 429) return GroupKind::Int32;
  if (code <= 439) return GroupKind::String;
  if (code <= 459) return GroupKind::Int32;
  if (code <= 469) return GroupKind::Double;
  if (code <= 479) return GroupKind::String;
  if (code <= 481) return GroupKind::Handle;
  if (code == 999) return GroupKind::Comment;
  if (code >= 1000 && code <= 1009) return code == 1004 ? GroupKind::Binary : GroupKind::String;
  if (code >= 1010 && code <= 1059) return GroupKind::Double;
  if (code >= 1060 && code <= 1070) return GroupKind::Int16;
  if (code == 1071) return GroupKind::Int32;
  return GroupKind::String;
}

//! One group. In ASCII files `text` is the trimmed value line; in binary files numbers arrive in
//! `number`/`integer` and `text` holds strings and binary chunks.
struct Group {
  int code = 0;
  std::string_view text;
  double number = 0.0;
  std::int64_t integer = 0;
  bool binary = false;
  std::size_t where = 0;  //!< line number (ASCII) or byte offset (binary) of the code

  bool is(int c, std::string_view value) const noexcept { return code == c && text == value; }
};

[[noreturn]] inline void fail(const Group& g, bool binary, const char* what) {
  std::string message = std::string(what) + (binary ? " at offset " : " at line ") + std::to_string(g.where) +
                        " (group code " + std::to_string(g.code) + ")";
  throw OdError(eBadDxfSequence, OdString::fromUtf8(message));
}

inline double parseDouble(const Group& g) {
  if (g.binary) return g.number;
  const char* b = g.text.data();
  const char* e = b + g.text.size();
  if (b != e && *b == '+') ++b;
  double v = 0.0;
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e) {
    fail(g, false, "Bad number");
  }
  return v;
}

//! The value of a real group as the file gives it, not checked for finiteness: "nan" and "inf" read as
//! such, and a number beyond the range of a double ("1e309") reads as an infinity of its sign (one that
//! vanishes below it reads as 0), so that the reader meets every non-finite value as one case.
inline double parseReal(const Group& g) {
  if (g.binary) return g.number;
  const char* b = g.text.data();
  const char* e = b + g.text.size();
  if (b != e && *b == '+') ++b;
  double v = 0.0;
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec == std::errc() && p == e) return v;
  if (ec != std::errc::result_out_of_range || p != e) fail(g, false, "Bad number");
  // Out of range: the decimal magnitude (digits before the point, or minus the zeros after it) plus the
  // exponent tells an overflow from an underflow.
  const bool negative = *b == '-';
  const char* at = negative ? b + 1 : b;
  long magnitude = 0;
  bool leading = true;
  for (; at != e && *at >= '0' && *at <= '9'; ++at) {
    if (*at != '0') leading = false;
    if (!leading) ++magnitude;
  }
  if (at != e && *at == '.') {
    for (++at; at != e && *at >= '0' && *at <= '9'; ++at) {
      if (!leading) continue;
      if (*at != '0')
        leading = false;
      else
        --magnitude;
    }
  }
  long exponent = 0;
  if (at != e && (*at == 'e' || *at == 'E')) {
    ++at;
    const bool down = at != e && *at == '-';
    if (at != e && (*at == '-' || *at == '+')) ++at;
    for (; at != e && *at >= '0' && *at <= '9'; ++at) exponent = std::min(exponent * 10 + (*at - '0'), 100000L);
    if (down) exponent = -exponent;
  }
  if (magnitude + exponent <= 0) return 0.0;
  return negative ? -HUGE_VAL : HUGE_VAL;
}

inline std::int64_t parseInt(const Group& g) {
  if (g.binary) return g.integer;
  const char* b = g.text.data();
  const char* e = b + g.text.size();
  if (b != e && *b == '+') ++b;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec == std::errc() && p == e) return v;
  // Some writers put reals in integer groups ("1.0"); accept a whole real.
  double d = 0.0;
  auto [q, ec2] = std::from_chars(b, e, d);
  // (Only a finite value inside the 64-bit range may be converted: anything else is undefined.)
  if (ec2 == std::errc() && q == e && std::isfinite(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18 &&
      d == static_cast<double>(static_cast<std::int64_t>(d))) {
    return static_cast<std::int64_t>(d);
  }
  fail(g, false, "Bad integer");
}

inline std::uint64_t parseHandle(const Group& g) {
  std::string_view t = g.text;
  if (t.empty()) return 0;
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 16);
  if (ec != std::errc() || p != t.data() + t.size()) {
    fail(g, g.binary, "Bad handle");
  }
  return v;
}

//! Hexadecimal chunk text (ASCII) or raw bytes (binary) appended to `out`.
inline void appendBinary(const Group& g, std::string& out) {
  if (g.binary) {
    out.append(g.text);
    return;
  }
  auto nib = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    fail(g, false, "Bad binary chunk");
  };
  if (g.text.size() % 2) fail(g, false, "Bad binary chunk");
  for (std::size_t i = 0; i < g.text.size(); i += 2) {
    out.push_back(static_cast<char>(nib(g.text[i]) * 16 + nib(g.text[i + 1])));
  }
}

//! The longest value one group may carry. Writers split long texts and binary data into groups of a few
//! hundred bytes; a longer value is damage, refused before anything is made of it (a value of hundreds
//! of megabytes would otherwise be widened and copied into memory it cannot have).
constexpr std::size_t kMaxDxfValueBytes = std::size_t(1) << 20;

//! Pulls groups from a source: the whole data in memory, or a stream through an InputWindow. A group's
//! text is a view into the window's blocks, valid until the tokenizer has read two more groups 0 (the
//! object it belongs to and the next one are read whole, the reader looks at their groups meanwhile);
//! keep() copies one for longer. One group can be pushed back.
class Tokenizer {
 public:
  //! Binary when the data starts with the binary sentinel.
  explicit Tokenizer(const DxfSource& source) : m_in(source), m_cur(m_in.begin()), m_end(m_in.end()) {
    static constexpr char kSentinel[] = "AutoCAD Binary DXF\r\n\x1a";
    lookahead(24);
    const std::size_t size = available();
    const char* data = m_cur;
    if (size >= 22 && std::memcmp(data + 8, kSentinel + 8, 13) == 0 && data[21] == 0) {
      m_binary = true;
      m_cur += 22;
      // Before AC1012 codes are one byte: the first group is then 0, "SECTION" right after one byte.
      m_shortCodes = size > 23 && data[23] == 'S';
    } else if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
               static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF) {
      m_cur += 3;  // UTF-8 byte order mark
    }
  }
  bool binary() const noexcept { return m_binary; }

  //! False at the end of data (no more complete group).
  bool next(Group& g) {
    if (m_pushed) {
      m_pushed = false;
      g = m_last;
      return true;
    }
    const bool ok = m_binary ? nextBinary(g) : nextAscii(g);
    if (ok) {
      m_last = g;
      if (g.code == 0) passedObject();
    }
    return ok;
  }
  //! The next group; the end of data is an error.
  Group need() {
    Group g;
    if (!next(g)) {
      g.where = m_binary ? position() : m_line;
      fail(g, m_binary, "Unexpected end of file");
    }
    return g;
  }
  void pushBack() noexcept { m_pushed = true; }
  //! Offset from the start of the data of the next byte to read.
  std::size_t position() const noexcept {
    return static_cast<std::size_t>(m_in.offset() + static_cast<std::uint64_t>(m_cur - m_in.begin()));
  }

  //! `g` with its text copied into storage of the tokenizer's own, valid as long as the tokenizer.
  Group keep(const Group& g) {
    Group kept = g;
    if (!g.text.empty()) kept.text = m_kept.emplace_back(g.text);
    return kept;
  }

  //! Recovery: moves to the next group 0 that starts an object (code 0 and a name such as "LINE" or
  //! "3DFACE"), past damage that broke the alternation of codes and values; that group comes next.
  //! False at the end of the data.
  bool skipToObject() {
    if (m_pushed) {
      m_pushed = false;
      if (m_last.code == 0) {
        m_pushed = true;
        return true;
      }
    }
    // Nothing read before the damage is looked at again: the blocks behind the scan can go.
    m_in.keepFrom(m_in.block());
    m_zeroBlock = m_in.block();
    return m_binary ? skipToBinaryObject() : skipToAsciiObject();
  }

 private:
  std::size_t available() const noexcept { return static_cast<std::size_t>(m_end - m_cur); }
  //! Moves the window on, carrying the bytes from `from` (a token not yet complete) into its new block.
  bool refill(const char*& from) {
    const bool moved = m_in.advance(from);
    if (moved) {
      if (&from != &m_cur) m_cur = from;
      m_end = m_in.end();
    }
    return moved;
  }
  //! At least `n` bytes from the current one in the block, unless the data ends first.
  void lookahead(std::size_t n) {
    while (available() < n && refill(m_cur)) {
    }
  }
  //! A group 0 was read: the object before the last one is done with.
  void passedObject() noexcept {
    m_in.keepFrom(m_zeroBlock);
    m_zeroBlock = m_in.block();
  }

  //! The longest line taken as a line: a value at the limit and its CR.
  static constexpr std::size_t kMaxLine = kMaxDxfValueBytes + 1;

  //! The next line without its line end; false at the end of data. A line longer than kMaxLine is
  //! passed over whole and answered empty with `m_overlong` set.
  bool line(std::string_view& out) {
    m_overlong = false;
    if (m_cur == m_end && !refill(m_cur)) return false;
    const char* b = m_cur;
    const char* nl = static_cast<const char*>(findNewline(b, static_cast<std::size_t>(m_end - b)));
    if (!nl && !m_in.exhausted()) nl = lineEndBeyondBlock(b);
    if (m_overlong) {
      out = std::string_view();
      return true;
    }
    std::size_t len = nl ? static_cast<std::size_t>(nl - b) : static_cast<std::size_t>(m_end - b);
    m_cur = b + len + (nl ? 1 : 0);
    ++m_line;
    m_overlong = len > kMaxLine;
    if (len && b[len - 1] == '\r') --len;
    out = std::string_view(b, len);
    return true;
  }
  //! The line feed of a line that runs past the block: the window moves on with the line (`b`) carried
  //! along. Null when the data ends first; for an overlong line the window is moved past it.
  const char* lineEndBeyondBlock(const char*& b) {
    std::size_t scanned = static_cast<std::size_t>(m_end - b);
    for (;;) {
      if (scanned > kMaxLine) {
        skipRestOfLine();
        return nullptr;
      }
      if (!refill(b)) return nullptr;
      const void* nl = std::memchr(b + scanned, '\n', static_cast<std::size_t>(m_end - b) - scanned);
      if (nl) return static_cast<const char*>(nl);
      scanned = static_cast<std::size_t>(m_end - b);
    }
  }
  void skipRestOfLine() {
    m_overlong = true;
    ++m_line;
    for (;;) {
      m_cur = m_end;
      if (!refill(m_cur)) return;
      const void* nl = std::memchr(m_cur, '\n', available());
      if (nl) {
        m_cur = static_cast<const char*>(nl) + 1;
        return;
      }
    }
  }
  //! The first line feed of `size` bytes at `b`, or null. Most lines of a file are a few bytes (codes,
  //! numbers, names): those are looked at byte by byte, a longer rest is left to memchr.
  static const void* findNewline(const char* b, std::size_t size) noexcept {
    constexpr std::size_t kShort = 24;
    const std::size_t head = std::min(size, kShort);
    for (std::size_t i = 0; i < head; ++i) {
      if (b[i] == '\n') return b + i;
    }
    return size > kShort ? std::memchr(b + kShort, '\n', size - kShort) : nullptr;
  }
  static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
  }
  bool nextAscii(Group& g) {
    for (;;) {
      std::string_view codeLine;
      if (!line(codeLine)) return false;
      g = Group();
      g.where = m_line;
      if (m_overlong) fail(g, false, "Bad group code");
      codeLine = trim(codeLine);
      int code = 0;
      auto [p, ec] = std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
      if (ec != std::errc() || p != codeLine.data() + codeLine.size() || codeLine.empty()) {
        if (codeLine.empty() && m_cur == m_end && m_in.exhausted()) return false;  // trailing blank line
        fail(g, false, "Bad group code");
      }
      g.code = code;
      std::string_view value;
      if (!line(value)) return false;
      if (m_overlong || value.size() > kMaxDxfValueBytes) fail(g, false, "Value longer than 1 MiB");
      // Strings keep their inner spaces; leading blanks of strings are data in some writers, so only
      // numbers and names are trimmed.
      const GroupKind kind = groupKind(code);
      g.text = kind == GroupKind::String || kind == GroupKind::Comment ? value : trim(value);
      if (code == 0 || code == 2 || code == 9) g.text = trim(value);
      if (code == 999) continue;  // comments
      return true;
    }
  }
  //! A line "0" followed by a line with an object's name: that group is pushed back.
  bool skipToAsciiObject() {
    bool zeroBefore = false;
    std::size_t zeroLine = 0;
    for (;;) {
      std::string_view text;
      if (!line(text)) return false;
      text = trim(text);
      if (zeroBefore && !m_overlong && isObjectName(text)) {
        m_last = Group();
        m_last.code = 0;
        m_last.text = text;
        m_last.where = zeroLine;
        m_pushed = true;
        return true;
      }
      zeroBefore = !m_overlong && text == "0";
      zeroLine = m_line;
    }
  }
  bool need(std::size_t n) {
    if (available() >= n) return true;
    lookahead(n);
    return available() >= n;
  }
  template <class T>
  T raw() {
    T v;
    std::memcpy(&v, m_cur, sizeof v);
    m_cur += sizeof v;
    return v;
  }
  //! The end of a string that runs past the block, the window moved on with it (`b`); a string without
  //! its terminating zero or longer than any value may be is refused.
  const char* stringEndBeyondBlock(const Group& g, const char*& b) {
    std::size_t scanned = static_cast<std::size_t>(m_end - b);
    for (;;) {
      if (m_in.exhausted()) fail(g, true, "Unterminated string");
      if (scanned > kMaxDxfValueBytes) fail(g, true, "Value longer than 1 MiB");
      refill(b);
      const void* z = std::memchr(b + scanned, 0, static_cast<std::size_t>(m_end - b) - scanned);
      if (z) return static_cast<const char*>(z);
      scanned = static_cast<std::size_t>(m_end - b);
    }
  }
  bool nextBinary(Group& g) {
    for (;;) {
      g = Group();
      g.binary = true;
      g.where = position();
      if (m_shortCodes) {
        if (!need(1)) return false;
        int code = static_cast<unsigned char>(*m_cur++);
        if (code == 255) {
          if (!need(2)) return false;
          code = raw<std::int16_t>();
        }
        g.code = code;
      } else {
        if (!need(2)) return false;
        g.code = raw<std::int16_t>();
      }
      const GroupKind kind = groupKind(g.code);
      switch (kind) {
        case GroupKind::String:
        case GroupKind::Handle:
        case GroupKind::Comment: {
          const char* b = m_cur;
          const char* z = static_cast<const char*>(std::memchr(b, 0, available()));
          if (!z) z = stringEndBeyondBlock(g, b);
          const std::size_t len = static_cast<std::size_t>(z - b);
          if (len > kMaxDxfValueBytes) fail(g, true, "Value longer than 1 MiB");
          g.text = std::string_view(b, len);
          m_cur = z + 1;
          break;
        }
        case GroupKind::Double:
          if (!need(8)) fail(g, true, "Unexpected end of file");
          g.number = raw<double>();
          break;
        case GroupKind::Int16:
          if (!need(2)) fail(g, true, "Unexpected end of file");
          g.integer = raw<std::int16_t>();
          break;
        case GroupKind::Int32:
          if (!need(4)) fail(g, true, "Unexpected end of file");
          g.integer = raw<std::int32_t>();
          break;
        case GroupKind::Int64:
          if (!need(8)) fail(g, true, "Unexpected end of file");
          g.integer = raw<std::int64_t>();
          break;
        case GroupKind::Bool:
          if (!need(1)) fail(g, true, "Unexpected end of file");
          g.integer = static_cast<unsigned char>(*m_cur++);
          break;
        case GroupKind::Binary: {
          if (!need(1)) fail(g, true, "Unexpected end of file");
          const std::size_t len = static_cast<unsigned char>(*m_cur++);
          if (!need(len)) fail(g, true, "Unexpected end of file");
          g.text = std::string_view(m_cur, len);
          m_cur += len;
          break;
        }
      }
      g.number = kind == GroupKind::Double ? g.number : static_cast<double>(g.integer);
      if (kind == GroupKind::Comment) continue;
      return true;
    }
  }
  //! A group code 0 and a name of an object ended by its zero within 64 bytes; the tokenizer stops at
  //! its code.
  bool skipToBinaryObject() {
    const std::size_t codeSize = m_shortCodes ? 1 : 2;
    for (;; ++m_cur) {
      lookahead(codeSize + 64);
      const std::size_t size = available();
      if (size <= codeSize) {
        m_cur = m_end;
        return false;
      }
      if (m_cur[0] != 0 || (codeSize == 2 && m_cur[1] != 0)) continue;
      const char* name = m_cur + codeSize;
      const void* z = std::memchr(name, 0, std::min<std::size_t>(64, size - codeSize));
      if (!z) continue;
      if (isObjectName(std::string_view(name, static_cast<std::size_t>(static_cast<const char*>(z) - name)))) {
        return true;
      }
    }
  }

  //! Upper-case letters, digits and "_" with a letter among them: "LINE", "3DFACE", "ACAD_PROXY_ENTITY".
  static bool isObjectName(std::string_view s) noexcept {
    bool letter = false;
    for (char c : s) {
      if (c >= 'A' && c <= 'Z')
        letter = true;
      else if (!(c >= '0' && c <= '9') && c != '_')
        return false;
    }
    return letter;
  }

  InputWindow m_in;
  const char* m_cur;              //!< the next byte to read, in the window's block
  const char* m_end;              //!< the end of the block
  std::uint64_t m_zeroBlock = 0;  //!< the block of the last group 0
  std::size_t m_line = 0;
  bool m_binary = false;
  bool m_shortCodes = false;
  bool m_pushed = false;
  bool m_overlong = false;  //!< the last line was longer than kMaxLine
  Group m_last;
  std::deque<std::string> m_kept;  //!< texts of groups kept beyond their object
};

}  // namespace kitdxf
