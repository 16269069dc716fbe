// KvGraph: the definitions of the model and queries KvGraph.h declares (the building is in
// KvGraphBuild.cpp, the shortest paths in KvShortPathTree.cpp).
#include "control/graph/KvGraph.h"

#include "control/graph/KvGraphFlat.h"
#include "control/graph/KvGraphImp.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbCurve.h"

#include <cmath>

// Holds the graph's storage and its queries. KvGraph forwards to a KvGraphImp, which owns vertices
// by number and edges by a pair of numbers. Join is the one place here that adds edges, creating
// or linking both vertices as it goes; RemoveEdge undoes the links but leaves the vertices. A flat
// form of the graph is built on demand by Flat and cached, so whatever changes the graph must drop
// it first. BreakEdge combines these steps: it removes one edge and joins two in its place.
KvGraphVertex::KvGraphVertex() = default;
KvGraphVertex::KvGraphVertex(const KvGraphVertex& other) = default;
KvGraphVertex& KvGraphVertex::operator=(const KvGraphVertex& other) = default;
KvGraphVertex::~KvGraphVertex() = default;

KvGraphEdge::KvGraphEdge() = default;
KvGraphEdge::KvGraphEdge(const KvGraphEdge& other) = default;
KvGraphEdge& KvGraphEdge::operator=(const KvGraphEdge& other) = default;
KvGraphEdge::~KvGraphEdge() = default;

// --- KvGraphImp

KvGraphImp::KvGraphImp(const KvGraphImp& other)
    : m_highest(other.m_highest), m_nullVertexId(other.m_nullVertexId), m_restriction(other.m_restriction) {
  // Each vertex and edge is duplicated, so pointers into the source never refer to the copy. The
  // restriction pointer is shared, not copied, and the flat form is left out, so the copy builds
  // its own when asked.
  for (const auto& [number, vertex] : other.m_vertices) {
    m_vertices.emplace(number, std::make_unique<KvGraphVertex>(*vertex));
  }
  for (const auto& [key, edge] : other.m_edges) {
    m_edges.emplace(key, std::make_unique<KvGraphEdge>(*edge));
  }
}

// Built at first use and kept until Clear, Join or RemoveEdge resets it. The reference is good
// just until such a change, so callers must not hold it across one.
const FlatGraph& KvGraphImp::Flat() const {
  if (!m_flat) {
    m_flat = std::make_shared<const FlatGraph>(*this);
  }
  return *m_flat;
}

void KvGraphImp::Clear() {
  m_flat.reset();
  m_edges.clear();
  m_vertices.clear();
  // Numbering restarts, so the next vertex handed out is 0.
  m_highest = -1;
}

KvGraphVertex* KvGraphImp::Vertex(long number) const {
  const auto it = m_vertices.find(static_cast<std::int32_t>(number));
  return it == m_vertices.end() ? nullptr : it->second.get();
}

KvGraphEdge* KvGraphImp::Edge(long a, long b) const {
  // An edge is stored once, under one order of its two numbers, so both orders are tried. That
  // also means a pair of vertices can have at most one edge as long as edges are added through
  // Join.
  auto it = m_edges.find({static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)});
  if (it == m_edges.end()) {
    it = m_edges.find({static_cast<std::int32_t>(b), static_cast<std::int32_t>(a)});
  }
  return it == m_edges.end() ? nullptr : it->second.get();
}

// -1 asks for a new number; any other value is kept and raises the highest number if needed, so
// later new numbers cannot collide with it. With the highest at 4, -1 gives 5, and passing 9 makes
// the next new number 10.
std::int32_t KvGraphImp::HandOut(std::int32_t number) {
  if (number == -1) {
    return ++m_highest;
  }
  if (number > m_highest) {
    m_highest = number;
  }
  return number;
}

void KvGraphImp::MakeOrLink(std::int32_t number, const KcDbObjectId& id, const KcGePoint3d& pos, std::int32_t other) {
  // The lookup creates an empty slot for an unknown number, which is filled at once. A vertex that
  // already exists keeps its first entity and position; the ones passed in are ignored and just
  // the link is added.
  auto& slot = m_vertices[number];
  if (!slot) {
    slot = std::make_unique<KvGraphVertex>();
    slot->m_number = number;
    slot->m_id = id;
    slot->m_pos = pos;
  }
  slot->m_links.insert(other);
}

// Joins two vertices and returns their edge. `first` and `second` are written back, so a caller
// that passed -1 learns the new number. If the pair is already joined, the existing edge comes
// back with its entity and length untouched. The caller sets those on a new edge.
KvGraphEdge* KvGraphImp::Join(std::int32_t& first, const KcDbObjectId& firstId, const KcGePoint3d& firstPos,
                              std::int32_t& second, const KcDbObjectId& secondId, const KcGePoint3d& secondPos) {
  m_flat.reset();
  // `second` is numbered before `first`, so when both are new, `second` gets the lower number.
  second = HandOut(second);
  first = HandOut(first);
  KvGraphEdge* edge = Edge(first, second);
  if (edge == nullptr) {
    auto made = std::make_unique<KvGraphEdge>();
    // On a new edge the second argument becomes number 1. KvGraph::BreakEdge and the builder pass
    // their arguments with this order in mind.
    made->m_number1 = second;
    made->m_number2 = first;
    edge = made.get();
    m_edges.emplace(EdgeKey{second, first}, std::move(made));
  }
  MakeOrLink(first, firstId, firstPos, second);
  MakeOrLink(second, secondId, secondPos, first);
  return edge;
}

void KvGraphImp::RemoveEdge(KvGraphEdge* edge) {
  m_flat.reset();
  // The numbers are copied out first because erasing the map entry destroys the edge that `edge`
  // points to.
  const std::int32_t p = edge->m_number1;
  const std::int32_t q = edge->m_number2;
  if (KvGraphVertex* vp = Vertex(p)) {
    vp->m_links.erase(q);
  }
  if (KvGraphVertex* vq = Vertex(q)) {
    vq->m_links.erase(p);
  }
  auto it = m_edges.find({q, p});
  // Both key orders are tried, and an entry is erased only if it holds this very edge, so another
  // edge under the same pair is left alone.
  if (it == m_edges.end() || it->second.get() != edge) {
    it = m_edges.find({p, q});
  }
  if (it != m_edges.end() && it->second.get() == edge) {
    m_edges.erase(it);
  }
}

// --- KvGraph

KvGraph::KvGraph(std::set<KcDbObjectId>* restriction) : m_imp(new KvGraphImp(restriction)) {}

KvGraph::KvGraph(const KvGraph& other) : m_imp(new KvGraphImp(*other.m_imp)) {}

KvGraph& KvGraph::operator=(const KvGraph& other) {
  if (this != &other) {
    // The copy is made before the old data goes, so if copying throws, this graph is still intact.
    auto* copy = new KvGraphImp(*other.m_imp);
    delete m_imp;
    m_imp = copy;
  }
  return *this;
}

KvGraph::~KvGraph() { delete m_imp; }

// Differs from the copy constructor in dropping the restriction, so the clone does not depend on
// the lifetime of the caller's set.
KvGraph* KvGraph::Clone() const {
  auto* clone = new KvGraph();
  delete clone->m_imp;
  clone->m_imp = new KvGraphImp(*m_imp);
  clone->m_imp->m_restriction = nullptr;
  return clone;
}

KvGraphVertex* KvGraph::operator[](long number) { return m_imp->Vertex(number); }
const KvGraphVertex* KvGraph::operator[](long number) const { return m_imp->Vertex(number); }
KvGraphEdge* KvGraph::operator()(long a, long b) { return m_imp->Edge(a, b); }
const KvGraphEdge* KvGraph::operator()(long a, long b) const { return m_imp->Edge(a, b); }

// Found edges are added behind whatever `edges` already holds. The result is false for a vertex
// without edges too, provided the vector came in empty.
bool KvGraph::GetEdge(long number, std::vector<KvGraphEdge*>& edges) const {
  const KvGraphVertex* vertex = m_imp->Vertex(number);
  if (vertex == nullptr) {
    return false;
  }
  for (auto it = vertex->LinkNumberBegin(); it != vertex->LinkNumberEnd(); ++it) {
    if (KvGraphEdge* edge = m_imp->Edge(number, *it)) {
      edges.push_back(edge);
    }
  }
  return !edges.empty();
}

void KvGraph::GetAllEdge(std::vector<KvGraphEdge*>& edges) const {
  for (const auto& entry : m_imp->m_edges) {
    edges.push_back(entry.second.get());
  }
}

void KvGraph::GetAllVertex(std::vector<KvGraphVertex*>& vertices) const {
  for (const auto& entry : m_imp->m_vertices) {
    vertices.push_back(entry.second.get());
  }
}

// A linear scan over all vertices; callers with many ids to look up pay for it each time.
long KvGraph::GetVertexNumber(KcDbObjectId id) const {
  for (const auto& [number, vertex] : m_imp->m_vertices) {
    if (vertex->GetId() == id) {
      return number;
    }
  }
  return -1;
}

bool KvGraph::GetEdgeNumber(const KcDbObjectId& id, long& first, long& second) const {
  first = -1;
  second = -1;
  for (const auto& entry : m_imp->m_edges) {
    if (entry.second->GetId() == id) {
      first = entry.second->GetNumber1();
      second = entry.second->GetNumber2();
      return true;
    }
  }
  return false;
}

KcDbObjectId KvGraph::GetNullVertexId() const { return m_imp->m_nullVertexId; }

namespace {

double DistanceXY(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The new pieces take their lengths from the edge's stored length, not from the curve, so together
// they still add up to it. `firstId` goes to the piece at the edge's number 1, whichever end of
// the curve that is.
bool KvGraph::BreakEdge(KcGePoint3d point, KvGraphEdge*& edge, long& newVertex, KcDbObjectId firstId,
                        KcDbObjectId secondId, double tolerance) {
  newVertex = -1;
  if (edge == nullptr) {
    return false;
  }
  std::int32_t p = edge->GetNumber1();
  std::int32_t q = edge->GetNumber2();
  const double total = edge->GetLong();
  KvGraphVertex* vp = m_imp->Vertex(p);
  KvGraphVertex* vq = m_imp->Vertex(q);
  // The last test also catches an edge of another graph that happens to have the same numbers.
  if (vp == nullptr || vq == nullptr || m_imp->Edge(p, q) != edge) {
    return false;  // not an edge of this graph
  }
  KcGePoint3d start;
  KcGePoint3d end;
  double along = 0.0;
  {
    KcDbObjectPointer<KcDbCurve> curve(edge->GetId(), KcDb::kForRead);
    if (curve.openStatus() != Kcad::eOk || curve->getDistAtPoint(point, along) != Kcad::eOk) {
      return false;
    }
    curve->getStartPoint(start);
    curve->getEndPoint(end);
  }
  // The distance is capped at the stored length, so neither piece becomes negative when the curve
  // measures longer than the edge records.
  const double d = total < along ? total : along;
  // The limit is drawn in by one percent, so a point just about a tolerance away from an end can
  // still be split: with 0.1 the limit is 0.099.
  const double reduced = tolerance * 0.99;
  if (DistanceXY(point, start) < reduced || DistanceXY(point, end) < reduced) {
    return false;
  }
  // An edge's number 1 need not be at the curve's start, so the vertex nearer to the start decides
  // which piece gets the distance along the curve. With length 10 and the point at 3, p gets 3 and
  // q gets 7 if p is at the start, otherwise p gets 7 and q gets 3.
  const bool pAtStart = DistanceXY(vq->GetPos(), start) > DistanceXY(vp->GetPos(), start);
  const double pPiece = pAtStart ? d : total - d;
  const double qPiece = pAtStart ? total - d : d;
  m_imp->RemoveEdge(edge);
  // RemoveEdge destroyed the edge, so the caller's pointer is cleared. vp and vq stay valid, since
  // vertices are not removed.
  edge = nullptr;
  std::int32_t made = -1;
  const KcDbObjectId none;
  // `made` goes in as -1 and comes back with the new number, so the second Join attaches to the
  // same vertex instead of creating another.
  KvGraphEdge* toP = m_imp->Join(made, none, point, p, vp->GetId(), vp->GetPos());
  m_imp->SetEdgeData(*toP, firstId, pPiece);
  KvGraphEdge* toQ = m_imp->Join(made, none, point, q, vq->GetId(), vq->GetPos());
  m_imp->SetEdgeData(*toQ, secondId, qPiece);
  newVertex = made;
  return true;
}
