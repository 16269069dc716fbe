// The explode of an arc-aligned text into single-character texts along its arc.
#include "kit/OdDbOpaqueEntities.h"

#include "kit/OdDbText.h"
#include "kit/OdFaultPoint.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

// Splits an arc-aligned text into one middle-aligned text per character, spaced evenly along the
// arc from its end angle back to its start angle. The character height is looked up in the
// entity's raw group data through rawDouble, while the string, centre, radius and angles come from
// its fields. charactersOf decides what counts as one character, and so how many steps the sweep
// is divided into.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

//! The value of the first group `code` in a raw group list ("code\nvalue\n" lines); false when absent
//! or not a number.
bool rawDouble(const OdBinaryData& raw, int code, double& value) {
  // The view points into `raw` without copying, so it is valid only as long as that data is.
  const std::string_view text(reinterpret_cast<const char*>(raw.asArrayPtr()), raw.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t codeEnd = text.find('\n', at);
    if (codeEnd == std::string_view::npos) {
      return false;
    }
    // A last value without a closing newline runs to the end of the data.
    const std::size_t valueEnd = std::min(text.find('\n', codeEnd + 1), text.size());
    int found = 0;
    const auto parsed = std::from_chars(text.data() + at, text.data() + codeEnd, found);
    // The first group with the code decides: if its value is no finite number the search ends with
    // false, without trying a later group of the same code.
    if (parsed.ec == std::errc() && found == code) {
      const auto number = std::from_chars(text.data() + codeEnd + 1, text.data() + valueEnd, value);
      return number.ec == std::errc() && std::isfinite(value);
    }
    at = valueEnd + 1;
  }
  return false;
}

//! The characters of `text`, a surrogate pair kept together.
std::vector<OdString> charactersOf(const OdString& text) {
  std::vector<OdString> characters;
  const OdChar* p = text.c_str();
  for (int i = 0; i < text.getLength(); ++i) {
    // The i + 1 test keeps a high surrogate at the end of the string from being paired; an
    // unpaired surrogate becomes a character of its own.
    const bool pair =
        p[i] >= 0xD800 && p[i] <= 0xDBFF && i + 1 < text.getLength() && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF;
    characters.emplace_back(p + i, pair ? 2 : 1);
    i += pair ? 1 : 0;
  }
  return characters;
}

}  // namespace

double OdDbArcAlignedText::textSize() const {
  double size = 0.0;
  return rawDouble(m_raw, 42, size) && size > 0.0 ? size : 1.0;
}

OdResult OdDbArcAlignedText::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  const std::vector<OdString> characters = charactersOf(m_text);
  // Nothing to draw counts as success with no parts. It also keeps the division by the character
  // count below from dividing by zero.
  if (characters.empty() || m_radius <= 0.0) {
    return eOk;
  }
  // An arc across angle zero has its end below its start: from 270 to 90 degrees gives -180, which
  // becomes 180. Equal angles give a full turn.
  double sweep = m_endAngle - m_startAngle;
  if (sweep <= 0.0) {
    sweep += kTwoPi;
  }
  const double step = sweep / static_cast<double>(characters.size());
  const double height = textSize();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // Each character sits in the middle of its step. Four characters on an arc from 0 to 180
    // degrees have a step of 45 and stand at 157.5, 112.5, 67.5 and 22.5 degrees, so the text
    // reads clockwise.
    const double angle = m_endAngle - (static_cast<double>(i) + 0.5) * step;
    const OdGePoint3d at(m_center.x + m_radius * std::cos(angle), m_center.y + m_radius * std::sin(angle), m_center.z);
    OdDbTextPtr text = OdDbText::createObject();
    text->copyPropertiesFrom(*this);
    text->setTextString(characters[i]);
    text->setTextStyle(m_style);
    text->setHeight(height);
    text->setHorizontalMode(OdDbText::kTextMid);
    text->setPosition(at);
    text->setAlignmentPoint(at);
    // The baseline is perpendicular to the radius: a character at the top of the arc, at 90
    // degrees, gets rotation 0.
    text->setRotation(angle - kHalfPi);
    parts.append(OdRxObjectPtr(text));
  }
  return eOk;
}
