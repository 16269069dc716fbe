// Switch, status-rectangle and arrow-text markers (custom functions of group "SampleShowcase"): a
// symbol of a diagram is found by its label, a text whose string is the symbol's name (an MTEXT
// containing it counts for arrows only), and the geometry beside the label is recognised by fixed
// sizes and edited in place. Item 0 must be a string item of code 1000, split at commas (empty pieces
// dropped, blanks kept); at least two pieces, or false before anything is searched.
//
// - MSXSetSwitchStatus (name, state): every label's nearest switch blade (a line of at most 4 rising
//   at 45 degrees, or shorter than 0.2) becomes a 45-degree blade of 3.4463 about its midpoint when the
//   state is "Y", else collapses to a horizontal line of 0.00002. False when no blade is found, or when
//   one does not open for write (those before it stay changed).
// - MSXSetRectStatus (name, state): the status rectangle beside the first label (two parallel lines of
//   6.604 or 2.969, else a closed four-vertex polyline) is covered by a solid, colour 3 for "Y" and 1
//   otherwise; the solid found inside it is reused. False when no rectangle is found.
// - MSXWriteTextAtArrow (name, text): a text 5.29 high, centred 3 units beyond the tip of the solid
//   arrow nearest the first label (below it for an arrow pointing down). False without an arrow.
#pragma once

class KvResbuf;

namespace Showcase {

bool MSXSetSwitchStatus(KvResbuf* arguments, KvResbuf* result);
bool MSXSetRectStatus(KvResbuf* arguments, KvResbuf* result);
bool MSXWriteTextAtArrow(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
