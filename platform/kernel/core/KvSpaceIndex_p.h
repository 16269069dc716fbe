// Private: the spatial index of a display's filed units. Units are filed into slots in filing order
// (the slot number is the filing sequence; each unit keeps its slot in m_nSpaceSlot), and the index
// keeps the bounds of their extents as they are filed, so that a build reads each unit once. A
// uniform grid over the extents of the filed units is built lazily at the first query after enough
// change: each cell lists the units whose extents touch it with those extents as floats relative to
// the grid's origin, rounded outward (compressed rows of 20-byte entries), units spanning too many
// cells or without finite extents sit in an overflow list, and units filed after the build are
// scanned until the next build. A query visits each candidate once (a unit is reported from the
// first cell shared by its extents and the query box), so its cost follows the candidates.
// For box selections the index keeps a second arrangement of the grid's units, made at the first box
// selection after the build: each unit once, under its home cell (the first column and row of its
// cells), with what a selection asks of it (its extents, its id or rank, the unit's layer by its place
// in a table of the layers' on flags read at each query, whether it was hidden, and for a window the
// bounds of its run: the units its chain drew one after another under its id). Each home cell keeps
// the bounds of its units' cells and their runs' and what they have in common, so that a cell whose
// units lie wholly inside the box by their cells hands back its run of ids without reading them, and
// neighbouring such cells of a row one run together. While no unit was unfiled and no unit's visibility or property
// changed since the build, a box selection answers so the units homed in the cells wholly inside the
// box, reads the home entries of the cells its edges cut (and the entries of units that reach into
// the box from before its first row or column), and reads only the units those edges cut.
// The arrangement also knows the grid's units in id order when their ids, read in filing order, go in
// runs each rising or falling whose ranges of ids do not overlap (as when entities get their ids in
// the order they are drawn, in blocks): a unit's rank in id order then follows from its slot and its
// run, and a selection marks the ranks of the units it takes on bit planes, which a caller reads in
// rank order (so in id order, each id once) in place of sorting the ids. A rank is the id's distance
// from its run's least, in the steps all ids of the runs keep, after the ranks of the runs before, so
// an id follows from its rank without reading it.
#pragma once

#include "base/KvUnsetAllocator.h"

#include "kernel/core/KvPageMemory_p.h"
#include "kernel/core/KvRankBits_p.h"
#include "kernel/core/SpaceData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

class KvSpaceIndex {
 public:
  //! A filed unit (its extents are read from the unit: they do not change once it is made).
  struct Slot {
    SpaceData::stuGraphUnit* unit;  //!< null once unfiled
  };

  //! Files the unit: a new slot at the end. False when the slot numbers run out.
  bool File(SpaceData::stuGraphUnit* unit);
  //! Empties the unit's slot.
  void Unfile(SpaceData::stuGraphUnit* unit);
  //! Unfiled since the last build.
  bool ChangedSinceBuild() const { return m_dead != m_deadAtBuild; }
  //! Forgets every slot (the units are the caller's to free).
  void Clear();

  int64_t LiveCount() const { return m_live; }
  //! Live units that paint in the fill phase (SpaceData::IsOwnerFill).
  int64_t OwnerFillCount() const { return m_ownerFills; }
  size_t SlotCount() const { return m_slots.size(); }
  const Slot& At(size_t i) const { return m_slots[i]; }
  //! The live slot before `slot` in filing order, or -1.
  int64_t PrevLive(uint32_t slot) const;
  //! The unit filed live next before (`after` false) or after `slot`, looking past at most `reach`
  //! emptied slots; null when there is none within reach.
  SpaceData::stuGraphUnit* LiveNeighbour(uint32_t slot, bool after, uint32_t reach) const;

  //! Calls f(unit, slot) for each live unit whose extents overlap q (min x, min y, max x, max y),
  //! once each, in filing order, as each arrives from memory; an f that answers a bool stops the
  //! visit by answering false.
  template <class F>
  void Visit(const double q[4], F&& f);
  //! Finds the candidates for q and answers how many there are (at least as many as the units a
  //! following VisitFound reports); VisitFound(q, f) then does what Visit(q, f) does.
  size_t Find(const double q[4]);
  template <class F>
  void VisitFound(const double q[4], F&& f);

  //! What a box selection answers from the entries alone (see FindForSelect).
  struct SelectAnswer {
    std::vector<int64_t> in;   //!< the ids of the units taken
    std::vector<int64_t> out;  //!< for a window: the ids of units that meet q and do not lie in it
    //! Where the units go by their ranks in id order in place of `in` and `out`, when given and the
    //! ranks are known (`ranked`): taken, or met and out.
    KvRankBits* bits = nullptr;
    bool ranked = false;
    //! Whether the ranks must show every unit out of a window (false: only those whose entity another
    //! unit might otherwise take, for a caller that reads the taken and asked ones alone).
    bool allOuts = true;
  };
  //! For a box selection: gathers what Find does, except the units whose answer the index knows
  //! alone (only findable units are answered: hidden units and units of layers that are off are left
  //! out unless `all`), cell by cell: the units that lie wholly in q go to `answer.in`, with `window`
  //! only when every unit of its run lies wholly in q too (by their cells), or its chain was that one
  //! unit; for a window, units of the cells the box's edges cut that meet q and do not lie in it go to
  //! `answer.out`. VisitFound then visits the rest.
  size_t FindForSelect(const double q[4], bool window, bool all, SelectAnswer& answer);
  //! The rank in id order of grid slot `slot`'s unit of id `id` (not 0; while answers are ranked):
  //! units of distinct ids rank as their ids, units of one id share their rank; ranks leave gaps
  //! (they follow the ids' distances, see FinishIdOrder).
  uint32_t IdRank(uint32_t slot, int64_t id) const;
  //! The id of the first rank of each word of 64 ranks, and the shift from a rank's distance in its
  //! word to its id's (while answers are ranked): a run's ranks start a word, so each rank's id
  //! follows from them.
  const std::vector<int64_t>& WordIds() const { return m_wordIds; }
  int RankShift() const { return m_rankShift; }
  //! How many ranks there are (a rank is below it).
  size_t RankCount() const { return m_rankCount; }
  //! How many slots the grid holds (the slots after them were filed since the build).
  size_t GridSlots() const { return m_gridSlots; }
  //! A filed unit's visibility flag or property changed: the entries' copies no longer hold.
  void NoteFindabilityChanged() { m_findabilityChanged = true; }

  //! Builds the grid now when the changes since the last build call for it.
  void Refresh();
  //! Builds the grid now.
  void Build();

 private:
  static bool Overlaps(const double b[4], const double q[4]) {
    return b[0] <= q[2] && b[2] >= q[0] && b[1] <= q[3] && b[3] >= q[1];
  }
  struct Item;
  //! Slot numbers; a resize leaves the room it adds unset (a query sizes its room, then writes it).
  using SlotList = std::vector<uint32_t, KvUnsetAllocator<uint32_t>>;
  //! A list written without a branch on each entry: entries are written past its end, in room made for a
  //! batch of them, and the kept ones taken in.
  class SortList {
   public:
    //! Room for `more` entries past the end: where they go.
    uint32_t* Room(size_t more) {
      if (m_at.size() < m_n + more) {
        m_at.resize(std::max(m_n + more, 2 * m_at.size()));
      }
      return m_at.data() + m_n;
    }
    //! Takes in the first `n` entries written past the end.
    void Grow(size_t n) { m_n += n; }
    void Push(uint32_t v) {
      *Room(1) = v;
      ++m_n;
    }
    //! Drops the entries from `n` on.
    void Keep(size_t n) { m_n = n; }
    void clear() { m_n = 0; }
    size_t size() const { return m_n; }
    const uint32_t* begin() const { return m_at.data(); }
    const uint32_t* end() const { return m_at.data() + m_n; }

   private:
    SlotList m_at;
    size_t m_n = 0;
  };
  //! The cell of a coordinate relative to the grid's origin.
  int CellRelX(double rx) const;
  int CellRelY(double ry) const;
  void Compact();
  void ResetBounds();
  //! Takes finite extents into the bounds.
  void Widen(const double e[4]);
  //! What a box selection answers from the entries (see FindForSelect).
  struct SelectSink {
    bool window;
    bool all;
    SelectAnswer* answer;
  };
  //! The slots of the candidates for q, sorted, in m_found; with a sink, less the units it was given.
  void Gather(const double q[4], const SelectSink* sink = nullptr);
  //! The cells' part of Gather for a selection: the slots left to visit go to `out`; answers their count.
  size_t GatherForSelect(const double r[4], int qx0, int qx1, int qy0, int qy1, const SelectSink& sink, uint32_t* out);
  struct SelectPass;
  //! Lists the cells the box's edges cut (the first and last row and column of its cells) and asks for
  //! their entries ahead.
  void AskForEdges(const SelectPass& pass);
  //! The cells the box's edges cut: their units (after AskForEdges).
  size_t SelectEdges(const SelectPass& pass, uint32_t* out);
  //! The entries of the units met first in cell (ix, iy) of the box's first row or column that are
  //! homed before it.
  std::pair<const Item*, const Item*> ComersOf(const SelectPass& pass, int ix, int iy) const;
  //! The units met first in cell (ix, iy) of the box's first row or column that are homed before it:
  //! those whose entries decide them go to `comers` (see SelectByMarks), the others to `reads`.
  void SelectComers(const SelectPass& pass, int ix, int iy, SortList& comers, SortList& reads) const;
  //! Answers the units of `slots` from their marks (TakeByMarks: taken by a crossing, out of a window);
  //! those it cannot go to `reads`.
  void SelectByMarks(const SelectPass& pass, const SortList& slots, SortList& reads) const;
  //! Answers grid slot `slot`'s unit from its marks alone, as taken (a crossing's unit that
  //! SurelyCrossed, when its test is a connected one) or met and out (a window's unit that MetAndOut),
  //! when its layer is named; false when it must be read.
  bool TakeByMarks(const SelectPass& pass, uint32_t slot, bool taken) const;
  //! Sorts the units of home entries [first, last) by their entries (SelectPass::SortHome): the ranks of
  //! those taken and out go to m_heldIn and m_heldOut (their ids to the answer, while the ranks do not
  //! answer), the entries whose runs' bounds a window asks for to m_byRun (their bounds asked for ahead),
  //! those to read to m_homeReads.
  template <bool kWindow>
  void SortHomes(const SelectPass& pass, uint32_t first, uint32_t last);
  void SortHomes(const SelectPass& pass, uint32_t first, uint32_t last);
  class SortWriter;
  //! Sorts the units of the entries in m_byRun by their runs' bounds (SelectPass::SortByRun), as
  //! SortHomes does, and empties the list.
  void SortByRuns(const SelectPass& pass);
  //! While the ranks do not answer: hands the ids of the units of the home entries held in m_heldIn and
  //! m_heldOut after `inFrom` and `outFrom` to the answer, and drops them from the lists.
  void HandIds(const SelectPass& pass, size_t inFrom, size_t outFrom);
  //! The home cells wholly inside the box: whole cells by their bounds, the others unit by unit.
  size_t SelectHomes(const SelectPass& pass, uint32_t* out);
  //! Whether the entries' copies for a selection hold now (after a Refresh).
  bool EntriesAnswerSelections() const;
  //! The table place of the layer flag of the unit's property (kNoLayer when the table is full).
  uint8_t LayerOf(const SpaceData::stuGraphUnit* unit);
  //! Sorts distinct slot numbers.
  void SortSlots(SlotList& slots);

  KvPageVector<Slot> m_slots;
  int64_t m_live = 0;
  int64_t m_ownerFills = 0;
  int64_t m_dead = 0;
  // The grid (valid for the first m_gridSlots slots).
  bool m_built = false;
  size_t m_gridSlots = 0;
  int m_nx = 0, m_ny = 0;
  double m_x0 = 0.0, m_y0 = 0.0, m_invW = 0.0, m_invH = 0.0;
  //! A cell's entry: the unit's extents relative to the grid's origin, rounded outward to floats
  //! (they hold the exact extents, so a miss here is a miss), and its slot (which holds the unit,
  //! or null once it was unfiled since the build) with two marks: the cell is in the first column
  //! / the first row of the unit's cells. A grid holds fewer than 2^26 slots.
  struct Item {
    Item() {}  // left unset: a build writes every entry
    float box[4];
    uint32_t slot;
  };
  //! What a box selection reads of a grid slot's unit.
  struct ItemMarks {
    int64_t id;        //!< the unit's file id
    uint8_t layer;     //!< the place of the unit's layer flag in m_layers, or kNoLayer
    uint8_t marks;     //!< kHidden, kSoloLinked, kSoloEnd, kRunEnd, kConnected, kNoId
    uint16_t last[2];  //!< the unit's last column and row of cells
    uint16_t run[4];   //!< the cells of its run (see MarkRuns)
    uint16_t idRun;    //!< its run of ids (see IdRun)
    float runBox[4];   //!< the bounds of its run's entries' extents (not numbers where its cells are none)
  };
  //! What a box selection reads of grid slot `s`'s unit.
  ItemMarks MarksOf(size_t s);
  //! Forgets the selections' arrangement; with `release` frees its memory too.
  void ClearSelections(bool release);
  //! Makes the selections' arrangement of the grid's units (the home cells).
  void MarkEntries();
  //! Gives each placed grid slot its marks (MarksOf), its last cells and the cells of its run (first
  //! x, first y, last x, last y) and their bounds; a run whose ends the window's chain walk would not
  //! take for ends gets cells no box holds, and bounds that are not numbers. Sets kRunEnd in the marks of a run with no
  //! unit after it.
  void MarkUnits(KvPageVector<ItemMarks>& marks);
  //! Counts the runs of each rank's id in m_runsOfRank (0, 1, or 2 for more) from m_runIds (while the
  //! ranks are known).
  void CountRuns();
  //! A run of grid slots whose ids rise or fall (units filed under id 0 lie in any run): its first
  //! and last slot, the least and most of its ids, the rank of its least id, and whether they fall.
  struct IdRun {
    uint32_t first, last;
    int64_t least, most;
    uint32_t base;
    int8_t way;      //!< 1 rising, -1 falling, 0 one id so far
    int64_t lastId;  //!< the last id other than 0, while the runs are made
  };
  //! Notes grid slot s's id in filing order (s = 0, 1, ...) and answers its run's number.
  uint16_t NoteIdOrder(uint32_t s, int64_t id);
  //! After the last NoteIdOrder: orders the runs by their ids, or finds that they overlap.
  void FinishIdOrder();
  //! The rank of a placed grid slot's unit of marks m (its id not 0).
  uint32_t RankOf(const ItemMarks& m) const { return RankIn(m_idRuns[m.idRun], m.id); }
  //! The rank of id `id` (not 0) of run `run`.
  uint32_t RankIn(const IdRun& run, int64_t id) const {
    return run.base +
           static_cast<uint32_t>((static_cast<uint64_t>(id) - static_cast<uint64_t>(run.least)) >> m_rankShift);
  }
  //! Files each grid unit under its home cell (m_homeCells, m_homes, m_homeIds), in
  //! each cell those that lie in it alone (with their runs) first.
  void PlaceHomes(KvPageVector<ItemMarks>& marks);
  //! Writes the ranks handed back by cell `cell` (see m_handRanks), whose homes end at `end`, after
  //! those of the cells before it.
  void PlaceHandRanks(size_t cell, uint32_t end);
  //! Puts cell `cell`'s entries in the order of their parts (see HomeCell::comer), its homes last.
  void GroupByPart(size_t cell);
  //! A unit in its home cell: its entry's extents, rank in id order (0 while the ranks are not known),
  //! layer and marks.
  struct Home {
    float box[4];
    uint32_t rank;
    uint8_t layer;
    uint8_t marks;
  };
  //! A home cell: where its home entries and the ranks it hands back (see m_handRanks) start, the next
  //! cell's start where they end (past the last cell one more cell's), and where the three parts of its
  //! grid entries of units homed in other cells start (the third ends where its homes start among its
  //! grid entries, see ComersOf), kept together so that a selection reads one place of each cell; and
  //! what its units have in common: the most of their last cells,
  //! the bounds of their runs' cells, and kCellAsk (a unit without an id or a named layer),
  //! kCellHidden, kCellRunEnd.
  struct HomeCell {
    uint32_t home, hand;
    uint32_t comer[3];
    uint16_t last[2];
    uint16_t run[4];
    uint8_t flags;
    //! How many units at the front of the cell's homes lie in it alone, as their runs do (at most
    //! 65535: the others after them); how many ranks they hand back (see m_handRanks).
    uint16_t lone;
    uint16_t handLone;
  };
  static constexpr uint8_t kCellAsk = 1, kCellHidden = 2, kCellRunEnd = 4;
  //! Writes home entry k, of the unit of entry `item` and marks m, into cell c's; marks kOnlyRun on m.
  void PlaceHome(const Item& item, ItemMarks& m, uint32_t k, HomeCell& c);
  //! The unit was virtual; its chain was the unit alone, linked on to a unit of another id in the next
  //! slot; its chain was the unit alone, with no unit after it; its run has no unit after it; its
  //! crossing test is that of one connected curve (or area) spanning its extents (see SurelyCrossed);
  //! it was filed under id 0 (never answered); its run is held (see MarkUnits) and no other run of the
  //! grid has its id (set with the homes, while the ranks are known): a window takes such an entity or
  //! not by that run alone, so a unit of it that is out need not be marked for the other units of its id.
  static constexpr uint8_t kHidden = 1, kSoloLinked = 2, kSoloEnd = 4, kRunEnd = 8, kConnected = 16, kNoId = 32,
                           kOnlyRun = 64;
  //! The step a box selection's sure tests keep from the box's edges, for a grid over bounds b of
  //! size w x h (0: none is sure).
  static double SureStep(const double b[4], double w, double h);
  static constexpr uint8_t kNoLayer = 255;
  static constexpr uint32_t kFirstColumn = 0x80000000u, kFirstRow = 0x40000000u, kSlotMask = 0x3FFFFFFFu;
  //! A slot's entry and cells during a build (kept for the next build).
  struct Placed {
    float e[4];
    uint16_t cells[4];  //!< first x, first y, last x, last y; first x above last x: overflow
  };
  //! The bounds of the finite extents of the filed units (of units unfiled since the last compaction
  //! too), and how many units have finite extents.
  double m_bounds[4] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                        -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
  int64_t m_finite = 0;
  KvPageVector<Placed> m_placed;
  KvPageVector<uint32_t> m_cellStart;
  //! The grid's entries, by cell. Once the selections' arrangement is made, each cell's are in four
  //! parts, each in filing order: the units homed below it (its column is their first, its row not),
  //! those homed to its left (the same turned), those homed below and to the left (see
  //! HomeCell::comer), and its homes. A box's first row meets the first part of its cells, its first
  //! column the second, its first cell all three.
  KvPageVector<Item> m_items;
  // The selections' arrangement (see MarkEntries).
  KvPageVector<Home> m_homes;
  KvPageVector<int64_t> m_homeIds;
  //! By cell, and one more that ends the last.
  KvPageVector<HomeCell> m_homeCells;
  //! A cell's entries while GroupByPart puts them in order.
  std::vector<Item> m_partScratch;
  //! The bounds of the runs of the homes' units (ItemMarks::runBox), by home entry.
  KvPageVector<std::array<float, 4>> m_homeRunBoxes;
  //! The ranks a home cell hands back unread (filled when m_idOrdered): its homes' ranks in their
  //! order, less a rank that repeats the one before (the units of one entity filed one after another,
  //! as a hatch's fill and boundary), those of the units alone in it first.
  KvPageVector<uint32_t> m_handRanks;
  //! The grid slots of the homes' units, for the units read.
  KvPageVector<uint32_t> m_homeSlots;
  //! The id of each word's first rank (see WordIds).
  std::vector<int64_t> m_wordIds;
  //! The low bits in which no two ids of a run differ.
  int m_rankShift = 0;
  size_t m_rankCount = 0;
  //! The bits in which the ids differ from their run's first, while the runs are made.
  uint64_t m_idsDiffer = 0;
  std::vector<IdRun> m_idRuns;  //!< in slot order
  //! The first run of each bucket of 2^kIdRunShift slots.
  std::vector<uint32_t> m_idRunAt;
  static constexpr int kIdRunShift = 10;
  bool m_idOrdered = false;
  KvPageVector<ItemMarks> m_markScratch;  //!< by grid slot, made with the arrangement (crossings read it too)
  //! The id of each run the arrangement met (not 0), with the run of ids of its slots; the runs of each
  //! rank's id (see CountRuns).
  struct RunId {
    int64_t id;
    uint32_t idRun;
  };
  std::vector<RunId> m_runIds;
  std::vector<uint8_t> m_runsOfRank;
  int64_t m_deadAtBuild = 0;
  std::vector<uint32_t> m_overflow;
  //! The layer flags of the units' properties (null for a unit without one), in the order met.
  std::vector<const int32_t*> m_layers;
  //! An open-addressed table from a layer flag to its place in m_layers (kNoLayer: empty).
  uint8_t m_layerHash[1024];
  const int32_t* m_lastLayer = nullptr;
  uint8_t m_lastLayerAt = kNoLayer;
  //! At least a float's step at the grid's relative coordinates and well above the rounding of the
  //! exact tests at its absolute ones; 0 when the drawing lies too far from the origin for its size
  //! (see SureStep).
  double m_sureStep = 0.0;
  bool m_findabilityChanged = false;
  bool m_entriesMarked = false;  //!< the selections' arrangement goes with this build
  // Scratch of a query.
  //! Sized for the most a query may write before it writes.
  SlotList m_found;
  std::vector<SpaceData::stuGraphUnit*, KvUnsetAllocator<SpaceData::stuGraphUnit*>> m_foundUnits;
  SlotList m_sortScratch;
  std::vector<uint32_t> m_edgeCells;
  std::vector<std::pair<uint32_t, uint32_t>> m_partCells;
  SortList m_comers;
  //! The edges' units to read, with their ranks; those homed before the box.
  std::vector<std::pair<uint32_t, uint32_t>> m_edgeReads;
  SortList m_comerReads;
  //! The home entries whose runs' bounds a window asks for (their bounds asked for ahead); the home
  //! entries whose units are to be read.
  SortList m_byRun, m_homeReads;
  //! The ranks a selection answered from the entries, until they are marked.
  SortList m_heldIn, m_heldOut;
};

template <class F>
void KvSpaceIndex::Visit(const double q[4], F&& f) {
  Gather(q);
  VisitFound(q, f);
}

template <class F>
void KvSpaceIndex::VisitFound(const double q[4], F&& f) {
  // The units of the candidates first (loads that do not wait on one another), then the units
  // themselves: the unit's header is asked for ahead, its context (read by the visibility and
  // draw-order tests) once the unit is in; then the exact test on the unit's own extents (the
  // entries' are rounded outward).
  const size_t n = m_found.size();
  m_foundUnits.resize(n);
  SpaceData::stuGraphUnit** units = m_foundUnits.data();
  for (size_t i = 0; i < n; ++i) {
    units[i] = m_slots[m_found[i]].unit;
  }
  constexpr size_t kAhead = 12, kContextAhead = 6;
  auto ask = [&](size_t k) {
    if (const char* u = reinterpret_cast<const char*>(units[k])) {
      __builtin_prefetch(u);
      __builtin_prefetch(u + sizeof(SpaceData::stuGraphUnit) - 1);
    }
  };
  for (size_t i = 0; i < n && i < kAhead; ++i) {
    ask(i);
  }
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      ask(i + kAhead);
    }
    if (i + kContextAhead < n) {
      if (const SpaceData::stuGraphUnit* u = units[i + kContextAhead]) {
        const char* c = reinterpret_cast<const char*>(u->m_pContext);
        __builtin_prefetch(c);
        __builtin_prefetch(c + sizeof(SpaceData::stuGraphUnitContext) - 1);
      }
    }
    SpaceData::stuGraphUnit* unit = units[i];
    if (unit && Overlaps(unit->m_ext, q)) {  // null: unfiled since the build
      if constexpr (std::is_same_v<decltype(f(unit, m_found[i])), bool>) {
        if (!f(unit, m_found[i])) {
          return;
        }
      } else {
        f(unit, m_found[i]);
      }
    }
  }
}
