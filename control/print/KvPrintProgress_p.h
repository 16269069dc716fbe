// The platform half of a running print: the progress dialog with its Cancel button, and the main window
// kept disabled while the spooler works. On Windows the standard printing dialog (template 30722);
// natively there is no window: the recording spooler writes down the page texts.
#pragma once

#include "afx/core/afx.h"

#include <memory>

class KvDocBase;

class KvPrintProgress {
 public:
  //! Creates and shows the dialog over `parent` (clearing the abort flag): the document's name, the
  //! printer's and its port's.
  KvPrintProgress(HWND parent, const CString& document, const CString& device, const CString& port);
  //! Destroys the dialog.
  ~KvPrintProgress();
  KvPrintProgress(const KvPrintProgress&) = delete;
  KvPrintProgress& operator=(const KvPrintProgress&) = delete;

  //! The page text of page `page`.
  void ShowPage(int page);

 private:
  struct Imp;
  std::unique_ptr<Imp> m_imp;
};

//! Disables the host's main window (else the application's, else the document's control window) for
//! its lifetime.
class KvPrintWindowLock {
 public:
  explicit KvPrintWindowLock(KvDocBase* document);
  ~KvPrintWindowLock();
  KvPrintWindowLock(const KvPrintWindowLock&) = delete;
  KvPrintWindowLock& operator=(const KvPrintWindowLock&) = delete;

  HWND Window() const { return m_window; }

 private:
  HWND m_window = nullptr;
  bool m_disabled = false;
};
