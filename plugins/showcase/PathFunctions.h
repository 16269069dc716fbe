// Path curves and the path dictionary (custom functions of group "SampleShowcase"). A path is a chain
// of lines, lightweight polylines and arcs touching end to end within 0.5 units; stored paths are
// records of handles in the dictionary "PigDict" of the named objects, keyed by name without regard
// to case.
//
// - PigGetPath (interactive): the start and the end point, then the walk from curve to curve; at a
//   junction red arrows point at the candidates and the user picks one. The ids from the curve at the
//   end back to the curve at the start. Only once both points are given are the model space's block
//   references exploded into their pieces (the walk sees their curves); the nearest-point snap is off
//   meanwhile and OSMODE comes back on every way out. False for an unanswered prompt, a junction left
//   unchosen or no path.
// - PigModiyfPathColor (red, green, blue as integers, low bytes used; then integer ids): the true
//   colour for each entity that opens. False for fewer than four items.
// - PigWritePath (name; then integer ids): the handles of the objects that open, stored under the
//   name (an existing record is left as it was when none opens). False for an empty name.
// - PigReadPath (name): the ids of the stored handles the drawing still knows. False for an empty or
//   unknown name (nothing is made) or an empty record.
#pragma once

class KvResbuf;

namespace Showcase {

bool PigGetPath(KvResbuf* arguments, KvResbuf* result);
bool PigModiyfPathColor(KvResbuf* arguments, KvResbuf* result);
bool PigWritePath(KvResbuf* arguments, KvResbuf* result);
bool PigReadPath(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
