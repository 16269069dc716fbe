// Links a class record at the head of its base record's child list.
#include "base/KV_CHILDCLASSINIT.h"

#include "base/KvDynCreate.h"

KV_CHILDCLASSINIT::KV_CHILDCLASSINIT(KvDynCreate* pNewClass, KvDynCreate* pBaseClass) {
  pNewClass->m_pNextSiblingClass = pBaseClass->m_pFirstChildClass;
  pBaseClass->m_pFirstChildClass = pNewClass;
}
