// The print-job record's printer device context.
#include "control/window/KvPrintJob.h"

#include <windows.h>

BOOL DeletePrintJobDC(KvPrintJob& job) {
  if (job.m_hPrinterDC == nullptr) {
    return 0;
  }
  const BOOL deleted = DeleteDC(job.m_hPrinterDC);
  job.m_hPrinterDC = nullptr;
  return deleted;
}
