// Several drawings on one page: the counted job and the exported work that holds it.
#include "control/print/KvNestedPrintWork.h"

#include "control/api/TarvoApiDocs_p.h"
#include "control/print/CKvNestedPrint.h"
#include "control/print/KvPrintRoad.h"
#include "control/print/KvSpoolerPlatform_p.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"

#include "base/KvError.h"

#include <cmath>

namespace {

// Prints several drawing windows onto one printer page as a single spooler document. A
// reference-counted job holds the printer DC, and each Print overwrites the job's rotation,
// margins, scale and offset for its own window. Begin must come first; the first window to be
// drawn starts the document and the page, later ones draw on that same page, and End closes both.
// The flags startFailed, aborted and ended carry the job's state, so calls after a failed start or
// after End return 0. The exported work forwards to the job and shares it between its copies.
constexpr double kLineweightPerQ = 0.2;

//! The device's unprintable borders in whole millimetres.
void WholeMillimetreBorders(HDC dc, KvPrintJob& job) {
  // Pixels per millimetre. At 600 dpi this is 23.62, so an offset of 100 pixels is 4.23 mm, cut to
  // 4 and stored as 400 hundredths. With 4960 physical and 4760 printable pixels, 8.47 mm are
  // unprintable in all; less the left 4 that leaves 4.47, cut to 4 for the right.
  const double px = KvSpoolerPlatform::DeviceCaps(dc, LOGPIXELSX) / 25.4;
  const double py = KvSpoolerPlatform::DeviceCaps(dc, LOGPIXELSY) / 25.4;
  // Without a usable resolution the job keeps the margins it already had.
  if (px <= 0 || py <= 0) {
    return;
  }
  const double left = std::trunc(KvSpoolerPlatform::DeviceCaps(dc, PHYSICALOFFSETX) / px);
  const double top = std::trunc(KvSpoolerPlatform::DeviceCaps(dc, PHYSICALOFFSETY) / py);
  const double right = std::trunc(KvSpoolerPlatform::DeviceCaps(dc, PHYSICALWIDTH) / px -
                                  KvSpoolerPlatform::DeviceCaps(dc, HORZRES) / px - left);
  const double bottom = std::trunc(KvSpoolerPlatform::DeviceCaps(dc, PHYSICALHEIGHT) / py -
                                   KvSpoolerPlatform::DeviceCaps(dc, VERTRES) / py - top);
  job.m_dLeft = left * 100;
  job.m_dTop = top * 100;
  job.m_dRight = right * 100;
  job.m_dBottom = bottom * 100;
}

}  // namespace

CKvNestedPrint::CKvNestedPrint() { InitPrintJob(job); }

CKvNestedPrint::~CKvNestedPrint() {
  // The page DC is attached to the printer DC's handle, so it must go before that handle is
  // deleted. End has already released both when it ran; a job dropped after a failed Begin relies
  // on this destructor.
  pageDC.reset();
  KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);
}

int CKvNestedPrint::Begin(const CString& printerName, const CString& paperName, int orientation, const CString& unused,
                          const CString& name) {
  Kv::ErrObj().Clear();
  printer = std::make_unique<CKvPrintObject>();
  if (printer->SelectPrinter(printerName) == 0) {
    // The general text is set only when SelectPrinter left no reason of its own. The Clear at the
    // top makes this test reliable, since an older message would otherwise pass for the reason.
    if (Kv::ErrObj().Get().IsEmpty()) {
      Kv::ErrObj().Set2(u"未知原因,初始化打印机失败...");
    }
    return 0;
  }
  unusedText = unused;
  documentName = name;
  printer->SetPaperAndOrientation(paperName, orientation == 1 ? 1 : 2, false);
  // The handles are read after paper and orientation are set, because the printer DC is created
  // from them and the paper size below is asked of that DC.
  job.m_hDevMode = printer->hDevMode;
  job.m_hDevNames = printer->hDevNames;
  job.m_hPrinterDC = Kv::CreatePrinterDC(job.m_hDevNames, job.m_hDevMode);
  job.m_dPaperWidth = KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, HORZSIZE);
  job.m_dPaperHeight = KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, VERTSIZE);
  startFailed = aborted = false;
  job.m_nCopies = 1;
  if (job.m_hPrinterDC == nullptr || job.m_dPaperWidth <= 0 || job.m_dPaperHeight <= 0) {
    Kv::ErrObj().Set2(u"启动打印机失败...");
    return 0;
  }
  return 1;
}

void CKvNestedPrint::Margins(const CRect* rect, int marginMode) {
  if (rect == nullptr) {
    WholeMillimetreBorders(job.m_hPrinterDC, job);
  } else if (marginMode == 1) {
    // In mode 1 the rectangle gives edges on the page, so right and bottom are turned into
    // distances from the far sides: on paper 210 mm wide, a right edge at 150 leaves a margin of
    // 60 mm, stored as 6000.
    job.m_dLeft = rect->left * 100.0;
    job.m_dTop = rect->top * 100.0;
    job.m_dRight = std::trunc(job.m_dPaperWidth - rect->right) * 100;
    job.m_dBottom = std::trunc(job.m_dPaperHeight - rect->bottom) * 100;
  } else {
    job.m_dLeft = rect->left * 100.0;
    job.m_dTop = rect->top * 100.0;
    job.m_dRight = rect->right * 100.0;
    job.m_dBottom = rect->bottom * 100.0;
  }
}

int CKvNestedPrint::Print(COcxDlg* control, const KcGePoint3d& first, const KcGePoint3d& second, const CRect* rect,
                          int marginMode, const KcGePoint3d* centre, double scale) {
  if (ended) {
    return 0;
  }
  job.m_dRotation = Kv::ViewTwistOf(control);
  KvPrintWindowBox box;
  // A window that is too small is refused only without a centre; with one, PlaceWindow takes its
  // position and scale from the arguments and does not read the box.
  if (!KvPrintLayout::OrderWindow(first, second, job.m_dRotation, box) && centre == nullptr) {
    Kv::ErrObj().Set2(u"打印的范围太小,不能进行打印");
    return 0;
  }
  Margins(rect, marginMode);
  // Must follow Margins, which decides the printable size, and precede PlaceWindow, which divides
  // by that size.
  if (KvPrintLayout::PrintableWidth(job) <= 0 || KvPrintLayout::PrintableHeight(job) <= 0) {
    Kv::ErrObj().Set2(u"打印的范围太小,不能进行打印");
    return 0;
  }
  KvPrintLayout::PlaceWindow(job, box, centre, scale);
  return DrawWindow(control);
}

// Runs once per job, from the first window drawn. The document name is the one given to Begin,
// else the drawing's file name, else a fixed title.
bool CKvNestedPrint::StartDocument(COcxDlg* control) {
  KvDocArx* document = TarvoApiDocs::DocumentOf(control);
  CString name = document != nullptr && document->KcApDoc() != nullptr ? document->KcApDoc()->fileName() : CString();
  if (name.IsEmpty()) {
    name = u"Tarvo绘图控件打印";
  }
  if (!documentName.IsEmpty()) {
    name = documentName;
  }
  DOCINFOW info{};
  info.cbSize = sizeof(DOCINFOW);
  // Points into the local name, which therefore has to live until StartDoc returns.
  info.lpszDocName = reinterpret_cast<const WCHAR*>(name.GetString());
  const int started = KvSpoolerPlatform::StartDoc(job.m_hPrinterDC, info);
  if (started <= 0) {
    // Remembered because pageDC already exists by now: without the flag, the next window would
    // take the document for started and draw into it.
    startFailed = true;
    if (started == SP_USERABORT || started == SP_APPABORT) {
      KvSpoolerPlatform::AbortDoc(job.m_hPrinterDC);
      Kv::ErrObj().Set2(u"");
    } else {
      Kv::ErrObj().Set2(u"启动打印机失败...");
    }
    return false;
  }
  // The lock comes before the dialog, which takes the locked window as its parent. Both are
  // members, so the window stays disabled between Print calls until End.
  disabledWindow = std::make_unique<KvPrintWindowLock>(document);
  progressDialog =
      std::make_unique<KvPrintProgress>(disabledWindow->Window(), name, GetPrintDeviceName(job), GetPrintPortName(job));
  KvSpoolerPlatform::SetAbortProc(job.m_hPrinterDC, &Kv::PrintAbortProc);
  if (KvSpoolerPlatform::StartPage(job.m_hPrinterDC) < 0) {
    KvSpoolerPlatform::AbortDoc(job.m_hPrinterDC);
    Kv::ErrObj().Set2(u"");
    aborted = true;
    return false;
  }
  // The number is fixed, as all windows of a job share its one page.
  progressDialog->ShowPage(1);
  return true;
}

int CKvNestedPrint::DrawWindow(COcxDlg* control) {
  // Later windows do not call StartDocument again, so this test is what stops them after a failed
  // document or page start.
  if (startFailed || aborted) {
    return 0;
  }
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvent;
  KvDocArx* document = TarvoApiDocs::DocumentOf(control);
  const KvPrintPage page =
      KvPrintLayout::PageOf(job, KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, HORZRES),
                            KvSpoolerPlatform::DeviceCaps(job.m_hPrinterDC, HORZSIZE), kLineweightPerQ);
  const std::vector<KcDbObjectId> ids = Kv::CollectPrintEntities(document, page.selection, false);
  // A missing page DC marks the first window. It is created just before the document starts and
  // kept until End.
  const bool firstWindow = pageDC == nullptr;
  if (firstWindow) {
    pageDC = KvSpoolerPlatform::AttachDC(job.m_hPrinterDC);
    if (!StartDocument(control)) {
      return 0;
    }
  }
  Kv::PrintJobPage(ids, 1, nullptr, page.clip, job.m_dOffsetX, job.m_dOffsetY, page.farX, page.farY, job.m_dRotation,
                   page.lineweightFactor, page.q / job.m_dScale, page.q, page.toPage, document, pageDC.get(), false);
  return 1;
}

int CKvNestedPrint::End() {
  if (ended) {
    return 0;
  }
  ended = true;
  progressDialog.reset();
  if (pageDC != nullptr) {
    const bool started = !startFailed;
    if (started && !aborted) {
      // The order matters: the page is closed, the abort procedure is asked once more, and only
      // then is the document ended. The first step that fails skips the rest and the document is
      // aborted.
      if (KvSpoolerPlatform::EndPage(job.m_hPrinterDC) < 0 || !Kv::PrintAbortProc(job.m_hPrinterDC, 0) ||
          KvSpoolerPlatform::EndDoc(job.m_hPrinterDC) <= 0) {
        Kv::ErrObj().Set2(u"");
        aborted = true;
        KvSpoolerPlatform::AbortDoc(job.m_hPrinterDC);
      }
    } else if (started && aborted) {
      // The page or the user stopped the job: the document started and is given up.
      Kv::ErrObj().Set2(u"");
    }
    pageDC.reset();
  }
  disabledWindow.reset();
  KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);
  job.m_hPrinterDC = nullptr;
  // A job that began but drew no window has neither flag set, so it also returns 1, with no page
  // or document calls made.
  const int result = !startFailed && !aborted ? 1 : 0;
  printer.reset();
  return result;
}

KvNestedPrintWork::KvNestedPrintWork() : m_job(nullptr) {}

KvNestedPrintWork::~KvNestedPrintWork() { Leave(); }

KvNestedPrintWork::KvNestedPrintWork(const KvNestedPrintWork& other) : m_job(other.m_job) {
  if (m_job != nullptr) {
    ++m_job->references;
  }
}

KvNestedPrintWork& KvNestedPrintWork::operator=(const KvNestedPrintWork& other) {
  // Nothing changes when both already hold the same job, which covers self-assignment; otherwise
  // Leave could end and delete a job that is still wanted.
  if (m_job != other.m_job) {
    Leave();
    m_job = other.m_job;
    if (m_job != nullptr) {
      ++m_job->references;
    }
  }
  return *this;
}

void KvNestedPrintWork::Leave() {
  if (m_job == nullptr) {
    return;
  }
  // The last holder calls End before deleting, because the destructor only releases the DCs and
  // would not send the page. End returns at once if it already ran.
  if (--m_job->references == 0) {
    m_job->End();
    delete m_job;
  }
  m_job = nullptr;
}

int KvNestedPrintWork::BeginPrint(const CString& printerName, const CString& paperName, int orientation,
                                  const CString& unused, const CString& documentName) {
  if (m_job != nullptr) {
    // Ended even when other copies still hold it; their later Print and EndPrint calls then return
    // 0. The old job is gone from this work even if the new Begin fails.
    m_job->End();
    Leave();
  }
  auto* job = new CKvNestedPrint;
  if (job->Begin(printerName, paperName, orientation, unused, documentName) == 0) {
    delete job;
    return 0;
  }
  // The count is not raised here: the first holder is covered by the count the job is constructed
  // with, and only copies add to it.
  m_job = job;
  return 1;
}

int KvNestedPrintWork::Print(COcxDlg* control, KcGePoint3d first, KcGePoint3d second, CRect* rect,
                             const CString& /*unused*/, int marginMode, KcGePoint3d* centre, double scale) {
  return m_job != nullptr ? m_job->Print(control, first, second, rect, marginMode, centre, scale) : 0;
}

int KvNestedPrintWork::EndPrint() { return m_job != nullptr ? m_job->End() : 0; }
