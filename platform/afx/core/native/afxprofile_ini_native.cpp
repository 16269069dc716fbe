// The INI profile store of the native build: our own reader and writer of UTF-8 INI files. Every call
// reads the file and a write replaces it whole (through a temporary file), as the Windows functions do;
// lines it does not understand are kept as they are.
#include "afx/core/afxapp.h"

#include "afx/core/afxpath.h"
#include "afx/core/afxprofile_p.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A settings file larger than this is not a settings file; reading it gives defaults, writing fails.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// Section and BadSection both end the section before them, but only Section can match a name.
// Other covers blank lines, comments and text without '=', which lookups pass over and save writes
// back.
enum class LineKind { Other, Section, BadSection, Entry };

// The text is what save writes; kind, name and valueAt are derived from it by classify. A change
// to the text must leave the part before valueAt alone, or the line has to be classified again.
struct Line {
  std::string text;  // bytes as in the file, without the line break
  LineKind kind = LineKind::Other;
  CString name;             // section or entry name
  std::size_t valueAt = 0;  // Entry: first byte after '='
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimBlanks(const std::string& s, std::size_t from, std::size_t to) {
  while (from < to && isBlank(s[from])) ++from;
  while (to > from && isBlank(s[to - 1])) --to;
  return s.substr(from, to - from);
}

CString fromUtf8(const std::string& s) { return CString::FromUtf8(s.data(), static_cast<int>(s.size())); }

std::string toUtf8(const CString& s) {
  const CStringA bytes = s.ToUtf8();
  return std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength()));
}

// For "Port = 80" the name is "Port" and valueAt is 6, just behind the '='. Blanks around the name
// are dropped from name but stay in text, so an untouched line is saved with its spacing.
Line classify(std::string text) {
  Line line;
  line.text = std::move(text);
  const std::string& t = line.text;
  std::size_t i = 0;
  while (i < t.size() && isBlank(t[i])) ++i;
  if (i == t.size() || t[i] == ';') return line;
  if (t[i] == '[') {
    // The last ']' closes the name, so "[a]b]" names the section "a]b"; whatever follows that
    // bracket is ignored.
    const std::size_t close = t.rfind(']');
    if (close == std::string::npos || close < i) {
      // A header without its ']': nothing up to the next header belongs to any section.
      line.kind = LineKind::BadSection;
      return line;
    }
    line.kind = LineKind::Section;
    line.name = fromUtf8(trimBlanks(t, i + 1, close));
    return line;
  }
  const std::size_t eq = t.find('=', i);
  if (eq == std::string::npos) return line;  // no '=': not an entry, kept as text
  line.kind = LineKind::Entry;
  line.name = fromUtf8(trimBlanks(t, i, eq));
  line.valueAt = eq + 1;
  return line;
}

// One file held as a list of lines in file order. The store builds a fresh document for each call:
// load, then look up or edit, then save if it was a write. Names compare without regard to case.
class IniDocument {
 public:
  //! False when the file exists but cannot be read, or is too large. A missing file is empty.
  bool load(const std::string& path) {
    m_lines.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // Only a missing file counts as empty. Any other failure to open has to be reported, or the
    // next write would replace existing settings with a nearly empty file.
    if (f == nullptr) return errno == ENOENT;
    std::string bytes;
    char buf[65536];
    bool ok = true;
    for (;;) {
      const std::size_t n = std::fread(buf, 1, sizeof buf, f);
      if (n == 0) {
        ok = std::ferror(f) == 0;
        break;
      }
      if (bytes.size() + n > kMaxFileBytes) {
        ok = false;
        break;
      }
      bytes.append(buf, n);
    }
    std::fclose(f);
    if (!ok) return false;
    parse(bytes);
    return true;
  }

  // The old file stays in place until the new one is completely written and closed; on failure the
  // temporary file is removed and false returned. Every line, the last included, ends in a plain
  // '\n'.
  bool save(const std::string& path) const {
    std::error_code ec;
    const std::filesystem::path target(path);
    // The error code is not examined: if the folder could not be made, the fopen below fails and
    // reports it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".kvtmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = true;
    for (const Line& line : m_lines) {
      ok = ok && std::fwrite(line.text.data(), 1, line.text.size(), f) == line.text.size();
      ok = ok && std::fputc('\n', f) != EOF;
    }
    // fclose stands first so that the file is closed even when a write has already failed. Its own
    // result counts too, since buffered bytes may only be written here.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
  }

  // The first match in file order wins, and a section name that occurs twice is searched in both
  // places. The pointer refers into m_lines, so it is good only while the document lives and is
  // not edited.
  const Line* findEntry(PCXSTR section, PCXSTR entry) const {
    bool inSection = false;
    for (const Line& line : m_lines) {
      if (line.kind == LineKind::Section || line.kind == LineKind::BadSection) {
        inSection = line.kind == LineKind::Section && line.name.CompareNoCase(section) == 0;
      } else if (inSection && line.kind == LineKind::Entry && line.name.CompareNoCase(entry) == 0) {
        return &line;
      }
    }
    return nullptr;
  }

  // Works on the first section of that name. Since findEntry also reads from the top, a new entry
  // put there hides one of the same name in a later duplicate section.
  void setEntry(PCXSTR section, PCXSTR entry, const std::string& value) {
    std::size_t header = m_lines.size();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (m_lines[i].kind == LineKind::Section && m_lines[i].name.CompareNoCase(section) == 0) {
        header = i;
        break;
      }
    }
    if (header == m_lines.size()) {
      // An empty line sets the new section apart, unless the file is empty or already ends with
      // one.
      if (!m_lines.empty() && !m_lines.back().text.empty()) m_lines.push_back(classify(std::string()));
      m_lines.push_back(classify("[" + toUtf8(CString(section)) + "]"));
      m_lines.push_back(classify(toUtf8(CString(entry)) + "=" + value));
      return;
    }
    // Moves behind each entry passed, so a new entry follows the last one and not the blank lines
    // or comments after it. With "[S]", "a=1", "", "[T]" it becomes 2, ahead of the empty line.
    std::size_t insertAt = header + 1;
    for (std::size_t i = header + 1; i < m_lines.size() && !isHeader(m_lines[i]); ++i) {
      Line& line = m_lines[i];
      if (line.kind != LineKind::Entry) continue;
      if (line.name.CompareNoCase(entry) == 0) {
        // Keeps the name and its spacing as written: "Port = 80" set to 81 becomes "Port =81".
        line.text = line.text.substr(0, line.valueAt) + value;
        return;
      }
      insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   classify(toUtf8(CString(entry)) + "=" + value));
  }

  // Removes every match, also in repeated sections; if one were left, findEntry would turn it up
  // as the value.
  void removeEntry(PCXSTR section, PCXSTR entry) {
    bool inSection = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& line : m_lines) {
      if (isHeader(line)) inSection = line.kind == LineKind::Section && line.name.CompareNoCase(section) == 0;
      if (inSection && line.kind == LineKind::Entry && line.name.CompareNoCase(entry) == 0) continue;
      kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
  }

  // Comments and blank lines below the header go with it, up to the next header of either kind.
  // Repeated sections of the name are all removed.
  void removeSection(PCXSTR section) {
    bool inSection = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& line : m_lines) {
      if (isHeader(line)) inSection = line.kind == LineKind::Section && line.name.CompareNoCase(section) == 0;
      if (!inSection) kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
  }

 private:
  static bool isHeader(const Line& line) { return line.kind == LineKind::Section || line.kind == LineKind::BadSection; }

  // A leading UTF-8 byte order mark is skipped, as it would otherwise hide a '[' in the first
  // line. "a=1\n" gives one line, not a second empty one, and a last line without a break still
  // counts.
  void parse(const std::string& bytes) {
    std::size_t pos = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < bytes.size()) {
      std::size_t end = bytes.find('\n', pos);
      if (end == std::string::npos) end = bytes.size();
      std::size_t stop = end;
      if (stop > pos && bytes[stop - 1] == '\r') --stop;
      m_lines.push_back(classify(bytes.substr(pos, stop - pos)));
      pos = end + 1;
    }
  }

  std::vector<Line> m_lines;
};

std::string nativePath(const CString& path) { return toUtf8(afx::ToNativePath(path)); }

bool hasLineBreak(PCXSTR s) {
  for (; *s; ++s) {
    if (*s == u'\r' || *s == u'\n') return true;
  }
  return false;
}

// Names that the file could not give back: they would change the lines around them.
bool isWritableSection(PCXSTR section) {
  if (hasLineBreak(section)) return false;
  for (PCXSTR p = section; *p; ++p) {
    if (*p == u']') return false;
  }
  return true;
}

// Applies the same tests as classify: after leading blanks, '[' would read back as a header and
// ';' as a comment. A name "a=b" with value 1 would come back as entry "a" with value "b=1".
bool isWritableEntry(PCXSTR entry) {
  if (hasLineBreak(entry)) return false;
  PCXSTR p = entry;
  while (*p == u' ' || *p == u'\t') ++p;
  if (*p == u'[' || *p == u';') return false;
  for (; *p; ++p) {
    if (*p == u'=') return false;
  }
  return true;
}

// A value runs to the end of its line: a line break in it would start a new line of the file.
std::string valueBytes(PCXSTR value) {
  CString text(value);
  // The value is cut at the first break rather than refused: "one\ntwo" is stored as "one".
  const int brk = text.FindOneOf(u"\r\n");
  if (brk >= 0) text.Truncate(brk);
  return toUtf8(text);
}

}  // namespace

CIniProfileStore::CIniProfileStore(const CString& path) : m_path(path) {}

CIniProfileStore::~CIniProfileStore() = default;

// On false, value is left untouched and the callers use their default; a null name, an unreadable
// file and a missing entry all end that way.
bool CIniProfileStore::readValue(PCXSTR section, PCXSTR entry, CString& value) {
  if (section == nullptr || entry == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  IniDocument doc;
  if (!doc.load(nativePath(m_path))) return false;
  const Line* line = doc.findEntry(section, entry);
  if (line == nullptr) return false;
  value = afx::profile::CleanValue(fromUtf8(line->text.substr(line->valueAt)));
  return true;
}

// def stands in only when no entry was read. Text that is present goes to ParseInt, whatever it
// holds.
int CIniProfileStore::GetInt(PCXSTR section, PCXSTR entry, int def) {
  CString value;
  return readValue(section, entry, value) ? afx::profile::ParseInt(value) : def;
}

// A null entry is refused here because WriteString would take it as a request to delete the
// section. No lock is taken, as WriteString locks the non-recursive mutex itself.
bool CIniProfileStore::WriteInt(PCXSTR section, PCXSTR entry, int value) {
  if (entry == nullptr) return false;
  return WriteString(section, entry, afx::profile::IntText(value));
}

CString CIniProfileStore::GetString(PCXSTR section, PCXSTR entry, PCXSTR def) {
  CString value;
  return readValue(section, entry, value) ? value : CString(def);
}

// A null entry deletes the section, a null value deletes the entry, and an empty value is stored
// as "name=". The lock spans load, edit and save, so two writers on this store cannot lose each
// other's change.
bool CIniProfileStore::WriteString(PCXSTR section, PCXSTR entry, PCXSTR value) {
  if (section == nullptr || !isWritableSection(section)) return false;
  if (entry != nullptr && !isWritableEntry(entry)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::string path = nativePath(m_path);
  IniDocument doc;
  if (!doc.load(path)) return false;
  if (entry == nullptr) {
    doc.removeSection(section);
  } else if (value == nullptr) {
    doc.removeEntry(section, entry);
  } else {
    doc.setEntry(section, entry, valueBytes(value));
  }
  return doc.save(path);
}

namespace afx::profile {

// Without a registry key, a name containing a slash or backslash is used as the path itself, and a
// bare name goes into the settings folder.
std::unique_ptr<IProfileStore> MakeDefaultStore(PCXSTR profileName, PCXSTR registryKey) {
  CString name(profileName);
  if (name.IsEmpty()) name = u"kv.ini";
  const bool hasFolder = name.FindOneOf(u"\\/") >= 0;
  // No HOME: the current folder, rather than a path that starts at the root.
  const char* home = std::getenv("HOME");
  CString folder = home && *home ? afx::FromNativePath(CString::FromUtf8(home)) + u"\\.config\\kv" : CString(u".");
  if (registryKey != nullptr && *registryKey != 0) {
    // In place of the registry key Software\<company>\<application>.
    return std::make_unique<CIniProfileStore>(folder + u"\\" + registryKey + u"\\" + name + u".ini");
  }
  return std::make_unique<CIniProfileStore>(hasFolder ? name : folder + u"\\" + name);
}

}  // namespace afx::profile
