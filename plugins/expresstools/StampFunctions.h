// The stamp command and custom functions of the plug-in (stamps: KvStampEntity).
//
// - Command KvET_DrawStamp: the block of "<control folder>\blk\Stamp.dwg" (reused when the drawing has
//   it) placed with the stamp jig at scale 1, rotation 0; a missing or unreadable file prints its
//   message and adds nothing.
// - KvET_DrawStamp (file, x, y, scale, layer, password, "Y" to ask for the password): an image stamp
//   for a "jpg", "bmp" or "png" file, else a block stamp. The file is a plain file name in the "Blk"
//   folder beside the control (names with a folder, a drive or ".." are refused) or a web address; a
//   missing position is placed with the jig, a scale below 0.001 asked for in the scale dialog.
// - KvET_DrawStampEx (file path, x, y, scale, layer as separate items): no questions; (x, y) is the
//   lower left corner of the picture (of a 10 by 10 box for a block).
// - KvET_GetAllStamp: per stamp x, y and handle text. KvET_DeleteAllStamp: erases every stamp.
//
// Web addresses ("http://" and "https://") are fetched by the control core into a temporary file of
// its own naming, removed once the file is read. An image stamp's picture is also stored in its
// "StampImageData" record, so it survives a trip through DWG.
#pragma once

class KvResbuf;

namespace ExpressTools {

void DrawStampCommand();

bool DrawStamp(KvResbuf* arguments, KvResbuf* result);
bool DrawStampEx(KvResbuf* arguments, KvResbuf* result);
bool GetAllStamp(KvResbuf* arguments, KvResbuf* result);
bool DeleteAllStamp(KvResbuf* arguments, KvResbuf* result);

}  // namespace ExpressTools
