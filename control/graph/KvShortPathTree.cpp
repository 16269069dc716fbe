// KvShortPathTree: the tree is grown from the start by always settling the frontier candidate of
// least distance; among equal distances the candidate whose edge comes first in the graph's edge
// order (first vertex number, then second) wins. The graph is first laid out in flat arrays; the
// frontier is a heap of (distance, edge order) with lazy removal, so a tree costs E log E.
#include "control/graph/KvShortPathTree.h"

#include "control/graph/KvGraph.h"
#include "control/graph/KvGraphFlat.h"
#include "control/graph/KvGraphImp.h"
#include "control/graph/KvShortPathTreeImp.h"

#include <algorithm>
#include <queue>
#include <unordered_set>

namespace {

// Grows a shortest-path tree over the vertex and edge ranks of FlatGraph and answers path, child
// and leaf queries in vertex numbers. KvShortPathTreeImp runs a TreeGrower, which settles a vertex
// and relaxes its edges until the heap is empty, then turns the settled ranks into nodes.
// KvShortPathTree owns one such object, while KvGraph::GetShortestPath builds a temporary one per
// call. The tree keeps a pointer to the graph and looks vertices up in it later, so the graph must
// outlive it.
struct HeapItem {
  double distance;
  std::int32_t edge;
  std::uint32_t serial;
  bool operator>(const HeapItem& o) const {
    // Used with std::greater, this puts the smallest item on top: at equal distance 5.0, edge 2
    // leaves the heap before edge 7. The serial only separates entries of the same edge.
    return distance != o.distance ? distance > o.distance : edge != o.edge ? edge > o.edge : serial > o.serial;
  }
};

// An edge goes from kFree to kFrontier to kUsed, or back to kFree when its far end is settled by
// another edge; kExcluded is final. Nothing is reset between runs, so one grower grows one tree.
class TreeGrower {
 public:
  enum EdgeState : std::uint8_t { kFree, kFrontier, kUsed, kExcluded };

  TreeGrower(const FlatGraph& graph, const std::vector<KvGraphEdge*>* excluded)
      : m_g(graph),
        m_state(graph.edges.size(), kFree),
        m_from(graph.edges.size(), -1),
        m_reach(graph.edges.size(), -1),
        m_distance(graph.edges.size(), 0.0),
        m_serial(graph.edges.size(), 0),
        m_settled(graph.numbers.size(), 0),
        m_parent(graph.numbers.size(), -1),
        m_nodeDistance(graph.numbers.size(), 0.0) {
    if (excluded != nullptr && !excluded->empty()) {
      // Edges are matched by address, so an entry only has an effect if it is one of this graph's
      // own edge objects.
      const std::unordered_set<const KvGraphEdge*> avoid(excluded->begin(), excluded->end());
      for (std::size_t e = 0; e < graph.edges.size(); ++e) {
        if (avoid.count(graph.edges[e]) != 0) {
          m_state[e] = kExcluded;
        }
      }
    }
  }

  //! Grows the tree from the vertex of rank `start`; the settled ranks' parents and distances.
  void Grow(std::int32_t start) {
    Settle(start, -1, 0.0);
    Relax(start, 0.0);
    while (!m_heap.empty()) {
      const HeapItem top = m_heap.top();
      m_heap.pop();
      // The heap cannot drop an entry from its middle, so Relax only changes the edge's state and
      // the outdated entry is discarded when it surfaces.
      if (m_state[top.edge] != kFrontier || m_serial[top.edge] != top.serial) {
        continue;  // removed, or an older entry
      }
      const std::int32_t e = top.edge;
      m_state[e] = kUsed;
      // The far end is still unsettled here: settling a vertex is followed at once by a Relax that
      // frees the other frontier edges leading to it.
      Settle(m_reach[e], m_from[e], m_distance[e]);
      Relax(m_reach[e], m_distance[e]);
    }
  }

  const std::vector<std::uint8_t>& Settled() const { return m_settled; }
  const std::vector<std::int32_t>& Parent() const { return m_parent; }
  const std::vector<double>& Distance() const { return m_nodeDistance; }

 private:
  // The first distance given to a vertex is final, so the tree is shortest only if no edge length
  // is negative.
  void Settle(std::int32_t v, std::int32_t parent, double distance) {
    if (m_settled[v] == 0) {
      m_settled[v] = 1;
      m_parent[v] = parent;
      m_nodeDistance[v] = distance;
    }
  }

  void Relax(std::int32_t u, double du) {
    // adjStart has one entry more than there are vertices, so u + 1 is valid for the last rank
    // too.
    for (std::uint32_t k = m_g.adjStart[u]; k < m_g.adjStart[u + 1]; ++k) {
      const std::int32_t e = m_g.adjEdge[k];
      const std::uint8_t state = m_state[e];
      if (state == kExcluded || state == kUsed) {
        continue;
      }
      const std::int32_t reach = m_g.adjVertex[k];
      // Both ends are already in the tree, so the edge would close a cycle. Freeing it invalidates
      // its heap entry.
      if (m_settled[reach] != 0) {
        if (state == kFrontier) {
          m_state[e] = kFree;
        }
        continue;
      }
      if (state == kFrontier) {
        continue;  // the entry already there stays
      }
      m_state[e] = kFrontier;
      m_from[e] = u;
      m_reach[e] = reach;
      // Distance from the start through this edge: 4.0 at u plus a length of 2.5 gives 6.5.
      // Several edges may wait for the same vertex, and the smallest total settles it.
      m_distance[e] = du + m_g.lengths[e];
      m_heap.push({m_distance[e], e, ++m_serial[e]});
    }
  }

  const FlatGraph& m_g;
  std::vector<std::uint8_t> m_state;
  std::vector<std::int32_t> m_from;
  std::vector<std::int32_t> m_reach;
  std::vector<double> m_distance;
  std::vector<std::uint32_t> m_serial;
  std::vector<std::uint8_t> m_settled;
  std::vector<std::int32_t> m_parent;  // parent rank
  std::vector<double> m_nodeDistance;
  std::priority_queue<HeapItem, std::vector<HeapItem>, std::greater<HeapItem>> m_heap;
};

}  // namespace

KvShortPathTreeImp::KvShortPathTreeImp(const KvGraph& graph, long start, const std::vector<KvGraphEdge*>* excluded)
    : m_start(static_cast<std::int32_t>(start)), m_graph(&graph) {
  const FlatGraph& flat = graph.imp()->Flat();
  const std::int32_t startRank = flat.Rank(start);
  // m_position stays empty on this path, which is how Node recognises the lone-node tree.
  if (startRank < 0) {
    // A start that is not in the graph: the tree is its node alone.
    KvShortPathNode node;
    node.number = m_start;
    m_nodes.push_back(std::move(node));
    return;
  }
  TreeGrower grower(flat, excluded);
  grower.Grow(startRank);
  const auto& settled = grower.Settled();
  // Maps a vertex rank to its index in m_nodes; vertices the tree did not reach stay at -1 and get
  // no node.
  std::vector<std::int32_t> position(flat.numbers.size(), -1);
  for (std::size_t v = 0; v < flat.numbers.size(); ++v) {
    if (settled[v] != 0) {
      position[v] = static_cast<std::int32_t>(m_nodes.size());
      KvShortPathNode node;
      node.number = flat.numbers[v];
      node.parent = grower.Parent()[v] < 0 ? -1 : flat.numbers[grower.Parent()[v]];
      node.distance = grower.Distance()[v];
      m_nodes.push_back(std::move(node));
    }
  }
  m_position.assign(flat.rankOf.size(), -1);
  // Children need a second pass because a parent may rank after its child: from start 7 to
  // neighbour 3, the node of 3 is made before that of 7.
  for (std::size_t v = 0; v < flat.numbers.size(); ++v) {
    if (position[v] < 0) {
      continue;
    }
    if (flat.numbers[v] >= 0 && static_cast<std::size_t>(flat.numbers[v]) < m_position.size()) {
      m_position[flat.numbers[v]] = position[v];
    }
    const std::int32_t parent = grower.Parent()[v];
    if (parent >= 0) {
      KvShortPathNode& up = m_nodes[position[parent]];
      up.hasChildren = 1;
      up.children.push_back(flat.numbers[v]);  // ranks run ascending, so the children do too
    }
  }
}

const KvShortPathNode* KvShortPathTreeImp::Node(long number) const {
  if (number >= 0 && static_cast<std::size_t>(number) < m_position.size()) {
    const std::int32_t at = m_position[static_cast<std::size_t>(number)];
    return at < 0 ? nullptr : &m_nodes[static_cast<std::size_t>(at)];
  }
  return m_position.empty() && !m_nodes.empty() && number == m_start ? &m_nodes.front() : nullptr;
}

// Climbs from the target and then reverses: for the path 2, 5, 9 it collects 9, 5, 2. The output
// is cleared even when the result is false.
bool KvShortPathTreeImp::PathTo(long to, std::vector<KvGraphVertex*>& vertices) const {
  vertices.clear();
  const KvShortPathNode* node = Node(to);
  KvGraph& graph = const_cast<KvGraph&>(*m_graph);
  // The tree of an unknown start still has a node for that number, so the vertex itself is tested
  // as well.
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
    // The copy is made before the old tree is deleted, so an exception while copying leaves this
    // object as it was.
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
  // Points into the tree itself, so it is valid only until the tree is assigned to or destroyed. A
  // leaf gives an empty list and still true.
  children = const_cast<std::vector<long>*>(&node->children);
  return true;
}

bool KvShortPathTree::GetAllTreeNode(std::vector<KvGraphVertex*>& leaves) {
  KvGraph& graph = const_cast<KvGraph&>(*m_imp->m_graph);
  // Nodes are stored by ascending number, so the leaves come out in descending order. They are
  // appended, and entries already in the vector count towards the result.
  for (auto it = m_imp->m_nodes.rbegin(); it != m_imp->m_nodes.rend(); ++it) {
    if (it->hasChildren == 0) {
      leaves.push_back(graph[it->number]);
    }
  }
  return !leaves.empty();
}

bool KvGraph::GetShortestPath(long from, long to, std::vector<KvGraphVertex*>& vertices,
                              std::vector<KvGraphEdge*>& edges) {
  // Builds a whole tree for a single query; for many targets from one start, a kept
  // KvShortPathTree avoids repeating that work.
  const KvShortPathTreeImp tree(*this, from, nullptr);
  if (!tree.PathTo(to, vertices)) {
    return false;
  }
  edges.clear();
  // Vertices 2, 5, 9 give the edges 2-5 and 5-9. When from equals to, there is one vertex, no
  // edge, and the result is true.
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    edges.push_back((*this)(vertices[i - 1]->GetNumber(), vertices[i]->GetNumber()));
  }
  return !vertices.empty();
}
