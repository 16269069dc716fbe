// KcDbDeepCloneFiler: the definitions of what KcDbDeepCloneFiler.h declares (described there).
#include "drawing/database/KcDbDeepCloneFiler.h"

#include "drawing/database/KcDbDwgFilerImp.h"

KCRX_DEFINE_MEMBERS(KcDbDeepCloneFiler, KcDbDwgFiler, nullptr)

KcDbDeepCloneFiler::KcDbDeepCloneFiler() : KcDbDwgFiler(KcDb::kDeepCloneFiler, KcDb::kKvEntityVersionCurrent) {}

KcDbDeepCloneFiler::~KcDbDeepCloneFiler() = default;

bool KcDbDeepCloneFiler::getNextDeepCloneObject(KcDbObjectId* id) { return imp()->nextReferencedId(id); }
