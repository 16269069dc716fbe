// OdString: construction, comparison, search and editing. Copies share one buffer; writable() unshares
// it before any change, so a change never shows through another copy.
#include "kit/OdString.h"

#include "kit/OdError.h"
#include "kit/core/OdCodePage_p.h"

#include <algorithm>

namespace {

// ASCII and Latin-1 letters; × (D7) and ÷ (F7) are not letters.
OdChar foldLower(OdChar c) noexcept {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
    return static_cast<OdChar>(c + 32);
  }
  return c;
}

OdChar foldUpper(OdChar c) noexcept {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
    return static_cast<OdChar>(c - 32);
  }
  return c;
}

int foldedCompare(std::u16string_view a, std::u16string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const OdChar ca = foldLower(a[i]);
    const OdChar cb = foldLower(b[i]);
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool isBlank(OdChar c) noexcept {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

std::u16string_view viewOf(const OdChar* text) noexcept {
  return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

OdString::OdString(const OdString& other) noexcept : m_buf(other.m_buf) {
  if (m_buf) {
    m_buf->refs.fetch_add(1, std::memory_order_relaxed);
  }
}

OdString& OdString::operator=(const OdString& other) noexcept {
  OdString copy(other);
  std::swap(m_buf, copy.m_buf);
  return *this;
}

OdString& OdString::operator=(OdString&& other) noexcept {
  std::swap(m_buf, other.m_buf);
  return *this;
}

OdString::~OdString() {
  // acq_rel: the thread that deletes the buffer sees every use of it by the other copies.
  if (m_buf && m_buf->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete m_buf;
  }
}

void OdString::assign(std::u16string&& text) {
  OdString fresh;
  if (!text.empty()) {
    fresh.m_buf = new Buffer;
    fresh.m_buf->text = std::move(text);
  }
  *this = std::move(fresh);
}

OdString::OdString(const OdChar* text) : OdString(viewOf(text)) {}

OdString::OdString(const OdChar* text, int length)
    : OdString(text && length > 0 ? std::u16string_view(text, static_cast<std::size_t>(length))
                                  : std::u16string_view()) {}

OdString::OdString(std::u16string_view text) { assign(std::u16string(text)); }

OdString::OdString(OdChar ch, int count) {
  if (count > 0) {
    assign(std::u16string(static_cast<std::size_t>(count), ch));
  }
}

OdString OdString::fromUtf8(std::string_view bytes) {
  std::u16string text;
  kit::decodeUtf8(bytes, text);
  OdString result;
  result.assign(std::move(text));
  return result;
}

OdAnsiString OdString::toUtf8() const {
  std::string bytes;
  kit::encodeUtf8(view(), bytes);
  return OdAnsiString(std::move(bytes));
}

std::u16string& OdString::writable() {
  if (!m_buf) {
    m_buf = new Buffer;
  } else if (m_buf->refs.load(std::memory_order_acquire) > 1) {
    // Other copies may read the shared text on other threads: leave it alone and take a private one.
    // (Acquire: when the others are gone, their last reads happen before our writes.)
    std::u16string copy(m_buf->text);
    assign(std::move(copy));
    if (!m_buf) {
      m_buf = new Buffer;
    }
  }
  return m_buf->text;
}

OdChar OdString::getAt(int index) const {
  if (index < 0 || index >= getLength()) {
    odThrowError(eInvalidIndex);
  }
  return m_buf->text[static_cast<std::size_t>(index)];
}

void OdString::setAt(int index, OdChar ch) {
  if (index < 0 || index >= getLength()) {
    odThrowError(eInvalidIndex);
  }
  writable()[static_cast<std::size_t>(index)] = ch;
}

int OdString::compare(const OdChar* other) const noexcept {
  const int result = view().compare(viewOf(other));
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int OdString::iCompare(const OdString& other) const noexcept { return foldedCompare(view(), other.view()); }

int OdString::iCompare(const OdChar* other) const noexcept { return foldedCompare(view(), viewOf(other)); }

OdString& OdString::makeUpper() {
  if (!isEmpty()) {
    std::u16string& text = writable();
    std::transform(text.begin(), text.end(), text.begin(), foldUpper);
  }
  return *this;
}

OdString& OdString::makeLower() {
  if (!isEmpty()) {
    std::u16string& text = writable();
    std::transform(text.begin(), text.end(), text.begin(), foldLower);
  }
  return *this;
}

int OdString::find(OdChar ch, int start) const noexcept {
  if (start < 0) {
    start = 0;
  }
  const std::size_t at = view().find(ch, static_cast<std::size_t>(start));
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int OdString::find(const OdString& text, int start) const noexcept {
  if (start < 0) {
    start = 0;
  }
  if (start > getLength()) {
    return -1;
  }
  const std::size_t at = view().find(text.view(), static_cast<std::size_t>(start));
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int OdString::reverseFind(OdChar ch) const noexcept {
  const std::size_t at = view().rfind(ch);
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

OdString OdString::mid(int first, int count) const {
  const int length = getLength();
  first = std::clamp(first, 0, length);
  count = std::clamp(count, 0, length - first);
  if (first == 0 && count == length) {
    return *this;  // shares the buffer
  }
  return OdString(view().substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

OdString OdString::mid(int first) const { return mid(first, getLength()); }

OdString OdString::left(int count) const { return mid(0, count); }

OdString OdString::right(int count) const {
  count = std::clamp(count, 0, getLength());
  return mid(getLength() - count, count);
}

int OdString::replace(OdChar from, OdChar to) {
  const int count = static_cast<int>(std::count(view().begin(), view().end(), from));
  if (count > 0 && from != to) {
    std::u16string& text = writable();
    std::replace(text.begin(), text.end(), from, to);
  }
  return count;
}

int OdString::replace(const OdString& from, const OdString& to) {
  if (from.isEmpty() || find(from) < 0) {
    return 0;
  }
  const std::u16string_view source = view();
  const std::u16string_view pattern = from.view();
  std::u16string result;
  int count = 0;
  std::size_t pos = 0;
  for (std::size_t at = source.find(pattern); at != std::u16string_view::npos; at = source.find(pattern, pos)) {
    result.append(source.substr(pos, at - pos));
    result.append(to.view());
    pos = at + pattern.size();
    ++count;
  }
  result.append(source.substr(pos));
  assign(std::move(result));
  return count;
}

OdString& OdString::trimLeft() {
  const std::u16string_view text = view();
  std::size_t first = 0;
  while (first < text.size() && isBlank(text[first])) {
    ++first;
  }
  if (first > 0) {
    *this = OdString(text.substr(first));
  }
  return *this;
}

OdString& OdString::trimRight() {
  const std::u16string_view text = view();
  std::size_t end = text.size();
  while (end > 0 && isBlank(text[end - 1])) {
    --end;
  }
  if (end < text.size()) {
    *this = OdString(text.substr(0, end));
  }
  return *this;
}

OdString& OdString::operator+=(const OdString& other) {
  if (isEmpty()) {
    *this = other;  // shares the buffer
  } else if (!other.isEmpty()) {
    // Copy the view first: `other` may be this string.
    const std::u16string tail(other.view());
    writable().append(tail);
  }
  return *this;
}

OdString& OdString::operator+=(const OdChar* other) { return *this += OdString(other); }

OdString& OdString::operator+=(OdChar ch) {
  writable().push_back(ch);
  return *this;
}

OdString operator+(const OdString& a, const OdString& b) {
  OdString result(a);
  result += b;
  return result;
}

OdString operator+(const OdString& a, const OdChar* b) { return a + OdString(b); }

OdString operator+(const OdChar* a, const OdString& b) { return OdString(a) + b; }
