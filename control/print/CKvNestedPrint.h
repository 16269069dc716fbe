// CKvNestedPrint: the job behind KvNestedPrintWork: the printer, the page's device context, the
// document once started, the progress dialog and the failure flags. Counted: each holding work is one
// reference.
#pragma once

#include "control/print/CKvPrintObject.h"
#include "control/print/KvPrintProgress_p.h"
#include "control/window/KvPrintJob.h"

#include "geometry/KcGePoint3d.h"

#include "afx/core/afxdc.h"
#include "afx/core/afxtypes.h"

#include <memory>

class COcxDlg;

class CKvNestedPrint {
 public:
  CKvNestedPrint();
  //! Deletes the job's device context.
  virtual ~CKvNestedPrint();
  CKvNestedPrint(const CKvNestedPrint&) = delete;
  CKvNestedPrint& operator=(const CKvNestedPrint&) = delete;

  int Begin(const CString& printerName, const CString& paperName, int orientation, const CString& unused,
            const CString& name);
  int Print(COcxDlg* control, const KcGePoint3d& first, const KcGePoint3d& second, const CRect* rect, int marginMode,
            const KcGePoint3d* centre, double scale);
  //! Ends the job once; later calls answer 0.
  int End();

  int references = 1;

  std::unique_ptr<CKvPrintObject> printer;
  CString unusedText;
  CString documentName;
  KvPrintJob job;
  std::unique_ptr<CDC> pageDC;
  bool startFailed = false;
  std::unique_ptr<KvPrintProgress> progressDialog;
  std::unique_ptr<KvPrintWindowLock> disabledWindow;
  bool aborted = false;
  bool ended = false;

 private:
  int DrawWindow(COcxDlg* control);
  bool StartDocument(COcxDlg* control);
  void Margins(const CRect* rect, int marginMode);
};
