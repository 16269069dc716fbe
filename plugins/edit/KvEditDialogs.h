// The windows the dialog commands open, behind one face. On Windows: the plug-in's dialogs, each made
// with the active control's window as parent, run modally and destroyed (the caller pushes the
// plug-in's resources around them), and the system's file and colour dialogs. Natively there are no
// windows: every one answers as its Cancel does.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"

#include <cstdint>

//! What the block-definition dialog hands over after OK.
struct KvMakeBlockChoice {
  CString name;
  CString description;
  int mode = 0;  //!< CMakeBlock::Mode
  KcGePoint3d basePoint;
  bool baseOnScreen = false;     //!< the base point is asked after the dialog
  bool objectsOnScreen = false;  //!< the objects are selected after the dialog
  KcArray<KcDbObjectId> ids;     //!< the objects the dialog collected
};

//! What the insert dialog hands over after OK.
struct KvInsertChoice {
  CString path;
  CString name;
  KcGePoint3d position;
  KcGeScale3d scale{1.0, 1.0, 1.0};
  double rotation = 0.0;
  int pointOnScreen = 0, scaleOnScreen = 0, rotationOnScreen = 0;
  int redefine = 0, uniform = 0, explode = 0;
};

//! A file dialog as the import and export commands ask it.
struct KvFileQuestion {
  bool open = true;
  PCXSTR extension = nullptr;  //!< the default extension
  PCXSTR filter = nullptr;     //!< MFC form, '|' separated, ending in "||"
  CString folder;              //!< the folder it starts in
};

namespace KvEditDialogs {

KVEDIT52_API void ShowHatch();
KVEDIT52_API void ShowLineWeight();
KVEDIT52_API void ShowPointStyle();
//! The dimension-style manager; true when a style was modified and its sheet closed with OK.
KVEDIT52_API bool ShowDimStyle();
//! The block-definition dialog; true on OK, with its values in `choice`.
KVEDIT52_API bool ShowMakeBlock(KvMakeBlockChoice& choice);
//! The insert dialog; true on OK, with its values in `choice`.
KVEDIT52_API bool ShowInsert(KvInsertChoice& choice);
KVEDIT52_API void ShowQuickSelect();
KVEDIT52_API void ShowArray();
//! The text-style manager; true when it saved a style.
KVEDIT52_API bool ShowTextStyle();
//! Shows the find-text panel in the active control's dock area, or hides it when it is shown.
KVEDIT52_API void ShowOrHideFindText();
//! The range of the find-text panel shown in the active control, when its range button asked.
KVEDIT52_API void PickFindTextRange();

//! The system's colour dialog (starting at black); true on OK with the chosen RGB value.
KVEDIT52_API bool AskColor(std::uint32_t& rgb);
//! The system's file dialog; the chosen full path, empty on Cancel.
KVEDIT52_API CString AskFile(const KvFileQuestion& question);

}  // namespace KvEditDialogs
