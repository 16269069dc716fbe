// Hatch-pattern file reader: listing the patterns of a file and loading one pattern into a hatch.
#include "drawing/complex/KvHatchPatternFile.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/database/KvLinetypeFile.h"

#include "base/KvDebug.h"
#include "base/KvMath.h"

#include "afx/core/afxfile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

//! Reads the lines of one file, keeping a header line it stopped at for the caller.
class PatternReader {
 public:
  PatternReader(std::FILE* file, std::vector<KvHatchPatternFileProblem>* problems)
      : m_file(file), m_problems(problems) {
    m_buffer[0] = 0;
  }

  //! The next line into the buffer; false at the end of the file.
  bool next() {
    bool cut = false;
    int length = 0;
    if (!KvReadTextFileLine(m_file, m_buffer, &cut, &length)) {
      m_buffer[0] = 0;
      return false;
    }
    ++m_line;
    if (cut) {
      report(u"the line is longer than 2047 characters; the rest is read as further lines");
    }
    if (length > static_cast<int>(std::strlen(m_buffer))) {
      report(u"the line holds a NUL character; the rest of it is ignored");
    }
    return true;
  }

  //! Skips lines up to the next header (left in the buffer) or the end of the file.
  void skipToHeader() {
    while (next()) {
      if (m_buffer[0] == '*') {
        return;
      }
    }
    m_buffer[0] = 0;
  }

  const char* text() const { return m_buffer; }
  bool holdsHeader() const { return m_buffer[0] == '*'; }

  //! Records a problem of the current line.
  void report(const char16_t* what) {
    KvHatchPatternFileProblem problem;
    problem.line = m_line;
    problem.what = what;
    if (m_problems) {
      m_problems->push_back(problem);
    }
    Kv::BugObj().Out(u"pattern file line %d: %s", m_line, problem.what);
  }

  //! Adds the pattern lines that follow to `hatch` (may be null: the lines are read and dropped)
  //! until a header (left in the buffer), a line it cannot use or the end of the file. True when at
  //! least one line was added.
  bool readPatternLines(KcDbHatch* hatch) {
    bool added = false;
    int count = 0;
    while (next()) {
      if (m_buffer[0] == 0 || m_buffer[0] == ';') {
        continue;
      }
      if (m_buffer[0] == '*') {
        return added;
      }
      std::vector<double> fields;
      if (!parseLine(fields)) {
        m_buffer[0] = 0;
        return added;
      }
      if (count >= kKvPatternMaxLines) {
        report(u"the pattern has more than 1000 lines; the rest of it is ignored");
        skipToHeader();
        return added;
      }
      const double angle = fields[0] * KvBase::kPI / 180.0;
      const double c = std::cos(angle), s = std::sin(angle);
      const double ox = fields[3] * c - fields[4] * s;
      const double oy = fields[3] * s + fields[4] * c;
      KcArray<double> dashes;
      for (std::size_t i = 5; i < fields.size(); ++i) {
        dashes.append(fields[i]);
      }
      if (hatch) {
        hatch->addPatternDefinition(angle, fields[1], fields[2], ox, oy, dashes);
      }
      ++count;
      added = true;
    }
    m_buffer[0] = 0;
    return added;
  }

 private:
  //! The numbers of a pattern line: five fields and the dashes. False, reported, when there are
  //! fewer than five fields or a value is not finite or too large.
  bool parseLine(std::vector<double>& fields) {
    const char* p = m_buffer;
    while (*p) {
      if (*p == ',') {
        ++p;
        continue;
      }
      const char* end = std::strchr(p, ',');
      const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
      const std::string token(p, n);
      p += n;
      if (fields.size() >= 5 + static_cast<std::size_t>(kKvPatternMaxDashes)) {
        report(u"the line has more than 100 dashes; the others are ignored");
        break;
      }
      // A text that is not a number reads as 0.
      const double value = std::strtod(token.c_str(), nullptr);
      if (!std::isfinite(value) || std::fabs(value) > kKvPatternMaxValue) {
        report(u"a field is not a finite number of at most 1e9; the pattern ends here");
        return false;
      }
      fields.push_back(value);
    }
    if (fields.size() < 5) {
      report(u"a pattern line needs five fields; the pattern ends here");
      return false;
    }
    return true;
  }

  std::FILE* m_file;
  std::vector<KvHatchPatternFileProblem>* m_problems;
  char m_buffer[kKvTextFileLineMax + 1];
  int m_line = 0;
};

}  // namespace

void KvReadHatchPatternFile(std::FILE* file, std::vector<CString>& names, std::vector<CString>& descriptions,
                            std::vector<KcDbHatch*>& hatches, std::vector<KvHatchPatternFileProblem>* problems) {
  if (!file) {
    return;
  }
  PatternReader reader(file, problems);
  int listed = 0;
  bool available = reader.next();
  while (available) {
    const char* line = reader.text();
    const char* comma = line[0] == '*' ? std::strchr(line, ',') : nullptr;
    if (!comma) {
      available = reader.next();
      continue;
    }
    if (++listed > kKvPatternMaxPatterns) {
      reader.report(u"the file has more than 10000 patterns; the rest of it is not read");
      return;
    }
    names.push_back(CString::FromAnsi(line + 1, static_cast<int>(comma - line - 1)));
    descriptions.push_back(CString::FromAnsi(comma + 1));
    auto* hatch = new KcDbHatch;
    reader.readPatternLines(hatch);
    hatches.push_back(hatch);
    available = reader.holdsHeader() ? true : reader.next();
  }
}

bool Kv::GetPatternName(CString path, std::vector<CString>& names, std::vector<CString>& descriptions,
                        std::vector<KcDbHatch*>& hatches) {
  // Binary, so both builds read the same bytes (carriage returns are dropped by the line reader).
  std::FILE* file = afx::wfopen(path, "rb");
  if (!file) {
    return false;
  }
  KvReadHatchPatternFile(file, names, descriptions, hatches, nullptr);
  std::fclose(file);
  return !names.empty();
}

bool Kv::GetPatternDefinition(CString path, CString name, KcDbHatch* hatch) {
  std::FILE* file = afx::wfopen(path, "rb");
  if (!file) {
    return false;
  }
  CStringA narrow = name.ToAnsi();
  std::string header = "*";
  header.append(narrow.GetString(), static_cast<std::size_t>(std::min(narrow.GetLength(), kKvTextFileLineMax)));
  PatternReader reader(file, nullptr);
  bool result = false;
  while (reader.next()) {
    const char* line = reader.text();
    if (line[0] != '*') {
      continue;
    }
    const char* comma = std::strchr(line, ',');
    const std::size_t n = comma ? static_cast<std::size_t>(comma - line) : std::strlen(line);
    if (header.size() == n && std::memcmp(header.data(), line, n) == 0) {
      result = reader.readPatternLines(hatch);
      break;
    }
  }
  std::fclose(file);
  return result;
}
