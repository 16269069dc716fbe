// Where the facade calls into parts of the control that are not built into the control core itself
// (the control window's layout tabs, the document's reader and writer): each is a hook that those
// parts install when they start; without one the facade does the plain work itself or skips the step.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

class COcxDlg;

//! One read of a drawing into a control's document, as the facade hands it to the document's reader.
struct TARVO52_API TarvoDrawingRead {
  //! DWF import (read-all), a picture placed into a new empty drawing, a drawing (DWG, DXF, .kvg), or
  //! one page of a PDF file.
  enum class Kind { kDrawing, kDwf, kImage, kPdf };
  Kind kind = Kind::kDrawing;
  CString path;
  bool readOnly = false;
  int content = 0;
  const XCHAR* password = nullptr;
  const unsigned char* data = nullptr;
  long length = 0;
  //! The web folder the bridge fetches referenced files from (null: none).
  const XCHAR* webFolder = nullptr;
  bool partialLoad = false;
  //! Milliseconds; 0: no limit.
  unsigned long timeOut = 0;
  //! Read as the own format (.kvg) whatever the extension.
  bool ownFormat = false;
  //! The page option of a PDF import, handed on unchanged.
  int pdfPage = 0;
};

//! One write of a control's drawing, as the facade hands it to the document's writer: to `path`
//! (chosen by its extension), or into memory when the path is empty and both out pointers are given.
struct TARVO52_API TarvoDrawingWrite {
  CString path;
  const XCHAR* password = nullptr;
  int version = 0;
  unsigned char** outData = nullptr;
  long* outLength = nullptr;
  //! Handed unchanged to the own-format writer.
  int option = 0;
  bool ownFormat = false;
};

struct TARVO52_API TarvoApiHooks {
  //! The document's reader and writer (1 done, 0 failed with the reason in the error object); null:
  //! the facade's plain reader and writer through the database and the format libraries.
  int (*readDrawing)(COcxDlg* control, const TarvoDrawingRead& request) = nullptr;
  int (*writeDrawing)(COcxDlg* control, const TarvoDrawingWrite& request) = nullptr;
  //! The drag of a selection set through a caller's transformation (the edit commands install it):
  //! 5100 with the last point, 5000 for an empty set, -5002 when cancelled; null: the drag is not run.
  int (*dragSelection)(double point[3], const std::int32_t set[2], const XCHAR* prompt,
                       int (*transform)(double point[3], double matrix[4][4])) = nullptr;

  //! The hooks in force (one set for the process).
  static TarvoApiHooks& Installed();
};
