// KcDbObjectIterator: walks a list of object ids that another object keeps (the attributes of a block
// reference), forwards or backwards, optionally passing over erased objects. It never owns or
// changes the list.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include <cstdint>
#include <list>

//! The list an owner keeps: doubly linked, with its end as the sentinel and an element count.
typedef std::list<KcDbObjectId> KcDbObjectIdList;

class KVARX52_API KcDbObjectIteratorImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbObjectIteratorImp(const KcDbObjectIdList* list);
  virtual ~KcDbObjectIteratorImp();

  void start(bool atEnd);
  bool done() const;
  void step(bool backwards, bool skipErased);
  //! The current element's id; the null id when done.
  KcDbObjectId objectId() const;
  void setPosition(const KcDbObjectId& id);
  std::int32_t count() const;
  KcDbObjectId at(std::int32_t index) const;

 private:
  //! True when the object behind `id` opens for read and is not erased.
  static bool isShownAlive(const KcDbObjectId& id);
  void move(bool backwards);

  const KcDbObjectIdList* m_pList;
  KcDbObjectIdList::const_iterator m_current;
};

class KVARX52_API KcDbObjectIterator : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbObjectIterator);

  KcDbObjectIterator() = default;
  //! An iterator over `list`, which must outlive it; it starts at the first element.
  explicit KcDbObjectIterator(const KcDbObjectIdList* list);
  ~KcDbObjectIterator() override;
  KcDbObjectIterator(const KcDbObjectIterator&) = delete;
  KcDbObjectIterator& operator=(const KcDbObjectIterator&) = delete;

  //! With false the first element, with true the last (done on an empty list).
  void start(bool atEnd = false);
  bool done() const;
  //! One element on (or back); with skipErased also past every object that cannot be shown not to
  //! be erased (erased, open for write elsewhere, or gone).
  void step(bool backwards = false, bool skipErased = true);
  KcDbObjectId objectId() const;
  //! The first element with `id`, or done when there is none; the null id changes nothing.
  void setPosition(const KcDbObjectId& id);
  std::int32_t count() const;
  //! The id at `index` from the front, or the null id out of range; the position stays.
  KcDbObjectId at(std::int32_t index) const;

 private:
  KcDbObjectIteratorImp* m_pImp = nullptr;
};
