// The small pieces that several parts of the dimension block builder share: angle constants,
// points along a direction, plane distances, the conversion of wide texts to XCHAR texts, upper
// case names and the common append-and-close step of every entity the builder adds to a block.
#pragma once

#include "base/KvConstants.h"
#include "drawing/runtime/KvArx52Export.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"

#include <cmath>
#include <cstdint>
#include <cwctype>
#include <string>

class KcDbBlockTableRecord;
class KcDbEntity;

namespace KvDimShared {

using KvConst::kHalfPi;
using KvConst::kPi;
using KvConst::kTwoPi;
//! Lengths and angles of the layouts within this of zero are zero, two within it of each other equal.
constexpr double kDimZero = 1e-11;
//! Angles within this of each other are one direction where a text is turned upright or a rotation is
//! told from none.
constexpr double kTurnTol = 1e-7;
//! pi, pi/2 and 3pi/2 to the places the layouts compare their own rotations with, and the slack of that
//! comparison.
constexpr double kPiShort = 3.1415926535;
constexpr double kHalfPiShort = 1.570796326795;
constexpr double kThreeHalfPiShort = 4.712388980385;
constexpr double kShortTol = 1e-9;
//! The half width of the built-in arrowhead relative to its length.
constexpr double kSixth = 0.1666666666667;

//! The point at `distance` from `base` in direction `angle` (z kept).
inline KcGePoint3d along(const KcGePoint3d& base, double angle, double distance) {
  return KcGePoint3d(base.x + distance * std::cos(angle), base.y + distance * std::sin(angle), base.z);
}

//! The distance of two points in the XY plane.
inline double dist2d(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

//! `text` as UTF-16 (characters beyond the basic plane as surrogate pairs where wchar_t is wider).
inline std::u16string toXchar(const std::wstring& text) {
  std::u16string out;
  for (const wchar_t c : text) {
    if constexpr (sizeof(wchar_t) > 2) {
      const auto v = static_cast<std::uint32_t>(c);
      if (v > 0xFFFF) {
        out += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
        continue;
      }
    }
    out += static_cast<char16_t>(c);
  }
  return out;
}

inline std::wstring upper(const std::wstring& text) {
  std::wstring out = text;
  for (wchar_t& c : out) {
    c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  }
  return out;
}

//! Sets colour and lineweight, appends `entity` to `block`, sets the layer and closes: 5100; on
//! failure (also without a block) deletes the entity and gives -5001.
int appendEntity(KcDbEntity* entity, const XCHAR* layer, int colour, int lineWeight, KcDbBlockTableRecord* block);

//! `angle` brought into [from, from + 2 pi) by whole turns; `from` (or 0) when either is not finite.
inline double atLeast(double angle, double from) {
  if (!std::isfinite(angle) || !std::isfinite(from)) {
    return std::isfinite(from) ? from : 0.0;
  }
  double d = std::fmod(angle - from, kTwoPi);
  if (d < 0.0) d += kTwoPi;
  if (d >= kTwoPi) d = 0.0;
  return from + d;
}

}  // namespace KvDimShared
