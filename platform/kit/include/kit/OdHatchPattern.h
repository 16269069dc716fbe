// Hatch pattern lines, the pattern manager (the process's registry of named patterns) and the reader of
// the ".pat" text format.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGeVector2d.h"
#include "kit/OdResult.h"
#include "kit/OdString.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

//! One family of parallel lines: angle (radians), a point on the first line, the offset to the next
//! line, and the dash lengths (positive dash, negative gap, 0 dot; empty = continuous).
struct OdHatchPatternLine {
  double m_dLineAngle = 0.0;
  OdGePoint2d m_basePoint;
  OdGeVector2d m_patternOffset;
  OdGeDoubleArray m_dashes;
};
using OdHatchPattern = OdArray<OdHatchPatternLine>;
inline bool operator==(const OdHatchPatternLine& a, const OdHatchPatternLine& b) {
  return a.m_dLineAngle == b.m_dLineAngle && a.m_basePoint.x == b.m_basePoint.x && a.m_basePoint.y == b.m_basePoint.y &&
         a.m_patternOffset.x == b.m_patternOffset.x && a.m_patternOffset.y == b.m_patternOffset.y &&
         a.m_dashes.length() == b.m_dashes.length() &&
         std::equal(a.m_dashes.begin(), a.m_dashes.end(), b.m_dashes.begin());
}

//! A pattern as read from a ".pat" file.
struct OdNamedHatchPattern {
  OdString name;
  OdString description;
  OdHatchPattern lines;
};
inline bool operator==(const OdNamedHatchPattern& a, const OdNamedHatchPattern& b) { return a.name == b.name; }

//! Reads ".pat" text (UTF-8, an optional byte-order mark, CR LF or LF): "*NAME[, description]" starts a
//! pattern, each following line is "angle, x, y, dx, dy[, dash…]" (angle in degrees, stored in
//! radians), ";" starts a comment. Refuses (eInvalidInput, `patterns` unchanged) a definition line
//! before any header, a header without a name, a line with fewer than five numbers, more than
//! kMaxDashes dashes, or a value that is not a finite number.
KVKITDB_API OdResult odReadHatchPatternText(const char* text, std::size_t size, OdArray<OdNamedHatchPattern>& patterns);
constexpr int kMaxHatchPatternDashes = 64;

//! Forward declaration of the pattern type enumeration's owner.
class OdDbHatch;

class KVKITDB_API OdHatchPatternManager {
 public:
  //! The values of OdDbHatch::HatchPatternType.
  enum PatternType : int { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };

  //! Drops the appended patterns (predefined patterns loaded from files stay).
  void clear();
  //! Adds or replaces (names compare case-insensitively) a pattern; an empty name is eInvalidInput.
  OdResult appendPattern(int type, const OdString& name, const OdHatchPattern& lines);
  //! Appended patterns of the type, then for kPreDefined the loaded pattern files; eKeyNotFound
  //! otherwise (custom patterns only come from appendPattern).
  OdResult retrievePattern(int type, const OdString& name, OdHatchPattern& lines) const;
  //! Parses ".pat" text and adds its patterns as predefined ones; the read result on refusal.
  OdResult loadPredefinedPatterns(const char* text, std::size_t size);

 private:
  struct Key {
    int type;
    std::u16string folded;
    bool operator<(const Key& other) const { return type != other.type ? type < other.type : folded < other.folded; }
  };
  static std::u16string fold(const OdString& name);
  std::map<Key, OdHatchPattern> m_appended;
  std::map<std::u16string, OdHatchPattern> m_predefined;
};

//! The process's pattern manager (changed only by the thread that runs conversions).
KVKITDB_API OdHatchPatternManager* odHatchPatternManager();
