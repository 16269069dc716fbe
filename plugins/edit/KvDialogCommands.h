// The commands that open a dialog of the plug-in: hatch, lineweight, point style, dimension styles,
// block definition, block insertion, quick selection, the array, text styles and the find-text panel. Each holds the
// plug-in's resources pushed while its dialog is made, run and destroyed (the block commands for the whole command,
// their on-screen steps after the dialog included) and pops them on every way out. What follows a dialog is here too,
// apart from the window, so the native build runs it.
#pragma once

#include "plugins/edit/KvEdit52Export.h"
#include "plugins/edit/KvEditDialogs.h"

namespace KvDialogCommands {

void RunHatch();
void RunLineWeight();
void RunPointStyle();
void RunDimStyle();
void RunBlock();
void RunInsert();
void RunQuickSelect();
//! The array command's argument form; without arguments the array dialog.
void RunArray();
//! The text-style manager, then every single-line text redrawn when it saved a style.
void RunTextStyle();
//! "Kv_FindText" shows or hides the find-text panel; "Kv_SelectRang" picks its range.
void RunFindText();
void RunSelectRange();

//! After a style change in the manager: every dimension of the drawing is opened for write, marked
//! changed (so its block is built again from its style) and closed; no other entity is opened for
//! write.
KVEDIT52_API void RebuildDimensions();
//! After a text-style change: every single-line text ("TEXT") likewise; multi-line texts are left.
KVEDIT52_API void RefreshTexts();
//! "Kv_Block" once its dialog ended with OK: the objects selected and the base point asked on screen
//! where `choice` says so, then the block made. False when a step was cancelled, nothing was chosen
//! (the selection on screen says "未选定对象") or the builder refused.
KVEDIT52_API bool MakeBlockFrom(KvMakeBlockChoice choice);

}  // namespace KvDialogCommands
