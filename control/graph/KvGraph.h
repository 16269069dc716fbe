// KvGraph: an undirected graph over the curve entities of a drawing. Every curve is one edge between
// two vertices; a vertex sits where curves meet and may carry an entity found there (typically a
// block reference). Create and Create2 build it by walking the drawing from one start curve
// (KvGraphBuild.cpp); BreakEdge puts a vertex on an edge; GetShortestPath reads the chain of edges
// between two vertices out of a shortest-path tree (KvShortPathTree.h).
//
// The graph owns its vertices and edges. The pointers the queries hand out stay valid until the graph
// is rebuilt, the edge is replaced by BreakEdge, or the graph goes. Copies are deep (as Clone).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <set>
#include <vector>

class KcDbEntity;
class KvGraphImp;

class TARVO52_API KvGraphVertex {
 public:
  KvGraphVertex();
  KvGraphVertex(const KvGraphVertex& other);
  KvGraphVertex& operator=(const KvGraphVertex& other);
  ~KvGraphVertex();

  std::int32_t GetNumber() const { return m_number; }
  KcDbObjectId GetId() const { return m_id; }
  KcGePoint3d GetPos() const { return m_pos; }
  std::set<std::int32_t>::const_iterator LinkNumberBegin() const { return m_links.begin(); }
  std::set<std::int32_t>::const_iterator LinkNumberEnd() const { return m_links.end(); }

 private:
  friend class KvGraphImp;
  std::int32_t m_number = -1;
  std::set<std::int32_t> m_links;
  KcDbObjectId m_id;
  KcGePoint3d m_pos;
};

class TARVO52_API KvGraphEdge {
 public:
  KvGraphEdge();
  KvGraphEdge(const KvGraphEdge& other);
  KvGraphEdge& operator=(const KvGraphEdge& other);
  ~KvGraphEdge();

  std::int32_t GetNumber1() const { return m_number1; }
  std::int32_t GetNumber2() const { return m_number2; }
  KcDbObjectId GetId() const { return m_id; }
  double GetLong() const { return m_length; }

 private:
  friend class KvGraphImp;
  std::int32_t m_number1 = -1;
  std::int32_t m_number2 = -1;
  KcDbObjectId m_id;
  double m_length = 0.0;
};

class TARVO52_API KvGraph {
 public:
  enum ErrorStatus { kGraphOk = 1, kGraphStartNotUsable = 4, kGraphNoEdges = 5 };

  //! Fills both ends and the length of an entity (they arrive as zero); true when it could.
  using MeasureFun = bool (*)(KcDbEntity* entity, KcGePoint3d& start, KcGePoint3d& end, double& length);
  //! Appends the ids of the entities touching a point, nearest first; may set the point's vertex id.
  using NeighbourFun = int (*)(KcGePoint3d point, KcDbObjectId current, KcArray<KcDbObjectId>& found, double tolerance,
                               void* userData, KcDbObjectId& vertexId);
  //! Sets the id of the vertex entity at a point, or leaves it null.
  using VertexFun = int (*)(KcGePoint3d point, KcDbObjectId& vertexId, double tolerance, void* userData);

  //! An empty graph; `restriction` (not owned, may be null) limits every search of every build.
  explicit KvGraph(std::set<KcDbObjectId>* restriction = nullptr);
  KvGraph(const KvGraph& other);
  KvGraph& operator=(const KvGraph& other);
  virtual ~KvGraph();

  //! Builds from `start` with selection filters; `point` is not read.
  ErrorStatus Create(KcDbObjectId start, resbuf* curveFilter, double tolerance, KcGePoint3d* point,
                     resbuf* vertexFilter, MeasureFun measure);
  //! Builds from `start` with the caller's callbacks; `point` is not read.
  ErrorStatus Create2(KcDbObjectId start, NeighbourFun neighbours, VertexFun vertex, MeasureFun measure,
                      double tolerance, KcGePoint3d* point, void* userData);

  //! A new independent graph (the caller's) with copies of every vertex and edge, no restriction set.
  KvGraph* Clone() const;

  KvGraphVertex* operator[](long number);
  const KvGraphVertex* operator[](long number) const;
  //! The edge joining the two vertices in either order, or null.
  KvGraphEdge* operator()(long a, long b);
  const KvGraphEdge* operator()(long a, long b) const;

  //! Appends the edges of a vertex (neighbours ascending); false for a missing vertex.
  bool GetEdge(long number, std::vector<KvGraphEdge*>& edges) const;
  void GetAllEdge(std::vector<KvGraphEdge*>& edges) const;
  void GetAllVertex(std::vector<KvGraphVertex*>& vertices) const;
  //! The number of the first vertex carrying that vertex entity, or -1.
  long GetVertexNumber(KcDbObjectId id) const;
  //! The vertex numbers of the first edge standing for that entity.
  bool GetEdgeNumber(const KcDbObjectId& id, long& first, long& second) const;
  KcDbObjectId GetNullVertexId() const;

  //! Splits `edge` at `point` into two edges carrying `firstId` and `secondId`; `newVertex` gets the
  //! number of the vertex made there. False (nothing changed) when the point is at an end.
  bool BreakEdge(KcGePoint3d point, KvGraphEdge*& edge, long& newVertex, KcDbObjectId firstId, KcDbObjectId secondId,
                 double tolerance);

  //! The vertices and edges of a shortest path from one vertex to another.
  bool GetShortestPath(long from, long to, std::vector<KvGraphVertex*>& vertices, std::vector<KvGraphEdge*>& edges);

  KvGraphImp* imp() const { return m_imp; }

 private:
  KvGraphImp* m_imp;
};
