// CString (UTF-16, = CStringW) and CStringA (8-bit) with MFC's interface and clamping rules. Both share
// one implementation, CStringImplT<T, Derived>, explicitly instantiated and exported by KvAfx52
// (afxstr.cpp). The formatting members in the marked spots forward to afxformat.h; the code-page
// conversions of CString are defined in afxconv.cpp.
#pragma once

#include "afx/core/afx.h"        // XCHAR, PCXSTR, shim types (include guard makes the cycle harmless)
#include "afx/core/afxformat.h"  // FormatArg and the engine behind Format

#include <compare>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

class KVAFX52_API CString;
class KVAFX52_API CStringA;
typedef CString CStringW;

//! Shared implementation of CString and CStringA. `T` is the code unit; `Derived` is the concrete
//! string class, which every by-value result has. Invariants: `m_pch` is null (empty, nothing
//! allocated) or points at `capacity + 1` code units of a block whose Header precedes it, with
//! `m_pch[length] == 0`. No sharing between objects (no copy-on-write).
template <class T, class Derived>
class CStringImplT {
 public:
  typedef T XCHAR;
  typedef const T* PCXSTR;
  typedef T* PXSTR;
  typedef std::basic_string_view<T> StringView;

  // --- Construction, access, buffer
  CStringImplT() noexcept : m_pch(nullptr) {}
  CStringImplT(const CStringImplT& other);
  CStringImplT(CStringImplT&& other) noexcept : m_pch(other.m_pch) { other.m_pch = nullptr; }
  CStringImplT(PCXSTR p);         //!< null gives an empty string
  CStringImplT(PCXSTR p, int n);  //!< first n code units (NULs kept); n < 0 throws CInvalidArgException
  explicit CStringImplT(XCHAR ch, int repeat = 1);  //!< repeat <= 0 gives an empty string
  explicit CStringImplT(StringView text);
  ~CStringImplT();

  CStringImplT& operator=(const CStringImplT& other);
  CStringImplT& operator=(CStringImplT&& other) noexcept;
  Derived& operator=(PCXSTR p);
  Derived& operator=(XCHAR ch);

  int GetLength() const noexcept { return m_pch ? header()->length : 0; }
  bool IsEmpty() const noexcept { return GetLength() == 0; }
  void Empty() noexcept;  //!< frees the buffer
  //! Never null; valid until the next non-const member call.
  PCXSTR GetString() const noexcept { return m_pch ? m_pch : emptyLiteral(); }
  operator PCXSTR() const noexcept { return GetString(); }
  StringView View() const noexcept { return StringView(GetString(), static_cast<std::size_t>(GetLength())); }

  XCHAR GetAt(int i) const;  //!< 0 <= i < GetLength(), else throws CInvalidArgException
  XCHAR operator[](int i) const { return GetAt(i); }
  void SetAt(int i, XCHAR ch);  //!< 0 <= i < GetLength(), else throws CInvalidArgException

  //! Writable buffer of at least max(minLen, GetLength()) + 1 code units; contents kept.
  PXSTR GetBuffer(int minLen = 0);
  //! Buffer whose length is set to n (contents up to n kept, terminated at n).
  PXSTR GetBufferSetLength(int n);
  //! Ends a GetBuffer: newLen = -1 takes the length up to the first NUL (within the buffer).
  void ReleaseBuffer(int newLen = -1);
  void ReleaseBufferSetLength(int newLen) { ReleaseBuffer(newLen); }
  void Preallocate(int n);
  void FreeExtra();
  int GetAllocLength() const noexcept { return m_pch ? header()->capacity : 0; }
  void Truncate(int n);  //!< 0 <= n <= GetLength(), else throws CInvalidArgException

  void SetString(PCXSTR p);
  void SetString(PCXSTR p, int n);

  Derived& operator+=(const CStringImplT& s) { return Append(s); }
  Derived& operator+=(PCXSTR p) { return Append(p); }
  Derived& operator+=(XCHAR ch) { return AppendChar(ch); }
  Derived& Append(const CStringImplT& s);
  Derived& Append(PCXSTR p);
  Derived& Append(PCXSTR p, int n);
  Derived& AppendChar(XCHAR ch);

  // --- Comparison and case (ordinal; ASCII-only folding, the same on every platform)
  int Compare(PCXSTR p) const noexcept;        //!< -1, 0, +1; null is the empty string
  int CompareNoCase(PCXSTR p) const noexcept;  //!< both sides folded A-Z -> a-z, then ordinal
  int Collate(PCXSTR p) const noexcept { return Compare(p); }
  int CollateNoCase(PCXSTR p) const noexcept { return CompareNoCase(p); }
  Derived& MakeUpper() noexcept;    //!< a-z -> A-Z only
  Derived& MakeLower() noexcept;    //!< A-Z -> a-z only
  Derived& MakeReverse() noexcept;  //!< reverses code units

  // --- Search and extraction (MFC clamping)
  Derived Mid(int first) const;
  Derived Mid(int first, int count) const;
  Derived Left(int n) const;
  Derived Right(int n) const;
  int Find(XCHAR ch, int start = 0) const noexcept;
  int Find(PCXSTR sub, int start = 0) const noexcept;
  int ReverseFind(XCHAR ch) const noexcept;
  int FindOneOf(PCXSTR set) const noexcept;
  Derived SpanIncluding(PCXSTR set) const;
  Derived SpanExcluding(PCXSTR set) const;
  //! Skips code units of `set` from `pos`; returns the next token and sets `pos` past the delimiter
  //! that ended it, or returns empty and sets `pos = -1` at the end (also for pos < 0).
  Derived Tokenize(PCXSTR set, int& pos) const;

  // --- Modification
  int Replace(XCHAR oldCh, XCHAR newCh) noexcept;
  int Replace(PCXSTR oldText, PCXSTR newText);
  int Remove(XCHAR ch) noexcept;
  int Insert(int i, XCHAR ch);
  int Insert(int i, PCXSTR p);
  int Delete(int i, int n = 1) noexcept;
  //! White space: the Unicode White_Space set for CString, ASCII white space for CStringA.
  Derived& Trim();
  Derived& TrimLeft();
  Derived& TrimRight();
  Derived& Trim(XCHAR ch);
  Derived& TrimLeft(XCHAR ch);
  Derived& TrimRight(XCHAR ch);
  Derived& Trim(PCXSTR set);
  Derived& TrimLeft(PCXSTR set);
  Derived& TrimRight(PCXSTR set);

  // --- Operators (hidden friends; ordinal over the full counted content where both sides are strings)
  friend Derived operator+(const Derived& a, const Derived& b) {
    Derived r(a);
    r.Append(b);
    return r;
  }
  friend Derived operator+(const Derived& a, PCXSTR b) {
    Derived r(a);
    r.Append(b);
    return r;
  }
  friend Derived operator+(PCXSTR a, const Derived& b) {
    Derived r(a);
    r.Append(b);
    return r;
  }
  friend Derived operator+(const Derived& a, XCHAR b) {
    Derived r(a);
    r.AppendChar(b);
    return r;
  }
  friend Derived operator+(XCHAR a, const Derived& b) {
    Derived r(a);
    r.Append(b);
    return r;
  }
  friend Derived operator+(Derived&& a, const Derived& b) {
    a.Append(b);
    return std::move(a);
  }
  friend Derived operator+(Derived&& a, PCXSTR b) {
    a.Append(b);
    return std::move(a);
  }
  friend Derived operator+(Derived&& a, XCHAR b) {
    a.AppendChar(b);
    return std::move(a);
  }

  friend bool operator==(const Derived& a, const Derived& b) noexcept { return a.View() == b.View(); }
  friend bool operator==(const Derived& a, PCXSTR b) noexcept { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const Derived& a, const Derived& b) noexcept {
    return CompareUnits(a.View(), b.View()) <=> 0;
  }
  friend std::strong_ordering operator<=>(const Derived& a, PCXSTR b) noexcept { return a.Compare(b) <=> 0; }

 private:
  struct Header {
    int length;
    int capacity;  // code units, not counting the terminating NUL
  };
  Header* header() const noexcept { return reinterpret_cast<Header*>(m_pch) - 1; }
  static PCXSTR emptyLiteral() noexcept {
    if constexpr (std::is_same_v<T, char>) {
      return "";
    } else {
      return u"";
    }
  }
  static int CompareUnits(StringView a, StringView b) noexcept;
  void reserveKeep(int capacity);  // grows the block to hold `capacity` units, contents kept
  void setLength(int n) noexcept;  // n <= capacity; writes the NUL
  Derived& self() noexcept { return static_cast<Derived&>(*this); }

  PXSTR m_pch;
};

// Defined and exported once, in afxstr.cpp. MinGW callers must not see these declarations: GCC then
// leaves the members defined in the class body to the DLL, which does not export them, and an
// unoptimised caller fails to link. Without them a caller emits those members itself and binds the
// others to the import library's entry points.
#if !defined(_WIN32) || defined(KVAFX52_EXPORTS)
extern template class KVAFX52_API CStringImplT<char, CStringA>;
extern template class KVAFX52_API CStringImplT<char16_t, CString>;
#endif

//! 8-bit string: bytes in a code page that the caller names (case rules and white space are ASCII).
class KVAFX52_API CStringA : public CStringImplT<char, CStringA> {
 public:
  using CStringImplT<char, CStringA>::CStringImplT;
  using CStringImplT<char, CStringA>::operator=;

  // Formatting: see afxformat.h
  //! printf-style formatting, 8-bit engine: `%s`/`%hs` take 8-bit text, `%S`/`%ls` wide text
  //! (encoded with the ANSI code page). Replaces the content.
  template <class... A>
  void Format(PCXSTR fmt, const A&... args) {
    afx::FormatTo(*this, fmt, afx::MakeFormatArgs(args...));
  }
  template <class... A>
  void AppendFormat(PCXSTR fmt, const A&... args) {
    afx::AppendFormatTo(*this, fmt, afx::MakeFormatArgs(args...));
  }
  //! Only behind exported C-varargs entry points; reads the arguments the format names.
  void FormatV(PCXSTR fmt, va_list args) { afx::FormatVTo(*this, fmt, args); }
  //! `%1`..`%9` replaced by the text arguments, `%%` by `%`.
  template <class... A>
  void FormatMessage(PCXSTR fmt, const A&... args) {
    afx::FormatMessageTo(*this, fmt, afx::MakeFormatArgs(args...));
  }
};

//! UTF-16 string; the string type of every library of the system.
class KVAFX52_API CString : public CStringImplT<char16_t, CString> {
 public:
  using CStringImplT<char16_t, CString>::CStringImplT;
  using CStringImplT<char16_t, CString>::operator=;

#if defined(_WIN32)
  explicit CString(const wchar_t* p) : CStringImplT(reinterpret_cast<const char16_t*>(p)) {}
#endif

  //! String resource `id`: through the string-table lookup of afxstrtable.h. FALSE and empty when missing.
  BOOL LoadString(UINT id);
  BOOL LoadString(HINSTANCE module, UINT id);

  // Code pages (defined in afxconv.cpp).
  CStringA ToAnsi(UINT cp = CP_ACP, bool* usedDefault = nullptr) const;
  static CString FromAnsi(const char* text, int len = -1, UINT cp = CP_ACP);
  CStringA ToUtf8() const;
  static CString FromUtf8(const char* text, int len = -1);

  // Formatting: see afxformat.h
  //! printf-style formatting with the rules of the wide C run time (`%s` wide text, `%S`/`%hs`
  //! 8-bit text decoded with the ANSI code page; the argument's type decides). Replaces the content.
  template <class... A>
  void Format(PCXSTR fmt, const A&... args) {
    afx::FormatTo(*this, fmt, afx::MakeFormatArgs(args...));
  }
  template <class... A>
  void AppendFormat(PCXSTR fmt, const A&... args) {
    afx::AppendFormatTo(*this, fmt, afx::MakeFormatArgs(args...));
  }
  //! Only behind exported C-varargs entry points; reads the arguments the format names.
  void FormatV(PCXSTR fmt, va_list args) { afx::FormatVTo(*this, fmt, args); }
  //! `%1`..`%9` replaced by the text arguments, `%%` by `%`.
  template <class... A>
  void FormatMessage(PCXSTR fmt, const A&... args) {
    afx::FormatMessageTo(*this, fmt, afx::MakeFormatArgs(args...));
  }
};

template <>
struct std::hash<CString> {
  std::size_t operator()(const CString& s) const noexcept { return std::hash<std::u16string_view>()(s.View()); }
};
template <>
struct std::hash<CStringA> {
  std::size_t operator()(const CStringA& s) const noexcept { return std::hash<std::string_view>()(s.View()); }
};
