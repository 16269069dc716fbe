// The facade's picture members (members of Tarvo through this base): a control's drawing, an area of
// it or one entity as a BMP, PNG or JPEG file or a base64 data text, or painted into a device context
// the caller owns. Background colours are GDI colour values (0x00BBGGRR); null means the display's.
// Natively pictures are written as BMP and PNG; JPEG needs the Windows encoders.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxtypes.h"

#include <string>

class CDC;
class COcxDlg;
class KcDbDatabase;
class KcDbEntity;

class TARVO52_API TarvoImageApi {
 public:
  //! The current layout's extents (widened by a hundredth on each side) as a BMP file; a width of 10
  //! or less is 4000 pixels, a height of 0 follows the area's proportions, any other height of 10 or
  //! less is 4000. 1 when written.
  static int WriteBmp(COcxDlg* control, CString path, int width, int height, unsigned long* background);
  //! The same as a PNG file for the extension "png", else JPEG. 0 for an empty path.
  static int WriteJpg(COcxDlg* control, CString path, int width, int height, unsigned long* background);
  //! Opens the drawing file in a hidden control of its own and writes its extents as WriteJpg does;
  //! the active document stays active. 0 when the drawing does not open.
  static int DwgToJpg(const wchar_t* drawing, CString imagePath, int width, int height, unsigned long* background);
  //! The area (x1, y1)-(x2, y2) of the control's drawing (null: the active document's control) as a
  //! picture file ("bmp": BMP; "png": PNG; else JPEG). Sizes of -1 follow the area's proportions (both
  //! -1: 1000 by 1000); every size is at least 2.
  static int DrawToJpg(COcxDlg* control, CString path, double x1, double y1, double x2, double y2, int width,
                       int height, unsigned long* background);
  //! The area as "data:image/jpg;base64,..."; 1 when the text is not empty.
  static int DrawToJpgBase64(COcxDlg* control, std::string& text, double x1, double y1, double x2, double y2, int width,
                             int height, unsigned long* background);
  //! The entity (with an automatic margin) as a picture file; sizes below 1 are 1000.
  static int DrawEntityToJpg(KcDbEntity* entity, CString path, int width, int height, unsigned long* background,
                             KcDbDatabase* database);
  static int DrawEntityToJpgBase64(KcDbEntity* entity, std::string& text, int width, int height,
                                   unsigned long* background, KcDbDatabase* database);
  //! The area of the control's display rendered at width x height pixels and copied to (x, y) of `dc`
  //! (corners in any order); 0 for an empty size or area. The flags go to the display unchanged.
  static int DrawToDc(COcxDlg* control, CDC* dc, int x, int y, int width, int height, double x1, double y1, double x2,
                      double y2, unsigned long* background, int flag1, int flag2);
  //! The entity over its extents widened by `margin` (below 0 or not below the smaller side: a tenth of
  //! a side) into `dc`; null database: the entity's own.
  static int DrawEntityToDc(KcDbEntity* entity, int width, int height, CDC* dc, unsigned long* background,
                            KcDbDatabase* database, double margin);
  //! What the active view of the control's document shows, printed on white into `rect` of `dc` at
  //! the device's millimetre scale, as large as fits, from the rectangle's lower-left corner; `flag`
  //! on prints lineweights. 0 for an empty rectangle, a device without a size, or no active view;
  //! else 1 (also when nothing is in view).
  static int PrintEntityInViewToDc(COcxDlg* control, CDC* dc, CRect rect, int flag);

 protected:
  TarvoImageApi() = default;
  ~TarvoImageApi() = default;
};
