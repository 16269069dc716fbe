// The definitions of what KvWcMatch.h declares (described there).
#include "drawing/runtime/KvWcMatch.h"

#include "drawing/runtime/KvWcRegex_p.h"

#include <exception>
#include <regex>
#include <string>
#include <string_view>

namespace {

// The engine runs without backtracking (the library's polynomial mode: time grows with text
// length times pattern size, back-references are refused), and its recursion depth follows the
// size of the compiled pattern. These caps keep both well inside the stack and a short time.
constexpr std::size_t kMaxPatternLength = 1024;
constexpr std::size_t kMaxTextLength = 16384;
// Counted repetitions multiply the compiled pattern; larger bounds are refused.
constexpr unsigned long kMaxRepeatBound = 1000;

//! UTF-16 to the platform's wide text (UTF-16 on Windows, UTF-32 elsewhere).
std::wstring toWide(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if constexpr (sizeof(wchar_t) >= 4) {
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      }
    }
    out.push_back(static_cast<wchar_t>(unit));
  }
  return out;
}

//! False when a counted repetition {n}, {n,} or {n,m} names a bound above kMaxRepeatBound, or
//! when the product of nested bounds would grow past it.
bool repeatBoundsAreSmall(std::u16string_view pattern) {
  unsigned long product = 1;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'\\') {
      ++i;
      continue;
    }
    if (pattern[i] != u'{') {
      continue;
    }
    unsigned long bound = 0;
    for (std::size_t j = i + 1; j < pattern.size() && pattern[j] != u'}'; ++j) {
      if (pattern[j] >= u'0' && pattern[j] <= u'9') {
        bound = bound * 10 + static_cast<unsigned long>(pattern[j] - u'0');
        if (bound > kMaxRepeatBound) {
          return false;
        }
      } else if (pattern[j] == u',') {
        bound = 0;
      } else {
        break;
      }
    }
    product *= bound > 0 ? bound : 1;
    if (product > kMaxRepeatBound) {
      return false;
    }
  }
  return true;
}

}  // namespace

namespace Kv {

KvWcRegex::KvWcRegex(std::u16string_view pattern, bool ignoreCase) {
  if (pattern.size() > kMaxPatternLength || !repeatBoundsAreSmall(pattern)) {
    return;
  }
  try {
    auto flags = std::regex_constants::ECMAScript | std::regex_constants::__polynomial;
    if (ignoreCase) {
      flags |= std::regex_constants::icase;
    }
    m_expression.emplace(toWide(pattern), flags);
  } catch (const std::exception&) {
    // A pattern that does not parse or needs back-references.
  }
}

bool KvWcRegex::MatchWhole(std::u16string_view text) const {
  if (!m_expression || text.size() > kMaxTextLength) {
    return false;
  }
  try {
    return std::regex_match(toWide(text), *m_expression);
  } catch (const std::exception&) {
    // The engine outgrew its limits on this text.
    return false;
  }
}

bool KvWcRegex::MatchAnywhere(std::u16string_view text) const {
  if (!m_expression || text.size() > kMaxTextLength) {
    return false;
  }
  try {
    return std::regex_search(toWide(text), *m_expression);
  } catch (const std::exception&) {
    return false;
  }
}

bool kcutWcMatchEx(const XCHAR* text, const XCHAR* pattern, bool ignoreCase) {
  if (!text || !pattern) {
    return false;
  }
  return KvWcRegex(pattern, ignoreCase).MatchWhole(text);
}

}  // namespace Kv
