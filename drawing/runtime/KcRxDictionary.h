// KcRxDictionary: a registry of run-time objects under case-sensitive text keys. It owns what it
// holds; the system registry (Kv::kcrxSysRegistry) is one of these.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KcRxDictionaryImp;

class KVARX52_API KcRxDictionary : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcRxDictionary);

 public:
  KcRxDictionary();
  //! Deletes every object still stored.
  ~KcRxDictionary() override;
  KcRxDictionary(const KcRxDictionary&) = delete;
  KcRxDictionary& operator=(const KcRxDictionary&) = delete;

  //! The object stored under `key`, or null.
  KcRxObject* at(PCXSTR key) const;
  //! Stores `object` under `key` (the dictionary takes it over) and hands back the object it
  //! replaces, which the caller then owns; null when there was none. An empty or null key stores
  //! nothing and returns null (the caller keeps `object`).
  KcRxObject* atPut(PCXSTR key, KcRxObject* object);
  bool has(PCXSTR key) const;

 private:
  KcRxDictionaryImp* m_pImp;
};
