// KvShortPathTree: the tree is grown from the start by always settling the frontier candidate of
// least distance; among equal distances the candidate whose edge comes first in the graph's edge
// order (first vertex number, then second) wins. The frontier is a heap of (distance, edge order)
// with lazy removal, so a tree costs E log E.
#include "control/graph/KvShortPathTree.h"

#include "control/graph/KvGraph.h"
#include "control/graph/KvShortPathTreeImp.h"

#include <algorithm>
#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

struct Candidate {
  KvGraphEdge* edge = nullptr;
  std::int32_t from = -1;
  std::int32_t reach = -1;
  double distance = 0.0;
  std::uint64_t serial = 0;
};

struct HeapItem {
  double distance;
  std::int32_t first;
  std::int32_t second;
  std::uint64_t serial;
  KvGraphEdge* edge;
  bool operator>(const HeapItem& o) const {
    return std::tie(distance, first, second, serial) > std::tie(o.distance, o.first, o.second, o.serial);
  }
};

class TreeGrower {
 public:
  TreeGrower(const KvGraph& graph, const std::vector<KvGraphEdge*>* excluded) : m_graph(graph) {
    if (excluded != nullptr) {
      m_excluded.insert(excluded->begin(), excluded->end());
    }
  }

  std::map<std::int32_t, KvShortPathNode> Grow(std::int32_t start) {
    Settle(start, -1, 0.0);
    Relax(start, 0.0);
    while (!m_heap.empty()) {
      const HeapItem top = m_heap.top();
      m_heap.pop();
      const auto it = m_frontier.find(top.edge);
      if (it == m_frontier.end() || it->second.serial != top.serial) {
        continue;  // removed or stale
      }
      const Candidate taken = it->second;
      m_frontier.erase(it);
      Settle(taken.reach, taken.from, taken.distance);
      m_used.insert(taken.edge);
      Relax(taken.reach, taken.distance);
    }
    return std::move(m_nodes);
  }

 private:
  void Settle(std::int32_t number, std::int32_t parent, double distance) {
    if (m_nodes.count(number) == 0) {
      KvShortPathNode node;
      node.number = number;
      node.parent = parent;
      node.distance = distance;
      m_nodes.emplace(number, std::move(node));
    }
  }

  void Relax(std::int32_t u, double du) {
    std::vector<KvGraphEdge*> edges;
    m_graph.GetEdge(u, edges);
    for (KvGraphEdge* edge : edges) {
      if (m_excluded.count(edge) != 0 || m_used.count(edge) != 0) {
        continue;
      }
      const std::int32_t reach = edge->GetNumber1() == u ? edge->GetNumber2() : edge->GetNumber1();
      if (m_nodes.count(reach) != 0) {
        m_frontier.erase(edge);
        continue;
      }
      if (m_frontier.count(edge) != 0) {
        continue;
      }
      const Candidate candidate{edge, u, reach, du + edge->GetLong(), ++m_serial};
      m_frontier.emplace(edge, candidate);
      m_heap.push({candidate.distance, edge->GetNumber1(), edge->GetNumber2(), candidate.serial, edge});
    }
  }

  const KvGraph& m_graph;
  std::unordered_set<const KvGraphEdge*> m_excluded;
  std::unordered_set<const KvGraphEdge*> m_used;
  std::unordered_map<const KvGraphEdge*, Candidate> m_frontier;
  std::priority_queue<HeapItem, std::vector<HeapItem>, std::greater<HeapItem>> m_heap;
  std::map<std::int32_t, KvShortPathNode> m_nodes;
  std::uint64_t m_serial = 0;
};

}  // namespace

KvShortPathTreeImp::KvShortPathTreeImp(const KvGraph& graph, long start, const std::vector<KvGraphEdge*>* excluded)
    : m_start(static_cast<std::int32_t>(start)), m_graph(&graph) {
  std::map<std::int32_t, KvShortPathNode> nodes = TreeGrower(graph, excluded).Grow(m_start);
  m_nodes.reserve(nodes.size());
  for (auto& entry : nodes) {
    m_index.emplace(entry.first, m_nodes.size());
    m_nodes.push_back(std::move(entry.second));
  }
  for (const KvShortPathNode& node : m_nodes) {
    if (node.parent == -1) {
      continue;
    }
    KvShortPathNode& parent = m_nodes[m_index.at(node.parent)];
    parent.hasChildren = 1;
    parent.children.push_back(node.number);  // nodes run ascending, so the children do too
  }
}

const KvShortPathNode* KvShortPathTreeImp::Node(long number) const {
  const auto it = m_index.find(static_cast<std::int32_t>(number));
  return it == m_index.end() ? nullptr : &m_nodes[it->second];
}

bool KvShortPathTreeImp::PathTo(long to, std::vector<KvGraphVertex*>& vertices) const {
  vertices.clear();
  const KvShortPathNode* node = Node(to);
  KvGraph& graph = const_cast<KvGraph&>(*m_graph);
  if (node == nullptr || graph[to] == nullptr) {
    return false;
  }
  // Each step climbs to a parent settled earlier, so the walk ends at the start.
  while (node != nullptr) {
    vertices.push_back(graph[node->number]);
    node = node->parent == -1 ? nullptr : Node(node->parent);
  }
  std::reverse(vertices.begin(), vertices.end());
  return true;
}

KvShortPathTree::KvShortPathTree(KvGraph& graph, long start, long /*unused*/, std::vector<KvGraphEdge*>* excluded)
    : m_imp(new KvShortPathTreeImp(graph, start, excluded)) {}

KvShortPathTree::KvShortPathTree(const KvShortPathTree& other) : m_imp(new KvShortPathTreeImp(*other.m_imp)) {}

KvShortPathTree& KvShortPathTree::operator=(const KvShortPathTree& other) {
  if (this != &other) {
    auto* copy = new KvShortPathTreeImp(*other.m_imp);
    delete m_imp;
    m_imp = copy;
  }
  return *this;
}

KvShortPathTree::~KvShortPathTree() { delete m_imp; }

bool KvShortPathTree::GetChilds(long number, std::vector<long>*& children) {
  children = nullptr;
  const KvShortPathNode* node = m_imp->Node(number);
  if (node == nullptr) {
    return false;
  }
  children = const_cast<std::vector<long>*>(&node->children);
  return true;
}

bool KvShortPathTree::GetAllTreeNode(std::vector<KvGraphVertex*>& leaves) {
  KvGraph& graph = const_cast<KvGraph&>(*m_imp->m_graph);
  for (auto it = m_imp->m_nodes.rbegin(); it != m_imp->m_nodes.rend(); ++it) {
    if (it->hasChildren == 0) {
      leaves.push_back(graph[it->number]);
    }
  }
  return !leaves.empty();
}

bool KvGraph::GetShortestPath(long from, long to, std::vector<KvGraphVertex*>& vertices,
                              std::vector<KvGraphEdge*>& edges) {
  const KvShortPathTreeImp tree(*this, from, nullptr);
  if (!tree.PathTo(to, vertices)) {
    return false;
  }
  edges.clear();
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    edges.push_back((*this)(vertices[i - 1]->GetNumber(), vertices[i]->GetNumber()));
  }
  return !vertices.empty();
}
