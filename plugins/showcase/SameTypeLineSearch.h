// Same-type line search (group "SampleShowcase"): Showcase_SearchTheSameTypeLines takes a sample (the
// pre-selection, or the user's selection with "userSelect" at item 0): a reference curve (the first
// line, arc, polyline or circle whose extents diagonal exceeds 0.1), further entities, and optionally a
// text labelling it. Every curve of the reference's class and shape up to a translation (ends within
// 10) is a candidate; with a label only candidates with a text of the same string nearest them within
// the search distance stay; a candidate is a repetition when the sample's other curves repeat at its
// offset inside the search window moved with it. The result: the sample's ids, then per repetition
// the integer 0 and its counterparts, the candidate and its label text; all of them blink.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

#include <vector>

class KvResbuf;

namespace Showcase {

//! Group 0 is the sample, each further group one repetition; false without a reference curve.
bool SearchSameTypeLines(const KcArray<KcDbObjectId>& sample, std::vector<KcArray<KcDbObjectId>>& groups);

bool SearchTheSameTypeLines(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
