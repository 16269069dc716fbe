// The placing half of the control's insert-image command ("_InsertImage"): the image name of a chosen
// picture, the scale a distance picked on screen gives, and the image put into the drawing (its
// definition in the image dictionary, made once per name, and the image entity in the current space).
// The file dialog, the insert-image dialog and the prompts that gather the values come before it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

class KcDbDatabase;

namespace TarvoInsertImage {

struct Placement {
  CString path;
  //! The definition's name in the image dictionary.
  CString name;
  KcGePoint3d point;
  //! The picture's size in pixels (one drawing unit a pixel at scale 1).
  double width = 0;
  double height = 0;
  double scale = 1;
  //! Radians, counter-clockwise about the Z axis.
  double angle = 0;
};

//! The file name of the path without folder and extension.
TARVO52_API CString ImageName(const CString& path);
//! The folder of the path up to and including its last backslash (the profile's "InsertImager").
TARVO52_API CString FolderOf(const CString& path);
//! The length a picked scale is measured against: a third of the picture's width plus height (1 when
//! that is below 0.00001).
TARVO52_API double ScaleBaseLength(double width, double height);
//! The scale of a distance picked from the insertion point: the distance over the base length, at
//! most 100000.
TARVO52_API double ScaleForDistance(double distance, double width, double height);
//! The image entity in the current space of the database, on the definition of its name (an existing
//! definition of that name is used unchanged); its id, or the null id.
TARVO52_API KcDbObjectId Place(KcDbDatabase* database, const Placement& placement);

}  // namespace TarvoInsertImage
