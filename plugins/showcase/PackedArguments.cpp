// PackedArguments: the definitions of what PackedArguments.h declares (described there).
#include "plugins/showcase/PackedArguments.h"

#include "drawing/document/KvResbuf.h"
#include "drawing/runtime/KcCmColor.h"

#include <cstdint>

namespace Showcase {
namespace {
// Splits the packed text of string item 0 and reads typed items from it, taking one sentinel
// number to mean a missing item.
constexpr int kMissing = -999999999;
}  // namespace

bool ReadPacked(const KvResbuf* arguments, KvStrList& list) {
  CString text;
  if (!arguments->AtString(0, text) || text.IsEmpty()) {
    return false;
  }
  list.Init(text);
  return true;
}

bool ReadPackedReal(const KvStrList& list, int index, double& value) {
  value = list.GetDoubleAt(index);
  // The sentinel is a whole number that a double holds exactly, so plain inequality is reliable.
  // On false, `value` holds the sentinel and must not be used.
  return value != static_cast<double>(kMissing);
}

bool ReadPackedInt(const KvStrList& list, int index, int& value) {
  value = list.GetIntAt(index);
  return value != kMissing;
}

bool ReadPackedColour(const KvStrList& list, int first, KcCmColor& colour) {
  int rgb[3] = {};
  for (int i = 0; i < 3; ++i) {
    // With first = 1, the items 7, 255, 0, 256 fail at 256, and `colour` keeps its former value.
    if (!ReadPackedInt(list, first + i, rgb[i]) || rgb[i] < 0 || rgb[i] > 255) {
      return false;
    }
  }
  colour.setRGB(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                static_cast<std::uint8_t>(rgb[2]));
  return true;
}

}  // namespace Showcase
