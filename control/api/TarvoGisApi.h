// The facade's map members (members of Tarvo through this base): the map library's loading and its
// default data, the translation between drawing and map coordinates, and a control marked as showing
// a map and zoomed to the map's scale.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

class COcxDlg;

class TARVO52_API TarvoGisApi {
 public:
  //! Loads the map library from the control core's folder once the system is started; false before
  //! that and when it does not load or its "Init" says no.
  static bool LoadKvGisLibrary();
  //! With a library name the map library becomes that file and the image library is no longer loaded
  //! first; then the map reference point, the map's drawing units per view pixel and the drawing
  //! reference point (null: the map point).
  static void SetKvGisDefaultData(KcGePoint2d mapPoint, double scale, KcGePoint2d* drawingPoint,
                                  const wchar_t* libraryName);
  //! A drawing point on the map, and back.
  static KcGePoint3d KvCadToGisCoord(KcGePoint3d point);
  static KcGePoint3d KvGisToCadCoord(KcGePoint3d point);
  //! Marks the control's document as a map document and zooms its view to the map's scale about the
  //! drawing reference point; 0 for a null control, else 1.
  static int InitKvGisOcxStatus(COcxDlg* control);
  //! Merges the tile entities of the control's drawing into it (only when the drawing reports that it
  //! holds some); false for a null control or when nothing was merged.
  static bool MergeTzEntity(COcxDlg* control);
  //! Paints the control's view anew, its map too (the map library's tiles arrived); nothing for a
  //! null control.
  static void UpdateKvGisOcx(COcxDlg* control);
  //! The tile processing and tile download servers, handed to the display kernel.
  static void SetProcessTzServer(CString server);
  static void SetDownloadTzServer(CString server);
  //! The kernel's folder of temporary tile files.
  static CString GetKvTzTmpFileDir();
};
