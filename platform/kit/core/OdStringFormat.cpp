// OdString::format: a printf-like formatter over UTF-16. Texts are handled here (so `%s` can take UTF-16);
// numbers go through the C library with the argument normalised to its widest type, which gives the same
// digits natively and on MinGW (whose C++ build uses the standard-conforming stdio).
#include "kit/OdString.h"

#include "kit/core/OdCodePage_p.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Turns a format and its variable arguments into UTF-16 text and stores it in the string.
// formatInto copies plain text and hands what follows a `%` to parseDirective, which fills a
// Directive and takes any `*` arguments; the conversion letter then decides how the value is read
// and whether appendNumber or appendPadded writes it. They share one va_list through a pointer, so
// arguments must be read in format order and with the type the caller passed. The string itself
// changes only after the whole format has been worked through.
enum class Length { kNone, kChar, kShort, kLong, kLongLong, kIntMax, kSize, kPtrDiff, kLongDouble };

// Width and precision use -1 for "not given", because 0 is a meaningful precision: `%.0f` prints
// no decimals, `%f` prints six.
struct Directive {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::kNone;
  char conversion = 0;
  bool leftAlign() const { return flags.find('-') != std::string::npos; }
};

void appendAscii(std::u16string& out, const char* text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    // Going through unsigned char keeps a byte above 0x7F from sign-extending into a unit such as
    // 0xFFE9.
    out.push_back(static_cast<unsigned char>(text[i]));
  }
}

// Runs snprintf with the directive's flags, width and precision and the given length modifier and conversion.
template <class T>
void appendNumber(std::u16string& out, const Directive& directive, const char* lengthModifier, char conversion,
                  T value) {
  // Rebuilds a narrow directive from the parsed parts: `%-8.3hd` arrives with flags "-", width 8,
  // precision 3 and modifier "ll", giving `%-8.3lld`. T must match the modifier and conversion,
  // since snprintf reads the value by them.
  std::string narrow = "%" + directive.flags;
  if (directive.width >= 0) {
    narrow += std::to_string(directive.width);
  }
  if (directive.precision >= 0) {
    narrow += "." + std::to_string(directive.precision);
  }
  narrow += lengthModifier;
  narrow += conversion;
  // The first call only measures; its count leaves out the terminator, hence the extra byte in the
  // buffer. Zero is a valid result: `%.0d` with 0 prints nothing.
  const int needed = std::snprintf(nullptr, 0, narrow.c_str(), value);
  if (needed <= 0) {
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
  std::snprintf(buffer.data(), buffer.size(), narrow.c_str(), value);
  appendAscii(out, buffer.data(), static_cast<std::size_t>(needed));
}

void appendPadded(std::u16string& out, const Directive& directive, std::u16string_view text) {
  // Precision cuts before width pads, both counted in UTF-16 units: `%6.3s` with "abcdef" gives
  // three spaces and "abc".
  if (directive.precision >= 0 && text.size() > static_cast<std::size_t>(directive.precision)) {
    text = text.substr(0, static_cast<std::size_t>(directive.precision));
  }
  const std::size_t pad = directive.width > 0 && text.size() < static_cast<std::size_t>(directive.width)
                              ? directive.width - text.size()
                              : 0;
  if (!directive.leftAlign()) {
    out.append(pad, u' ');
  }
  out.append(text);
  if (directive.leftAlign()) {
    out.append(pad, u' ');
  }
}

// Small types reach a variadic call promoted to int, so they are read as int and narrowed
// afterwards: `%hd` with 70000 gives 4464. The wider cases name the passed type exactly, as long
// differs in size between platforms.
long long signedArgument(Length length, va_list* args) {
  switch (length) {
    case Length::kChar:
      return static_cast<signed char>(va_arg(*args, int));
    case Length::kShort:
      return static_cast<short>(va_arg(*args, int));
    case Length::kLong:
      return va_arg(*args, long);
    case Length::kLongLong:
      return va_arg(*args, long long);
    case Length::kIntMax:
      return va_arg(*args, std::intmax_t);
    case Length::kSize:
    case Length::kPtrDiff:
      return va_arg(*args, std::ptrdiff_t);
    default:
      return va_arg(*args, int);
  }
}

// Narrowing before the result widens keeps the digits of the small type: `%hhx` with -1 gives ff,
// not sixteen f's.
unsigned long long unsignedArgument(Length length, va_list* args) {
  switch (length) {
    case Length::kChar:
      return static_cast<unsigned char>(va_arg(*args, unsigned int));
    case Length::kShort:
      return static_cast<unsigned short>(va_arg(*args, unsigned int));
    case Length::kLong:
      return va_arg(*args, unsigned long);
    case Length::kLongLong:
      return va_arg(*args, unsigned long long);
    case Length::kIntMax:
      return va_arg(*args, std::uintmax_t);
    case Length::kSize:
    case Length::kPtrDiff:
      return va_arg(*args, std::size_t);
    default:
      return va_arg(*args, unsigned int);
  }
}

// Parses one directive after '%'; returns the position after it, or `p` unchanged when it is malformed.
const char16_t* parseDirective(const char16_t* p, Directive& directive, va_list* args) {
  while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
    directive.flags.push_back(static_cast<char>(*p++));
  }
  if (*p == u'*') {
    // The `*` argument comes before the value, so it is taken while parsing. A negative width asks
    // for left alignment: -8 becomes the flag "-" and width 8.
    directive.width = va_arg(*args, int);
    if (directive.width < 0) {
      directive.flags.push_back('-');
      directive.width = -directive.width;
    }
    ++p;
  } else {
    while (*p >= u'0' && *p <= u'9') {
      // The first digit replaces the -1: "12" takes the width from -1 to 1 to 12.
      directive.width = (directive.width < 0 ? 0 : directive.width * 10) + (*p++ - u'0');
    }
  }
  if (*p == u'.') {
    ++p;
    directive.precision = 0;
    if (*p == u'*') {
      directive.precision = va_arg(*args, int);  // negative: as if none was given
      ++p;
    } else {
      while (*p >= u'0' && *p <= u'9') {
        directive.precision = directive.precision * 10 + (*p++ - u'0');
      }
    }
  }
  // Longer spellings are tested first, or `hh` would match as `h` and `I64` as the bare `I` that
  // means a size. `I32` leaves the length at kNone, so the value is read as an int.
  if (p[0] == u'h' && p[1] == u'h') {
    directive.length = Length::kChar, p += 2;
  } else if (p[0] == u'l' && p[1] == u'l') {
    directive.length = Length::kLongLong, p += 2;
  } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
    directive.length = Length::kLongLong, p += 3;
  } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
    p += 3;
  } else if (*p == u'h') {
    directive.length = Length::kShort, ++p;
  } else if (*p == u'l') {
    directive.length = Length::kLong, ++p;
  } else if (*p == u'L') {
    directive.length = Length::kLongDouble, ++p;
  } else if (*p == u'j') {
    directive.length = Length::kIntMax, ++p;
  } else if (*p == u'z' || *p == u'I') {
    directive.length = Length::kSize, ++p;
  } else if (*p == u't') {
    directive.length = Length::kPtrDiff, ++p;
  }
  // A unit outside ASCII becomes 0, as a plain cast would turn U+0164 into 'd'. At the end of the
  // format the returned position stays on the terminator, so formatInto's loop still sees it and
  // stops.
  directive.conversion = *p < 0x80 ? static_cast<char>(*p) : 0;
  return *p ? p + 1 : p;
}

void formatInto(std::u16string& out, const char16_t* fmt, va_list* args) {
  const char16_t* p = fmt;
  while (*p) {
    if (*p != u'%') {
      out.push_back(*p++);
      continue;
    }
    const char16_t* start = p++;
    if (*p == u'%') {
      out.push_back(u'%');
      ++p;
      continue;
    }
    Directive directive;
    p = parseDirective(p, directive, args);
    switch (directive.conversion) {
      case 'd':
      case 'i':
        appendNumber(out, directive, "ll", 'd', signedArgument(directive.length, args));
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        appendNumber(out, directive, "ll", directive.conversion, unsignedArgument(directive.length, args));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (directive.length == Length::kLongDouble) {
          appendNumber(out, directive, "L", directive.conversion, va_arg(*args, long double));
        } else {
          appendNumber(out, directive, "", directive.conversion, va_arg(*args, double));
        }
        break;
      case 'c': {
        const unsigned int value = va_arg(*args, unsigned int);
        const char16_t ch =
            directive.length == Length::kShort ? static_cast<unsigned char>(value) : static_cast<char16_t>(value);
        appendPadded(out, directive, std::u16string_view(&ch, 1));
        break;
      }
      case 's':
      case 'S':
        // `%S` and `%hs` take UTF-8 bytes, `%s` and `%ls` UTF-16. The "(null)" put for a null
        // pointer is padded and cut like other text.
        if (directive.conversion == 'S' || directive.length == Length::kShort) {
          const char* text = va_arg(*args, const char*);
          std::u16string wide;
          kit::decodeUtf8(text ? std::string_view(text) : std::string_view("(null)"), wide);
          appendPadded(out, directive, wide);
        } else {
          const char16_t* text = va_arg(*args, const char16_t*);
          appendPadded(out, directive, text ? std::u16string_view(text) : std::u16string_view(u"(null)"));
        }
        break;
      case 'p': {
        // Spelled the same on every platform (the C libraries differ).
        Directive hex;
        // The fresh Directive drops any flags, width and precision written in the `%p`.
        appendAscii(out, "0x", 2);
        appendNumber(out, hex, "ll", 'x',
                     static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(*args, void*))));
        break;
      }
      // The pointer is still taken, so that later directives read their own arguments.
      case 'n':
        (void)va_arg(*args, void*);  // never written to: a format text must not write memory
        break;
      default:
        // No value is taken, since its type is unknown: `%5y` comes out as `%5y`.
        out.append(start, p);  // not a directive we know: kept as written
        break;
    }
  }
}

}  // namespace

OdString& OdString::format(const OdChar* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  formatV(fmt, args);
  va_end(args);
  return *this;
}

OdString& OdString::formatV(const OdChar* fmt, va_list args) {
  // Built apart from the string, so an argument may point into this string's own text. A null
  // format leaves the string empty.
  std::u16string out;
  if (fmt) {
    va_list copy;
    // Where va_list is an array type, the parameter is only a pointer; the copy is a true va_list
    // whose address formatInto can take.
    va_copy(copy, args);
    formatInto(out, fmt, &copy);
    va_end(copy);
  }
  assign(std::move(out));
  return *this;
}
