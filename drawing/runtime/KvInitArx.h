// Kv::InitArx: the drawing library's start-up by the control core, and the global accessors of the
// services it creates and of the active document.
//
// Start-up runs once: it initialises the library data, keeps the control core's callback object,
// registers every built-in class (ArxBuiltInClasses), enters the command stack, the plug-in loader
// and the editor into the system registry, registers the library's own command (the threaded-task
// command) and makes the block-record append report new entities to the command stack. A later call
// changes nothing.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class CWnd;
class IKvArx;
class KcApDocManager;
class KcApDocManagerImp;
class KcEdCommandStack;
class KcEditor;
class KcRxDynamicLinker;
class KvDocArx;

namespace Kv {

//! Starts the library for the control core; `arx` (not owned, may be null) is kept for the life of
//! the process. Only the first call does anything.
KVARX52_API void InitArx(IKvArx* arx);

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
