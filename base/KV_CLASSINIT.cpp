// Links a class record at the head of the process-wide list.
#include "base/KV_CLASSINIT.h"

#include "base/KvDynCreate.h"

KV_CLASSINIT::KV_CLASSINIT(KvDynCreate* pNewClass) {
  pNewClass->m_pNextClass = KvDynCreate::pFirstClass;
  KvDynCreate::pFirstClass = pNewClass;
}
