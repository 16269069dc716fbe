// Hatch-pattern files (.pat): 8-bit text of named patterns, each a header line "*NAME,description"
// followed by pattern lines "angle, base x, base y, offset x, offset y[, dash...]". The readers turn
// a pattern into the definition lines of a hatch (angle in radians, the offset rotated by the
// angle). Every field is bounded; lines the reader cannot use end their pattern and are reported with
// their line number.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdio>
#include <vector>

class KcDbHatch;

namespace Kv {
//! Appends, per pattern of the file, its name, its description (everything after the first comma)
//! and a new hatch (in no database, owned by the caller) carrying its pattern lines. Headers without
//! a comma are not listed. False when the file does not open; otherwise whether `names` is non-empty.
KVARX52_API bool GetPatternName(CString path, std::vector<CString>& names, std::vector<CString>& descriptions,
                                std::vector<KcDbHatch*>& hatches);
//! Adds the lines of the pattern named exactly `name` (case counts) to `hatch`; true when the pattern
//! was found and at least one line was added.
KVARX52_API bool GetPatternDefinition(CString path, CString name, KcDbHatch* hatch);
}  // namespace Kv

//! A line of a pattern file that the reader did not take, and why.
struct KvHatchPatternFileProblem {
  int line = 0;  //!< 1-based
  CString what;
};

//! The most patterns one file lists, the most pattern lines one pattern keeps and the most dashes one
//! line keeps. A file past the first bound is read no further; a pattern past the second skips the
//! rest of its lines. Each is reported once.
constexpr int kKvPatternMaxPatterns = 10000;
constexpr int kKvPatternMaxLines = 1000;
constexpr int kKvPatternMaxDashes = 100;
//! The largest magnitude a field may have.
constexpr double kKvPatternMaxValue = 1e9;

//! The listing of Kv::GetPatternName on an open file; `problems` (may be null) receives every line
//! that was cut, ended a pattern or was ignored, and the line where a bound stopped the reading.
KVARX52_API void KvReadHatchPatternFile(std::FILE* file, std::vector<CString>& names,
                                        std::vector<CString>& descriptions, std::vector<KcDbHatch*>& hatches,
                                        std::vector<KvHatchPatternFileProblem>* problems);
