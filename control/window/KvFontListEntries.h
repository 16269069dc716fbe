// The entries of the font list, apart from its window: shape fonts and big fonts from the shape-font
// manager's files by their format, then the TrueType families of the enumeration, each family once
// and none that an entry already listed begins with.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace KvFontListEntries {

//! Entry kinds: 1 shape font, 2 big font, 3 TrueType family, 4 shape font with big font.
enum Kind : std::int32_t { kShapeFont = 1, kBigFont = 2, kTrueType = 3, kShapeWithBig = 4 };
//! Bits of the kinds asked for.
enum Ask : int { kAskShape = 1, kAskBig = 2, kAskTrueType = 4 };

struct Entry {
  std::int32_t kind = kShapeFont;
  CString name;
};

//! A file as the manager reports it (with its folder) and its format (0 and 1 shape font, 2 big font).
using ShapeFile = std::pair<CString, int>;

//! The shape fonts (bit 1), then the big fonts (bit 2): each set ordered by the full texts without
//! duplicates, shown by the name behind the last backslash. Other formats are left out.
TARVO52_API std::vector<Entry> ShapeEntries(const std::vector<ShapeFile>& files, int ask);
//! Whether an entry's text begins with `text`, letter case ignored.
TARVO52_API bool AnyBeginsWith(const std::vector<Entry>& entries, const CString& text);
//! The TrueType families to append after `listed`, in ordinal order of their faces, each once; a face
//! that a listed entry begins with, or begins with face + ".shx", is left out.
TARVO52_API std::vector<CString> TrueTypeFaces(const std::vector<Entry>& listed, const std::vector<CString>& faces);

}  // namespace KvFontListEntries
