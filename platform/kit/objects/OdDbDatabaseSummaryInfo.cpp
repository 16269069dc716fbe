// Summary information: a copy taken from the drawing and stored back whole.
#include "kit/OdDbDatabaseSummaryInfo.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/db/OdDbDatabaseImpl_p.h"

#include <algorithm>

KIT_RX_DEFINE_MEMBERS_EX(OdDbDatabaseSummaryInfo, OdRxObject, &odrxPseudoConstructor<OdDbDatabaseSummaryInfo>, 0, 0, 0,
                         OdString(), OdString())
OdDbDatabaseSummaryInfoPtr OdDbDatabaseSummaryInfo::createObject() {
  return OdDbDatabaseSummaryInfoPtr(new OdDbDatabaseSummaryInfo);
}

OdDbDatabaseSummaryInfo::OdDbDatabaseSummaryInfo() = default;
OdDbDatabaseSummaryInfo::~OdDbDatabaseSummaryInfo() = default;

namespace {

template <class Pairs>
auto findKey(Pairs& pairs, const OdString& key) {
  return std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; });
}

void checkKey(const OdString& key) {
  if (key.isEmpty()) {
    throw OdError(eInvalidInput, u"A custom summary property needs a key");
  }
}

}  // namespace

void OdDbDatabaseSummaryInfo::getCustomSummaryInfo(int index, OdString& key, OdString& value) const {
  if (index < 0 || index >= numCustomInfo()) {
    throw OdError(eInvalidIndex);
  }
  key = m_custom[static_cast<std::size_t>(index)].first;
  value = m_custom[static_cast<std::size_t>(index)].second;
}

bool OdDbDatabaseSummaryInfo::getCustomSummaryInfo(const OdString& key, OdString& value) const {
  auto it = findKey(m_custom, key);
  if (it == m_custom.end()) {
    return false;
  }
  value = it->second;
  return true;
}

void OdDbDatabaseSummaryInfo::setCustomSummaryInfo(const OdString& key, const OdString& value) {
  checkKey(key);
  auto it = findKey(m_custom, key);
  if (it != m_custom.end()) {
    it->second = value;
  } else {
    m_custom.emplace_back(key, value);
  }
}

void OdDbDatabaseSummaryInfo::addCustomSummaryInfo(const OdString& key, const OdString& value) {
  checkKey(key);
  if (findKey(m_custom, key) != m_custom.end()) {
    throw OdError(eDuplicateRecordName, OdString().format(u"Custom property \"%ls\" exists", key.c_str()));
  }
  m_custom.emplace_back(key, value);
}

bool OdDbDatabaseSummaryInfo::deleteCustomSummaryInfo(const OdString& key) {
  auto it = findKey(m_custom, key);
  if (it == m_custom.end()) {
    return false;
  }
  m_custom.erase(it);
  return true;
}

void OdDbDatabaseSummaryInfo::deleteCustomSummaryInfo(int index) {
  if (index < 0 || index >= numCustomInfo()) {
    throw OdError(eInvalidIndex);
  }
  m_custom.erase(m_custom.begin() + index);
}

OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* db) {
  if (!db) {
    throw OdError(eNullObjectPointer);
  }
  const OdDbSummaryData& data = db->impl().summary;
  OdDbDatabaseSummaryInfoPtr info = OdDbDatabaseSummaryInfo::createObject();
  info->m_database = db;
  info->m_title = data.title;
  info->m_subject = data.subject;
  info->m_author = data.author;
  info->m_keywords = data.keywords;
  info->m_comments = data.comments;
  info->m_lastSavedBy = data.lastSavedBy;
  info->m_revisionNumber = data.revisionNumber;
  info->m_hyperlinkBase = data.hyperlinkBase;
  info->m_custom = data.custom;
  return info;
}

void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* info) {
  if (!info || !info->m_database) {
    throw OdError(eNullObjectPointer);
  }
  OdDbSummaryData& data = info->m_database->impl().summary;
  data.title = info->m_title;
  data.subject = info->m_subject;
  data.author = info->m_author;
  data.keywords = info->m_keywords;
  data.comments = info->m_comments;
  data.lastSavedBy = info->m_lastSavedBy;
  data.revisionNumber = info->m_revisionNumber;
  data.hyperlinkBase = info->m_hyperlinkBase;
  data.custom = info->m_custom;
}
