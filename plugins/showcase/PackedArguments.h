// Arguments packed in string item 0 of a custom function, split with KvStrList: reads that tell a
// missing or non-numeric item (which the list reads as -999999999) from a value.
#pragma once

#include "control/api/KvStrList.h"

class KcCmColor;
class KvResbuf;

namespace Showcase {

//! The list of string item 0; false when the item is missing, of another kind or empty.
bool ReadPacked(const KvResbuf* arguments, KvStrList& list);
bool ReadPackedReal(const KvStrList& list, int index, double& value);
bool ReadPackedInt(const KvStrList& list, int index, int& value);
//! Items first to first + 2 as the red, green and blue of a true colour; false unless each is 0..255.
bool ReadPackedColour(const KvStrList& list, int first, KcCmColor& colour);

}  // namespace Showcase
