// The native build's print spooler: printers with their papers as a test sets them up, and a record of
// what printing asked of it (documents, pages, clip rectangles, the strokes drawn on each page). Every
// printer device context it makes draws on a recording canvas of the page's size in device pixels.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <functional>
#include <string>
#include <vector>

namespace KvRecordingSpooler {

struct Paper {
  CString name;
  WORD code = 0;
  int widthMm = 0;
  int heightMm = 0;
};

struct Printer {
  CString name;
  CString driver = u"Recorder";
  CString port = u"REC:";
  //! The first paper is the printer's default.
  std::vector<Paper> papers;
  //! Device pixels per millimetre, both axes.
  int pixelsPerMm = 10;
  //! The unprintable border on each side, in device pixels.
  int borderPixels = 0;
  int driverExtra = 0;
  bool refusesOpen = false;
  bool refusesValidation = false;
};

//! A4 (code 9, 210 x 297 mm) and A3 (code 8, 297 x 420 mm).
TARVO52_API std::vector<Paper> StandardPapers();

//! No printers, no default, nothing recorded, no failures planned. Device contexts still open are
//! freed.
TARVO52_API void Reset();
TARVO52_API void AddPrinter(const Printer& printer);
//! The default printer (empty: there is none).
TARVO52_API void SetDefault(const CString& name);

//! The next StartDoc answers `code` (below 0) instead of starting a document.
TARVO52_API void FailNextStartDoc(int code);
//! StartPage or EndPage of page `page` (counted from 1 within a document) answers `code`.
TARVO52_API void FailStartPage(int page, int code);
TARVO52_API void FailEndPage(int page, int code);
//! Called after each EndDoc with the document's name (a test plays a printer driver that writes a file).
TARVO52_API void OnEndDoc(std::function<void(const CString& document)> call);
//! Called after each successful EndPage with the page's number (a test presses Cancel there).
TARVO52_API void OnEndPage(std::function<void(int page)> call);

//! The calls in order: "StartDoc NAME (SIZE)", "StartPage", "Clip L,T,R,B", "Unclip", "EndPage",
//! "EndDoc", "AbortDoc", "SetAbortProc", "CreateDC DEVICE", "DeleteDC".
TARVO52_API const std::vector<std::string>& Calls();
//! Adds a line to the calls (the headless progress dialog's texts).
TARVO52_API void Note(const std::string& line);
//! What was drawn on each page sent (EndPage), in order, as the recording canvas writes it.
TARVO52_API const std::vector<std::vector<std::string>>& Pages();
//! The device contexts made so far and not deleted.
TARVO52_API int OpenDCs();

}  // namespace KvRecordingSpooler
