// The print job: entities collected, the document started, one page drawn per copy, the document
// ended or aborted.
#include "control/print/KvPrintRoad.h"

#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/print/CKvPrintPageHeader.h"
#include "control/print/KvPrintProgress_p.h"
#include "control/print/KvSpoolerPlatform_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "base/KvError.h"

#include <memory>

namespace {

constexpr double kLineweightPerQ = 0.1;
constexpr int kMaxDashedLines = 2000;
constexpr double kDashPixels = 5.0;
constexpr double kZoomMargin = 1.1;

// One flag serves the whole process, and PrintAbortProc and RunPrintJob both read it, so two jobs
// running at once would share a cancel.
bool g_printAborted = false;

//! The document's name for the spooler: the build name and the file's, or the caller's.
CString SpoolName(KvDocArx* document, const CString* given) {
  // A given name is used exactly as it stands, even when it is empty, and gets no build name
  // prefix.
  if (given != nullptr) {
    return *given;
  }
  const CString file =
      document != nullptr && document->KcApDoc() != nullptr ? document->KcApDoc()->fileName() : CString();
  CString name;
  if (!file.IsEmpty()) {
    name.Format(u"%s-打印,文档名：%s", Kv::GetBulidName().GetString(), file.GetString());
  } else {
    name.Format(u"%s-打印", Kv::GetBulidName().GetString());
  }
  return name;
}

//! Starts the document; false with the error text set (and the document aborted for -3, -2).
bool StartDocument(HDC dc, const CString& name, int showFailureBox) {
  DOCINFOW info{};
  info.cbSize = sizeof(DOCINFOW);
  info.lpszDocName = reinterpret_cast<const WCHAR*>(name.GetString());
  // StartDoc gives a positive job number on success, so zero counts as a failure along with the
  // negative codes.
  const int started = KvSpoolerPlatform::StartDoc(dc, info);
  if (started > 0) {
    return true;
  }
  // These two codes mean the job was stopped on purpose, for example by cancelling a file name
  // prompt. The text is left empty so that callers show no error.
  if (started == SP_USERABORT || started == SP_APPABORT) {
    KvSpoolerPlatform::AbortDoc(dc);
    Kv::ErrObj().Set2(u"");
    return false;
  }
  // Only the value 1 brings up the box. The settings panel passes 1, while the direct prints pass
  // 0 and leave the reporting to their caller through the error text set below.
  if (showFailureBox == 1) {
    Kv::KvMessageBox(u"无法启动打印作业", MB_OK, nullptr);
  }
  Kv::ErrObj().Set2(u"启动打印机失败...");
  return false;
}

//! Sends the copies' pages; false when a page failed or the user cancelled.
bool SendPages(KvPrintJob& job, const std::vector<KcDbObjectId>& ids, const KvPrintPage& page,
               KvPrintProgress& progress, CKvPrintPageHeader* header, KvDocArx* document, CDC* dc, int showLineweight) {
  // Each copy is drawn again as a page of its own within one document. A count below 1 sends no
  // page and still returns true, and the settings panel raises its count to 1 before it gets here.
  for (int copy = 1; copy <= job.m_nCopies; ++copy) {
    if (KvSpoolerPlatform::StartPage(job.m_hPrinterDC) < 0) {
      return false;
    }
    progress.ShowPage(copy);
    // page.q is in pixels per millimetre and the scale in drawing units per millimetre, so their
    // quotient is pixels per drawing unit: with q 20 and scale 2, one unit covers 10 pixels.
    Kv::PrintJobPage(ids, showLineweight, header, page.clip, job.m_dOffsetX, job.m_dOffsetY, page.farX, page.farY,
                     job.m_dRotation, page.lineweightFactor, page.q / job.m_dScale, page.q, page.toPage, document, dc);
    // Messages are pumped after each page, so a cancel clicked while a page was drawn stops the
    // remaining copies. After the last page it still makes the job end in AbortDoc instead of
    // EndDoc.
    if (KvSpoolerPlatform::EndPage(job.m_hPrinterDC) < 0 || !Kv::PrintAbortProc(job.m_hPrinterDC, 0)) {
      return false;
    }
  }
  return true;
}

//! The control window's image background over the page, the device's resolution its page size.
void PrintImageBackground(KvDocArx* document, CDC* dc) {
  // A null document or one of another class gives a null cast, and each later step passes the null
  // on, so such a page simply gets no background.
  auto* doc = dynamic_cast<COcxDoc*>(document);
  COcxDlg* control = doc != nullptr ? doc->GetOwner() : nullptr;
  const CKvImageBackGround* image = control != nullptr ? control->GetImageBackGround() : nullptr;
  if (image != nullptr && image->HasImage()) {
    image->PrintOver(dc, KvSpoolerPlatform::PageSize(dc));
  }
}

}  // namespace

namespace Kv {

bool IsPrintAborted() { return g_printAborted; }

void SetPrintAborted(bool aborted) { g_printAborted = aborted; }

BOOL PrintAbortProc(HDC /*dc*/, int /*code*/) {
  bool quit = false;
  // The flag is read again before each message because handling the previous one may have set it,
  // and pumping then stops at once.
  while (!g_printAborted && KvSpoolerPlatform::PumpWaitingMessage(quit)) {
    if (quit) {
      return FALSE;
    }
  }
  return g_printAborted ? FALSE : TRUE;
}

int RunPrintJob(CKvPrintPageHeader* header, KvDocArx* document, KvPrintJob& job, int showFailureBox,
                const CString* documentName, int showLineweight) {
  // Held until the function returns, so it spans collecting, drawing and ending the document on
  // every path out.
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  const KvPrintPage page =
      KvPrintLayout::PageOf(job, KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, HORZRES),
                            KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, HORZSIZE), kLineweightPerQ);
  // The entities are collected once, before the document starts, so all copies show the same set.
  const std::vector<KcDbObjectId> ids = CollectPrintEntities(document, page.selection, true);
  // This wraps the job's handle for drawing. The handle itself stays with the caller, who deletes
  // it after the job.
  std::unique_ptr<CDC> dc = KvSpoolerPlatform::AttachDC(job.m_hPrinterDC);
  const CString name = SpoolName(document, documentName);
  if (!StartDocument(job.m_hPrinterDC, name, showFailureBox)) {
    return 0;
  }
  KvPrintWindowLock lock(document);
  // Declared after the lock and therefore destroyed before it, so the window taken from the lock
  // outlasts the progress display that uses it.
  KvPrintProgress progress(lock.Window(), name, GetPrintDeviceName(job), GetPrintPortName(job));
  KvSpoolerPlatform::SetAbortProc(job.m_hPrinterDC, &PrintAbortProc);
  // EndDoc is reached only when every page went out, and it must return a positive value. Any
  // other outcome falls through to the error text and AbortDoc.
  if (SendPages(job, ids, page, progress, header, document, dc.get(), showLineweight) &&
      KvSpoolerPlatform::EndDoc(job.m_hPrinterDC) > 0) {
    return 1;
  }
  // A cancel leaves the text empty; a page or document the spooler refused says so.
  Kv::ErrObj().Set2(g_printAborted ? u"" : u"打印机未能完成打印作业...");
  KvSpoolerPlatform::AbortDoc(job.m_hPrinterDC);
  return 0;
}

void PrintJobPage(const std::vector<KcDbObjectId>& ids, int showLineweight, CKvPrintPageHeader* header,
                  const CRect& clip, double originX, double originY, double farX, double farY, double rotation,
                  double lineweightFactor, double pixelsPerUnit, double pixelsPerMm, const KcGeMatrix2d& toPage,
                  KvDocArx* document, CDC* dc, bool plottableOnly) {
  // The clip holds for the entities and the image background. It is lifted before the header,
  // which may therefore draw in the margins.
  KvSpoolerPlatform::SelectClip(dc, &clip);
  KvDisplay* space = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  if (space != nullptr && document != nullptr && document->DataBase() != nullptr) {
    KvViewData* view = KvDisplay::GetViewData(space);
    const CSize size = KvSpoolerPlatform::PageSize(dc);
    // The pixel size has to be set before the zoom, and the zoom before GetUnitsPerPixel is read
    // below, since units per pixel depend on both.
    view->SetViewSize(size.cx, size.cy, true);
    double twist = rotation;
    view->ZoomWindowOfAlwaysReCalc(originX, originY, farX, farY, &twist, kZoomMargin);
    // The dash limit is given in drawing units but meant in pixels: at 0.2 units per pixel, 5
    // pixels become 1.0 unit.
    KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, space, nullptr, document->DataBase(), kMaxDashedLines,
                                                       kDashPixels * view->GetUnitsPerPixel(), 1.0, true, -1.0, 0,
                                                       !plottableOnly);
    std::vector<SpaceData::stuGraphUnit*> heads;
    SpaceData::stuGraphUnit* single = nullptr;
    if (KvDisplay::GetDisplayDataAndVirtual(heads, single, space, true)) {
      // A unit returned separately joins the list, so one draw call covers everything.
      if (single != nullptr) {
        heads.push_back(single);
      }
      GraphUnitDraw draw(heads, view);
      draw.SetPrintsEveryLayer(!plottableOnly);
      draw.PrintDraw(lineweightFactor, toPage, pixelsPerUnit, pixelsPerMm, dc, -1, -1, showLineweight != 0);
    }
  }
  // The display is released only after the drawing, because the listed units come from it. If it
  // could not be created, the page still gets its background and header.
  if (space != nullptr) {
    KvDisplay::Release(space);
  }
  PrintImageBackground(document, dc);
  KvSpoolerPlatform::SelectClip(dc, nullptr);
  if (header != nullptr) {
    header->DoPrint(dc, pixelsPerMm);
  }
}

}  // namespace Kv
