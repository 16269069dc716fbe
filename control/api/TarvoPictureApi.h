// The facade's picture-entity members (members of Tarvo through this base): raster images placed by
// size or by corners, image marks (a picture at a point, with blinking pictures and a text) whose web
// pictures are read into the entity, the redraw of the host's background object, and the OLE and
// picture-size switches. Web paths are fetched into temporary files for the length of the call.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <vector>

class COcxDlg;
class KcDbBlockTableRecord;
class KcDbKvImageMark;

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
