// CDwgCodePage: the table of DWG code-page names and the lookup that reads "ansi_"/"dos" numbers.
#include "drawing/database/CDwgCodePage.h"

#include <limits>

namespace {

// Turns a drawing's code-page name into a number in one of two ways. Names that start with ansi_
// or dos carry the number in their own text, which is parsed; other names are looked up in a map
// filled from the static list below. Both steps work on a lower-cased copy of the name, and a name
// missing from the map gets the default.
struct NamedCodePage {
  const XCHAR* name;
  std::int32_t codePage;
};

const NamedCodePage kCodePages[] = {
    {u"undefined", 1252},  {u"ascii", 1252},      {u"iso8859_1", 1252},  {u"iso8859_2", 28592}, {u"iso8859_3", 28593},
    {u"iso8859_4", 28594}, {u"iso8859_5", 28595}, {u"iso8859_6", 28596}, {u"iso8859_7", 28597}, {u"iso8859_8", 1255},
    {u"iso8859_9", 28599}, {u"dos437", 437},      {u"dos850", 850},      {u"dos852", 852},      {u"gb2312", 936},
    {u"dos855", 855},      {u"dos857", 857},      {u"dos860", 860},      {u"dos861", 861},      {u"dos863", 863},
    {u"dos864", 864},      {u"dos865", 865},      {u"dos869", 869},      {u"dos932", 932},      {u"mac-roman", 10001},
    {u"big5", 950},        {u"ksc5601", 949},     {u"johab", 1361},      {u"dos866", 866},      {u"ansi_1250", 1250},
    {u"ansi_1251", 1251},  {u"ansi_1252", 1252},  {u"ansi_1253", 1253},  {u"ansi_1254", 1254},  {u"ansi_1255", 1255},
    {u"ansi_1256", 1256},  {u"ansi_1257", 1257},  {u"ansi_874", 874},    {u"ansi_932", 932},    {u"ansi_936", 936},
    {u"ansi_949", 949},    {u"ansi_950", 950},    {u"ansi_1361", 1361},  {u"ansi_1200", 1200},  {u"ansi_1258", 1258},
};

//! The decimal number at the start of `digits` after optional blanks and sign, as _wtoi reads it;
//! 0 without digits. The name comes from a file: values beyond the int range saturate.
std::int32_t leadingNumber(const CString& text, int from) {
  const int length = text.GetLength();
  int i = from;
  while (i < length && (text[i] == u' ' || text[i] == u'\t')) {
    ++i;
  }
  bool negative = false;
  if (i < length && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  std::int64_t value = 0;
  for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // Testing after each digit keeps the 64-bit value from overflowing however long the digit run
    // is. For 4294967296 the first nine digits pass, the tenth exceeds 2147483647, and the result
    // is 2147483647.
    if (value > std::numeric_limits<std::int32_t>::max()) {
      return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

const CDwgCodePage& CDwgCodePage::instance() {
  // Built on the first call; the language makes that initialisation run once even when threads
  // race to it.
  static const CDwgCodePage table;
  return table;
}

CDwgCodePage::CDwgCodePage() {
  for (const NamedCodePage& entry : kCodePages) {
    // Keys must be lower case, since codePage() lower-cases the name before the lookup.
    m_codePages.emplace(CString(entry.name), entry.codePage);
  }
}

CDwgCodePage::~CDwgCodePage() = default;

std::int32_t CDwgCodePage::codePage(const CString& name) const {
  CString lower(name);
  lower.MakeLower();
  if (lower.Left(5) == u"ansi_") {
    return leadingNumber(lower, 5);
  }
  if (lower.Left(3) == u"dos") {
    return leadingNumber(lower, 3);
  }
  // GB2312 is found as gb2312 and gives 936.
  const auto found = m_codePages.find(lower);
  return found == m_codePages.end() ? kDefaultCodePage : found->second;
}
