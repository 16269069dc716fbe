// KvDynamicTrace: object-snap tracking of a drag. Resting the cursor on an object-snap point for a
// while acquires it (a KvDynamicTraceObject in the view's temporary list; resting there again drops
// it). When a mouse move finds no snap point, the cursor is pulled onto the horizontal, vertical,
// tangent or normal line through an acquired point, or onto the crossing of such lines of two
// acquired points, when it lies within the capture distance. The tracker is an entity outside any
// database: it draws its dashed white lines and red crosses into the jig's graph data.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <cstdint>
#include <vector>

class KcDbDatabase;
class KcDbLine;
class KcEdJigSubGraphData;
class KvDocBase;

//! An acquired point of object-snap tracking, drawn as an orange plus.
class KVARX52_API KvDynamicTraceObject : public KvTempDisplayObject {
 public:
  KvDynamicTraceObject(const KcDbObjectId& id, const KcGePoint3d& point, std::int32_t kind)
      : m_id(id), m_point(point), m_nKind(kind) {}
  KvDynCreate* GetRuntimeClass() const override;
  //! The other is an acquired point of the same entity at the same point (global tolerance).
  bool IsEqual(const KvTempDisplayObject* other) const override;
  int Draw(CDC* dc) override;
  static KvDynCreate classKvDynamicTraceObject;

  KcDbObjectId m_id;
  KcGePoint3d m_point;
  std::int32_t m_nKind;
};

class KVARX52_API KvDynamicTrace : public KcDbEntity {
 public:
  KvDynamicTrace();
  ~KvDynamicTrace() override;

  //! The start of a drag: enabled by DYNTRACE unless GETPOINTESTATUS switches it off.
  void BeginMsgCyc(KvDocBase* doc);
  //! The snap result of a mouse move: a new snap point (kind other than nearest) restarts the
  //! acquisition timer; no snap entity stops it.
  void UpdateHover(const KcDbObjectId& id, const KcGePoint3d& point, std::int32_t kind);
  //! The acquisition timer fired: the hovered point is acquired, or dropped when it already was.
  void ShowTraceObject();
  //! Tracking for the cursor `cursor` (drawing coordinates); on success the tracked point is kept in
  //! view coordinates and the marks of the points used are shown.
  void OnMouseMove(const KcGePoint3d& cursor);
  //! Deletes the lines and crosses.
  void ClearLines();
  void DrawGraph(KcDbDatabase* db, KcEdJigSubGraphData* data);
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  bool IsEnabled() const { return m_bEnabled != 0; }
  bool IsFound() const { return m_bFound != 0; }
  void SetFound(bool found) { m_bFound = found ? 1 : 0; }
  //! View coordinates after a successful move.
  const KcGePoint3d& GetTracePoint() const { return m_tracePoint; }
  KvDocBase* GetDoc() const { return m_pDoc; }
  const KcDbObjectId& GetHoverId() const { return m_hoverId; }
  const std::vector<KcDbLine*>& Lines() const { return m_lines; }
  const std::vector<KcDbLine*>& Crosses() const { return m_crosses; }

 private:
  struct Acquired {
    KcDbObjectId id;
    KcGePoint3d point;
    std::int32_t kind;
  };
  struct Mark {
    KcGePoint3d point;
    std::int32_t kind;
  };
  struct Move;

  void Track(Move& move);
  //! Horizontal and vertical lines through `a`, then its tangent and normal when its entity is a
  //! curve with a derivative there; none within 4p of the cursor.
  std::vector<KcDbLine*> CandidateLines(const Acquired& a, const Move& move) const;
  bool TrackPairs(Move& move);
  //! Along the normal (`normal`) or the tangent of each acquired curve point.
  bool TrackAlongCurve(Move& move, bool normal);
  bool TrackAlongAxes(Move& move);
  //! The line from `base` along `direction` when its point nearest the cursor is captured.
  bool TryLine(Move& move, const Acquired& a, const KcGeVector3d& direction);
  void AddCross(const KcGePoint3d& at, double size);
  std::vector<Acquired> AcquiredPoints() const;

  KcDbObjectId m_hoverId;
  KcGePoint3d m_hoverPoint;
  std::int32_t m_nHoverKind = 0;
  KvDocBase* m_pDoc = nullptr;
  std::vector<KcDbLine*> m_lines;
  std::vector<KcDbLine*> m_crosses;
  KcDbObjectId m_linetypeId;
  KcGePoint3d m_tracePoint;
  std::uint8_t m_bFound = 0;
  std::uint8_t m_bEnabled = 0;
  double m_dLtScale = 1.0;
};
