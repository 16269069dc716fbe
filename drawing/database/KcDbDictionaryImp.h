// KcDbDictionaryImp: the entries of a dictionary (upper-cased name to id, in ordinal name order) and
// its two settings, with the name rules: upper-casing and the next anonymous name.
#pragma once

#include "drawing/database/KcDbDuplicateRecordCloning.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afxstr.h"

#include <map>

class KcDbDictionary;

//! Ordinal order of the stored (upper-cased) names.
struct KcDbDictionaryNameLess {
  bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
};

using KcDbDictionaryEntries = std::map<CString, KcDbObjectId, KcDbDictionaryNameLess>;

class KVARX52_API KcDbDictionaryImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbDictionaryImp(KcDbDictionary* owner) : m_pOwner(owner) {}
  ~KcDbDictionaryImp() override;
  KcDbDictionaryImp(const KcDbDictionaryImp&) = delete;
  KcDbDictionaryImp& operator=(const KcDbDictionaryImp&) = delete;

  virtual KcDb::DuplicateRecordCloning mergeStyle() const { return m_mergeStyle; }
  virtual void setMergeStyle(KcDb::DuplicateRecordCloning style) { m_mergeStyle = style; }

  KcDbDictionary* owner() const { return m_pOwner; }
  KcDbDictionaryEntries& entries() { return m_entries; }
  const KcDbDictionaryEntries& entries() const { return m_entries; }
  bool isTreatElementsAsHard() const { return m_bTreatElementsAsHard; }
  void setTreatElementsAsHard(bool hard) { m_bTreatElementsAsHard = hard; }

  //! The key under which `name` is stored: a copy, upper-cased (a null name is the empty name).
  static CString keyOf(const XCHAR* name);
  //! "*U" followed by one more than the largest number used after "*U" by any key (gaps are never
  //! filled), "*U1" when there is none; empty when the largest number leaves no larger one.
  CString nextAnonymousName() const;

  //! The entry holding `id`, or the end.
  KcDbDictionaryEntries::iterator findId(const KcDbObjectId& id);
  KcDbDictionaryEntries::const_iterator findId(const KcDbObjectId& id) const;

 private:
  KcDbDictionaryEntries m_entries;
  KcDbDictionary* m_pOwner;
  bool m_bTreatElementsAsHard = false;
  KcDb::DuplicateRecordCloning m_mergeStyle = KcDb::kDrcNotApplicable;
};
