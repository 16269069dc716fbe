// The map behind KcRxDictionary (private to the drawing library).
#pragma once

#include "afx/core/afxstr.h"

#include <map>

class KcRxObject;

class KcRxDictionaryImp {
 public:
  KcRxDictionaryImp() = default;
  virtual ~KcRxDictionaryImp();
  KcRxDictionaryImp(const KcRxDictionaryImp&) = delete;
  KcRxDictionaryImp& operator=(const KcRxDictionaryImp&) = delete;

  std::map<CString, KcRxObject*> m_entries;  //!< ordered by code units; owns the objects
};
