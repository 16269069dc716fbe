// KcDbViewTableRecord: the runtime class of named views.
#include "drawing/database/KcDbViewTableRecord.h"

KCRX_DEFINE_MEMBERS(KcDbViewTableRecord, KcDbAbstractViewTableRecord, KcRxFamily::create<KcDbViewTableRecord>)

KcDbViewTableRecord::KcDbViewTableRecord() = default;

KcDbViewTableRecord::~KcDbViewTableRecord() = default;
