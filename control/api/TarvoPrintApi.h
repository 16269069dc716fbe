// The facade's printing members (members of Tarvo through this base): a window of a control's drawing
// printed on a named printer or into the caller's printer device context, the print dialogs, the
// batch PDF conversion, and the process-wide print switches. The print road lives in print/; the
// dialogs and the conversion are engines their parts install (`TarvoPrintEngines`): without one the
// dialogs show nothing and the conversion answers 0.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxtypes.h"

#include <map>
#include <vector>

class COcxDlg;
class CKvConvertPdfParam;
class CKvPrintPageHeader;

class TARVO52_API TarvoPrintApi {
 public:
  //! One window of the batch print dialog: two corners and a text the dialog keeps.
  struct stuBatchPrintData {
    KcGePoint3d m_lowerLeft;
    KcGePoint3d m_upperRight;
    CString m_text;
  };

  //! Opens the print dialog for the control on the window of `origin` sized width by height; without
  //! an origin on (0, 0), 10 by 10. Always 1.
  static int PrintDialog(COcxDlg* control, KcGePoint2d* origin, double width, double height);
  //! The batch print dialog's result; 0 without the dialog.
  static int BatchPrintDialog(COcxDlg* control, std::vector<stuBatchPrintData> windows);
  //! Prints the window (first, second) of the control's drawing: printer (empty: the system default),
  //! paper, orientation (1 portrait, else landscape), margin rectangle in millimetres (margin mode 1:
  //! its edges on the page) or null for the printer's printable area, document name, lineweights
  //! shown, a centre with its scale (drawing units per millimetre), a page header and centring on
  //! the paper. 1 when printed (the error text then cleared), else 0 with the reason in it.
  static int Print(COcxDlg* control, KcGePoint3d first, KcGePoint3d second, CString printerName, CString paperName,
                   int orientation, CRect* marginRect, CString unused1, CString unused2, CString documentName,
                   int marginMode, int showLineweight, KcGePoint3d* centre, double scale, CKvPrintPageHeader* header,
                   bool centreOnPaper);
  //! Prints the window into the caller's printer device context with its blocks (neither freed),
  //! margins in hundredths of a millimetre; a twist switch below 0 keeps the view's twist.
  static int Print2(COcxDlg* control, KcGePoint3d first, KcGePoint3d second, CRect margins, HDC dc, void* devMode,
                    void* devNames, int showLineweight, double twistSwitch);
  //! Converts the drawings of the list into PDF; 1 on success, else 0 with the converter's message.
  //! The active document stays active.
  static int MultiDwgConvertPdf(CString list, CString output, CKvConvertPdfParam* param);
  //! The kernel's black-and-white printing; the previous value.
  static bool SetBlackAndWhitePrint(bool on);
  //! The kernel's print line-width factor; the previous value.
  static double SetPrintLineWidthScale(double factor);
  //! The colours printed in place of others.
  static void SetPrintColorConfig(std::map<unsigned long, unsigned long> config);
  static void CorrectPrintPageMargin(bool on);
  static void SetCorrectPrintValue(double value);
};

//! The engines of the print dialogs and the PDF conversion, filled by the parts that build them.
struct TarvoPrintEngines {
  //! The main print dialog: control, centre x, centre y, width, height, window given.
  void (*printDialog)(COcxDlg* control, double x, double y, double width, double height, bool windowGiven) = nullptr;
  int (*batchPrintDialog)(COcxDlg* control, const std::vector<TarvoPrintApi::stuBatchPrintData>& windows) = nullptr;
  //! 1 on success; else 0 with `message` set.
  int (*convertPdf)(const CString& list, const CString& output, CKvConvertPdfParam* param, CString& message) = nullptr;

  TARVO52_API static TarvoPrintEngines& Installed();
};
