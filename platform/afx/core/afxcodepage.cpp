// Code-page conversions: argument checks, the buffer-size protocol, UTF-8 and the double-byte
// structure are handled here, so that the Windows and iconv back ends give identical results.
#include "afx/core/afxcodepage.h"

#include "afx/core/afxcodepage_p.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace afx {
namespace {

using cpimpl::kFailed;
using cpimpl::kInvalid;
using cpimpl::kTooSmall;

constexpr UINT kDefaultNativeAcp = 936;

// MB_PRECOMPOSED, MB_COMPOSITE and MB_USEGLYPHCHARS are accepted and have no effect: no code page
// we convert has composed forms to choose between.
constexpr DWORD kMbAccepted = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
// WC_ERR_INVALID_CHARS is meaningful only for UTF-8 (as on Windows); the other flags are accepted
// for the other pages and change nothing, since we never fit characters to look-alikes.
constexpr DWORD kWcAccepted = WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS;

constexpr char16_t kReplacement = 0xFFFD;

// ---- Byte structure of double-byte code pages -------------------------------------------------

enum : uint8_t { kLead = 1, kTrail = 2 };
using ByteClasses = std::array<uint8_t, 256>;

struct ByteRange {
  unsigned lo, hi;
};

constexpr ByteClasses MakeClasses(std::initializer_list<ByteRange> lead, std::initializer_list<ByteRange> trail) {
  ByteClasses c{};
  for (ByteRange r : lead)
    for (unsigned b = r.lo; b <= r.hi; ++b) c[b] |= kLead;
  for (ByteRange r : trail)
    for (unsigned b = r.lo; b <= r.hi; ++b) c[b] |= kTrail;
  return c;
}

constexpr ByteClasses kCp932 = MakeClasses({{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}});
constexpr ByteClasses kCp936 = MakeClasses({{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}});
constexpr ByteClasses kCp949 = MakeClasses({{0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}});
constexpr ByteClasses kCp950 = MakeClasses({{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}});
// Johab: Hangul leads 0x84-0xD3 take trails 0x41-0x7E/0x81-0xFE, symbol and Hanja leads take
// 0x31-0x7E/0x91-0xFE; the union of the trail ranges is enough to find character boundaries.
constexpr ByteClasses kCp1361 = MakeClasses({{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}, {{0x31, 0x7E}, {0x81, 0xFE}});
constexpr ByteClasses kSingleByte{};

const ByteClasses* KnownClasses(UINT cp) {
  switch (cp) {
    case 932:
      return &kCp932;
    case 936:
      return &kCp936;
    case 949:
      return &kCp949;
    case 950:
      return &kCp950;
    case 1361:
      return &kCp1361;
    case 437:
    case 850:
    case 874:
    case 10000:
    case 20127:
    case CP_UTF8:
      return &kSingleByte;
    default:
      break;
  }
  if ((cp >= 1250 && cp <= 1258) || (cp >= 28591 && cp <= 28599)) return &kSingleByte;
  return nullptr;
}

// Byte classes of a resolved code page; pages our tables lack (Windows only) ask the system.
class Structure {
 public:
  explicit Structure(UINT cp) : classes_(KnownClasses(cp)) {
    if (classes_) return;
    own_ = {};
    for (unsigned b = 0x80; b <= 0xFF; ++b)
      if (cpimpl::SystemIsLeadByte(cp, static_cast<BYTE>(b))) own_[b] = kLead;
    for (unsigned b = 1; b <= 0xFF; ++b) own_[b] |= kTrail;
    classes_ = &own_;
  }
  Structure(const Structure&) = delete;
  Structure& operator=(const Structure&) = delete;

  bool IsLead(unsigned char b) const { return ((*classes_)[b] & kLead) != 0; }
  bool IsTrail(unsigned char b) const { return ((*classes_)[b] & kTrail) != 0; }

  // Length of the character at s[i]: 1, 2, or 0 for a lead byte without a valid trail byte.
  int UnitLength(const unsigned char* s, int i, int n) const {
    if (!IsLead(s[i])) return 1;
    return (i + 1 < n && IsTrail(s[i + 1])) ? 2 : 0;
  }

  bool WellFormed(const unsigned char* s, int n) const {
    for (int i = 0; i < n;) {
      const int len = UnitLength(s, i, n);
      if (len == 0) return false;
      i += len;
    }
    return true;
  }

 private:
  const ByteClasses* classes_;
  ByteClasses own_;
};

// ---- Output with the buffer-size protocol -----------------------------------------------------

// Counts every unit and stores it while it fits; `dst` null or capacity 0 only counts.
template <class T>
class Sink {
 public:
  Sink(T* dst, int capacity) : dst_(capacity > 0 ? dst : nullptr), capacity_(capacity) {}

  void Put(T v) {
    if (dst_ && count_ < capacity_) dst_[count_] = v;
    ++count_;
  }
  void Put(const T* v, int n) {
    for (int i = 0; i < n; ++i) Put(v[i]);
  }
  // The protocol's result: the size (query) or the count written; 0 when it did not fit.
  int Result() const {
    if (count_ > INT_MAX) return 0;
    if (dst_ && count_ > capacity_) return 0;
    return static_cast<int>(count_);
  }
  bool Overflowed() const { return dst_ && count_ > capacity_; }

 private:
  T* dst_;
  int64_t capacity_;
  int64_t count_ = 0;
};

// ---- UTF-8, converted by our own code on both builds ------------------------------------------

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one well-formed sequence at s[i] (RFC 3629: no overlongs, no surrogates, nothing above
// U+10FFFF); returns its length, or 0 when the byte at s[i] starts no complete valid sequence.
int DecodeUtf8Char(const unsigned char* s, int i, int n, uint32_t* cp) {
  const unsigned char b = s[i];
  int len;
  unsigned char lo = 0x80, hi = 0xBF;  // valid range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (n - i < len) return 0;
  if (s[i + 1] < lo || s[i + 1] > hi) return 0;
  for (int k = 2; k < len; ++k)
    if (!IsContinuation(s[i + k])) return 0;
  uint32_t v = b & (0x7F >> len);
  for (int k = 1; k < len; ++k) v = (v << 6) | (s[i + k] & 0x3F);
  *cp = v;
  return len;
}

int DecodeUtf8(const unsigned char* s, int n, bool strict, char16_t* dst, int dstLen) {
  Sink<char16_t> out(dst, dstLen);
  for (int i = 0; i < n;) {
    if (s[i] < 0x80) {
      out.Put(s[i++]);
      continue;
    }
    uint32_t cp = 0;
    const int len = DecodeUtf8Char(s, i, n, &cp);
    if (len == 0) {
      if (strict) return 0;
      out.Put(kReplacement);  // one per invalid byte; the next byte is looked at afresh
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.Put(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.Put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.Put(static_cast<char16_t>(cp));
    }
    i += len;
    if (out.Overflowed()) return 0;
  }
  return out.Result();
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int EncodeUtf8(const char16_t* s, int n, bool strict, char* dst, int dstLen) {
  Sink<char> out(dst, dstLen);
  for (int i = 0; i < n; ++i) {
    uint32_t cp = s[i];
    if (IsHighSurrogate(s[i]) && i + 1 < n && IsLowSurrogate(s[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(s[i]) || IsLowSurrogate(s[i])) {
      if (strict) return 0;
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.Put(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.Put(static_cast<char>(0xC0 | (cp >> 6)));
      out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.Put(static_cast<char>(0xE0 | (cp >> 12)));
      out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.Put(static_cast<char>(0xF0 | (cp >> 18)));
      out.Put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    if (out.Overflowed()) return 0;
  }
  return out.Result();
}

// ---- Other code pages through the back end ----------------------------------------------------

// The whole input goes to the back end in one strict call when it is well formed; only when that
// fails is it converted character by character, so that each invalid byte and each unmapped
// character gets the same replacement whatever the back end would have done with it.
int DecodeCodePage(UINT cp, const unsigned char* s, int n, bool strict, char16_t* dst, int dstLen) {
  const Structure structure(cp);
  const char* src = reinterpret_cast<const char*>(s);
  const bool query = dst == nullptr || dstLen == 0;
  if (structure.WellFormed(s, n)) {
    const int r = cpimpl::DecodeStrict(cp, src, n, query ? nullptr : dst, query ? 0 : dstLen);
    if (r >= 0) return r;
    if (r != kInvalid) return 0;  // too small, or the code page cannot be converted
  }
  if (strict) return 0;

  Sink<char16_t> out(dst, dstLen);
  for (int i = 0; i < n;) {
    const int len = structure.UnitLength(s, i, n);
    char16_t wide[4];
    const int r = len == 0 ? kInvalid : cpimpl::DecodeStrict(cp, src + i, len, wide, 4);
    if (r == kFailed || r == kTooSmall) return 0;
    if (r > 0)
      out.Put(wide, r);
    else
      out.Put(u'?');  // a lone lead byte, an unmapped byte, or an unmapped pair
    i += len == 0 ? 1 : len;
    if (out.Overflowed()) return 0;
  }
  return out.Result();
}

int EncodeCodePage(UINT cp, const char16_t* s, int n, char* dst, int dstLen, const char* defChar, BOOL* usedDefault) {
  const bool query = dst == nullptr || dstLen == 0;
  const int r = cpimpl::EncodeStrict(cp, s, n, query ? nullptr : dst, query ? 0 : dstLen);
  if (r >= 0) {
    if (usedDefault) *usedDefault = FALSE;
    return r;
  }
  if (r != kInvalid) return 0;

  // The default character is one byte, or a lead and a trail byte in a double-byte page.
  const Structure structure(cp);
  const char* fill = defChar ? defChar : "?";
  const int fillLen = (structure.IsLead(static_cast<unsigned char>(fill[0])) && fill[1] != '\0') ? 2 : 1;

  Sink<char> out(dst, dstLen);
  bool used = false;
  for (int i = 0; i < n;) {
    const int len = (IsHighSurrogate(s[i]) && i + 1 < n && IsLowSurrogate(s[i + 1])) ? 2 : 1;
    const bool loneSurrogate = len == 1 && (IsHighSurrogate(s[i]) || IsLowSurrogate(s[i]));
    char bytes[16];
    const int c = loneSurrogate ? kInvalid : cpimpl::EncodeStrict(cp, s + i, len, bytes, 16);
    if (c == kFailed || c == kTooSmall) return 0;
    if (c > 0) {
      out.Put(bytes, c);
    } else {
      // One default character per UTF-16 code unit, as the system converts unit by unit.
      for (int k = 0; k < len; ++k) out.Put(fill, fillLen);
      used = true;
    }
    i += len;
    if (out.Overflowed()) return 0;
  }
  const int result = out.Result();
  if (result > 0 && usedDefault) *usedDefault = used ? TRUE : FALSE;
  return result;
}

size_t Length16(const char16_t* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// srcLen -1 takes the text through its terminating NUL; 0 and other negatives are errors.
int SourceLength(size_t measured, int srcLen) {
  if (srcLen != -1) return srcLen > 0 ? srcLen : 0;
  return measured < static_cast<size_t>(INT_MAX) ? static_cast<int>(measured) + 1 : 0;
}

std::atomic<UINT> g_nativeAcp{0};

UINT AcpFromEnvironment() {
  const char* text = std::getenv("KV_ANSI_CP");
  if (!text || !*text) return kDefaultNativeAcp;
  char* end = nullptr;
  const unsigned long v = std::strtoul(text, &end, 10);
  if (*end != '\0' || v == 0 || v > 0xFFFF || !cpimpl::SystemIsValidCodePage(static_cast<UINT>(v)))
    return kDefaultNativeAcp;
  return static_cast<UINT>(v);
}

}  // namespace

UINT cpimpl::Resolve(UINT cp) {
  if (cp == CP_ACP) return GetACP();
  if (cp == CP_UTF8) return CP_UTF8;
  return ResolveCodePage(cp);
}

UINT GetACP() {
  UINT system = 0;
  if (cpimpl::SystemAnsiCodePage(&system)) return system;
  if (const UINT chosen = g_nativeAcp.load(std::memory_order_relaxed)) return chosen;
  static const UINT fromEnvironment = AcpFromEnvironment();
  return fromEnvironment;
}

bool SetNativeAnsiCodePage(UINT cp) {
  UINT system = 0;
  if (cpimpl::SystemAnsiCodePage(&system)) return false;
  if (cp != 0 && !cpimpl::SystemIsValidCodePage(cp)) return false;
  g_nativeAcp.store(cp, std::memory_order_relaxed);
  return true;
}

int MultiToWide(UINT cp, DWORD flags, const char* src, int srcLen, char16_t* dst, int dstLen) {
  if (!src || srcLen < -1 || srcLen == 0 || dstLen < 0 || (!dst && dstLen > 0)) return 0;
  if (flags & ~kMbAccepted) return 0;
  const int n = SourceLength(srcLen == -1 ? std::strlen(src) : 0, srcLen);
  if (n == 0) return 0;
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(src);
  const UINT resolved = cpimpl::Resolve(cp);
  if (resolved == CP_UTF8) return DecodeUtf8(bytes, n, strict, dst, dstLen);
  return DecodeCodePage(resolved, bytes, n, strict, dst, dstLen);
}

int WideToMulti(UINT cp, DWORD flags, const char16_t* src, int srcLen, char* dst, int dstLen, const char* defChar,
                BOOL* usedDefault) {
  if (!src || srcLen < -1 || srcLen == 0 || dstLen < 0 || (!dst && dstLen > 0)) return 0;
  const int n = SourceLength(srcLen == -1 ? Length16(src) : 0, srcLen);
  if (n == 0) return 0;
  const UINT resolved = cpimpl::Resolve(cp);
  if (resolved == CP_UTF8) {
    if (defChar || usedDefault || (flags & ~WC_ERR_INVALID_CHARS)) return 0;
    return EncodeUtf8(src, n, (flags & WC_ERR_INVALID_CHARS) != 0, dst, dstLen);
  }
  if (flags & ~kWcAccepted) return 0;
  return EncodeCodePage(resolved, src, n, dst, dstLen, defChar, usedDefault);
}

bool IsLeadByte(UINT cp, BYTE b) {
  const UINT resolved = cpimpl::Resolve(cp);
  if (const ByteClasses* classes = KnownClasses(resolved)) return ((*classes)[b] & kLead) != 0;
  return b >= 0x80 && cpimpl::SystemIsLeadByte(resolved, b);
}

bool IsKanaByte(UINT cp, BYTE b) { return cpimpl::Resolve(cp) == 932 && b >= 0xA1 && b <= 0xDF; }

bool IsValidCodePage(UINT cp) { return cpimpl::SystemIsValidCodePage(cp); }

}  // namespace afx
