// KcDbPolyline: the vertex store, its public operations, buffering, per-vertex extended data,
// extents, grips and the offset wrapper that chooses the side. The heavier algorithms live beside it
// (drawing, record, intersections, queries, edits).
#include "drawing/complex/KcDbPolyline.h"

#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvMath.h"
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeContext.h"
#include "kernel/core/KvGeometryTools.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

//! A scale factor below this would collapse the polyline and is refused.
constexpr double kLeastFactor = 1e-7;

// A vertex stores widths only if at least one of them is above this; otherwise it counts as having
// none.
constexpr double kWidthThreshold = 1e-5;

// The application name that setCreateContinuousLine writes its mark under and IsCreateCountLine
// looks it up by.
const XCHAR kDisplayApp[] = u"_KVDISPLAY";

}  // namespace

// ---------------------------------------------------------------------------------------------
// KcDbPolylineImp: the vertex store.

KcDbPolylineImp::KcDbPolylineImp(KcDbPolyline* owner) : m_pOwner(owner) {}

// The vertices go first and the index second; freeAll still empties the index if there is one.
KcDbPolylineImp::~KcDbPolylineImp() {
  freeAll();
  dropIndex();
}

// Chooses the vertex kind from the values and fills in only the fields that kind has. The kind
// decides whether bulge and widths may be read, so a change that could alter it needs a new node,
// as in rebuildVertex. A negative width is stored as 0: widths -1 and 2 give a wide vertex with 0
// and 2. The caller still has to set z and the link to the next vertex.
PolylineVertex* KcDbPolylineImp::makeNode(double x, double y, double bulge, double startWidth, double endWidth) {
  auto* node = new PolylineVertex;
  const bool curved = !KvT::IsEqual(bulge, 0.0, KvBase::kDblEpsilon);
  const bool wide = startWidth > kWidthThreshold || endWidth > kWidthThreshold;
  node->kind = curved ? (wide ? kVertexBulgeWidths : kVertexBulge) : (wide ? kVertexWidths : kVertexPlain);
  node->x = x;
  node->y = y;
  if (wide) {
    node->startWidth = startWidth > 0.0 ? startWidth : 0.0;
    node->endWidth = endWidth > 0.0 ? endWidth : 0.0;
  }
  if (curved) {
    node->bulge = bulge;
  }
  return node;
}

// The vertex owns its holder, so a caller that wants to keep the extended data must move the
// holder out and null it here first.
void KcDbPolylineImp::freeNode(PolylineVertex* node) {
  if (node) {
    delete node->holder;
    delete node;
  }
}

// The member-wise copy would share the holder and the link with the source, so both are cleared at
// once. The holder is then rebuilt as an entity of its own, since each node deletes the one it
// has.
PolylineVertex* KcDbPolylineImp::copyNode(const PolylineVertex* node) {
  auto* copy = new PolylineVertex(*node);
  copy->next = nullptr;
  copy->holder = nullptr;
  if (node->holder) {
    copy->holder = new KcDbEntity;
    copy->holder->GetEntityImp()->copyFrom(*node->holder->GetEntityImp());
  }
  return copy;
}

// Constant time while the index exists, otherwise a walk through the list. This relies on the
// index matching the list, so every change of the nodes must also update it.
unsigned int KcDbPolylineImp::count() const {
  if (m_pIndex) {
    return static_cast<unsigned int>(m_pIndex->size());
  }
  unsigned int n = 0;
  for (const PolylineVertex* v = m_head; v; v = v->next) {
    ++n;
  }
  return n;
}

// Returns null for an index past the end, which callers use as their range test. Without the index
// each call walks from the head, so a loop over all vertices by number takes quadratic time unless
// beginBuffer was called.
PolylineVertex* KcDbPolylineImp::vertexAt(unsigned int index) const {
  if (m_pIndex) {
    return index < m_pIndex->size() ? (*m_pIndex)[index] : nullptr;
  }
  PolylineVertex* v = m_head;
  for (unsigned int i = 0; v && i < index; ++i) {
    v = v->next;
  }
  return v;
}

// The vertex at which the segment starting at v ends. With vertices A, B, C, the segment from C
// ends at A when closed and does not exist when open. A lone vertex has no segment even when
// closed.
PolylineVertex* KcDbPolylineImp::segmentEnd(const PolylineVertex* v) const {
  if (v->next) {
    return v->next;
  }
  return m_closed && v != m_head ? m_head : nullptr;
}

namespace {

//! The width rule of appending: exactly -1 stands for a positive constant width.
double appendedWidth(double width, double constant) { return width == -1.0 && constant > 0.0 ? constant : width; }

}  // namespace

// Puts the new vertex in front of the one now at index; an index equal to the count puts it last.
// With three vertices, 3 is accepted and 4 is refused. The place is found before the node is made,
// so a refusal changes nothing and leaks nothing.
bool KcDbPolylineImp::insertVertex(unsigned int index, double x, double y, double z, double bulge, double startWidth,
                                   double endWidth) {
  PolylineVertex* before = nullptr;
  if (index > 0) {
    before = m_head;
    for (unsigned int i = 1; before && i < index; ++i) {
      before = before->next;
    }
    if (!before) {
      return false;
    }
  }
  PolylineVertex* node =
      makeNode(x, y, bulge, appendedWidth(startWidth, m_constantWidth), appendedWidth(endWidth, m_constantWidth));
  node->z = z;
  if (!before) {
    node->next = m_head;
    m_head = node;
    if (!m_tail) {
      m_tail = node;
    }
  } else {
    node->next = before->next;
    before->next = node;
    // Inserting behind the last vertex must move the tail too, or the next append would hook on
    // here and cut this vertex out of the list.
    if (before == m_tail) {
      m_tail = node;
    }
  }
  refreshIndex();
  return true;
}

// Needs no walk, thanks to the tail pointer, and extends the index by one entry where the other
// edits rebuild it. This keeps building a long polyline linear.
void KcDbPolylineImp::appendVertex(double x, double y, double z, double bulge, double startWidth, double endWidth) {
  PolylineVertex* node =
      makeNode(x, y, bulge, appendedWidth(startWidth, m_constantWidth), appendedWidth(endWidth, m_constantWidth));
  node->z = z;
  if (m_tail) {
    m_tail->next = node;
  } else {
    m_head = node;
  }
  m_tail = node;
  if (m_pIndex) {
    m_pIndex->push_back(node);
  }
}

bool KcDbPolylineImp::removeVertex(unsigned int index) {
  PolylineVertex* prev = nullptr;
  PolylineVertex* v = m_head;
  for (unsigned int i = 0; v && i < index; ++i) {
    prev = v;
    v = v->next;
  }
  if (!v) {
    return false;
  }
  (prev ? prev->next : m_head) = v->next;
  // When the only vertex goes, prev is null, so the tail becomes null along with the head, which
  // is what appendVertex expects of an empty list.
  if (v == m_tail) {
    m_tail = prev;
  }
  freeNode(v);
  refreshIndex();
  return true;
}

// Replaces the node at index by a new one, because its kind may change with the bulge and widths.
// Pointers to the old node are invalid afterwards. The widths are taken as given: the -1 rule of
// appending does not apply, and a negative width becomes 0.
bool KcDbPolylineImp::rebuildVertex(unsigned int index, double bulge, double startWidth, double endWidth) {
  PolylineVertex* prev = nullptr;
  PolylineVertex* v = m_head;
  for (unsigned int i = 0; v && i < index; ++i) {
    prev = v;
    v = v->next;
  }
  if (!v) {
    return false;
  }
  PolylineVertex* node = makeNode(v->x, v->y, bulge, startWidth, endWidth);
  // The vertex stays the same vertex: its z and its extended data go with it.
  node->z = v->z;
  node->holder = v->holder;
  // Cleared so that freeNode does not delete the holder that the new node has just taken over.
  v->holder = nullptr;
  node->next = v->next;
  (prev ? prev->next : m_head) = node;
  if (v == m_tail) {
    m_tail = node;
  }
  freeNode(v);
  refreshIndex();
  return true;
}

// Leaves an empty list that can be filled again. An existing index is emptied but kept, so
// buffering stays on and later appends go into it.
void KcDbPolylineImp::freeAll() {
  for (PolylineVertex* v = m_head; v;) {
    PolylineVertex* next = v->next;
    freeNode(v);
    v = next;
  }
  m_head = m_tail = nullptr;
  refreshIndex();
}

// Gives all vertices the width w, or takes their widths away when w is not positive, and remembers
// w for vertices appended or inserted later with width -1. A whole new list is built beside the
// old one, since adding or removing widths changes the kind of a vertex. The old nodes are freed
// after the new list is complete, so vertex pointers held from before are invalid.
void KcDbPolylineImp::setConstantWidth(double w) {
  m_constantWidth = w;
  PolylineVertex* newHead = nullptr;
  PolylineVertex* newTail = nullptr;
  for (PolylineVertex* v = m_head; v; v = v->next) {
    PolylineVertex* node = nullptr;
    if (w > 0.0) {
      if (v->hasWidths()) {
        node = copyNode(v);
        node->startWidth = node->endWidth = w;
      } else {
        node = makeNode(v->x, v->y, v->bulgeOrZero(), w, w);
      }
    } else if (v->hasWidths()) {
      node = makeNode(v->x, v->y, v->bulgeOrZero(), 0.0, 0.0);
    } else {
      node = copyNode(v);
    }
    // Nodes from makeNode have no holder and take the old one. Nodes from copyNode already have
    // their own copy, and the original is freed with the old node.
    if (!node->holder && v->holder) {
      node->holder = v->holder;  // a rebuilt vertex keeps its extended data
      v->holder = nullptr;
    }
    node->z = v->z;
    node->next = nullptr;
    (newTail ? newTail->next : newHead) = node;
    newTail = node;
  }
  for (PolylineVertex* v = m_head; v;) {
    PolylineVertex* next = v->next;
    freeNode(v);
    v = next;
  }
  m_head = newHead;
  m_tail = newTail;
  // The index still points at the freed nodes until this call.
  refreshIndex();
}

// Does nothing for an empty polyline, so buffering has to begin after the first vertex is there.
void KcDbPolylineImp::buildIndex() {
  if (m_pIndex || !m_head) {
    return;
  }
  m_pIndex = new std::vector<PolylineVertex*>;
  for (PolylineVertex* v = m_head; v; v = v->next) {
    m_pIndex->push_back(v);
  }
}

void KcDbPolylineImp::dropIndex() {
  delete m_pIndex;
  m_pIndex = nullptr;
}

// Refills an existing index from the list and never creates one. Each edit that adds, removes or
// replaces nodes ends with it, except appendVertex, which adds its entry itself.
void KcDbPolylineImp::refreshIndex() {
  if (!m_pIndex) {
    return;
  }
  m_pIndex->clear();
  for (PolylineVertex* v = m_head; v; v = v->next) {
    m_pIndex->push_back(v);
  }
}

// ---------------------------------------------------------------------------------------------
// KcDbPolyline.

KCRX_DEFINE_MEMBERS(KcDbPolyline, KcDbCurve, KcRxFamily::create<KcDbPolyline>)

KcDbPolyline::KcDbPolyline(PolylineType type) : m_pImp(new KcDbPolylineImp(this)) { m_pImp->m_type = type; }

// Makes count placeholder vertices at the origin, to be moved with setPointAt. The width -1 stands
// for the constant width if that is positive; otherwise it ends as no width.
KcDbPolyline::KcDbPolyline(unsigned int count) : m_pImp(new KcDbPolylineImp(this)) {
  for (unsigned int i = 0; i < count; ++i) {
    m_pImp->appendVertex(0.0, 0.0, 0.0, 0.0, -1.0, -1.0);
  }
}

KcDbPolyline::~KcDbPolyline() { delete m_pImp; }

void KcDbPolyline::writeCheckNoUndo() { GetImp()->writeCheck(KvWrite::kGraphics); }

unsigned int KcDbPolyline::numVerts() const {
  readCheck();
  return m_pImp->count();
}

Kcad::ErrorStatus KcDbPolyline::getPointAt(unsigned int index, KcGePoint2d& point) const {
  readCheck();
  const PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  point.set(v->x, v->y);
  return Kcad::eOk;
}

// Gives the z stored in the vertex; the polyline's elevation is a separate value and is not added.
Kcad::ErrorStatus KcDbPolyline::getPointAt(unsigned int index, KcGePoint3d& point) const {
  readCheck();
  const PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  point.set(v->x, v->y, v->z);
  return Kcad::eOk;
}

// Leaves the vertex's z alone, as well as its bulge and widths, so an arc beside it keeps its
// angle and changes its radius with the chord.
Kcad::ErrorStatus KcDbPolyline::setPointAt(unsigned int index, const KcGePoint2d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  v->x = point.x;
  v->y = point.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolyline::setPointAt(unsigned int index, const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  v->x = point.x;
  v->y = point.y;
  v->z = point.z;
  return Kcad::eOk;
}

void KcDbPolyline::setPointZ(double z) {
  writeCheck(KvWrite::kUndoRedraw);
  for (PolylineVertex* v = m_pImp->m_head; v; v = v->next) {
    v->z = z;
  }
}

Kcad::ErrorStatus KcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  readCheck();
  const PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  bulge = v->bulgeOrZero();
  return Kcad::eOk;
}

// A vertex without stored widths reports 0 and 0, not the constant width.
Kcad::ErrorStatus KcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  readCheck();
  const PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  startWidth = v->hasWidths() ? v->startWidth : 0.0;
  endWidth = v->hasWidths() ? v->endWidth : 0.0;
  return Kcad::eOk;
}

// The widths are read out first and handed on, because rebuildVertex makes a new node from the
// values it is given. After that call v points to freed memory.
Kcad::ErrorStatus KcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  writeCheck(KvWrite::kUndoRedraw);
  const PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  const double ws = v->hasWidths() ? v->startWidth : 0.0;
  const double we = v->hasWidths() ? v->endWidth : 0.0;
  return m_pImp->rebuildVertex(index, bulge, ws, we) ? Kcad::eOk : Kcad::eInvalidIndex;
}

// Here -1 does not stand for the constant width but ends as 0. If neither width is above the
// threshold, the vertex loses its widths altogether. The polyline's constant width is not touched.
Kcad::ErrorStatus KcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  writeCheck(KvWrite::kUndoRedraw);
  const PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  return m_pImp->rebuildVertex(index, v->bulgeOrZero(), startWidth, endWidth) ? Kcad::eOk : Kcad::eInvalidIndex;
}

// The vertex gets z 0, whatever the elevation or the z of its neighbours.
Kcad::ErrorStatus KcDbPolyline::addVertexAt(unsigned int index, const KcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth) {
  return addVertexAt(index, KcGePoint3d(point.x, point.y, 0.0), bulge, startWidth, endWidth);
}

Kcad::ErrorStatus KcDbPolyline::addVertexAt(unsigned int index, const KcGePoint3d& point, double bulge,
                                            double startWidth, double endWidth) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pImp->insertVertex(index, point.x, point.y, point.z, bulge, startWidth, endWidth) ? Kcad::eOk
                                                                                             : Kcad::eInvalidIndex;
}

Kcad::ErrorStatus KcDbPolyline::addVertexAt(const KcGePoint2d& point, double bulge, double startWidth,
                                            double endWidth) {
  return addVertexAt(KcGePoint3d(point.x, point.y, 0.0), bulge, startWidth, endWidth);
}

Kcad::ErrorStatus KcDbPolyline::addVertexAt(const KcGePoint3d& point, double bulge, double startWidth,
                                            double endWidth) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->appendVertex(point.x, point.y, point.z, bulge, startWidth, endWidth);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolyline::removeVertexAt(unsigned int index) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pImp->removeVertex(index) ? Kcad::eOk : Kcad::eInvalidIndex;
}

// The first argument is not consulted. Closed flag, type, elevation, thickness and constant width
// stay as they are, so the new vertices take the constant width if it is positive.
void KcDbPolyline::reset(bool, unsigned int count) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->freeAll();
  for (unsigned int i = 0; i < count; ++i) {
    m_pImp->appendVertex(0.0, 0.0, 0.0, 0.0, -1.0, -1.0);
  }
}

// Appends one entry per vertex to each of the four arrays without clearing them, so they stay
// parallel only if they had equal lengths before the call.
bool KcDbPolyline::getAllData(std::vector<KcGePoint3d>& points, std::vector<double>& bulges,
                              std::vector<double>& startWidths, std::vector<double>& endWidths) const {
  for (const PolylineVertex* v = m_pImp->m_head; v; v = v->next) {
    points.emplace_back(v->x, v->y, v->z);
    bulges.push_back(v->bulgeOrZero());
    startWidths.push_back(v->hasWidths() ? v->startWidth : 0.0);
    endWidths.push_back(v->hasWidths() ? v->endWidth : 0.0);
  }
  return true;
}

void KcDbPolyline::setClosed(bool closed) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_closed = closed;
}

bool KcDbPolyline::isClosed() const {
  readCheck();
  return m_pImp->m_closed;
}

void KcDbPolyline::setPlinegen(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_plinegen = on;
}

bool KcDbPolyline::hasPlinegen() const {
  readCheck();
  return m_pImp->m_plinegen;
}

void KcDbPolyline::setElevation(double elevation) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_elevation = elevation;
}

double KcDbPolyline::elevation() const {
  readCheck();
  return m_pImp->m_elevation;
}

void KcDbPolyline::setThickness(double thickness) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_thickness = thickness;
}

double KcDbPolyline::thickness() const {
  readCheck();
  return m_pImp->m_thickness;
}

Kcad::ErrorStatus KcDbPolyline::setConstantWidth(double width) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->setConstantWidth(width);
  return Kcad::eOk;
}

// Returns the value last set, or scaled by sclaeWidth. It is not compared with the vertices, which
// may have been given other widths since.
Kcad::ErrorStatus KcDbPolyline::getConstantWidth(double& width) const {
  readCheck();
  width = m_pImp->m_constantWidth;
  return Kcad::eOk;
}

// Multiplies the constant width and the stored widths in place. Nodes keep their kind, so a vertex
// still has widths when scaling takes them below the threshold. The lower limit also refuses zero
// and negative factors, before any width is changed.
Kcad::ErrorStatus KcDbPolyline::sclaeWidth(double factor) {
  writeCheck(KvWrite::kUndoRedraw);
  if (factor < kLeastFactor) {
    return Kcad::eInvalidInput;
  }
  m_pImp->m_constantWidth *= factor;
  for (PolylineVertex* v = m_pImp->m_head; v; v = v->next) {
    if (v->hasWidths()) {
      v->startWidth *= factor;
      v->endWidth *= factor;
    }
  }
  return Kcad::eOk;
}

void KcDbPolyline::setType(PolylineType type) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_type = type;
}

KcDbPolyline::PolylineType KcDbPolyline::getType() const {
  readCheck();
  return static_cast<PolylineType>(m_pImp->m_type);
}

// Tells what starts at the vertex. With four vertices, index 3 is a point when open, while closed
// it is the segment back to vertex 0, shaped by the bulge of vertex 3. Index 4 is empty. A single
// vertex is a point even when closed.
KcDbPolyline::SegType KcDbPolyline::segType(unsigned int index) const {
  readCheck();
  const unsigned int n = m_pImp->count();
  if (n == 0) {
    return kEmpty;
  }
  if (n == 1) {
    return index == 0 ? kPoint : kEmpty;
  }
  if (index >= n - 1) {
    if (index + 1 != n) {
      return kEmpty;
    }
    if (!m_pImp->m_closed) {
      return kPoint;
    }
  }
  const PolylineVertex* v = m_pImp->vertexAt(index);
  return KvT::IsZero(v->bulgeOrZero(), KvBase::kDblEpsilon) ? kLine : kArc;
}

// The segType test does the index check as well: a line or arc is reported only where a second
// vertex exists, so v and e cannot be null below. getArcSegAt relies on the same.
Kcad::ErrorStatus KcDbPolyline::getLineSegAt(unsigned int index, KcGeLineSeg2d& line) const {
  if (segType(index) != kLine) {
    return Kcad::eInvalidInput;
  }
  const PolylineVertex* v = m_pImp->vertexAt(index);
  const PolylineVertex* e = m_pImp->segmentEnd(v);
  line.set(KcGePoint2d(v->x, v->y), KcGePoint2d(e->x, e->y));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolyline::getArcSegAt(unsigned int index, KcGeCircArc2d& arc) const {
  if (segType(index) != kArc) {
    return Kcad::eInvalidInput;
  }
  const PolylineVertex* v = m_pImp->vertexAt(index);
  const PolylineVertex* e = m_pImp->segmentEnd(v);
  // The bulge can be read directly because segType reports an arc only for a vertex whose bulge is
  // not zero.
  arc = KcGeCircArc2d(KcGePoint2d(v->x, v->y), KcGePoint2d(e->x, e->y), v->bulge, false);
  return Kcad::eOk;
}

// From here to endBuffer, access by index takes constant time, at the cost of rebuilding the index
// on each insertion, removal or replacement. Calling it twice is harmless, as an existing index is
// kept; one endBuffer ends it.
void KcDbPolyline::beginBuffer() { m_pImp->buildIndex(); }

void KcDbPolyline::endBuffer() { m_pImp->dropIndex(); }

// Refused for a polyline of type 0; xDataAt likewise gives nothing for that type. The data sits on
// a plain KcDbEntity owned by the vertex, made the first time it is needed, so vertices without
// extended data carry just a null pointer.
Kcad::ErrorStatus KcDbPolyline::setXDataAt(unsigned int index, const resbuf* chain) {
  writeCheck(KvWrite::kUndoRedraw);
  if (m_pImp->m_type == 0) {
    return Kcad::eInvalidInput;
  }
  PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v) {
    return Kcad::eInvalidIndex;
  }
  if (!v->holder) {
    v->holder = new KcDbEntity;
  }
  return v->holder->GetEntityImp()->setXData(chain);
}

// The chain belongs to the caller, to be released with Kv::kcutRelRb as copyXDataTo does with its
// own.
resbuf* KcDbPolyline::xDataAt(unsigned int index, const XCHAR* application) const {
  readCheck();
  if (m_pImp->m_type == 0) {
    return nullptr;
  }
  const PolylineVertex* v = m_pImp->vertexAt(index);
  if (!v || !v->holder) {
    return nullptr;
  }
  return v->holder->GetEntityImp()->xData(application);
}

// Marks the polyline with extended data under kDisplayApp: 1001 introduces the application name,
// 1070 a 16-bit integer, here 1, and the closing 0 ends the argument list.
bool KcDbPolyline::setCreateContinuousLine() {
  resbuf* chain = Kv::kcutBuildList(1001, kDisplayApp, 1070, 1, 0);
  setXData(chain);
  Kv::kcutRelRb(chain);
  return true;
}

bool KcDbPolyline::IsCreateCountLine() const {
  // Read in place: every drawing of a polyline asks, and most polylines carry no extended data.
  const resbuf* second = GetEntityImp()->firstXDataItem(kDisplayApp);
  // True for an integer item with a value other than 0, which is what setCreateContinuousLine
  // writes. No data, another item type or a 0 counts as not marked.
  return second && second->restype == 1070 && second->resval.rint != 0;
}

// The box of the centre line in x and y, with z 0; widths, vertex z, elevation and thickness do
// not enter. The four numbers are cached on the Imp, while the flag that says they hold is on the
// object's own Imp. Fewer than two vertices give eInvalidInput and leave the cache alone.
Kcad::ErrorStatus KcDbPolyline::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcDbObjectImp* own = GetImp();
  if (own->extentsCached()) {
    extents.set(KcGePoint3d(m_pImp->m_extents[0], m_pImp->m_extents[1], 0.0),
                KcGePoint3d(m_pImp->m_extents[2], m_pImp->m_extents[3], 0.0));
    return Kcad::eOk;
  }
  const PolylineVertex* head = m_pImp->m_head;
  if (!head || !head->next) {
    return Kcad::eInvalidInput;
  }
  KcDbExtents box(KcGePoint3d(head->x, head->y, 0.0), KcGePoint3d(head->x, head->y, 0.0));
  for (const PolylineVertex* v = head; v; v = v->next) {
    const PolylineVertex* e = m_pImp->segmentEnd(v);
    if (!e) {
      break;
    }
    // A straight segment adds just its end, since its start is in the box already, as the head or
    // as the end of the segment before.
    if (!v->hasBulge()) {
      box.addPoint(KcGePoint3d(e->x, e->y, 0.0));
    } else if (!(KvT::IsEqual(v->x, e->x, KvBase::kDblEpsilon) && KvT::IsEqual(v->y, e->y, KvBase::kDblEpsilon))) {
      // An arc can reach beyond its ends, so its own block is added. From (0,0) to (2,0) with
      // bulge 1 it is a half circle reaching 1 unit off the chord, which the two ends alone would
      // miss. Arcs whose ends coincide are passed over, as they define no circle.
      const KcGeCircArc2d arc(KcGePoint2d(v->x, v->y), KcGePoint2d(e->x, e->y), v->bulge, false);
      KcGePoint2d lo, hi;
      arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
      box.addPoint(KcGePoint3d(lo.x, lo.y, 0.0));
      box.addPoint(KcGePoint3d(hi.x, hi.y, 0.0));
    }
  }
  extents = box;
  m_pImp->m_extents[0] = box.minPoint().x;
  m_pImp->m_extents[1] = box.minPoint().y;
  m_pImp->m_extents[2] = box.maxPoint().x;
  m_pImp->m_extents[3] = box.maxPoint().y;
  // Set last, once the four numbers are in place, because the next call returns them without
  // looking at the vertices.
  own->setExtentsCached(true);
  return Kcad::eOk;
}

// Appends the grips in drawing order: for A, B, C with an arc from A to B they are A, the arc's
// point, B, C. Fewer than two vertices give no grips but still eOk. The two index arrays are not
// filled.
Kcad::ErrorStatus KcDbPolyline::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  const PolylineVertex* head = m_pImp->m_head;
  if (!head || !head->next) {
    return Kcad::eOk;
  }
  points.append(KcGePoint3d(head->x, head->y, head->z));
  for (const PolylineVertex* a = head; a->next; a = a->next) {
    const PolylineVertex* b = a->next;
    if (a->hasBulge()) {
      const KcGePoint2d m = KvT::GetAtArcCenPt(KcGePoint2d(a->x, a->y), KcGePoint2d(b->x, b->y), a->bulge);
      points.append(KcGePoint3d(m.x, m.y, a->z));
    }
    points.append(KcGePoint3d(b->x, b->y, b->z));
  }
  return Kcad::eOk;
}

// Gives this polyline's extended data to the curves from position first onward, so curves that
// were in the caller's array before the call keep their own.
void KcDbPolyline::copyXDataTo(KcArray<void*>& curves, int first) const {
  resbuf* xdata = GetEntityImp()->xData(nullptr);
  if (!xdata) {
    return;
  }
  for (int i = first; i < curves.length(); ++i) {
    static_cast<KcDbEntity*>(static_cast<KcDbCurve*>(curves[i]))->GetEntityImp()->setXData(xdata);
  }
  Kv::kcutRelRb(xdata);
}

namespace {

// The array holds untyped pointers, so each entry must have been stored as a KcDbCurve. Emptying
// the array afterwards leaves no pointer to a deleted curve.
void deleteCurves(KcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) {
    delete static_cast<KcDbCurve*>(curves[i]);
  }
  curves.removeAll();
}

// Hands the curves over: emptying the source means that a later deleteCurves on it cannot delete
// what the target now owns.
void appendAll(KcArray<void*>& from, KcArray<void*>& to) {
  for (int i = 0; i < from.length(); ++i) {
    to.append(from[i]);
  }
  from.removeAll();
}

//! The vector from C to the nearest result's closest point to pt; false when no result gives one.
bool nearestResult(const KcArray<void*>& curves, const KcGePoint3d& pt, const KcGePoint3d& c, KcGeVector3d& out) {
  std::multimap<double, KcGeVector3d> byDistance;
  for (int i = 0; i < curves.length(); ++i) {
    KcGePoint3d ci;
    // Curves that cannot give a closest point are left out of the comparison.
    if (static_cast<const KcDbCurve*>(curves[i])->getClosestPointTo(pt, ci, false) == Kcad::eOk) {
      byDistance.emplace(pt.distanceTo(ci), ci - c);
    }
  }
  if (byDistance.empty()) {
    return false;
  }
  // The map is ordered by distance, so its first entry is the nearest; among equal distances it is
  // the curve that came first.
  out = byDistance.begin()->second;
  return true;
}

}  // namespace

// Offsets with the first flag false, then checks that the result lies on pt's side, and tries the
// flag true if it does not. If the first attempt fails outright, the second is accepted only when
// its side can be confirmed. Results are collected in scratch so that curves from a rejected
// attempt never reach the caller.
Kcad::ErrorStatus KcDbPolyline::getOffsetCurvesExImp(double dist, KcArray<void*>& out, KcGePoint3d pt) const {
  readCheck();
  KcArray<void*> scratch;
  if (m_pImp->getOffsetCurvesEx(false, scratch, false, dist, pt) == Kcad::eOk) {
    KcGePoint3d c;
    KcGeVector3d nearest;
    // When the side cannot be determined, the result of the first attempt is accepted as it is.
    if (getClosestPointTo(pt, c, false) != Kcad::eOk || !nearestResult(scratch, pt, c, nearest)) {
      appendAll(scratch, out);
      return Kcad::eOk;
    }
    // For a line along the x axis and pt (5,3), c is (5,0). A result at y = -1 gives the vector
    // (0,-1), whose product with (0,3) is -3, so the other side is tried. A result at y = 1 gives
    // 3 and is kept. With pt on the polyline the product is 0 and the first attempt stands.
    if (nearest.dotProduct(pt - c) < 0.0) {
      deleteCurves(scratch);
      return m_pImp->getOffsetCurvesEx(true, out, false, dist, pt);
    }
    appendAll(scratch, out);
    return Kcad::eOk;
  }
  deleteCurves(scratch);
  if (m_pImp->getOffsetCurvesEx(true, scratch, false, dist, pt) != Kcad::eOk) {
    deleteCurves(scratch);
    return Kcad::eInvalidInput;
  }
  KcGePoint3d c;
  KcGeVector3d nearest;
  if (getClosestPointTo(pt, c, false) != Kcad::eOk || !nearestResult(scratch, pt, c, nearest) ||
      nearest.dotProduct(pt - c) < 0.0) {
    deleteCurves(scratch);
    return Kcad::eInvalidInput;
  }
  appendAll(scratch, out);
  return Kcad::eOk;
}

// Runs the side-choosing offset, then drops tiny polyline pieces when there is more than one
// result. On failure nothing is added to out. Curves added to out belong to the caller.
Kcad::ErrorStatus KcDbPolyline::getOffsetCurvesEx(double dist, KcArray<void*>& out, KcGePoint3d pt) const {
  KcArray<void*> scratch;
  const Kcad::ErrorStatus status = getOffsetCurvesExImp(dist, scratch, pt);
  if (status != Kcad::eOk) {
    deleteCurves(scratch);
    return status;
  }
  if (scratch.length() <= 1) {
    appendAll(scratch, out);
    return Kcad::eOk;
  }
  double tol = 0.001;
  KcDbExtents ext;
  if (getGeomExtents(ext) == Kcad::eOk) {
    // The limit grows with the drawing size: a diagonal of 1000 gives 2. The fixed 0.001 serves
    // when the extents cannot be computed.
    tol = ext.minPoint().distanceTo(ext.maxPoint()) / 500;
  }
  const int before = out.length();
  for (int i = 0; i < scratch.length(); ++i) {
    auto* curve = static_cast<KcDbCurve*>(scratch[i]);
    // If all the others were dropped, the last piece is kept whatever its size, so a successful
    // offset never ends up empty.
    if (i == scratch.length() - 1 && out.length() == before) {
      out.append(curve);
      break;
    }
    // The size test reads polyline vertices, so any other kind of curve is kept untested.
    if (curve->isA() != KcDbPolyline::desc()) {
      out.append(curve);
      continue;
    }
    auto* piece = static_cast<KcDbPolyline*>(curve);
    const PolylineVertex* first = piece->m_pImp->m_head;
    bool keep = false;
    if (first && first->next) {
      const KcGePoint3d p0(first->x, first->y, first->z);
      for (const PolylineVertex* v = first->next; v && !keep; v = v->next) {
        // A piece stays as soon as one vertex is farther than tol from its first. With tol 2, a
        // piece whose vertices all lie within 1.5 of the start is deleted.
        keep = p0.distanceTo(KcGePoint3d(v->x, v->y, v->z)) > tol;
      }
    }
    if (keep) {
      out.append(curve);
    } else {
      delete curve;
    }
  }
  // Every pointer has by now gone to out or been deleted, so the array is just emptied.
  scratch.removeAll();
  return out.length() == before ? Kcad::eInvalidInput : Kcad::eOk;
}

// Pieces are appended to curves, and the position noted beforehand limits the extended data to the
// new ones. The data is copied before the status is returned, so pieces delivered along with an
// error get it too.
Kcad::ErrorStatus KcDbPolyline::getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const {
  readCheck();
  const int first = curves.length();
  const Kcad::ErrorStatus status = m_pImp->getSplitCurvesAtPoints(points, curves, false);
  copyXDataTo(curves, first);
  return status;
}

Kcad::ErrorStatus KcDbPolyline::getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const {
  readCheck();
  const int first = curves.length();
  const Kcad::ErrorStatus status = m_pImp->getSplitCurvesAtParams(curves, params, false);
  copyXDataTo(curves, first);
  return status;
}

Kcad::ErrorStatus KcDbPolyline::explode(KcArray<void*>& entities) const {
  readCheck();
  return m_pImp->explode(entities);
}

Kcad::ErrorStatus KcDbPolyline::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pImp->mirror(p1, p2);
}

namespace Kv {

// Calls the polyline's own algorithm with its third argument true, where the class methods pass
// false. This path skips the choice of side and the removal of tiny pieces in
// KcDbPolyline::getOffsetCurvesEx.
Kcad::ErrorStatus getOffsetCurvesExSupportZValue(const KcDbCurve* curve, double dist, KcArray<void*>& curves,
                                                 KcGePoint3d sidePoint) {
  if (!curve) {
    return Kcad::eInvalidInput;
  }
  // An exact class test: an object of a class derived from KcDbPolyline takes the general virtual
  // call below.
  if (curve->isA() == KcDbPolyline::desc()) {
    return static_cast<const KcDbPolyline*>(curve)->imp()->getOffsetCurvesEx(false, curves, true, dist, sidePoint);
  }
  return curve->getOffsetCurvesEx(dist, curves, sidePoint);
}

// For a polyline the pieces come straight from its Imp, so the copyXDataTo step of
// KcDbPolyline::getSplitCurves is not run on them. The overload for points below behaves alike.
Kcad::ErrorStatus getSplitCurvesSupportZValue(const KcDbCurve* curve, const KcArray<double>& params,
                                              KcArray<void*>& curves) {
  if (!curve) {
    return Kcad::eInvalidInput;
  }
  if (curve->isA() == KcDbPolyline::desc()) {
    return static_cast<const KcDbPolyline*>(curve)->imp()->getSplitCurvesAtParams(curves, params, true);
  }
  return curve->getSplitCurves(params, curves);
}

Kcad::ErrorStatus getSplitCurvesSupportZValue(const KcDbCurve* curve, const KcArray<KcGePoint3d>& points,
                                              KcArray<void*>& curves) {
  if (!curve) {
    return Kcad::eInvalidInput;
  }
  if (curve->isA() == KcDbPolyline::desc()) {
    return static_cast<const KcDbPolyline*>(curve)->imp()->getSplitCurvesAtPoints(points, curves, true);
  }
  return curve->getSplitCurves(points, curves);
}

}  // namespace Kv
