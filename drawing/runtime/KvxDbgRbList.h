// KvxDbgRbList: owns one resbuf chain (head and tail) and releases it when it goes away.
#pragma once

#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdint>

class KVARX52_API KvxDbgRbList {
 public:
  KvxDbgRbList() = default;
  //! Adopts the chain; the tail is found by walking it. A null chain gives an empty list.
  explicit KvxDbgRbList(resbuf* chain);
  //! Releases the owned chain with Kv::kcutRelRb.
  virtual ~KvxDbgRbList();

  //! Links one node in front of the head (its next link is overwritten on a non-empty list).
  void addHead(resbuf* node);
  //! Appends a node that ends its chain after the tail; its next link is kept.
  void addTail(resbuf* node);
  //! Moves the whole chain of `other` to the end of this list; `other` becomes empty.
  void append(KvxDbgRbList& other);

  std::int32_t length() const;
  bool isEmpty() const { return m_pHead == nullptr; }

  //! The head node; the list keeps ownership.
  resbuf* data() { return m_pHead; }
  const resbuf* data() const { return m_pHead; }
  operator resbuf*() { return m_pHead; }
  operator const resbuf*() const { return m_pHead; }

  //! Releases the owned chain, then adopts `chain`.
  void adoptData(resbuf* chain);
  //! Hands the chain to the caller and empties the list.
  resbuf* orphanData();

  //! Unlinks one node and returns it with a null next link; null when the node is null, the list
  //! is empty or the node is not in it.
  resbuf* detach(resbuf* node);
  //! Unlinks the run from `first` to `last` (last must follow first in this chain); returns first
  //! with last's next link nulled, or null as above.
  resbuf* detach(resbuf* first, resbuf* last);
  resbuf* detachHead() { return detach(m_pHead); }
  resbuf* detachTail() { return detach(m_pTail); }

  //! Detaches the node and releases it when it was in the list.
  void remove(resbuf* node);
  void removeHead() { remove(m_pHead); }
  void removeTail() { remove(m_pTail); }
  //! Releases the whole chain; the list becomes empty.
  void removeAll();

 protected:
  KvxDbgRbList(const KvxDbgRbList&);
  KvxDbgRbList& operator=(const KvxDbgRbList&);

 private:
  bool addToEmptyList(resbuf* node);
  //! The node linked before `node`; null when `node` is the head or not in the list.
  resbuf* predecessorOf(const resbuf* node) const;

  resbuf* m_pHead = nullptr;
  resbuf* m_pTail = nullptr;
};
