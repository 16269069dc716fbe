// The global accessors of the services the library's start-up (Kv::InitArx) creates, and of the active
// document. Declared here, below every folder that uses them; defined with the start-up.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class CWnd;
class KcApDocManager;
class KcApDocManagerImp;
class KcEdCommandStack;
class KcEditor;
class KcRxDynamicLinker;
class KvDocArx;

namespace Kv {

//! The command stack in the system registry; null when absent or of another class.
KVARX52_API KcEdCommandStack* kcedRegCmds();
//! The plug-in loader in the system registry; null when absent or of another class.
KVARX52_API KcRxDynamicLinker* kcedDynamicLinker();
//! The editor in the system registry; null when absent or of another class.
KVARX52_API KcEditor* kcedEditor();
//! The display kernel's active document when it is a library document; null otherwise.
KVARX52_API KvDocArx* ActiveArxDoc();
//! The view window of the active document; null without one (and always natively, where views are
//! not windows).
KVARX52_API CWnd* kcedGetAcadDwgView();
//! The document manager made with the library data.
KVARX52_API KcApDocManagerImp* kcDocManagerImp();
//! The same object through its interface.
KVARX52_API KcApDocManager* kcDocManager();
//! The jig exit status that the active library document keeps; 0 without one.
KVARX52_API int getKcEdJigExitStatus();

}  // namespace Kv
