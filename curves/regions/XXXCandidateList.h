// The hatch boundary candidates of one boundary search: the fragmenter fills it region by region; the
// boundary builder then nests the candidates (a candidate lying in a hole of another is its island),
// finds the candidate under the picked point and marks what is to be hatched down to the island depth,
// and reads back the object ids each loop is made of.
#pragma once

#include <cstdint>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CGeoObjectArray.h"
#include "curves/regions/CBoxGrid.h"
#include "curves/regions/CLoopIdList.h"
#include "curves/regions/CStorage.h"

class CBooleanPath;
class CRay;
class CPath;
class KvBoundaryBuilder;
class XXXCandidate;

class XXXCandidateList : public CStorage {
 public:
  enum : int32_t { kNotPicked = -2 };

  // The builder is not owned. Island depth 0, loop mode 1, toggle mode 1.
  explicit XXXCandidateList(KvBoundaryBuilder* builder);
  XXXCandidateList(const XXXCandidateList&) = delete;
  XXXCandidateList& operator=(const XXXCandidateList&) = delete;
  // Frees every loop entry with its id list, then the candidates.
  ~XXXCandidateList() override;

  // ---- Filling, by the fragmenter. ----
  int32_t addCandidate() override;
  int32_t startLoop() override;
  // Nothing for a null curve; otherwise the curve joins the last loop of the last candidate (which owns
  // it from then on) and its id joins the loop's id list unless already there.
  int32_t addLoopCurve(CCurve* curve, int32_t idLow, int32_t idHigh) override;
  int32_t endLoop() override;
  int32_t endCandidate(int32_t word1, int32_t word2, int32_t word3, int32_t word4) override;

  // ---- Queries and marks, by the boundary builder. ----
  // Makes every candidate lying in a hole of another that candidate's child.
  int32_t buildNesting();
  // The index of the candidate in one of whose holes the candidate lies (the innermost), or -1.
  int32_t findEnclosing(int32_t index);
  // Picks the first candidate containing the point and marks it (and its islands down to the island
  // depth): 0, or kNotPicked when the point lies in no candidate.
  int32_t pickAtPoint(const C3Point& point);
  void clearPicks();
  // The ids of loop `loopIndex` of candidate `candidateIndex` into result; *found 1 when listed.
  void copyLoopIds(CLoopIdList* result, int32_t* found, int32_t candidateIndex, int32_t loopIndex) const;
  bool containsPick(const XXXCandidate& candidate, const C3Point& point) const;
  // As the fragmenter's loop ray test, but a ray starting within 1e-6 of the loop: the ray leaves the
  // candidate's own outline, which runs along the hole, so the hole surrounds it at distance 0.
  static int32_t rayHitsPath(const CPath& loop, const CRay& ray, double* nearest, int32_t* found);

  int32_t candidateCount() const { return m_candidates.count(); }
  XXXCandidate* candidateAt(int32_t index) const;
  KvBoundaryBuilder* builder() const { return m_builder; }

  int32_t islandDepth = 0;
  int32_t loopMode = 1;
  uint8_t toggleMode = 1;

 private:
  struct LoopEntry {
    int32_t candidateIndex;
    int32_t loopIndex;
    CLoopIdList ids;
    LoopEntry* next;
  };

  void markPicked(XXXCandidate* candidate, int32_t depth);
  void clearPicked(XXXCandidate* candidate, int32_t depth);
  void setHatch(XXXCandidate* candidate, uint8_t value, int32_t depth);
  void setSecond(XXXCandidate* candidate, uint8_t value, int32_t depth);

  // The boxes of the candidates that have holes, for findEnclosing to test only those around a point;
  // built for the candidate count it was made at.
  int32_t prepareHoleGrid();
  CBoxGrid m_holeGrid;
  std::vector<int32_t> m_withHoles;
  int32_t m_holeGridFor = -1;

  KvBoundaryBuilder* m_builder;
  CGeoObjectArray m_candidates;
  int32_t m_loopCounter = 0;
  LoopEntry* m_currentEntry = nullptr;
  LoopEntry* m_firstEntry = nullptr;
  LoopEntry* m_lastEntry = nullptr;
  int32_t m_candidateCounter = 0;
};
