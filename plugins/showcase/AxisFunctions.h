// Axis-line search (custom functions of group "SampleShowcase"; they only read the drawing): the
// structural grid of a plan as long lines on one layer, labelled by texts along them or by label
// blocks at one end.
//
// - Showcase_FindAixs (no arguments): every axis line of layer "轴网" cut at the crossing axes (a
//   crossing closer than 700 to the previous cut does not cut); per piece its start and end, the
//   labels at its first and second end and along it (each text used once), and 1 or 0 for a column
//   outline ("*POLYLINE" on "柱线") at each end. Always true.
// - Showcase_Axis_1A (layer): the crossing of the layer's axes nearest the lower left of all crossings
//   (found inside the block whose references hold the most axes when the current space has none).
// - Showcase_Axis_Pos (entity id, axis layer, label block name): "<horizontal>,<vertical>", the labels
//   of the nearest axes below and to the left of the entity.
#pragma once

class KvResbuf;

namespace Showcase {

bool FindAixs(KvResbuf* arguments, KvResbuf* result);
bool Axis_1A(KvResbuf* arguments, KvResbuf* result);
bool Axis_Pos(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
