// Showcase_CurveToArc (custom function of group "SampleShowcase"; the id of a spline, the precision a
// and the step limit b, both above 0): the spline is sampled with the precision and replaced by a chain
// of arcs grown through the samples while they stay within 3a, lines for steps longer than b, and
// consecutive arcs nudged to meet tangentially. True when the chain begins with an arc: it is added
// and the spline erased. Otherwise false and nothing is added or erased (an object that is not exactly
// a spline, a missing item, or samples that give no arc).
#pragma once

class KvResbuf;

namespace Showcase {

bool CurveToArc(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
