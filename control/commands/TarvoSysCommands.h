// The handlers of the control's command group "SysCmd": view, layer, undo, diagnostic, file and
// clipboard commands. Each takes no arguments; those that take any read them from the command
// stack. CTarvoCommandManager registers them.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

class KvDocArx;

namespace TarvoSysCommands {

//! The interactive tools the view-interaction layer starts for the commands: real-time pan and zoom,
//! zoom window (with its first corner when given), the selection window, the grip stretches, the
//! magnifier and the aerial view. True when the tool started.
enum class ViewTool { kPan, kRealTimeZoom, kZoomWindow, kIntelliSelect, kGridEdit, kGridEditEx, kMagnifier, kAerial };
using ViewToolStarter = bool (*)(ViewTool tool, KvDocArx* document, const double* firstCorner);
//! Installed by the view-interaction layer; without it those commands start nothing.
TARVO52_API void SetViewToolStarter(ViewToolStarter starter);

// View.
void RealTimePan();
void RealTimeZoom();
void Zoom();
void ZoomExtents();
void ZoomPrevious();
void WindowZoom();
void IntelliSel();
void GridEdit();
void GridEditEx();
void Regenerate();
void TurnView45();
void MagnifyingGlass();
void AerialView();
void ViewColor();
void DrawMode();
void ShowLineWeight();
void LayoutTabSelChange();
// Edit.
void DeleteHotKey();
void Undo();
void Redo();
// Layers.
void SelOffLayer();
void OpenAllLayer();
void LayerManager();
// Diagnostics and the window.
void About();
void CopyBugFiles();
void CopyLogFiles();
void TestStructuredException();
void FullScreen();
void ToolbarOption();

//! The text of `key` in the control's language table, `chinese` when it has none.
CString Text(PCXSTR key, PCXSTR chinese);

}  // namespace TarvoSysCommands
