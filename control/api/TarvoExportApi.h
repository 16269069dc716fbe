// The facade's direct PDF export (a member of Tarvo through this base): a control's drawing written as
// PDF through the DWG bridge's PDF export, with page defaults and an optional black-and-white
// recolouring for the time of the export. Defined in export/.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <map>
#include <utility>
#include <vector>

class COcxDlg;

class TARVO52_API TarvoExportApi {
 public:
  //! Writes the drawing of `control` (null: no drawing, which fails) to `path`. Page values are the
  //! bridge's paper values in millimetres: the page is `height` wide and `width` high (the bridge's
  //! default page turns them), a value below 10 is 2100 or 2970, ten times A4. `text` (null: empty)
  //! is the document's title; `layouts` non-zero exports the listed layouts of `names` (with the page
  //! sizes of `sizes` by place), or without names the model and every drawn paper layout, else the
  //! model alone; `blackWhite` non-zero draws every layer and entity in one colour during the export
  //! and sets the colours back after it, also when it fails. `options` may hold "colorPolicy" ("mono",
  //! "grayscale"). 1 when written; 0 with the bridge's reason in the error object.
  static int ExprotPdf(COcxDlg* control, const XCHAR* path, double width, double height, const XCHAR* text, int layouts,
                       int blackWhite, std::vector<CString>* names, std::vector<std::pair<int, int>>* sizes,
                       const std::map<CString, CString>* options);
};
