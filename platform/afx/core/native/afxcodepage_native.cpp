// Native back end of the code-page layer: glibc iconv converters named after Windows code pages.
#include "afx/core/afxcodepage_p.h"

#include "afx/core/afxcodepage.h"

#include <iconv.h>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace afx::cpimpl {
namespace {

struct PageName {
  UINT cp;
  const char* name;
};

constexpr PageName kPages[] = {
    {936, "CP936"},        {950, "CP950"},        {932, "CP932"},        {949, "CP949"},        {1361, "JOHAB"},
    {874, "CP874"},        {1250, "CP1250"},      {1251, "CP1251"},      {1252, "CP1252"},      {1253, "CP1253"},
    {1254, "CP1254"},      {1255, "CP1255"},      {1256, "CP1256"},      {1257, "CP1257"},      {1258, "CP1258"},
    {437, "CP437"},        {850, "CP850"},        {10000, "MACINTOSH"},  {20127, "ASCII"},      {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"}, {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {65001, "UTF-8"},
};

constexpr UINT kUsAscii = 20127;

const char* IconvName(UINT cp) {
  for (const PageName& p : kPages)
    if (p.cp == cp) return p.name;
  return nullptr;
}

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converters are reused because opening one costs far more than a short conversion, and kept per
// thread because an iconv_t carries state and must not be used by two threads at once.
class ConverterCache {
 public:
  ConverterCache() = default;
  ConverterCache(const ConverterCache&) = delete;
  ConverterCache& operator=(const ConverterCache&) = delete;
  ~ConverterCache() {
    for (Entry& e : entries_)
      if (e.cd != kNoConverter) iconv_close(e.cd);
  }

  // A converter in its initial state, or kNoConverter when iconv has none for the page.
  iconv_t Get(UINT cp, bool toWide) {
    for (Entry& e : entries_) {
      if (e.cd != kNoConverter && e.cp == cp && e.toWide == toWide) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
        return e.cd;
      }
    }
    const char* name = IconvName(cp);
    if (!name) return kNoConverter;
    const iconv_t cd = toWide ? iconv_open(kUtf16, name) : iconv_open(name, kUtf16);
    if (cd == kNoConverter) return kNoConverter;
    Entry& slot = entries_[next_];
    next_ = (next_ + 1) % kSlots;
    if (slot.cd != kNoConverter) iconv_close(slot.cd);
    slot = Entry{cp, toWide, cd};
    return cd;
  }

 private:
  static constexpr int kSlots = 4;
  struct Entry {
    UINT cp = 0;
    bool toWide = false;
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
  };
  Entry entries_[kSlots];
  int next_ = 0;
};

thread_local ConverterCache t_converters;

// Where a conversion writes: the caller's buffer, or scratch space that is counted and reused
// for a size query.
class Output {
 public:
  Output(char* dst, size_t dstBytes)
      : query_(dst == nullptr),
        begin_(query_ ? scratch_ : dst),
        next_(begin_),
        left_(query_ ? sizeof scratch_ : dstBytes) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // iconv's output cursor and the room left behind it.
  char** Next() { return &next_; }
  size_t* Left() { return &left_; }

  // Makes room after E2BIG: only a size query can go on.
  bool Drain() {
    if (!query_) return false;
    counted_ += static_cast<size_t>(next_ - begin_);
    next_ = begin_;
    left_ = sizeof scratch_;
    return true;
  }
  bool Put(const void* bytes, size_t n) {
    if (left_ < n && !Drain()) return false;
    std::memcpy(next_, bytes, n);
    next_ += n;
    left_ -= n;
    return true;
  }
  size_t Total() const { return counted_ + static_cast<size_t>(next_ - begin_); }

 private:
  bool query_;
  char scratch_[512];
  char* begin_;
  char* next_;
  size_t left_;
  size_t counted_ = 0;
};

// What to do with a unit iconv rejected: write a replacement and step over it (0), or fail.
using Fallback = int (*)(UINT cp, char*& in, size_t& inLeft, Output& out);

int NoFallback(UINT, char*&, size_t&, Output&) { return kInvalid; }

// Runs one whole conversion, flushing any character a stateful converter still holds (the
// Hebrew and Vietnamese pages wait for combining marks); the result counts output bytes.
int Run(iconv_t cd, UINT cp, const char* src, size_t srcBytes, char* dst, size_t dstBytes, Fallback fallback) {
  Output o(dst, dstBytes);
  char* in = const_cast<char*>(src);  // iconv's signature; the input is never written
  size_t inLeft = srcBytes;
  for (bool flushed = false; !flushed;) {
    size_t r;
    if (inLeft > 0) {
      r = iconv(cd, &in, &inLeft, o.Next(), o.Left());
    } else {
      r = iconv(cd, nullptr, nullptr, o.Next(), o.Left());
      flushed = r != static_cast<size_t>(-1);
    }
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) {
      if (!o.Drain()) return kTooSmall;
      continue;
    }
    // EINVAL: a sequence cut off at the end; a flush that fails has no unit left to step over.
    if (errno != EILSEQ || inLeft == 0) return kInvalid;
    if (const int status = fallback(cp, in, inLeft, o); status != 0) return status;
  }
  return o.Total() <= static_cast<size_t>(INT_MAX) ? static_cast<int>(o.Total()) : kTooSmall;
}

// Bytes 0x80-0x9F that are neither lead bytes nor characters of the page: Windows maps each to
// the C1 control of the same number and back, where iconv has no mapping; we do as Windows does.
uint32_t FreeC1Bytes(UINT cp) {
  static std::atomic<uint64_t> known[std::size(kPages)];
  size_t index = 0;
  while (index < std::size(kPages) && kPages[index].cp != cp) ++index;
  if (index == std::size(kPages) || cp == kUsAscii) return 0;
  if (const uint64_t v = known[index].load(std::memory_order_acquire)) return static_cast<uint32_t>(v);

  uint32_t mask = 0;
  const iconv_t cd = iconv_open(kUtf16, kPages[index].name);
  if (cd != kNoConverter) {
    for (unsigned b = 0x80; b <= 0x9F; ++b) {
      if (afx::IsLeadByte(cp, static_cast<BYTE>(b))) continue;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const char byte = static_cast<char>(b);
      char16_t wide[4];
      if (Run(cd, cp, &byte, 1, reinterpret_cast<char*>(wide), sizeof wide, NoFallback) < 0) mask |= 1u << (b - 0x80);
    }
    iconv_close(cd);
  }
  known[index].store((uint64_t{1} << 32) | mask, std::memory_order_release);
  return mask;
}

// Also as Windows: the US-ASCII page reads every byte with its high bit cleared.
int DecodeFreeC1(UINT cp, char*& in, size_t& inLeft, Output& out) {
  const unsigned b = static_cast<unsigned char>(*in);
  const bool ascii = cp == kUsAscii && b >= 0x80;
  if (!ascii && (b < 0x80 || b > 0x9F || !(FreeC1Bytes(cp) & (1u << (b - 0x80))))) return kInvalid;
  const char16_t c = static_cast<char16_t>(ascii ? b & 0x7F : b);
  if (!out.Put(&c, sizeof c)) return kTooSmall;
  ++in;
  --inLeft;
  return 0;
}

int EncodeFreeC1(UINT cp, char*& in, size_t& inLeft, Output& out) {
  char16_t c;
  if (inLeft < sizeof c) return kInvalid;
  std::memcpy(&c, in, sizeof c);
  if (c < 0x80 || c > 0x9F || !(FreeC1Bytes(cp) & (1u << (c - 0x80)))) return kInvalid;
  const char b = static_cast<char>(c);
  if (!out.Put(&b, 1)) return kTooSmall;
  in += sizeof c;
  inLeft -= sizeof c;
  return 0;
}

// iconv's 932 encoder also maps these look-alikes one way (U+00A5 to the backslash byte, U+2014 to
// the full-width dash ...); Windows, fitting no characters, has no bytes for them.
bool HasOneWay932(const char16_t* s, int n) {
  for (int i = 0; i < n; ++i) {
    switch (s[i]) {
      case 0x00A2:
      case 0x00A3:
      case 0x00A5:
      case 0x00AC:
      case 0x2014:
      case 0x2016:
      case 0x203E:
      case 0x2212:
      case 0x301C:
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

bool SystemAnsiCodePage(UINT*) { return false; }

UINT ResolveCodePage(UINT cp) { return IconvName(cp) ? cp : afx::GetACP(); }

bool SystemIsValidCodePage(UINT cp) { return IconvName(cp) != nullptr; }

// Every page we resolve to is in the portable tables.
bool SystemIsLeadByte(UINT, BYTE) { return false; }

int DecodeStrict(UINT cp, const char* src, int n, char16_t* dst, int dstLen) {
  const iconv_t cd = t_converters.Get(cp, true);
  if (cd == kNoConverter) return kFailed;
  const int r = Run(cd, cp, src, static_cast<size_t>(n), reinterpret_cast<char*>(dst),
                    dst ? static_cast<size_t>(dstLen) * sizeof(char16_t) : 0, DecodeFreeC1);
  return r >= 0 ? r / static_cast<int>(sizeof(char16_t)) : r;
}

int EncodeStrict(UINT cp, const char16_t* src, int n, char* dst, int dstLen) {
  if (cp == 932 && HasOneWay932(src, n)) return kInvalid;
  const iconv_t cd = t_converters.Get(cp, false);
  if (cd == kNoConverter) return kFailed;
  return Run(cd, cp, reinterpret_cast<const char*>(src), static_cast<size_t>(n) * sizeof(char16_t), dst,
             dst ? static_cast<size_t>(dstLen) : 0, EncodeFreeC1);
}

}  // namespace afx::cpimpl
