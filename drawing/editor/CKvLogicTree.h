// Selection filters: a filter list (a resbuf chain of layer, linetype, block name, entity type,
// colour and extended-data items grouped by "<OR" ... "OR>" and "<AND" ... "AND>") compiled once
// into a tree, then tested against each candidate entity of a selection.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include <memory>

class KcDbEntity;

class KVARX52_API CKvLogicTree {
 public:
  CKvLogicTree();
  ~CKvLogicTree();
  CKvLogicTree(const CKvLogicTree&) = delete;
  CKvLogicTree& operator=(const CKvLogicTree&) = delete;

  //! Replaces the tree by the compiled `filter` (null: every entity passes). False when the list is
  //! invalid: an end item that closes no open group or another kind of group, a "-4" item of any
  //! other text, or a group left open; the tree then passes nothing.
  bool Compile(const resbuf* filter);
  //! Whether the entity `id` passes; an entity that does not open fails (unless the list is empty).
  bool Test(const KcDbObjectId& id) const;
  bool Test(const KcDbEntity* entity) const;
  //! Whether the tree holds no item (every entity passes).
  bool IsEmpty() const;

  struct Node;

 private:
  std::unique_ptr<Node> m_root;
  bool m_valid = true;
};
