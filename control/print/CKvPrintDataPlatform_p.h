// The platform half of the print settings: the system's default printer setup and the page-setup and
// printer-setup common dialogs. Natively the default printer is the recording spooler's and no dialog
// shows (both answer Cancel).
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

class CWnd;

namespace CKvPrintDataPlatform {
//! The default printer's two blocks (the caller owns them); false without a default printer.
bool DefaultBlocks(HGLOBAL& devMode, HGLOBAL& devNames);
//! One run of the page-setup dialog on the blocks and margins (hundredths of a millimetre); they are
//! the dialog's afterwards. The result, and the extended error when it is neither OK nor Cancel.
INT_PTR RunPageSetup(CWnd* parent, HGLOBAL& devMode, HGLOBAL& devNames, CRect& margins, DWORD& error);
INT_PTR RunPrintSetup(CWnd* parent, HGLOBAL& devMode, HGLOBAL& devNames, DWORD& error);
//! The active document's control window, the dialogs' parent when none is given (null natively).
CWnd* ActiveControlWindow();
}  // namespace CKvPrintDataPlatform
