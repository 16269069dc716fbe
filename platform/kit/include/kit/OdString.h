// OdString: the kit's text value, UTF-16 code units with cheap copies (copies share one immutable
// buffer until one of them changes). It never holds an 8-bit form: 8-bit text is decoded on the way in.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdAnsiString.h"
#include "kit/OdCodePage.h"
#include "kit/OdTypes.h"

#include <atomic>
#include <cstdarg>
#include <string>
#include <string_view>

class KVKITCORE_API OdString {
 public:
  OdString() noexcept = default;
  OdString(const OdString& other) noexcept;
  OdString(OdString&& other) noexcept : m_buf(other.m_buf) { other.m_buf = nullptr; }
  OdString& operator=(const OdString& other) noexcept;
  OdString& operator=(OdString&& other) noexcept;
  ~OdString();
  //! Copies the NUL-terminated text; null gives the empty string.
  OdString(const OdChar* text);
  //! Copies `length` code units; a negative length gives the empty string.
  OdString(const OdChar* text, int length);
  OdString(std::u16string_view text);
  //! `count` copies of `ch`.
  OdString(OdChar ch, int count);
  //! Decodes 8-bit text of the given code page (CP_UNDEFINED: ISO 8859-1). Bytes that are not valid in
  //! the page become U+FFFD natively; on Windows the system converter's replacement is used.
  OdString(const OdAnsiString& bytes, OdCodePageId codePage);

  //! Decodes UTF-8; invalid sequences become U+FFFD, one per offending byte.
  static OdString fromUtf8(std::string_view bytes);
  //! Encodes as UTF-8; unpaired surrogates become U+FFFD.
  OdAnsiString toUtf8() const;

  //! NUL-terminated, never null; valid until this string changes.
  const OdChar* c_str() const noexcept { return m_buf ? m_buf->text.c_str() : u""; }
  std::u16string_view view() const noexcept { return m_buf ? std::u16string_view(m_buf->text) : std::u16string_view(); }
  int getLength() const noexcept { return m_buf ? static_cast<int>(m_buf->text.size()) : 0; }
  bool isEmpty() const noexcept { return getLength() == 0; }
  //! Always false: an OdString never carries an 8-bit form.
  bool hasAnsiForm() const noexcept { return false; }

  //! The code unit at `index`; out of range throws OdError(eInvalidIndex).
  OdChar getAt(int index) const;
  OdChar operator[](int index) const { return getAt(index); }
  //! Replaces the code unit at `index`; out of range throws OdError(eInvalidIndex).
  void setAt(int index, OdChar ch);

  //! Code-unit order: < 0, 0 or > 0.
  int compare(const OdString& other) const noexcept { return view().compare(other.view()); }
  int compare(const OdChar* other) const noexcept;
  //! As compare after folding ASCII and Latin-1 letters to lower case.
  int iCompare(const OdString& other) const noexcept;
  int iCompare(const OdChar* other) const noexcept;

  bool operator==(const OdString& other) const noexcept { return view() == other.view(); }
  bool operator==(const OdChar* other) const noexcept { return compare(other) == 0; }
  bool operator<(const OdString& other) const noexcept { return view() < other.view(); }

  //! ASCII and Latin-1 letters only (ÿ and µ keep their form: their capitals lie outside Latin-1).
  OdString& makeUpper();
  OdString& makeLower();

  //! Index of the first `ch` / `text` at or after `start`, or -1. An empty `text` is found at `start`.
  int find(OdChar ch, int start = 0) const noexcept;
  int find(const OdString& text, int start = 0) const noexcept;
  //! Index of the last `ch`, or -1.
  int reverseFind(OdChar ch) const noexcept;

  //! Substrings; arguments outside the string are clamped, never an error.
  OdString mid(int first, int count) const;
  OdString mid(int first) const;
  OdString left(int count) const;
  OdString right(int count) const;

  //! Replaces every occurrence and returns how many were replaced (an empty `from` replaces nothing).
  int replace(OdChar from, OdChar to);
  int replace(const OdString& from, const OdString& to);

  //! Removes leading / trailing blanks (space, tab, CR, LF, VT, FF).
  OdString& trimLeft();
  OdString& trimRight();

  //! printf-like formatting into this string. `%s` and `%ls` take `const OdChar*`; `%hs` and `%S` take
  //! UTF-8 `const char*`; `%c` takes an OdChar; numbers follow C printf (`%I64d` is taken as `%lld`);
  //! `%n` is refused (it writes nothing and consumes its argument).
  OdString& format(const OdChar* fmt, ...);
  OdString& formatV(const OdChar* fmt, va_list args);

  OdString& operator+=(const OdString& other);
  OdString& operator+=(const OdChar* other);
  OdString& operator+=(OdChar ch);

 private:
  // One text shared by copies. The count is atomic because copies live on different threads (a drawing
  // released on a worker thread drops its copies there).
  struct Buffer {
    std::atomic<OdInt32> refs{1};
    std::u16string text;
  };

  //! The text to change, unshared first when another string holds it too.
  std::u16string& writable();
  //! Replaces the buffer by a new one holding `text` (or none when it is empty).
  void assign(std::u16string&& text);

  Buffer* m_buf = nullptr;  //!< null for the empty string
};

KVKITCORE_API OdString operator+(const OdString& a, const OdString& b);
KVKITCORE_API OdString operator+(const OdString& a, const OdChar* b);
KVKITCORE_API OdString operator+(const OdChar* a, const OdString& b);
