// Text searches (group "SampleShowcase"); a text is a single-line text (its string) or a multi-line
// text (its raw contents).
//
// - Showcase_FindText (string): the ids of the current space's texts containing it (case-sensitive),
//   in selection order; false when it is empty or nothing matches.
// - Showcase_FindTextAndHighlight (string): the first model-space text equal to it; the closed region
//   around its insertion point is outlined by blinking polylines (colour 6) on the layer
//   "MyFlagLineLayer", whose earlier lines are erased first, and the view zooms to the text.
// - PzqdFun_SearchText (two window corners): the string of the text nearest the window's centre,
//   within a third of the window's diagonal, texts inside block references (nested too) included: they
//   are copied out for the search and the copies erased again.
#pragma once

class KvResbuf;

namespace Showcase {

bool FindText(KvResbuf* arguments, KvResbuf* result);
bool FindTextAndHighlight(KvResbuf* arguments, KvResbuf* result);
bool PzqdFunSearchText(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
