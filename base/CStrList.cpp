// CStrList: item extraction over the 8-bit form of a list text.
#include "base/CStrList.h"

#include "base/KvBaseDll.h"
#include "base/KvTextHelpers.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxcrt.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void TrimLeft(std::string_view& rest) {
  std::size_t i = 0;
  while (i < rest.size() && IsSpace(rest[i])) ++i;
  rest.remove_prefix(i);
}

// White space, at most one comma, white space: what stands between two items.
void SkipSeparator(std::string_view& rest) {
  TrimLeft(rest);
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
  TrimLeft(rest);
}

UINT Resolve(std::uint32_t codePage) { return codePage != 0 ? codePage : Kv::GetAppCodePage(); }

// Whether the byte at `i` starts a double-byte character whose trail byte is inside `text`.
bool StartsDoubleByte(std::string_view text, std::size_t i, std::uint32_t codePage) {
  const auto b = static_cast<unsigned char>(text[i]);
  return b >= 0x80 && i + 1 < text.size() && afx::IsLeadByte(codePage, b);
}

// Every backslash-quote pair replaced by a quote; double-byte characters are copied whole.
std::string UnescapeQuotes(std::string_view text, std::uint32_t codePage) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (StartsDoubleByte(text, i, codePage)) {
      out.append(text.substr(i, 2));
      i += 2;
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
      out += '"';
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The 8-bit text with leading white space and the parentheses around a whole list removed.
std::string_view PrepareList(const std::string& bytes) {
  std::string_view rest(bytes);
  TrimLeft(rest);
  if (!rest.empty() && rest.front() == '(') {
    rest.remove_prefix(1);
    if (!rest.empty()) rest.remove_suffix(1);
  }
  return rest;
}

std::string ToBytes(PCXSTR text, UINT codePage) {
  const CStringA bytes = afx::ToMulti(CString(text), codePage);
  return std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength()));
}

}  // namespace

CStrList::CStrList() : m_nCodePage(Kv::GetAppCodePage()) {}

CStrList::CStrList(PCXSTR text) : m_strList(text), m_nCodePage(Kv::GetAppCodePage()) {}

CStrList::~CStrList() = default;

void CStrList::Init(PCXSTR text) {
  m_strList = text;
  m_nCodePage = Kv::GetAppCodePage();
}

int CStrList::GetCount() const { return GetCount(m_strList, m_nCodePage); }

CString CStrList::GetStrAt(int index) const {
  if (m_strList.IsEmpty()) return CString();
  return GetAt(m_strList, index, true, m_nCodePage);
}

int CStrList::GetIntAt(int index) const {
  if (m_strList.IsEmpty()) return kNotNumeric;
  const CString item = GetAt(m_strList, index, true, 0);
  if (!KvT::IsNumerical(item)) return kNotNumeric;
  return afx::wtoi(item);
}

double CStrList::GetDoubleAt(int index) const {
  if (m_strList.IsEmpty()) return kNotNumeric;
  const CString item = GetAt(m_strList, index, true, 0);
  if (!KvT::IsNumerical(item)) return kNotNumeric;
  return afx::wtof(item);
}

int CStrList::GetCount(PCXSTR text, std::uint32_t codePage) {
  const UINT cp = Resolve(codePage);
  const std::string bytes = ToBytes(text, cp);
  std::string_view rest = PrepareList(bytes);
  int count = 0;
  for (;;) {
    if (count > 0) SkipSeparator(rest);
    // White space alone is no item: "( )" is an empty list like "()".
    TrimLeft(rest);
    const std::size_t before = rest.size();
    GetAtHelper(rest, cp);
    // Every counted item shortens the rest, so this ends after at most one pass over the text.
    if (rest.size() == before) break;
    ++count;
  }
  return count;
}

CString CStrList::GetAt(PCXSTR text, int index, bool removeQuote, std::uint32_t codePage) {
  if (index < 0) return CString();
  const UINT cp = Resolve(codePage);
  const std::string bytes = ToBytes(text, cp);
  std::string_view rest = PrepareList(bytes);
  std::string item;
  for (int i = 0; i <= index; ++i) {
    const std::size_t before = rest.size();
    if (i > 0) SkipSeparator(rest);
    item = GetAtHelper(rest, cp);
    // Once neither the separator nor the item moves on, every later index gives this same item:
    // stop here instead of repeating it up to a large index.
    if (rest.size() == before) break;
  }
  if (removeQuote && !item.empty() && item.front() == '"' && item.back() == '"') {
    const std::size_t first = item.find_first_not_of('"');
    item = first == std::string::npos ? std::string() : item.substr(first, item.find_last_not_of('"') - first + 1);
  }
  return afx::ToWide(item.data(), static_cast<int>(item.size()), cp);
}

std::string CStrList::GetAtHelper(std::string_view& rest, std::uint32_t codePage) {
  TrimLeft(rest);
  if (rest.empty()) return std::string();
  switch (rest.front()) {
    case '(':
      return GetListAtHelper(rest, codePage);
    case '"':
      return GetStrAtHelper(rest, codePage);
    case 'N':
    case 'n':
      return GetNilAtHelper(rest);
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case '.':
    case '+':
    case '-':
      return GetNumAtHelper(rest);
    default:
      // Starts no item: the text of an empty string literal, and nothing is consumed.
      return std::string("\"\"");
  }
}

std::string CStrList::GetListAtHelper(std::string_view& rest, std::uint32_t codePage) {
  int depth = 0;
  bool inString = false;
  bool afterBackslash = false;
  for (std::size_t i = 0; i < rest.size();) {
    if (StartsDoubleByte(rest, i, codePage)) {
      afterBackslash = false;
      i += 2;
      continue;
    }
    const char c = rest[i];
    if (c == '"' && !afterBackslash) {
      inString = !inString;
    } else if (!inString && c == '(') {
      ++depth;
    } else if (!inString && c == ')') {
      if (depth <= 1) {
        std::string item = UnescapeQuotes(rest.substr(0, i + 1), codePage);
        rest.remove_prefix(i + 1);
        return item;
      }
      --depth;
    }
    afterBackslash = c == '\\';
    ++i;
  }
  return std::string();
}

std::string CStrList::GetStrAtHelper(std::string_view& rest, std::uint32_t codePage) {
  std::size_t open = std::string_view::npos;
  bool afterBackslash = false;
  for (std::size_t i = 0; i < rest.size();) {
    if (StartsDoubleByte(rest, i, codePage)) {
      afterBackslash = false;
      i += 2;
      continue;
    }
    const char c = rest[i];
    if (c == '"' && !afterBackslash) {
      if (open == std::string_view::npos) {
        open = i;
      } else {
        std::string item = UnescapeQuotes(rest.substr(open, i - open + 1), codePage);
        rest.remove_prefix(i + 1);
        return item;
      }
    }
    afterBackslash = c == '\\';
    ++i;
  }
  return std::string();
}

std::string CStrList::GetNilAtHelper(std::string_view& rest) {
  TrimLeft(rest);
  if (rest.size() < 3) return std::string();
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (lower(rest[0]) != 'n' || lower(rest[1]) != 'i' || lower(rest[2]) != 'l') return std::string();
  rest.remove_prefix(3);
  return std::string("Nil");
}

std::string CStrList::GetNumAtHelper(std::string_view& rest) {
  TrimLeft(rest);
  std::size_t i = 0;
  for (; i < rest.size(); ++i) {
    const char c = rest[i];
    if ((c >= '0' && c <= '9') || c == '.') continue;
    if ((c == '+' || c == '-') && i == 0) continue;
    break;
  }
  if (i == 0) return std::string();
  std::string item(rest.substr(0, i));
  rest.remove_prefix(i);
  if (item.front() == '+') item.erase(0, 1);
  if (!item.empty() && item.front() == '.') {
    item.insert(0, 1, '0');
  } else if (item.size() >= 2 && item[0] == '-' && item[1] == '.') {
    item.insert(1, 1, '0');
  }
  return item;
}
