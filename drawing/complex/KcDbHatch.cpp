// KcDbHatch: properties, loops and pattern lines.
#include "drawing/complex/KcDbHatch.h"

#include "drawing/complex/KcDbHatchImp.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvCurvesComposite.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/runtime/ArxData.h"

#include "base/KvDebug.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "kernel/core/KvGeometryTools.h"

#include <cstdlib>

namespace {

//! Ends of boundary curves this close join into one polyline.
constexpr double kJoinGap = 1e-5;

// These two switches are plain globals, read and set through the Kv functions at the end. One
// value serves all hatches in the process, and no hatch keeps a copy of it.
bool g_fillInSelect = false;
bool g_solidReplacesWrongPattern = true;

//! The debug message of the gradient operations the hatch does not support.
void reportGradientUnsupported(int line) {
  // The caller passes its own __LINE__, so the message points at the refused method instead of at
  // this helper.
  KvDebug& debug = Kv::BugObj();
  debug.OutInfoBegin(u"File:%s,Line:%d", u"KcDbHatchImp", line);
  debug.OutInfoEndNoFormat(u"hatch\u8fd8\u4e0d\u652f\u6301\u6e10\u53d8\u8272\u586b\u5145");
}

// The edge types are 1 for a line segment, 2 for a circular arc, 3 for an elliptical arc and 4 for
// a NURBS curve. HatchLoop::copyEdge and HatchLoop::deleteEdge switch on the same numbers, so a
// new type has to be added in all three places; a type accepted here but unknown to deleteEdge
// would leak its edges.
bool validEdgeType(int type) { return type >= 1 && type <= 4; }

//! The bulge list fitted to `count` vertices: a copy when the lengths agree, else the entries that
//! exist and 0 beyond.
KcArray<double> fittedBulges(const KcArray<double>& bulges, int count) {
  KcArray<double> out;
  out.setLogicalLength(count);
  for (int i = 0; i < count; ++i) {
    // For 3 vertices and the bulges {0.5} this gives {0.5, 0, 0}; for 2 vertices and {0.1, 0.2,
    // 0.3} the third bulge is dropped. The rest of the class can therefore index bulges by vertex
    // number.
    out[i] = i < bulges.length() ? bulges[i] : 0.0;
  }
  return out;
}

std::unique_ptr<HatchLoop> polylineLoop(long loopType, const KcArray<KcGePoint2d>& vertices,
                                        const KcArray<double>& bulges) {
  auto loop = std::make_unique<HatchLoop>();
  loop->kind = 1;
  // The polyline bit is set whatever the caller passed, so the flags that loopTypeAt reports agree
  // with kind 1.
  loop->flags = static_cast<std::int32_t>(loopType | KcDbHatch::kPolyline);
  loop->vertices = vertices;
  loop->bulges = fittedBulges(bulges, vertices.length());
  return loop;
}

//! Null when the input is refused (empty, lengths differ, an unknown edge type).
std::unique_ptr<HatchLoop> edgeLoop(long loopType, const KcArray<void*>& edges, const KcArray<int>& types) {
  // Everything is checked before a loop is created, because a loop that holds edge pointers
  // deletes them in its destructor. A null return thus leaves all edges with the caller, even if
  // only the last one was refused.
  if (edges.isEmpty() || edges.length() != types.length()) {
    return nullptr;
  }
  for (int i = 0; i < types.length(); ++i) {
    if (!validEdgeType(types[i]) || !edges[i]) {
      return nullptr;
    }
  }
  auto loop = std::make_unique<HatchLoop>();
  loop->kind = 2;
  // The mirror of polylineLoop: the polyline bit is cleared so that the flags agree with kind 2.
  loop->flags = static_cast<std::int32_t>(loopType & ~static_cast<long>(KcDbHatch::kPolyline));
  // Only the pointers are taken over; the curves are not cloned. From here on the loop owns the
  // edges, and whoever discards it without wanting them deleted must empty both arrays first, as
  // setLoopAt does.
  loop->edges = edges;
  loop->edgeTypes = types;
  return loop;
}

}  // namespace

// --- HatchLoop.

HatchLoop::~HatchLoop() {
  // Only edge loops own heap objects; the vertices and bulges of a polyline loop free themselves.
  // The bound on both lengths keeps the index valid in each array.
  if (kind == 2) {
    for (int i = 0; i < edges.length() && i < edgeTypes.length(); ++i) {
      deleteEdge(edges[i], edgeTypes[i]);
    }
  }
}

// A void pointer says nothing about the curve behind it, so `type` must be the one stored beside
// the edge; a wrong type would read the object as another class. The copy is independent and
// belongs to the caller, who frees it through deleteEdge with the same type. An unknown type gives
// null.
void* HatchLoop::copyEdge(const void* edge, int type) {
  switch (type) {
    case 1:
      return new KcGeLineSeg2d(*static_cast<const KcGeLineSeg2d*>(edge));
    case 2:
      return new KcGeCircArc2d(*static_cast<const KcGeCircArc2d*>(edge));
    case 3:
      return new KcGeEllipArc2d(*static_cast<const KcGeEllipArc2d*>(edge));
    case 4:
      return new KcGeNurbCurve2d(*static_cast<const KcGeNurbCurve2d*>(edge));
    default:
      return nullptr;
  }
}

// The cast back to the real class is required: deleting through a void pointer is undefined and
// would run no destructor.
void HatchLoop::deleteEdge(void* edge, int type) {
  switch (type) {
    case 1:
      delete static_cast<KcGeLineSeg2d*>(edge);
      break;
    case 2:
      delete static_cast<KcGeCircArc2d*>(edge);
      break;
    case 3:
      delete static_cast<KcGeEllipArc2d*>(edge);
      break;
    case 4:
      delete static_cast<KcGeNurbCurve2d*>(edge);
      break;
    default:
      break;
  }
}

// --- KcDbHatchImp.

KcDbHatchImp::~KcDbHatchImp() { dropShells(); }

// Compares the first five characters without regard to ASCII case, so "solid" and "Solid" both
// count. Nothing after the fifth character is looked at.
bool KcDbHatchImp::isSolid() const {
  static const char16_t kSolid[] = u"SOLID";
  const XCHAR* name = m_patternName.GetString();
  for (int i = 0; i < 5; ++i) {
    XCHAR c = name[i];
    if (c >= u'a' && c <= u'z') {
      c = static_cast<XCHAR>(c - u'a' + u'A');
    }
    // This also ends the scan for short names: with "SOL" the terminator at index 3 differs from
    // 'I', so nothing past the end of the string is read.
    if (c != kSolid[i]) {
      return false;
    }
  }
  return true;
}

// Frees the shell list the hatch took over in associateShellForKcDbHatch. Changes to the pattern
// name or the loops call this, since shells made for the old shape no longer fit.
void KcDbHatchImp::dropShells() {
  if (!m_pShells) {
    return;
  }
  for (Kv::stuShell* shell : *m_pShells) {
    if (shell) {
      // The point and face buffers are released with free and the shell itself with delete, so
      // whoever builds a shell must allocate the buffers with malloc or its relatives and the
      // shell with new. The buffers go first because their pointers live inside the shell.
      std::free(shell->pts);
      std::free(shell->faces);
      delete shell;
    }
  }
  delete m_pShells;
  // Clearing the pointer makes a second call, such as the one from the destructor, do nothing.
  m_pShells = nullptr;
}

void KvHatchRings::reset(bool withBoundaries) {
  // Only the count goes back to zero; the ring objects stay in `rings` and are handed out again by
  // nextRing.
  keptRings = 0;
  boundaries.clear();
  textBoxes.clear();
  minx = miny = maxx = maxy = 0.0;
  first = true;
  keepBoundaries = withBoundaries;
}

// Returns an empty ring at index keptRings without raising keptRings. A caller that wants to keep
// the ring must raise the count itself; otherwise the next call clears and returns the same one,
// which makes it easy to abandon a ring.
GraphUnitOpt::stuLoop& KvHatchRings::nextRing() {
  if (keptRings >= rings.size()) {
    // With 3 rings present and a count of 3 or more, the count becomes 3, which is the index of
    // the ring added next. Without this a count that had run ahead would not match the new ring's
    // place.
    keptRings = rings.size();
    rings.emplace_back();
    return rings.back();
  }
  GraphUnitOpt::stuLoop& ring = rings[keptRings];
  // A reused ring still carries its previous contents, so each field set here must start afresh. A
  // new field in stuLoop that varies per ring needs a reset here too.
  ring.pts.setLogicalLength(0);
  ring.minx = ring.miny = ring.maxx = ring.maxy = 0.0;
  ring.closedByRepetition = false;
  ring.islandMark = 0;
  return ring;
}

void KvHatchRings::widen(const KcGePoint2d& lo, const KcGePoint2d& hi) {
  // The first box is taken as it is, because the zeros left by reset would otherwise pull the
  // origin into the result. A first box (5,5)-(8,9) followed by (2,6)-(6,12) gives (2,5)-(8,12).
  if (first) {
    minx = lo.x;
    miny = lo.y;
    maxx = hi.x;
    maxy = hi.y;
    first = false;
    return;
  }
  minx = std::min(minx, lo.x);
  miny = std::min(miny, lo.y);
  maxx = std::max(maxx, hi.x);
  maxy = std::max(maxy, hi.y);
}

// --- KcDbHatch.

KCRX_DEFINE_MEMBERS(KcDbHatch, KcDbEntity, KcRxFamily::create<KcDbHatch>)

KcDbHatch::KcDbHatch() : m_pImp(new KcDbHatchImp) {}

// Destroying the implementation object also frees the attached shells and the loops, and the loops
// delete the edges they own.
KcDbHatch::~KcDbHatch() { delete m_pImp; }

double KcDbHatch::elevation() const {
  readCheck();
  return m_pImp->m_elevation;
}

Kcad::ErrorStatus KcDbHatch::setElevation(double elevation) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_elevation = elevation;
  return Kcad::eOk;
}

KcDbHatch::HatchPatternType KcDbHatch::patternType() const {
  readCheck();
  // The type is stored as a plain integer and cast back without a range check, as with the other
  // enum getters here.
  return static_cast<HatchPatternType>(m_pImp->m_patternType);
}

// The pointer leads into the hatch's own string, so it must not be used after the name is changed
// or the hatch is destroyed.
const XCHAR* KcDbHatch::patternName() const {
  readCheck();
  return m_pImp->m_patternName.GetString();
}

Kcad::ErrorStatus KcDbHatch::setPattern(HatchPatternType type, const XCHAR* name) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_patternType = type;
  // A null name is stored as an empty one, so patternName and isSolid have a string to read. The
  // pattern lines are not touched; they change through clearPatternDefinition and
  // addPatternDefinition.
  m_pImp->m_patternName = name ? name : u"";
  m_pImp->dropShells();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::_setPattern(HatchPatternType type, const char16_t* name) { return setPattern(type, name); }

double KcDbHatch::patternAngle() const {
  readCheck();
  return m_pImp->m_patternAngle;
}

Kcad::ErrorStatus KcDbHatch::setPatternAngle(double angle) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_patternAngle = angle;
  return Kcad::eOk;
}

double KcDbHatch::patternScale() const {
  readCheck();
  return m_pImp->m_patternScale;
}

// Stores the number only. The lengths in the pattern lines stay as they are; ScalePattern is what
// multiplies them.
Kcad::ErrorStatus KcDbHatch::setPatternScale(double scale) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_patternScale = scale;
  return Kcad::eOk;
}

double KcDbHatch::patternSpace() const {
  readCheck();
  return m_pImp->m_patternSpace;
}

Kcad::ErrorStatus KcDbHatch::setPatternSpace(double space) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_patternSpace = space;
  return Kcad::eOk;
}

bool KcDbHatch::patternDouble() const {
  readCheck();
  return m_pImp->m_patternDouble;
}

Kcad::ErrorStatus KcDbHatch::setPatternDouble(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_patternDouble = on;
  return Kcad::eOk;
}

KcDbHatch::HatchStyle KcDbHatch::hatchStyle() const {
  readCheck();
  return static_cast<HatchStyle>(m_pImp->m_hatchStyle);
}

Kcad::ErrorStatus KcDbHatch::setHatchStyle(HatchStyle style) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_hatchStyle = style;
  return Kcad::eOk;
}

KcDbHatch::HatchObjectType KcDbHatch::hatchObjectType() const {
  readCheck();
  return static_cast<HatchObjectType>(m_pImp->m_objectType);
}

Kcad::ErrorStatus KcDbHatch::setHatchObjectType(HatchObjectType type) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_objectType = type;
  return Kcad::eOk;
}

// Tests for object type 1, while isHatch tests for 0. Any other stored value makes both return
// false, so one is not simply the negation of the other.
bool KcDbHatch::isGradient() const {
  readCheck();
  return m_pImp->m_objectType == 1;
}

bool KcDbHatch::isHatch() const {
  readCheck();
  return m_pImp->m_objectType == 0;
}

KcDbHatch::GradientPatternType KcDbHatch::gradientType() const {
  readCheck();
  return static_cast<GradientPatternType>(m_pImp->m_gradientType);
}

const XCHAR* KcDbHatch::gradientName() const {
  readCheck();
  return m_pImp->m_gradientName.GetString();
}

Kcad::ErrorStatus KcDbHatch::setGradient(GradientPatternType type, const XCHAR* name) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gradientType = type;
  m_pImp->m_gradientName = name ? name : u"";
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::_setGradient(GradientPatternType type, const char16_t* name) {
  return setGradient(type, name);
}

double KcDbHatch::gradientAngle() const {
  readCheck();
  return m_pImp->m_gradientAngle;
}

Kcad::ErrorStatus KcDbHatch::setGradientAngle(double angle) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gradientAngle = angle;
  return Kcad::eOk;
}

bool KcDbHatch::getGradientOneColorMode() const {
  readCheck();
  return m_pImp->m_gradientOneColorMode;
}

Kcad::ErrorStatus KcDbHatch::setGradientOneColorMode(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gradientOneColorMode = on;
  return Kcad::eOk;
}

float KcDbHatch::getShadeTintValue() const {
  readCheck();
  return m_pImp->m_shadeTintValue;
}

Kcad::ErrorStatus KcDbHatch::setShadeTintValue(float value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_shadeTintValue = value;
  return Kcad::eOk;
}

float KcDbHatch::gradientShift() const {
  readCheck();
  return m_pImp->m_gradientShift;
}

Kcad::ErrorStatus KcDbHatch::setGradientShift(float value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gradientShift = value;
  return Kcad::eOk;
}

// Hands out the two stored arrays as they were set. The pointer-based overloads further down do
// not reach this data and refuse instead.
Kcad::ErrorStatus KcDbHatch::getGradientColors(KcArray<KcCmColor>& colors, KcArray<double>& values) const {
  readCheck();
  colors = m_pImp->m_gradientColors;
  values = m_pImp->m_gradientValues;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::setGradientColors(const KcArray<KcCmColor>& colors, const KcArray<double>& values) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gradientColors = colors;
  m_pImp->m_gradientValues = values;
  return Kcad::eOk;
}

// The arguments are left untouched, so a caller must look at the status before using them.
Kcad::ErrorStatus KcDbHatch::getGradientColors(unsigned int&, KcCmColor*&, float*&) const {
  reportGradientUnsupported(__LINE__);
  return Kcad::eNoOwnExtents;
}

Kcad::ErrorStatus KcDbHatch::setGradientColors(unsigned int, KcCmColor*, float*) {
  reportGradientUnsupported(__LINE__);
  return Kcad::eNoOwnExtents;
}

// Refuses with the same status as the pointer-based colour overloads, but without a debug message;
// the colour argument is not written.
Kcad::ErrorStatus KcDbHatch::evaluateGradientColorAt(float, KcCmColor&) const { return Kcad::eNoOwnExtents; }

// Computes nothing and reports that through the status. The write check still runs, so the call
// has the same access requirements as a setter.
Kcad::ErrorStatus KcDbHatch::evaluateHatch(bool) {
  writeCheck(KvWrite::kUndoRedraw);
  return Kcad::eNothingDone;
}

double KcDbHatch::pixelSize() const {
  readCheck();
  return m_pImp->m_pixelSize;
}

void KcDbHatch::setPixelSize(double size) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_pixelSize = size;
}

bool KcDbHatch::isSolid() const {
  readCheck();
  return m_pImp->isSolid();
}

bool KcDbHatch::isValidPatternFillDraw() const {
  readCheck();
  // A solid fill needs no pattern segments; any other pattern counts as drawable once at least one
  // segment exists.
  return m_pImp->isSolid() || !m_pImp->m_segments.empty();
}

// --- Loops.

int KcDbHatch::numLoops() const {
  readCheck();
  return static_cast<int>(m_pImp->m_loops.size());
}

// Returns 0 for an index out of range. An edge loop stored with type 0 gives 0 as well, so check
// the index against numLoops where the difference matters.
long KcDbHatch::loopTypeAt(int index) const {
  readCheck();
  if (index < 0 || index >= static_cast<int>(m_pImp->m_loops.size())) {
    return 0;
  }
  return m_pImp->m_loops[static_cast<std::size_t>(index)]->flags;
}

Kcad::ErrorStatus KcDbHatch::appendLoop(long loopType, const KcArray<KcGePoint2d>& vertices,
                                        const KcArray<double>& bulges) {
  writeCheck(KvWrite::kUndoRedraw);
  if (vertices.isEmpty()) {
    return Kcad::eInvalidInput;
  }
  m_pImp->m_loops.push_back(polylineLoop(loopType, vertices, bulges));
  m_pImp->dropShells();
  return Kcad::eOk;
}

// On success the hatch owns the edges and deletes them with the loop, so the caller must give them
// up. On eInvalidInput they still belong to the caller.
Kcad::ErrorStatus KcDbHatch::appendLoop(long loopType, const KcArray<void*>& edges, const KcArray<int>& edgeTypes) {
  writeCheck(KvWrite::kUndoRedraw);
  std::unique_ptr<HatchLoop> loop = edgeLoop(loopType, edges, edgeTypes);
  if (!loop) {
    return Kcad::eInvalidInput;
  }
  m_pImp->dropShells();
  m_pImp->m_loops.push_back(std::move(loop));
  return Kcad::eOk;
}

// A single circle is turned into two arcs directly; any other input is joined into one polyline
// first. Both ways end in the vertex overload, which does the write check and stores the loop.
Kcad::ErrorStatus KcDbHatch::appendLoop(long loopType, const KcArray<KcDbObjectId>& ids) {
  if (ids.length() == 1) {
    KcDbObjectPointer<KcDbCircle> circle(ids[0], KcDb::kForRead);
    if (circle.openStatus() == Kcad::eOk) {
      const KcGePoint3d c = circle->center();
      const double r = circle->radius();
      const KcGePoint2d left(c.x - r, c.y), right(c.x + r, c.y);
      double upper = 0.0, lower = 0.0;
      // For centre (0,0) and radius 2 the path runs from (-2,0) over (0,2) to (2,0), then under
      // (0,-2) back to (-2,0). Both halves turn the same way, and each bulge belongs to the vertex
      // its arc starts from.
      KvT::GetArcBulge(left, KcGePoint2d(c.x, c.y + r), right, upper);
      KvT::GetArcBulge(right, KcGePoint2d(c.x, c.y - r), left, lower);
      KcArray<KcGePoint2d> vertices;
      vertices.append(left);
      vertices.append(right);
      // The start vertex is repeated to close the ring. No arc follows it, hence its bulge of 0.
      vertices.append(left);
      KcArray<double> bulges;
      bulges.append(upper);
      bulges.append(lower);
      bulges.append(0.0);
      return appendLoop(loopType, vertices, bulges);
    }
  }
  // The caller's list is const, so the joining works on a copy.
  KcArray<KcDbObjectId> copy = ids;
  std::unique_ptr<KcDbPolyline> joined(Kv::CurvesCompositeImp(copy, kJoinGap));
  // Fails when the curves do not join or the result has two vertices or fewer. The joined polyline
  // is a temporary, which the unique_ptr deletes on each way out.
  if (!joined || joined->numVerts() <= 2) {
    return Kcad::eInvalidInput;
  }
  KcArray<KcGePoint2d> vertices;
  KcArray<double> bulges;
  for (unsigned int i = 0; i < joined->numVerts(); ++i) {
    KcGePoint2d p;
    double b = 0.0;
    joined->getPointAt(i, p);
    joined->getBulgeAt(i, b);
    vertices.append(p);
    bulges.append(b);
  }
  return appendLoop(loopType, vertices, bulges);
}

Kcad::ErrorStatus KcDbHatch::setLoopAt(int index, long loopType, const KcArray<void*>& edges,
                                       const KcArray<int>& edgeTypes) {
  writeCheck(KvWrite::kUndoRedraw);
  std::unique_ptr<HatchLoop> loop = edgeLoop(loopType, edges, edgeTypes);
  if (!loop) {
    return Kcad::eInvalidInput;
  }
  // The new loop already holds the edge pointers at this point, and its destructor would delete
  // them on return. Emptying both arrays beforehand prevents that.
  if (index < 0 || index >= static_cast<int>(m_pImp->m_loops.size())) {
    // The edges stay with the caller.
    loop->edges.setLogicalLength(0);
    loop->edgeTypes.setLogicalLength(0);
    return static_cast<Kcad::ErrorStatus>(2);
  }
  // The assignment destroys the old loop together with its edges. The new edges must therefore not
  // include pointers obtained from getLoopAt for this same loop; pass copies made with copyEdge
  // instead.
  m_pImp->m_loops[static_cast<std::size_t>(index)] = std::move(loop);
  m_pImp->dropShells();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::setLoopAt(int index, long loopType, const KcArray<KcGePoint2d>& vertices,
                                       const KcArray<double>& bulges) {
  writeCheck(KvWrite::kUndoRedraw);
  if (vertices.isEmpty()) {
    return Kcad::eInvalidInput;
  }
  // The index can be tested before the loop is built here, since vertices and bulges carry no
  // ownership to hand back.
  if (index < 0 || index >= static_cast<int>(m_pImp->m_loops.size())) {
    return static_cast<Kcad::ErrorStatus>(2);
  }
  m_pImp->m_loops[static_cast<std::size_t>(index)] = polylineLoop(loopType, vertices, bulges);
  m_pImp->dropShells();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::removeLoopAt(int index) {
  writeCheck(KvWrite::kUndoRedraw);
  if (index < 0 || index >= static_cast<int>(m_pImp->m_loops.size())) {
    return static_cast<Kcad::ErrorStatus>(2);
  }
  // Later loops move down by one: after removing index 1 of four, the former loop 2 is at index 1.
  // When removing several, go from the highest index to the lowest. Edge pointers obtained earlier
  // from the removed loop are no longer valid.
  m_pImp->m_loops.erase(m_pImp->m_loops.begin() + index);
  m_pImp->dropShells();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::removeAllLoop() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_loops.clear();
  m_pImp->dropShells();
  return Kcad::eOk;
}

// Works for edge loops only; a polyline loop gets the same status as a bad index, with the outputs
// unchanged. The polyline bit in loopTypeAt tells which overload to call.
Kcad::ErrorStatus KcDbHatch::getLoopAt(int index, long& loopType, KcArray<void*>& edges,
                                       KcArray<int>& edgeTypes) const {
  readCheck();
  if (index < 0 || index >= static_cast<int>(m_pImp->m_loops.size()) ||
      m_pImp->m_loops[static_cast<std::size_t>(index)]->kind != 2) {
    return static_cast<Kcad::ErrorStatus>(2);
  }
  const HatchLoop& loop = *m_pImp->m_loops[static_cast<std::size_t>(index)];
  loopType = loop.flags;
  // These are the hatch's own edges, not clones. The caller must not delete them or use them after
  // the loop is replaced or removed.
  edges = loop.edges;
  edgeTypes = loop.edgeTypes;
  return Kcad::eOk;
}

// The counterpart for polyline loops, refusing edge loops in the same way. For loops built by
// polylineLoop, the two lists have equal length.
Kcad::ErrorStatus KcDbHatch::getLoopAt(int index, long& loopType, KcArray<KcGePoint2d>& vertices,
                                       KcArray<double>& bulges) const {
  readCheck();
  if (index < 0 || index >= static_cast<int>(m_pImp->m_loops.size()) ||
      m_pImp->m_loops[static_cast<std::size_t>(index)]->kind != 1) {
    return static_cast<Kcad::ErrorStatus>(2);
  }
  const HatchLoop& loop = *m_pImp->m_loops[static_cast<std::size_t>(index)];
  loopType = loop.flags;
  vertices = loop.vertices;
  bulges = loop.bulges;
  return Kcad::eOk;
}

// --- Pattern lines.

int KcDbHatch::numPatternDefinitions() const {
  readCheck();
  return static_cast<int>(m_pImp->m_patternLines.size());
}

// The values are stored as given; the hatch's pattern angle and scale are not applied to them
// here.
Kcad::ErrorStatus KcDbHatch::addPatternDefinition(double angle, double baseX, double baseY, double offsetX,
                                                  double offsetY, const KcArray<double>& dashes) {
  writeCheck(KvWrite::kUndoRedraw);
  HatchPatternLine line;
  line.angle = angle;
  line.baseX = baseX;
  line.baseY = baseY;
  line.offsetX = offsetX;
  line.offsetY = offsetY;
  line.dashes = dashes;
  m_pImp->m_patternLines.push_back(std::move(line));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY, KcArray<double>& dashes) const {
  readCheck();
  if (index < 0 || index >= static_cast<int>(m_pImp->m_patternLines.size())) {
    // A bad index gives eInvalidInput here, whereas the loop methods return status 2 for it.
    return Kcad::eInvalidInput;
  }
  const HatchPatternLine& line = m_pImp->m_patternLines[static_cast<std::size_t>(index)];
  angle = line.angle;
  baseX = line.baseX;
  baseY = line.baseY;
  offsetX = line.offsetX;
  offsetY = line.offsetY;
  dashes = line.dashes;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::clearPatternDefinition() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_patternLines.clear();
  return Kcad::eOk;
}

// Multiplies the lengths in place, so calls add up: factors 2 and 3 in turn make everything 6
// times as large. With factor 2, dashes {5, -2} become {10, -4}. Angles do not change under
// uniform scaling, and the stored pattern scale is left alone.
void KcDbHatch::ScalePattern(double factor) {
  writeCheck(KvWrite::kUndoRedraw);
  for (HatchPatternLine& line : m_pImp->m_patternLines) {
    line.baseX *= factor;
    line.baseY *= factor;
    line.offsetX *= factor;
    line.offsetY *= factor;
    for (int i = 0; i < line.dashes.length(); ++i) {
      line.dashes[i] *= factor;
    }
  }
}

// Returns a reference to the hatch's own list, so it must not outlive the hatch, and later changes
// to the list show through it.
const std::vector<Kv::stuLineSeg>& KcDbHatch::patternSegments() const {
  readCheck();
  return m_pImp->m_segments;
}

// --- Switches and shells.

namespace Kv {

// Replaces the hatch's shells and takes ownership of the list, its shells and their buffers, which
// must be allocated the way dropShells frees them. With a null hatch nothing is taken and the
// caller still owns the list. Do not pass the list the hatch already holds, as it is freed before
// the new pointer is stored.
void associateShellForKcDbHatch(KcDbHatch* hatch, std::vector<Kv::stuShell*>*& shells) {
  if (!hatch) {
    return;
  }
  hatch->imp()->dropShells();
  hatch->imp()->m_pShells = shells;
  // The caller's pointer is cleared so that the list has one owner and is not freed twice.
  shells = nullptr;
}

// This switch is looked up in the current ArxData on each call, unlike the two below, which live
// in this file's globals.
bool IsUsingPathDrawSolid() { return ArxData::current()->switches().m_bUsingPathDrawSolid; }
void SetFillInSelect(bool on) { g_fillInSelect = on; }
bool IsFillInSelect() { return g_fillInSelect; }
void SetSolidReplacesTheWrongPattern(bool on) { g_solidReplacesWrongPattern = on; }
bool IsSolidReplacesTheWrongPattern() { return g_solidReplacesWrongPattern; }

}  // namespace Kv
