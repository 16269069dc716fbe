// The numbered-region functions (group "SampleShowcase") over the number texts of NumberTexts; each
// but GetCoordInfo takes its arguments packed in string item 0. A missing or malformed packed item
// answers false before the drawing is touched. Colours are true colours of 0..255 parts.
//
// - CreateNumber (no arguments): the user picks the outline's corners until an answer that is no point,
//   then enters the number in the number dialog; a number text ("BhLayer", 0.8 high, centred on the
//   outline's box) carries the number and the outline. False for fewer than three points (no dialog);
//   a cancelled dialog writes nothing and answers false (the user gave no number).
// - GetNumber (x, y): the number of the number text under the pick box at the point.
// - GetNumber2 (x, y): the number of the nearest number text whose box centre lies within 4 units.
// - ModifyColor (number, r, g, b): the region's solid fill (layer "FillBlock", drawn behind, its handle
//   kept in the text's "FillObj" data) made or recoloured; an outline of fewer than three points gets
//   none. False when no number text has the number or it does not open for write.
// - BModifyColor (layer, r, g, b): the same for every number text of the layer (added when missing).
// - DimNumber (number, text, r, g, b): the number text shows the text, 0.5 high, in the colour; its
//   number stays.
// - BDimNumber (layer, prefix, r, g, b, offset): every number text of the layer shows
//   "<prefix>-<number + offset>", 0.5 high, in the colour.
// - GetCoordInfo (string item 0: a layer, not split): per number text of the layer in increasing
//   number: the number, the count of outline points, then x and y of each; the same as a debug line.
#pragma once

class KvResbuf;

namespace Showcase {

bool CreateNumber(KvResbuf* arguments, KvResbuf* result);
bool GetNumber(KvResbuf* arguments, KvResbuf* result);
bool GetNumber2(KvResbuf* arguments, KvResbuf* result);
bool ModifyColor(KvResbuf* arguments, KvResbuf* result);
bool BModifyColor(KvResbuf* arguments, KvResbuf* result);
bool DimNumber(KvResbuf* arguments, KvResbuf* result);
bool BDimNumber(KvResbuf* arguments, KvResbuf* result);
bool GetCoordInfo(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
