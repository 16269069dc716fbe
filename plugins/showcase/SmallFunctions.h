// Conversion and small functions (group "SampleShowcase").
//
// - Showcase_Text2Curve (path): every text and multi-line text of the current space turned into
//   curves (a text that does not convert stays), then the current control's drawing saved to the path
//   as DWG; the save's answer. False for an empty path.
// - Showcase_MakeEntitysToBlock (entity ids as integers): a new anonymous block of copies of the
//   entities with its origin at the middle of their joint box, the sources erased and a reference to
//   the block at that point (so everything keeps its place); the reference's id. False when no entity
//   gives extents.
// - Showcase_GetString (prompt): the string the user types (blanks allowed); false when cancelled.
// - Showcase_DisableExitProcess: the control core's process exit switched off; true.
// - Showcase_Test: the current control's user parameter "MyKey" in a message box; true.
#pragma once

class KvResbuf;

namespace Showcase {

bool Text2Curve(KvResbuf* arguments, KvResbuf* result);
bool MakeEntitysToBlock(KvResbuf* arguments, KvResbuf* result);
bool GetString(KvResbuf* arguments, KvResbuf* result);
bool DisableExitProcess(KvResbuf* arguments, KvResbuf* result);
bool Test(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
