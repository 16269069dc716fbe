// OdDbDatabaseSummaryInfo: a copy of a drawing's summary information (title, subject, author,
// keywords, comments, last saved by, revision, hyperlink base and custom properties) that is read with
// oddbGetSummaryInfo, edited and stored back with oddbPutSummaryInfo.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

#include <utility>
#include <vector>

class OdDbDatabase;

class KVKITDB_API OdDbDatabaseSummaryInfo : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbDatabaseSummaryInfo)
  KIT_RX_DECLARE_CREATE(OdDbDatabaseSummaryInfo)

 public:
  ~OdDbDatabaseSummaryInfo() override;

  const OdString& getTitle() const noexcept { return m_title; }
  void setTitle(const OdString& text) { m_title = text; }
  const OdString& getSubject() const noexcept { return m_subject; }
  void setSubject(const OdString& text) { m_subject = text; }
  const OdString& getAuthor() const noexcept { return m_author; }
  void setAuthor(const OdString& text) { m_author = text; }
  const OdString& getKeywords() const noexcept { return m_keywords; }
  void setKeywords(const OdString& text) { m_keywords = text; }
  const OdString& getComments() const noexcept { return m_comments; }
  void setComments(const OdString& text) { m_comments = text; }
  const OdString& getLastSavedBy() const noexcept { return m_lastSavedBy; }
  void setLastSavedBy(const OdString& text) { m_lastSavedBy = text; }
  const OdString& getRevisionNumber() const noexcept { return m_revisionNumber; }
  void setRevisionNumber(const OdString& text) { m_revisionNumber = text; }
  const OdString& getHyperlinkBase() const noexcept { return m_hyperlinkBase; }
  void setHyperlinkBase(const OdString& text) { m_hyperlinkBase = text; }

  // Custom properties: keys are case-sensitive and not empty; the index order is the insertion order.
  int numCustomInfo() const noexcept { return static_cast<int>(m_custom.size()); }
  //! An index outside 0 … numCustomInfo() − 1 throws OdError(eInvalidIndex).
  void getCustomSummaryInfo(int index, OdString& key, OdString& value) const;
  //! False (value untouched) when the key is absent.
  bool getCustomSummaryInfo(const OdString& key, OdString& value) const;
  //! Replaces the value of the key in place, or appends the pair when the key is absent. An empty key
  //! throws OdError(eInvalidInput).
  void setCustomSummaryInfo(const OdString& key, const OdString& value);
  //! Appends the pair. An empty key throws OdError(eInvalidInput), a key present already
  //! OdError(eDuplicateRecordName) (nothing changes).
  void addCustomSummaryInfo(const OdString& key, const OdString& value);
  //! False when the key is absent; the later properties move up one index.
  bool deleteCustomSummaryInfo(const OdString& key);
  //! An index outside the range throws OdError(eInvalidIndex).
  void deleteCustomSummaryInfo(int index);
  void clearCustomSummaryInfo() noexcept { m_custom.clear(); }

  //! The drawing the information was read from (and is stored back into); null for a free object.
  OdDbDatabase* database() const noexcept { return m_database; }
  void setDatabase(OdDbDatabase* db) noexcept { m_database = db; }

 protected:
  OdDbDatabaseSummaryInfo();

 private:
  friend KVKITDB_API OdSmartPtr<OdDbDatabaseSummaryInfo> oddbGetSummaryInfo(OdDbDatabase* db);
  friend KVKITDB_API void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* info);

  OdDbDatabase* m_database = nullptr;
  OdString m_title;
  OdString m_subject;
  OdString m_author;
  OdString m_keywords;
  OdString m_comments;
  OdString m_lastSavedBy;
  OdString m_revisionNumber;
  OdString m_hyperlinkBase;
  std::vector<std::pair<OdString, OdString>> m_custom;
};

using OdDbDatabaseSummaryInfoPtr = OdSmartPtr<OdDbDatabaseSummaryInfo>;

//! A copy of the drawing's summary information, linked to the drawing. A null database throws
//! OdError(eNullObjectPointer).
KVKITDB_API OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* db);
//! Stores the information into the drawing it names (database()); null, or an object without a
//! drawing, throws OdError(eNullObjectPointer).
KVKITDB_API void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* info);
