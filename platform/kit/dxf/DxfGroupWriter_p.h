// The group sink shared by the DXF writers: ASCII lines (code right-aligned to three places, CR LF) or
// binary groups after the binary sentinel, buffered and handed to the stream in large pieces. Files from
// AC1012 on use two-byte binary codes and the value sizes of the group's kind; AC1009 files use one-byte
// codes (codes from 255 as the byte 255 and two bytes), two-byte integers for every group that is not a
// 32-bit one, right-aligned integers for every code, and text always in the drawing's code page.
#pragma once

#include "kit/OdAnsiString.h"
#include "kit/OdCharMapper.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/OdStreamBuf.h"
#include "kit/OdString.h"
#include "kit/dxf/DxfIO_p.h"
#include "kit/dxf/DxfTokens_p.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>

namespace kitdxf {

//! Which file generation the groups are written for.
enum class GroupDialect : std::uint8_t { Current, R12 };

class DxfGroupWriter {
 public:
  //! utf8: text as UTF-8 (AC1021 on); otherwise 8-bit text in codePage. The R12 dialect is always 8-bit.
  DxfGroupWriter(OdStreamBuf* stream, bool binary, bool utf8, OdCodePageId codePage,
                 GroupDialect dialect = GroupDialect::Current)
      : m_stream(stream),
        m_binary(binary),
        m_utf8(utf8 && dialect == GroupDialect::Current),
        m_r12(dialect == GroupDialect::R12),
        m_codePage(codePage) {
    m_buf.reserve(1 << 20);
    if (binary) m_buf.append("AutoCAD Binary DXF\r\n\x1a", 22);
  }

  void flush() {
    std::size_t done = 0;
    while (done < m_buf.size()) {
      const std::size_t n = std::min<std::size_t>(m_buf.size() - done, 1u << 30);
      m_stream->putBytes(m_buf.data() + done, static_cast<OdUInt32>(n));
      done += n;
    }
    m_buf.clear();
  }
  void maybeFlush() {
    if (m_buf.size() > (1u << 20)) flush();
  }

  void code(int c) {
    if (m_binary) {
      if (m_r12 && c < 255) {
        m_buf.push_back(static_cast<char>(c));
        return;
      }
      if (m_r12) m_buf.push_back('\xff');
      const std::int16_t v = static_cast<std::int16_t>(c);
      m_buf.append(reinterpret_cast<const char*>(&v), 2);
      return;
    }
    char b[16];
    auto r = std::to_chars(b, b + sizeof b, c);
    const std::size_t n = static_cast<std::size_t>(r.ptr - b);
    if (n < 3) m_buf.append(3 - n, ' ');
    m_buf.append(b, n);
    m_buf.append("\r\n", 2);
  }
  void endText() {
    if (m_binary)
      m_buf.push_back('\0');
    else
      m_buf.append("\r\n", 2);
  }
  //! Text as given (ASCII names and markers).
  void raw(int c, std::string_view text) {
    code(c);
    m_buf.append(text);
    endText();
  }
  //! Text as this file encodes it (for values written many times).
  std::string encoded(const OdString& s) {
    std::string saved;
    saved.swap(m_buf);
    encode(s);
    std::string result;
    result.swap(m_buf);
    m_buf.swap(saved);
    return result;
  }
  void text(int c, const OdString& s) {
    code(c);
    encode(s);
    endText();
  }
  void real(int c, double v) {
    code(c);
    // AC1009 files never carry a non-finite value; later binary files keep the bits as they are.
    if (m_r12 && !std::isfinite(v)) v = 0.0;
    if (m_binary) {
      m_buf.append(reinterpret_cast<const char*>(&v), 8);
      return;
    }
    if (!std::isfinite(v)) v = 0.0;
    char b[40];
    auto r = std::to_chars(b, b + sizeof b, v);
    m_buf.append(b, r.ptr);
    // Keep a decimal point so that readers that look at the text see a real.
    if (std::memchr(b, '.', static_cast<std::size_t>(r.ptr - b)) == nullptr &&
        std::memchr(b, 'e', static_cast<std::size_t>(r.ptr - b)) == nullptr) {
      m_buf.append(".0");
    }
    m_buf.append("\r\n", 2);
  }
  void integer(int c, std::int64_t v) {
    code(c);
    if (m_binary) {
      const GroupKind kind = groupKind(c);
      if (kind == GroupKind::Int32) {
        const std::int32_t x = static_cast<std::int32_t>(v);
        m_buf.append(reinterpret_cast<const char*>(&x), 4);
      } else if (!m_r12 && kind == GroupKind::Bool) {
        m_buf.push_back(static_cast<char>(v ? 1 : 0));
      } else if (!m_r12 && kind == GroupKind::Int64) {
        m_buf.append(reinterpret_cast<const char*>(&v), 8);
      } else {
        const std::int16_t x = static_cast<std::int16_t>(v);
        m_buf.append(reinterpret_cast<const char*>(&x), 2);
      }
      return;
    }
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, v);
    if ((m_r12 || c < 100) && r.ptr - b < 6) m_buf.append(static_cast<std::size_t>(6 - (r.ptr - b)), ' ');
    m_buf.append(b, r.ptr);
    m_buf.append("\r\n", 2);
  }
  void handle(int c, std::uint64_t h) {
    code(c);
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, h, 16);
    for (char* p = b; p < r.ptr; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    m_buf.append(b, r.ptr);
    endText();
  }
  void handle(int c, const OdDbObjectId& id) { handle(c, id.isNull() ? 0 : id.getHandle().value()); }
  void point(int c, const OdGePoint3d& p, bool z = true) {
    real(c, p.x);
    real(c + 10, p.y);
    if (z) real(c + 20, p.z);
  }
  void point2(int c, const OdGePoint2d& p) {
    real(c, p.x);
    real(c + 10, p.y);
  }
  void vec(int c, const OdGeVector3d& v) {
    real(c, v.x);
    real(c + 10, v.y);
    real(c + 20, v.z);
  }
  //! Binary chunks of at most 127 bytes.
  void chunks(int c, const unsigned char* data, std::size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t at = 0; at < size; at += 127) {
      const std::size_t n = std::min<std::size_t>(127, size - at);
      code(c);
      if (m_binary) {
        m_buf.push_back(static_cast<char>(n));
        m_buf.append(reinterpret_cast<const char*>(data + at), n);
      } else {
        for (std::size_t i = 0; i < n; ++i) {
          m_buf.push_back(kHex[data[at + i] >> 4]);
          m_buf.push_back(kHex[data[at + i] & 15]);
        }
        m_buf.append("\r\n", 2);
      }
    }
  }
  //! A group given as text (raw data): converted to the group's kind for binary files.
  static bool isIntegerKind(GroupKind kind) {
    return kind == GroupKind::Int16 || kind == GroupKind::Int32 || kind == GroupKind::Int64 || kind == GroupKind::Bool;
  }
  //! The text, spaces around it left out, as a whole number; false when it is none.
  static bool wholeNumber(std::string_view text, std::int64_t& out) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
  }
  void rawGroup(int c, std::string_view value) {
    if (!m_binary) {
      // An integer is written as the writer writes its own (padded); any other text as it came.
      std::int64_t whole = 0;
      if (isIntegerKind(groupKind(c)) && wholeNumber(value, whole)) {
        integer(c, whole);
        return;
      }
      code(c);
      m_buf.append(value);
      m_buf.append("\r\n", 2);
      return;
    }
    Group g;
    g.code = c;
    g.text = value;
    switch (groupKind(c)) {
      case GroupKind::Double:
        real(c, parseDouble(g));
        return;
      case GroupKind::Int16:
      case GroupKind::Int32:
      case GroupKind::Int64:
      case GroupKind::Bool:
        integer(c, parseInt(g));
        return;
      case GroupKind::Binary: {
        std::string bytes;
        appendBinary(g, bytes);
        chunks(c, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return;
      }
      default:
        raw(c, value);
        return;
    }
  }

 private:
  //! ASCII files carry control characters in caret notation ("^J"), so a caret the reader would take
  //! for the start of one is written as "^ " (the caret itself); other carets, such as the stacking
  //! marks of multi-line text ("\\S1^2;"), stay as they are for readers that know no caret notation.
  void encode(const OdString& s) {
    if (!m_binary && caretNeedsEscape(s.view())) {
      encodeChars(withCaretsEscaped(s.view()));
      return;
    }
    encodeChars(s);
  }

  static bool caretStartsEscape(std::u16string_view v, std::size_t i) {
    if (v[i] != u'^' || i + 1 >= v.size()) return false;
    const char16_t next = v[i + 1];
    // A line break after the caret is written as "^J"/"^M", whose caret would pair with this one.
    return next == u' ' || (next >= u'@' && next <= u'_') || next == u'\n' || next == u'\r';
  }
  static bool caretNeedsEscape(std::u16string_view v) {
    for (std::size_t i = v.find(u'^'); i != std::u16string_view::npos; i = v.find(u'^', i + 1)) {
      if (caretStartsEscape(v, i)) return true;
    }
    return false;
  }
  static OdString withCaretsEscaped(std::u16string_view v) {
    std::u16string out;
    out.reserve(v.size() + 4);
    for (std::size_t i = 0; i < v.size(); ++i) {
      out.push_back(v[i]);
      if (caretStartsEscape(v, i)) out.push_back(u' ');
    }
    return OdString(out.c_str(), static_cast<int>(out.size()));
  }

  void encodeChars(const OdString& s) {
    if (m_r12) {
      // AC1009: every text through the code page (characters it lacks as "\U+XXXX"); NULs dropped.
      const OdAnsiString bytes = OdCharMapper::wideToMultiByte(m_codePage, s);
      for (char ch : std::string_view(bytes.c_str(), bytes.getLength())) {
        // Line breaks would end the value line: they travel as "^J" / "^M".
        if (!m_binary && ch == '\n')
          m_buf.append("^J");
        else if (!m_binary && ch == '\r')
          m_buf.append("^M");
        else if (ch != '\0')
          m_buf.push_back(ch);
      }
      return;
    }
    const std::u16string_view v = s.view();
    if (!m_utf8) {
      bool ascii = true;
      for (char16_t ch : v) ascii = ascii && ch < 0x80;
      if (!ascii) {
        // Before AC1021 the file is 8-bit: text in the drawing's code page, each character the page
        // lacks as a "\U+XXXX" escape (characters beyond the basic plane as their surrogate pair).
        const OdAnsiString bytes = OdCharMapper::wideToMultiByte(m_codePage, s);
        for (char c : std::string_view(bytes.c_str(), bytes.getLength())) {
          if (c == '\n' && !m_binary)
            m_buf.append("^J");
          else if (c == '\r' && !m_binary)
            m_buf.append("^M");
          else if (c != '\0')  // a NUL would end a binary value early
            m_buf.push_back(c);
        }
        return;
      }
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      const char16_t ch = v[i];
      if (ch < 0x80) {
        // Line breaks would end the value line; they travel as "^J" as other writers do.
        if (ch == u'\n' && !m_binary)
          m_buf.append("^J");
        else if (ch == u'\r' && !m_binary)
          m_buf.append("^M");
        else if (ch != 0)  // a NUL would end a binary value early (and means nothing in a line of text)
          m_buf.push_back(static_cast<char>(ch));
        continue;
      }
      std::uint32_t cp = ch;
      if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < v.size() && v[i + 1] >= 0xDC00 && v[i + 1] < 0xE000) {
        cp = 0x10000 + ((ch - 0xD800u) << 10) + (v[i + 1] - 0xDC00u);
        ++i;
      }
      if (m_utf8) {
        if (cp < 0x800) {
          m_buf.push_back(static_cast<char>(0xC0 | (cp >> 6)));
          m_buf.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
          m_buf.push_back(static_cast<char>(0xE0 | (cp >> 12)));
          m_buf.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
          m_buf.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
          m_buf.push_back(static_cast<char>(0xF0 | (cp >> 18)));
          m_buf.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
          m_buf.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
          m_buf.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
      } else {
        // Before AC1021 the file is 8-bit: every character beyond ASCII is escaped, one escape per
        // UTF-16 unit (characters beyond the basic plane as their surrogate pair).
        char b[32];
        if (cp >= 0x10000) {
          std::snprintf(b, sizeof b, "\\U+%04X\\U+%04X", 0xD800u + ((cp - 0x10000u) >> 10),
                        0xDC00u + ((cp - 0x10000u) & 0x3FFu));
        } else {
          std::snprintf(b, sizeof b, "\\U+%04X", static_cast<unsigned>(cp));
        }
        m_buf.append(b);
      }
    }
  }

  OdStreamBuf* m_stream;
  bool m_binary;
  bool m_utf8;
  bool m_r12;
  OdCodePageId m_codePage;
  std::string m_buf;
};

}  // namespace kitdxf
