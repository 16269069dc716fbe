// KcDbDatabaseReactor: the default notifications do nothing.
#include "drawing/database/KcDbDatabaseReactor.h"

KCRX_DEFINE_MEMBERS(KcDbDatabaseReactor, KcRxObject, nullptr)

KcDbDatabaseReactor::~KcDbDatabaseReactor() = default;

void KcDbDatabaseReactor::headerSysVarWillChange(const KcDbDatabase*, const XCHAR*) {}

void KcDbDatabaseReactor::headerSysVarChanged(const KcDbDatabase*, const XCHAR*, bool) {}

void KcDbDatabaseReactor::objectModified(const KcDbDatabase*, KcDbObjectId) {}

void KcDbDatabaseReactor::WordDrawBackGround(const KcDbDatabase*, KcGiWorldDraw*, KcDbObjectId) {}

void KcDbDatabaseReactor::undoObject(const KcDbDatabase*, KcDbObjectId, bool, bool) {}
