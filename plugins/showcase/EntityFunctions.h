// The creators of the sample entities (custom functions of group "SampleShowcase" and the command
// "Showcase_TestRect").
//
// - Showcase_MakeDoubleLine (integer id of a polyline, offset distance as a real: 1.0 when missing):
//   a double line over a copy of the polyline, added to the current space; its id. False for a missing
//   item, a null id or an object that is no polyline; the polyline stays as it is.
// - Showcase_DrawRect (two points; a missing one is the origin): a test rectangle; its id.
// - Showcase_TestRect: the test rectangle (100, 100)-(300, 300), asking for nothing.
#pragma once

class KvResbuf;

namespace Showcase {

bool MakeDoubleLine(KvResbuf* arguments, KvResbuf* result);
bool DrawRect(KvResbuf* arguments, KvResbuf* result);
void TestRectCommand();

}  // namespace Showcase
