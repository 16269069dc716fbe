// KvNestedPrintWork: several drawing windows, each printed into its own rectangle of one printer page.
// BeginPrint chooses printer, paper and orientation; each Print places one window of a control's
// drawing; EndPrint sends the page and ends the document. Copies of a work share its job, which is
// ended once: by EndPrint on any of them, or when the last copy goes.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

class COcxDlg;
class CKvNestedPrint;

class TARVO52_API KvNestedPrintWork {
 public:
  KvNestedPrintWork();
  //! Ends a running job as EndPrint does when this is its last holder.
  virtual ~KvNestedPrintWork();
  KvNestedPrintWork(const KvNestedPrintWork& other);
  KvNestedPrintWork& operator=(const KvNestedPrintWork& other);

  //! Ends a running job first, then selects the printer (empty name: the system default) and writes
  //! paper and orientation (1 portrait, else landscape). 1 when the printer is ready; 0 with the
  //! error text set.
  int BeginPrint(const CString& printerName, const CString& paperName, int orientation, const CString& unused,
                 const CString& documentName);
  //! Prints the window of the control's drawing into `rect` of the page (millimetres; margin mode 1:
  //! the rectangle's edges on the page, else four margins; null: the device's printable area); with
  //! a centre at `scale` drawing units a millimetre. The first call starts the document and the page.
  //! 1 when the window was drawn.
  int Print(COcxDlg* control, KcGePoint3d first, KcGePoint3d second, CRect* rect, const CString& unused, int marginMode,
            KcGePoint3d* centre, double scale);
  //! Sends the page and ends the document; 1 when it ended normally, 0 when no job ran or it failed
  //! (the document is then aborted).
  int EndPrint();

 private:
  void Leave();
  CKvNestedPrint* m_job;
};
