// Natively a print job's device context belongs to the recording spooler, which frees it: the record
// only lets go of it.
#include "control/window/KvPrintJob.h"

BOOL DeletePrintJobDC(KvPrintJob& job) {
  job.m_hPrinterDC = nullptr;
  return 0;
}
