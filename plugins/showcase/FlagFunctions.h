// Flag blocks, polyline colours and number display (custom functions of group "SampleShowcase"); each
// takes its arguments packed in string item 0. A missing or malformed packed item answers false before
// the drawing is touched.
//
// - InsertFlag (file name, label, x, y): a reference of the drawing file beside the control's library
//   (a plain file name: no folder, drive or parent step), read once per drawing as a block named by its
//   path, at (x, y) with the label as "FlagBh" extended data. False when the file does not read or the
//   reference is not added; the drawing is then unchanged.
// - GetFlagBh (x, y): the label of the labelled flag nearest the point within 50 units; flags whose
//   label item is no string are passed over. False when none has one.
// - ModifyRectColor (layer, r, g, b as 0..255): the true colour of every lightweight polyline of model
//   space on the layer with a vertex (the layer is added when missing).
// - AAAA (number, mode): mode 1 makes the number text's fill and the text blink until stopped, any other
//   mode stops them; nothing blinks for a region never filled. False when no number text has the number.
// - BBBB (number): zooms the current view to the number text's extents with a margin of 15 units.
//   False when no number text has the number.
#pragma once

class KvResbuf;

namespace Showcase {

bool InsertFlag(KvResbuf* arguments, KvResbuf* result);
bool GetFlagBh(KvResbuf* arguments, KvResbuf* result);
bool ModifyRectColor(KvResbuf* arguments, KvResbuf* result);
bool AAAA(KvResbuf* arguments, KvResbuf* result);
bool BBBB(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
