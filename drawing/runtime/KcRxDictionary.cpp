// KcRxDictionary: the owning text-keyed registry of run-time objects.
#include "drawing/runtime/KcRxDictionary.h"

#include "drawing/runtime/KcRxDictionaryImp.h"

KCRX_DEFINE_MEMBERS(KcRxDictionary, KcRxObject, KcRxFamily::create<KcRxDictionary>)

KcRxDictionaryImp::~KcRxDictionaryImp() {
  for (auto& entry : m_entries) {
    delete entry.second;
  }
}

KcRxDictionary::KcRxDictionary() : m_pImp(new KcRxDictionaryImp()) {}

KcRxDictionary::~KcRxDictionary() { delete m_pImp; }

KcRxObject* KcRxDictionary::at(PCXSTR key) const {
  if (!key) {
    return nullptr;
  }
  auto it = m_pImp->m_entries.find(CString(key));
  return it == m_pImp->m_entries.end() ? nullptr : it->second;
}

KcRxObject* KcRxDictionary::atPut(PCXSTR key, KcRxObject* object) {
  if (!key || !*key) {
    return nullptr;
  }
  auto [it, inserted] = m_pImp->m_entries.emplace(CString(key), object);
  if (inserted) {
    return nullptr;
  }
  KcRxObject* previous = it->second;
  it->second = object;
  return previous;
}

bool KcRxDictionary::has(PCXSTR key) const { return key && m_pImp->m_entries.count(CString(key)) != 0; }
