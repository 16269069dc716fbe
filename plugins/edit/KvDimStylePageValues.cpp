// The dimension-style pages' numeric fields, spin steps and number texts.
#include "plugins/edit/KvDimStylePageValues.h"

#include "base/KvTextHelpers.h"

#include <cstdlib>
#include <string>

namespace KvDimStylePageValues {

std::optional<double> FieldNumber(const CString& text) {
  if (!KvT::IsNumerical(text.GetString())) {
    return std::nullopt;
  }
  // A plain number is digits, a point, a minus sign and blanks: all of them narrow as they stand.
  std::string narrow;
  for (int i = 0; i < text.GetLength(); ++i) {
    narrow.push_back(static_cast<char>(text[i]));
  }
  return std::strtod(narrow.c_str(), nullptr);
}

double SpinValue(const CString& text, double fallback, int delta) {
  const double value = FieldNumber(text).value_or(fallback);
  return delta < 0 ? value + kSpinStep : value - kSpinStep;
}

CString FourDecimals(double value) { return KvT::Format(u"%.4lf", value); }

CString SixDecimalsTrimmed(double value) {
  CString text = KvT::Format(u"%.6lf", value);
  if (text.Find(u'.') < 0) {
    return text;
  }
  while (!text.IsEmpty() && text[text.GetLength() - 1] == u'0') {
    text.Truncate(text.GetLength() - 1);
  }
  if (!text.IsEmpty() && text[text.GetLength() - 1] == u'.') {
    text.Truncate(text.GetLength() - 1);
  }
  return text;
}

}  // namespace KvDimStylePageValues
