// The modules start-up loads by name: the plug-ins of the module list "KCAD.RX" in the control's
// folder, and the built-in plug-ins of the fixed start-up order. A module of the list loads only from
// the control's own folder: a row that names another folder, or a module that is not there, is not
// looked for anywhere else.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

namespace TarvoModules {

//! The control's folder (the library's own; a test may point it elsewhere, empty restores it).
TARVO52_API CString ControlFolder();
TARVO52_API void SetControlFolderForTests(const CString& folder);
//! The file name a module-list row loads ("52.kvx" appended to a name without a dot, upper-cased as
//! the loader keys it); false for an empty row or one that names a folder or drive.
TARVO52_API bool ModuleFileName(const CString& row, CString& fileName);
//! Loads the module of `row` from the control's folder only; false when it is not there or does not
//! load.
TARVO52_API bool LoadFromControlFolder(const CString& row);
//! Every row of "<control folder>\KCAD.RX" in file order, each with its debug line; nothing in
//! server mode or without the file.
TARVO52_API void LoadModuleList();

//! The plug-ins of the fixed start-up order and whether each is built in this tree; one not built is
//! skipped with a debug line and never looked for.
struct BuiltInPlugin {
  const XCHAR* name;
  bool built;
};
TARVO52_API const BuiltInPlugin* BuiltInPlugins(int& count);
//! Loads (or skips) the built-in plug-ins in their order, each from the control's folder only.
TARVO52_API void LoadBuiltInPlugins();

}  // namespace TarvoModules
