// Grid tracking: the nearest snap-grid point of the cursor.
#include "drawing/editor/KvGridTrace.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/editor/KvTraceCommon_p.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvViewData.h"

#include <cmath>

namespace {

//! A snap spacing below this gives no grid to track.
constexpr double kMinSnapSpacing = 1e-6;

}  // namespace

KvGridTrace::KvGridTrace() = default;

KvGridTrace::~KvGridTrace() { ClearLines(); }

void KvGridTrace::BeginMsgCyc(KvDocBase* doc) {
  m_pDoc = doc;
  m_bFound = 0;
  KcDbDatabase* db = KvTrace::DatabaseOf(doc);
  m_bEnabled = KvTrace::IntVar(db, u"GRIDMODE", 0) != 0 && (KvTrace::PointStatus(db) & KvTrace::kGridOff) == 0;
}

void KvGridTrace::ClearLines() { KvTrace::DeleteAll(m_crosses); }

double KvGridTrace::RoundToGrid(double value, double spacing) {
  const double r = std::fmod(value, spacing);
  if (r >= 0) {
    return r > spacing / 2 ? value + spacing - r : value - r;
  }
  const double m = -r;
  return m > spacing / 2 ? value - (spacing - m) : value + m;
}

void KvGridTrace::OnMouseMove(const KcGePoint3d& cursor) {
  ClearLines();
  m_bFound = 0;
  KcDbDatabase* db = KvTrace::DatabaseOf(m_pDoc);
  KvTrace::Scales scales;
  KcGePoint2d spacing;
  if (db == nullptr || m_bEnabled == 0 || !db->GetImp()->SysVar()->GetSysVar(u"SNAPUNIT", spacing) ||
      spacing.x < kMinSnapSpacing || spacing.y < kMinSnapSpacing || !KvTrace::ScalesOf(m_pDoc, scales)) {
    return;
  }
  const KcGePoint3d grid(RoundToGrid(cursor.x, spacing.x), RoundToGrid(cursor.y, spacing.y), 0);
  if (std::hypot(grid.x - cursor.x, grid.y - cursor.y) >= scales.capture) {
    return;
  }
  m_bFound = 1;
  KvTrace::AddCross(m_crosses, grid, scales.pick);
  const KcGePoint2d at = KvTrace::ViewOf(m_pDoc)->DpointToVpoint(KcGePoint2d(grid.x, grid.y));
  m_gridPoint.set(at.x, at.y, 0);
}

void KvGridTrace::DrawGraph(KcDbDatabase* db, KcEdJigSubGraphData* data) {
  if (m_bEnabled != 0 && !m_crosses.empty()) {
    KvTrace::DrawInto(this, db, data);
  }
}

bool KvGridTrace::worldDraw(KcGiWorldDraw* worldDraw) {
  KvTrace::DrawLines(worldDraw, m_crosses, {}, KcDbObjectId(), 1.0);
  return true;
}
