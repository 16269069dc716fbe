// What the insert-image dialog holds: the picture, its size and the placing values as the user typed
// them, with the three "on screen" switches, and the check its OK runs over them.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <vector>

class KcDbDatabase;

struct KvInsertImageForm {
  CString path;
  CString width;
  CString height;
  CString x = u"0";
  CString y = u"0";
  CString z = u"0";
  CString scale = u"1";
  //! Degrees.
  CString angle = u"0";
  bool pointOnScreen = true;
  bool scaleOnScreen = true;
  bool angleOnScreen = false;
};

//! The message OK shows for the first value it refuses, in the dialog's order (the insertion point,
//! the angle and the scale only when typed; then the width and the height, as numbers and at least
//! 1); empty when every value is accepted.
TARVO52_API CString KvInsertImageRefusal(const KvInsertImageForm& form);

//! The source files of the drawing's image definitions (the entries of "ACAD_IMAGE_DICT" that are
//! image definitions), in the dictionary's order; empty when the drawing has none.
TARVO52_API std::vector<CString> KvImageDefinitionSources(KcDbDatabase* database);
