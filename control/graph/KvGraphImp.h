// KvGraphImp: the tables behind KvGraph (vertices by number, edges by their ordered pair of vertex
// numbers) and the join rule that both the building and BreakEdge use.
#pragma once

#include "control/graph/KvGraph.h"

#include <map>
#include <memory>
#include <utility>

struct FlatGraph;

class KvGraphImp {
 public:
  using EdgeKey = std::pair<std::int32_t, std::int32_t>;

  explicit KvGraphImp(std::set<KcDbObjectId>* restriction) : m_restriction(restriction) {}
  KvGraphImp(const KvGraphImp& other);
  virtual ~KvGraphImp() = default;

  void Clear();
  KvGraphVertex* Vertex(long number) const;
  KvGraphEdge* Edge(long a, long b) const;

  //! Joins two sides (a number of -1 is a new vertex). Numbers are handed out to the second side
  //! first; a new edge is stored under (second, first). Returns the edge joining them.
  KvGraphEdge* Join(std::int32_t& first, const KcDbObjectId& firstId, const KcGePoint3d& firstPos, std::int32_t& second,
                    const KcDbObjectId& secondId, const KcGePoint3d& secondPos);
  void SetEdgeData(KvGraphEdge& edge, const KcDbObjectId& id, double length) {
    edge.m_id = id;
    edge.m_length = length;
    m_flat.reset();
  }
  //! The graph in flat arrays, made on first use after a change.
  const FlatGraph& Flat() const;
  //! Takes the edge out of both vertices' links and the table, and deletes it.
  void RemoveEdge(KvGraphEdge* edge);

  std::map<std::int32_t, std::unique_ptr<KvGraphVertex>> m_vertices;
  std::map<EdgeKey, std::unique_ptr<KvGraphEdge>> m_edges;
  std::int32_t m_highest = -1;
  KcDbObjectId m_nullVertexId;
  std::set<KcDbObjectId>* m_restriction = nullptr;

 private:
  mutable std::shared_ptr<const FlatGraph> m_flat;
  std::int32_t HandOut(std::int32_t number);
  void MakeOrLink(std::int32_t number, const KcDbObjectId& id, const KcGePoint3d& pos, std::int32_t other);
};
