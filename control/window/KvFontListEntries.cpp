// The font list's entries.
#include "control/window/KvFontListEntries.h"

#include <set>

namespace KvFontListEntries {

namespace {

constexpr int kTextFormat = 0, kUnicodeFormat = 1, kBigFormat = 2;

CString ShownName(const CString& file) {
  const int slash = file.ReverseFind(u'\\');
  return slash < 0 ? file : file.Mid(slash + 1);
}

bool BeginsWith(const CString& text, const CString& start) {
  return text.GetLength() >= start.GetLength() && text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

}  // namespace

std::vector<Entry> ShapeEntries(const std::vector<ShapeFile>& files, int ask) {
  std::set<CString> shapes, bigs;
  if ((ask & (kAskShape | kAskBig)) != 0) {
    for (const auto& [file, format] : files) {
      if (format == kTextFormat || format == kUnicodeFormat) {
        shapes.insert(file);
      } else if (format == kBigFormat) {
        bigs.insert(file);
      }
    }
  }
  std::vector<Entry> entries;
  if ((ask & kAskShape) != 0) {
    for (const CString& file : shapes) {
      entries.push_back({kShapeFont, ShownName(file)});
    }
  }
  if ((ask & kAskBig) != 0) {
    for (const CString& file : bigs) {
      entries.push_back({kBigFont, ShownName(file)});
    }
  }
  return entries;
}

bool AnyBeginsWith(const std::vector<Entry>& entries, const CString& text) {
  for (const Entry& entry : entries) {
    if (BeginsWith(entry.name, text)) {
      return true;
    }
  }
  return false;
}

std::vector<CString> TrueTypeFaces(const std::vector<Entry>& listed, const std::vector<CString>& faces) {
  std::set<CString> families;
  for (const CString& face : faces) {
    // An entry "txt.shx" begins with "txt" too, so one test leaves out both.
    if (!AnyBeginsWith(listed, face)) {
      families.insert(face);
    }
  }
  return {families.begin(), families.end()};
}

}  // namespace KvFontListEntries
