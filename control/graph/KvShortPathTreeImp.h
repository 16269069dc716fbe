// KvShortPathTreeImp: the nodes of a shortest-path tree, ascending by vertex number, with an index by
// number (a start outside the graph is the lone node).
#pragma once

#include "control/graph/KvShortPathTree.h"

#include <cstdint>
#include <vector>

class KvGraphImp;

struct KvShortPathNode {
  std::int32_t number = -1;
  std::int32_t parent = -1;
  double distance = 0.0;
  std::uint8_t hasChildren = 0;
  std::vector<long> children;
};

class KvShortPathTreeImp {
 public:
  KvShortPathTreeImp(const KvGraph& graph, long start, const std::vector<KvGraphEdge*>* excluded);
  virtual ~KvShortPathTreeImp() = default;

  const KvShortPathNode* Node(long number) const;
  //! The path from the start to `to`, start first; false when `to` is not reached or not a vertex.
  bool PathTo(long to, std::vector<KvGraphVertex*>& vertices) const;

  std::int32_t m_start = -1;
  std::vector<KvShortPathNode> m_nodes;
  const KvGraph* m_graph = nullptr;
  std::vector<std::int32_t> m_position;  // vertex number -> node (-1 none), 0 <= number <= highest
};
