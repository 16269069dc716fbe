// Natively there are no printers: a print job never holds a device context or a device-names block.
#include "control/window/KvPrintJob.h"

BOOL DeletePrintJobDC(KvPrintJob& job) {
  job.m_hPrinterDC = nullptr;
  return 0;
}

CString GetPrintDeviceName(KvPrintJob& /*job*/) { return CString(); }

CString GetPrintPortName(KvPrintJob& /*job*/) { return CString(); }
