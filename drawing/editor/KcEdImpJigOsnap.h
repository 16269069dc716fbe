// KcEdImpJigOsnap: the object snap of one jig cycle. Each mouse move searches the entities that the
// display lists under the cursor (and under the cursor moved by each snap offset) for a snap point
// of the enabled kinds, in a fixed order of kinds; within one entity the first kind whose point lies
// inside the aperture wins, between entities the first one the display lists. Intersections of the
// entities under the cursor come last. The point found is shown by a KvOsmodeObject marker; snap
// points of some kinds that lie outside the aperture stay behind as hints (KvOsmodeTipObject) that
// attract the cursor later in the drag.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <set>
#include <vector>

class KcDbEntity;
class KcEdImpJigCyc;
class KvDocBase;
class KvOsmodeTipObject;
namespace SpaceData {
struct stuGraphUnit;
}

class KVARX52_API KcEdImpJigOsnap {
 public:
  //! One kind of the search order: its OSMODE bit, its kind, whether it needs LASTPOINT.
  struct KindRow {
    std::int32_t bit;
    std::int32_t kind;
    bool needsLastPoint;
  };
  //! What one probe asks of an entity (drawing units).
  struct Query {
    std::int32_t mode = 0;
    KcGePoint3d probe;
    //! LASTPOINT, or null when it is missing.
    const KcGePoint3d* lastPoint = nullptr;
    bool offsetProbe = false;
    bool makeHints = false;
    double aperture = 0;
    double viewLength = 0;
  };
  //! A distance more than this below 0 is none (-1); rounding may leave a found 0 a little below.
  static constexpr double kFoundSlack = 1e-7;
  //! The best point of an entity or unit: distance -1 when there is none.
  struct Candidate {
    double distance = -1;
    KcGePoint2d point;
    std::int32_t kind = 1;
    bool stop = false;
    bool Found() const { return distance >= -kFoundSlack; }
  };
  //! A snap point outside the aperture that may become a hint.
  struct HintCandidate {
    KcDbObjectId id;
    KcGePoint3d point;
    std::int32_t kind;
  };
  //! The outcome of one mouse move.
  struct Result {
    KcDbObjectId id;
    KcGePoint2d point;
    std::int32_t kind = 1;
  };

  explicit KcEdImpJigOsnap(KcEdImpJigCyc* cycle);
  virtual ~KcEdImpJigOsnap();
  KcEdImpJigOsnap(const KcEdImpJigOsnap&) = delete;
  KcEdImpJigOsnap& operator=(const KcEdImpJigOsnap&) = delete;

  void SetTempOsmode(std::int32_t mode) { m_nTempOsmode = mode; }
  std::int32_t GetTempOsmode() const { return m_nTempOsmode; }
  KcEdImpJigCyc* GetCycle() const { return m_pCycle; }
  const std::vector<KindRow>& Kinds() const { return m_kinds; }

  //! The search of one mouse move at `cursor` (view coordinates). With a temporary mode it replaces
  //! OSMODE and no hints are made. Shows, keeps or removes the marker and redraws when the list
  //! changed. `result` is left alone when snapping is off; otherwise its id is null when nothing
  //! was found or the point came from an offset probe, and its kind 1 when nothing was found.
  void FindSnapPoint(const KcGePoint2d& cursor, const std::vector<KcGeVector3d>* offsets,
                     const std::set<KcDbObjectId>& excluded, Result& result);
  //! The click position (view coordinates) of the marker shown; false without one or a document.
  bool GetClickPoint(KcGePoint2d& point) const;
  //! Removes the marker and the hints from the display list (the end of a drag), repainting where
  //! they were when the temporary buffer was current.
  void RemoveMarks();
  //! Removes the hints only (after a real-time zoom; the marker stays).
  void RemoveHints();

  //! The best snap point of `entity` for `query`; hint candidates are appended to `hints`.
  Candidate EntitySnapPoints(const KcDbEntity* entity, const KcDbObjectId& id, const Query& query,
                             std::vector<HintCandidate>& hints) const;
  //! The unit's entity, and for a unit inside block references also its innermost entity moved
  //! into place; the better of the two.
  Candidate UnitSnapPoints(const SpaceData::stuGraphUnit& unit, const Query& query,
                           std::vector<HintCandidate>& hints) const;

 private:
  struct DirtyRect;
  struct Search;
  KvDocBase* Document() const;
  bool SnapOff(std::int32_t mode) const;
  bool FromHints(Search& search) const;
  void Probe(Search& search, const KcGeVector3d& offset, bool first) const;
  void Intersections(Search& search, const std::vector<KcDbObjectId>& units) const;
  //! Shows the marker of the search unless an equal one is shown; true when the list changed.
  bool ShowMarker(Search& search) const;
  bool AppendHints(Search& search) const;
  //! Removes every marker, noting where they were in `dirty`; true when one was there.
  bool RemoveMarker(DirtyRect* dirty) const;
  //! Removes every hint, noting where they were in `dirty`; true when one was there.
  bool RemoveTips(DirtyRect* dirty) const;

  KcEdImpJigCyc* m_pCycle;
  std::vector<KindRow> m_kinds;
  std::int32_t m_nTempOsmode = 0;
};
