// MakeDimensions: value formatting and text composition of the dimension texts.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvConstants.h"

#include "afx/core/afxcodepage.h"

#ifdef _WIN32
#  include <windows.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using KvDimShared::kDimZero;
using KvDimShared::kHalfPi;
using KvDimShared::kPi;
using KvDimShared::kTwoPi;
// Bound in bytes, used in two ways: toNarrowText gives an empty string for anything longer, while
// composeDimText cuts the measured text to this length before it goes into the user's own text.
constexpr std::size_t kMaxText = 2048;

//! printf into a std::string (the texts here are short; a longer one is cut).
template <typename... Args>
std::string fmt(const char* format, Args... args) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0) {
    return std::string();
  }
  // snprintf returns the length the full text would have had, which can exceed the buffer, so the
  // count is clamped to the 511 characters that were stored.
  return std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

//! Fixed notation that also serves precisions beyond what a short buffer holds.
std::string fixed(int precision, double value) {
  // 400 bytes hold the largest double, with 309 digits before the point, plus a sign, the point
  // and the 30 decimals that decimalText and decimalAngleText allow at most.
  std::string out(400, '\0');
  const int n = std::snprintf(out.data(), out.size(), "%.*f", precision, value);
  // The last byte belongs to the terminator that snprintf writes, so a cut text keeps at most size
  // - 1 characters.
  out.resize(n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), out.size() - 1));
  return out;
}

bool nearZero(double v) { return std::fabs(v) <= kDimZero; }

// The separator is a character code as stored in DIMDSEP; 0 means none is set and leaves the
// point. Only the first point changes, so the "0.5x" inside a stacked group that follows the
// number stays a valid height code.
void replaceFirstPoint(std::string& text, int separator) {
  if (separator == 0 || separator == '.') {
    return;
  }
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    text[dot] = static_cast<char>(separator);
  }
}

//! Scientific notation with a signed exponent of at least two digits (the runtimes differ).
std::string scientific(int precision, double value) {
  std::string text = fmt("%0.*E", std::min(precision, 15), value);
  const std::size_t e = text.find('E');
  if (e == std::string::npos || e + 2 > text.size()) {
    return text;
  }
  const char sign = text[e + 1];
  std::string digits = text.substr(e + 2);
  // Strips a three-digit exponent down to two digits: 1.50E+005 becomes 1.50E+05, while 1.50E+120
  // keeps all three.
  while (digits.size() > 2 && digits[0] == '0') {
    digits.erase(0, 1);
  }
  return text.substr(0, e + 1) + sign + digits;
}

//! The user's number format for the Windows-desktop unit.
struct NumberFormat {
  char decimal = '.';
  char thousand = ',';
  // Digits per group: 0 turns grouping off, and 32 is a marker for one group of three followed by
  // groups of two.
  int grouping = 3;
  // Position of the minus sign, in the numbering of LOCALE_INEGNUMBER; 1 is a sign directly before
  // the number and is also what applyNumberFormat uses for unlisted values.
  int negativeOrder = 1;
};

// Each setting keeps its default when the query fails, and other platforms use the defaults
// throughout. GetLocaleInfoA counts the terminator in its result, so a value above 1 means that at
// least one character was read.
NumberFormat userNumberFormat() {
  NumberFormat format;
#ifdef _WIN32
  char buffer[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 1) {
    format.decimal = buffer[0];
  }
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 8) > 1) {
    format.thousand = buffer[0];
  }
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_INEGNUMBER, buffer, 8) > 1) {
    format.negativeOrder = buffer[0] - '0';
  }
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, buffer, 8) > 1) {
    // Windows writes the grouping as a list: "3;0" has '0' at index 2 and gives 3, while "3;2;0"
    // has '2' there and gives 32.
    format.grouping = (buffer[2] == '0') ? (buffer[0] - '0') : 32;
  }
#endif
  return format;
}

//! A plain decimal text ("-1234.50") rewritten with grouping, separators and the negative order.
std::string applyNumberFormat(const std::string& text, int zeroSuppression) {
  const NumberFormat format = userNumberFormat();
  // The sign is taken off first so that it does not count as a digit when grouping; it is put back
  // at the end in the user's order.
  bool negative = !text.empty() && text[0] == '-';
  std::string body = negative ? text.substr(1) : text;
  const std::size_t dot = body.find('.');
  std::string whole = dot == std::string::npos ? body : body.substr(0, dot);
  const std::string decimals = dot == std::string::npos ? std::string() : body.substr(dot + 1);
  // Bit 4 of the zero suppression drops the zero before the point. Without that bit a missing
  // whole part is restored, so ".5" becomes "0.5".
  if (whole.empty() && !(zeroSuppression & 0x4)) {
    whole = "0";
  }
  if (whole == "0" && (zeroSuppression & 0x4) && !decimals.empty()) {
    whole.clear();
  }
  // Grouping: 3 gives groups of three; 32 gives three then twos.
  std::string grouped;
  const int first = format.grouping == 32 ? 3 : format.grouping;
  const int rest = format.grouping == 32 ? 2 : format.grouping;
  int count = 0;
  int size = first;
  // Walks the digits from the right and inserts the separator before the digit that would overfill
  // a group. 1234567 gives 1,234,567 with grouping 3; with 32 the size falls to two after the
  // first group, giving 12,34,567. A size of 0 inserts nothing.
  for (std::size_t i = whole.size(); i-- > 0;) {
    if (size > 0 && count == size) {
      grouped.insert(grouped.begin(), format.thousand);
      count = 0;
      size = rest;
    }
    grouped.insert(grouped.begin(), whole[i]);
    ++count;
  }
  std::string out = grouped;
  if (dot != std::string::npos) {
    out += format.decimal;
    out += decimals;
  }
  if (negative) {
    switch (format.negativeOrder) {
      case 0:
        out = "(" + out + ")";
        break;
      case 2:
        out = "- " + out;
        break;
      case 3:
        out += "-";
        break;
      case 4:
        out += " -";
        break;
      default:
        out = "-" + out;
        break;
    }
  }
  return out;
}

std::string degreeSign() {
  const char16_t sign[] = {0x00B0, 0};
  char buffer[8] = {};
  // The degree sign is converted to the active code page, where it may take several bytes. A
  // failed conversion, or a '?' put in its place, falls back to the single byte 0xB0.
  const int n = afx::WideToMulti(afx::GetACP(), 0, sign, 1, buffer, 8, nullptr, nullptr);
  if (n <= 0 || (n == 1 && buffer[0] == '?')) {
    return std::string(1, static_cast<char>(0xB0));
  }
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace

MakeDimensions::MakeDimensions(std::int16_t mode) : m_buildMode(mode) {}

MakeDimensions::~MakeDimensions() = default;

int MakeDimensions::querySysVar(resbuf& node, const XCHAR* name) const {
  // The node starts as type 5003 with value 0, so it has a defined content before the query fills
  // it.
  node.restype = 5003;
  node.resval.rint = 0;
  return CKvSysVar::kcedGetVar(name, &node, m_database);
}

// The value is both input and output: it stays as it was when the query fails or the variable has
// a type other than 5003 (rint) or 5010 (rlong). Callers therefore set their default before the
// call.
void MakeDimensions::sysVarAsInt(int& value, const XCHAR* name) const {
  resbuf node{};
  if (querySysVar(node, name) == KvRb::kRtNorm) {
    value = node.restype == 5003 ? node.resval.rint : node.restype == 5010 ? node.resval.rlong : value;
  }
}

void MakeDimensions::sysVarAsShort(std::int16_t& value, const XCHAR* name) const {
  int v = value;
  sysVarAsInt(v, name);
  value = static_cast<std::int16_t>(v);
}

int MakeDimensions::unitMode() const {
  // A UNITMODE that can't be read counts as 0.
  int mode = 0;
  sysVarAsInt(mode, u"UNITMODE");
  return mode;
}

int MakeDimensions::zeroSuppressionOf(int zeroMode) const {
  static const XCHAR* const names[] = {u"DIMZIN", u"DIMALTZ", u"DIMALTTZ", u"DIMTZIN"};
  // Modes -1 to -4 name a system variable instead of giving a value: -1 picks index 0 (DIMZIN) and
  // -4 index 3 (DIMTZIN). Other numbers are themselves the suppression value and pass through.
  if (zeroMode <= -1 && zeroMode >= -4) {
    int value = 0;
    sysVarAsInt(value, names[-zeroMode - 1]);
    return value;
  }
  return zeroMode;
}

// Suppression values up to 3 only concern feet and inches, so the plain text is returned for them.
// From 4 on, leading zeros go for 4 to 7 and from 12 upwards, and trailing zeros from 8 upwards.
int MakeDimensions::formatDecimal(int precision, std::string& out, int zeroSuppression, double value) {
  out = fixed(precision, value);
  if (zeroSuppression <= 3) {
    return 1;
  }
  // With zero suppression active, more than 15 decimals are replaced by 10.
  out = fixed(precision > 15 ? 10 : precision, value);
  if ((zeroSuppression >= 4 && zeroSuppression <= 7) || zeroSuppression >= 12) {
    // Steps over a minus sign, so that -0.50 becomes -.50 just as 0.50 becomes .50.
    const std::size_t at = (!out.empty() && out[0] == '-') ? 1 : 0;
    if (out.compare(at, 2, "0.") == 0) {
      out.erase(at, 1);
    }
  }
  // Trailing zeros may go only when there is a point; otherwise a whole number such as 100 would
  // shrink to 1.
  if (out.find('.') == std::string::npos || zeroSuppression < 8) {
    return 1;
  }
  while (!out.empty() && out.back() == '0') {
    out.pop_back();
  }
  if (!out.empty() && out.back() == '.') {
    out.pop_back();
  }
  // A zero can lose all its characters: with value 12 and two decimals, 0.00 becomes .00, then a
  // lone point, then nothing. It has to read 0.
  if (nearZero(value) && (out.empty() || out == "-")) {
    out = "0";
  }
  return 1;
}

namespace {

//! The digits after the first `keep` decimals of `text` become a stacked sub-unit (their trailing
//! zeros dropped): 12.34567 with 2 kept gives 12.34{\A0;\H0.5x;\S567^ ;}.
void stackSubUnitDigits(std::string& text, int keep) {
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) {
    return;
  }
  // Only the unbroken run of digits after the point counts as decimals; whatever follows it is
  // kept in `after` and put back behind the stack.
  std::size_t digits = 0;
  while (dot + 1 + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[dot + 1 + digits]))) {
    ++digits;
  }
  if (digits <= static_cast<std::size_t>(keep)) {
    return;
  }
  const std::size_t cut = dot + 1 + static_cast<std::size_t>(keep);
  std::string tail = text.substr(cut, digits - static_cast<std::size_t>(keep));
  const std::string after = text.substr(dot + 1 + digits);
  while (!tail.empty() && tail.back() == '0') {
    tail.pop_back();
  }
  text = text.substr(0, cut);
  // When the digits beyond `keep` are all zeros no group is written: 12.3400 with 2 kept gives
  // 12.34.
  if (!tail.empty()) {
    text += "{\\A0;\\H0.5x;\\S" + tail + "^ ;}";
  }
  text += after;
}

//! Feet and decimal inches of the magnitude `m`; `dash` puts a dash after the feet.
std::string engineeringText(double m, int precision, int z, bool dash) {
  const int feetRule = z & 3;
  const double feet = std::floor(m / 12.0);
  const double inches = (m / 12.0 - feet) * 12.0;
  const int p = std::clamp(precision, 0, 15);
  // The inches are read back from their rounded text, so the tests for zero inches below agree
  // with the digits that would be shown: 0.001 at two decimals counts as 0.
  const double r = std::atof(fmt("%0.*f", p, inches).c_str());
  std::string text;
  if (nearZero(feet)) {
    // Zero feet are shown only under rules 1 and 2, and only with inches that do not round to
    // zero.
    if (r > 0.0 && (feetRule == 1 || feetRule == 2)) {
      text = dash ? "0'-" : "0'";
    }
  } else if (r > 0.0 || z == 1 || z == 3) {
    text = fmt(dash ? "%0.0f'-" : "%0.0f'", feet);
  } else {
    return fmt("%0.0f'", feet);  // zero inches suppressed
  }
  std::string inchText;
  if (z >= 8 && z <= 15) {
    inchText = fmt("%0.*g\"", std::max(p, 1), inches);
    if (z >= 12 && r < 1.0) {
      const std::size_t dot = inchText.find('.');
      if (dot != std::string::npos) {
        inchText.erase(0, dot);
      }
    }
  } else {
    inchText = fmt("%0.*f\"", p, inches);
  }
  text += inchText;
  // For these three values the feet rule is 0 or 3, so with zero feet no feet text precedes the
  // inches. Erasing up to the point removes just the leading zero: 0.50" becomes .50".
  if (nearZero(feet) && (z == 4 || z == 7 || z == 12) && nearZero(std::floor(r))) {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
      text.erase(0, dot);
    }
  }
  return text;
}

//! The denominator 2^precision of a fractional or architectural text (a precision outside 0 to 30
//! takes 30).
long long fractionDenominator(int precision) {
  const int p = (precision < 0 || precision > 30) ? 30 : precision;
  // Precision 3 gives eighths. The upper bound of 30 keeps the denominator within the int to which
  // the callers convert it.
  return 1LL << p;
}

//! The numerator of the fraction `f` of a unit in steps of 1/denominator, rounded half up.
double fractionNumerator(double f, long long denominator) {
  const double scaled = f * static_cast<double>(denominator);
  // The threshold lies a hair under one half, so a half that floating-point arithmetic left
  // slightly low still rounds up: 0.4375 in eighths is 3.5 and gives 4. The result can equal the
  // denominator, for example 0.95 in eighths gives 8, so callers must deal with the carry to the
  // next whole unit.
  return std::floor(scaled) + ((scaled - std::floor(scaled)) >= 0.499999999995 ? 1.0 : 0.0);
}

//! Halves an even numerator and its denominator while they stay whole.
void reduceFraction(double& n, long long& denominator) {
  // 6/8 becomes 3/4. A zero numerator is excluded, because it counts as even and would otherwise
  // halve the denominator down to 1.
  while (nearZero(std::fmod(n, 2.0)) && n > kDimZero && denominator > 1) {
    n /= 2.0;
    denominator /= 2;
  }
}

//! The inches text of an architectural value with no whole inches: the fraction n/d, bare or
//! after a "0", as the inches rule and the zero suppression value ask.
std::string zeroInchesText(double n, int d, double feet, int z) {
  const int rule = z & 3;
  if (rule == 0 || rule == 2) {
    if (nearZero(n)) {
      return std::string();
    }
    const bool bare = z == 0 || z == 4 || z == 8 || (z == 12 && feet <= 0.0);
    // The "0" stands directly before the numerator, without a space. splitAtFraction relies on
    // this: it cuts 5'-03/4" into 5'-0 and 3/4".
    return fmt(bare ? "%0.0f/%d\"" : "0%0.0f/%d\"", n, d);
  }
  if (nearZero(n)) {
    return "0\"";
  }
  const bool bare = feet <= 0.0 && (z == 3 || z == 7 || z == 11 || z == 15);
  return fmt(bare ? "%0.0f/%d\"" : "0%0.0f/%d\"", n, d);
}

//! Feet, inches and a reduced fraction of an inch of the magnitude `m`.
std::string architecturalText(double m, int precision, int z) {
  long long denominator = fractionDenominator(precision);
  // Half of one fraction step, expressed in feet, with a tiny allowance for floating-point error.
  // A remainder this close to the next whole foot or inch would round up to it.
  const double t = 0.500000000005 / (12.0 * static_cast<double>(denominator));
  double feet = std::floor(m / 12.0);
  double f = m / 12.0 - feet;
  // At precision 3, 11.99 is within half an eighth of a foot boundary, so it becomes 1 foot and no
  // inches instead of 11 8/8".
  if (1.0 - f <= t) {
    feet += 1.0;
    f = 0.0;
  }
  double inches = std::floor(f * 12.0);
  double g = f * 12.0 - inches;
  // The same test at the level of inches, with the limit scaled from feet to inches. The extra
  // inch can complete a foot, hence the nested carry.
  if (1.0 - g <= 12.0 * t) {
    inches += 1.0;
    g = 0.0;
    if (inches >= 11.99999999988) {
      feet += 1.0;
      inches = 0.0;
    }
  }
  double n = fractionNumerator(g, denominator);
  reduceFraction(n, denominator);
  const int d = static_cast<int>(denominator);
  const int feetRule = z & 3;
  std::string feetText = fmt("%0.0f'", feet);
  // Rules 0 and 3 hide zero feet; rules 1 and 2 keep 0'.
  if (feet <= 0.0 && (feetRule == 0 || feetRule == 3)) {
    feetText.clear();
  }
  std::string inchText;
  if (inches > 0.0) {
    inchText = n > 0.0 ? fmt("%0.0f %0.0f/%d\"", inches, n, d) : fmt("%0.0f\"", inches);
  } else {
    inchText = zeroInchesText(n, d, feet, z);
  }
  if (!feetText.empty()) {
    // Feet and inches are joined by a dash whatever UNITMODE says. An empty inches text means that
    // zero inches are suppressed, so the feet stand alone.
    return inchText.empty() ? feetText : feetText + "-" + inchText;
  }
  // With the feet hidden, a zero may have left no inches text either; it still has to show
  // something, so it reads 0".
  if (nearZero(m) || m < 1.0 / static_cast<double>(denominator)) {
    return "0\"";
  }
  return inchText;
}

//! Whole units and a reduced fraction of the magnitude `m`; `dash` joins them with a dash.
std::string fractionalText(double m, int precision, bool dash) {
  long long denominator = fractionDenominator(precision);
  const double whole = std::floor(m);
  std::string text = whole > 0.0 ? fmt("%li", static_cast<long>(static_cast<std::int32_t>(whole))) : std::string();
  double n = fractionNumerator(m - whole, denominator);
  // The carry must be tested before the fraction is reduced, because 4/4 would turn into 1/1. At
  // precision 2, 2.99 gives the numerator 4 and reads 3.
  if (n == static_cast<double>(denominator)) {
    return fmt("%li", static_cast<long>(static_cast<std::int32_t>(whole) + 1));
  }
  // Without a fraction only the whole number is written, and zero needs its own text because
  // `text` is empty for it.
  if (nearZero(n)) {
    return nearZero(whole) ? "0" : text;
  }
  reduceFraction(n, denominator);
  if (whole > 0.0) {
    text += dash ? "-" : " ";
  }
  return text + fmt("%i/%i", static_cast<int>(n), static_cast<int>(denominator));
}

}  // namespace

// Negative unit or precision arguments, and unit 0, ask for the drawing's LUNITS and LUPREC. Units
// 1, 2 and 8 format the signed value themselves, whereas the others format the magnitude and get
// the sign in front. The separator matters for unit 2 only.
int MakeDimensions::distanceToText(std::string& out, int unit, int precision, int zeroMode, int separator,
                                   double value) const {
  out.clear();
  if (unit < 1) {
    sysVarAsInt(unit, u"LUNITS");
  }
  if (precision < 0) {
    int luprec = 0;
    sysVarAsInt(luprec, u"LUPREC");
    precision = luprec;
  }
  int z = zeroSuppressionOf(zeroMode);
  // This check comes after LUNITS has been read, so an unusable unit from the caller or from the
  // drawing ends as plain decimal without zero suppression.
  if (unit < 1 || unit > 8) {
    z = 0;
    unit = 2;
  }
  // Units 6 and 7 use the same digits as 4 and 5. They differ only in how stackValueText later
  // writes the fraction, and it receives the unreplaced unit from its caller.
  if (unit == 6) {
    unit = 4;
  } else if (unit == 7) {
    unit = 5;
  }
  if (!std::isfinite(value)) {
    value = 0.0;
  }
  const double m = std::fabs(value);
  // Decimal values above 1e15 are written in scientific notation, since a double has no reliable
  // decimals left at that size.
  if (unit == 1 || ((unit == 2 || unit == 8) && m > 1e15)) {
    out = scientific(std::max(precision, 0), value);
    return KvRb::kRtNorm;
  }
  if (unit == 2 || unit == 8) {
    decimalText(out, unit, precision, zeroMode, z, separator, value);
    return KvRb::kRtNorm;
  }
  // A negative value is a minus sign before the text of its magnitude, also when that rounds to
  // nothing: -0.001 reads -0".
  const std::string sign = value < 0.0 ? "-" : "";
  const bool dash = unitMode() == 0;
  if (unit == 3) {
    out = sign + engineeringText(m, precision, z, dash);
  } else if (unit == 4) {
    out = sign + architecturalText(m, precision, z);
  } else {
    // UNITMODE 0 separates the whole units from the fraction by a space, any other by a dash.
    out = sign + fractionalText(m, precision, !dash);
  }
  return KvRb::kRtNorm;
}

// Takes both the mode as given and the value resolved from it: `z` drives the formatting, while
// `zeroMode` still tells which variable was asked for. Sub-unit digits are stacked while the
// number still has its point, and the separator replaces that point last.
void MakeDimensions::decimalText(std::string& out, int unit, int precision, int zeroMode, int z, int separator,
                                 double value) const {
  const double m = std::fabs(value);
  // Values below 1 may show up to 30 decimals because their leading zeros use up places; larger
  // ones stop at 15.
  formatDecimal(std::min(precision, m < 1.0 ? 30 : 15), out, z, value);
  if (unit == 8) {
    out = applyNumberFormat(out, z);
  }
  // Modes -3 and -4 take their suppression from the tolerance variables DIMALTTZ and DIMTZIN, and
  // such texts get no stacked sub-unit digits.
  if (zeroMode != -3 && zeroMode != -4) {
    int ss = 0;
    int sspos = 0;
    sysVarAsInt(ss, u"DIMSS");
    sysVarAsInt(sspos, u"DIMSSPOS");
    if (ss != 0 && sspos >= 0 && sspos < precision) {
      stackSubUnitDigits(out, sspos);
    }
  }
  // Unit 8 already has the user's decimal separator from applyNumberFormat, so the separator
  // argument applies to unit 2 alone.
  if (unit == 2) {
    replaceFirstPoint(out, separator);
  }
}

// Precision selects the smallest part shown: 0 whole degrees, 1 and 2 minutes, 3 and 4 whole
// seconds, above that seconds with decimals. Only the last part shown is rounded. The letter d
// stands for the degree sign until degreeSignForD replaces it. A negative precision returns an
// error with an empty text.
int MakeDimensions::formatDegMinSec(std::string& out, int precision, double angle) {
  out.clear();
  if (precision < 0) {
    return KvRb::kRtError;
  }
  // An angle of exactly one full turn is not reduced and reads 360.
  if (angle > kTwoPi) {
    angle -= kTwoPi * std::floor(angle / kTwoPi);
  }
  const double d = angle * KvConst::kRadToDeg;
  int deg = static_cast<int>(d);
  double r = d - deg;
  if (precision < 1 && r >= 0.5) {
    ++deg;
  }
  out = fmt("%dd", deg);
  if (precision < 1) {
    return KvRb::kRtNorm;
  }
  const double m = r * 60.0;
  int minutes = static_cast<int>(m);
  r = m - minutes;
  if (precision < 3 && r >= 0.5) {
    ++minutes;
  }
  // Rounding can fill the hour of minutes: 30.995 degrees at precision 1 has 59.7 minutes, which
  // become 60 and carry, giving 31d0'.
  if (minutes >= 60) {
    ++deg;
    minutes = 0;
    out = fmt("%dd", deg);
  }
  out += fmt("%d'", minutes);
  if (precision < 3) {
    return KvRb::kRtNorm;
  }
  const double s = r * 60.0;
  if (precision <= 4) {
    int sec = static_cast<int>(std::floor(s + 0.5));
    // The carry may run through both parts: 10.9999 degrees at precision 3 has 59 minutes and
    // 59.64 seconds, which round to 60 and end as 11d0'0". The text is then built anew, because
    // `out` still holds the degrees and minutes from before the carry.
    if (sec >= 60) {
      ++minutes;
      sec = 0;
      if (minutes >= 60) {
        ++deg;
        minutes = 0;
      }
    }
    out = fmt("%dd%d'", deg, minutes) + fmt("%d\"", sec);
  } else {
    // Precision 5 shows one decimal of a second, and each further step adds one more, up to 13.
    out += fmt("%0.*f\"", std::clamp(precision - 4, 0, 13), s);
  }
  return KvRb::kRtNorm;
}

// Replaces every d in either case, so it must run before any other wording joins the text. A new
// string is built because the sign may take more than one byte.
void MakeDimensions::degreeSignForD(std::string& text) {
  const std::string sign = degreeSign();
  std::string out;
  for (const char c : text) {
    if (c == 'd' || c == 'D') {
      out += sign;
    } else {
      out += c;
    }
  }
  text = out;
}

namespace {

//! An angle in degrees (unit 0), grads (2) or radians (3) as a decimal with `precision` decimals;
//! zero suppression `z` drops the leading zero (4) and trailing zeros (8).
void decimalAngleText(std::string& out, int unit, int precision, int z, int separator, double angle) {
  double value = angle;
  if (unit == 0) {
    value = angle * KvConst::kRadToDeg;
  } else if (unit == 2) {
    // The factor is 400/360: a right angle of 90 degrees is 100 grads.
    value = angle * KvConst::kRadToDeg * 1.1111111111111112;
  }
  const int p = std::min(precision, value < 1.0 ? 30 : 15);
  out = fixed(p, value);
  if (value < 1.0 && (z & 0x4)) {
    const std::size_t dot = out.find('.');
    if (dot != std::string::npos) {
      out.erase(0, dot);
    }
  }
  // Without decimals the zeros belong to the number itself, and 90 would shrink to 9, so stripping
  // needs p above 0.
  if ((z & 0x8) && p > 0) {
    while (!out.empty() && out.back() == '0') {
      out.pop_back();
    }
    if (!out.empty() && out.back() == '.') {
      out.pop_back();
    }
  }
  // With both suppressions 0.00 loses every character and is restored as 0. The unit letter is
  // added only afterwards, since it would hide the trailing zeros from the loop above.
  if (out.empty()) {
    out = "0";
  }
  if (unit == 2) {
    out += 'g';
  } else if (unit == 3) {
    out += 'r';
  }
  replaceFirstPoint(out, separator);
}

//! An angle in surveyor's units: a bearing from north or south towards east or west, the axes by
//! name (or as bearings at precision 0); `spaced` puts spaces between the parts. 5100, or -5001
//! when the degree steps fail.
int bearingText(std::string& out, int precision, bool spaced, double angle) {
  // Writes the angle measured from north or south between the two compass letters. 30 degrees lies
  // in the first quadrant, so the caller passes 90 - 30 and gets N 60d E; 120 degrees gives N 30d
  // W.
  auto bearing = [&](const char* a, double b, const char* c) -> int {
    std::string degrees;
    if (MakeDimensions::formatDegMinSec(degrees, precision, b) != KvRb::kRtNorm) {
      return KvRb::kRtError;
    }
    out = std::string(a) + (spaced ? " " : "") + degrees + (spaced ? " " : "") + c;
    return KvRb::kRtNorm;
  };
  auto axis = [&](const char* named, const char* zeroText, const char* compact) {
    out = precision != 0 ? named : (spaced ? zeroText : compact);
  };
  int status = KvRb::kRtNorm;
  const double reduced = std::fmod(angle, kTwoPi);
  // East is tested with a tolerance on both sides of a full turn. The other three axes are
  // compared exactly, so an angle slightly off them is written as a bearing.
  if (std::fabs(reduced) <= KvConst::kZeroTol || std::fabs(reduced - kTwoPi) <= KvConst::kZeroTol) {
    axis("E", "N 90d E", "N90dE");
  } else if (angle < kHalfPi) {
    status = bearing("N", kHalfPi - angle, "E");
  } else if (angle == kHalfPi) {
    axis("N", "N 0d W", "N0dW");
  } else if (angle < kPi) {
    status = bearing("N", angle - kHalfPi, "W");
  } else if (angle == kPi) {
    axis("W", "S 90d W", "S90dW");
  } else if (angle < 3.0 * kHalfPi) {
    status = bearing("S", 3.0 * kHalfPi - angle, "W");
  } else if (angle == 3.0 * kHalfPi) {
    axis("S", "S 0d E", "S0dE");
  } else {
    status = bearing("S", angle - 3.0 * kHalfPi, "E");
  }
  // Leaves an empty text on failure instead of a partial one.
  if (status != KvRb::kRtNorm) {
    out.clear();
    return KvRb::kRtError;
  }
  // The compass letters contain no d, so at this point the replacement only reaches the degree
  // marks.
  MakeDimensions::degreeSignForD(out);
  return KvRb::kRtNorm;
}

}  // namespace

// Negative unit or precision arguments take AUNITS and AUPREC, or 0 when those can't be read. The
// angle is in radians and is normalized first, so a caller that needs a minus sign has to add it
// itself, as appendToleranceText does for radians.
int MakeDimensions::angleToText(std::string& out, int unit, int precision, int zeroMode, int separator,
                                double angle) const {
  out.clear();
  if (unit < 0) {
    unit = 0;
    sysVarAsInt(unit, u"AUNITS");
  }
  if (unit > 4) {
    unit = 4;
  }
  if (precision < 0) {
    precision = 0;
    sysVarAsInt(precision, u"AUPREC");
    precision = std::max(precision, 0);
  }
  if (precision > 15) {
    precision = 10;
  }
  int z = 0;
  if (zeroMode >= 0 && zeroMode <= 3) {
    // Modes 0 to 3 become the bits that decimalAngleText tests: 1 gives 4 (leading zero), 2 gives
    // 8 (trailing zeros), 3 gives 12 (both). Any other mode reads DIMZIN, which uses these bits
    // directly.
    z = zeroMode * 4;
  } else {
    sysVarAsInt(z, u"DIMZIN");
  }
  if (!std::isfinite(angle)) {
    angle = 0.0;
  }
  Kv::NormalizeAngles(angle, nullptr);
  // An angle within 1e-10 of zero or of a full turn, or closer still for precisions above 10,
  // snaps to 0; otherwise one just short of a turn would be written as 360 degrees.
  const double e = std::pow(10.0, -std::max(precision, 10));
  if (angle < e || kTwoPi - angle < e) {
    angle = 0.0;
  }
  if (unit == 0 || unit == 2 || unit == 3) {
    decimalAngleText(out, unit, precision, z, separator, angle);
    return KvRb::kRtNorm;
  }
  if (unit == 1) {
    if (formatDegMinSec(out, precision, angle) != KvRb::kRtNorm) {
      return KvRb::kRtError;
    }
    degreeSignForD(out);
    return KvRb::kRtNorm;
  }
  return bearingText(out, precision, unitMode() == 0, angle);
}

// --- Text composition ----------------------------------------------------------------------------

namespace {

//! Splits a prefix/suffix text at `open` and `close` ("pre<>suf").
void splitAffixes(const std::string& text, char open, char close, std::string& prefix, std::string& suffix) {
  prefix.clear();
  suffix.clear();
  if (text.empty()) {
    return;
  }
  const std::size_t o = text.find(open);
  const std::size_t c = text.find(close);
  if (o == std::string::npos || c == std::string::npos) {
    suffix = text;
    return;
  }
  if (o == 0) {
    const std::size_t end = text.find(close, c + 1);
    suffix = text.substr(c + 1, end == std::string::npos ? std::string::npos : end - c - 1);
    return;
  }
  prefix = text.substr(0, o);
  std::size_t start = o + 1;
  while (start < text.size() && text[start] == close) {
    ++start;
  }
  const std::size_t end = text.find(close, start);
  suffix = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// DIMTFAC scales the tolerance text relative to the dimension text; only when it differs from 1 do
// the stacks need an explicit height.
bool tfacDiffers(const DimVarTable* table) { return std::fabs(table->real(kDIMTFAC) - 1.0) > kDimZero; }

std::string heightText(double h) { return fmt("%f", h); }

}  // namespace

void MakeDimensions::toNarrowText(std::string& out, const std::wstring& text) {
  out.clear();
  if (text.empty()) {
    return;
  }
  std::u16string wide;
  for (const wchar_t c : text) {
    // Where wchar_t has 32 bits, a character above 0xFFFF is split into a UTF-16 surrogate pair:
    // 0x1F600 becomes 0xD83D and 0xDE00. Where it has 16 bits, the pair is already in the text and
    // is copied through.
    if constexpr (sizeof(wchar_t) > 2) {
      const auto v = static_cast<std::uint32_t>(c);
      if (v > 0xFFFF) {
        wide += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
        wide += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
        continue;
      }
    }
    wide += static_cast<char16_t>(c);
  }
  const CStringA narrow = afx::ToMulti(CString(wide.c_str()), afx::GetACP());
  const char* bytes = static_cast<const char*>(narrow);
  const std::size_t length = std::strlen(bytes);
  if (length > kMaxText) {
    return;
  }
  out.assign(bytes, length);
}

namespace {

void dropFinalInch(std::string& s) {
  if (!s.empty() && s.back() == '"') {
    s.pop_back();
  }
}

//! Unit 8: the user's decimal separator for every point after the first character.
void applyUserSeparator(std::string& text) {
  char sep = '.';
#ifdef _WIN32
  char buffer[2] = {};
  // The buffer holds one character and the terminator, so a longer separator makes the query fail
  // and the point stays.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 2) > 0 && buffer[0] != 0) {
    sep = buffer[0];
  }
#endif
  if (sep != '.') {
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] == '.') {
        text[i] = sep;
      }
    }
  }
}

//! An architectural or fractional value `t` split into its whole part (feet and dash included)
//! and its fraction; the whole text when it has no fraction part.
void splitAtFraction(const std::string& t, std::string& whole, std::string& part) {
  std::size_t at;
  // The space is tested first because 2'-6 3/4" contains a dash as well and must split after the
  // 6. The "-0" tests come before the plain dash so that the zero stays with the feet. For 2-3/4
  // the last case keeps the dash with the whole part.
  if ((at = t.find(' ')) != std::string::npos) {
    whole = t.substr(0, at);
    part = t.substr(at + 1);
  } else if (t.compare(0, 4, "0'-0") == 0) {
    whole = "0'-0";
    part = t.substr(4);
  } else if ((at = t.find("-0")) != std::string::npos) {
    whole = t.substr(0, at + 2);
    part = t.substr(at + 2);
  } else if ((at = t.find('-')) != std::string::npos) {
    whole = t.substr(0, at + 1);
    part = t.substr(at + 1);
  } else {
    whole = t;
  }
}

//! Units 4 and 5 with a fraction: the fraction stacked after the whole part (`lead` the alignment
//! and prefix codes, `stackHeight` the group that opens the stack); a lone fraction in a group of
//! its own.
void stackFraction(std::string& text, const std::string& t, int type, const std::string& lead,
                   const std::string& stackHeight, const DimVarTable* table) {
  std::string whole;
  std::string part;
  splitAtFraction(t, whole, part);
  // No split point was found, so the text is a lone fraction. Its inch mark is taken out of the
  // stack and put after the group: 3/4" at type 4 ends as \S3/4;}" while type 5 has no inch mark
  // at all.
  if (whole == t) {
    dropFinalInch(whole);
    text = lead + "{\\H1.000000x;\\S" + whole + ";}\"";
    if (type == 5) {
      dropFinalInch(text);
    }
    return;
  }
  const std::size_t slash = part.find('/');
  const std::string num = part.substr(0, slash);
  std::string den = slash == std::string::npos ? std::string() : part.substr(slash + 1);
  // The denominator ends at the inch mark, which must stand behind the group: 2'-6 3/4" is written
  // as 2'-6, the stack 3/4 and then the mark.
  const std::size_t inch = den.find('"');
  if (inch != std::string::npos) {
    den = den.substr(0, inch);
  }
  text = lead + whole + stackHeight + "\\S" + num + "/" + den + ";}\"";
  const bool fractional = table != nullptr && (table->integer(kDIMUNIT) == 5 || table->integer(kDIMALTU) == 5);
  if (fractional) {
    dropFinalInch(text);
  }
}

//! Negative types: a fraction written with an escaped slash (not stacked), with the inch mark for
//! -7.
void escapeFraction(std::string& text, const std::string& t, int type) {
  if (t.find('/') != std::string::npos) {
    const std::size_t slash = t.find('/');
    const std::string num = t.substr(0, slash);
    std::string den = t.substr(slash + 1);
    const std::size_t space = den.find(' ');
    if (space != std::string::npos) {
      den = den.substr(0, space);
    }
    // The backslash keeps the slash literal, because this text is later placed inside a \S stack,
    // where a bare slash would divide numerator from denominator.
    text = num + "\\/" + den + (type == -7 ? "\"" : "");
  } else if (type == -7) {
    text = t + "\"";
  }
}

}  // namespace

// `type` is the unit number for a dimension value and its negative for a tolerance value, which
// must not contain a stack of its own. Types not listed leave the text unchanged. Pass
// `noAlignment` when the caller writes "\A1;" itself, otherwise the code would appear twice.
void MakeDimensions::stackValueText(const DimData* data, const std::string& prefix, int type, std::string& text,
                                    bool noAlignment, const DimVarTable* table) const {
  // Works from a copy, because `text` is both the input and the place where the result is built.
  const std::string t = text;
  std::string pc;
  if (!prefix.empty() && !t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) {
    // A prefix starting with D becomes %%c, the code of the diameter sign.
    pc = prefix[0] == 'D' ? "%%c" : prefix;
  }
  const std::string lead = (noAlignment ? "" : "\\A1;") + pc;
  std::string stackHeight = "{\\H1.000000x;";
  // Stacked fractions follow the surrounding height by a relative factor of 1, unless DIMTFAC asks
  // for the separate tolerance height.
  if (table != nullptr && data != nullptr && tfacDiffers(table)) {
    stackHeight = "{\\H" + heightText(data->tolTextHeight) + ";";
  }
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
      text = lead + t;
      return;
    case 8:
      text = lead + t;
      applyUserSeparator(text);
      return;
    case 4:
    case 5:
      if (t.find('/') != std::string::npos) {
        stackFraction(text, t, type, lead, stackHeight, table);
      } else if (t.find('^') == std::string::npos) {
        text = lead + t;
      }
      return;
    case -4:
    case -5:
    case -6:
    case -7:
      escapeFraction(text, t, type);
      return;
    default:
      return;
  }
}

namespace {

//! The limits (replacing `text`) or the tolerances (after it) from the written upper `u` and lower
//! `l` values: one value with a plus-minus sign when they are the same, else stacked with their
//! signs; in a group of height `h` when that is not empty.
void joinToleranceText(std::string& text, const std::string& u, const std::string& l, double upper, double lower,
                       bool limits, bool same, int unitNumber, const std::string& h) {
  const bool scaled = !h.empty();
  if (limits) {
    // The limits take the place of the value: 10 with an upper tolerance of 0.2 and a lower one of
    // 0.1 becomes \S10.20^9.90; at two decimals.
    text = scaled ? "{\\H" + h + ";\\S" + u + "^" + l + ";}" : "\\S" + u + "^" + l + ";";
    return;
  }
  if (same) {
    std::string shown = u;
    // Tolerances of unit 7 normally get their inch mark from escapeFraction; it is added here only
    // when the text does not end with one.
    if (unitNumber == 7 && (shown.empty() || shown.back() != '"')) {
      shown += "\"";
    }
    text += scaled ? "{\\H" + h + ";%%p" + shown + "}" : "%%p" + shown;
    return;
  }
  const char upperSign = upper >= 0.0 ? '+' : '-';
  // The lower tolerance is an amount to subtract, so its sign is inverted: 0.1 shows as -0.1 and
  // -0.1 as +0.1. Signs already in the texts are removed first so that they do not appear twice.
  const char lowerSign = lower >= 0.0 ? '-' : '+';
  auto unsigned_ = [](const std::string& s) { return (!s.empty() && (s[0] == '+' || s[0] == '-')) ? s.substr(1) : s; };
  const std::string stack =
      "\\S" + std::string(1, upperSign) + unsigned_(u) + "^" + std::string(1, lowerSign) + unsigned_(l) + ";";
  text += scaled ? "{\\H" + h + ";" + stack + "}" : stack;
}

}  // namespace

// The selector picks the variables: 57 for the primary distance, 1 for the alternate units,
// anything else for an angle. Each branch prepares the two values and a writer, and the common
// part below formats, compares and joins them. With neither DIMLIM nor DIMTOL set the text stays
// as it is; DIMLIM wins when both are.
void MakeDimensions::appendToleranceText(const DimData* data, const DimVarTable* table, int selector, std::string& text,
                                         double value) const {
  if (table == nullptr) {
    return;
  }
  const bool limits = table->integer(kDIMLIM) != 0;
  if (!limits && table->integer(kDIMTOL) == 0) {
    return;
  }
  const int separator = table->integer(kDIMDSEP);
  double upper = table->real(kDIMTP);
  double lower = table->real(kDIMTM);
  std::string u;
  std::string l;
  int unitNumber = 0;
  std::function<void(std::string&, double)> write;
  if (selector == 57) {
    if (limits) {
      upper = value + upper;
      lower = value - lower;
    }
    unitNumber = table->integer(kDIMUNIT);
    write = [&](std::string& out, double v) {
      distanceToText(out, unitNumber, table->integer(kDIMTDEC), table->integer(kDIMTZIN), separator, v);
    };
  } else if (selector == 1) {
    // The caller passes the value in primary units, so the value and both tolerances are scaled by
    // DIMALTF here.
    const double f = table->real(kDIMALTF);
    upper *= f;
    lower *= f;
    if (limits) {
      upper = value * f + upper;
      lower = value * f - lower;
    }
    unitNumber = table->integer(kDIMALTU);
    write = [&](std::string& out, double v) {
      distanceToText(out, unitNumber, table->integer(kDIMALTTD), table->integer(kDIMALTTZ), separator, v);
    };
  } else {
    unitNumber = table->integer(kDIMAUNIT);
    double toRadians = 1.0;
    // Angular tolerances are stored in the display unit but added to a value in radians: degrees
    // for units 0, 1 and 4, grads for 2, where 200 make half a turn. Unit 3 is in radians already.
    if (unitNumber == 0 || unitNumber == 1 || unitNumber == 4) {
      toRadians = kPi / 180.0;
    } else if (unitNumber == 2) {
      toRadians = kPi / 200.0;
    }
    upper *= toRadians;
    lower *= toRadians;
    if (limits) {
      upper = value + upper;
      lower = value - lower;
    }
    const int precision = table->integer(kDIMADEC) == -1 ? table->integer(kDIMDEC) : table->integer(kDIMADEC);
    // The writer is called after this block has ended, so `precision`, which is local to the
    // block, is captured by value. The other names belong to the enclosing method and may be
    // captured by reference.
    write = [&, precision](std::string& out, double v) {
      // angleToText normalizes its angle, so a negative radian tolerance is written as its
      // magnitude with the sign put in front.
      if (unitNumber == 3 && v < 0.0) {
        angleToText(out, unitNumber, precision, table->integer(kDIMAZIN), separator, -v);
        out = "-" + out;
        return;
      }
      angleToText(out, unitNumber, precision, table->integer(kDIMAZIN), separator, v);
    };
  }
  write(u, upper);
  stackValueText(data, std::string(), -unitNumber, u, true, table);
  // Equal tolerances are shown as one plus-minus value and the lower text is not written. Limits
  // need both texts even when the values are equal.
  const bool same = upper == lower && !limits;
  if (!same) {
    write(l, lower);
    stackValueText(data, std::string(), -unitNumber, l, true, table);
  }
  const bool scaled = tfacDiffers(table) && data != nullptr;
  joinToleranceText(text, u, l, upper, lower, limits, same, unitNumber, scaled ? heightText(data->tolTextHeight) : "");
}

namespace {

//! `x` rounded to a multiple of `step` on its magnitude, so that negative values mirror positive
//! ones.
double roundToStep(double x, double step) {
  const double q = std::floor(std::fabs(x / step));
  const double a = q * step;
  const double b = (q + 1.0) * step;
  const double m = std::fabs(x);
  const double r = (std::fabs(m - a) <= std::fabs(b - m)) ? a : b;
  return x < 0.0 ? -r : r;
}

//! The prefix and suffix of DIMPOST ("<>" the value) and of DIMAPOST ("[]" the value).
struct ValueAffixes {
  // `post` keeps DIMPOST unsplit, because angular texts do their own splitting with different
  // rules.
  std::string post, prefix, suffix, altPrefix, altSuffix;
};

ValueAffixes affixesOf(const DimVarTable& table) {
  ValueAffixes affixes;
  std::string altPost;
  MakeDimensions::toNarrowText(affixes.post, table.text(kDIMPOST));
  MakeDimensions::toNarrowText(altPost, table.text(kDIMAPOST));
  splitAffixes(affixes.post, '<', '>', affixes.prefix, affixes.suffix);
  splitAffixes(altPost, '[', ']', affixes.altPrefix, affixes.altSuffix);
  return affixes;
}

//! The alternate units of a distance (DIMALT) after the primary text, in brackets (large ones
//! beside tolerances or limits).
void appendAlternateText(const MakeDimensions& builder, std::string& out, const DimData* data, const DimVarTable& table,
                         const std::string& prefix, const ValueAffixes& affixes, double unrounded, double v,
                         int separator) {
  // Starts from the value before DIMRND was applied, so that the primary rounding is not magnified
  // by the conversion factor; DIMALTRND then rounds on its own. The tolerances further down use
  // the rounded primary value `v`.
  double a = table.real(kDIMALTF) * unrounded;
  const double altRnd = std::fabs(table.real(kDIMALTRND));
  if (altRnd > kDimZero) {
    a = roundToStep(a, altRnd);
  }
  const int altUnit = table.integer(kDIMALTU);
  std::string alt;
  builder.distanceToText(alt, altUnit, table.integer(kDIMALTD), table.integer(kDIMALTZ), separator, a);
  builder.stackValueText(data, prefix, altUnit, alt, true, &table);
  builder.appendToleranceText(data, &table, 1, alt, v);
  const bool tol = table.integer(kDIMTOL) != 0;
  const bool lim = table.integer(kDIMLIM) != 0;
  double h = data != nullptr ? data->tolTextHeight : 1.0;
  if ((tol && table.real(kDIMTP) != table.real(kDIMTM)) || lim) {
    // Unequal tolerances and limits form a stack of two lines, so the brackets have to span 2.4
    // times the tolerance height.
    h *= 2.4;
  }
  double reference = table.real(kDIMTXT);
  if (data != nullptr && data->textHeightOverride != 0.0) {
    reference = data->textHeightOverride;
  }
  const std::string& ap = affixes.altPrefix;
  const std::string& as = affixes.altSuffix;
  // Brackets get their own height only when the stack is taller than the dimension text. The \o
  // and \l codes switch overline and underline off within the bracket groups.
  if ((tol || lim) && h > reference) {
    out += " {\\o\\l\\H" + heightText(h) + ";[}" + ap + alt + as + "{\\o\\l\\H" + heightText(h) + ";]}";
  } else {
    out += " [" + ap + alt + as + "]";
  }
}

//! The text of a distance: the value in DIMUNIT scaled by DIMLFAC and rounded by DIMRND, stacked,
//! with tolerances or limits, DIMPOST's affixes and the alternate units.
void linearValueText(const MakeDimensions& builder, std::string& out, const DimData* data, const DimVarTable& table,
                     const std::string& prefix, const ValueAffixes& affixes, double value, int separator) {
  double v = value * std::fabs(table.real(kDIMLFAC));
  const double unrounded = v;
  const double rnd = std::fabs(table.real(kDIMRND));
  if (rnd > kDimZero) {
    v = roundToStep(v, rnd);
  }
  const int unit = table.integer(kDIMUNIT);
  builder.distanceToText(out, unit, table.integer(kDIMDEC), table.integer(kDIMZIN), separator, v);
  // A prefix from DIMPOST replaces the one passed in, so stackValueText gets an empty prefix here.
  // The alignment code and the prefix are added after the tolerances, because limits overwrite
  // everything written so far.
  if (!affixes.prefix.empty()) {
    builder.stackValueText(data, std::string(), unit, out, true, &table);
    builder.appendToleranceText(data, &table, 57, out, v);
    out = "\\A1;" + affixes.prefix + out;
  } else if (table.integer(kDIMLIM) != 0) {
    builder.stackValueText(data, prefix, unit, out, true, &table);
    builder.appendToleranceText(data, &table, 57, out, v);
    // Limits have just replaced the text together with its prefix, so the diameter sign or the R
    // is put in front again.
    if (!prefix.empty() && prefix[0] == 'D') {
      out = "\\A1;%%c" + out;
    } else if (!prefix.empty() && prefix[0] == 'R') {
      out = "\\A1;R" + out;
    } else {
      out = "\\A1;" + out;
    }
  } else {
    builder.stackValueText(data, prefix, unit, out, false, &table);
    builder.appendToleranceText(data, &table, 57, out, v);
  }
  out += affixes.suffix;
  if (table.integer(kDIMALT) != 0) {
    appendAlternateText(builder, out, data, table, prefix, affixes, unrounded, v, separator);
  }
}

//! The text of an angle in DIMAUNIT with tolerances and DIMPOST around it; false when DIMPOST
//! opens "<" without closing it (the text then stays as it is, unfinished).
bool angularValueText(const MakeDimensions& builder, std::string& out, const DimData* data, const DimVarTable& table,
                      const std::string& prefix, const std::string& post, double value, int separator) {
  const int precision = table.integer(kDIMADEC) == -1 ? table.integer(kDIMDEC) : table.integer(kDIMADEC);
  const int aunit = table.integer(kDIMAUNIT);
  builder.angleToText(out, aunit, precision, table.integer(kDIMAZIN), separator, value);
  // Decimal degrees are the one unit that angleToText returns without any mark, so the degree code
  // %%d is added here.
  if (aunit == 0) {
    out += "%%d";
  }
  builder.stackValueText(data, prefix, table.integer(kDIMUNIT), out, true, &table);
  builder.appendToleranceText(data, &table, -1, out, value);
  if (!post.empty()) {
    const std::size_t lt = post.find('<');
    if (lt != std::string::npos) {
      const std::size_t gt = post.find('>');
      if (gt == std::string::npos) {
        return false;
      }
      // The value takes the place of everything from "<" to ">", so "ca. <> max" puts it between
      // the two words. A DIMPOST without "<" is simply appended.
      out = post.substr(0, lt) + out + post.substr(gt + 1);
    } else {
      out += post;
    }
  }
  out = "\\A1;" + out;
  return true;
}

}  // namespace

void MakeDimensions::composeDimText(const std::wstring& prefixWide, std::string& out, const DimData* data,
                                    std::int16_t isLinear, const DimVarTable* table, double value) const {
  out.clear();
  if (table == nullptr) {
    return;
  }
  std::string prefix;
  toNarrowText(prefix, prefixWide);
  const ValueAffixes affixes = affixesOf(*table);
  std::string own;
  if (data != nullptr) {
    toNarrowText(own, data->dimText);
  }
  // A user text without "<>" replaces the measurement completely and is returned as written,
  // without affixes, tolerances or alternate units. An empty one means the measured text.
  if (!own.empty() && own.find("<>") == std::string::npos) {
    out = own;
    return;
  }
  const int separator = table->integer(kDIMDSEP);
  if (!std::isfinite(value)) {
    value = 0.0;
  }
  if (isLinear != 0) {
    linearValueText(*this, out, data, *table, prefix, affixes, value, separator);
  } else if (!angularValueText(*this, out, data, *table, prefix, affixes.post, value, separator)) {
    return;
  }
  // Cuts only the measured part; the user's text around it is added afterwards, so the result can
  // be longer than the bound.
  if (out.size() > kMaxText) {
    out.resize(kMaxText);
  }
  if (!own.empty()) {
    // Only the first "<>" is filled: "2x <>" becomes "2x " followed by the measured text, and a
    // second marker would stay visible.
    const std::size_t at = own.find("<>");
    out = own.substr(0, at) + out + own.substr(at + 2);
  }
}

std::wstring MakeDimensions::composeDimTextWide(const std::wstring& prefix, const DimData* data, std::int16_t isLinear,
                                                const DimVarTable* table, double value) const {
  std::string narrow;
  composeDimText(prefix, narrow, data, isLinear, table, value);
  // Uses the same code page as toNarrowText, so characters that survived the narrowing come back
  // unchanged.
  const CString wide = afx::ToWide(narrow.c_str(), static_cast<int>(narrow.size()), afx::GetACP());
  std::wstring out;
  const XCHAR* units = static_cast<const XCHAR*>(wide);
  for (int i = 0; i < wide.GetLength(); ++i) {
    // Copies one UTF-16 unit per wchar_t, so a surrogate pair stays two elements even where
    // wchar_t has 32 bits.
    out += static_cast<wchar_t>(units[i]);
  }
  return out;
}
