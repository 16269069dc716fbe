// The format engine: one directive parser and one set of emitters, instantiated for UTF-16 output
// (CString) and for 8-bit output in the ANSI code page (CStringA). No locale and no iostreams:
// numbers are written by hand or by std::to_chars, so both builds give the same bytes.
#include "afx/core/afxformat.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxexcept.h"
#include "afx/core/afxhost.h"
#include "afx/core/afxstr.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace afx {
namespace {

// Process-wide switch for what ReportMismatch does: true throws CInvalidArgException, false writes
// a debug message and lets the caller keep the partial text. It is atomic because
// AfxSetFormatStrict may flip it while other threads format. The flag guards no other data, so a
// relaxed load is enough where it is tested.
std::atomic<bool> g_strict{false};

// A width or precision above this is taken as a mistake in the format, not as a request for
// megabytes of padding.
constexpr int kMaxField = 1 << 20;

// Results longer than a CString can count are cut (never reached by a sane format).
constexpr std::size_t kMaxResult = INT_MAX / 2;

// ----------------------------------------------------------------------------------------------
// Output: a stack block for the usual short results, the heap beyond it.

template <class Ch>
class OutBuffer {
 public:
  OutBuffer() = default;
  // m_data points into m_local until the first growth, so a member-wise copy would leave the new
  // object pointing into the old one's stack block.
  OutBuffer(const OutBuffer&) = delete;
  OutBuffer& operator=(const OutBuffer&) = delete;

  std::size_t size() const noexcept { return m_size; }
  const Ch* data() const noexcept { return m_data; }
  Ch* data() noexcept { return m_data; }

  // n more units at the end, not initialised; the pointer is valid until the buffer grows.
  Ch* Extend(std::size_t n) {
    Reserve(m_size + n);
    Ch* p = m_data + m_size;
    m_size += n;
    return p;
  }
  void Push(Ch c) { *Extend(1) = c; }
  // The source must not lie inside this buffer: Extend may replace the block before the bytes are
  // copied. The n test also keeps a null pointer with length 0 away from memcpy.
  void Append(const Ch* s, std::size_t n) {
    if (n) std::memcpy(Extend(n), s, n * sizeof(Ch));
  }
  void AppendAscii(const char* s, std::size_t n) {
    Ch* p = Extend(n);
    // The step through unsigned char stops a byte of 0x80 or more from being sign-extended when Ch
    // is 16 bits wide.
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<Ch>(static_cast<unsigned char>(s[i]));
  }
  void Fill(Ch c, std::size_t n) { std::fill_n(Extend(n), n, c); }
  void Truncate(std::size_t n) noexcept {
    if (n < m_size) m_size = n;
  }
  // Inserts n copies of c at pos, moving the tail right.
  void InsertFill(std::size_t pos, Ch c, std::size_t n) {
    // The tail length has to be taken before Extend changes m_size, and m_data is read again
    // afterwards because Extend may have moved the text to a new block. The two ranges can
    // overlap, hence memmove.
    const std::size_t tail = m_size - pos;
    Extend(n);
    std::memmove(m_data + pos + n, m_data + pos, tail * sizeof(Ch));
    std::fill_n(m_data + pos, n, c);
  }

 private:
  void Reserve(std::size_t cap) {
    if (cap <= m_cap) return;
    // A result over the limit throws CMemoryException. Growth by doubling starts from a capacity
    // below kMaxResult, so no block exceeds twice that limit and m_size still fits the int that
    // Assign and AppendTo cast it to.
    if (cap > kMaxResult) throw CMemoryException();
    const std::size_t newCap = std::max(cap, m_cap * 2);
    auto block = std::make_unique_for_overwrite<Ch[]>(newCap);
    // The old text is copied before m_heap is replaced, since that assignment frees the block
    // m_data may still point to.
    std::memcpy(block.get(), m_data, m_size * sizeof(Ch));
    m_heap = std::move(block);
    m_data = m_heap.get();
    m_cap = newCap;
  }

  static constexpr std::size_t kLocal = 256;
  Ch m_local[kLocal];
  std::unique_ptr<Ch[]> m_heap;
  Ch* m_data = m_local;
  std::size_t m_size = 0;
  std::size_t m_cap = kLocal;
};

// ----------------------------------------------------------------------------------------------
// Text of arguments and the ANSI code page.

template <class C>
std::size_t BoundedLength(const C* p, std::size_t bound) noexcept {
  // The bound is tested before the unit is read, so text that fills its bound without a NUL is not
  // read past its end.
  std::size_t n = 0;
  while (n < bound && p[n] != 0) ++n;
  return n;
}

template <class C>
bool IsAscii(const C* s, std::size_t n) noexcept {
  // Plain char may be signed; compared as it is, a byte such as 0xE9 would be negative and pass
  // for ASCII.
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<std::make_unsigned_t<C>>(s[i]) >= 0x80) return false;
  }
  return true;
}

// The conversion functions take an int length, so longer text is converted up to INT_MAX units.
int ClampToInt(std::size_t n) noexcept { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// 8-bit text in the ANSI code page, decoded to UTF-16.
void AppendConverted(OutBuffer<char16_t>& out, const char* s, std::size_t n) {
  if (n == 0) return;
  if (IsAscii(s, n)) {
    out.AppendAscii(s, n);
    return;
  }
  const int len = ClampToInt(n);
  // The first call measures and the second converts straight into the output. Text that cannot be
  // measured adds nothing, and the final Truncate drops whatever the second call did not fill, so
  // no uninitialised units stay in the result.
  const int need = MultiToWide(CP_ACP, 0, s, len, nullptr, 0);
  if (need <= 0) return;
  const std::size_t start = out.size();
  const int got = MultiToWide(CP_ACP, 0, s, len, out.Extend(static_cast<std::size_t>(need)), need);
  out.Truncate(start + static_cast<std::size_t>(std::max(got, 0)));
}

// UTF-16 text encoded in the ANSI code page (unmappable characters become '?').
void AppendConverted(OutBuffer<char>& out, const char16_t* s, std::size_t n) {
  if (n == 0) return;
  if (IsAscii(s, n)) {
    char* p = out.Extend(n);
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>(s[i]);
    return;
  }
  const int len = ClampToInt(n);
  const int need = WideToMulti(CP_ACP, 0, s, len, nullptr, 0, nullptr, nullptr);
  if (need <= 0) return;
  const std::size_t start = out.size();
  const int got = WideToMulti(CP_ACP, 0, s, len, out.Extend(static_cast<std::size_t>(need)), need, nullptr, nullptr);
  out.Truncate(start + static_cast<std::size_t>(std::max(got, 0)));
}

// Longest prefix of the ANSI bytes [s, s + n) of at most `max` bytes that ends on a character
// boundary, so a precision never leaves half a double-byte character behind.
std::size_t AnsiPrefix(const char* s, std::size_t n, std::size_t max) {
  if (n <= max) return n;
  const bool utf8 = GetACP() == CP_UTF8;
  // Since n > max here, the loop ends through the break, at the first character that would cross
  // max. For the UTF-8 bytes 61 C3 A9 with max 2, the 'a' moves i to 1, the two-byte character
  // would need 3, and the result is 1.
  std::size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t step = 1;
    if (utf8) {
      step = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    } else if (IsLeadByte(CP_ACP, b)) {
      step = 2;
    }
    if (i + step > max) break;
    i += step;
  }
  return i;
}

// ----------------------------------------------------------------------------------------------
// Directives: %[flags][width][.precision][size]conversion

enum Flag : unsigned { kMinus = 1, kPlus = 2, kSpace = 4, kZero = 8, kHash = 16 };

// The size prefix as written. IntegerBytes turns it into a byte count for integers and WantsWide
// into a text width; floating conversions ignore it.
enum class Size : std::uint8_t {
  None,
  Char,
  Short,
  Long,
  LongLong,
  LongDouble,
  Int32,
  Int64,
  PtrSize,
  SizeT,
  IntMax,
  PtrDiff,
  Wide
};

// Count is %n: its argument is consumed but nothing is stored through it. Unknown covers both an
// unsupported letter and a format that ends inside a directive.
enum class Conv : std::uint8_t { Signed, Unsigned, Floating, Char, String, Pointer, Count, Percent, Unknown };

// One parsed directive, used by Engine::Emit and by CollectVarArgs. begin and end delimit the
// source text so that an unknown directive can be copied to the output as written. Values given by
// `*` are not known yet; the Star fields just record that an argument must be fetched.
template <class Ch>
struct Directive {
  const Ch* begin = nullptr;  // the '%'
  const Ch* end = nullptr;    // past the conversion letter, or at the NUL that cut it short
  unsigned flags = 0;
  int width = -1;      // -1: none
  int precision = -1;  // -1: none
  bool widthStar = false;
  bool precisionStar = false;
  bool oversized = false;  // a written width or precision above kMaxField
  Size size = Size::None;
  Ch letter = 0;  // 0: the format ended inside the directive
  Conv conv = Conv::Unknown;
};

// Reads decimal digits and moves p past them, returning 0 when there are none. The value stops
// growing once it exceeds kMaxField, so no digit string can overflow it, yet the remaining digits
// are still consumed and not mistaken for a conversion. For "1048577" v passes 1048576, *oversized
// is set and 1048576 is returned; Emit then rejects the directive.
template <class Ch>
int ReadCount(const Ch*& p, bool* oversized) {
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    if (v <= kMaxField) v = v * 10 + (*p - '0');
    ++p;
  }
  if (v > kMaxField) {
    *oversized = true;
    return kMaxField;
  }
  return static_cast<int>(v);
}

template <class Ch>
Conv Classify(Ch c) {
  switch (c) {
    case 'd':
    case 'i':
      return Conv::Signed;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      return Conv::Unsigned;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      return Conv::Floating;
    case 'c':
    case 'C':
      return Conv::Char;
    case 's':
    case 'S':
      return Conv::String;
    case 'p':
      return Conv::Pointer;
    case 'n':
      return Conv::Count;
    case '%':
      return Conv::Percent;
    default:
      return Conv::Unknown;
  }
}

// Parses the directive starting at p ('%').
template <class Ch>
Directive<Ch> ParseDirective(const Ch* p) {
  Directive<Ch> d;
  d.begin = p++;
  // Flags may come in any order and repeat. A leading '0' is taken here, so "%08d" gives kZero and
  // width 8. A space is a flag as well: in "100% done" the text "% d" is parsed as a signed
  // integer directive.
  for (;; ++p) {
    if (*p == '-')
      d.flags |= kMinus;
    else if (*p == '+')
      d.flags |= kPlus;
    else if (*p == ' ')
      d.flags |= kSpace;
    else if (*p == '0')
      d.flags |= kZero;
    else if (*p == '#')
      d.flags |= kHash;
    else
      break;
  }
  if (*p == '*') {
    d.widthStar = true;
    ++p;
  } else {
    const Ch* digits = p;
    const int w = ReadCount(p, &d.oversized);
    // Width 0 cannot be told from "no digits" by the value, so the pointer is compared instead.
    if (p != digits) d.width = w;
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      d.precisionStar = true;
      ++p;
    } else {
      // A dot without digits means precision 0, not "none": "%.f" prints no decimals.
      d.precision = ReadCount(p, &d.oversized);
    }
  }
  switch (*p) {
    case 'h':
      ++p;
      d.size = Size::Short;
      if (*p == 'h') {
        ++p;
        d.size = Size::Char;
      }
      break;
    case 'l':
      ++p;
      d.size = Size::Long;
      if (*p == 'l') {
        ++p;
        d.size = Size::LongLong;
      }
      break;
    case 'I':
      ++p;
      d.size = Size::PtrSize;
      // A bare `I` is pointer-sized. Testing p[0] first keeps p[1] from being read when the format
      // ends right after the `I`.
      if (p[0] == '3' && p[1] == '2') {
        p += 2;
        d.size = Size::Int32;
      } else if (p[0] == '6' && p[1] == '4') {
        p += 2;
        d.size = Size::Int64;
      }
      break;
    case 'L':
      ++p;
      d.size = Size::LongDouble;
      break;
    case 'w':
      ++p;
      d.size = Size::Wide;
      break;
    case 'z':
      ++p;
      d.size = Size::SizeT;
      break;
    case 'j':
      ++p;
      d.size = Size::IntMax;
      break;
    case 't':
      ++p;
      d.size = Size::PtrDiff;
      break;
    default:
      break;
  }
  d.letter = *p;
  // The terminating NUL is not stepped over, so d.end still points at it and the loops in Run and
  // CollectVarArgs stop there.
  if (*p) ++p;
  d.end = p;
  d.conv = d.letter ? Classify(d.letter) : Conv::Unknown;
  return d;
}

// Bytes an integer directive works in (Windows data model: none and `l` are 32-bit).
unsigned IntegerBytes(Size s) {
  switch (s) {
    case Size::Char:
      return 1;
    case Size::Short:
      return 2;
    case Size::LongLong:
    case Size::Int64:
    case Size::IntMax:
    case Size::LongDouble:
      return 8;
    case Size::PtrSize:
      return sizeof(void*);
    case Size::SizeT:
      return sizeof(std::size_t);
    case Size::PtrDiff:
      return sizeof(std::ptrdiff_t);
    default:
      return 4;
  }
}

// Whether %c/%s of this engine reads wide text: `h` says 8-bit, `l`/`w` wide, otherwise the lower-
// case letter means the engine's own width and the upper-case letter the other one.
template <class Ch>
bool WantsWide(const Directive<Ch>& d) {
  // For CString output %s and %c are wide and %S and %C are 8-bit; for CStringA output it is the
  // reverse. The answer matters for %c and for reading varargs; EmitString goes by the kind of the
  // FormatArg instead.
  if (d.size == Size::Short) return false;
  if (d.size == Size::Long || d.size == Size::Wide) return true;
  const bool lower = d.letter == 'c' || d.letter == 's';
  return lower == std::is_same_v<Ch, char16_t>;
}

// static_cast semantics for a floating argument of an integer directive, made total: truncation
// toward zero, NaN 0, out-of-range values saturate.
std::uint64_t FloatingToBits(double v) {
  // The order matters. NaN fails every comparison and has to go first, and each range test keeps
  // the cast below it within values where the conversion is defined. The limits are 2^64, 2^63 and
  // -2^63. For example 3e9 becomes 3000000000, which EmitInteger prints as -1294967296 for %d,
  // because it keeps the low 32 bits and reads them as signed.
  if (std::isnan(v)) return 0;
  if (v >= 18446744073709551616.0) return UINT64_MAX;
  if (v >= 9223372036854775808.0) return static_cast<std::uint64_t>(v);
  if (v <= -9223372036854775808.0) return static_cast<std::uint64_t>(INT64_MIN);
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

// The 64-bit two's-complement pattern of an integer-like argument.
bool IntegerBits(const FormatArg& a, std::uint64_t* bits) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed:
      *bits = static_cast<std::uint64_t>(a.signedValue());
      return true;
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Bool:
      *bits = a.unsignedValue();
      return true;
    case FormatArg::Kind::Floating:
      *bits = FloatingToBits(a.floatingValue());
      return true;
    default:
      return false;
  }
}

// Stricter than IntegerBits, which also accepts floating values: a `*` value and the argument of
// %c must be real integers.
bool IsIntegerKind(const FormatArg& a) {
  const auto k = a.kind();
  return k == FormatArg::Kind::Signed || k == FormatArg::Kind::Unsigned || k == FormatArg::Kind::Bool;
}

// ----------------------------------------------------------------------------------------------
// The engine proper.

template <class Ch>
class Engine {
 public:
  Engine(OutBuffer<Ch>& out, std::span<const FormatArg> args) : m_out(out), m_args(args) {}

  // Formats NUL-terminated `fmt`; false when a directive did not fit its arguments.
  bool Run(const Ch* fmt) {
    // A directive that fails does not stop the run: the text after it is still formatted, and the
    // caller learns of the failure from the result. Arguments left over at the end are not counted
    // as a failure.
    bool ok = true;
    const Ch* p = fmt;
    while (*p) {
      const Ch* literal = p;
      while (*p && *p != '%') ++p;
      m_out.Append(literal, static_cast<std::size_t>(p - literal));
      if (!*p) break;
      const Directive<Ch> d = ParseDirective(p);
      p = d.end;
      if (!Emit(d)) ok = false;
    }
    return ok;
  }

 private:
  struct Field {
    unsigned flags;
    int width;
    int precision;
  };

  // Hands out arguments strictly in order, null once they are used up. Every call consumes one,
  // whether or not the value turns out to be usable.
  const FormatArg* Next() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }

  // A `*` value: an integer argument, read as a C int would be.
  bool StarValue(long long* v) {
    const FormatArg* a = Next();
    std::uint64_t bits = 0;
    if (!a || !IsIntegerKind(*a) || !IntegerBits(*a, &bits)) return false;
    const auto s = static_cast<std::int64_t>(bits);
    // An unsigned value above INT64_MAX would turn negative in the cast and then look like a
    // left-justified width, so it is refused.
    if (a->kind() == FormatArg::Kind::Unsigned && bits > INT64_MAX) return false;
    *v = s;
    return true;
  }

  // Fetches arguments in the order width star, precision star, value, which CollectVarArgs must
  // match exactly. A bad star value is noted in ok rather than returned at once, so the value
  // argument is consumed too and later directives keep their own arguments. Apart from an unknown
  // directive, which is copied as written, a failed directive leaves its place in the output
  // empty.
  bool Emit(const Directive<Ch>& d) {
    if (d.conv == Conv::Unknown) {
      m_out.Append(d.begin, static_cast<std::size_t>(d.end - d.begin));
      return false;
    }
    // Flags, width and stars of a percent directive are ignored and no argument is taken: "%5%"
    // prints a single '%'.
    if (d.conv == Conv::Percent) {
      m_out.Push('%');
      return true;
    }
    bool ok = !d.oversized;
    Field f{d.flags, d.width, d.precision};
    long long v = 0;
    if (d.widthStar) {
      if (!StarValue(&v) || v > kMaxField || v < -kMaxField) {
        ok = false;
      } else if (v < 0) {
        // A negative star width means left-justified, as in C: -8 acts like "%-8d". The range
        // check above has already limited v, so neither the negation nor the cast can overflow.
        f.flags |= kMinus;
        f.width = static_cast<int>(-v);
      } else {
        f.width = static_cast<int>(v);
      }
    }
    if (d.precisionStar) {
      if (!StarValue(&v) || v > kMaxField)
        ok = false;
      else
        f.precision = v < 0 ? -1 : static_cast<int>(v);
    }
    const FormatArg* arg = Next();  // %n consumes its argument too, keeping the rest in step
    if (!ok || !arg || d.conv == Conv::Count) return false;
    switch (d.conv) {
      case Conv::Signed:
      case Conv::Unsigned:
        return EmitInteger(d, f, *arg);
      case Conv::Floating:
        return EmitFloating(d, f, *arg);
      case Conv::Char:
        return EmitChar(d, f, *arg);
      case Conv::String:
        return EmitString(d, f, *arg);
      case Conv::Pointer:
        return EmitPointer(f, *arg);
      default:
        return false;
    }
  }

  // Spaces (or `fill`) to reach the field width, on the side the '-' flag says.
  void Pad(std::size_t start, const Field& f, Ch fill = ' ') {
    const std::size_t len = m_out.size() - start;
    // Width -1 (none) must be tested before the cast, which would turn it into a huge unsigned
    // number. The width counts output units: UTF-16 units for CString, bytes for CStringA.
    if (f.width < 0 || static_cast<std::size_t>(f.width) <= len) return;
    const std::size_t n = static_cast<std::size_t>(f.width) - len;
    if (f.flags & kMinus)
      m_out.Fill(' ', n);
    else
      m_out.InsertFill(start, fill, n);
  }

  // [prefix][zeros][body] padded to the width; '0' pads after the sign or base prefix.
  void EmitNumber(const Field& f, std::string_view prefix, std::size_t zeros, std::string_view body,
                  bool zeroPadAllowed) {
    const std::size_t total = prefix.size() + zeros + body.size();
    // Zero padding is turned into extra digits here, so it lands between the sign and the number,
    // and Pad then finds nothing left to add. "%+06d" with 42 has prefix "+" and body "42", total
    // 3, so three zeros give "+00042". With '-' the '0' flag is ignored and Pad adds spaces on the
    // right.
    if (zeroPadAllowed && (f.flags & kZero) && !(f.flags & kMinus) && f.width > 0 &&
        static_cast<std::size_t>(f.width) > total) {
      zeros += static_cast<std::size_t>(f.width) - total;
    }
    const std::size_t start = m_out.size();
    m_out.AppendAscii(prefix.data(), prefix.size());
    m_out.Fill('0', zeros);
    m_out.AppendAscii(body.data(), body.size());
    Pad(start, f);
  }

  // '+' wins over the space flag, and a minus sign over both.
  static std::string_view SignOf(bool negative, unsigned flags) {
    if (negative) return "-";
    if (flags & kPlus) return "+";
    if (flags & kSpace) return " ";
    return {};
  }

  // Cuts the 64-bit pattern to the directive's size, splits it into sign and magnitude, and passes
  // digits, precision zeros and prefix to EmitNumber. The size comes from the format, not from the
  // argument: a 64-bit value under %d loses its upper half.
  bool EmitInteger(const Directive<Ch>& d, const Field& f, const FormatArg& a) {
    std::uint64_t bits = 0;
    if (!IntegerBits(a, &bits)) return false;
    const unsigned bytes = IntegerBytes(d.size);
    bool negative = false;
    // Eight bytes need their own branch, as a shift by 64 is undefined. For %hd with 65535 the
    // mask is 0xFFFF, the top bit is set, and 0x10000 - 0xFFFF gives the magnitude 1, printed as
    // "-1".
    if (bytes < 8) {
      const std::uint64_t mask = (std::uint64_t{1} << (bytes * 8)) - 1;
      bits &= mask;
      if (d.conv == Conv::Signed && (bits >> (bytes * 8 - 1)) != 0) {
        negative = true;
        bits = mask + 1 - bits;
      }
    } else if (d.conv == Conv::Signed && static_cast<std::int64_t>(bits) < 0) {
      negative = true;
      // Negating as unsigned also works for INT64_MIN, whose magnitude 2^63 does not fit a signed
      // 64-bit integer.
      bits = 0 - bits;
    }

    unsigned base = 10;
    const char* digitSet = "0123456789abcdef";
    if (d.letter == 'o') base = 8;
    if (d.letter == 'x' || d.letter == 'X') base = 16;
    if (d.letter == 'X') digitSet = "0123456789ABCDEF";

    // Digits are written from the back. The longest case, 64 bits in octal, takes 22 digits; zeros
    // asked for by the precision are not stored here but passed on as a count.
    char buf[24];
    char* end = buf + sizeof buf;
    char* p = end;
    for (std::uint64_t v = bits; v != 0; v /= base) *--p = digitSet[v % base];
    if (bits == 0 && f.precision != 0) *--p = '0';  // an explicit precision 0 prints no digit for 0
    const auto ndigits = static_cast<std::size_t>(end - p);

    std::size_t zeros = 0;
    if (f.precision > 0 && static_cast<std::size_t>(f.precision) > ndigits) {
      zeros = static_cast<std::size_t>(f.precision) - ndigits;
    }
    std::string_view prefix;
    if (d.conv == Conv::Signed) {
      prefix = SignOf(negative, f.flags);
    } else if (f.flags & kHash) {
      // '#' makes an octal number start with 0 unless it does already: 8 gives "010", while 0
      // stays "0". With value 0 and precision 0 there are no digits and p equals end, so ndigits
      // is tested before *p is read.
      if (base == 8 && zeros == 0 && (ndigits == 0 || *p != '0')) zeros = 1;
      if (base == 16 && bits != 0) prefix = d.letter == 'X' ? "0X" : "0x";
    }
    // A precision switches the '0' flag off, as in C: "%08.3d" with 5 gives "005" behind five
    // spaces.
    EmitNumber(f, prefix, zeros, std::string_view(p, ndigits), f.precision < 0);
    return true;
  }

  bool EmitFloating(const Directive<Ch>& d, const Field& f, const FormatArg& a) {
    double v = 0;
    std::uint64_t bits = 0;
    if (a.kind() == FormatArg::Kind::Floating) {
      v = a.floatingValue();
    } else if (a.kind() == FormatArg::Kind::Signed) {
      v = static_cast<double>(a.signedValue());
    } else if (IntegerBits(a, &bits)) {
      v = static_cast<double>(bits);
    } else {
      return false;
    }
    const bool upper = d.letter == 'F' || d.letter == 'E' || d.letter == 'G' || d.letter == 'A';
    if (!std::isfinite(v)) {
      const bool nan = std::isnan(v);
      std::string_view body = nan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
      // Infinity and NaN are padded with spaces even under the '0' flag, and NaN gets no minus
      // sign whatever its sign bit says.
      EmitNumber(f, SignOf(!nan && std::signbit(v), f.flags), 0, body, false);
      return true;
    }
    const char lower = static_cast<char>(d.letter | 0x20);
    const int precision = f.precision;
    // The largest double has 309 digits before the point, so 360 leaves room for the point, an
    // exponent and the default 6 decimals; an explicit precision is added on top. Up to precision
    // 152 the stack array is large enough.
    const std::size_t cap = 360 + static_cast<std::size_t>(std::max(precision, 0));
    char local[512];
    std::unique_ptr<char[]> heap;
    char* buf = local;
    if (cap > sizeof local) {
      heap = std::make_unique_for_overwrite<char[]>(cap);
      buf = heap.get();
    }
    // The body is made from the absolute value and the sign is passed as a prefix, so that zeros
    // can be inserted after it. signbit also sees a negative zero, which prints as "-0.000000"
    // with %f.
    const std::size_t len = FloatingBody(buf, cap, std::fabs(v), lower, precision, (f.flags & kHash) != 0);
    if (upper) {
      for (std::size_t i = 0; i < len; ++i) {
        if (buf[i] >= 'a' && buf[i] <= 'z') buf[i] = static_cast<char>(buf[i] - 'a' + 'A');
      }
    }
    std::string_view prefix = SignOf(std::signbit(v), f.flags);
    char prefixBuf[3];
    if (lower == 'a') {
      std::size_t n = 0;
      for (char c : prefix) prefixBuf[n++] = c;
      // std::to_chars writes hexadecimal digits without "0x". The marker joins the sign in the
      // prefix, so zero padding goes behind both.
      prefixBuf[n++] = '0';
      prefixBuf[n++] = upper ? 'X' : 'x';
      prefix = std::string_view(prefixBuf, n);
    }
    EmitNumber(f, prefix, 0, std::string_view(buf, len), true);
    return true;
  }

  // The digits of finite v >= 0 for conversion f/e/g/a; returns the length written to buf.
  static std::size_t FloatingBody(char* buf, std::size_t cap, double v, char conv, int precision, bool hash) {
    char* const end = buf + cap;
    std::to_chars_result r{buf, std::errc{}};
    switch (conv) {
      case 'f':
        r = std::to_chars(buf, end, v, std::chars_format::fixed, precision < 0 ? 6 : precision);
        break;
      case 'e':
        r = std::to_chars(buf, end, v, std::chars_format::scientific, precision < 0 ? 6 : precision);
        break;
      case 'a':
        // The Windows run time prints 13 hexadecimal digits by default (all of a double).
        r = std::to_chars(buf, end, v, std::chars_format::hex, precision < 0 ? 13 : precision);
        break;
      default:
        return GeneralBody(buf, cap, v, precision, hash);
    }
    if (r.ec != std::errc{}) return 0;
    auto len = static_cast<std::size_t>(r.ptr - buf);
    // With precision 0 no point was written, so '#' has to add it. In e and a form one digit
    // stands before the exponent, hence position 1; in f form the point goes at the end.
    if (hash && precision == 0 && conv != 'f') {
      len = InsertPoint(buf, len, 1);  // "1e+05" -> "1.e+05"
    } else if (hash && precision == 0) {
      buf[len++] = '.';
    }
    return len;
  }

  // %g: scientific when the exponent X < -4 or X >= P, else fixed with P - 1 - X decimals;
  // trailing zeros dropped unless '#'.
  static std::size_t GeneralBody(char* buf, std::size_t cap, double v, int precision, bool hash) {
    // Precision 0 counts as 1 for %g, since at least one significant digit is needed.
    const int p = precision < 0 ? 6 : (precision == 0 ? 1 : precision);
    char* const end = buf + cap;
    // The exponent is read from the rounded scientific form, because rounding can raise it: with 6
    // digits 999999.7 becomes 1.00000e+06, so X is 6 and the scientific form is kept. 0.5 becomes
    // 5.00000e-01, X is -1, and it is written again as fixed with 6 decimals.
    auto r = std::to_chars(buf, end, v, std::chars_format::scientific, p - 1);
    if (r.ec != std::errc{}) return 0;
    auto len = static_cast<std::size_t>(r.ptr - buf);
    const char* e = std::find(buf, buf + len, 'e');
    int x = 0;
    // e + 2 skips the 'e' and the exponent's sign, which std::to_chars always writes.
    for (const char* q = e + 2; q < buf + len; ++q) x = x * 10 + (*q - '0');
    if (e[1] == '-') x = -x;
    if (x >= -4 && x < p) {
      r = std::to_chars(buf, end, v, std::chars_format::fixed, p - 1 - x);
      if (r.ec != std::errc{}) return 0;
      len = static_cast<std::size_t>(r.ptr - buf);
    }
    const std::size_t mantissa = static_cast<std::size_t>(std::find(buf, buf + len, 'e') - buf);
    const bool hasPoint = std::find(buf, buf + mantissa, '.') != buf + mantissa;
    if (hash) return hasPoint ? len : InsertPoint(buf, len, mantissa);
    // Without a point the zeros are part of the number: 100000 must not shrink to 1.
    if (!hasPoint) return len;
    // Drops trailing zeros, then a point left bare, and closes the gap before the exponent:
    // "1.00000e+06" becomes "1e+06". The loop needs no lower limit, as it stops at the point at
    // the latest.
    std::size_t keep = mantissa;
    while (buf[keep - 1] == '0') --keep;
    if (buf[keep - 1] == '.') --keep;
    std::memmove(buf + keep, buf + mantissa, len - mantissa);
    return len - (mantissa - keep);
  }

  // Needs one spare byte behind len; the capacity computed in EmitFloating includes it.
  static std::size_t InsertPoint(char* buf, std::size_t len, std::size_t at) {
    std::memmove(buf + at + 1, buf + at, len - at);
    buf[at] = '.';
    return len + 1;
  }

  // Writes one character; a precision has no effect. The value is cut to 16 or 8 bits as WantsWide
  // decides, and converted through the ANSI code page when that is not the engine's own width. A
  // value of 0 adds a NUL unit, which counts towards the length of the result.
  bool EmitChar(const Directive<Ch>& d, const Field& f, const FormatArg& a) {
    std::uint64_t bits = 0;
    if (!IsIntegerKind(a) || !IntegerBits(a, &bits)) return false;
    const std::size_t start = m_out.size();
    if (WantsWide(d)) {
      const auto unit = static_cast<char16_t>(bits);
      if constexpr (std::is_same_v<Ch, char16_t>)
        m_out.Push(unit);
      else
        AppendConverted(m_out, &unit, 1);
    } else {
      const auto byte = static_cast<char>(bits);
      if constexpr (std::is_same_v<Ch, char>)
        m_out.Push(byte);
      else
        AppendConverted(m_out, &byte, 1);
    }
    Pad(start, f, PadFill(f));
    return true;
  }

  // The Windows run time pads text with '0' too when asked.
  static Ch PadFill(const Field& f) { return (f.flags & kZero) && !(f.flags & kMinus) ? Ch('0') : Ch(' '); }

  // The directive is not needed: whether the text is wide or 8-bit is known from the argument, so
  // %s and %S print the same FormatArg alike.
  bool EmitString(const Directive<Ch>&, const Field& f, const FormatArg& a) {
    const std::size_t start = m_out.size();
    if (!AppendText(m_out, a, f.precision)) return false;
    Pad(start, f, PadFill(f));
    return true;
  }

  // Prints 16 upper-case hexadecimal digits without "0x", whatever the pointer size of the build;
  // a null string gives 16 zeros. Text is accepted when it was passed as a pointer, since other
  // text arguments have no address the caller asked to see. Precision and the '0' flag are
  // ignored.
  bool EmitPointer(const Field& f, const FormatArg& a) {
    std::uintptr_t v = 0;
    switch (a.kind()) {
      case FormatArg::Kind::Pointer:
        v = reinterpret_cast<std::uintptr_t>(a.pointerValue());
        break;
      case FormatArg::Kind::NullString:
        break;
      case FormatArg::Kind::WideString:
        if (!a.isFromPointer()) return false;
        v = reinterpret_cast<std::uintptr_t>(a.wideData());
        break;
      case FormatArg::Kind::NarrowString:
        if (!a.isFromPointer()) return false;
        v = reinterpret_cast<std::uintptr_t>(a.narrowData());
        break;
      default:
        return false;
    }
    char digits[16];
    auto bits = static_cast<std::uint64_t>(v);
    for (int i = 15; i >= 0; --i, bits >>= 4) digits[i] = "0123456789ABCDEF"[bits & 15];
    EmitNumber(f, {}, 0, std::string_view(digits, 16), false);
    return true;
  }

 public:
  // The text of `a` (any width) in this engine's width, at most `precision` units (-1: all).
  // False when `a` is no text.
  static bool AppendText(OutBuffer<Ch>& out, const FormatArg& a, int precision) {
    const std::size_t max = precision < 0 ? FormatArg::kUnbounded : static_cast<std::size_t>(precision);
    const bool wideArg = a.kind() == FormatArg::Kind::WideString;
    switch (a.kind()) {
      case FormatArg::Kind::NullString:
        // The precision applies to the placeholder too: "%.3s" with a null string prints "(nu".
        out.AppendAscii("(null)", std::min<std::size_t>(6, max));
        return true;
      case FormatArg::Kind::WideString:
      case FormatArg::Kind::NarrowString:
        break;
      default:
        return false;
    }
    if (wideArg == std::is_same_v<Ch, char16_t>) {
      // Same width: copy, never looking past the precision.
      const Ch* s = wideArg ? reinterpret_cast<const Ch*>(a.wideData()) : reinterpret_cast<const Ch*>(a.narrowData());
      // A counted argument carries its own length and may contain NULs. Otherwise the scan stops
      // at the NUL or at the smaller of bound and precision, so "%.4s" works on four units with no
      // terminator behind them.
      const std::size_t n =
          a.isCounted() ? std::min(a.lengthOrBound(), max) : BoundedLength(s, std::min(a.lengthOrBound(), max));
      out.Append(s, n);
      return true;
    }
    const std::size_t start = out.size();
    if constexpr (std::is_same_v<Ch, char16_t>) {
      const char* s = a.narrowData();
      // The precision counts units of the output, and how many input units those take is not known
      // beforehand. So the whole text is converted first and then cut back, in the 8-bit case on a
      // character boundary through AnsiPrefix.
      AppendConverted(out, s, a.isCounted() ? a.lengthOrBound() : BoundedLength(s, a.lengthOrBound()));
      if (out.size() - start > max) out.Truncate(start + max);
    } else {
      const char16_t* s = a.wideData();
      AppendConverted(out, s, a.isCounted() ? a.lengthOrBound() : BoundedLength(s, a.lengthOrBound()));
      const std::size_t n = out.size() - start;
      if (n > max) out.Truncate(start + AnsiPrefix(out.data() + start, n, max));
    }
    return true;
  }

 private:
  OutBuffer<Ch>& m_out;
  std::span<const FormatArg> m_args;
  std::size_t m_next = 0;
};

// `%1`..`%9` and `%%`; everything else is copied.
template <class Ch>
bool RunMessage(OutBuffer<Ch>& out, const Ch* fmt, std::span<const FormatArg> args) {
  bool ok = true;
  const Ch* p = fmt;
  while (*p) {
    const Ch* literal = p;
    while (*p && *p != '%') ++p;
    out.Append(literal, static_cast<std::size_t>(p - literal));
    if (!*p) break;
    // Reading p[1] is valid because p is at a '%', so at worst p[1] is the NUL. A '%' at the very
    // end goes to the last branch, which copies it and steps onto the NUL.
    const Ch c = p[1];
    if (c == '%') {
      out.Push('%');
      p += 2;
    } else if (c >= '1' && c <= '9') {
      const auto index = static_cast<std::size_t>(c - '1');
      if (index >= args.size() || !Engine<Ch>::AppendText(out, args[index], -1)) ok = false;
      p += 2;
    } else {
      out.Push('%');
      ++p;
    }
  }
  return ok;
}

// ----------------------------------------------------------------------------------------------
// C varargs: the arguments the format names, read in order with the types the format implies.

template <class Ch>
void CollectVarArgs(const Ch* fmt, va_list ap, std::vector<FormatArg>* args) {
  // Walks the format with the same parser as Engine::Run, so both agree on which directives take
  // arguments. The types read follow from the format alone, so the caller must pass arguments that
  // match it. ap cannot be used after this call except to end it.
  for (const Ch* p = fmt; *p;) {
    if (*p != '%') {
      ++p;
      continue;
    }
    const Directive<Ch> d = ParseDirective(p);
    p = d.end;
    // Emit takes no argument for these two, not even for their stars, so none may be read here.
    if (d.conv == Conv::Unknown || d.conv == Conv::Percent) continue;
    if (d.widthStar) args->push_back(FormatArg::Signed(va_arg(ap, int), sizeof(int)));
    if (d.precisionStar) args->push_back(FormatArg::Signed(va_arg(ap, int), sizeof(int)));
    switch (d.conv) {
      case Conv::Signed:
      case Conv::Unsigned:
        switch (IntegerBytes(d.size)) {
          case 8:
            // Unsigned directives are stored as signed too; EmitInteger restores the value by
            // masking. For %u with 4294967295 the int read is -1, its 64-bit pattern is all ones,
            // and the 32-bit mask gives 4294967295 again.
            args->push_back(FormatArg::Signed(va_arg(ap, long long), 8));
            break;
          default:
            // Reached for these sizes when pointers have 4 bytes; with 8-byte pointers they take
            // the case above.
            if (d.size == Size::PtrSize || d.size == Size::SizeT || d.size == Size::PtrDiff) {
              args->push_back(FormatArg::Signed(va_arg(ap, std::intptr_t), sizeof(std::intptr_t)));
            } else {
              args->push_back(FormatArg::Signed(va_arg(ap, int), sizeof(int)));  // h and hh arrive promoted
            }
            break;
        }
        break;
      case Conv::Char:
        args->push_back(FormatArg::Signed(va_arg(ap, int), sizeof(int)));
        break;
      case Conv::String:
        // Here the directive's letter and size do decide, because a bare vararg pointer does not
        // tell its character width.
        if (WantsWide(d))
          args->push_back(FormatArg::WideZ(va_arg(ap, const char16_t*)));
        else
          args->push_back(FormatArg::NarrowZ(va_arg(ap, const char*)));
        break;
      // `L` too: a caller of an exported C entry point passes a double (Windows' long double).
      case Conv::Floating:
        args->push_back(FormatArg::Floating(va_arg(ap, double)));
        break;
      case Conv::Pointer:
      case Conv::Count:
        args->push_back(FormatArg::Pointer(va_arg(ap, const void*)));
        break;
      default:
        break;
    }
  }
}

// ----------------------------------------------------------------------------------------------
// Reporting and the CString bindings.

void ReportMismatch(const char16_t* fmt) {
  // In strict mode the exception leaves before Assign or AppendTo runs, so the caller's string
  // keeps its old value.
  if (g_strict.load(std::memory_order_relaxed)) throw CInvalidArgException();
  static constexpr char16_t kPrefix[] = u"Format mismatch: ";
  OutBuffer<char16_t> msg;
  msg.Append(kPrefix, sizeof kPrefix / sizeof kPrefix[0] - 1);
  if (fmt)
    msg.Append(fmt, BoundedLength(fmt, FormatArg::kUnbounded));
  else
    msg.AppendAscii("(null)", 6);
  msg.Push(u'\n');
  // OutBuffer does not terminate its text, while AfxOutputDebugString is given just a pointer; the
  // NUL has to be added by hand.
  msg.Push(u'\0');
  AfxOutputDebugString(msg.data());
}

void ReportMismatch(const char* fmt) {
  if (g_strict.load(std::memory_order_relaxed)) throw CInvalidArgException();
  // Converts the format for the message and leaves the output to the wide overload, which tests
  // the strict flag again.
  OutBuffer<char16_t> wide;
  if (fmt)
    AppendConverted(wide, fmt, std::strlen(fmt));
  else
    wide.AppendAscii("(null)", 6);
  wide.Push(u'\0');
  ReportMismatch(wide.data());
}

template <class Ch>
void Produce(OutBuffer<Ch>& buf, const Ch* fmt, std::span<const FormatArg> args) {
  // A null format is reported as a mismatch and formats as empty text. Otherwise buf keeps what
  // was produced around the failed directives.
  if (!fmt || !Engine<Ch>(buf, args).Run(fmt)) ReportMismatch(fmt);
}

template <class Ch>
void ProduceMessage(OutBuffer<Ch>& buf, const Ch* fmt, std::span<const FormatArg> args) {
  if (!fmt || !RunMessage(buf, fmt, args)) ReportMismatch(fmt);
}

template <class Ch>
void ProduceV(OutBuffer<Ch>& buf, const Ch* fmt, va_list ap) {
  std::vector<FormatArg> args;
  // With a null format no argument is read; Produce reports it.
  if (fmt) {
    args.reserve(16);
    CollectVarArgs(fmt, ap, &args);
  }
  Produce(buf, fmt, args);
}

template <class S, class Ch>
void Assign(S& out, const OutBuffer<Ch>& buf) {
  // The length is passed along, so NUL units inside the result do not mark its end.
  out.SetString(buf.data(), static_cast<int>(buf.size()));
}

template <class S, class Ch>
void AppendTo(S& out, const OutBuffer<Ch>& buf) {
  out.Append(buf.data(), static_cast<int>(buf.size()));
}

}  // namespace

void FormatTo(CString& out, const char16_t* fmt, std::span<const FormatArg> args) {
  // The text is built in a buffer of its own and assigned last, so an argument may point into
  // `out` itself, and an exception while formatting leaves `out` as it was. The other functions of
  // this group work the same way.
  OutBuffer<char16_t> buf;
  Produce(buf, fmt, args);
  Assign(out, buf);
}

void AppendFormatTo(CString& out, const char16_t* fmt, std::span<const FormatArg> args) {
  OutBuffer<char16_t> buf;
  Produce(buf, fmt, args);
  AppendTo(out, buf);
}

void FormatTo(CStringA& out, const char* fmt, std::span<const FormatArg> args) {
  OutBuffer<char> buf;
  Produce(buf, fmt, args);
  Assign(out, buf);
}

void AppendFormatTo(CStringA& out, const char* fmt, std::span<const FormatArg> args) {
  OutBuffer<char> buf;
  Produce(buf, fmt, args);
  AppendTo(out, buf);
}

namespace {

// Formats from a copy of `args`, so the caller's list stays usable; the copy is ended on every path.
template <class Ch, class Str>
void FormatVInto(Str& out, const Ch* fmt, va_list args) {
  OutBuffer<Ch> buf;
  va_list ap;
  // Reading the arguments uses up the list it works on. va_end must run for the copy even when
  // formatting throws, which strict mode and a lack of memory can cause; hence the catch that ends
  // it and rethrows.
  va_copy(ap, args);
  try {
    ProduceV(buf, fmt, ap);
  } catch (...) {
    va_end(ap);
    throw;
  }
  va_end(ap);
  Assign(out, buf);
}

}  // namespace

void FormatVTo(CString& out, const char16_t* fmt, va_list args) { FormatVInto(out, fmt, args); }

void FormatVTo(CStringA& out, const char* fmt, va_list args) { FormatVInto(out, fmt, args); }

void FormatMessageTo(CString& out, const char16_t* fmt, std::span<const FormatArg> args) {
  OutBuffer<char16_t> buf;
  ProduceMessage(buf, fmt, args);
  Assign(out, buf);
}

void FormatMessageTo(CStringA& out, const char* fmt, std::span<const FormatArg> args) {
  OutBuffer<char> buf;
  ProduceMessage(buf, fmt, args);
  Assign(out, buf);
}

}  // namespace afx

// Returns the previous setting, so a caller can restore it afterwards. The setting applies to all
// threads.
bool AfxSetFormatStrict(bool strict) { return afx::g_strict.exchange(strict); }

bool AfxIsFormatStrict() { return afx::g_strict.load(); }

// Loads the format from the string resource idFmt and puts s1 in place of %1. If the resource
// cannot be loaded, `out` becomes empty and no mismatch is reported, even in strict mode. A %2 in
// the text is a mismatch here, as there is just one argument.
void AfxFormatString1(CString& out, UINT idFmt, const char16_t* s1) {
  CString fmt;
  if (!fmt.LoadString(idFmt)) {
    out.Empty();
    return;
  }
  afx::FormatMessageTo(out, fmt.GetString(), afx::MakeFormatArgs(s1));
}

// As AfxFormatString1 with s1 for %1 and s2 for %2. The placeholders may appear in either order,
// which lets a translated text swap them, and one that is absent from the text is no mismatch.
void AfxFormatString2(CString& out, UINT idFmt, const char16_t* s1, const char16_t* s2) {
  CString fmt;
  if (!fmt.LoadString(idFmt)) {
    out.Empty();
    return;
  }
  afx::FormatMessageTo(out, fmt.GetString(), afx::MakeFormatArgs(s1, s2));
}
