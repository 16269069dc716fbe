// KcDbDirectRead: the definitions of what KcDbDirectRead.h declares (described there).
#include "drawing/database/KcDbDirectRead.h"

#include "drawing/database/KvIdListDirectReadObject.h"

KcDbDirectRead::KcDbDirectRead(const KcDbObjectId& id) : m_pRead(new KvIdListDirectReadObject(id)) {}

KcDbDirectRead::~KcDbDirectRead() { delete m_pRead; }

KcDbObject* KcDbDirectRead::GetObjectW() const { return m_pRead->GetObjectW(); }

void KcDbDirectRead::Close() { m_pRead->Close(); }
