// KcDbDwgCopyFiler: the definitions of what KcDbDwgCopyFiler.h declares (described there).
#include "drawing/database/KcDbDwgCopyFiler.h"

KCRX_DEFINE_MEMBERS(KcDbDwgCopyFiler, KcDbDwgFiler, nullptr)

KcDbDwgCopyFiler::KcDbDwgCopyFiler() : KcDbDwgFiler(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent) {}

KcDbDwgCopyFiler::~KcDbDwgCopyFiler() = default;
