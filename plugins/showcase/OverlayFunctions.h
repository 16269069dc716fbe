// The view overlays' custom functions (group "SampleShowcase"): the current document's fixed
// rectangle and its numbered flag crosses (DrawerContainers). Without a current document, or one no
// control shows, each answers false.
//
// - Showcase_DrawFixRect (four reals x1, y1, x2, y2 in view pixels): the document's rectangle between
//   the two corners, shown; nothing in the result. False without a current control or for an item that
//   is missing or no real.
// - Showcase_AddFlag (a drawing point): a new visible flag there; its number.
// - Showcase_ShowFlag (integer flag number, integer switch: nonzero shows, zero, missing or no integer
//   hides): false for a missing number or one the current document's flags do not hold.
#pragma once

class KvResbuf;

namespace Showcase {

bool DrawFixRect(KvResbuf* arguments, KvResbuf* result);
bool AddFlag(KvResbuf* arguments, KvResbuf* result);
bool ShowFlag(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
