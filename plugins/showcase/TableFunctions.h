// Recognised tables handed to scripts (group "SampleShowcase"), each row's cell strings left to right,
// right-most table first and from the bottom row up; no table leaves the result list unchanged and
// answers false.
//
// - SearchTable ("Y" at item 0 makes the found texts blink): every table of the current space, each
//   row's strings followed by the integer -1.
// - Showcase_GetTable (two window corners, both required): the tables inside the window, rows as
//   SearchTable's.
// - PzqdFun_SearchTable (two window corners, a missing one reads as the origin): the row count, then
//   per row its cell count and its strings.
// - SearchTable2 (two corners, then the column widths as reals up to the first other item, at least
//   one): the control core's table reader over the window, each row's strings followed by -1 under the
//   code 5010.
#pragma once

class KvResbuf;

namespace Showcase {

bool SearchTable(KvResbuf* arguments, KvResbuf* result);
bool GetTable(KvResbuf* arguments, KvResbuf* result);
bool PzqdFunSearchTable(KvResbuf* arguments, KvResbuf* result);
bool SearchTable2(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
