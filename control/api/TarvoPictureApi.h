// The facade's picture members (members of Tarvo through this base): raster images placed by size or
// by corners, image marks (a picture at a point, with blinking pictures and a text) whose web pictures
// are read into the entity, the three backgrounds under a control's drawing (another drawing, a
// picture, the host's painters), the redraw of the host's background object, and the OLE and
// picture-size switches. Web paths are fetched into temporary files for the length of the call.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <vector>

class COcxDlg;
class CPoint;
class KcDbBlockTableRecord;
class KcDbKvImageMark;
class TarvoBackGroundReactor;

class TARVO52_API TarvoPictureApi {
 public:
  //! A raster image of the file at (x, y) with the given width and height in the owner record (null:
  //! the current space); the null id with the reason in the error object on failure. The control is
  //! required; `text` names the image (null: the file's title).
  static KcDbObjectId DrawImage(COcxDlg* control, const wchar_t* file, double x, double y, double width, double height,
                                KcDbObjectId owner, const wchar_t* text);
  //! The same placed on corners: p1 its origin, p4 the end of its width, p2 the end of its height.
  static KcDbObjectId DrawImage(COcxDlg* control, const wchar_t* file, KcGePoint3d p1, KcGePoint3d p2, KcGePoint3d p3,
                                KcGePoint3d p4, KcDbObjectId owner, const wchar_t* text);
  //! A new image mark in `owner` (null: the current space of the control's drawing, null control:
  //! the active one) behind the other entities; a picture from the web is always read into the
  //! entity. The null id when there is no drawing or the picture cannot be fetched.
  static KcDbObjectId DrawImageMark(COcxDlg* control, CString file, KcGePoint3d position, double scale, bool dcDraw,
                                    bool drawFlag, double width, double height, std::vector<CString>* blinkFiles,
                                    const wchar_t* text, double textHeight, int colorIndex, bool readIn,
                                    KcDbBlockTableRecord* owner, double angle, KcDbObjectId layerId);
  //! Gives the mark the picture (an empty name clears it: true); false when a web picture cannot be
  //! fetched.
  static bool SetImageMarkFilName(KcDbKvImageMark* mark, CString file);
  //! Gives the mark its blinking pictures; false (the mark unchanged) when none can be had.
  static bool SetImageMarkTwinkeFilName(KcDbKvImageMark* mark, const std::vector<CString>& files);
  //! Placements of a background picture: natural size at the first point, fitted into the view with
  //! the first point as margins, stretched between the two points.
  enum ImagePos : int { kImageNatural = 0, kImageFitted = 1, kImageStretched = 2 };
  //! Opens the drawing `file` (local or web) as the control's background drawing, tinted with `tint`
  //! (`plain`: replaced by it); `zoom` zooms the control to its extents, `redraw` repaints. The second
  //! window starts with the control's background colour and gradient; the kernel's defaults are as
  //! before afterwards. 1 when open, else 0 (also without a control).
  static int OpenBackgroundFile(COcxDlg* control, const wchar_t* file, unsigned long tint, int plain, int zoom,
                                int redraw);
  //! Puts the picture `file` (local or web) under the control's drawing with `opacity` (0-100) at
  //! `first` (and `second`, null: `first`) by `placement`; an empty name removes the picture. Clears
  //! the display buffers and repaints when `repaint`; 1, or 0 when the picture does not load.
  static int OpenBackgroundImageFile(COcxDlg* control, CPoint first, const wchar_t* file, int opacity,
                                     ImagePos placement, int repaint, const CPoint* second);
  //! Shows or hides the background picture; the display buffers are cleared when that changes.
  static void SetBackgroundImageVisibility(COcxDlg* control, bool visible);
  //! Adds (once) / removes a host painter of the control's background; nothing with a null control.
  static void RegistDrawBackGroundReactor(COcxDlg* control, TarvoBackGroundReactor* reactor);
  static void UnRegistDrawBackGroundReactor(COcxDlg* control, TarvoBackGroundReactor* reactor);
  //! Marks the host's background object of the control's layout modified so that it redraws (no
  //! undo recorded); false without one.
  static bool ReDrawBackGroundObject(COcxDlg* control);
  //! The OLE display switch; the value before.
  static bool EnableOleShow(bool on);
  //! With OLE display on, frees the cached OLE data of every control's displays.
  static void FreeAllOleData();
  static void SetIsCorrectImageSize(bool on);

 protected:
  TarvoPictureApi() = default;
  ~TarvoPictureApi() = default;
};
