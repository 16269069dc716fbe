// The bitmap export: CDwg2BmpOpt renders a window of a control's drawing off screen at a chosen pixel
// size and writes it as a BMP file (24 bits a pixel) or, through the platform's encoders, as PNG or
// JPEG (GDI+ on Windows; natively libpng through the raster canvas and libjpeg). Tarvo::WriteBmp and
// Tarvo::WriteJpg make one per call; SaveBitmapEncoded and SaveBitmapBmp write a bitmap the caller
// already holds.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

class COcxDlg;
class KcDbDatabase;
class KvDIBSectionDC;

class TARVO52_API CDwg2BmpOpt {
 public:
  CDwg2BmpOpt() = default;
  virtual ~CDwg2BmpOpt();

  //! The file to write.
  CString m_path;
  //! The drawing whose extents are measured (the control's, set by WriteExtents).
  KcDbDatabase* m_pDatabase = nullptr;
  //! 1: PNG or JPEG by the path's extension; 0: BMP.
  unsigned char m_encoded = 0;
  //! Lower-left x, y and upper-right x, y of the window drawn.
  double m_window[4] = {-1000, -1000, 1000, 1000};

  //! The current layout's extents widened by a hundredth of each side (at least 0.001; none: the window
  //! around 0), then WriteWindow.
  static bool WriteExtents(COcxDlg* control, CDwg2BmpOpt& options, int width, int height, const COLORREF* background);
  //! Renders the window of the control's current layout (its block record, else model space) at the
  //! pixel size and writes it. A width of 10 or less is 4000; a height of 0 follows the window's
  //! proportions (4000 for a window 1e-8 wide or less), any other of 10 or less is 4000. The background
  //! is the given colour, else the control's display's. Failures set the error object's text ("内存不够"
  //! without pixel memory, the writers' texts) and answer false.
  static bool WriteWindow(CDwg2BmpOpt& options, COcxDlg* control, int width, int height, const COLORREF* background,
                          double x1, double y1, double x2, double y2);
  //! PNG for the extension "png" in any case, else JPEG; an empty path is "文件路径为空".
  static bool SaveEncoded(const KvDIBSectionDC& bitmap, const CDwg2BmpOpt& options);
  //! A 24-bit BMP: 54 header bytes and the rows; "文件路径为空" for an empty path, "创建文件:%s失败" when
  //! the file cannot be written.
  static bool SaveBmp(const KvDIBSectionDC& bitmap, const CDwg2BmpOpt& options);

  //! The pixel size WriteWindow uses for the asked one and the window.
  static void PixelSize(int& width, int& height, double x1, double y1, double x2, double y2);
};

//! The bitmap as PNG (extension "png", any case) or JPEG; an empty path fails without a message.
TARVO52_API bool SaveBitmapEncoded(const CString& path, const KvDIBSectionDC& bitmap);
//! The bitmap as a 24-bit BMP file.
TARVO52_API bool SaveBitmapBmp(const CString& path, const KvDIBSectionDC& bitmap);
//! The MIME type SaveBitmapEncoded writes for `path`: "image/png" for the extension "png" in any case,
//! else "image/jpeg".
TARVO52_API CString EncodedMimeOf(const CString& path);
//! The index of the platform's encoder of `mime` ("image/png", "image/jpeg", "image/bmp"), -1 when
//! there is none.
TARVO52_API int FindEncoderByMime(const CString& mime);
