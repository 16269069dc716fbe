// The box selections' part of the spatial index (see KvSpaceIndex_p.h): what a selection reads of the
// grid's units, their runs and home cells, made at the first box selection after a build, and the
// selection's gathering over the cells its edges cut and the home cells wholly inside it.
#include "kernel/core/KvSpaceIndex_p.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

namespace {

//! A cell number no box reaches (the grid has at most 8192 cells a side).
constexpr uint16_t kNoCell = 0xFFFF;
//! The step between the ids of neighbouring slots past which a run of ids is cut.
constexpr uint64_t kIdLeap = uint64_t{1} << 16;
//! The most ranks the ids' runs may span for each grid slot (ids handed out between them leave gaps).
constexpr uint64_t kRanksPerSlot = 8;

//! How the unit of one slot leads on to the unit of the next, as the window's chain walk sees it:
//! one run (the chain goes on under the same id), apart (the chain goes on under another id, or the
//! next unit starts a chain of its own), the end (no unit after the first, none before the second),
//! or unclear (a link leads elsewhere: the walk would not follow it).
enum class Link { kSame, kApart, kEnd, kUnclear };

Link LinkOf(const SpaceData::stuGraphUnit* a, const SpaceData::stuGraphUnit* b) {
  const bool next = a->m_pNext == b;
  const bool chained = (b->m_nFlag & SpaceData::kChained) != 0;
  if (!next && (a->m_pNext || chained)) {
    return Link::kUnclear;
  }
  if (!next) {
    return Link::kEnd;
  }
  return a->m_nOldId == b->m_nOldId ? Link::kSame : Link::kApart;
}

//! Whether a fill's crossing test is that of one connected area whose bounds are its extents: a fill
//! of one ring (its edges and the parts they enclose hang together) whose points span its extents
//! exactly.
bool IsConnectedFill(const SpaceData::stuSolidFillUnit& f) {
  if (f.m_loops.size() != 1 || f.m_loops[0].pts.size() < 2) {
    return false;
  }
  double b[4] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                 -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const KcGePoint2d& p : f.m_loops[0].pts) {
    b[0] = std::min(b[0], p.x);
    b[1] = std::min(b[1], p.y);
    b[2] = std::max(b[2], p.x);
    b[3] = std::max(b[3], p.y);
  }
  return b[0] == f.m_ext[0] && b[1] == f.m_ext[1] && b[2] == f.m_ext[2] && b[3] == f.m_ext[3];
}

//! Whether the unit's crossing test is that of one connected curve or area whose bounds are its
//! extents: a stroke (an arc, or a run of points joined one to the next), a fill of one ring that
//! spans its extents, or a kind tested by its extents alone. Fills of several rings (rings apart),
//! wide polylines (outlines apart) and pattern fills (segments apart) are not; nor is a run without
//! points.
bool IsConnected(const SpaceData::stuGraphUnit& u) {
  switch (u.Kind()) {
    case SpaceData::kStrokeUnit:
    case SpaceData::kPickLineUnit:
    case SpaceData::kTempLinesUnit: {
      const auto& s = static_cast<const SpaceData::stuStrokeUnit&>(u);
      return s.m_nNodeKind == SpaceData::stuStrokeUnit::kArc || s.m_nPoints > 0;
    }
    case SpaceData::kSolidFillUnit:
      return IsConnectedFill(static_cast<const SpaceData::stuSolidFillUnit&>(u));
    case SpaceData::kWidePolylineUnit:
    case SpaceData::kPatternFillUnit:
      return false;
    default:
      return true;
  }
}

//! The greatest float not above `x`, the least not below it (a number that is not one stays so): a
//! float f is at most x when it is at most FloatAtMost(x), below x when below FloatAtLeast(x), and the
//! same turned, so that the entries' floats are tested against a double box in floats, exactly.
float FloatAtMost(double x) {
  const float f = static_cast<float>(x);
  return f > x ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}
float FloatAtLeast(double x) {
  const float f = static_cast<float>(x);
  return f < x ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

//! The double next above x, below it.
double Above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
double Below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

//! An entry's extents as four lanes: its least x and y, and its most x and y negated, so that a test of
//! them against the box's edges is one comparison of four lanes, whose answer is the mask of the lanes
//! where it holds (lane i, bit i). Negating is exact; a bound that is not a number fails every
//! comparison.
#if defined(__SSE2__)
using Quad = __m128;
Quad LoadQuad(const float* box) { return _mm_xor_ps(_mm_loadu_ps(box), _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f)); }
Quad MakeQuad(float a, float b, float c, float d) { return _mm_setr_ps(a, b, c, d); }
int LessMask(Quad a, Quad b) { return _mm_movemask_ps(_mm_cmplt_ps(a, b)); }
int AtMostMask(Quad a, Quad b) { return _mm_movemask_ps(_mm_cmple_ps(a, b)); }
#else
struct Quad {
  float v[4];
};
Quad LoadQuad(const float* box) { return {{box[0], box[1], -box[2], -box[3]}}; }
Quad MakeQuad(float a, float b, float c, float d) { return {{a, b, c, d}}; }
int LessMask(const Quad& a, const Quad& b) {
  return (a.v[0] < b.v[0]) | (a.v[1] < b.v[1]) << 1 | (a.v[2] < b.v[2]) << 2 | (a.v[3] < b.v[3]) << 3;
}
int AtMostMask(const Quad& a, const Quad& b) {
  return (a.v[0] <= b.v[0]) | (a.v[1] <= b.v[1]) << 1 | (a.v[2] <= b.v[2]) << 2 | (a.v[3] <= b.v[3]) << 3;
}
#endif
//! The lanes of the x bounds, of the y bounds.
constexpr int kXLanes = 5, kYLanes = 10, kAllLanes = 15;

//! What a box selection makes of a unit from its entry (see SelectPass::SortHome): taken, out of a
//! window, its run's bounds to be asked for (a window's), or to be read; none of them when it does not
//! meet the box, or is answered and not findable.
constexpr uint8_t kSortTaken = 1, kSortOut = 2, kSortByRun = 4, kSortRead = 8;
//! The bits of a unit's sort index: what its entry's extents give (they meet the box, lie inside it, and
//! surely meet a window and lie out of it, or surely cross a crossing), and what the query makes of its
//! marks and layer (a window's unit on its own, or a crossing's connected test; a unit that is answered:
//! it has an id and is visible, unless the query takes all; an out that goes on the ranks; a named
//! layer; a layer that is on, or the query takes all).
constexpr int kMeetsBit = 1, kInsideBit = 2, kSureBit = 4, kOwnTestBit = 8, kAnswerableBit = 16, kOutMarkedBit = 32,
              kNamedBit = 64, kLayerOnBit = 128;

//! The sorts of units by their sort index. A window takes a unit of a named layer that lies inside it
//! when its chain is that unit alone, has one that surely meets it and lies out of it out, asks for the
//! runs' bounds of its other units of named layers; a crossing takes a unit of a named layer inside it,
//! or surely crossing it by a connected test. The rest that meet the box are read.
constexpr std::array<uint8_t, 256> MakeSorts(bool window) {
  std::array<uint8_t, 256> sorts{};
  for (int i = 0; i < 256; ++i) {
    const bool meets = (i & kMeetsBit) != 0, inside = (i & kInsideBit) != 0, sure = (i & kSureBit) != 0;
    const bool own = (i & kOwnTestBit) != 0, named = (i & kNamedBit) != 0, outMarked = (i & kOutMarkedBit) != 0;
    const bool findable = (i & kAnswerableBit) != 0 && (i & kLayerOnBit) != 0;
    int sort = 0;
    if (window) {
      const bool in = meets && inside && named && own;
      const bool out = meets && named && !in && sure;
      sort = (in && findable ? kSortTaken : 0) | (out && findable && outMarked ? kSortOut : 0) |
             (meets && named && !in && !out ? kSortByRun : 0) | (meets && !named ? kSortRead : 0);
    } else {
      const bool in = meets && named && (inside || (own && sure));
      sort = (in && findable ? kSortTaken : 0) | (meets && !in ? kSortRead : 0);
    }
    sorts[static_cast<size_t>(i)] = static_cast<uint8_t>(sort);
  }
  return sorts;
}
constexpr std::array<uint8_t, 256> kWindowSorts = MakeSorts(true), kCrossingSorts = MakeSorts(false);

//! Asks for the memory of [begin, end) ahead, into the second-level cache (asked for as data read once,
//! it would go to the first only, and a selection asks for more than that holds).
template <class T>
void AskFor(const T* begin, const T* end) {
  const char* at = reinterpret_cast<const char*>(begin);
  const char* last = reinterpret_cast<const char*>(end);
  for (; at < last; at += 64) {
    __builtin_prefetch(at, 0, 2);
  }
}

}  // namespace

double KvSpaceIndex::SureStep(const double b[4], double w, double h) {
  // The entries' coordinates lie within the grid's size of its origin: a float's step there (two, to
  // spare) is the least margin. The exact tests round at the drawing's own coordinates: their error
  // is a few steps of a double there, which the margin must be far above.
  const double step = std::ldexp(1.0, std::ilogb(std::max(w, h)) - 22);
  const double most = std::max({std::fabs(b[0]), std::fabs(b[1]), std::fabs(b[2]), std::fabs(b[3])});
  return std::isfinite(step) && most * 0x1p-40 < step ? step : 0.0;
}

//! One box selection over the selections' arrangement.
struct KvSpaceIndex::SelectPass {
  const double* r;  //!< the box relative to the grid's origin
  int qx0, qx1, qy0, qy1;
  bool window;
  bool all;
  bool homes;           //!< the home cells inside the box are answered by their bounds (false: every cell's entries)
  bool layersOn;        //!< every layer of the table is on, or `all`
  bool tail;            //!< units were filed since the build
  uint8_t solo;         //!< the marks of a unit a window takes on its own
  uint8_t unmarkedOut;  //!< the marks of a unit out of a window left off the ranks (kOnlyRun, or none)
  double step;          //!< the margin of SurelyCrossed
  //! The box's edges as floats, as the lanes of a Quad: the most a least bound and the least a most
  //! bound of extents that meet the box may reach (`meetEdges`), the least a least bound and the most a
  //! most bound of extents inside it (`insideEdges`); for SurelyCrossed the same for extents inside the
  //! box by the margin (`innerEdges`) and meeting it by twice the margin (`metEdges`).
  Quad meetEdges, insideEdges, innerEdges, metEdges;
  SelectAnswer* answer;
  KvRankBits* bits;  //!< where the units go by their ranks (null: by their ids)
  //! The ranks of the units answered from their entries, taken and out, marked at once (see Mark):
  //! they lie anywhere on the planes, so that each mark made at once would wait for its word.
  SortList* heldIn;
  SortList* heldOut;

  //! Sets the box's edges as floats (from r and step).
  void SetFloatEdges() {
    // Each edge as the float at most it (`below`) and at least it (`above`).
    float below[4], above[4];
    for (int i = 0; i < 4; ++i) {
      below[i] = FloatAtMost(r[i]);
      above[i] = FloatAtLeast(r[i]);
    }
    meetEdges = MakeQuad(below[2], below[3], -above[0], -above[1]);
    insideEdges = MakeQuad(below[0], below[1], -above[2], -above[3]);
    // Rounded as the tests in doubles would: b > r + s when b > the float at most r + s's double.
    innerEdges = MakeQuad(FloatAtMost(r[0] + step), FloatAtMost(r[1] + step), -FloatAtLeast(r[2] - step),
                          -FloatAtLeast(r[3] - step));
    // b + 2 s <= r: a double step to spare makes the float test imply the exact one.
    metEdges = MakeQuad(FloatAtMost(Below(r[2] - 2 * step)), FloatAtMost(Below(r[3] - 2 * step)),
                        -FloatAtLeast(Above(r[0] + 2 * step)), -FloatAtLeast(Above(r[1] + 2 * step)));
  }
  //! Whether a unit of this named layer and these marks is answered (by markBits and layerBits): it has
  //! an id, and it is visible and its layer on, unless `all`.
  bool Findable(uint8_t layer, uint8_t marks) const {
    constexpr int kFindable = kAnswerableBit | kLayerOnBit;
    return ((markBits[marks] | layerBits[layer]) & kFindable) == kFindable;
  }
  //! Answers a unit by its marks and layer: taken, or (`taken` false) met and out of the box, unless it
  //! is not findable; by its rank (rank()) where the ranks answer, else by its id (id()), so that only
  //! the one asked for is read.
  template <class Rank, class Id>
  void Answer(uint8_t layer, uint8_t marks, bool taken, Rank rank, Id id) const {
    if (Findable(layer, marks)) {
      if (bits) {
        if (taken) {
          heldIn->Push(rank());
        } else if ((marks & unmarkedOut) == 0) {
          heldOut->Push(rank());
        }
      } else {
        (taken ? answer->in : answer->out).push_back(id());
      }
    }
  }
  //! Marks the held ranks (before the marks are read).
  void Mark() const {
    if (bits) {
      bits->MarkEach(heldIn->begin(), heldIn->size());
      bits->MarkEachOut(heldOut->begin(), heldOut->size());
    }
    heldIn->clear();
    heldOut->clear();
  }
  //! The answer for the entity of the unit of rank `rank` is known whatever that unit gives: a unit of
  //! it was taken by a crossing, or met and out of a window.
  bool Settled(uint32_t rank) const { return bits && (window ? bits->IsOut(rank) : bits->IsMet(rank)); }
  //! The entry's extents (as a Quad) lie strictly inside the box: they hold the unit's extents, and an
  //! extent that rounds to the box's edge relative to the origin may lie either side of it.
  bool Inside(Quad b) const { return LessMask(insideEdges, b) == kAllLanes; }
  //! The entry's extents meet the box.
  bool Meets(Quad b) const { return AtMostMask(b, meetEdges) == kAllLanes; }
  //! The unit of the entry's extents surely meets the box, by the crossing test of a connected curve or
  //! area (kConnected) whose extents are its own bounds: where they lie within the box's columns, the
  //! curve passes every row of its extents, so it meets the box when those rows meet the box's (and
  //! the same turned). Each bound is kept a step (`step`) from the box's edges: it holds the float's
  //! rounding and the exact test's own.
  bool SurelyCrossed(Quad b) const {
    const int in = LessMask(innerEdges, b), met = AtMostMask(b, metEdges);
    const bool xIn = (in & kXLanes) == kXLanes, yIn = (in & kYLanes) == kYLanes;
    const bool xMet = (met & kXLanes) == kXLanes, yMet = (met & kYLanes) == kYLanes;
    return (step > 0.0) & ((xIn & yMet) | (yIn & xMet));
  }
  //! The unit of the entry's extents surely meets the box and does not lie in it. The entry's extents
  //! hold the unit's (relative to the origin) with less than a float's step to spare: the unit's least
  //! coordinate lies below the float after the entry's, its most above the float before the entry's.
  bool MetAndOut(Quad b) const { return SurelyMet(b) & SurelyOut(b); }
  //! The extents the entry's hold surely meet the box; surely do not lie in it (bounds that are not
  //! numbers do neither).
  //! (The float after a least bound is at most an edge when the bound lies below the float at most the
  //! edge, and the same turned.)
  bool SurelyMet(Quad b) const { return LessMask(b, meetEdges) == kAllLanes; }
  bool SurelyOut(Quad b) const { return LessMask(b, insideEdges) != 0; }
  //! The bits of a unit's sort index its marks give, and its layer (see kOwnTestBit), for this query.
  uint8_t markBits[256], layerBits[256];
  //! Sets markBits, and layerBits and layersOn from the layers' flags now (those of m_layers).
  void SetUnitBits(const std::vector<const int32_t*>& layers) {
    for (int m = 0; m < 256; ++m) {
      const bool own = (m & (window ? solo : kConnected)) != 0;
      const bool answerable = (m & kNoId) == 0 && (all || (m & kHidden) == 0);
      const bool outMarked = !bits || (m & unmarkedOut) == 0;
      markBits[m] = static_cast<uint8_t>((own ? kOwnTestBit : 0) | (answerable ? kAnswerableBit : 0) |
                                         (outMarked ? kOutMarkedBit : 0));
    }
    // A place past the table's layers (kNoLayer among them) names none.
    std::fill(std::begin(layerBits), std::end(layerBits), uint8_t{0});
    layersOn = true;
    for (size_t l = 0; l < layers.size(); ++l) {
      const bool on = all || !(layers[l] && *layers[l] == 0);
      layersOn = layersOn && on;
      layerBits[l] = static_cast<uint8_t>(kNamedBit | (on ? kLayerOnBit : 0));
    }
  }
  //! The sort of the unit of home entry h, from its entry (kSortTaken...), by its sort index: a few
  //! comparisons of lanes and a table, without a branch, so that the entries of a cell the box's edge
  //! cuts go through at the pace of their memory.
  template <bool kWindow>
  uint8_t SortHome(const Home& h) const {
    const Quad b = LoadQuad(h.box);
    const bool meets = Meets(b), inside = Inside(b);
    bool sure;
    if constexpr (kWindow) {
      sure = MetAndOut(b);
    } else {
      sure = SurelyCrossed(b);
    }
    const int index = meets | inside << 1 | sure << 2 | markBits[h.marks] | layerBits[h.layer];
    return (kWindow ? kWindowSorts : kCrossingSorts)[static_cast<size_t>(index)];
  }
  //! For a window: the sort of the unit of home entry h (met, not on its own, its layer named) by the
  //! bounds of its run `run`, which the chain walk would cover: taken when they lie in the box (and no
  //! unit filed since may go on with the run), out when the unit meets the box and they surely do not;
  //! else read.
  uint8_t SortByRun(const Home& h, const float* run) const {
    const Quad runBox = LoadQuad(run);
    const bool in = Inside(runBox) & !(((h.marks & kRunEnd) != 0) & tail);
    const bool out = !in & SurelyMet(LoadQuad(h.box)) & SurelyOut(runBox);
    const bool findable = Findable(h.layer, h.marks), outMarked = (markBits[h.marks] & kOutMarkedBit) != 0;
    return static_cast<uint8_t>((in & findable) * kSortTaken | (out & findable & outMarked) * kSortOut |
                                (!in & !out) * kSortRead);
  }
};

void KvSpaceIndex::ClearSelections(bool release) {
  // The arrays are kept for the next arrangement, which then writes into memory already at hand.
  m_entriesMarked = false;
  m_idOrdered = false;
  if (release) {
    m_handRanks = {};
    m_homeSlots = {};
    m_wordIds = {};
    m_idRuns = {};
    m_idRunAt = {};
    m_markScratch = {};
    m_runIds = {};
    m_runsOfRank = {};
    m_homes = {};
    m_homeIds = {};
    m_homeCells = {};
    m_homeRunBoxes = {};
    m_partScratch = {};
  }
}

uint8_t KvSpaceIndex::LayerOf(const SpaceData::stuGraphUnit* unit) {
  const Kv::stuLineGraphProperty* prop = unit->m_pContext ? unit->m_pContext->m_pProp : nullptr;
  const int32_t* flag = prop ? prop->layerOnFlag : nullptr;
  if (flag == m_lastLayer && m_lastLayerAt != kNoLayer) {
    return m_lastLayerAt;  // the units of an entity, and often of its neighbours, share one
  }
  constexpr size_t kMask = sizeof m_layerHash - 1;
  size_t h = (reinterpret_cast<uintptr_t>(flag) >> 3) * 0x9E3779B97F4A7C15ull >> 54;
  for (;; h = (h + 1) & kMask) {
    const uint8_t at = m_layerHash[h & kMask];
    if (at == kNoLayer) {
      if (m_layers.size() >= kNoLayer) {
        return kNoLayer;  // more layers than the entries can name: those units read their own
      }
      m_layerHash[h & kMask] = static_cast<uint8_t>(m_layers.size());
      m_layers.push_back(flag);
      break;
    }
    if (m_layers[at] == flag) {
      m_lastLayer = flag;
      m_lastLayerAt = at;
      return at;
    }
  }
  m_lastLayer = flag;
  m_lastLayerAt = static_cast<uint8_t>(m_layers.size() - 1);
  return m_lastLayerAt;
}

KvSpaceIndex::ItemMarks KvSpaceIndex::MarksOf(size_t s) {
  // The build compacted the slots: the unit's neighbour in filing order is the next slot of the grid.
  const SpaceData::stuGraphUnit* u = m_slots[s].unit;
  ItemMarks m{u->m_nOldId, LayerOf(u),  (u->m_nFlag & SpaceData::kVirtual) ? kHidden : uint8_t{0}, {0, 0}, {0, 0, 0, 0},
              0,           {0, 0, 0, 0}};
  if (IsConnected(*u)) {
    m.marks |= kConnected;
  }
  if (m.id == 0) {
    m.marks |= kNoId;
  }
  if ((u->m_nFlag & SpaceData::kChained) == 0) {
    if (!u->m_pNext) {
      m.marks |= kSoloEnd;
    } else if (s + 1 < m_gridSlots && m_slots[s + 1].unit == u->m_pNext && u->m_pNext->m_nOldId != u->m_nOldId) {
      m.marks |= kSoloLinked;
    }
  }
  return m;
}

void KvSpaceIndex::MarkEntries() {
  // Made at the first box selection after a build, so that the build and the other queries do not
  // read the units' properties and chains. While the entries answer selections nothing they record
  // has changed since the build.
  m_layers.clear();
  std::memset(m_layerHash, kNoLayer, sizeof m_layerHash);
  m_lastLayer = nullptr;
  m_lastLayerAt = kNoLayer;
  // Only the marks of placed slots are written and read.
  m_markScratch.resize(m_gridSlots);
  m_idRuns.clear();
  m_idsDiffer = 0;
  m_runIds.clear();
  MarkUnits(m_markScratch);
  FinishIdOrder();
  CountRuns();
  PlaceHomes(m_markScratch);
  m_entriesMarked = true;
}

void KvSpaceIndex::MarkUnits(KvPageVector<ItemMarks>& marks) {
  // The units are read once, in filing order (about their order in memory), each asked for ahead and
  // its context once it is in. The window's chain walk goes from a unit to its neighbours in filing
  // order while the links agree and the id stays: a run is what it can reach, so when the run's cells
  // lie inside the box every walk from its units finds them inside. A run it would leave by an
  // unclear link, or that holds a unit of the overflow list, gets cells no box holds: its units are
  // read.
  const size_t n = m_gridSlots;
  constexpr std::array<uint16_t, 4> kEmpty = {kNoCell, kNoCell, 0, 0};
  constexpr std::array<uint16_t, 4> kNowhere = {0, 0, kNoCell, kNoCell};
  std::array<uint16_t, 4> cells = kEmpty;
  constexpr float kFar = std::numeric_limits<float>::max(), kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr std::array<float, 4> kNoBox = {kFar, kFar, -kFar, -kFar}, kNaNBox = {kNaN, kNaN, kNaN, kNaN};
  std::array<float, 4> box = kNoBox;
  size_t first = 0;
  // A chained first unit has no unit before it to walk to.
  bool clean = n == 0 || (m_slots[0].unit->m_nFlag & SpaceData::kChained) == 0;
  constexpr size_t kAhead = 8, kContextAhead = 4;
  for (size_t s = 0; s < n; ++s) {
    if (s + kAhead < n) {
      __builtin_prefetch(m_slots[s + kAhead].unit);
    }
    if (s + kContextAhead < n) {
      __builtin_prefetch(m_slots[s + kContextAhead].unit->m_pContext);
    }
    const SpaceData::stuGraphUnit* u = m_slots[s].unit;
    const uint16_t idRun = NoteIdOrder(static_cast<uint32_t>(s), u->m_nOldId);
    const Placed& p = m_placed[s];
    if (p.cells[0] > p.cells[2]) {
      clean = false;
    } else {
      marks[s] = MarksOf(s);
      marks[s].idRun = idRun;
      marks[s].last[0] = p.cells[2];
      marks[s].last[1] = p.cells[3];
      cells = {std::min(cells[0], p.cells[0]), std::min(cells[1], p.cells[1]), std::max(cells[2], p.cells[2]),
               std::max(cells[3], p.cells[3])};
      box = {std::min(box[0], p.e[0]), std::min(box[1], p.e[1]), std::max(box[2], p.e[2]), std::max(box[3], p.e[3])};
    }
    const Link link = s + 1 < n ? LinkOf(u, m_slots[s + 1].unit) : (u->m_pNext ? Link::kUnclear : Link::kEnd);
    if (link == Link::kSame) {
      continue;
    }
    const bool held = clean && link != Link::kUnclear;
    if (u->m_nOldId != 0) {  // a run's units share one id, and its slots one run of ids
      m_runIds.push_back({u->m_nOldId, idRun});
    }
    for (size_t k = first; k <= s; ++k) {
      std::copy_n((held ? cells : kNowhere).begin(), 4, marks[k].run);
      std::copy_n((held ? box : kNaNBox).begin(), 4, marks[k].runBox);
      if (link == Link::kEnd) {
        marks[k].marks |= kRunEnd;
      }
    }
    first = s + 1;
    clean = link != Link::kUnclear;
    cells = kEmpty;
    box = kNoBox;
  }
}

void KvSpaceIndex::CountRuns() {
  if (!m_idOrdered) {
    return;
  }
  m_runsOfRank.assign(m_rankCount, 0);
  for (const RunId& run : m_runIds) {
    uint8_t& n = m_runsOfRank[RankIn(m_idRuns[run.idRun], run.id)];
    n = static_cast<uint8_t>(std::min(n + 1, 2));
  }
}

void KvSpaceIndex::PlaceHomes(KvPageVector<ItemMarks>& marks) {
  // The grid's entries in cell order: a unit's entry in its home cell carries both first marks, and
  // a cell's homes are in filing order. Read in that order, the homes are written one after another
  // (those of a cell in two turns: the units alone in it first).
  const size_t nCells = static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny);
  constexpr uint32_t kHome = kFirstColumn | kFirstRow;
  constexpr size_t kAhead = 16;
  m_homeCells.assign(nCells + 1, HomeCell{0, 0, {0, 0, 0}, {0, 0}, {kNoCell, kNoCell, 0, 0}, 0, 0, 0});
  m_homes.resize(m_gridSlots - m_overflow.size());
  m_homeIds.resize(m_homes.size());
  m_homeRunBoxes.resize(m_homes.size());
  m_handRanks.clear();
  m_handRanks.reserve(m_idOrdered ? m_homes.size() : 0);
  m_homeSlots.resize(m_homes.size());
  const Item* items = m_items.data();
  const size_t nItems = m_items.size();
  const size_t nx = static_cast<size_t>(m_nx);
  uint32_t k = 0;
  for (size_t cell = 0; cell < nCells; ++cell) {
    HomeCell& c = m_homeCells[cell];
    c.home = k;
    GroupByPart(cell);
    const std::array<uint16_t, 4> alone = {static_cast<uint16_t>(cell % nx), static_cast<uint16_t>(cell / nx),
                                           static_cast<uint16_t>(cell % nx), static_cast<uint16_t>(cell / nx)};
    // The units alone in the cell first, then the others.
    for (const bool lone : {true, false}) {
      for (size_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i) {
        if (lone && i + kAhead < nItems && (items[i + kAhead].slot & kHome) == kHome) {
          __builtin_prefetch(&marks[items[i + kAhead].slot & kSlotMask]);
        }
        if ((items[i].slot & kHome) != kHome) {
          continue;
        }
        ItemMarks& m = marks[items[i].slot & kSlotMask];
        const bool isLone =
            m.last[0] == alone[0] && m.last[1] == alone[1] && std::equal(m.run, m.run + 4, alone.begin());
        if (isLone == lone) {
          PlaceHome(items[i], m, k++, c);
          // Past what the count holds, the units alone are answered as the others are.
          c.lone = static_cast<uint16_t>(std::min(c.lone + static_cast<int>(lone), 0xFFFF));
        }
      }
    }
    PlaceHandRanks(cell, k);
  }
  m_homeCells[nCells].home = k;  // every placed unit has one home entry: k == m_homes.size()
  m_homeCells[nCells].comer[0] = static_cast<uint32_t>(nItems);
  m_homeCells[nCells].hand = static_cast<uint32_t>(m_handRanks.size());
}

void KvSpaceIndex::PlaceHome(const Item& item, ItemMarks& m, uint32_t k, HomeCell& c) {
  Home& h = m_homes[k];
  h.rank = m_idOrdered && m.id != 0 ? RankOf(m) : 0;
  // A held run has bounds that are numbers.
  if (m_idOrdered && m.id != 0 && !std::isnan(m.runBox[0]) && m_runsOfRank[h.rank] == 1) {
    m.marks |= kOnlyRun;
  }
  std::copy(item.box, item.box + 4, h.box);
  m_homeSlots[k] = item.slot & kSlotMask;
  h.layer = m.layer;
  h.marks = m.marks;
  std::copy_n(m.runBox, 4, m_homeRunBoxes[k].data());
  m_homeIds[k] = m.id;
  c.last[0] = std::max(c.last[0], m.last[0]);
  c.last[1] = std::max(c.last[1], m.last[1]);
  c.run[0] = std::min(c.run[0], m.run[0]);
  c.run[1] = std::min(c.run[1], m.run[1]);
  c.run[2] = std::max(c.run[2], m.run[2]);
  c.run[3] = std::max(c.run[3], m.run[3]);
  c.flags |= static_cast<uint8_t>((m.id == 0 || m.layer == kNoLayer ? kCellAsk : 0) |
                                  ((m.marks & kHidden) ? kCellHidden : 0) | ((m.marks & kRunEnd) ? kCellRunEnd : 0));
}

void KvSpaceIndex::PlaceHandRanks(size_t cell, uint32_t end) {
  if (!m_idOrdered) {
    return;
  }
  // The units alone in the cell and the others are handed back apart: a rank repeats in neither.
  auto hand = [&](uint32_t from, uint32_t to) {
    for (uint32_t k = from; k < to; ++k) {
      if (k == from || m_homes[k].rank != m_homes[k - 1].rank) {
        m_handRanks.push_back(m_homes[k].rank);
      }
    }
  };
  HomeCell& c = m_homeCells[cell];
  const uint32_t begin = c.home, lone = begin + c.lone;
  c.hand = static_cast<uint32_t>(m_handRanks.size());
  hand(begin, lone);
  c.handLone = static_cast<uint16_t>(m_handRanks.size() - c.hand);
  hand(lone, end);
}

void KvSpaceIndex::GroupByPart(size_t cell) {
  // The part of an entry follows from its two first marks (the top bits of its slot): 2 its column
  // first, 1 its row first, 0 neither, 3 its home. Counted, then placed in that order, without a
  // branch on them; each part keeps its entries' order. Grouped already (a second arrangement after
  // one build), they stay as they are.
  const size_t begin = m_cellStart[cell], end = m_cellStart[cell + 1];
  Item* items = m_items.data();
  uint32_t count[4] = {0, 0, 0, 0};
  for (size_t i = begin; i < end; ++i) {
    ++count[items[i].slot >> 30];
  }
  const uint32_t at = static_cast<uint32_t>(begin);
  uint32_t next[4] = {at, at + count[2], at + count[2] + count[1], at + count[2] + count[1] + count[0]};
  HomeCell& c = m_homeCells[cell];
  c.comer[0] = next[0];
  c.comer[1] = next[1];
  c.comer[2] = next[2];
  m_partScratch.assign(items + begin, items + end);
  constexpr uint8_t kPartOf[4] = {2, 1, 0, 3};
  for (const Item& item : m_partScratch) {
    items[next[kPartOf[item.slot >> 30]]++] = item;
  }
}

bool KvSpaceIndex::EntriesAnswerSelections() const {
  // An unfiled unit may have relinked its neighbours' chains; a unit filed since may continue the
  // chain of a unit that had none after it (kSoloEnd and kRunEnd are then not taken).
  return m_built && m_nx > 0 && !ChangedSinceBuild() && !m_findabilityChanged;
}

size_t KvSpaceIndex::GatherForSelect(const double r[4], int qx0, int qx1, int qy0, int qy1, const SelectSink& sink,
                                     uint32_t* out) {
  SelectPass pass;
  pass.r = r;
  pass.qx0 = qx0;
  pass.qx1 = qx1;
  pass.qy0 = qy0;
  pass.qy1 = qy1;
  pass.window = sink.window;
  pass.all = sink.all;
  pass.homes = r[0] <= r[2] && r[1] <= r[3];  // not with a coordinate that is not a number
  pass.tail = m_slots.size() != m_gridSlots;
  // A window takes a unit on its own when its chain is that unit; one with no unit after it only while
  // no unit was filed since the build (it may have continued the chain).
  pass.solo = kSoloLinked | (pass.tail ? 0 : kSoloEnd);
  // A unit filed since the build may share the id of a unit of the grid.
  pass.unmarkedOut = sink.answer->allOuts || pass.tail ? 0 : kOnlyRun;
  pass.step = m_sureStep;
  pass.SetFloatEdges();
  pass.answer = sink.answer;
  pass.bits = sink.answer->ranked ? sink.answer->bits : nullptr;
  m_heldIn.clear();
  m_heldOut.clear();
  pass.heldIn = &m_heldIn;
  pass.heldOut = &m_heldOut;
  // The layers' flags now, once for the query.
  pass.SetUnitBits(m_layers);
  // The home cells first, so that the edges can pass over the units of entities already settled.
  const size_t count = pass.homes ? SelectHomes(pass, out) : 0;
  AskForEdges(pass);
  return count + SelectEdges(pass, out + count);
}

//! Where SortHomes and SortByRuns write a unit by its sort: each entry to every list its sort may take
//! (the held lists and the reads), the list of its sort stepping on past it, in room made for `n`
//! entries; Done takes the kept ones in.
class KvSpaceIndex::SortWriter {
 public:
  SortWriter(KvSpaceIndex& index, const SelectPass& pass, size_t n)
      : m_index(index),
        m_pass(pass),
        m_takenFrom(index.m_heldIn.Room(n)),
        m_outsFrom(index.m_heldOut.Room(n)),
        m_readsFrom(index.m_homeReads.Room(n)),
        m_taken(m_takenFrom),
        m_outs(m_outsFrom),
        m_reads(m_readsFrom),
        m_inFrom(index.m_heldIn.size()),
        m_outFrom(index.m_heldOut.size()),
        m_ranked(pass.bits != nullptr) {}
  //! The unit of home entry k (h), of sort `sort`.
  void Put(const Home& h, uint32_t k, unsigned sort) {
    const uint32_t answered = m_ranked ? h.rank : k;
    *m_taken = answered;
    m_taken += sort & kSortTaken;
    *m_outs = answered;
    m_outs += (sort >> 1) & 1;
    *m_reads = k;
    m_reads += sort >> 3;
  }
  void Done() {
    m_index.m_heldIn.Grow(static_cast<size_t>(m_taken - m_takenFrom));
    m_index.m_heldOut.Grow(static_cast<size_t>(m_outs - m_outsFrom));
    m_index.m_homeReads.Grow(static_cast<size_t>(m_reads - m_readsFrom));
    m_index.HandIds(m_pass, m_inFrom, m_outFrom);
  }

 private:
  KvSpaceIndex& m_index;
  const SelectPass& m_pass;
  uint32_t* const m_takenFrom;
  uint32_t* const m_outsFrom;
  uint32_t* const m_readsFrom;
  uint32_t *m_taken, *m_outs, *m_reads;
  const size_t m_inFrom, m_outFrom;
  const bool m_ranked;
};

template <bool kWindow>
void KvSpaceIndex::SortHomes(const SelectPass& pass, uint32_t first, uint32_t last) {
  const size_t n = last - first;
  SortWriter writer(*this, pass, n);
  // The window's entries asked by their runs' bounds likewise.
  uint32_t* const byRunFrom = m_byRun.Room(n);
  uint32_t* byRun = byRunFrom;
  const Home* homes = m_homes.data();
  for (uint32_t k = first; k < last; ++k) {
    const Home& h = homes[k];
    const unsigned sort = pass.SortHome<kWindow>(h);
    writer.Put(h, k, sort);
    *byRun = k;
    byRun += (sort >> 2) & 1;
  }
  for (const uint32_t* at = byRunFrom; at != byRun; ++at) {
    __builtin_prefetch(&m_homeRunBoxes[*at], 0, 2);
  }
  m_byRun.Grow(static_cast<size_t>(byRun - byRunFrom));
  writer.Done();
}

void KvSpaceIndex::SortHomes(const SelectPass& pass, uint32_t first, uint32_t last) {
  if (pass.window) {
    SortHomes<true>(pass, first, last);
  } else {
    SortHomes<false>(pass, first, last);
  }
}

void KvSpaceIndex::SortByRuns(const SelectPass& pass) {
  SortWriter writer(*this, pass, m_byRun.size());
  for (const uint32_t k : m_byRun) {
    const Home& h = m_homes[k];
    writer.Put(h, k, pass.SortByRun(h, m_homeRunBoxes[k].data()));
  }
  writer.Done();
  m_byRun.clear();
}

void KvSpaceIndex::HandIds(const SelectPass& pass, size_t inFrom, size_t outFrom) {
  if (pass.bits) {
    return;
  }
  for (const uint32_t* k = m_heldIn.begin() + inFrom; k != m_heldIn.end(); ++k) {
    pass.answer->in.push_back(m_homeIds[*k]);
  }
  for (const uint32_t* k = m_heldOut.begin() + outFrom; k != m_heldOut.end(); ++k) {
    pass.answer->out.push_back(m_homeIds[*k]);
  }
  m_heldIn.Keep(inFrom);
  m_heldOut.Keep(outFrom);
}

void KvSpaceIndex::AskForEdges(const SelectPass& pass) {
  const size_t nx = static_cast<size_t>(m_nx);
  // The cells, each far from the last in memory: their starts asked for at once, then their entries,
  // so that the loads overlap.
  std::vector<uint32_t>& cells = m_edgeCells;
  cells.clear();
  m_comers.clear();
  m_edgeReads.clear();
  m_comerReads.clear();
  for (int iy = pass.qy0; iy <= pass.qy1; ++iy) {
    // Between the first and the last row only the first and the last column.
    const bool whole = !pass.homes || iy == pass.qy0 || iy == pass.qy1;
    const int step = whole ? 1 : std::max(1, pass.qx1 - pass.qx0);
    for (int ix = pass.qx0; ix <= pass.qx1; ix += step) {
      const size_t cell = static_cast<size_t>(iy) * nx + static_cast<size_t>(ix);
      cells.push_back(static_cast<uint32_t>(cell));
      AskFor(&m_homeCells[cell], &m_homeCells[cell + 2]);
    }
  }
  for (const uint32_t cell : cells) {
    const int iy = static_cast<int>(cell / nx), ix = static_cast<int>(cell % nx);
    if (iy == pass.qy0 || ix == pass.qx0) {  // its entries of units homed before it are read too
      const auto [at, end] = ComersOf(pass, ix, iy);
      AskFor(at, end);
    }
    const uint32_t begin = m_homeCells[cell].home, end = m_homeCells[cell + 1].home;
    AskFor(m_homes.data() + begin, m_homes.data() + end);
    if (!pass.bits) {
      AskFor(m_homeIds.data() + begin, m_homeIds.data() + end);
    }
  }
}

size_t KvSpaceIndex::SelectEdges(const SelectPass& pass, uint32_t* out) {
  // The units homed in the cells the box's edges cut, from their home entries; then, from the entries
  // of the box's first row and column, the units homed before the box's cells. These start before the
  // box (their first cells lie before its first ones), so they are read.
  const size_t nx = static_cast<size_t>(m_nx);
  const std::vector<uint32_t>& cells = m_edgeCells;
  for (const uint32_t cell : cells) {
    const int iy = static_cast<int>(cell / nx), ix = static_cast<int>(cell % nx);
    SortHomes(pass, m_homeCells[cell].home, m_homeCells[cell + 1].home);
    if (iy == pass.qy0 || ix == pass.qx0) {
      SelectComers(pass, ix, iy, m_comers, m_comerReads);
    }
  }
  SortByRuns(pass);
  for (const uint32_t k : m_homeReads) {
    m_edgeReads.push_back({m_homeSlots[k], m_homes[k].rank});
  }
  m_homeReads.clear();
  SelectByMarks(pass, m_comers, m_comerReads);
  pass.Mark();
  size_t count = 0;
  // The units to read, less those whose entity the marks settled meanwhile (a hatch's fill by its
  // boundary, say), wherever its other units were homed.
  for (const auto& [slot, rank] : m_edgeReads) {
    out[count] = slot;
    count += !pass.Settled(rank);
  }
  for (const uint32_t slot : m_comerReads) {
    const ItemMarks& m = m_markScratch[slot];
    out[count] = slot;
    count += !(m.id != 0 && pass.bits && pass.Settled(RankOf(m)));
  }
  return count;
}

std::pair<const KvSpaceIndex::Item*, const KvSpaceIndex::Item*> KvSpaceIndex::ComersOf(const SelectPass& pass, int ix,
                                                                                       int iy) const {
  // A unit is reported from the first cell its extents share with the query only (see Gather); those
  // homed in this cell were reported from their home entries. A cell of the box's first row is the
  // first the query shares with units homed below it; of its first column, with those homed to its
  // left; its first cell, with all three parts.
  const size_t cell = static_cast<size_t>(iy) * static_cast<size_t>(m_nx) + static_cast<size_t>(ix);
  const size_t from = iy == pass.qy0 ? 0 : 1;
  const size_t to = ix == pass.qx0 ? (iy == pass.qy0 ? 3 : 2) : 1;
  // The third part ends where the cell's homes start, as many entries before the next cell's as the
  // cell has homes.
  const HomeCell& c = m_homeCells[cell];
  const HomeCell& next = m_homeCells[cell + 1];
  const Item* at = m_items.data();
  return {at + c.comer[from], at + (to < 3 ? c.comer[to] : next.comer[0] - (next.home - c.home))};
}

void KvSpaceIndex::SelectComers(const SelectPass& pass, int ix, int iy, SortList& comers, SortList& reads) const {
  // These units start before the box: out of a window when they surely meet it. Those the entry
  // decides go to `comers`, to be answered from their marks.
  auto [at, end] = ComersOf(pass, ix, iy);
  const size_t n = static_cast<size_t>(end - at);
  uint32_t* sure = comers.Room(n);
  uint32_t* read = reads.Room(n);
  size_t nSure = 0, nRead = 0;
  for (const Item* it = at; it != end; ++it) {
    const Quad b = LoadQuad(it->box);
    const bool hit = pass.Meets(b);
    const bool decided = pass.window ? pass.MetAndOut(b) : pass.SurelyCrossed(b);
    const uint32_t slot = it->slot & kSlotMask;
    sure[nSure] = slot;
    nSure += hit & decided;
    read[nRead] = slot;
    nRead += hit & !decided;
  }
  for (size_t i = 0; i < nRead; ++i) {
    __builtin_prefetch(&m_markScratch[read[i]]);
  }
  comers.Grow(nSure);
  reads.Grow(nRead);
}

void KvSpaceIndex::SelectByMarks(const SelectPass& pass, const SortList& slots, SortList& reads) const {
  // The marks lie far apart: all asked for first.
  for (const uint32_t slot : slots) {
    __builtin_prefetch(&m_markScratch[slot]);
  }
  for (const uint32_t slot : slots) {
    if (!TakeByMarks(pass, slot, !pass.window)) {
      reads.Push(slot);
    }
  }
}

bool KvSpaceIndex::TakeByMarks(const SelectPass& pass, uint32_t slot, bool taken) const {
  const ItemMarks& m = m_markScratch[slot];
  if (m.layer == kNoLayer || (taken && (m.marks & kConnected) == 0)) {
    return false;
  }
  pass.Answer(
      m.layer, m.marks, taken, [&] { return RankOf(m); }, [&] { return m.id; });
  return true;
}

size_t KvSpaceIndex::SelectHomes(const SelectPass& pass, uint32_t* out) {
  // A unit homed in a cell strictly between the box's first and last column and row starts inside the
  // box (its first cells lie after the box's); when its last cells lie before the box's last ones it
  // ends inside too. The cells' numbers follow the entries' extents, which hold the units' own, as
  // the box's follow its corners, both rounded the same way relative to the same origin.
  const int qx0 = pass.qx0, qx1 = pass.qx1, qy0 = pass.qy0, qy1 = pass.qy1;
  const bool window = pass.window;
  const uint8_t refused =
      static_cast<uint8_t>(kCellAsk | (pass.all ? 0 : kCellHidden) | (window && pass.tail ? kCellRunEnd : 0));
  const bool wholeCells = pass.layersOn;
  auto cellInside = [&](const HomeCell& c) {
    return c.last[0] < qx1 && c.last[1] < qy1 &&
           (!window || (c.run[0] > qx0 && c.run[1] > qy0 && c.run[2] < qx1 && c.run[3] < qy1));
  };
  std::vector<int64_t>& ids = pass.answer->in;
  KvRankBits* bits = pass.bits;
  const size_t nx = static_cast<size_t>(m_nx);
  size_t count = 0;
  // The home entries of the cells whose units are not all inside by the cell's bounds, less those of
  // their units alone in them.
  std::vector<std::pair<uint32_t, uint32_t>>& parts = m_partCells;
  parts.clear();
  // The rows lie far apart in memory: their cells asked for at once.
  for (int iy = qy0 + 1; iy < qy1; ++iy) {
    const size_t first = static_cast<size_t>(iy) * nx + static_cast<size_t>(qx0 + 1);
    const size_t last = static_cast<size_t>(iy) * nx + static_cast<size_t>(qx1);
    AskFor(m_homeCells.data() + first, m_homeCells.data() + last + 1);
  }
  for (int iy = qy0 + 1; iy < qy1; ++iy) {
    const size_t first = static_cast<size_t>(iy) * nx + static_cast<size_t>(qx0 + 1);
    __builtin_prefetch(bits ? static_cast<const void*>(m_handRanks.data() + m_homeCells[first].hand)
                            : static_cast<const void*>(m_homeIds.data() + m_homeCells[first].home),
                       0, 2);
  }
  // Where a cell's ranks (or ids) handed back start.
  auto handStart = [&](const HomeCell& c) { return bits ? c.hand : c.home; };
  for (int iy = qy0 + 1; iy < qy1; ++iy) {
    const size_t row = static_cast<size_t>(iy) * nx;
    // Whole cells next to one another hand back one run of ranks (of ids, while the ranks are not
    // known).
    uint32_t from = 0, to = 0;
    auto handBack = [&] {
      if (bits) {
        bits->MarkEach(m_handRanks.data() + from, to - from);
      } else {
        ids.insert(ids.end(), m_homeIds.begin() + from, m_homeIds.begin() + to);
      }
      from = to = 0;
    };
    for (int ix = qx0 + 1; ix < qx1; ++ix) {
      const size_t cell = row + static_cast<size_t>(ix);
      const HomeCell& c = m_homeCells[cell];
      const HomeCell& next = m_homeCells[cell + 1];
      const uint32_t begin = c.home, end = next.home;
      if (begin == end) {
        continue;
      }
      // The units a cell hands back unread: all of them when they lie inside by the cell's bounds, else
      // those alone in it (inside by their cell, one strictly inside the box, as their runs are).
      const bool handed = wholeCells && (c.flags & refused) == 0;
      const bool whole = handed && cellInside(c);
      const uint32_t first = !handed ? begin : (whole ? end : begin + c.lone);
      const uint32_t handBegin = handStart(c);
      const uint32_t handEnd =
          !handed ? handBegin : (whole ? handStart(next) : handBegin + (bits ? c.handLone : c.lone));
      if (handEnd != handBegin) {
        if (to != handBegin) {
          handBack();
          from = handBegin;
        }
        to = handEnd;
      }
      if (first == end) {
        continue;
      }
      // The others are read one by one once every row is through: asked for now.
      parts.push_back({first, end});
      AskFor(m_homes.data() + first, m_homes.data() + end);
      if (!bits) {
        AskFor(m_homeIds.data() + first, m_homeIds.data() + end);
      }
    }
    handBack();
  }
  // These units start inside the box, so they meet it. That a unit's cells (or its run's) lie before
  // the box's last ones implies that its entry's extents (its run's bounds) lie in the box.
  for (const auto& [first, last] : parts) {
    SortHomes(pass, first, last);
  }
  SortByRuns(pass);
  for (const uint32_t k : m_homeReads) {  // seldom: not asked for ahead
    out[count++] = m_homeSlots[k];
  }
  m_homeReads.clear();
  return count;
}

size_t KvSpaceIndex::FindForSelect(const double q[4], bool window, bool all, SelectAnswer& answer) {
  const SelectSink sink{window, all, &answer};
  Gather(q, &sink);
  return m_found.size();
}

uint16_t KvSpaceIndex::NoteIdOrder(uint32_t s, int64_t id) {
  // A run goes on while its ids keep one way (equal ids go either way) and do not leap: a run whose
  // ids leap may span the ids of others handed out between (as ids that are addresses in blocks do).
  // Units under id 0 are left out of the test (they are never answered).
  if (m_idRuns.size() > 0xFFFF) {
    return 0xFFFF;  // too many runs: FinishIdOrder gives up
  }
  if (m_idRuns.empty()) {
    m_idRuns.push_back({s, s, 0, 0, 0, 0, 0});
  }
  IdRun* run = &m_idRuns.back();
  if (id != 0) {
    if (run->lastId == 0) {
      run->least = run->most = id;
    } else {
      const int8_t way = id > run->lastId ? 1 : (id < run->lastId ? -1 : 0);
      const uint64_t leap = id > run->lastId ? static_cast<uint64_t>(id) - static_cast<uint64_t>(run->lastId)
                                             : static_cast<uint64_t>(run->lastId) - static_cast<uint64_t>(id);
      if ((way != 0 && run->way != 0 && way != run->way) || leap > kIdLeap) {
        m_idRuns.push_back({s, s, id, id, 0, 0, 0});
        run = &m_idRuns.back();
      } else {
        m_idsDiffer |= leap;
        if (way != 0) {
          run->way = way;
        }
      }
      run->least = std::min(run->least, id);
      run->most = std::max(run->most, id);
    }
    run->lastId = id;
  }
  run->last = s;
  return static_cast<uint16_t>(std::min<size_t>(m_idRuns.size() - 1, 0xFFFF));
}

void KvSpaceIndex::FinishIdOrder() {
  // The runs, ordered by their least ids, must follow one another without overlapping: then a unit's
  // rank is its id's distance from its run's least, in the steps that every two ids of a run keep
  // (the low bits in which none differ dropped), after the ranks the runs before span. Too many runs
  // (short ones, as when ids were handed out in no order), or ids so far apart for their number that
  // their ranks would span more than a few times the slots, are not worth it: the caller sorts the ids
  // instead.
  m_idOrdered = false;
  m_idRunAt.clear();
  m_wordIds.clear();
  m_rankCount = 0;
  m_rankShift = m_idsDiffer == 0 ? 0 : std::countr_zero(m_idsDiffer);
  const size_t n = m_idRuns.size();
  if (n == 0 || n > 0xFFFF || n > m_gridSlots / 16 + 1) {
    return;
  }
  for (IdRun& run : m_idRuns) {
    if (run.lastId == 0) {  // no id but 0 (only the first run can be so)
      run.least = run.most = std::numeric_limits<int64_t>::min();
    }
  }
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) {
    order[i] = static_cast<uint32_t>(i);
  }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return m_idRuns[a].least < m_idRuns[b].least; });
  // Each run's ranks start a word of the planes, so that a word's ranks lie in one run. Ranks are
  // 32-bit numbers.
  constexpr uint64_t kRankRoom = uint64_t{std::numeric_limits<uint32_t>::max()} - 64;
  const uint64_t most = std::min<uint64_t>(kRanksPerSlot * m_gridSlots + 64 * n + 4096, kRankRoom);
  uint64_t base = 0;
  for (size_t i = 0; i < n; ++i) {
    IdRun& run = m_idRuns[order[i]];
    if (i > 0 && !(m_idRuns[order[i - 1]].most < run.least)) {
      return;
    }
    base = (base + 63) & ~uint64_t{63};
    run.base = static_cast<uint32_t>(base);
    base += ((static_cast<uint64_t>(run.most) - static_cast<uint64_t>(run.least)) >> m_rankShift) + 1;
    if (base > most) {
      return;
    }
  }
  m_rankCount = static_cast<size_t>(base);
  // The first id of each word, from its run's least (ids of a word past its run's end are never marked).
  m_wordIds.resize((m_rankCount + 63) / 64);
  for (size_t i = 0; i < n; ++i) {
    const IdRun& run = m_idRuns[order[i]];
    const size_t end = i + 1 < n ? m_idRuns[order[i + 1]].base / 64 : m_wordIds.size();
    for (size_t w = run.base / 64; w < end; ++w) {
      m_wordIds[w] = static_cast<int64_t>(static_cast<uint64_t>(run.least) + ((64 * w - run.base) << m_rankShift));
    }
  }
  // The run of each bucket's first slot.
  const size_t buckets = (m_gridSlots >> kIdRunShift) + 1;
  m_idRunAt.resize(buckets);
  uint32_t at = 0;
  for (size_t b = 0; b < buckets; ++b) {
    const size_t first = b << kIdRunShift;
    while (at + 1 < n && m_idRuns[at].last < first) {
      ++at;
    }
    m_idRunAt[b] = at;
  }
  m_idOrdered = true;
}

uint32_t KvSpaceIndex::IdRank(uint32_t slot, int64_t id) const {
  const size_t b = slot >> kIdRunShift;
  // The run holding the slot lies between the runs of this bucket's first slot and the next one's.
  const uint32_t from = m_idRunAt[b];
  const uint32_t to = b + 1 < m_idRunAt.size() ? m_idRunAt[b + 1] + 1 : static_cast<uint32_t>(m_idRuns.size());
  const auto it = std::upper_bound(m_idRuns.begin() + from, m_idRuns.begin() + to, slot,
                                   [](uint32_t s, const IdRun& run) { return s < run.first; });
  return RankIn(*(it - 1), id);
}
