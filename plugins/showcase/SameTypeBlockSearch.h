// Same-type block search (group "SampleShowcase"): Showcase_SearchTheSameTypeBlocks takes a
// pre-selected block reference and text as the sample pair and pairs every other reference of the
// same block definition in the current space with the nearest unpaired text of the sample's string
// (exact) whose extents centre lies strictly within the search radius of the reference's extents centre
// (the sample reference's extents diagonal times item 0, default 1.5). The result: block id, text id
// per pair, the sample pair first; the count of pairs is printed.
#pragma once

class KvResbuf;

namespace Showcase {

bool SearchTheSameTypeBlocks(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
