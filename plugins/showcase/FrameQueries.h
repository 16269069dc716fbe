// Sheet queries (group "SampleShowcase") on drawings whose sheets are four-vertex polylines on the
// layer "图框", each holding a title block (a block reference on that layer) whose single-line texts
// lie at fixed offsets from its insertion point: the drawing number, the project lead, the designer.
// A text counts when it is the nearest one within 8750 of the expected position.
//
// - Showcase_GetCoord: per sheet its lower-left and upper-right corners and the file name
//   "c:\\Sample\\<number><index>.dwg"; false without sheets.
// - Showcase_GetInfo: the tables of the first sheet naming both its project lead and its designer (or
//   of the last sheet): the row count, then per row its cell count and cells; also printed.
// - Showcase_Zorv (folder): every sheet with a drawing number cut, 100 wider on each side, to
//   "<folder>\\<number><index>.dwg"; false for an empty folder or when no sheet was written.
// - Showcase_GetImageMarkPosition (image file; scale 1, device-context drawing 1, draw flag 0): the
//   point where the user places an image mark dragged from the cursor; false when cancelled.
//
// Drawing numbers become plain file names inside their folder.
#pragma once

class KvResbuf;

namespace Showcase {

bool GetCoord(KvResbuf* arguments, KvResbuf* result);
bool GetInfo(KvResbuf* arguments, KvResbuf* result);
bool Zorv(KvResbuf* arguments, KvResbuf* result);
bool GetImageMarkPosition(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
