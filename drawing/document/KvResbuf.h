// KvResbuf: an owning, indexed list of typed values (one resbuf node per item). It carries the
// arguments and results of custom functions, the parameters of custom events and the values the
// modules hand each other, and converts to and from ordinary resbuf chains.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>

class KvResbufImp;

class KVARX52_API KvResbuf {
 public:
  //! The code argument of the Add operations that asks for the standard code of the kind.
  enum : std::int16_t { kStandardCode = -10 };

  KvResbuf();
  //! Releases every item node.
  virtual ~KvResbuf();
  KvResbuf(const KvResbuf&) = delete;
  KvResbuf& operator=(const KvResbuf&) = delete;

  //! Empties the list, then takes over every node of `chain` as one item each; the caller no
  //! longer owns the chain. A null chain leaves the list empty.
  void Init(resbuf* chain);
  //! A new chain of copies of the items the list can copy, in order; the caller releases it with
  //! Kv::kcutRelRb. Null when nothing was copied.
  resbuf* GetResbuf() const;
  std::int32_t GetCount() const;
  //! The item's type code as stored; -5001 for an index outside the list.
  int ItemDataType(std::int32_t index) const;

  // Readers. An index outside the list or an item of another kind gives the "not found" result;
  // `found` (optional) receives false first and true when the item was read.
  double AtDouble(std::int32_t index, bool* found = nullptr) const;
  bool AtDouble(std::int32_t index, double& value) const;
  //! A long item, or a short item sign-extended.
  std::int32_t AtLong(std::int32_t index, bool* found = nullptr) const;
  //! As the other AtLong; an object-id item also answers, with the low word of its value.
  bool AtLong(std::int32_t index, std::int32_t& value) const;
  std::int64_t AtObjectId(std::int32_t index, bool* found = nullptr) const;
  bool AtObjectId(std::int32_t index, std::int64_t& value) const;
  CString AtString(std::int32_t index, bool* found = nullptr) const;
  bool AtString(std::int32_t index, CString& value) const;
  KcGePoint3d AtPoint(std::int32_t index, bool* found = nullptr) const;
  bool AtPoint(std::int32_t index, KcGePoint3d& value) const;

  // Appenders. A `code` of the operation's kinds is kept; any other gives the standard code
  // (1040, 1071, 1000, 1010, -8000).
  void AddDouble(double value, int code = kStandardCode);
  //! The 32-bit value is stored whole, also under a short code.
  void AddLong(std::int32_t value, int code = kStandardCode);
  //! Stores a copy of `text` (a null text as the empty text).
  void AddString(const XCHAR* text, int code = kStandardCode);
  void AddPoint(const KcGePoint3d& point, int code = kStandardCode);
  void AddObjectId(std::int64_t idValue, int code = kStandardCode);

  //! Releases item `index` and closes the gap; an index outside the list does nothing.
  void Remove(std::int32_t index);
  void RemoveAll();

 private:
  KvResbufImp* m_pImp;
};
