// The native print spooler: the recording spooler's printers answer the spooler's questions, and its
// device contexts write down documents and pages and draw on recording canvases.
#include "control/print/KvSpoolerPlatform_p.h"
#include "control/print/native/KvRecordingSpooler.h"

#include "afx/core/afxcanvas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// Plays the printer in memory for the native build. One shared state holds the printers, the
// planned failures, the callbacks and the record; a device context is a numbered entry in it that
// owns a copy of its printer and a canvas. Control runs from CreateDC through StartDoc, then
// StartPage, drawing and EndPage for each page, to EndDoc and DeleteDC. Drawing reaches the canvas
// through AttachDC, and EndPage copies the canvas's operations into the page record. Calls are
// written down in the order they arrive, planned failures included.
struct RecordedDC {
  KvRecordingSpooler::Printer printer;
  KvRecordingSpooler::Paper paper;
  bool landscape = false;
  std::unique_ptr<KvRecordingCanvas> canvas;
  int page = 0;
  CString document;
  // Landscape swaps the paper's sides: A4 at 10 pixels per millimetre is 2100 x 2970 upright and
  // 2970 x 2100 on its side. The border is still included here.
  int physicalWidth() const { return (landscape ? paper.heightMm : paper.widthMm) * printer.pixelsPerMm; }
  int physicalHeight() const { return (landscape ? paper.widthMm : paper.heightMm) * printer.pixelsPerMm; }
};

struct Spooler {
  std::vector<KvRecordingSpooler::Printer> printers;
  CString defaultName;
  int startDocFailure = 0;
  std::map<int, int> startPageFailures, endPageFailures;
  std::function<void(int)> onEndPage;
  std::function<void(const CString&)> onEndDoc;
  std::vector<std::string> calls;
  std::vector<std::vector<std::string>> pages;
  std::map<HDC, std::unique_ptr<RecordedDC>> dcs;
  // Starts at 1 because a handle of 0 would read as the null that means failure.
  int nextHandle = 1;
};

Spooler& State() {
  static Spooler spooler;
  return spooler;
}

// The first match wins, so a second printer added under the same name is not reached. The pointer
// leads into the vector and holds only until AddPrinter or Reset changes the list.
const KvRecordingSpooler::Printer* FindPrinter(const CString& name) {
  for (const KvRecordingSpooler::Printer& printer : State().printers) {
    if (printer.name == name) {
      return &printer;
    }
  }
  return nullptr;
}

RecordedDC* Find(HDC dc) {
  auto it = State().dcs.find(dc);
  return it == State().dcs.end() ? nullptr : it->second.get();
}

void Record(const std::string& call) { State().calls.push_back(call); }

std::string Utf8(const CString& text) { return std::string(text.ToUtf8().GetString()); }

}  // namespace

namespace KvRecordingSpooler {

std::vector<Paper> StandardPapers() { return {Paper{u"A4", 9, 210, 297}, Paper{u"A3", 8, 297, 420}}; }

// Replacing the whole state frees open device contexts and their canvases without recording
// DeleteDC. Handle numbers start over too, so a handle kept from before may name a new context.
void Reset() { State() = Spooler(); }

void AddPrinter(const Printer& printer) { State().printers.push_back(printer); }

void SetDefault(const CString& name) { State().defaultName = name; }

void FailNextStartDoc(int code) { State().startDocFailure = code; }

void FailStartPage(int page, int code) { State().startPageFailures[page] = code; }

void FailEndPage(int page, int code) { State().endPageFailures[page] = code; }

void OnEndPage(std::function<void(int page)> call) { State().onEndPage = std::move(call); }

void OnEndDoc(std::function<void(const CString& document)> call) { State().onEndDoc = std::move(call); }

void Note(const std::string& line) { Record(line); }

const std::vector<std::string>& Calls() { return State().calls; }

const std::vector<std::vector<std::string>>& Pages() { return State().pages; }

int OpenDCs() { return static_cast<int>(State().dcs.size()); }

}  // namespace KvRecordingSpooler

namespace KvSpoolerPlatform {

bool DefaultPrinterName(CString& name) {
  if (State().defaultName.IsEmpty()) {
    return false;
  }
  name = State().defaultName;
  return true;
}

HANDLE OpenPrinter(const CString& name) {
  const KvRecordingSpooler::Printer* printer = FindPrinter(name);
  // The handle is the address of the printer's own entry, which is why ClosePrinter has nothing to
  // release. An unknown name and a printer set to refuse both give null.
  return printer == nullptr || printer->refusesOpen ? nullptr : const_cast<KvRecordingSpooler::Printer*>(printer);
}

void ClosePrinter(HANDLE /*printer*/) {}

bool PrinterInfo2(HANDLE printer, PrinterInfo& info) {
  const auto* p = static_cast<const KvRecordingSpooler::Printer*>(printer);
  if (p == nullptr) {
    return false;
  }
  info = PrinterInfo{p->name, p->driver, p->port, p->driverExtra};
  return true;
}

long DocumentProperties(HANDLE printer, const CString& /*name*/, DEVMODEW* out, const DEVMODEW* in, DWORD mode) {
  const auto* p = static_cast<const KvRecordingSpooler::Printer*>(printer);
  if (p == nullptr) {
    return -1;
  }
  // Size query: the driver's private bytes follow the structure, so the caller must allocate both
  // parts.
  if (mode == 0) {
    return static_cast<long>(sizeof(DEVMODEW)) + p->driverExtra;
  }
  // Only calls that pass a device mode in can be refused; reading the defaults still works on such
  // a printer.
  if ((mode & DM_IN_BUFFER) != 0 && p->refusesValidation) {
    return -1;
  }
  // Defaults are written only when no input mode is in play. A validation call with an input
  // buffer answers 1 and leaves `out` as it was.
  if ((mode & DM_OUT_BUFFER) != 0 && out != nullptr && (in == nullptr || (mode & DM_IN_BUFFER) == 0)) {
    *out = DEVMODEW{};
    // The name field holds 32 characters; copying at most 31 into the zeroed structure keeps the
    // closing null. A 40-character name is cut to its first 31.
    const int length = std::min(p->name.GetLength(), 31);
    std::copy_n(p->name.GetString(), length, out->dmDeviceName);
    out->dmSize = sizeof(DEVMODEW);
    out->dmDriverExtra = static_cast<WORD>(p->driverExtra);
    out->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    out->dmOrientation = DMORIENT_PORTRAIT;
    out->dmPaperSize = p->papers.empty() ? 0 : static_cast<short>(p->papers.front().code);
    out->dmCopies = 1;
  }
  return 1;
}

int PaperNames(const CString& device, const CString& /*port*/, std::vector<CString>* names) {
  const KvRecordingSpooler::Printer* p = FindPrinter(device);
  if (p == nullptr) {
    return -1;
  }
  // A null list asks for the count alone. A known printer without papers answers 0, which differs
  // from the -1 of an unknown one.
  if (names != nullptr) {
    names->clear();
    for (const KvRecordingSpooler::Paper& paper : p->papers) {
      names->push_back(paper.name);
    }
  }
  return static_cast<int>(p->papers.size());
}

int PaperCodes(const CString& device, const CString& /*port*/, std::vector<WORD>* codes) {
  const KvRecordingSpooler::Printer* p = FindPrinter(device);
  if (p == nullptr) {
    return -1;
  }
  if (codes != nullptr) {
    codes->clear();
    for (const KvRecordingSpooler::Paper& paper : p->papers) {
      codes->push_back(paper.code);
    }
  }
  return static_cast<int>(p->papers.size());
}

bool PrinterNames(std::vector<CString>& names) {
  for (const KvRecordingSpooler::Printer& printer : State().printers) {
    // Names are appended; unlike the paper lists, `names` is not cleared first.
    names.push_back(printer.name);
  }
  return true;
}

HDC CreateDC(const CString& /*driver*/, const CString& device, const CString& /*port*/, const DEVMODEW* mode) {
  const KvRecordingSpooler::Printer* p = FindPrinter(device);
  if (p == nullptr || p->papers.empty()) {
    return nullptr;
  }
  auto dc = std::make_unique<RecordedDC>();
  // A copy, so the context keeps its sizes and border even if the printer list changes later.
  dc->printer = *p;
  dc->paper = p->papers.front();
  if (mode != nullptr) {
    for (const KvRecordingSpooler::Paper& paper : p->papers) {
      // Without the paper-size flag, or with a code the printer lacks, the first paper stays. If
      // two papers share the code, the later one is taken.
      if ((mode->dmFields & DM_PAPERSIZE) != 0 && paper.code == static_cast<WORD>(mode->dmPaperSize)) {
        dc->paper = paper;
      }
    }
    dc->landscape = (mode->dmFields & DM_ORIENTATION) != 0 && mode->dmOrientation == DMORIENT_LANDSCAPE;
  }
  // The canvas covers the printable area only: upright A4 at 10 pixels per millimetre with a
  // border of 50 gives 2000 x 2870.
  dc->canvas = std::make_unique<KvRecordingCanvas>(dc->physicalWidth() - 2 * p->borderPixels,
                                                   dc->physicalHeight() - 2 * p->borderPixels);
  HDC handle = reinterpret_cast<HDC>(static_cast<std::intptr_t>(State().nextHandle++));
  State().dcs[handle] = std::move(dc);
  Record("CreateDC " + Utf8(device));
  return handle;
}

BOOL DeleteDC(HDC dc) {
  if (State().dcs.erase(dc) == 0) {
    return FALSE;
  }
  Record("DeleteDC");
  return TRUE;
}

int DeviceCaps(HDC handle, int index) {
  const RecordedDC* dc = Find(handle);
  if (dc == nullptr) {
    return 0;
  }
  const int ppm = dc->printer.pixelsPerMm, border = dc->printer.borderPixels;
  const int horzRes = dc->physicalWidth() - 2 * border, vertRes = dc->physicalHeight() - 2 * border;
  switch (index) {
    case HORZRES:
      return horzRes;
    case VERTRES:
      return vertRes;
    case HORZSIZE:
      // Whole millimetres of the printable area, rounded down: 2000 pixels at 10 per millimetre
      // are 200.
      return horzRes / ppm;
    case VERTSIZE:
      return vertRes / ppm;
    case LOGPIXELSX:
    case LOGPIXELSY:
      // An inch is 25.4 mm, so 10 pixels per millimetre give 254 per inch.
      return static_cast<int>(std::lround(ppm * 25.4));
    case PHYSICALWIDTH:
      return dc->physicalWidth();
    case PHYSICALHEIGHT:
      return dc->physicalHeight();
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
      return border;
    default:
      return 0;
  }
}

int StartDoc(HDC handle, const DOCINFOW& info) {
  RecordedDC* dc = Find(handle);
  if (dc == nullptr) {
    return SP_ERROR;
  }
  const CString name(info.lpszDocName != nullptr ? reinterpret_cast<const char16_t*>(info.lpszDocName) : u"");
  Record("StartDoc " + Utf8(name) + " (" + std::to_string(info.cbSize) + ")");
  dc->document = name;
  const int failure = State().startDocFailure;
  // The planned failure is used up by this call, whichever document it meets. Only codes below 0
  // count; with others the document starts normally.
  State().startDocFailure = 0;
  dc->page = 0;
  return failure < 0 ? failure : 1;
}

int StartPage(HDC handle) {
  RecordedDC* dc = Find(handle);
  if (dc == nullptr) {
    return SP_ERROR;
  }
  // Counted before the failure lookup, so pages run from 1 and a failing page still uses its
  // number.
  ++dc->page;
  Record("StartPage");
  // Emptied so that the page record holds this page's strokes alone.
  dc->canvas->Clear();
  // Unlike the StartDoc failure, this one is not used up: it strikes the same page number in later
  // documents until Reset.
  auto failure = State().startPageFailures.find(dc->page);
  return failure != State().startPageFailures.end() ? failure->second : 1;
}

int EndPage(HDC handle) {
  RecordedDC* dc = Find(handle);
  if (dc == nullptr) {
    return SP_ERROR;
  }
  Record("EndPage");
  auto failure = State().endPageFailures.find(dc->page);
  // A failing page is neither added to the page record nor reported to the callback.
  if (failure != State().endPageFailures.end()) {
    return failure->second;
  }
  State().pages.push_back(dc->canvas->Ops());
  if (State().onEndPage) {
    State().onEndPage(dc->page);
  }
  return 1;
}

int EndDoc(HDC handle) {
  Record("EndDoc");
  RecordedDC* dc = Find(handle);
  if (dc == nullptr) {
    return SP_ERROR;
  }
  // Runs after the call is recorded, while the context is still open, and gets the name stored by
  // StartDoc.
  if (State().onEndDoc) {
    State().onEndDoc(dc->document);
  }
  return 1;
}

int AbortDoc(HDC handle) {
  Record("AbortDoc");
  return Find(handle) != nullptr ? 1 : SP_ERROR;
}

int SetAbortProc(HDC handle, ABORTPROC /*proc*/) {
  // The procedure is not kept, so nothing here calls it back; only the request is recorded.
  Record("SetAbortProc");
  return Find(handle) != nullptr ? 1 : SP_ERROR;
}

std::unique_ptr<CDC> AttachDC(HDC handle) {
  RecordedDC* dc = Find(handle);
  // The CDC borrows the canvas, so it must be gone before DeleteDC or Reset frees that. An unknown
  // handle gives a CDC without a canvas, for which PageSize answers 0 x 0.
  auto cdc = std::make_unique<CDC>(dc != nullptr ? dc->canvas.get() : nullptr);
  cdc->m_bPrinting = TRUE;
  return cdc;
}

CSize PageSize(CDC* dc) {
  KvCanvas* canvas = dc != nullptr ? dc->GetCanvas() : nullptr;
  return canvas != nullptr ? CSize(canvas->Width(), canvas->Height()) : CSize(0, 0);
}

// Only writes the limit down; the canvas is untouched, so strokes outside the rectangle still
// appear in the page record.
void SelectClip(CDC* /*dc*/, const RECT* rect) {
  if (rect == nullptr) {
    Record("Unclip");
    return;
  }
  Record("Clip " + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," + std::to_string(rect->right) +
         "," + std::to_string(rect->bottom));
}

bool PumpWaitingMessage(bool& quit) {
  // No messages exist here, so a loop that pumps until false ends at its first call.
  quit = false;
  return false;
}

}  // namespace KvSpoolerPlatform
