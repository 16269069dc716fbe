// The print road: a window of a control's drawing printed onto one printer page per copy. The job
// collects the entities of the window through the display's spatial index (leaving out those on layers
// that are not plottable), draws them into a temporary display and prints its graph units with the
// kernel's print drawing under the page transform, under the progress dialog, then the page header.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/print/KvPrintLayout.h"
#include "control/window/KvPrintJob.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"

#include <vector>

class CDC;
class COcxDlg;
class CKvPrintPageHeader;
class KvDocArx;

namespace Kv {

//! Prints the job's window of the document, `job.m_nCopies` pages. 1 when every page was sent and the
//! document ended; 0 with the error text set (empty when the spooler or the user stopped it).
TARVO52_API int RunPrintJob(CKvPrintPageHeader* header, KvDocArx* document, KvPrintJob& job, int showFailureBox,
                            const CString* documentName, int showLineweight);
//! Draws one page: the kept entities inside the clip rectangle and over them the control's image
//! background, then the header without the clip. With `plottableOnly` off the units of layers that do
//! not plot are painted too (the caller chose the entities).
TARVO52_API void PrintJobPage(const std::vector<KcDbObjectId>& ids, int showLineweight, CKvPrintPageHeader* header,
                              const CRect& clip, double originX, double originY, double farX, double farY,
                              double rotation, double lineweightFactor, double pixelsPerUnit, double pixelsPerMm,
                              const KcGeMatrix2d& toPage, KvDocArx* document, CDC* dc, bool plottableOnly = true);
//! The abort procedure handed to the spooler: pumps waiting messages while no one cancelled; FALSE
//! once cancelled or when the application ends.
TARVO52_API BOOL PrintAbortProc(HDC dc, int code);
//! The process-wide abort flag: set by the progress dialog's Cancel, cleared when a dialog is created.
TARVO52_API bool IsPrintAborted();
TARVO52_API void SetPrintAborted(bool aborted);

//! The direct print of `Tarvo::Print`: selects the printer and paper, lays the window out and runs
//! the job. 1 on success, 0 with the error text set.
TARVO52_API int PrintWindow(COcxDlg* control, const KcGePoint3d& first, const KcGePoint3d& second,
                            const CString& printerName, const CString& paperName, int orientation, CRect* marginRect,
                            const CString& documentName, int marginMode, int showLineweight, KcGePoint3d* centre,
                            double scale, CKvPrintPageHeader* header, bool centreOnPaper);
//! The print of `Tarvo::Print2` into the caller's printer device context and blocks (neither freed).
//! A twist switch below 0 prints with the view's twist, any other value unrotated.
TARVO52_API int PrintWindowToDC(COcxDlg* control, const KcGePoint3d& first, const KcGePoint3d& second, CRect margins,
                                HDC dc, HGLOBAL devMode, HGLOBAL devNames, int showLineweight, double twistSwitch);

//! The ids of the entities the document's display holds in `box`, each once: with `plottableOnly`
//! those on layers that are not plottable are left out (viewports and entities that cannot be read
//! stay). The current view record's centre and size are the same afterwards.
TARVO52_API std::vector<KcDbObjectId> CollectPrintEntities(KvDocArx* document, const KvPrintWindowBox& box,
                                                           bool plottableOnly);
//! The twist of the control's view; 0 without a display.
TARVO52_API double ViewTwistOf(COcxDlg* control);

}  // namespace Kv
