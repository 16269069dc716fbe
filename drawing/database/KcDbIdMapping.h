// KcDbIdMapping: which clone stands for which source object while objects are copied from an
// origin database into a destination database. Destroying the mapping finishes the copy: every
// reference inside the clones is translated through it.
#pragma once

#include "drawing/database/KcDbDuplicateRecordCloning.h"
#include "drawing/database/KcDbIdPair.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include <cstdint>
#include <map>
#include <set>

class KcDbDatabase;

namespace KcDb {
//! The kind of copy a mapping serves; the library's copies all run as 0.
enum DeepCloneType : std::int32_t { kDcCopy = 0 };
}  // namespace KcDb

class KVARX52_API KcDbImpIdMapping : public UseMemPoolBaseObject {
 public:
  KcDbImpIdMapping() = default;
  virtual ~KcDbImpIdMapping();

  std::map<KcDbObjectId, KcDbIdPair> m_pairs;
  KcDbDatabase* m_pDestDb = nullptr;
  KcDbDatabase* m_pOrigDb = nullptr;
  KcDb::DeepCloneType m_context = KcDb::kDcCopy;
  KcDb::DuplicateRecordCloning m_drc = KcDb::kDrcNotApplicable;
  std::set<KcDbObjectId> m_lastReplaceIds;
};

class KVARX52_API KcDbIdMapping : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbIdMapping);

  KcDbIdMapping();
  //! Translates the references inside the clones (when a destination is set), then frees the pairs.
  ~KcDbIdMapping() override;
  KcDbIdMapping(const KcDbIdMapping&) = delete;
  KcDbIdMapping& operator=(const KcDbIdMapping&) = delete;

  //! 0 when the pair joins under its key; 3 when the key is mapped already (the stored pair stays).
  virtual Kcad::ErrorStatus assign(const KcDbIdPair& pair);
  //! True, with the stored pair copied into `pair`, when its key is mapped.
  virtual bool compute(KcDbIdPair& pair) const;
  //! True, with the stored pair replaced, when the key of `pair` is mapped.
  virtual bool change(const KcDbIdPair& pair);
  virtual bool del(const KcDbObjectId& key);
  //! The value mapped to `key`, or the null id.
  virtual KcDbObjectId getValue(const KcDbObjectId& key) const;
  //! Copies nothing: 291.
  virtual Kcad::ErrorStatus copyFrom(const KcRxObject* other);

  Kcad::ErrorStatus destDb(KcDbDatabase*& database) const;
  Kcad::ErrorStatus setDestDb(KcDbDatabase* database);
  Kcad::ErrorStatus origDb(KcDbDatabase*& database) const;
  Kcad::ErrorStatus setOrigDb(KcDbDatabase* database);
  bool isSameDatabse() const;
  KcDb::DeepCloneType deepCloneContext() const;
  KcDb::DuplicateRecordCloning duplicateRecordCloning() const;
  //! Objects whose references are translated at the end although no pair names them as a clone.
  void addNeedLastReplaceId(const KcDbObjectId& id);
  const std::set<KcDbObjectId>& getNeedLastReplaceId() const;

  KcDbImpIdMapping* GetImp() const { return m_pImp; }

 private:
  KcDbImpIdMapping* m_pImp;
};

class KVARX52_API KcDbImpIdMappingIter : public UseMemPoolBaseObject {
 public:
  explicit KcDbImpIdMappingIter(const std::map<KcDbObjectId, KcDbIdPair>* pairs)
      : m_pPairs(pairs), m_current(pairs->begin()) {}
  virtual ~KcDbImpIdMappingIter();

  const std::map<KcDbObjectId, KcDbIdPair>* m_pPairs;
  std::map<KcDbObjectId, KcDbIdPair>::const_iterator m_current;
};

//! Walks the pairs of one mapping in key order; it must not outlive the mapping.
class KVARX52_API KcDbIdMappingIter : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbIdMappingIter);

  explicit KcDbIdMappingIter(const KcDbIdMapping& mapping);
  ~KcDbIdMappingIter() override;
  KcDbIdMappingIter(const KcDbIdMappingIter&) = delete;
  KcDbIdMappingIter& operator=(const KcDbIdMappingIter&) = delete;

  //! The iterator stays with its first mapping: 291.
  virtual Kcad::ErrorStatus iterateOn(const KcDbIdMapping& mapping);
  virtual void start();
  //! False when done; otherwise the current pair.
  virtual bool getMap(KcDbIdPair& pair);
  virtual bool next();
  virtual bool done();

 private:
  KcDbImpIdMappingIter* m_pImp;
};
