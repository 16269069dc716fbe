// KvGridTrace: grid tracking of a drag. With GRIDMODE on, a cursor within the capture distance of
// the nearest point of the snap grid (SNAPUNIT) is pulled onto it, and a red cross marks the point.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <vector>

class KcDbDatabase;
class KcDbLine;
class KcEdJigSubGraphData;
class KvDocBase;

class KVARX52_API KvGridTrace : public KcDbEntity {
 public:
  KvGridTrace();
  ~KvGridTrace() override;

  //! The start of a drag: enabled by GRIDMODE unless GETPOINTESTATUS switches it off.
  void BeginMsgCyc(KvDocBase* doc);
  //! Grid tracking for `cursor` (drawing coordinates); on success the grid point is kept in view
  //! coordinates.
  void OnMouseMove(const KcGePoint3d& cursor);
  void ClearLines();
  void DrawGraph(KcDbDatabase* db, KcEdJigSubGraphData* data);
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  //! `value` rounded to the nearest multiple of `spacing`; an exact half rounds toward zero.
  static double RoundToGrid(double value, double spacing);

  bool IsEnabled() const { return m_bEnabled != 0; }
  bool IsFound() const { return m_bFound != 0; }
  void SetFound(bool found) { m_bFound = found ? 1 : 0; }
  const KcGePoint3d& GetGridPoint() const { return m_gridPoint; }
  KvDocBase* GetDoc() const { return m_pDoc; }
  const std::vector<KcDbLine*>& Crosses() const { return m_crosses; }

 private:
  KvDocBase* m_pDoc = nullptr;
  std::vector<KcDbLine*> m_crosses;
  KcGePoint3d m_gridPoint;
  std::uint8_t m_bFound = 0;
  std::uint8_t m_bEnabled = 0;
};
