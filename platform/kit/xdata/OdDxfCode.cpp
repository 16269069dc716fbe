// Group-code kinds by the ranges of the DXF reference.
#include "kit/OdDxfCode.h"

// Sorts a DXF group code into a value kind by scanning a constant table from the top, with both
// ends of a range included. OdResBuf::valueKind falls back on it for codes it does not map itself,
// so a changed row also changes which typed reads succeed there.
OdDxfCode::Type OdDxfCode::_getType(int code) noexcept {
  struct Range {
    int first;
    int last;
    Type type;
  };
  // Single codes that differ from their range come before it.
  static constexpr Range kRanges[] = {
      {2, 2, Name},
      {5, 5, Handle},
      {8, 8, LayerName},
      {0, 9, String},
      {10, 18, Point},
      {38, 49, Double},
      {50, 58, Angle},
      {60, 79, Integer16},
      {90, 99, Integer32},
      {100, 102, String},
      {105, 105, Handle},
      {110, 112, Point},
      {140, 149, Double},
      {160, 169, Integer64},
      {170, 179, Integer16},
      {210, 210, Point},
      {270, 279, Integer16},
      {280, 289, Integer8},
      {290, 299, Bool},
      {300, 309, String},
      {310, 319, BinaryChunk},
      {320, 329, Handle},
      {330, 339, SoftPointerId},
      {340, 349, HardPointerId},
      {350, 359, SoftOwnershipId},
      {360, 369, HardOwnershipId},
      {370, 389, Integer16},
      {390, 399, HardPointerId},
      {400, 409, Integer16},
      {410, 419, String},
      {420, 429, Integer32},
      {430, 439, String},
      {440, 449, Integer32},
      {450, 459, Integer32},
      {460, 469, Double},
      {470, 479, String},
      {480, 481, HardPointerId},
      {999, 999, String},
      {1000, 1000, String},
      {1001, 1001, Name},
      {1002, 1002, String},
      {1003, 1003, LayerName},
      {1004, 1004, BinaryChunk},
      {1005, 1005, Handle},
      {1010, 1013, Point},
      {1040, 1042, Double},
      {1070, 1070, Integer16},
      {1071, 1071, Integer32},
  };
  // The first match wins: 5 stops at its own row as Handle, while 6 falls through to 0-9 and gives
  // String.
  for (const Range& range : kRanges) {
    if (code >= range.first && code <= range.last) {
      return range.type;
    }
  }
  // Reached by codes in the gaps between ranges, such as 19, 85 or 1020, and by negative codes.
  return Unknown;
}
