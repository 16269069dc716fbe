// The print-job record of printing and its helpers (the initialiser, the deletion of its printer
// device context, the printer's device and port names), and the defaults of one drawing of a batch
// PDF conversion.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"

//! One print job. The device context is the record's; the two printer blocks are borrowed from the
//! print data, which frees them.
struct KvPrintJob {
  HDC m_hPrinterDC = nullptr;
  //! The printable area and offsets, in the printer's units.
  double m_dLeft = 0.0, m_dTop = 0.0, m_dRight = 0.0, m_dBottom = 0.0;
  double m_dOffsetX = 0.0, m_dOffsetY = 0.0, m_dPaperWidth = 0.0, m_dPaperHeight = 0.0, m_dRotation = 0.0;
  double m_dScale = 1.0;
  int m_nCopies = 1;
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
};

//! No device context, the nine reals 0, the scale 1, one copy, no printer blocks.
TARVO52_API void InitPrintJob(KvPrintJob& job);
//! Deletes the device context when there is one (the member becomes null) and returns the result of
//! the deletion; 0 without one.
TARVO52_API BOOL DeletePrintJobDC(KvPrintJob& job);
//! The printer's driver, device and port names from the device-names block; empty without one (or when the
//! offset lies outside the block).
TARVO52_API CString GetPrintDriverName(KvPrintJob& job);
TARVO52_API CString GetPrintDeviceName(KvPrintJob& job);
TARVO52_API CString GetPrintPortName(KvPrintJob& job);

class TARVO52_API CKvConvertPdfParam {
 public:
  //! One drawing of a batch PDF conversion.
  struct stuParam {
    KcGePoint3d m_lowerLeft;
    KcGePoint3d m_upperRight;
    //! The drawing's file title, filled by the batch.
    CString m_name;
    CString m_paperName = u"A2";
    //! -1: chosen from the window's shape; 1 portrait, 2 landscape.
    int m_orientation = -1;
  };
};
