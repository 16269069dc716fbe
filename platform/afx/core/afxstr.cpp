// CStringImplT: the one implementation of CString and CStringA, explicitly instantiated and exported here.
// Every member follows MFC's clamping rules; indexes and lengths outside the contract throw
// CInvalidArgException, allocation failures CMemoryException.
#include "afx/core/afxstr.h"

#include "afx/core/afxcrt.h"
#include "afx/core/afxexcept.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

// Largest length we allocate: keeps `capacity + 1` and byte sizes far from int overflow.
constexpr int kMaxLength = INT_MAX / 4;

template <class T>
bool IsSpace(T ch) noexcept {
  // The range from '\t' to '\r' is 9 to 13: tab, line feed, vertical tab, form feed and carriage
  // return. Bytes from 0x80 up fail both tests, whether char is signed or not.
  if constexpr (std::is_same_v<T, char>) {
    // 8-bit text is in an unknown code page: only ASCII white space is safe to remove.
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
  } else {
    return afx::IsWhiteSpace(ch);
  }
}

// Folds ASCII letters only, in both instantiations; accented and other letters pass unchanged, so
// the result does not depend on a locale.
template <class T>
T FoldLower(T ch) noexcept {
  return (ch >= T('A') && ch <= T('Z')) ? T(ch + ('a' - 'A')) : ch;
}

template <class T>
T FoldUpper(T ch) noexcept {
  return (ch >= T('a') && ch <= T('z')) ? T(ch - ('a' - 'A')) : ch;
}

// Code units compare as unsigned values (char is signed on x86).
template <class T>
auto Unit(T ch) noexcept {
  // For example, byte 0xE4 is -28 as a signed char and would sort before 'a' (97); as an unsigned
  // value it is 228 and sorts after it.
  return static_cast<std::make_unsigned_t<T>>(ch);
}

template <class T>
int CStrLen(const T* p) noexcept {
  // Null counts as empty text, which is what lets SetString, Append and Insert accept a null
  // pointer.
  if (!p) return 0;
  const T* q = p;
  while (*q) ++q;
  return static_cast<int>(q - p);
}

// The terminator of `set` ends the loop before it is compared, so a zero unit inside a text never
// counts as a member of the set.
template <class T>
bool InSet(T ch, const T* set) noexcept {
  for (; *set; ++set) {
    if (*set == ch) return true;
  }
  return false;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Storage

template <class T, class D>
void CStringImplT<T, D>::reserveKeep(int capacity) {
  // Guarantees a block with room for `capacity` units and keeps the text. A block is a Header
  // followed by capacity + 1 units, and m_pch points just behind the Header. Both throws come
  // before any member changes, so a failed request leaves the string as it was.
  if (capacity < 0 || capacity > kMaxLength) AfxThrowMemoryException();
  const int oldCap = GetAllocLength();
  // Without a block even a capacity of 0 goes on to allocate, so m_pch is never null after this
  // function returns.
  if (m_pch && capacity <= oldCap) return;
  const int oldLen = GetLength();
  // Geometric growth for appends; an exact request on the first allocation.
  int newCap = capacity;
  // With an old capacity of 10, a request for 11 gives 15 and a request for 40 gives 40. Growing
  // by half keeps repeated appends from copying the text each time.
  if (m_pch) newCap = std::max(capacity, std::min(kMaxLength, oldCap + oldCap / 2));
  // The nothrow form reports failure as null, which the next line turns into CMemoryException
  // instead of std::bad_alloc.
  void* block = ::operator new(sizeof(Header) + (static_cast<std::size_t>(newCap) + 1) * sizeof(T), std::nothrow);
  if (!block) AfxThrowMemoryException();
  Header* h = static_cast<Header*>(block);
  h->length = oldLen;
  h->capacity = newCap;
  T* chars = reinterpret_cast<T*>(h + 1);
  if (m_pch) std::memcpy(chars, m_pch, static_cast<std::size_t>(oldLen) * sizeof(T));
  chars[oldLen] = 0;
  // From here on every pointer into the old block is dangling. Callers whose source may lie in
  // this string save an offset before the call.
  if (m_pch) ::operator delete(header());
  m_pch = chars;
}

// Precondition: n lies between 0 and the capacity. The terminator then fits even at n == capacity,
// because blocks have one extra unit. The block itself is kept at length 0.
template <class T, class D>
void CStringImplT<T, D>::setLength(int n) noexcept {
  if (!m_pch) return;  // only n == 0 can reach here without a block
  header()->length = n;
  m_pch[n] = 0;
}

// Compares by length, not up to a terminator, so embedded zeros take part. When one text is a
// prefix of the other, the shorter sorts first: "ab" before "abc".
template <class T, class D>
int CStringImplT<T, D>::CompareUnits(StringView a, StringView b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return Unit(a[i]) < Unit(b[i]) ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// ------------------------------------------------------------------------------------------------
// Construction, access, buffer

template <class T, class D>
CStringImplT<T, D>::CStringImplT(const CStringImplT& other) : m_pch(nullptr) {
  // Every copy gets its own block; nothing is shared between strings. Passing the length carries
  // embedded zeros over.
  SetString(other.GetString(), other.GetLength());
}

template <class T, class D>
CStringImplT<T, D>::CStringImplT(PCXSTR p) : m_pch(nullptr) {
  SetString(p);
}

template <class T, class D>
CStringImplT<T, D>::CStringImplT(PCXSTR p, int n) : m_pch(nullptr) {
  SetString(p, n);
}

template <class T, class D>
CStringImplT<T, D>::CStringImplT(XCHAR ch, int repeat) : m_pch(nullptr) {
  if (repeat <= 0) return;
  reserveKeep(repeat);
  std::fill(m_pch, m_pch + repeat, ch);
  setLength(repeat);
}

template <class T, class D>
CStringImplT<T, D>::CStringImplT(StringView text) : m_pch(nullptr) {
  // Checked while the size is still a size_t; the cast to int below could otherwise turn a huge
  // size into a small or negative one.
  if (text.size() > static_cast<std::size_t>(kMaxLength)) AfxThrowMemoryException();
  SetString(text.data(), static_cast<int>(text.size()));
}

template <class T, class D>
CStringImplT<T, D>::~CStringImplT() {
  Empty();
}

template <class T, class D>
CStringImplT<T, D>& CStringImplT<T, D>::operator=(const CStringImplT& other) {
  if (this != &other) SetString(other.GetString(), other.GetLength());
  return *this;
}

template <class T, class D>
CStringImplT<T, D>& CStringImplT<T, D>::operator=(CStringImplT&& other) noexcept {
  // Without this test a self-move would free its own text in Empty(). The source ends with a null
  // m_pch, which is a valid empty string.
  if (this != &other) {
    Empty();
    m_pch = other.m_pch;
    other.m_pch = nullptr;
  }
  return *this;
}

template <class T, class D>
D& CStringImplT<T, D>::operator=(PCXSTR p) {
  SetString(p);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::operator=(XCHAR ch) {
  SetString(&ch, 1);
  return self();
}

template <class T, class D>
void CStringImplT<T, D>::Empty() noexcept {
  // Gives the block back, whereas setting an empty text through SetString keeps it for reuse.
  if (m_pch) ::operator delete(header());
  m_pch = nullptr;
}

template <class T, class D>
T CStringImplT<T, D>::GetAt(int i) const {
  // The index of the terminator (i == length) is refused too.
  if (i < 0 || i >= GetLength()) AfxThrowInvalidArgException();
  return m_pch[i];
}

template <class T, class D>
void CStringImplT<T, D>::SetAt(int i, XCHAR ch) {
  if (i < 0 || i >= GetLength()) AfxThrowInvalidArgException();
  m_pch[i] = ch;
}

// Returns a writable block without changing the recorded length; after writing, the caller must
// report the new length through ReleaseBuffer. A `minLen` below the current length, negative
// values included, is raised to that length.
template <class T, class D>
T* CStringImplT<T, D>::GetBuffer(int minLen) {
  reserveKeep(std::max(minLen, GetLength()));
  return m_pch;
}

template <class T, class D>
T* CStringImplT<T, D>::GetBufferSetLength(int n) {
  if (n < 0) AfxThrowInvalidArgException();
  // Only the old text is kept when the string grows. The units between the old length and n are
  // uninitialised until the caller fills them.
  reserveKeep(n);
  setLength(n);
  return m_pch;
}

template <class T, class D>
void CStringImplT<T, D>::ReleaseBuffer(int newLen) {
  if (!m_pch) {
    if (newLen > 0) AfxThrowInvalidArgException();
    return;
  }
  const int cap = header()->capacity;
  // The scan stops at the first zero, so a buffer holding embedded zeros needs an explicit length.
  // A completely filled buffer ends at `cap`, where setLength can still write the terminator.
  if (newLen == -1) {
    // The caller may have filled the whole buffer without a terminator: never read past capacity.
    newLen = 0;
    while (newLen < cap && m_pch[newLen] != 0) ++newLen;
  } else if (newLen < 0 || newLen > cap) {
    AfxThrowInvalidArgException();
  }
  setLength(newLen);
}

template <class T, class D>
void CStringImplT<T, D>::Preallocate(int n) {
  // Never shrinks. An existing block may grow beyond the request: capacity 100 and n 110 give 150.
  reserveKeep(std::max(n, GetLength()));
}

template <class T, class D>
void CStringImplT<T, D>::FreeExtra() {
  const int len = GetLength();
  if (!m_pch || header()->capacity == len) return;
  if (len == 0) {
    Empty();
    return;
  }
  // reserveKeep cannot shrink a block, but a first allocation is exact, so the text is copied into
  // a new string of capacity `len`. After the swap, the destructor of `tight` frees the old block.
  CStringImplT tight;
  tight.reserveKeep(len);
  std::memcpy(tight.m_pch, m_pch, static_cast<std::size_t>(len) * sizeof(T));
  tight.setLength(len);
  std::swap(m_pch, tight.m_pch);
}

template <class T, class D>
void CStringImplT<T, D>::Truncate(int n) {
  if (n < 0 || n > GetLength()) AfxThrowInvalidArgException();
  setLength(n);
}

template <class T, class D>
void CStringImplT<T, D>::SetString(PCXSTR p) {
  SetString(p, CStrLen(p));
}

template <class T, class D>
void CStringImplT<T, D>::SetString(PCXSTR p, int n) {
  if (n < 0 || (!p && n > 0)) AfxThrowInvalidArgException();
  if (n == 0) {
    // The capacity survives, so refilling a cleared string needs no new allocation if the text
    // fits.
    setLength(0);
    return;
  }
  // `p` may point into our own buffer (s.SetString(s.Mid(..)) or s = s.GetString() + 2).
  const bool inside = m_pch && p >= m_pch && p <= m_pch + GetLength();
  const std::ptrdiff_t offset = inside ? p - m_pch : 0;
  reserveKeep(n);
  if (inside) p = m_pch + offset;
  // Source and target may overlap: setting "abcdef" from its own offset 2 with n = 4 moves "cdef"
  // to the front, which memcpy does not allow.
  std::memmove(m_pch, p, static_cast<std::size_t>(n) * sizeof(T));
  setLength(n);
}

template <class T, class D>
D& CStringImplT<T, D>::Append(const CStringImplT& s) {
  return Append(s.GetString(), s.GetLength());
}

template <class T, class D>
D& CStringImplT<T, D>::Append(PCXSTR p) {
  return Append(p, CStrLen(p));
}

template <class T, class D>
D& CStringImplT<T, D>::Append(PCXSTR p, int n) {
  if (n < 0 || (!p && n > 0)) AfxThrowInvalidArgException();
  if (n == 0) return self();
  const int len = GetLength();
  // Written as a subtraction because len + n could overflow an int before the comparison.
  if (n > kMaxLength - len) AfxThrowMemoryException();
  const bool inside = m_pch && p >= m_pch && p <= m_pch + len;  // s += s, s.Append(s + 1, 2)
  const std::ptrdiff_t offset = inside ? p - m_pch : 0;
  reserveKeep(len + n);
  // Appending "abc" to itself at capacity 3 moves the text to a new block and frees the old one,
  // so `p` is rebuilt from its offset before the copy.
  if (inside) p = m_pch + offset;
  std::memmove(m_pch + len, p, static_cast<std::size_t>(n) * sizeof(T));
  setLength(len + n);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::AppendChar(XCHAR ch) {
  return Append(&ch, 1);
}

// ------------------------------------------------------------------------------------------------
// Comparison and case

template <class T, class D>
int CStringImplT<T, D>::Compare(PCXSTR p) const noexcept {
  // A null `p` compares as empty text. `p` ends at its first zero, while this string is compared
  // over its full length.
  return CompareUnits(View(), StringView(p ? p : emptyLiteral()));
}

template <class T, class D>
int CStringImplT<T, D>::CompareNoCase(PCXSTR p) const noexcept {
  // Lower-case fold, as the C run time's case-insensitive compare: "_" (0x5F) sorts before "a".
  const StringView a = View();
  const StringView b(p ? p : emptyLiteral());
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = Unit(FoldLower(a[i]));
    const auto cb = Unit(FoldLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

template <class T, class D>
D& CStringImplT<T, D>::MakeUpper() noexcept {
  // Folding maps one unit to one unit, so it works in place. An empty string without a block has n
  // == 0, and m_pch is not touched.
  for (int i = 0, n = GetLength(); i < n; ++i) m_pch[i] = FoldUpper(m_pch[i]);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::MakeLower() noexcept {
  for (int i = 0, n = GetLength(); i < n; ++i) m_pch[i] = FoldLower(m_pch[i]);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::MakeReverse() noexcept {
  if (m_pch) std::reverse(m_pch, m_pch + GetLength());
  return self();
}

// ------------------------------------------------------------------------------------------------
// Search and extraction

template <class T, class D>
D CStringImplT<T, D>::Mid(int first) const {
  return Mid(first, GetLength());
}

template <class T, class D>
D CStringImplT<T, D>::Mid(int first, int count) const {
  const int len = GetLength();
  // A negative `first` becomes 0 without shortening `count`: "hello".Mid(-2, 3) is "hel". Mid(3,
  // 10) is cut to len - first = 2 units, "lo"; the subtraction avoids an overflow of first +
  // count.
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= len) return D();
  count = std::min(count, len - first);
  return D(GetString() + first, count);
}

template <class T, class D>
D CStringImplT<T, D>::Left(int n) const {
  if (n <= 0) return D();
  return D(GetString(), std::min(n, GetLength()));
}

template <class T, class D>
D CStringImplT<T, D>::Right(int n) const {
  if (n <= 0) return D();
  const int len = GetLength();
  n = std::min(n, len);
  return D(GetString() + (len - n), n);
}

template <class T, class D>
int CStringImplT<T, D>::Find(XCHAR ch, int start) const noexcept {
  const int len = GetLength();
  if (start < 0 || start >= len) return -1;
  for (int i = start; i < len; ++i) {
    if (m_pch[i] == ch) return i;
  }
  return -1;
}

template <class T, class D>
int CStringImplT<T, D>::Find(PCXSTR sub, int start) const noexcept {
  const int len = GetLength();
  // Unlike the search for a single unit, start == len is allowed, because an empty needle matches
  // there: searching "abc" for "" from 3 returns 3. A null `sub` behaves as the empty needle.
  if (start < 0 || start > len) return -1;
  const StringView needle(sub ? sub : emptyLiteral());
  const std::size_t at = View().find(needle, static_cast<std::size_t>(start));
  return at == StringView::npos ? -1 : static_cast<int>(at);
}

template <class T, class D>
int CStringImplT<T, D>::ReverseFind(XCHAR ch) const noexcept {
  for (int i = GetLength() - 1; i >= 0; --i) {
    if (m_pch[i] == ch) return i;
  }
  return -1;
}

template <class T, class D>
int CStringImplT<T, D>::FindOneOf(PCXSTR set) const noexcept {
  if (!set) return -1;
  for (int i = 0, n = GetLength(); i < n; ++i) {
    if (InSet(m_pch[i], set)) return i;
  }
  return -1;
}

template <class T, class D>
D CStringImplT<T, D>::SpanIncluding(PCXSTR set) const {
  if (!set) return D();
  int i = 0;
  const int n = GetLength();
  while (i < n && InSet(m_pch[i], set)) ++i;
  return Left(i);
}

template <class T, class D>
D CStringImplT<T, D>::SpanExcluding(PCXSTR set) const {
  // A null set behaves as an empty one: nothing is excluded, so the whole text is returned, while
  // SpanIncluding returns an empty text.
  if (!set) return D(*static_cast<const D*>(this));
  int i = 0;
  const int n = GetLength();
  while (i < n && !InSet(m_pch[i], set)) ++i;
  return Left(i);
}

// Callers start with pos = 0 and stop when pos becomes -1. Leading delimiters are skipped, so
// empty tokens are not produced: "a,,b" with "," gives "a" (pos 2), then "b" (pos 5), then an
// empty text with pos -1.
template <class T, class D>
D CStringImplT<T, D>::Tokenize(PCXSTR set, int& pos) const {
  const int len = GetLength();
  if (pos < 0 || pos >= len) {
    pos = -1;
    return D();
  }
  // Without delimiters the rest of the text is one token.
  if (!set) set = emptyLiteral();
  int from = pos;
  while (from < len && InSet(m_pch[from], set)) ++from;
  // Only delimiters were left, so this is the end of the text and not an empty token.
  if (from == len) {
    pos = -1;
    return D();
  }
  int to = from;
  while (to < len && !InSet(m_pch[to], set)) ++to;
  pos = to + 1;  // past the delimiter (or one past the end when the text ended the token, as MFC)
  return D(GetString() + from, to - from);
}

// ------------------------------------------------------------------------------------------------
// Modification

template <class T, class D>
int CStringImplT<T, D>::Replace(XCHAR oldCh, XCHAR newCh) noexcept {
  int count = 0;
  for (int i = 0, n = GetLength(); i < n; ++i) {
    if (m_pch[i] == oldCh) {
      m_pch[i] = newCh;
      ++count;
    }
  }
  return count;
}

template <class T, class D>
int CStringImplT<T, D>::Replace(PCXSTR oldText, PCXSTR newText) {
  const int oldLen = CStrLen(oldText);
  // An empty search text would match at every position without advancing, and the loops below
  // would not end.
  if (oldLen == 0) return 0;
  // Copies first: either argument may point into this string.
  const D oldCopy(oldText, oldLen);
  const D newCopy(newText);
  const StringView view = View();
  const StringView needle = oldCopy.View();
  int count = 0;
  // Counts matches without overlap, exactly as the building pass finds them: "aa" occurs twice in
  // "aaaa".
  for (std::size_t at = view.find(needle); at != StringView::npos; at = view.find(needle, at + needle.size())) {
    ++count;
  }
  if (count == 0) return 0;
  // Computed in 64 bits because count times the difference can exceed an int. Replacing "-" by
  // "--" in "a-b-c" gives 5 + 2 * 1 = 7.
  const long long newTotal = GetLength() + static_cast<long long>(count) * (newCopy.GetLength() - oldLen);
  if (newTotal > kMaxLength) AfxThrowMemoryException();
  D result;
  // One allocation of the final size serves all the appends. As the result is built aside, an
  // exception leaves this string unchanged.
  result.Preallocate(static_cast<int>(newTotal));
  std::size_t from = 0;
  for (std::size_t at = view.find(needle); at != StringView::npos; at = view.find(needle, from)) {
    result.Append(view.data() + from, static_cast<int>(at - from));
    result.Append(newCopy);
    from = at + needle.size();
  }
  result.Append(view.data() + from, static_cast<int>(view.size() - from));
  // `view` points into the old block, so the swap has to come after the last append. `result` then
  // frees that block on return.
  std::swap(m_pch, static_cast<CStringImplT&>(result).m_pch);
  return count;
}

template <class T, class D>
int CStringImplT<T, D>::Remove(XCHAR ch) noexcept {
  const int len = GetLength();
  if (len == 0) return 0;
  // std::remove only packs the kept units at the front; setLength then cuts the leftovers and
  // writes the terminator.
  T* end = std::remove(m_pch, m_pch + len, ch);
  const int newLen = static_cast<int>(end - m_pch);
  setLength(newLen);
  return len - newLen;
}

template <class T, class D>
int CStringImplT<T, D>::Insert(int i, XCHAR ch) {
  const int len = GetLength();
  if (len >= kMaxLength) AfxThrowMemoryException();
  // A negative position inserts at the front, one past the end appends.
  i = std::clamp(i, 0, len);
  reserveKeep(len + 1);
  std::memmove(m_pch + i + 1, m_pch + i, static_cast<std::size_t>(len - i) * sizeof(T));
  m_pch[i] = ch;
  setLength(len + 1);
  return len + 1;
}

template <class T, class D>
int CStringImplT<T, D>::Insert(int i, PCXSTR p) {
  const int len = GetLength();
  const int n = CStrLen(p);
  if (n == 0) return len;
  i = std::clamp(i, 0, len);
  const D copy(p, n);  // `p` may point into this string
  if (n > kMaxLength - len) AfxThrowMemoryException();
  reserveKeep(len + n);
  // Opens the gap from an overlapping range, hence memmove. Inserting "cd" at 2 into "abef" moves
  // "ef" to index 4, and the copy then fills 2 and 3. The terminator is not moved; setLength
  // writes it.
  std::memmove(m_pch + i + n, m_pch + i, static_cast<std::size_t>(len - i) * sizeof(T));
  std::memcpy(m_pch + i, copy.GetString(), static_cast<std::size_t>(n) * sizeof(T));
  setLength(len + n);
  return len + n;
}

template <class T, class D>
int CStringImplT<T, D>::Delete(int i, int n) noexcept {
  const int len = GetLength();
  i = std::max(i, 0);
  n = std::max(n, 0);
  // Also covers a string without a block, whose length is 0, before m_pch is used.
  if (i >= len || n == 0) return len;
  n = std::min(n, len - i);
  // Delete(1, 2) on "abcdef" moves the 3 units "def" from index 3 to index 1, giving "adef".
  std::memmove(m_pch + i, m_pch + i + n, static_cast<std::size_t>(len - i - n) * sizeof(T));
  setLength(len - n);
  return len - n;
}

template <class T, class D>
D& CStringImplT<T, D>::Trim() {
  // With the right end cut first, TrimLeft has fewer units to move.
  TrimRight();
  return TrimLeft();
}

template <class T, class D>
D& CStringImplT<T, D>::TrimLeft() {
  int i = 0;
  const int len = GetLength();
  while (i < len && IsSpace(m_pch[i])) ++i;
  Delete(0, i);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::TrimRight() {
  int n = GetLength();
  while (n > 0 && IsSpace(m_pch[n - 1])) --n;
  // May be reached without a block; n is then 0, the one case setLength accepts there.
  setLength(n);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::Trim(XCHAR ch) {
  TrimRight(ch);
  return TrimLeft(ch);
}

template <class T, class D>
D& CStringImplT<T, D>::TrimLeft(XCHAR ch) {
  int i = 0;
  const int len = GetLength();
  while (i < len && m_pch[i] == ch) ++i;
  Delete(0, i);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::TrimRight(XCHAR ch) {
  int n = GetLength();
  while (n > 0 && m_pch[n - 1] == ch) --n;
  setLength(n);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::Trim(PCXSTR set) {
  TrimRight(set);
  return TrimLeft(set);
}

template <class T, class D>
D& CStringImplT<T, D>::TrimLeft(PCXSTR set) {
  // A null or empty set trims nothing; it does not fall back to white space as the form without
  // arguments does.
  if (!set || !*set) return self();
  int i = 0;
  const int len = GetLength();
  while (i < len && InSet(m_pch[i], set)) ++i;
  Delete(0, i);
  return self();
}

template <class T, class D>
D& CStringImplT<T, D>::TrimRight(PCXSTR set) {
  if (!set || !*set) return self();
  int n = GetLength();
  while (n > 0 && InSet(m_pch[n - 1], set)) --n;
  setLength(n);
  return self();
}

// The exported instantiations; the export attribute comes from the declaration in afxstr.h (GCC warns
// when it is repeated here).
template class CStringImplT<char, CStringA>;
// The member bodies above are visible only in this file, so other files link against these two
// instantiations. Another unit type would need its own line here and would take the non-char
// branch of IsSpace.
template class CStringImplT<char16_t, CString>;
