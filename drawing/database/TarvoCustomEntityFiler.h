// Two record filers for the format libraries.
//
// TarvoCustomEntityFiler carries a custom entity through a DWG file: the entity files its fields
// into the filer's chain of items; every id item becomes a text naming the id's kind and the
// referenced object's handle (RelpaceIdToHandle), which a file can keep, and comes back as an id
// of the reading database (RelpaceHandleToId), through the handle map of the import.
//
// KvFileRelpaceIdFilter lets the container module give the id items of a record new ids in one
// sweep.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvArx52Export.h"
#include "geometry/KcArray.h"

#include <map>

class KcDbDatabase;
struct resbuf;

class KVARX52_API TarvoCustomEntityFiler : public KcDbDwgFiler {
 public:
  //! The texts that stand for the five id kinds; all of one length. The prefix alone stands for
  //! an id whose object did not open.
  static const XCHAR* const kObjectIdPrefix;         // -8000 and any other id kind
  static const XCHAR* const kHardOwnershipIdPrefix;  // -8001
  static const XCHAR* const kSoftOwnershipIdPrefix;  // -8002
  static const XCHAR* const kHardPointerIdPrefix;    // -8003
  static const XCHAR* const kSoftPointerIdPrefix;    // -8004

  TarvoCustomEntityFiler();
  ~TarvoCustomEntityFiler() override;

  //! The chain of items, still owned by the filer.
  resbuf* GetData() const;
  //! Releases the filer's chain and takes over `chain` (set to null), the filer rewound.
  void SetData(resbuf*& chain);
  //! Every id item becomes a string item: the kind's prefix and the object's handle in hexadecimal.
  void RelpaceIdToHandle();
  //! Every string item that begins with a prefix becomes an id item of that kind: the handle after
  //! the prefix (replaced through `handleMap` when it holds it) looked up in `database`; an empty or
  //! unknown handle gives the null id.
  void RelpaceHandleToId(KcDbDatabase* database, const std::map<KcDbHandle, KcDbHandle>* handleMap);
};

class KVARX52_API KvFileRelpaceIdFilter : public KcDbDwgFiler {
 public:
  KCRX_DECLARE_MEMBERS(KvFileRelpaceIdFilter);

  explicit KvFileRelpaceIdFilter(KcDb::KcDbKvEntityVersion version = KcDb::kKvEntityVersionCurrent);
  ~KvFileRelpaceIdFilter() override;

  //! The i-th id item (in chain order) takes ids[i]. False at once for an empty list and as soon as
  //! the chain holds more id items than the list has ids (those before stay replaced); otherwise
  //! true exactly when the list had as many ids as the chain has id items.
  bool replaceId(const KcArray<KcDbObjectId>& ids);
};
