// Title-block signatures (custom functions of group "SampleShowcase" and one command), the work done
// by CCN. Each reads the sheet format ("A2" or "A3") and the role as non-empty strings, false before
// anything is touched otherwise.
//
// - Showcase_QM (format, role, source: a drawing file or a web address): places the signatures; while
//   a command runs it posts "Showcase_ImpQmCommand" with the three strings and answers true.
// - Showcase_IsHaveQM / Showcase_EraseQM (format, role): whether the role's cell of the first title
//   block holds a signature / erases it (true when one was erased).
// - Showcase_ImpQmCommand: places the signatures of its posted arguments (three strings).
#pragma once

class KvResbuf;

namespace Showcase {

bool PlaceSignature(KvResbuf* arguments, KvResbuf* result);
bool IsHaveSignature(KvResbuf* arguments, KvResbuf* result);
bool EraseSignature(KvResbuf* arguments, KvResbuf* result);
void PlaceSignatureCommand();

}  // namespace Showcase
