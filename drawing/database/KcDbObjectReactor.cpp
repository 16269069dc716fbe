// KcDbObjectReactor: the definitions of what KcDbObjectReactor.h declares (described there).
#include "drawing/database/KcDbObjectReactor.h"

KCRX_DEFINE_MEMBERS(KcDbObjectReactor, KcRxObject, nullptr)

KcDbObjectReactor::~KcDbObjectReactor() = default;

void KcDbObjectReactor::goodbye(const KcDbObject* /*dbObj*/) {}
void KcDbObjectReactor::openedForModify(const KcDbObject* /*dbObj*/) {}
void KcDbObjectReactor::unappended(const KcDbObject* /*dbObj*/) {}
void KcDbObjectReactor::objectClose(const KcDbObject* /*dbObj*/) {}
void KcDbObjectReactor::erased(const KcDbObject* /*dbObj*/, bool /*erasing*/) {}
void KcDbObjectReactor::modified(const KcDbObject* /*dbObj*/) {}
