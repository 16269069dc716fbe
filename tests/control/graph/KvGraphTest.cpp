// The graph over curves: building from a start curve in the active document (lines, arcs, polylines,
// block references as vertex entities, the tolerance rules, restriction sets, callbacks), the
// queries, BreakEdge and Clone, and shortest paths, checked on a seeded street network against
// networkx (tools/control/street_paths.py) natively.
#include "control/graph/KvGraph.h"
#include "control/graph/KvShortPathTree.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvKernelKv.h"

#include "tests/control/api/DrawingLibraryStart.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// GoogleTest builds a new fixture object for each test, so the document, the marker blocks and the
// filter start fresh every time. The helpers draw into the model space of m_doc, and since Create
// is given curve ids and no document, SetUp has to make m_doc the active one first.
class GraphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kvtest::StartDrawingLibrary(); }
  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 800, 600}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
  }
  void TearDown() override {
    // Create is handed this list repeatedly within a test, so the fixture keeps ownership and
    // releases it once, here. In tests that never call Inserts() the pointer is still null at this
    // point.
    Kv::kcutRelRb(m_insertFilter);
    Kv::SetActiveDoc(nullptr);
  }

  KcDbDatabase& Db() { return *m_doc.DataBase(); }
  KcDbObjectId Add(KcDbEntity* entity) { return kvtest::appendEntity(Db().modelSpace(), entity); }
  KcDbObjectId Line(double x1, double y1, double x2, double y2) {
    return Add(new KcDbLine(KcGePoint3d(x1, y1, 0), KcGePoint3d(x2, y2, 0)));
  }
  //! A block reference at (x, y) of a block holding a diagonal from (-r, -r) to (r, r) (so its
  //! extents are the square of half side r round the insertion point); r = 0: an empty block.
  KcDbObjectId Marker(double x, double y, double r) {
    // Indexing the map inserts a null id for a new r, so the size used in the name below already
    // counts the new entry: the first block is NODE1, the second NODE2. Later markers with the
    // same r reuse the block instead of defining it again.
    KcDbObjectId& block = m_blocks[r];
    if (block.isNull()) {
      const CString name = CString(u"NODE") + CString::FromUtf8(std::to_string(m_blocks.size()).c_str());
      block = kvtest::makeBlock(Db(), name.GetString());
      if (r > 0) {
        kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(-r, -r, 0), KcGePoint3d(r, r, 0)));
      }
    }
    return Add(new KcDbBlockReference(KcGePoint3d(x, y, 0), block));
  }
  // Builds the entity filter that picks block references as vertex entities. It is made on first
  // use and shared by all later calls in the test, so callers must not free it.
  resbuf* Inserts() {
    if (m_insertFilter == nullptr) {
      m_insertFilter = Kv::kcutBuildList(KvRb::kDxf0, u"INSERT", 0);
    }
    return m_insertFilter;
  }

  // GetAllEdge appends to the vector it is given, which is why this starts from an empty local
  // one. The pointers belong to the graph, so a later Create on the same graph makes them stale.
  static std::vector<KvGraphEdge*> Edges(const KvGraph& g) {
    std::vector<KvGraphEdge*> edges;
    g.GetAllEdge(edges);
    return edges;
  }
  static std::vector<KvGraphVertex*> Vertices(const KvGraph& g) {
    std::vector<KvGraphVertex*> vertices;
    g.GetAllVertex(vertices);
    return vertices;
  }
  // The link numbers are the numbers of the neighbouring vertices, so the size of this set is the
  // vertex's degree.
  static std::set<std::int32_t> Links(const KvGraphVertex* v) { return {v->LinkNumberBegin(), v->LinkNumberEnd()}; }

  KvDocArx m_doc;
  std::map<double, KcDbObjectId> m_blocks;
  resbuf* m_insertFilter = nullptr;
};

TEST_F(GraphTest, AnEmptyGraphAnswersNothing) {
  KvGraph g;
  EXPECT_EQ(g.GetVertexNumber(KcDbObjectId()), -1);
  // Start from 5 so that the -1 checked below must have been written by the failing call.
  long a = 5, b = 5;
  EXPECT_FALSE(g.GetEdgeNumber(KcDbObjectId(), a, b));
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
  // One null entry is put in beforehand to show that these calls neither clear nor extend the
  // vector when there is nothing to add.
  std::vector<KvGraphEdge*> edges(1, nullptr);
  EXPECT_FALSE(g.GetEdge(0, edges));
  EXPECT_EQ(edges.size(), 1u);
  g.GetAllEdge(edges);
  EXPECT_EQ(edges.size(), 1u);
  EXPECT_EQ(g[0], nullptr);
  EXPECT_EQ(g(0, 1), nullptr);
  EXPECT_TRUE(g.GetNullVertexId().isNull());
  std::vector<KvGraphVertex*> path;
  EXPECT_FALSE(g.GetShortestPath(0, 0, path, edges));
  // No vertex is numbered 3 in this graph, yet the tree still makes a root node for it. The node
  // is therefore listed as a leaf, but with a null vertex, so users of GetAllTreeNode have to
  // expect null entries.
  KvShortPathTree tree(g, 3);
  std::vector<long>* children = nullptr;
  EXPECT_TRUE(tree.GetChilds(3, children)) << "the start always has its node";
  std::vector<KvGraphVertex*> leaves;
  ASSERT_TRUE(tree.GetAllTreeNode(leaves)) << "the start is a leaf";
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0], nullptr) << "its vertex is not in the graph";
}

TEST_F(GraphTest, ALoneLineIsOneEdgeFromItsStartVertex) {
  // The ends differ by 3 and 4, which gives the length of exactly 5 checked below.
  const KcDbObjectId line = Line(1, 2, 4, 6);
  KvGraph g;
  ASSERT_EQ(g.Create(line, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  const auto vertices = Vertices(g);
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_TRUE(kvtest::samePoint(g[0]->GetPos(), KcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(kvtest::samePoint(g[1]->GetPos(), KcGePoint3d(4, 6, 0)));
  const auto edges = Edges(g);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_EQ(edges[0]->GetNumber1(), 0);
  EXPECT_EQ(edges[0]->GetNumber2(), 1);
  EXPECT_EQ(edges[0]->GetId(), line);
  EXPECT_DOUBLE_EQ(edges[0]->GetLong(), 5.0);
  EXPECT_EQ(g(1, 0), edges[0]) << "found under either order";
  long a = 0, b = 0;
  EXPECT_TRUE(g.GetEdgeNumber(line, a, b));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // GetEdge appends as well: the null entry stays and the one edge at vertex 1 makes the size 2.
  std::vector<KvGraphEdge*> some(1, nullptr);
  EXPECT_TRUE(g.GetEdge(1, some));
  EXPECT_EQ(some.size(), 2u);
}

TEST_F(GraphTest, ATextStartIsNotUsableAndAMeasureCallbackMakesItAnEdge) {
  const KcDbObjectId text = Add(new KcDbText(KcGePoint3d(0, 0, 0), u"A", KcDbObjectId(), 1.0, 0.0));
  KvGraph g;
  Line(0, 0, 3, 0);
  // Fills the graph from a line far from the others, so that the failing Create that follows has
  // something to discard.
  g.Create(Line(9, 9, 10, 9), nullptr, 0.1, nullptr, nullptr, nullptr);
  EXPECT_EQ(g.Create(text, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphStartNotUsable);
  EXPECT_TRUE(Edges(g).empty()) << "the earlier graph is gone";
  EXPECT_TRUE(Vertices(g).empty());
  // A measure callback that returns false rejects the entity, and for the start curve that means
  // the same result as having no callback.
  auto refuse = [](KcDbEntity*, KcGePoint3d&, KcGePoint3d&, double&) { return false; };
  EXPECT_EQ(g.Create(text, nullptr, 0.1, nullptr, nullptr, refuse), KvGraph::kGraphStartNotUsable);
  // Reports the text as a piece from (-2,0) to (0,0), whatever its real geometry, and answers for
  // curves from their end points. The text's far end then meets the line from (0,0) to (3,0),
  // giving two edges; the line at (9,9) touches neither and stays out.
  auto measure = [](KcDbEntity* e, KcGePoint3d& s, KcGePoint3d& t, double& length) {
    if (KcDbText::cast(e)) {
      s = KcGePoint3d(-2, 0, 0);
      t = KcGePoint3d(0, 0, 0);
      length = 2;
      return true;
    }
    if (const KcDbCurve* c = KcDbCurve::cast(e)) {
      c->getStartPoint(s);
      c->getEndPoint(t);
      length = s.distanceTo(t);
      return true;
    }
    return false;
  };
  EXPECT_EQ(g.Create(text, nullptr, 0.1, nullptr, nullptr, measure), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 2u) << "the text's far end reaches the line at the origin";
  EXPECT_EQ(g.Create(KcDbObjectId(), nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphStartNotUsable);
}

TEST_F(GraphTest, ThreeLinesAtAPointShareOneVertex) {
  const KcDbObjectId first = Line(0, 0, 10, 0);
  // This end is 0.05 from (10,0) and so is the next line's; the two are about 0.071 apart. All of
  // these are below the tolerance of 0.1, so the result does not depend on which end sets the
  // vertex position.
  Line(10.05, 0, 10, 8);
  Line(10, -0.05, 15, -5);
  KvGraph g;
  ASSERT_EQ(g.Create(first, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 3u);
  ASSERT_EQ(Vertices(g).size(), 4u);
  int hubs = 0;
  for (const KvGraphVertex* v : Vertices(g)) {
    // Only the shared vertex has three neighbours; the three far ends have one each, which
    // accounts for the four vertices.
    hubs += Links(v).size() == 3 ? 1 : 0;
  }
  EXPECT_EQ(hubs, 1);
}

TEST_F(GraphTest, AClosedSquareAndADuplicateEdgeThatKeepsTheFirstCurve) {
  const KcDbObjectId a = Line(0, 0, 10, 0);
  Line(10, 0, 10, 10);
  Line(10, 10, 0, 10);
  Line(0, 10, 0, 0);
  KvGraph g;
  ASSERT_EQ(g.Create(a, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(Vertices(g).size(), 4u);
  EXPECT_EQ(Edges(g).size(), 4u);
  for (const KvGraphVertex* v : Vertices(g)) {
    EXPECT_EQ(Links(v).size(), 2u);
  }
  // A second curve over the first edge's two ends: an arc from (10,0) to (0,0) bulging down.
  const KcDbObjectId arc = Add(new KcDbArc(KcGePoint3d(5, 0, 0), 5, kPi, 0));
  // An edge is identified by its pair of vertices, so two curves over the same pair cannot both be
  // kept. The start curve is processed first and wins: starting from the line drops the arc here,
  // and starting from the arc below drops the line.
  ASSERT_EQ(g.Create(a, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 4u);
  long p = 0, q = 0;
  EXPECT_TRUE(g.GetEdgeNumber(a, p, q));
  EXPECT_FALSE(g.GetEdgeNumber(arc, p, q)) << "the duplicate keeps the line processed first";
  ASSERT_EQ(g.Create(arc, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_TRUE(g.GetEdgeNumber(arc, p, q));
  // Half a circle of radius 5 is about 15.708 long, against 10 for the straight line, so the
  // length also tells which curve was kept.
  EXPECT_NEAR(g(p, q)->GetLong(), 5 * kPi, 1e-9);
  EXPECT_FALSE(g.GetEdgeNumber(a, p, q));
}

TEST_F(GraphTest, CurveEndsConnectBelowTheToleranceAndBlocksAtIt) {
  // Ends exactly 0.5 apart do not meet under tolerance 0.5; 0.25 apart they do.
  const KcDbObjectId a = Line(0, 0, 10, 0);
  Line(10.5, 0, 20, 0);
  KvGraph g;
  ASSERT_EQ(g.Create(a, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 1u);
  Line(0, 0.25, 0, 10);
  ASSERT_EQ(g.Create(a, nullptr, 0.5, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 2u);
  // A block whose extents miss the end is not that vertex's entity, however near its insertion point.
  const KcDbObjectId beside = Marker(0, 10.3, 0.1);
  ASSERT_EQ(g.Create(a, nullptr, 0.5, nullptr, Inserts(), nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(g.GetVertexNumber(beside), -1);
  // With half side 0.5 the extents run from y = 9.8 to 10.8 and cover the end at y = 10, so this
  // block is taken at the same insertion point where the smaller one was not.
  const KcDbObjectId over = Marker(0, 10.3, 0.5);
  ASSERT_EQ(g.Create(a, nullptr, 0.5, nullptr, Inserts(), nullptr), KvGraph::kGraphOk);
  EXPECT_NE(g.GetVertexNumber(over), -1);
}

TEST_F(GraphTest, ABlocksExtentsGatherCurvesFartherThanTheTolerance) {
  // The block at (10,0) spans 1 to each side: curves ending inside its extents (widened by 0.0001)
  // join the vertex even 0.9 away under tolerance 0.25; one ending just outside does not.
  const KcDbObjectId a = Line(0, 0, 10, 0);
  const KcDbObjectId inside = Line(10.9, 0, 20, 0);
  // The extents reach y = 1, or 1.0001 once widened, so 1.00005 is inside, while the next line's
  // 1.001 below the block is outside. Both are well beyond the tolerance of 0.25, so only the
  // extents can bring a curve in.
  const KcDbObjectId edge = Line(10, 1.00005, 10, 9);
  const KcDbObjectId outside = Line(10, -1.001, 10, -9);
  const KcDbObjectId block = Marker(10, 0, 1);
  KvGraph g;
  ASSERT_EQ(g.Create(a, nullptr, 0.25, nullptr, Inserts(), nullptr), KvGraph::kGraphOk);
  const long hub = g.GetVertexNumber(block);
  ASSERT_NE(hub, -1);
  // The start line, the one at 10.9 and the one at 1.00005 meet here.
  EXPECT_EQ(Links(g[hub]).size(), 3u);
  long p = 0, q = 0;
  EXPECT_TRUE(g.GetEdgeNumber(inside, p, q));
  EXPECT_TRUE(g.GetEdgeNumber(edge, p, q));
  EXPECT_FALSE(g.GetEdgeNumber(outside, p, q));
}

TEST_F(GraphTest, ARestrictionSetStopsTheWalk) {
  const KcDbObjectId a = Line(0, 0, 10, 0);
  const KcDbObjectId b = Line(10, 0, 20, 0);
  Line(20, 0, 30, 0);
  std::set<KcDbObjectId> allowed{a, b};
  // The graph keeps a pointer to the set, not a copy: erasing b below changes the result of the
  // next Create. The set therefore has to outlive every Create made with it.
  KvGraph g(&allowed);
  ASSERT_EQ(g.Create(a, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 2u);
  allowed.erase(b);
  ASSERT_EQ(g.Create(a, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 1u);
  // An empty set differs from no set: it blocks every neighbour, so only the start curve becomes
  // an edge.
  std::set<KcDbObjectId> none;
  KvGraph h(&none);
  EXPECT_EQ(h.Create(b, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk) << "the start is not filtered";
  EXPECT_EQ(Edges(h).size(), 1u);
  std::unique_ptr<KvGraph> clone(h.Clone());
  allowed = {a};
  EXPECT_EQ(clone->Create(b, nullptr, 0.1, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  // All three lines are found from the middle one, although the graph it was cloned from holds an
  // empty set.
  EXPECT_EQ(Edges(*clone).size(), 3u) << "a clone has no restriction set";
}

TEST_F(GraphTest, Create2AsksTheCallersNeighboursAndVertices) {
  // Three curves in a chain known only to the callbacks (not in the drawing's selection: the
  // neighbour callback answers from its own table).
  struct Net {
    std::vector<std::pair<KcGePoint3d, KcDbObjectId>> ends;
    KcDbObjectId vertexEntity;
    int vertexCalls = 0;
  } net;
  const KcDbObjectId a = Line(0, 0, 1, 0);
  const KcDbObjectId b = Line(1, 0, 2, 0);
  const KcDbObjectId c = Line(2, 0, 3, 0);
  // Each curve is listed once per end, so a query at a joint such as (1,0) returns both a and b,
  // including the curve the walk came from.
  net.ends = {{{0, 0, 0}, a}, {{1, 0, 0}, a}, {{1, 0, 0}, b}, {{2, 0, 0}, b}, {{2, 0, 0}, c}, {{3, 0, 0}, c}};
  net.vertexEntity = c;
  // Returns the curves with an end strictly nearer than the tolerance. The table comes in through
  // the user data pointer, the last argument of Create2, because these lambdas capture nothing.
  auto neighbours = [](KcGePoint3d p, KcDbObjectId, KcArray<KcDbObjectId>& found, double tol, void* data,
                       KcDbObjectId&) {
    for (const auto& [q, id] : static_cast<Net*>(data)->ends) {
      if (p.distanceTo(q) < tol) {
        found.append(id);
      }
    }
    return 0;
  };
  // Sets an id only at (3,0) and leaves it untouched elsewhere, so just the chain's last vertex
  // gets an entity. The counter shows how often Create2 asks.
  auto vertex = [](KcGePoint3d p, KcDbObjectId& id, double, void* data) {
    Net* n = static_cast<Net*>(data);
    ++n->vertexCalls;
    if (p.distanceTo(KcGePoint3d(3, 0, 0)) < 1e-9) {
      id = n->vertexEntity;
    }
    return 0;
  };
  KvGraph g;
  ASSERT_EQ(g.Create2(a, neighbours, vertex, nullptr, 0.1, nullptr, &net), KvGraph::kGraphOk);
  EXPECT_EQ(Edges(g).size(), 3u);
  EXPECT_EQ(Vertices(g).size(), 4u);
  EXPECT_EQ(net.vertexCalls, 6) << "far and connection point of each curve";
  // GetVertexNumber looks up the entity attached to a vertex, not the curves meeting there. The
  // curve c serves as both here, and the result is the vertex at (3,0) alone.
  const long end = g.GetVertexNumber(c);
  ASSERT_NE(end, -1);
  EXPECT_TRUE(kvtest::samePoint(g[end]->GetPos(), KcGePoint3d(3, 0, 0)));
}

TEST_F(GraphTest, BreakEdgeSplitsLengthsAndRefusesEnds) {
  const KcDbObjectId a = Line(0, 0, 10, 0);
  const KcDbObjectId b = Line(10, 0, 10, 10);
  KvGraph g;
  ASSERT_EQ(g.Create(a, nullptr, 1.0, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  long p = 0, q = 0;
  ASSERT_TRUE(g.GetEdgeNumber(b, p, q));
  KvGraphEdge* edge = g(p, q);
  // The 7 shows that a refused break really writes -1.
  long made = 7;
  // 0.99 of the tolerance from an end and closer: refused, nothing changed.
  for (const double y : {0.5, 0.985, 9.5, 9.02}) {
    EXPECT_FALSE(g.BreakEdge(KcGePoint3d(10, y, 0), edge, made, a, a, 1.0)) << y;
    EXPECT_EQ(made, -1);
    EXPECT_EQ(edge, g(p, q));
  }
  // The break is made on a clone so that the graph itself can be checked for changes afterwards.
  std::unique_ptr<KvGraph> clone(g.Clone());
  long cp = 0, cq = 0;
  ASSERT_TRUE(clone->GetEdgeNumber(b, cp, cq));
  // Edge pointers belong to one graph, so the clone's own edge has to be looked up by number.
  KvGraphEdge* cloneEdge = (*clone)(cp, cq);
  // These two lines only lend their ids to the halves. They lie far from the break point, and the
  // lengths checked below come from splitting the edge's length, not from these lines.
  const KcDbObjectId first = Line(50, 50, 51, 50);
  const KcDbObjectId second = Line(60, 50, 61, 50);
  ASSERT_TRUE(clone->BreakEdge(KcGePoint3d(10, 3, 0), cloneEdge, made, first, second, 1.0));
  // The broken edge no longer exists, so the caller's pointer is cleared and must not be used
  // again.
  EXPECT_EQ(cloneEdge, nullptr);
  EXPECT_EQ(made, 3) << "the highest number plus one";
  long e1 = 0, e2 = 0;
  ASSERT_TRUE(clone->GetEdgeNumber(first, e1, e2));
  // The first id goes to the piece at vertex cp and the second to the piece at cq, both ending in
  // the new vertex.
  EXPECT_EQ(e1, cp);
  EXPECT_EQ(e2, made);
  ASSERT_TRUE(clone->GetEdgeNumber(second, e1, e2));
  EXPECT_EQ(e1, cq);
  EXPECT_EQ(e2, made);
  const double nearer = (*clone)(cp, made)->GetLong();
  const double farther = (*clone)(cq, made)->GetLong();
  EXPECT_NEAR(nearer + farther, 10.0, 1e-12);
  // The piece on the start's side (10,0) is 3 long.
  const bool pAtStart = (*clone)[cp]->GetPos().distanceTo(KcGePoint3d(10, 0, 0)) < 1e-9;
  EXPECT_NEAR(pAtStart ? nearer : farther, 3.0, 1e-12);
  EXPECT_EQ((*clone)(cp, cq), nullptr);
  // The original is untouched.
  EXPECT_EQ(Edges(g).size(), 2u);
  EXPECT_EQ(Vertices(g).size(), 3u);
  EXPECT_EQ(g(p, q), edge);
  EXPECT_DOUBLE_EQ(edge->GetLong(), 10.0);
  // An edge of another graph is refused.
  EXPECT_FALSE(g.BreakEdge(KcGePoint3d(10, 3, 0), edge = (*clone)(cp, made), made, a, a, 0.1));
}

TEST_F(GraphTest, ShortestPathsTreesAndExcludedEdges) {
  // A triangle with a long direct side and a tail: 0-1 (1), 1-2 (1), 0-2 (5), 2-3 (1).
  const KcDbObjectId a = Line(0, 0, 1, 0);
  Line(1, 0, 1, 1);
  // The sweep from 225 to 405 degrees is a half circle from (0,0) to (1,1) with radius about
  // 0.707, so it is about 2.221 long. The two unit lines add up to 2 and win by a narrow margin;
  // changing the radius or the angles could turn the shortest path over.
  Add(new KcDbArc(KcGePoint3d(0.5, 0.5, 0), std::sqrt(0.5), 5 * kPi / 4, kPi / 4 + 2 * kPi));  // long way round
  Line(1, 1, 2, 2);
  KvGraph g;
  ASSERT_EQ(g.Create(a, nullptr, 0.01, nullptr, nullptr, nullptr), KvGraph::kGraphOk);
  ASSERT_EQ(Edges(g).size(), 4u);
  const long start = 0;  // (0,0)
  long tip = -1;
  for (const KvGraphVertex* v : Vertices(g)) {
    if (v->GetPos().distanceTo(KcGePoint3d(2, 2, 0)) < 1e-9) {
      tip = v->GetNumber();
    }
  }
  ASSERT_NE(tip, -1);
  std::vector<KvGraphVertex*> path;
  std::vector<KvGraphEdge*> edges;
  ASSERT_TRUE(g.GetShortestPath(start, tip, path, edges));
  ASSERT_EQ(path.size(), 4u) << "through (1,0) and (1,1), not along the arc";
  ASSERT_EQ(edges.size(), 3u);
  double length = 0;
  for (const KvGraphEdge* e : edges) {
    length += e->GetLong();
  }
  EXPECT_NEAR(length, 2 + std::sqrt(2.0), 1e-12);
  // A path from a vertex to itself succeeds with that one vertex and no edges, and the edges of
  // the previous query are cleared.
  ASSERT_TRUE(g.GetShortestPath(tip, tip, path, edges));
  EXPECT_EQ(path.size(), 1u);
  EXPECT_TRUE(edges.empty());

  // Another component: false, vertices cleared, edges as they were.
  edges.assign(2, nullptr);
  EXPECT_FALSE(g.GetShortestPath(start, 99, path, edges));
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(edges.size(), 2u);

  // GetChilds hands out a pointer to the child numbers of a node: an empty list for a leaf, but
  // false and a null pointer for a number the tree does not hold.
  KvShortPathTree tree(g, start);
  std::vector<long>* children = nullptr;
  ASSERT_TRUE(tree.GetChilds(tip, children));
  EXPECT_TRUE(children->empty());
  EXPECT_FALSE(tree.GetChilds(42, children));
  EXPECT_EQ(children, nullptr);
  std::vector<KvGraphVertex*> leaves;
  ASSERT_TRUE(tree.GetAllTreeNode(leaves));
  ASSERT_EQ(leaves.size(), 1u) << "a chain 0-1-2-3: the tip is the one leaf";
  EXPECT_EQ(leaves[0]->GetNumber(), tip);

  // Excluding the bridge 2-3 cuts the tip off the tree.
  long p = 0, q = 0;
  // The tip has a single neighbour, so its first link number names the other end of the bridge. If
  // the tip were missing, -1 would find no edge and the assertion below would stop the test.
  std::vector<KvGraphEdge*> excluded{g(tip, g[tip] ? *g[tip]->LinkNumberBegin() : -1)};
  ASSERT_NE(excluded[0], nullptr);
  KvShortPathTree cut(g, start, 0, &excluded);
  EXPECT_FALSE(cut.GetChilds(tip, children));
  (void)p;
  (void)q;
  // Copied before cut is overwritten: cut must then reach the tip like tree does, while copy must
  // still lack it.
  KvShortPathTree copy(cut);
  cut = tree;
  EXPECT_TRUE(cut.GetChilds(tip, children));
  EXPECT_FALSE(copy.GetChilds(tip, children)) << "copies are deep";
}

// --- A street network against networkx

struct Street {
  std::string oracle;  // the curve's line for street_paths.py
};

TEST_F(GraphTest, AStreetNetworkMatchesNetworkx) {
#if defined(_WIN32)
  GTEST_SKIP() << "the networkx oracle runs natively";
#else
  // The seed is fixed so that a failure can be repeated. The curves drawn and the lines written
  // for the script come from the same draws, so both sides work on the same streets.
  std::mt19937 random(20261229);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int n = 9;
  const double step = 10.0;
  const double tol = 0.5;
  std::ostringstream text;
  // Seventeen significant digits let a double survive the trip through text unchanged; with fewer,
  // ends placed exactly at the tolerance could fall on the other side of it in the script.
  text.precision(17);
  text << "tolerance " << tol << "\n";
  KcDbObjectId start;
  auto node = [&](int i, int j) { return KcGePoint3d(i * step, j * step, 0); };
  // A node gets at most one such end. Two ends stopping 0.49 short from the left and from below
  // would be about 0.69 apart, more than the tolerance, and the vertex they join would depend on
  // the order of processing.
  std::set<std::pair<int, int>> displaced;  // nodes where one curve ends off the node
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if ((i + j) % 4 == 1) {
        Marker(i * step, j * step, 0.2);
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Each node draws only the street to its right and the one above it, so no street is drawn
      // twice.
      for (int dir = 0; dir < 2; ++dir) {
        const int i2 = i + (dir == 0 ? 1 : 0);
        const int j2 = j + (dir == 1 ? 1 : 0);
        // About one street in eight is left out. The two streets from (0,0) are exempt because the
        // first of them is the start curve.
        if (i2 >= n || j2 >= n || (unit(random) < 0.12 && !(i == 0 && j == 0))) {
          continue;
        }
        KcGePoint3d p = node(i, j);
        KcGePoint3d q = node(i2, j2);
        // Now and then the far end stops short of a node without a block: just under the tolerance
        // (it still meets) or exactly at it (it does not).
        const bool freeNode = (i2 + j2) % 4 != 1 && displaced.count({i2, j2}) == 0;
        const double pick = unit(random);
        if (freeNode && pick < 0.08) {
          q = q - (q - p).normal() * 0.49;
          displaced.insert({i2, j2});
        } else if (freeNode && pick < 0.16) {
          // For the street from (20,0) to (30,0) the end becomes (29.5,0), which stays a vertex of
          // its own beside the node.
          q = q - (q - p).normal() * 0.5;
          displaced.insert({i2, j2});
        }
        const double shape = unit(random);
        KcDbObjectId id;
        // A shortened street is always drawn as a line, because the half circle below has radius
        // step / 2 and only fits a full street.
        if (shape < 0.5 || q.distanceTo(node(i2, j2)) > 0) {
          id = Line(p.x, p.y, q.x, q.y);
          text << "line " << p.x << " " << p.y << " " << q.x << " " << q.y << "\n";
        } else if (shape < 0.75) {
          // A half circle over the street, drawn counter-clockwise from one node to the other.
          const KcGePoint3d c((p.x + q.x) / 2, (p.y + q.y) / 2, 0);
          // For the street from (0,0) to (10,0) the centre is (5,0) and a0 is pi, so the arc
          // passes through (5,-5) and ends at (10,0). It is about 15.7 long instead of 10, which
          // gives the paths unequal weights to choose between.
          const double a0 = std::atan2(p.y - c.y, p.x - c.x);
          const double a1 = a0 + kPi;
          id = Add(new KcDbArc(c, step / 2, a0, a1));
          text << "arc " << c.x << " " << c.y << " " << step / 2 << " " << a0 << " " << a1 << "\n";
        } else {
          // A polyline with a kink off the street.
          auto* pl = new KcDbPolyline();
          // The kink is moved 2 across the street, so the polyline is about 10.77 long.
          const KcGePoint3d mid((p.x + q.x) / 2 + (dir == 1 ? 2.0 : 0.0), (p.y + q.y) / 2 + (dir == 0 ? 2.0 : 0.0), 0);
          pl->addVertexAt(0, KcGePoint2d(p.x, p.y));
          pl->addVertexAt(1, KcGePoint2d(mid.x, mid.y));
          pl->addVertexAt(2, KcGePoint2d(q.x, q.y));
          id = Add(pl);
          text << "poly " << p.x << " " << p.y << " " << mid.x << " " << mid.y << " " << q.x << " " << q.y << "\n";
        }
        if (i == 0 && j == 0 && dir == 0) {
          start = id;
        }
      }
    }
  }
  ASSERT_FALSE(start.isNull());
  text << "start 0 0\n";
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> pairs;
  for (int k = 0; k < 50; ++k) {
    const auto a = node(random() % n, random() % n);
    const auto b = node(random() % n, random() % n);
    pairs.emplace_back(a, b);
    text << "pair " << a.x << " " << a.y << " " << b.x << " " << b.y << "\n";
  }
  KvGraph g;
  ASSERT_EQ(g.Create(start, nullptr, tol, nullptr, Inserts(), nullptr), KvGraph::kGraphOk);

  const std::string file = testing::TempDir() + "kvgraph-streets.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the script reads it.
  std::ofstream(file) << text.str();
  std::string out;
  ASSERT_EQ(kvtest::RunCommand(
                std::string("/usr/bin/python3 '") + KV_CONTROL_TOOLS + "/street_paths.py' '" + file + "'", out),
            0)
      << out;
  std::istringstream lines(out);
  std::size_t vertexCount = 0, edgeCount = 0;
  lines >> vertexCount >> edgeCount;
  // Extraction stops before the newline after the second count; without skipping it, getline would
  // return an empty line instead of the degrees.
  lines.ignore();
  std::string degreeLine;
  std::getline(lines, degreeLine);
  EXPECT_EQ(Vertices(g).size(), vertexCount);
  EXPECT_EQ(Edges(g).size(), edgeCount);
  // Degrees are compared in sorted order because the script and the graph need not number their
  // vertices alike.
  std::multiset<std::size_t> degrees;
  for (const KvGraphVertex* v : Vertices(g)) {
    degrees.insert(Links(v).size());
  }
  std::ostringstream mine;
  for (auto it = degrees.begin(); it != degrees.end(); ++it) {
    mine << (it == degrees.begin() ? "" : " ") << *it;
  }
  EXPECT_EQ(mine.str(), degreeLine);
  // Blocks are the vertex entities of their crossings.
  int withBlock = 0;
  for (const KvGraphVertex* v : Vertices(g)) {
    withBlock += v->GetId().isNull() ? 0 : 1;
  }
  EXPECT_GT(withBlock, 5);

  // Pairs are given as node positions, but a vertex may sit slightly off its node or be absent, so
  // the nearest vertex stands for it.
  auto vertexAt = [&](const KcGePoint3d& p) {
    long best = -1;
    double bestDistance = 1e300;
    for (const KvGraphVertex* v : Vertices(g)) {
      if (v->GetPos().distanceTo(p) < bestDistance) {
        bestDistance = v->GetPos().distanceTo(p);
        best = v->GetNumber();
      }
    }
    return best;
  };
  int reachable = 0;
  for (const auto& [a, b] : pairs) {
    std::string expected;
    lines >> expected;
    std::vector<KvGraphVertex*> path;
    std::vector<KvGraphEdge*> edges;
    const bool found = g.GetShortestPath(vertexAt(a), vertexAt(b), path, edges);
    if (expected == "none") {
      EXPECT_FALSE(found);
      continue;
    }
    ++reachable;
    ASSERT_TRUE(found) << expected;
    double length = 0;
    for (std::size_t k = 0; k < edges.size(); ++k) {
      length += edges[k]->GetLong();
      // A path has one vertex more than it has edges, and edge k must join vertices k and k + 1,
      // in walking order.
      EXPECT_EQ(g(path[k]->GetNumber(), path[k + 1]->GetNumber()), edges[k]);
    }
    EXPECT_NEAR(length, std::stod(expected), 1e-9);
  }
  // Guards against a network so broken up that most pairs would only check the "none" case.
  EXPECT_GT(reachable, 40);
#endif
}

}  // namespace
