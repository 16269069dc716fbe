// KvPropertyTable: the once-built entry table behind one provider's property map. The rows are given
// with their text keys and Chinese defaults; the first build looks the texts up in the language table
// and keeps them. A build without the class descriptor (the classes are not registered yet) leaves an
// empty table and is tried again at the next call.
#pragma once

#include "plugins/inspector/ObjectPropertyMap.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

//! One row of a provider's table as the provider writes it down.
struct KvPropertyRowSpec {
  std::int32_t key;
  std::int32_t kind;
  const char* nameKey;
  const XCHAR* name;
  const XCHAR* description;
  bool readOnly = false;
  //! The text key of the description when it is not the name's.
  const char* descriptionKey = nullptr;
  //! The group of this row when it is not the table's.
  const char* groupKey = nullptr;
  const XCHAR* group = nullptr;
};

class KvPropertyTable {
 public:
  KvPropertyTable(const char* groupKey, const XCHAR* group, std::initializer_list<KvPropertyRowSpec> rows);
  KvPropertyTable(const KvPropertyTable&) = delete;
  KvPropertyTable& operator=(const KvPropertyTable&) = delete;

  //! The entries for `propertyClass`, built on the first call with a class; `readOnlyKey` (when not
  //! -1) is the key whose read-only flag `readOnlyValue` decides at that moment.
  const ObjectPropertyEntry* entries(KcRxClass* propertyClass, std::int32_t readOnlyKey = -1,
                                     bool readOnlyValue = false);
  bool isBuilt() const { return m_built; }

 private:
  const XCHAR* text(const char* key, const XCHAR* defaultText);

  const char* m_groupKey;
  const XCHAR* m_group;
  std::vector<KvPropertyRowSpec> m_rows;
  std::vector<ObjectPropertyEntry> m_entries;
  std::deque<CString> m_texts;  //!< the looked-up texts the entries point into
  bool m_built = false;
};
