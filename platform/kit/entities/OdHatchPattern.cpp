// The ".pat" reader and the pattern manager. The reader takes outside text: every line is bounded, every
// number checked, and a refusal leaves the caller's list as it was.
#include "kit/OdHatchPattern.h"

#include "kit/OdError.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

// Parses hatch pattern text into named lists of line definitions and keeps them for lookup by type
// and name. Text is cut into lines, stripped of comments and blanks, and read either as a header
// that opens a pattern or as a definition added to the latest one. The manager loads such text
// into its predefined map and holds patterns appended by callers in a second map, which lookups
// consult first. Names are folded to upper case for both maps.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

bool parseNumber(std::string_view field, double& value) {
  field = trim(field);
  if (!field.empty() && field.front() == '+') {
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    field.remove_prefix(1);
  }
  if (field.empty()) {
    return false;
  }
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be consumed, so "12abc" fails. The finite test is needed because
  // from_chars also reads "inf" and "nan".
  return error == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

// One definition line: angle, x, y, dx, dy, dashes. The offset (dx, dy) is given along and across the
// line's own direction, as the format defines; it is stored in pattern coordinates.
bool parseLine(std::string_view line, OdHatchPatternLine& out) {
  std::vector<double> values;
  while (true) {
    const std::size_t comma = line.find(',');
    double value = 0.0;
    // An empty field fails too, so a trailing comma makes the whole line invalid.
    if (!parseNumber(line.substr(0, comma), value)) {
      return false;
    }
    values.push_back(value);
    // Checked inside the loop, so an overlong line stops early instead of growing the vector.
    if (values.size() > std::size_t(5 + kMaxHatchPatternDashes)) {
      return false;
    }
    if (comma == std::string_view::npos) {
      break;
    }
    line.remove_prefix(comma + 1);
  }
  if (values.size() < 5) {
    return false;
  }
  const double angle = values[0] * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  out.m_dLineAngle = angle;
  out.m_basePoint = OdGePoint2d(values[1], values[2]);
  // Rotates the offset by the line angle. At 90 degrees the offset (0.25, 0.5) becomes (-0.5,
  // 0.25).
  out.m_patternOffset = OdGeVector2d(values[3] * c - values[4] * s, values[3] * s + values[4] * c);
  out.m_dashes.resize(0);
  for (std::size_t i = 5; i < values.size(); ++i) {
    out.m_dashes.append(values[i]);
  }
  return true;
}

}  // namespace

// Null text is accepted only with size 0, which reads as empty and succeeds. Patterns are
// collected in a local list and appended at the very end, so an error anywhere adds none of them.
OdResult odReadHatchPatternText(const char* text, std::size_t size, OdArray<OdNamedHatchPattern>& patterns) {
  if (text == nullptr && size != 0) {
    return eInvalidInput;
  }
  std::string_view rest(text == nullptr ? "" : text, size);
  // Skips a UTF-8 byte order mark, which would otherwise hide the asterisk of the first header.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
    rest.remove_prefix(3);
  }
  OdArray<OdNamedHatchPattern> read;
  while (!rest.empty()) {
    const std::size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
    // Comments are cut before the header is examined, so a semicolon also ends a pattern
    // description.
    if (const std::size_t comment = line.find(';'); comment != std::string_view::npos) {
      line = line.substr(0, comment);
    }
    line = trim(line);
    if (line.empty()) {
      continue;
    }
    if (line.find('\0') != std::string_view::npos) {
      return eInvalidInput;
    }
    if (line.front() == '*') {
      line.remove_prefix(1);
      const std::size_t comma = line.find(',');
      const std::string_view name = trim(line.substr(0, comma));
      if (name.empty()) {
        return eInvalidInput;
      }
      OdNamedHatchPattern pattern;
      pattern.name = OdString::fromUtf8(name);
      if (comma != std::string_view::npos) {
        pattern.description = OdString::fromUtf8(trim(line.substr(comma + 1)));
      }
      read.append(pattern);
      continue;
    }
    // A definition before the first header belongs to no pattern and makes the text invalid.
    if (read.isEmpty()) {
      return eInvalidInput;
    }
    OdHatchPatternLine definition;
    if (!parseLine(line, definition)) {
      return eInvalidInput;
    }
    read.last().lines.append(definition);
  }
  patterns.append(read);
  return eOk;
}

std::u16string OdHatchPatternManager::fold(const OdString& name) {
  OdString folded = name;
  folded.makeUpper();
  return std::u16string(folded.view());
}

// Removes only appended patterns; the predefined ones stay loaded.
void OdHatchPatternManager::clear() { m_appended.clear(); }

// An existing entry with the same type and folded name is replaced.
OdResult OdHatchPatternManager::appendPattern(int type, const OdString& name, const OdHatchPattern& lines) {
  if (name.isEmpty()) {
    return eInvalidInput;
  }
  m_appended[Key{type, fold(name)}] = lines;
  return eOk;
}

OdResult OdHatchPatternManager::retrievePattern(int type, const OdString& name, OdHatchPattern& lines) const {
  if (name.isEmpty()) {
    return eInvalidInput;
  }
  const std::u16string key = fold(name);
  // An appended pattern hides a predefined one of the same name. The predefined map is searched
  // only for kPreDefined, and on failure lines is left untouched.
  if (auto it = m_appended.find(Key{type, key}); it != m_appended.end()) {
    lines = it->second;
    return eOk;
  }
  if (type == kPreDefined) {
    if (auto it = m_predefined.find(key); it != m_predefined.end()) {
      lines = it->second;
      return eOk;
    }
  }
  return eKeyNotFound;
}

OdResult OdHatchPatternManager::loadPredefinedPatterns(const char* text, std::size_t size) {
  OdArray<OdNamedHatchPattern> patterns;
  const OdResult result = odReadHatchPatternText(text, size, patterns);
  if (result != eOk) {
    return result;
  }
  for (const OdNamedHatchPattern& pattern : patterns) {
    // Adds to what was loaded before. When a name occurs twice, in this text or an earlier one,
    // the later pattern wins.
    m_predefined[fold(pattern.name)] = pattern.lines;
  }
  return eOk;
}

// The manager is created on the first call and shared by all callers, who must not delete it.
OdHatchPatternManager* odHatchPatternManager() {
  static OdHatchPatternManager manager;
  return &manager;
}
