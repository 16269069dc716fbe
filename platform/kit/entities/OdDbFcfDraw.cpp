// Drawing of tolerance frames: rows of boxes with their texts through the graphics interface.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdGiWorldDraw.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Draws a tolerance frame by cutting its text into rows at "^J", rows into cells at "%%v", and
// cells into runs that go to the text call one at a time. Sizes are all derived from the text
// height and a fixed width per character, not from font metrics, so box widths and text positions
// agree only while both use the same character width. Cells are laid left to right along the
// direction, and rows go downwards from the location.
struct Run {
  std::u16string text;
};

// One cell's text as runs: plain text, and each "{\Fgdt;…}" group as a run of its own (without the
// markup). A group that is not closed runs to the end of the cell.
std::vector<Run> cellRuns(const std::u16string& cell) {
  static const std::u16string kGdt = u"{\\Fgdt;";
  std::vector<Run> runs;
  std::u16string plain;
  std::size_t i = 0;
  while (i < cell.size()) {
    if (cell.compare(i, kGdt.size(), kGdt) == 0) {
      if (!plain.empty()) {
        runs.push_back({plain});
        plain.clear();
      }
      // Between the opening mark and the brace lies the group's text; an empty group yields no
      // run.
      const std::size_t start = i + kGdt.size();
      std::size_t end = cell.find(u'}', start);
      if (end == std::u16string::npos) {
        end = cell.size();
      }
      if (end > start) {
        runs.push_back({cell.substr(start, end - start)});
      }
      // Steps over the closing brace. For an unclosed group this is one past the size, which still
      // ends the loop.
      i = end + 1;
    } else {
      plain += cell[i++];
    }
  }
  if (!plain.empty()) {
    runs.push_back({plain});
  }
  return runs;
}

// N separators give N + 1 parts, empty ones included: "A%%v%%vB" becomes "A", "" and "B". An empty
// text gives one empty part, so callers can rely on at least one element.
std::vector<std::u16string> split(const std::u16string& text, const std::u16string& separator) {
  std::vector<std::u16string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::u16string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

bool OdDbFcf::worldDraw(OdGiWorldDraw* worldDraw) const {
  KIT_FAULT_POINT("OdDbEntity::worldDraw");
  if (worldDraw == nullptr) {
    throw OdError(eNullObjectPointer);
  }
  const double scale = dimscale() > 0.0 ? dimscale() : 1.0;
  const double height = std::fabs(dimtxt()) * scale;
  const double gap = dimgap() != 0.0 ? std::fabs(dimgap()) * scale : 0.09 * height;
  const double rowHeight = 2.0 * height;
  const double charWidth = 0.8 * height;

  OdGiTextStyle style;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(dimtxsty().openObject(OdDb::kForRead, true));
  if (!record && database() != nullptr) {
    record = OdDbTextStyleTableRecord::cast(database()->getTEXTSTYLE().openObject(OdDb::kForRead, true));
  }
  if (record) {
    style = odGiTextStyleOf(*record);
  }
  // Must come after the style is taken from the record, because that assignment would overwrite
  // the size.
  style.setTextSize(height);

  // Frame axes: along the direction, and upwards in the plane of the normal.
  const OdGeVector3d xAxis = m_direction;
  const OdGeVector3d yAxis = m_normal.crossProduct(m_direction).normal();
  auto at = [&](double u, double v) { return m_location + xAxis * u + yAxis * v; };

  OdGiWorldGeometry& geometry = worldDraw->geometry();
  const std::u16string text(m_text.c_str(), static_cast<std::size_t>(m_text.getLength()));
  const std::vector<std::u16string> rows = split(text, u"^J");
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Rows are two text heights apart and each box reaches one height above and below its middle,
    // so neighbouring rows share an edge. With height 1, row 0 spans -1 to 1 and row 1 spans -3 to
    // -1.
    const double middle = -static_cast<double>(row) * rowHeight;
    double left = 0.0;
    for (const std::u16string& cell : split(rows[row], u"%%v")) {
      const std::vector<Run> runs = cellRuns(cell);
      std::size_t characters = 0;
      for (const Run& run : runs) {
        characters += run.text.size();
      }
      if (characters == 0) {
        continue;  // an empty cell shows no box
      }
      // Three characters at height 1 with gap 0.09 give a width of 3 * 0.8 + 2 * 0.09 = 2.58.
      const double right = left + static_cast<double>(characters) * charWidth + 2.0 * gap;
      const OdGePoint3d box[5] = {at(left, middle - height), at(right, middle - height), at(right, middle + height),
                                  at(left, middle + height), at(left, middle - height)};
      geometry.polyline(5, box, &m_normal);
      double u = left + gap;
      for (const Run& run : runs) {
        geometry.text(at(u, middle - height / 2), m_normal, xAxis, run.text.c_str(),
                      static_cast<OdInt32>(run.text.size()), false, &style);
        u += static_cast<double>(run.text.size()) * charWidth;
      }
      left = right;
    }
  }
  return true;
}
