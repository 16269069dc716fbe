// Base of the region engine: takes curves in as paths, cuts every curve at every point where it meets
// another curve or itself, and traces the closed loops of the resulting graph of pieces. Only its
// subclass CFragment is ever made; the classification of two path lists inside or outside each other,
// which this base was designed for, is not used, so its versions of the operations CFragment replaces
// answer -1.
#pragma once

#include <cstdint>

#include "curves/CExtents.h"
#include "curves/CGeoObject.h"
#include "curves/CGeoObjectArray.h"
#include "curves/regions/CPathList.h"

class CBooleanCurve;
class CBooleanPath;
class CCurve;
class CJunction;
class XXXCandidateList;

class CBoolean : public CGeoObject {
 public:
  // Reseeds the curve library's random generator with 0.
  CBoolean();
  CBoolean(const CBoolean&) = delete;
  CBoolean& operator=(const CBoolean&) = delete;
  ~CBoolean() override;

  // ---- Virtual operations, in slot order. ----
  virtual int32_t usesTrimmedCurves() const;
  // A new empty current path; kGeoOutOfMemory when memory runs out.
  virtual int32_t beginPath(int32_t closedFlag, int32_t loopFlag, int32_t idLow, int32_t idHigh);
  // Takes the curve apart (nextPiece) into the current path; degenerate pieces are dropped. kGeoInvalidArgument when
  // no path has been begun (the caller then keeps the curve); otherwise the engine owns the curve.
  virtual int32_t addCurve(CCurve* curve, int32_t idLow, int32_t idHigh);
  virtual int32_t intersect(int32_t a, int32_t b);
  virtual int32_t intersectAndMerge(int32_t a, int32_t b);
  virtual int32_t attachAtStart(CBooleanPath* path, CJunction* junction);
  virtual int32_t startCandidateLoop(CBooleanPath* path);
  virtual int32_t buildLoops();
  // Walks the junction graph keeping to the leftmost turn and cuts every closed walk out as a loop
  // into the first list; pieces that close no loop are deleted.
  virtual int32_t traceLoops();

  // Adds the current path to the target list (an empty one is dropped); the current path becomes null.
  int32_t endPath();
  // The tolerance scaled to the size of the fed geometry (1e-9 of its largest coordinate), at least
  // the engine's tolerance.
  double workingTolerance() const;
  // Every overlapping pair of paths of A and B (each pair once, and each path with itself, when A and B
  // are the same list) is intersected and the cut parameters recorded.
  int32_t intersectAll(CPathList& a, CPathList& b, double tolerance);
  // Cuts every path of the list at its recorded parameters; new paths are appended to the list.
  int32_t splitAll(CPathList& list, double tolerance);
  int32_t intersectPaths(CBooleanPath* p, CBooleanPath* q, double tolerance);
  // Cuts the path once at its last recorded parameter: 0 with the new path (null when a closed path
  // was only opened), kGeoNothingToDo when no cut is left.
  int32_t splitPath(CBooleanPath* path, double tolerance, CBooleanPath** created);
  static void updateExtents(CBooleanPath* path, double tolerance);
  static int32_t pathEnds(const CBooleanPath& path, C3Point* start, C3Point* end);
  // 1 when the incoming curve should rather continue into the candidate than into the best so far:
  // the turn furthest to the left, ties broken by curvature.
  static bool isBetterTurn(const CCurve& incoming, const CCurve& best, const CCurve& candidate);

  double tolerance() const { return m_tolerance; }
  const CExtents& extents() const { return m_extents; }
  CPathList& firstList() { return m_first; }
  CPathList& secondList() { return m_second; }
  CGeoObjectArray& junctions() { return m_junctions; }
  CBooleanPath* currentPath() const { return m_current; }

 protected:
  // Steps of one trace start, and joins of one loop: the guard against a graph gone wrong.
  enum : int32_t { kMaxTraceSteps = 50000 };

  // Inserts the cut in order unless it snaps to the recorded cut just below it.
  int32_t recordSplit(CBooleanCurve* piece, double param, double tolerance);
  int32_t splitCurve(CBooleanCurve* piece, int32_t index, int32_t last, double tolerance, int32_t* state,
                     CBooleanCurve** created);
  int32_t appendPiece(CCurve* piece, int32_t idLow, int32_t idHigh);
  // The next path of the walk from the junction (the leftmost turn after current). When it was already
  // in the chain, *closedAfter receives the path that led to it before: a loop has closed.
  CBooleanPath* chooseNext(CJunction* junction, CBooleanPath* current, CBooleanPath** closedAfter);
  // Joins the chain from path round to itself into path, which becomes a loop of the first list.
  // *current is cleared when it was one of the joined paths.
  int32_t closeLoop(CBooleanPath* path, CBooleanPath** current);
  // Clears the links of every path of the chain before the given one.
  static void forgetChainBefore(CBooleanPath* path);
  // Removes the path from its start junction's list (without deleting it) and clears its links.
  static void detachPath(CBooleanPath* path);

  CPathList m_first;
  CPathList m_second;
  CBooleanPath* m_current = nullptr;
  CPathList* m_target;
  CGeoObjectArray m_junctions;
  int32_t m_operation = 0;
  double m_tolerance = 0.0;
  CExtents m_extents;
  int32_t m_candidateWord1 = 0;
  int32_t m_candidateWord2 = 0;
  int32_t m_baseWord = 0;
  XXXCandidateList* m_candidates = nullptr;
};
