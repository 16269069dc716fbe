// KvEntityxData: the helper behind an entity's typed extended-data operations. It works on copies of
// the entity's chains (the entity's `xData`), which the caller hands back through `setXData` and
// releases. An empty application name means the extended data of every application.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxcoll.h"

#include <cstdint>

class KcDbEntity;

class KVARX52_API KvEntityxData {
 public:
  //! The largest index getOrAppendItem appends items up to: an application's data is at most 65,535
  //! bytes in a drawing file and every item takes at least three.
  static constexpr int kMaxItemIndex = 21844;

  explicit KvEntityxData(KcDbEntity* entity) : m_pEntity(entity) {}
  virtual ~KvEntityxData();
  KvEntityxData(const KvEntityxData&) = delete;
  KvEntityxData& operator=(const KvEntityxData&) = delete;

  //! The n-th item (from 0) of `typeCode` in the application's data, in `chain` (a copy the caller
  //! owns). Without data for the application the chain starts as its 1001 item; missing items of
  //! the type are appended, empty, at the end until the n-th exists. A negative n gives the last
  //! item of the type, appended when there is none. Null (the chain still given) for an index past
  //! kMaxItemIndex that does not exist.
  resbuf* getOrAppendItem(const XCHAR* application, int n, std::int16_t typeCode, resbuf*& chain) const;
  //! The n-th item of `typeCode`, or null, in `chain` (a copy the caller owns; null without data).
  //! `index` is -1 without data for the application, n when the item exists, else the number of
  //! items of the type minus one (the last of them is returned). A negative n gives the last item.
  resbuf* findItem(const XCHAR* application, std::int16_t typeCode, int n, int& index, resbuf*& chain) const;
  //! The names of every application with data, in the entity's order; their number.
  int getAllAppNames(CStringArray& names) const;
  //! Deletes the data of every application whose name matches `pattern` (a regular expression,
  //! both upper-cased; empty: every application) and lists their names. True.
  bool deleteXDataMatching(const XCHAR* pattern, CStringArray& deleted);

 private:
  KcDbEntity* m_pEntity;
};
