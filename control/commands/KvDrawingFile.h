// The control's one writer of drawing files (the format follows the file's extension), the preview
// picture stored in saved drawings, and a raster image opened as a new drawing.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <optional>

class CBitmap;
class COcxDlg;
class KcApDocument;
class KvDocArx;
class KvViewData;

//! The picture and page exports of the control API that the writer hands "pdf", "jpg" and "bmp"
//! paths to, and the drawing of a view window into a device context that makes previews. The
//! control API installs them; without an export the writer answers "not supported", and without the
//! drawing a preview shows the entities of the current space.
struct TARVO52_API KvDrawingFileExports {
  //! `kind` is "pdf", "jpg" or "bmp" (lower case); true when the file was written.
  bool (*exportPicture)(COcxDlg* control, const CString& path, const CString& kind) = nullptr;
  //! Draws the drawing window (x1, y1)-(x2, y2) of the control into `dc` at (0, 0, width, height) on
  //! `background`; false when it could not.
  bool (*drawToDc)(COcxDlg* control, void* dc, double x1, double y1, double x2, double y2, int width, int height,
                   std::uint32_t background) = nullptr;

  static KvDrawingFileExports& Installed();
};

//! The size of a view's preview picture and the drawing window it shows.
struct KvPreviewFrame {
  int width = 0;
  int height = 0;
  double x1 = 0.0;  //!< the window's corners: (x1, y1) from the view's pixel (0, 0),
  double y1 = 0.0;  //!< (x2, y2) from its pixel (width, height); unturned
  double x2 = 0.0;
  double y2 = 0.0;
};

namespace Kv {
//! The document shown by `control` (its own or the one attached); null without one.
TARVO52_API KvDocArx* ControlDocument(COcxDlg* control);
//! Writes the drawing of `control` to `path` by its extension: "dwf" through the bridge, "pdf",
//! "jpg" and "bmp" through the control API's exports, "kvg" (or `forceOwnFormat`) in the own format
//! (version 1 unless 1 or lower is asked), "dxf" as DXF, anything else as DWG (`version` 0 means 23).
//! With both out pointers the drawing goes to memory. 1 on success, 0 with the reason in the error
//! object.
TARVO52_API int WriteDrawingFile(COcxDlg* control, const CString& path, const XCHAR* password, int version,
                                 std::uint8_t** outBuffer, long* outLength, int ownFormatOption, bool forceOwnFormat);
//! The preview frame of a view: 200 pixels wide, as high as the view's proportions give; none when
//! the view shows no area.
TARVO52_API std::optional<KvPreviewFrame> PreviewFrameOf(const KvViewData& view);
//! A new bitmap of the control's view, 200 pixels wide, on white (the caller owns it); null without a
//! view or where there are no bitmaps (natively).
TARVO52_API CBitmap* MakeViewPreviewBitmap(COcxDlg* control);
//! Replaces the drawing of `document` by one raster image of `path` at the origin, one drawing unit a
//! pixel; false when the picture cannot be read.
TARVO52_API bool OpenImageAsDrawing(KvDocArx* document, const CString& path);
}  // namespace Kv
