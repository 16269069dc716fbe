// KcDbRegAppTableRecord: class identity of the registered-application record.
#include "drawing/database/KcDbRegAppTableRecord.h"

KCRX_DEFINE_MEMBERS(KcDbRegAppTableRecord, KcDbSymbolTableRecord, KcRxFamily::create<KcDbRegAppTableRecord>)

KcDbRegAppTableRecord::KcDbRegAppTableRecord() = default;

KcDbRegAppTableRecord::~KcDbRegAppTableRecord() = default;
