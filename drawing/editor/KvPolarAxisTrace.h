// KvPolarAxisTrace: polar tracking of a drag. With bit 0x8 of AUTOSNAP, a cursor within the capture
// distance of the line through LASTPOINT at the nearest multiple of POLARANG is pulled onto it; the
// line is drawn white and dashed, the point marked by a red cross.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <vector>

class KcDbDatabase;
class KcDbLine;
class KcEdJigSubGraphData;
class KvDocBase;

class KVARX52_API KvPolarAxisTrace : public KcDbEntity {
 public:
  KvPolarAxisTrace();
  ~KvPolarAxisTrace() override;

  //! The start of a drag: enabled by bit 0x8 of AUTOSNAP unless GETPOINTESTATUS switches it off.
  void BeginMsgCyc(KvDocBase* doc);
  //! Polar tracking for `cursor` (drawing coordinates); on success the polar point is kept in view
  //! coordinates.
  void OnMouseMove(const KcGePoint3d& cursor);
  void ClearLines();
  void DrawGraph(KcDbDatabase* db, KcEdJigSubGraphData* data);
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  //! `degrees` (0 to 360) snapped to the nearest multiple of `increment`; an exact half rounds up.
  static double SnapAngle(double degrees, double increment);

  bool IsEnabled() const { return m_bEnabled != 0; }
  bool IsFound() const { return m_bFound != 0; }
  void SetFound(bool found) { m_bFound = found ? 1 : 0; }
  const KcGePoint3d& GetPolarPoint() const { return m_polarPoint; }
  KvDocBase* GetDoc() const { return m_pDoc; }
  const std::vector<KcDbLine*>& Lines() const { return m_lines; }
  const std::vector<KcDbLine*>& Crosses() const { return m_crosses; }

 private:
  KvDocBase* m_pDoc = nullptr;
  std::vector<KcDbLine*> m_lines;
  KcDbObjectId m_linetypeId;
  KcGePoint3d m_polarPoint;
  std::uint8_t m_bFound = 0;
  std::uint8_t m_bEnabled = 0;
  std::vector<KcDbLine*> m_crosses;
  double m_dLtScale = 1.0;
};
