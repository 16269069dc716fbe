// Drawing a drawing file into a caller's device context: CTarvoToDC opens the file in a hidden
// control instance of its own (CDrawToDCDialog holds it; on Windows a never-shown dialog) and draws any
// window of it at the pixel size the caller asks for, the current space's entities painted through a
// temporary display of the kernel (the control's own display and view stay as they are). The
// batch PDF conversion and host programs use it to render drawings they do not show.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

class CDC;
class COcxDlg;
class CStatusBarInformationReactor;
class CTarvoToDCImp;

class TARVO52_API CTarvoToDC {
 public:
  CTarvoToDC();
  virtual ~CTarvoToDC();
  CTarvoToDC(const CTarvoToDC&) = delete;
  CTarvoToDC& operator=(const CTarvoToDC&) = delete;

  //! Reads the drawing (a local path or an HTTP, HTTPS or FTP address) into a new hidden control, the
  //! previous one freed first. `showModel` non-zero opens on the model rather than the saved layout.
  //! A reactor given hears the progress of the read. True when it was read.
  bool OpenDwgFile(CString& path, CStatusBarInformationReactor* reactor, int readMode, int showModel);
  //! The hidden control, null before the first OpenDwgFile (also after a failed read: the control
  //! stays).
  COcxDlg* GetOcxHandle();
  //! The centre Draw's window is laid around.
  void SetCenterPoint(KcGePoint3d& centre);
  //! The model space's extents into x and y of the corners (z untouched); false without a drawing.
  bool GetBound(KcGePoint3d& lower, KcGePoint3d& upper);
  //! Draws width x height pixels (0: 10) at `unitsPerPixel` drawing units a pixel (0: 1) around the
  //! centre, turned by `twist` radians, into `dc`; the control's current view becomes that window.
  bool Draw(CDC* dc, int width, int height, double twist, double unitsPerPixel);
  //! Draws the window between the corners at width x height pixels (0: 10), the view left as it is.
  bool Draw2(CDC* dc, int width, int height, KcGePoint2d first, KcGePoint2d second);

 private:
  CTarvoToDCImp* m_pImp;
};
