// The box selections' part of the spatial index (see KvSpaceIndex_p.h): what a selection reads of the
// grid's units, their runs and home cells, made at the first box selection after a build, and the
// selection's gathering over the cells its edges cut and the home cells wholly inside it.
#include "kernel/core/KvSpaceIndex_p.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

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
  //! The box's edges as floats: each the float at most it (`below`) and at least it (`above`); for
  //! SurelyCrossed the least (x, y) and most (x, y) a bound of a unit inside the box by the margin
  //! may reach (`inner`), and the most (x, y) a least bound and the least (x, y) a most bound of a
  //! unit that meets the box by twice the margin may reach (`met`).
  float below[4], above[4], inner[4], met[4];
  bool on[256];
  SelectAnswer* answer;
  KvRankBits* bits;  //!< where the units go by their ranks (null: by their ids)
  //! The ranks of the units answered from their entries, taken and out, marked at once (see Mark):
  //! they lie anywhere on the planes, so that each mark made at once would wait for its word.
  std::vector<uint32_t>* heldIn;
  std::vector<uint32_t>* heldOut;
  const int64_t* homeIds;

  //! Sets the box's edges as floats (from r and step).
  void SetFloatEdges() {
    for (int i = 0; i < 4; ++i) {
      below[i] = FloatAtMost(r[i]);
      above[i] = FloatAtLeast(r[i]);
    }
    // Rounded as the tests in doubles would: b > r + s when b > the float at most r + s's double.
    inner[0] = FloatAtMost(r[0] + step);
    inner[1] = FloatAtMost(r[1] + step);
    inner[2] = FloatAtLeast(r[2] - step);
    inner[3] = FloatAtLeast(r[3] - step);
    // b + 2 s <= r: a double step to spare makes the float test imply the exact one.
    met[0] = FloatAtLeast(Above(r[0] + 2 * step));
    met[1] = FloatAtLeast(Above(r[1] + 2 * step));
    met[2] = FloatAtMost(Below(r[2] - 2 * step));
    met[3] = FloatAtMost(Below(r[3] - 2 * step));
  }
  //! Answers a unit by its marks and layer: taken, or (`taken` false) met and out of the box, unless it
  //! is not findable; by its rank (rank()) where the ranks answer, else by its id (id()), so that only
  //! the one asked for is read.
  template <class Rank, class Id>
  void Answer(uint8_t layer, uint8_t marks, bool taken, Rank rank, Id id) const {
    if ((marks & kNoId) == 0 && (all || ((marks & kHidden) == 0 && on[layer]))) {
      if (bits) {
        if (taken) {
          heldIn->push_back(rank());
        } else if ((marks & unmarkedOut) == 0) {
          heldOut->push_back(rank());
        }
      } else {
        (taken ? answer->in : answer->out).push_back(id());
      }
    }
  }
  //! Answers the unit of home entry k.
  void Take(const Home& h, uint32_t k, bool taken = true) const {
    Answer(
        h.layer, h.marks, taken, [&] { return h.rank; }, [&] { return homeIds[k]; });
  }
  //! For a crossing: takes the unit of home entry k when its test is a connected one and it
  //! SurelyCrossed the box (its layer named); false when it must be read.
  bool TakeCrossed(const Home& h, uint32_t k) const {
    if (h.layer == kNoLayer || (h.marks & kConnected) == 0 || !SurelyCrossed(h.box)) {
      return false;
    }
    Take(h, k);
    return true;
  }
  //! Marks the held ranks (before the marks are read).
  void Mark() const {
    if (bits) {
      bits->MarkEach(heldIn->data(), heldIn->size());
      bits->MarkEachOut(heldOut->data(), heldOut->size());
    }
    heldIn->clear();
    heldOut->clear();
  }
  //! The answer for the entity of the unit of rank `rank` is known whatever that unit gives: a unit of
  //! it was taken by a crossing, or met and out of a window.
  bool Settled(uint32_t rank) const { return bits && (window ? bits->IsOut(rank) : bits->IsMet(rank)); }
  //! The entry's extents lie strictly inside the box: they hold the unit's extents, and an extent that
  //! rounds to the box's edge relative to the origin may lie either side of it.
  bool Inside(const float* box) const {
    return (box[0] > below[0]) & (box[2] < above[2]) & (box[1] > below[1]) & (box[3] < above[3]);
  }
  //! The entry's extents meet the box.
  bool Meets(const float* box) const {
    return (box[0] <= below[2]) & (box[2] >= above[0]) & (box[1] <= below[3]) & (box[3] >= above[1]);
  }
  //! The unit of the entry's extents surely meets the box, by the crossing test of a connected curve or
  //! area (kConnected) whose extents are its own bounds: where they lie within the box's columns, the
  //! curve passes every row of its extents, so it meets the box when those rows meet the box's (and
  //! the same turned). Each bound is kept a step (`step`) from the box's edges: it holds the float's
  //! rounding and the exact test's own.
  bool SurelyCrossed(const float* b) const {
    const bool xIn = (b[0] > inner[0]) & (b[2] < inner[2]), yIn = (b[1] > inner[1]) & (b[3] < inner[3]);
    const bool xMet = (b[0] <= met[2]) & (b[2] >= met[0]), yMet = (b[1] <= met[3]) & (b[3] >= met[1]);
    return step > 0.0 && ((xIn & yMet) | (yIn & xMet));
  }
  //! The unit of the entry's extents surely meets the box and does not lie in it. The entry's extents
  //! hold the unit's (relative to the origin) with less than a float's step to spare: the unit's least
  //! coordinate lies below the float after the entry's, its most above the float before the entry's.
  bool MetAndOut(const float* box) const { return SurelyMet(box) && SurelyOut(box); }
  //! The extents the entry's hold surely meet the box; surely do not lie in it (bounds that are not
  //! numbers do neither).
  //! (The float after a least bound is at most an edge when the bound lies below the float at most the
  //! edge, and the same turned.)
  bool SurelyMet(const float* box) const {
    return (box[0] < below[2]) & (box[2] > above[0]) & (box[1] < below[3]) & (box[3] > above[1]);
  }
  bool SurelyOut(const float* box) const {
    return (box[0] < below[0]) | (box[2] > above[2]) | (box[1] < below[1]) | (box[3] > above[3]);
  }
  //! For a window: the answer for home entry k's unit (not solo, its layer named) from the bounds of
  //! its run, which the chain walk would cover: taken when they lie in the box (and no unit filed
  //! since may go on with the run), out when the unit meets the box and they surely do not; false
  //! when the unit must be read.
  bool TakeByRun(const Home& h, const float* run, uint32_t k) const {
    if (Inside(run) && !((h.marks & kRunEnd) != 0 && tail)) {
      Take(h, k);
      return true;
    }
    if (SurelyMet(h.box) && SurelyOut(run)) {
      Take(h, k, false);
      return true;
    }
    return false;
  }
  //! What TakeHome made of a unit: answered, its run's bounds to be asked (TakeByRun), or to be read.
  enum class HomeAnswer { kDone, kByRun, kRead };
  //! Answers the unit of home entry k, which meets the box by its entry, from its entry: taken when it
  //! lies in the box (for a window, as its chain), a crossing's when it SurelyCrossed, a window's out
  //! when it is MetAndOut; a window's other units go by their runs.
  HomeAnswer TakeHome(const Home& h, uint32_t k) const {
    if (h.layer != kNoLayer && Inside(h.box) && (!window || (h.marks & solo) != 0)) {
      Take(h, k);
      return HomeAnswer::kDone;
    }
    if (!window) {
      return TakeCrossed(h, k) ? HomeAnswer::kDone : HomeAnswer::kRead;
    }
    if (h.layer == kNoLayer) {
      return HomeAnswer::kRead;
    }
    if (MetAndOut(h.box)) {
      Take(h, k, false);
      return HomeAnswer::kDone;
    }
    return HomeAnswer::kByRun;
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
  pass.homeIds = m_homeIds.data();
  // The layers' flags now, once for the query.
  pass.layersOn = true;
  for (size_t k = 0; k < m_layers.size(); ++k) {
    pass.on[k] = sink.all || !(m_layers[k] && *m_layers[k] == 0);
    pass.layersOn = pass.layersOn && pass.on[k];
  }
  // The home cells first, so that the edges can pass over the units of entities already settled.
  const size_t count = pass.homes ? SelectHomes(pass, out) : 0;
  return count + SelectEdges(pass, out + count);
}

template <class Read>
void KvSpaceIndex::AnswerHome(const SelectPass& pass, uint32_t k, Read read) {
  switch (pass.TakeHome(m_homes[k], k)) {
    case SelectPass::HomeAnswer::kDone:
      break;
    case SelectPass::HomeAnswer::kByRun:
      m_byRun.push_back(k);
      __builtin_prefetch(&m_homeRunBoxes[k], 0, 2);
      break;
    case SelectPass::HomeAnswer::kRead:
      read(k);
      break;
  }
}

template <class Read>
void KvSpaceIndex::AnswerByRuns(const SelectPass& pass, Read read) {
  for (const uint32_t k : m_byRun) {
    if (!pass.TakeByRun(m_homes[k], m_homeRunBoxes[k].data(), k)) {
      read(k);
    }
  }
  m_byRun.clear();
}

size_t KvSpaceIndex::SelectEdges(const SelectPass& pass, uint32_t* out) {
  // The units homed in the cells the box's edges cut, from their home entries; then, from the entries
  // of the box's first row and column, the units homed before the box's cells. These start before the
  // box (their first cells lie before its first ones), so they are read.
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
  size_t count = 0;
  auto readEdge = [&](uint32_t k) { m_edgeReads.push_back({m_homeSlots[k], m_homes[k].rank}); };
  for (const uint32_t cell : cells) {
    const int iy = static_cast<int>(cell / nx), ix = static_cast<int>(cell % nx);
    for (uint32_t k = m_homeCells[cell].home; k < m_homeCells[cell + 1].home; ++k) {
      const Home& h = m_homes[k];
      if (!pass.Meets(h.box)) {
        continue;
      }
      AnswerHome(pass, k, readEdge);
    }
    if (iy == pass.qy0 || ix == pass.qx0) {
      SelectComers(pass, ix, iy, m_comers, m_comerReads);
    }
  }
  AnswerByRuns(pass, readEdge);
  SelectByMarks(pass, m_comers, m_comerReads);
  pass.Mark();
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

void KvSpaceIndex::SelectComers(const SelectPass& pass, int ix, int iy, std::vector<uint32_t>& comers,
                                std::vector<uint32_t>& reads) const {
  auto [at, end] = ComersOf(pass, ix, iy);
  for (const Item* it = at; it != end; ++it) {
    const bool hit = pass.Meets(it->box);
    // These units start before the box: out of a window when they surely meet it. Those the entry
    // decides go to the end of `comers`, to be answered from their marks.
    if (!hit) {
      continue;
    }
    const uint32_t slot = it->slot & kSlotMask;
    if (pass.window ? pass.MetAndOut(it->box) : pass.SurelyCrossed(it->box)) {
      comers.push_back(slot);
    } else {
      reads.push_back(slot);
      __builtin_prefetch(&m_markScratch[slot]);
    }
  }
}

void KvSpaceIndex::SelectByMarks(const SelectPass& pass, const std::vector<uint32_t>& slots,
                                 std::vector<uint32_t>& reads) const {
  // The marks lie far apart: all asked for first.
  for (const uint32_t slot : slots) {
    __builtin_prefetch(&m_markScratch[slot]);
  }
  for (const uint32_t slot : slots) {
    if (!TakeByMarks(pass, slot, !pass.window)) {
      reads.push_back(slot);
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
  auto read = [&](uint32_t k) { out[count++] = m_homeSlots[k]; };  // seldom: not asked for ahead
  for (const auto& [first, last] : parts) {
    for (uint32_t k = first; k < last; ++k) {
      AnswerHome(pass, k, read);
    }
  }
  AnswerByRuns(pass, read);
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
