// The print-job record's initialiser.
#include "control/window/KvPrintJob.h"

void InitPrintJob(KvPrintJob& job) { job = KvPrintJob{}; }
