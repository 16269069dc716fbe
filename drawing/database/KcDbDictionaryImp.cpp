// KcDbDictionaryImp: the definitions of what KcDbDictionaryImp.h declares (described there).
#include "drawing/database/KcDbDictionaryImp.h"

#include "base/KvTextHelpers.h"

#include <cstdint>

namespace {

constexpr XCHAR kAnonymousPrefix[] = u"*U";
constexpr int kAnonymousPrefixLength = 2;
//! Numbers too large for 64 bits read as this; no anonymous name follows it.
constexpr std::int64_t kNumberTooLarge = INT64_MAX;

bool isBlank(XCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

//! The whole part of a text that KvT::IsNumerical accepted ("12", " -3 ", "4.5", "-" or "."):
//! blanks, an optional minus, then the digits up to the first other character. Too many digits
//! read as kNumberTooLarge.
std::int64_t wholePartOf(const CString& text) {
  const int length = text.GetLength();
  int i = 0;
  while (i < length && isBlank(text[i])) {
    ++i;
  }
  const bool negative = i < length && text[i] == u'-';
  if (negative) {
    ++i;
  }
  std::int64_t value = 0;
  for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const int digit = text[i] - u'0';
    if (value > (kNumberTooLarge - digit) / 10) {
      value = kNumberTooLarge;
      break;
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace

KcDbDictionaryImp::~KcDbDictionaryImp() = default;

CString KcDbDictionaryImp::keyOf(const XCHAR* name) {
  CString key(name);
  key.MakeUpper();
  return key;
}

CString KcDbDictionaryImp::nextAnonymousName() const {
  std::int64_t largest = 0;
  for (const auto& entry : m_entries) {
    const CString& key = entry.first;
    if (key.GetLength() < kAnonymousPrefixLength + 1 || key.Left(kAnonymousPrefixLength) != kAnonymousPrefix) {
      continue;
    }
    const CString rest = key.Mid(kAnonymousPrefixLength);
    if (!KvT::IsNumerical(rest)) {
      continue;
    }
    const std::int64_t number = wholePartOf(rest);
    if (number > largest) {
      largest = number;
    }
  }
  CString name;
  if (largest < kNumberTooLarge) {
    name.Format(u"%s%lld", kAnonymousPrefix, largest + 1);
  }
  return name;
}

KcDbDictionaryEntries::iterator KcDbDictionaryImp::findId(const KcDbObjectId& id) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->second == id) {
      return it;
    }
  }
  return m_entries.end();
}

KcDbDictionaryEntries::const_iterator KcDbDictionaryImp::findId(const KcDbObjectId& id) const {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->second == id) {
      return it;
    }
  }
  return m_entries.end();
}
