// KvShortPathTree: the tree of shortest paths (by edge length) from one vertex of a KvGraph,
// optionally avoiding some edges. It refers to the graph's vertices and edges and is valid only while
// the graph is neither rebuilt nor broken nor destroyed. Copies are deep.
#pragma once

#include "control/api/Tarvo52Export.h"

#include <vector>

class KvGraph;
class KvGraphEdge;
class KvGraphVertex;
class KvShortPathTreeImp;

class TARVO52_API KvShortPathTree {
 public:
  //! Builds the tree from `start`; `unused` is not read; `excluded` (may be null) lists edges to avoid.
  KvShortPathTree(KvGraph& graph, long start, long unused = 0, std::vector<KvGraphEdge*>* excluded = nullptr);
  KvShortPathTree(const KvShortPathTree& other);
  KvShortPathTree& operator=(const KvShortPathTree& other);
  virtual ~KvShortPathTree();

  //! Points `children` at the vertex's children (ascending; owned by the tree); false and null when
  //! the vertex is not in the tree.
  bool GetChilds(long number, std::vector<long>*& children);
  //! Appends the leaves, highest number first (the vector is not cleared).
  bool GetAllTreeNode(std::vector<KvGraphVertex*>& leaves);

  KvShortPathTreeImp* imp() const { return m_imp; }

 private:
  KvShortPathTreeImp* m_imp;
};
