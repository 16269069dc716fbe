// Creation and base-chain queries of the light class records.
#include "base/KvDynCreate.h"

KvDynCreate* KvDynCreate::pFirstClass = nullptr;

KvObj* KvDynCreate::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  return m_pfnCreateObject();
}

int KvDynCreate::IsDerivedFrom(const KvDynCreate* pBaseClass) const {
  if (pBaseClass == nullptr) return 0;
  for (const KvDynCreate* cls = this; cls != nullptr; cls = cls->m_pBaseClass) {
    if (cls == pBaseClass) return 1;
  }
  return 0;
}
