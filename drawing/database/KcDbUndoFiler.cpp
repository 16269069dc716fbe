// KcDbUndoFiler: the definitions of what KcDbUndoFiler.h declares (described there).
#include "drawing/database/KcDbUndoFiler.h"

KCRX_DEFINE_MEMBERS(KcDbUndoFiler, KcDbDwgFiler, nullptr)

KcDbUndoFiler::KcDbUndoFiler() : KcDbDwgFiler(KcDb::kUndoFiler, KcDb::kKvEntityVersionCurrent) {}

KcDbUndoFiler::~KcDbUndoFiler() = default;
