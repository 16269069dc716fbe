// KvPropertyTable: the definitions of what KvPropertyTable.h declares (described there).
#include "plugins/inspector/KvPropertyTable.h"

#include "control/api/ML.h"

namespace {
// Turns a provider's row specifications into entries with looked-up texts, once, and hands out the
// same array from then on. This all-zero entry closes the array both before and after the build,
// so even an unbuilt table has an end.
const ObjectPropertyEntry kEnd{0, 0, nullptr, nullptr, nullptr, nullptr, false};
}  // namespace

KvPropertyTable::KvPropertyTable(const char* groupKey, const XCHAR* group,
                                 std::initializer_list<KvPropertyRowSpec> rows)
    : m_groupKey(groupKey), m_group(group), m_rows(rows) {
  m_entries.push_back(kEnd);
}

const XCHAR* KvPropertyTable::text(const char* key, const XCHAR* defaultText) {
  const XCHAR* found = ML::GetLanguageString(key, defaultText, nullptr);
  // The entries hold bare pointers into these strings. A deque does not move its elements when it
  // grows at the back, whereas a vector could and would leave earlier pointers dangling.
  m_texts.emplace_back(found != nullptr ? found : defaultText);
  return m_texts.back().GetString();
}

const ObjectPropertyEntry* KvPropertyTable::entries(KcRxClass* propertyClass, std::int32_t readOnlyKey,
                                                    bool readOnlyValue) {
  // Once built, the class and read-only arguments of later calls have no effect. A pointer
  // obtained before the build is no longer valid after it, because the vector is refilled.
  if (m_built || propertyClass == nullptr) {
    return m_entries.data();
  }
  m_entries.clear();
  m_texts.clear();
  for (const KvPropertyRowSpec& row : m_rows) {
    ObjectPropertyEntry entry{};
    entry.key = row.key;
    entry.kind = row.kind;
    entry.propertyClass = propertyClass;
    entry.group = row.groupKey != nullptr ? text(row.groupKey, row.group) : text(m_groupKey, m_group);
    entry.name = text(row.nameKey, row.name);
    // Without a key of its own the description is looked up under the name's key, so a language
    // entry found there serves both; the row's description is only the default.
    entry.description = text(row.descriptionKey != nullptr ? row.descriptionKey : row.nameKey, row.description);
    entry.readOnly = row.key == readOnlyKey ? readOnlyValue : row.readOnly;
    m_entries.push_back(entry);
  }
  m_entries.push_back(kEnd);
  m_built = true;
  return m_entries.data();
}
