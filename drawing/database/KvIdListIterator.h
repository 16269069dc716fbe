// KvIdListIterator: a walk over an id list, forward along the next links from the head (newest
// first) or backward along the previous links, optionally passing over erased stubs.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

struct KvIdStub;

class KVARX52_API KvIdListIterator {
 public:
  //! An iterator over the list whose head field is `headField`, with no current stub.
  explicit KvIdListIterator(KvIdStub** headField) : m_ppHeadField(headField) {}
  virtual ~KvIdListIterator();

  //! To the first stub (the head) or the last; with `skipDeleted` then on in the same direction
  //! over erased stubs.
  void start(bool atBeginning = true, bool skipDeleted = true);
  //! Forward to the next stub (the first when done), backward to the previous one (the last when
  //! done; passing the head ends the walk); then over erased stubs as start does.
  void step(bool forward = true, bool skipDeleted = true);
  //! The current stub's id; false when there is none.
  bool objectId(KcDbObjectId& id) const;
  bool done() const { return m_pCurrent == nullptr; }
  KvIdStub* current() const { return m_pCurrent; }

 private:
  KvIdStub* first() const;
  KvIdStub* last() const;
  KvIdStub* previous(KvIdStub* stub) const;
  void skipErased(bool forward);

  KvIdStub** m_ppHeadField;
  KvIdStub* m_pCurrent = nullptr;
};
