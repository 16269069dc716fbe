// The printf-style format engine behind CString::Format and every printf-like function of the
// system. Arguments travel as typed values (FormatArg), so a directive that does not fit its
// argument is reported and skipped instead of reading the wrong bytes.
#pragma once

#include "afx/core/afxexport.h"
#include "afx/core/afxwintypes.h"

#include <array>
#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

class KVAFX52_API CString;
class KVAFX52_API CStringA;

namespace afx {

//! One argument of a format call: a small tagged value that refers to (never copies) the text of
//! string arguments, so it must not outlive the call it was made for.
class FormatArg {
 public:
  enum class Kind : std::uint8_t {
    None,          //!< no value (a default-constructed slot)
    Signed,        //!< signed integer, sign-extended to 64 bits
    Unsigned,      //!< unsigned integer, zero-extended to 64 bits
    Bool,          //!< bool (0 or 1 under integer directives)
    Floating,      //!< float, double or long double, held as double
    WideString,    //!< UTF-16 text
    NarrowString,  //!< 8-bit text in the ANSI code page
    NullString,    //!< a null string pointer or nullptr: "(null)"
    Pointer,       //!< any other object or function pointer
    Unsupported,   //!< a type no directive accepts
  };

  //! Text length not known: the text runs to its NUL, looking at no more than bound() units.
  static constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);

  constexpr FormatArg() noexcept : m_i(0) {}

  static constexpr FormatArg Signed(std::int64_t v, unsigned sourceBytes) noexcept {
    FormatArg a(Kind::Signed, sourceBytes);
    a.m_i = v;
    return a;
  }
  static constexpr FormatArg Unsigned(std::uint64_t v, unsigned sourceBytes) noexcept {
    FormatArg a(Kind::Unsigned, sourceBytes);
    a.m_u = v;
    return a;
  }
  static constexpr FormatArg Boolean(bool v) noexcept {
    FormatArg a(Kind::Bool, 1);
    a.m_u = v ? 1 : 0;
    return a;
  }
  static constexpr FormatArg Floating(double v) noexcept {
    FormatArg a(Kind::Floating, sizeof(double));
    a.m_f = v;
    return a;
  }
  //! Counted UTF-16 text (may contain NUL).
  static constexpr FormatArg Wide(const char16_t* p, std::size_t n) noexcept {
    FormatArg a(Kind::WideString, 0);
    a.m_ws = p;
    a.m_len = n;
    a.m_flags = kCounted;
    return a;
  }
  //! NUL-terminated UTF-16 text from a pointer; `bound` limits the search (arrays). Null gives
  //! NullString.
  static constexpr FormatArg WideZ(const char16_t* p, std::size_t bound = kUnbounded) noexcept {
    if (!p) return Null();
    FormatArg a(Kind::WideString, 0);
    a.m_ws = p;
    a.m_len = bound;
    a.m_flags = kFromPointer;
    return a;
  }
  //! Counted 8-bit text (may contain NUL).
  static constexpr FormatArg Narrow(const char* p, std::size_t n) noexcept {
    FormatArg a(Kind::NarrowString, 0);
    a.m_ns = p;
    a.m_len = n;
    a.m_flags = kCounted;
    return a;
  }
  static constexpr FormatArg NarrowZ(const char* p, std::size_t bound = kUnbounded) noexcept {
    if (!p) return Null();
    FormatArg a(Kind::NarrowString, 0);
    a.m_ns = p;
    a.m_len = bound;
    a.m_flags = kFromPointer;
    return a;
  }
  static constexpr FormatArg Null() noexcept { return FormatArg(Kind::NullString, 0); }
  static constexpr FormatArg Pointer(const void* p) noexcept {
    FormatArg a(Kind::Pointer, sizeof(void*));
    a.m_p = p;
    return a;
  }
  static constexpr FormatArg Unsupported() noexcept { return FormatArg(Kind::Unsupported, 0); }

  constexpr Kind kind() const noexcept { return m_kind; }
  //! Size in bytes of the C++ type the value came from (0 for text).
  constexpr unsigned sourceBytes() const noexcept { return m_bytes; }
  constexpr std::int64_t signedValue() const noexcept { return m_i; }
  constexpr std::uint64_t unsignedValue() const noexcept { return m_u; }
  constexpr double floatingValue() const noexcept { return m_f; }
  constexpr const void* pointerValue() const noexcept { return m_p; }
  constexpr const char16_t* wideData() const noexcept { return m_ws; }
  constexpr const char* narrowData() const noexcept { return m_ns; }
  //! Counted text: its length. Pointer text: the most units to search for the NUL.
  constexpr std::size_t lengthOrBound() const noexcept { return m_len; }
  constexpr bool isCounted() const noexcept { return (m_flags & kCounted) != 0; }
  //! Text that came from a raw pointer, which `%p` may print as an address.
  constexpr bool isFromPointer() const noexcept { return (m_flags & kFromPointer) != 0; }

 private:
  static constexpr std::uint8_t kCounted = 1;
  static constexpr std::uint8_t kFromPointer = 2;

  constexpr FormatArg(Kind k, unsigned bytes) noexcept : m_i(0), m_kind(k), m_bytes(static_cast<std::uint8_t>(bytes)) {}

  union {
    std::int64_t m_i;
    std::uint64_t m_u;
    double m_f;
    const void* m_p;
    const char16_t* m_ws;
    const char* m_ns;
  };
  std::size_t m_len = 0;
  Kind m_kind = Kind::None;
  std::uint8_t m_bytes = 0;
  std::uint8_t m_flags = 0;
};

namespace detail {
template <class T>
concept CountedWideText = requires(const T& s) {
  { s.GetString() } -> std::convertible_to<const char16_t*>;
  { s.GetLength() } -> std::convertible_to<int>;
};
template <class T>
concept CountedNarrowText = requires(const T& s) {
  { s.GetString() } -> std::convertible_to<const char*>;
  { s.GetLength() } -> std::convertible_to<int>;
};
template <class C>
inline constexpr bool kIsNarrowChar =
    std::is_same_v<C, char> || std::is_same_v<C, signed char> || std::is_same_v<C, unsigned char>;
}  // namespace detail

//! The FormatArg of one C++ argument: integers, enums and bool by value and width; floating
//! values as double; char16_t and 8-bit strings (pointers, arrays, CString, CStringA,
//! std::(u16)string(_view), anything with GetString()/GetLength() or converting to a string
//! pointer) as text; other pointers as addresses; anything else is Unsupported.
template <class T>
constexpr FormatArg MakeFormatArg(const T& v) noexcept {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_array_v<U>) {
    using E = std::remove_cv_t<std::remove_extent_t<U>>;
    if constexpr (std::is_same_v<E, char16_t>) {
      return FormatArg::WideZ(v, std::extent_v<U>);
    } else if constexpr (detail::kIsNarrowChar<E>) {
      return FormatArg::NarrowZ(reinterpret_cast<const char*>(v), std::extent_v<U>);
#if defined(_WIN32)
    } else if constexpr (std::is_same_v<E, wchar_t>) {
      return FormatArg::WideZ(reinterpret_cast<const char16_t*>(v), std::extent_v<U>);
#endif
    } else {
      return FormatArg::Pointer(v);
    }
  } else if constexpr (std::is_same_v<U, bool>) {
    return FormatArg::Boolean(v);
  } else if constexpr (std::is_enum_v<U>) {
    return MakeFormatArg(static_cast<std::underlying_type_t<U>>(v));
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    return FormatArg::Signed(static_cast<std::int64_t>(v), sizeof(U));
  } else if constexpr (std::is_integral_v<U>) {
    return FormatArg::Unsigned(static_cast<std::uint64_t>(v), sizeof(U));
  } else if constexpr (std::is_floating_point_v<U>) {
    return FormatArg::Floating(static_cast<double>(v));
  } else if constexpr (std::is_null_pointer_v<U>) {
    return FormatArg::Null();
  } else if constexpr (std::is_pointer_v<U>) {
    using P = std::remove_cv_t<std::remove_pointer_t<U>>;
    if constexpr (std::is_same_v<P, char16_t>) {
      return FormatArg::WideZ(v);
    } else if constexpr (detail::kIsNarrowChar<P>) {
      return FormatArg::NarrowZ(reinterpret_cast<const char*>(v));
    } else if constexpr (std::is_same_v<P, wchar_t>) {
#if defined(_WIN32)
      return FormatArg::WideZ(reinterpret_cast<const char16_t*>(v));
#else
      return FormatArg::Unsupported();  // 32-bit wide text is no text of ours
#endif
    } else if constexpr (std::is_function_v<P>) {
      return FormatArg::Pointer(reinterpret_cast<const void*>(v));
    } else {
      return FormatArg::Pointer(v);
    }
  } else if constexpr (detail::CountedWideText<U>) {
    return FormatArg::Wide(v.GetString(), static_cast<std::size_t>(v.GetLength()));
  } else if constexpr (detail::CountedNarrowText<U>) {
    return FormatArg::Narrow(v.GetString(), static_cast<std::size_t>(v.GetLength()));
  } else if constexpr (std::is_convertible_v<const U&, std::u16string_view>) {
    const std::u16string_view s = v;
    return FormatArg::Wide(s.data(), s.size());
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    const std::string_view s = v;
    return FormatArg::Narrow(s.data(), s.size());
  } else if constexpr (std::is_convertible_v<const U&, const char16_t*>) {
    return FormatArg::WideZ(static_cast<const char16_t*>(v));
  } else if constexpr (std::is_convertible_v<const U&, const char*>) {
    return FormatArg::NarrowZ(static_cast<const char*>(v));
  } else {
    return FormatArg::Unsupported();
  }
}

//! The arguments of one call, ready to pass as a span.
template <class... A>
constexpr std::array<FormatArg, sizeof...(A)> MakeFormatArgs(const A&... args) noexcept {
  return {MakeFormatArg(args)...};
}

//! Replaces `out` with `fmt` formatted by the printf rules of the wide C run time: `%s` takes
//! any text (8-bit text decoded with the ANSI code page), `%S`/`%hs` likewise. A directive whose
//! argument is missing or of the wrong kind writes nothing and is reported (see AfxSetFormatStrict).
AFX_EXT_API void FormatTo(CString& out, const char16_t* fmt, std::span<const FormatArg> args);
//! As FormatTo, appending to `out`.
AFX_EXT_API void AppendFormatTo(CString& out, const char16_t* fmt, std::span<const FormatArg> args);
//! The 8-bit engine: output bytes in the ANSI code page; wide text is encoded into it.
AFX_EXT_API void FormatTo(CStringA& out, const char* fmt, std::span<const FormatArg> args);
AFX_EXT_API void AppendFormatTo(CStringA& out, const char* fmt, std::span<const FormatArg> args);

//! C varargs read as the format says: `%s`/`%ls` a const char16_t* (8-bit engine: `%s`/`%hs`
//! a const char*), `%S`/`%hs` the other width; `%d` an int, `l` 32-bit, `ll`/`I64` 64-bit,
//! `I`/`z` pointer-sized, floating directives (also `L`) a double, `%p` a pointer.
AFX_EXT_API void FormatVTo(CString& out, const char16_t* fmt, va_list args);
AFX_EXT_API void FormatVTo(CStringA& out, const char* fmt, va_list args);

//! `%1`..`%9` replaced by the text arguments in order, `%%` by `%`; every other character is
//! copied. A missing or non-text argument is reported like a format mismatch.
AFX_EXT_API void FormatMessageTo(CString& out, const char16_t* fmt, std::span<const FormatArg> args);
AFX_EXT_API void FormatMessageTo(CStringA& out, const char* fmt, std::span<const FormatArg> args);

}  // namespace afx

//! Tests: true makes every format mismatch throw CInvalidArgException instead of writing
//! "Format mismatch: <format>" to the debug output. Process-wide; returns the previous setting.
AFX_EXT_API bool AfxSetFormatStrict(bool strict);
AFX_EXT_API bool AfxIsFormatStrict();

//! Loads string resource `idFmt` and replaces `%1` (and `%2`) in it; `out` is empty when the
//! string does not exist.
AFX_EXT_API void AfxFormatString1(CString& out, UINT idFmt, const char16_t* s1);
AFX_EXT_API void AfxFormatString2(CString& out, UINT idFmt, const char16_t* s1, const char16_t* s2);
