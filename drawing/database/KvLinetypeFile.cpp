// The linetype file reader and the parser of linetype definitions.
//
// A file is a list of entries, each a header line "*NAME,description" followed by a definition line
// "A,<elements>". The elements are separated by commas: a number is a dash (> 0), a gap (< 0) or a
// dot (0); a bracket [...] after a number attaches a text (["text",style,params]) or a shape
// ([shape,file.shx,params]) to it, with the parameters A/R (rotation in degrees), S (scale), X and Y
// (offset) and U (ignored).
#include "drawing/database/KvLinetypeFile.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvShapeFiles.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvDebug.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxfile.h"
#include "base/KvConstants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

//! The longest definition text the parser reads; the rest is cut.
constexpr std::size_t kDefinitionMax = 2048;
//! Numbers of a definition beyond this magnitude (or not finite) make the definition invalid: no
//! drawing unit needs them, and the dash computation would divide a line into nonsense.
constexpr double kValueMax = 1e8;
using KvConst::kDegToRad;

enum class Bracket { kNone, kText, kShape };

//! The element kinds of the parser (the record numbers its kinds differently).
enum : int { kPlainDash = 0, kTextElement = 1, kShapeElement = 2 };

struct Element {
  int kind = kPlainDash;
  std::int32_t shapeNumber = 0;
  double xOffset = 0.0;
  double yOffset = 0.0;
  double scale = 1.0;
  double rotation = 0.0;
  CString text;
  double length = 0.0;
  KcDbObjectId style;
};

//! The leading decimal number of `text` the way C's atof reads it (white space, then an optional
//! sign, digits, point and exponent; 0 when there is none), but without the locale and without hex.
//! False when the number is not finite or beyond kValueMax.
bool leadingNumber(std::string_view text, double& value) {
  value = 0.0;
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) {
    ++pos;
  }
  if (pos < text.size() && text[pos] == '+') {
    ++pos;
    if (pos < text.size() && text[pos] == '-') {
      return true;  // "+-5" is no number
    }
  }
  const char* first = text.data() + pos;
  const auto result = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) {
    value = 0.0;
    return true;
  }
  if (result.ec == std::errc::result_out_of_range) {
    return false;
  }
  return std::isfinite(value) && std::fabs(value) <= kValueMax;
}

//! `token` without leading and trailing spaces (tabs stay).
std::string_view trimSpaces(std::string_view token) {
  while (!token.empty() && token.front() == ' ') {
    token.remove_prefix(1);
  }
  while (!token.empty() && token.back() == ' ') {
    token.remove_suffix(1);
  }
  return token;
}

CString wideOf(std::string_view text, UINT codePage) {
  if (text.empty()) {
    return CString();
  }
  return afx::ToWide(text.data(), static_cast<int>(text.size()), codePage);
}

//! The text style of a shape file named `fileName` (ignoring case) in `database`, made when none
//! exists and the shape file loads; null otherwise.
KcDbObjectId shapeStyleOf(KcDbDatabase* database, const CString& fileName) {
  if (fileName.IsEmpty() || !database) {
    return KcDbObjectId();
  }
  KcDbTextStyleTable* styles = nullptr;
  if (database->getSymbolTable(styles, KcDb::kForRead) != Kcad::eOk || !styles) {
    return KcDbObjectId();
  }
  KcDbObjectId found;
  KcDbTextStyleTableIterator* it = nullptr;
  if (styles->newIterator(it) == Kcad::eOk && it) {
    for (; !it->done() && found.isNull(); it->step()) {
      KcDbTextStyleTableRecord* record = nullptr;
      if (it->getRecord(record, KcDb::kForRead) != Kcad::eOk || !record) {
        continue;
      }
      const XCHAR* name = nullptr;
      if (record->isShapeFile() && record->fileName(name) == Kcad::eOk && name && fileName.CompareNoCase(name) == 0) {
        found = record->objectId();
      }
      record->close();
    }
    delete it;
  }
  if (!found.isNull()) {
    styles->close();
    return found;
  }
  IKvShapeFiles* shapeFiles = Kv::ShapeFiles();
  if (!shapeFiles || shapeFiles->LoadShxFile(fileName.GetString()) == 0) {
    styles->close();
    KvDebug& debug = Kv::BugObj();
    debug.OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(), __LINE__);
    debug.OutInfoEnd(u"加载shx文件:%s失败", fileName.GetString());
    return KcDbObjectId();
  }
  auto* style = new KcDbTextStyleTableRecord;
  style->setIsShapeFile(true);
  style->setFileName(fileName.GetString());
  if (styles->upgradeOpen() != Kcad::eOk || styles->add(found, style) != Kcad::eOk) {
    delete style;
    styles->close();
    return KcDbObjectId();
  }
  style->close();
  styles->close();
  return found;
}

//! The id of the text style called `name` when it opens for read, else null.
KcDbObjectId textStyleOf(KcDbDatabase* database, const CString& name) {
  if (!database || name.IsEmpty()) {
    return KcDbObjectId();
  }
  KcDbTextStyleTable* styles = nullptr;
  if (database->getSymbolTable(styles, KcDb::kForRead) != Kcad::eOk || !styles) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  KcDbTextStyleTableRecord* record = nullptr;
  if (styles->getAt(name.GetString(), record, KcDb::kForRead) == Kcad::eOk && record) {
    id = record->objectId();
    record->close();
  }
  styles->close();
  return id;
}

//! Collects the elements of one definition.
class DefinitionParser {
 public:
  DefinitionParser(KcDbDatabase* database, UINT codePage) : m_pDatabase(database), m_codePage(codePage) {}

  //! False when the definition is invalid.
  bool parse(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      if (text[pos] == ',') {
        ++pos;
        continue;
      }
      const std::size_t start = pos;
      while (pos < text.size() && text[pos] != ',') {
        ++pos;
      }
      // The bracket ended with the previous token when its last character (just before the comma
      // that separates the two) is ']'; a blank or a second comma between them hides it.
      const bool closedBefore = start >= 2 && text[start - 1] == ',' && text[start - 2] == ']';
      if (!token(trimSpaces(text.substr(start, pos - start)), closedBefore)) {
        return false;
      }
    }
    return true;
  }

  const std::vector<Element>& elements() const { return m_elements; }

 private:
  bool token(std::string_view token, bool closedBefore) {
    if (m_bracket != Bracket::kNone && closedBefore) {
      storePending();
    }
    if (m_bracket == Bracket::kNone) {
      openOrDash(token);
      return true;
    }
    if (m_parameters) {
      return parameter(token);
    }
    return styleToken(token);
  }

  void openOrDash(std::string_view token) {
    if (token.size() >= 2 && token[0] == '[' && token[1] == '"') {
      m_pending.kind = kTextElement;
      std::string_view text = token.substr(2);
      if (!text.empty()) {
        text.remove_suffix(1);  // the closing quote
      }
      m_pending.text = wideOf(text, m_codePage);
      m_bracket = Bracket::kText;
      return;
    }
    if (!token.empty() && token[0] == '[') {
      m_pending.kind = kShapeElement;
      m_pending.shapeNumber = 0;
      m_shapeName = wideOf(token.substr(1), m_codePage);
      m_bracket = Bracket::kShape;
      return;
    }
    Element dash;
    if (!leadingNumber(token, dash.length)) {
      m_invalidNumber = true;
    }
    m_elements.push_back(dash);
    m_pending = Element();
  }

  bool parameter(std::string_view token) {
    double value = 0.0;
    if (!leadingNumber(token.size() > 2 ? token.substr(2) : std::string_view(), value)) {
      return false;
    }
    switch (token.empty() ? '\0' : token[0]) {
      case 'A':
      case 'a':
      case 'R':
      case 'r':
        m_pending.rotation = value * kDegToRad;
        return true;
      case 'S':
      case 's':
        m_pending.scale = value;
        return true;
      case 'X':
      case 'x':
        m_pending.xOffset = value;
        return true;
      case 'Y':
      case 'y':
        m_pending.yOffset = value;
        return true;
      case 'U':
      case 'u':
        return true;
      default:
        return false;
    }
  }

  //! The token after the opener: the text style of a text, the shape file of a shape.
  bool styleToken(std::string_view token) {
    const bool ends = !token.empty() && token.back() == ']';
    if (ends) {
      token.remove_suffix(1);
    } else {
      m_parameters = true;
    }
    const CString name = wideOf(token, m_codePage);
    if (m_bracket == Bracket::kText) {
      m_pending.style = textStyleOf(m_pDatabase, name);
    } else {
      m_pending.style = shapeStyleOf(m_pDatabase, name);
      m_pending.shapeNumber = 0;
      IKvShapeFiles* shapeFiles = Kv::ShapeFiles();
      if (!m_pending.style.isNull() && shapeFiles) {
        const std::int32_t fileId = shapeFiles->GetIdForShxFileName(name.GetString());
        m_pending.shapeNumber = shapeFiles->GetQwmFormSymbolName(fileId, m_shapeName.GetString());
      }
    }
    if (ends) {
      storePending();
    }
    return true;
  }

  //! The element of a bracket goes onto the dash before it, or stands alone when none came first.
  void storePending() {
    if (m_elements.empty()) {
      m_pending.length = 0.0;
      m_elements.push_back(m_pending);
    } else {
      const double length = m_elements.back().length;
      m_elements.back() = m_pending;
      m_elements.back().length = length;
    }
    m_pending = Element();
    m_shapeName.Empty();
    m_bracket = Bracket::kNone;
    m_parameters = false;
  }

 public:
  bool m_invalidNumber = false;

 private:
  KcDbDatabase* m_pDatabase;
  UINT m_codePage;
  std::vector<Element> m_elements;
  Element m_pending;
  CString m_shapeName;
  Bracket m_bracket = Bracket::kNone;
  bool m_parameters = false;
};

void report(std::vector<KvLinetypeFileProblem>* problems, int line, const CString& what) {
  CString text;
  text.Format(u"linetype file, line %d: %s", line, what.GetString());
  Kv::BugObj().OutNoFormat(text.GetString());
  if (problems) {
    problems->push_back({line, what});
  }
}

}  // namespace

bool KvReadTextFileLine(std::FILE* file, char* buffer, bool* cut, int* length) {
  if (cut) {
    *cut = false;
  }
  if (length) {
    *length = 0;
  }
  if (!file || !buffer || std::feof(file)) {
    return false;
  }
  int stored = 0;
  bool readAny = false;
  for (;;) {
    const int c = std::fgetc(file);
    if (c == EOF) {
      break;
    }
    readAny = true;
    if (c == '\n' || c == 127) {
      break;
    }
    if (c == '\r') {
      continue;
    }
    buffer[stored++] = static_cast<char>(c);
    if (stored == kKvTextFileLineMax) {
      // Whatever follows is read as the next line; a line feed right here ends this one.
      const int next = std::fgetc(file);
      if (next != '\n' && next != 127 && next != EOF) {
        std::ungetc(next, file);
        if (cut) {
          *cut = true;
        }
      }
      break;
    }
  }
  buffer[stored] = '\0';
  if (length) {
    *length = stored;
  }
  return readAny;
}

void KvReadLinetypeFile(std::FILE* file, std::vector<CString>& names, std::vector<CString>& descriptions,
                        std::vector<CString>& definitions, std::vector<KvLinetypeFileProblem>* problems) {
  char buffer[kKvTextFileLineMax + 1];
  CString pendingName;
  CString pendingDescription;
  int pendingLine = 0;
  bool cut = false;
  int stored = 0;
  for (int line = 1; KvReadTextFileLine(file, buffer, &cut, &stored); ++line) {
    const std::size_t length = std::strlen(buffer);
    if (cut) {
      report(problems, line, u"longer than 2047 characters; the rest is read as further lines");
    }
    if (length < static_cast<std::size_t>(stored)) {
      report(problems, line, u"a NUL character; the rest of the line is ignored");
    }
    const std::string_view text(buffer, length);
    if (text.empty()) {
      continue;
    }
    if (text[0] == '*') {
      if (!pendingName.IsEmpty()) {
        report(problems, pendingLine, u"a linetype header without a definition line");
      }
      const std::string_view rest = text.substr(1);
      const std::size_t comma = rest.find(',');
      pendingName = wideOf(rest.substr(0, comma), CP_ACP);
      pendingDescription = comma == std::string_view::npos ? CString() : wideOf(rest.substr(comma + 1), CP_ACP);
      pendingLine = line;
      if (pendingName.IsEmpty()) {
        report(problems, line, u"a linetype header without a name");
      }
      continue;
    }
    if (text[0] != 'A' && text[0] != 'a') {
      continue;
    }
    // The first two characters ("A,") are skipped unread.
    const CString definition = text.size() < 3 ? CString() : wideOf(text.substr(2), CP_ACP);
    if (pendingName.IsEmpty()) {
      report(problems, line, u"a definition line without a linetype name before it");
    } else if (definition.IsEmpty()) {
      report(problems, line, u"an empty definition line");
    } else {
      names.push_back(pendingName);
      descriptions.push_back(pendingDescription);
      definitions.push_back(definition);
    }
    pendingName.Empty();
    pendingDescription.Empty();
  }
  if (!pendingName.IsEmpty()) {
    report(problems, pendingLine, u"a linetype header without a definition line");
  }
}

bool Kv::GetLinetypeFileContent(CString path, std::vector<CString>& names, std::vector<CString>& descriptions,
                                std::vector<CString>& definitions) {
  // Opened by its wide name, so a path outside the code page opens too; binary, so both builds read
  // the same bytes (carriage returns are dropped by the line reader).
  std::FILE* file = afx::wfopen(path, "rb");
  if (!file) {
    return false;
  }
  KvReadLinetypeFile(file, names, descriptions, definitions, nullptr);
  std::fclose(file);
  return !definitions.empty();
}

KcDbLinetypeTableRecord* Kv::CreateLinetypeRecord(CString definition, KcDbDatabase* database) {
  const UINT codePage = Kv::SystemCodePage();
  CStringA narrow = afx::ToMulti(definition, codePage);
  std::string_view text(narrow.GetString(), static_cast<std::size_t>(narrow.GetLength()));
  if (text.size() > kDefinitionMax) {
    text = text.substr(0, kDefinitionMax);
  }
  // A NUL inside the text ends it, as for any C string.
  text = text.substr(0, std::min(text.size(), text.find('\0')));
  DefinitionParser parser(database, codePage);
  if (!parser.parse(text) || parser.m_invalidNumber || parser.elements().empty()) {
    return nullptr;
  }
  const std::vector<Element>& elements = parser.elements();
  auto* record = new KcDbLinetypeTableRecord;
  record->setNumDashes(static_cast<int>(elements.size()));
  record->setPatternLength(1.0);
  record->setIsScaledToFit(false);
  for (std::size_t n = 0; n < elements.size(); ++n) {
    const Element& element = elements[n];
    const int i = static_cast<int>(n);
    record->setDashLengthAt(i, element.length);
    if (element.kind == kPlainDash) {
      continue;
    }
    if (!element.style.isNull()) {
      record->setShapeStyleAt(i, element.style);
    }
    if (element.kind == kTextElement) {
      record->setTextAt(i, element.text.GetString());
    } else {
      record->setShapeNumberAt(i, element.shapeNumber);
    }
    record->setShapeOffsetAt(i, KcGeVector2d(element.xOffset, element.yOffset));
    record->setShapeScaleAt(i, element.scale);
    record->setShapeIsUcsOrientedAt(i, false);
    record->setShapeRotationAt(i, element.rotation);
  }
  return record;
}
