// Clean-up and style statistics (group "SampleShowcase"), each on the active document's drawing and
// each answering true.
//
// - Showcase_DeleteUselessLayer, Showcase_deleteUselessBlockRecord: the drawing library's removal of
//   layers and block records that nothing uses.
// - Showcase_isUselessLayer (layer name): 1 when nothing uses the layer or the name is empty or
//   missing, else 0.
// - Showcase_GetUseDimensionStylesAtMost, Showcase_GetUseTextStylesAtMost: the name of the dimension
//   style of most dimensions (any dimension class) / the text style of most texts and multi-line texts
//   (exactly those classes: attributes do not count), over every block record, a block definition's
//   entities counted once; ties go to the style whose id sorts first; "Standard" when none.
#pragma once

class KvResbuf;

namespace Showcase {

bool DeleteUselessLayer(KvResbuf* arguments, KvResbuf* result);
bool isUselessLayer(KvResbuf* arguments, KvResbuf* result);
bool deleteUselessBlockRecord(KvResbuf* arguments, KvResbuf* result);
bool GetUseDimensionStylesAtMost(KvResbuf* arguments, KvResbuf* result);
bool GetUseTextStylesAtMost(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
