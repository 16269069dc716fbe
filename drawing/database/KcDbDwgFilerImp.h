// KcDbDwgFilerImp: the record of a record filer: a chain of typed items (resbuf nodes) behind an
// embedded head item, a cursor for reads and writes, and a scan position for reference walks.
#pragma once

#include "drawing/database/KcDbFilerType.h"
#include "drawing/database/KcDbXDataMap.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcArray.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>

class KcDbIdMapping;
class KcDbObject;

class KVARX52_API KcDbDwgFilerImp : public UseMemPoolBaseObject {
 public:
  //! Item types of the record.
  enum ItemType : std::int16_t {
    kItemHead = 5003,
    kItemString = 1000,
    kItemPoint = 1010,
    kItemDouble = 1040,
    kItemInt16 = 1070,
    kItemInt32 = 1071,
    kItemObjectId = -8000,
    kItemHardOwnershipId = -8001,
    kItemSoftOwnershipId = -8002,
    kItemHardPointerId = -8003,
    kItemSoftPointerId = -8004,
    kItemTempObject = -8500,
    kItemBChunk = 310,
    kItemXDataBegin = -9000,
    kItemXDataApp = -9001,
    kItemXDataEnd = -9002,
  };

  KcDbDwgFilerImp(KcDb::FilerType type, KcDb::KcDbKvEntityVersion version);
  //! Releases every item and what the items own.
  ~KcDbDwgFilerImp() override;
  KcDbDwgFilerImp(const KcDbDwgFilerImp&) = delete;
  KcDbDwgFilerImp& operator=(const KcDbDwgFilerImp&) = delete;

  KcDb::FilerType filerType() const { return m_filerType; }
  KcDb::KcDbKvEntityVersion entityVersion() const { return m_version; }
  KcDbObject* currentObject() const { return m_pCurrentObject; }
  void setCurrentObject(KcDbObject* object) { m_pCurrentObject = object; }

  //! A new zero-filled item of `type`, linked after the cursor; the cursor moves onto it.
  resbuf* appendItem(std::int16_t type);
  //! The item after the cursor when it has `type`; the cursor moves onto it. Null otherwise (the
  //! cursor stays).
  const resbuf* takeItem(std::int16_t type);
  //! The item after the cursor, whatever its type; null at the end of the record.
  const resbuf* peekItem() const { return m_pCursor->rbnext; }

  //! Moves the cursor (whence 0 from the start, 1 from the cursor, 2 from the end; any other
  //! whence rewinds), clamped to the record.
  void seek(std::int64_t offset, int whence);
  //! Items in the record, the head item not counted.
  std::int32_t itemCount() const;

  //! The in-record extended-data block: -9000, per application -9001 with its name and a copy of
  //! its chain, -9002.
  void writeXData(const KcDbXDataMap& xdata);
  //! Reads the block after the cursor into `xdata`, which is emptied first (its old chains are not
  //! released). Applications without items are dropped; a name already present keeps its chain.
  void readXData(KcDbXDataMap& xdata);

  //! The next id item (any of the five kinds) after the scan position; false after the last one.
  bool nextReferencedId(KcDbObjectId* id);
  //! The i-th id item takes ids[i]. True only when the array holds exactly as many ids as the
  //! record has id items; false at once for an empty array.
  bool replaceIds(const KcArray<KcDbObjectId>& ids);
  //! Every id item takes the value of its pair in `mapping`; when the mapping copies between two
  //! databases, a reference to an origin object without a pair becomes null. True when any item
  //! changed.
  bool translateIds(const KcDbIdMapping* mapping);

  //! Hands the chain of items to the caller (null when the record is empty), who releases it with
  //! Kv::kcutRelRb; the record is left empty with cursor and scan position on the head item.
  resbuf* detachChain();
  //! The first item of the record (null when it is empty); the record still owns it.
  resbuf* firstItem() const { return m_head.rbnext; }
  //! Releases the record's items and takes over `chain`; cursor and scan position on the head item.
  void attachChain(resbuf* chain);

  static bool isIdItem(std::int16_t type) { return type >= -8004 && type <= -8000; }

 private:
  //! Links an item (or a chain ending at `last`) after the cursor and moves the cursor to `last`.
  void linkAfterCursor(resbuf* first, resbuf* last);

  resbuf m_head{};
  resbuf* m_pCursor = &m_head;
  resbuf* m_pScan = &m_head;
  KcDb::FilerType m_filerType;
  KcDb::KcDbKvEntityVersion m_version;
  KcDbObject* m_pCurrentObject = nullptr;
};
