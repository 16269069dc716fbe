// A DWF 6.0 file of one page: the version header "(DWF V06.00)", then a ZIP package (KvZipPackage) of
// the manifest, the page's descriptor (its paper in millimetres and the transform from the graphics
// stream's units onto it) and the page's W2D graphics stream (KvW2dStream).
//
// Reading takes a 6.0 package's first W2D stream, or the stream itself when the file is of an older
// version (the graphics directly after the header).
#pragma once

#include "dwgbridge/KvDwg52Export.h"
#include "dwgbridge/export/KvW2dStream.h"

#include "afx/core/afxstr.h"

#include <string>
#include <string_view>

class KVDWG52_API KvDwfPackage {
 public:
  struct Page {
    CString name;
    //! Millimetres.
    double paperWidth = 0.0, paperHeight = 0.0;
    COLORREF paperColour = 0;
    //! Millimetres of paper per unit of the graphics stream.
    double paperPerUnit = 0.0;
    //! The graphics stream (KvW2dContent::Finish).
    std::string graphics;
  };

  static std::string Build(const Page& page);
  //! False with the reason in `error` when `file` is no DWF this reader can read.
  static bool Read(std::string_view file, KvDwfPicture& picture, std::string& error);
};
