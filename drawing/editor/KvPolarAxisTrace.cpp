// Polar tracking: the nearest direction of the angle increment through the last point.
#include "drawing/editor/KvPolarAxisTrace.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/editor/KvTraceCommon_p.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeVector3d.h"
#include "kernel/core/KvViewData.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t kPolarAutosnapBit = 0x8;
constexpr std::int32_t kNoLastPoint = 0x01;

}  // namespace

KvPolarAxisTrace::KvPolarAxisTrace() = default;

KvPolarAxisTrace::~KvPolarAxisTrace() { ClearLines(); }

void KvPolarAxisTrace::BeginMsgCyc(KvDocBase* doc) {
  m_pDoc = doc;
  m_linetypeId = KcDbObjectId();
  m_bFound = 0;
  KcDbDatabase* db = KvTrace::DatabaseOf(doc);
  m_bEnabled = (KvTrace::IntVar(db, u"AUTOSNAP", 0) & kPolarAutosnapBit) != 0 &&
               (KvTrace::PointStatus(db) & KvTrace::kPolarOff) == 0;
  if (m_bEnabled != 0) {
    m_linetypeId = KvTrace::DashedLinetype(db);
  }
}

void KvPolarAxisTrace::ClearLines() {
  KvTrace::DeleteAll(m_lines);
  KvTrace::DeleteAll(m_crosses);
}

double KvPolarAxisTrace::SnapAngle(double degrees, double increment) {
  const double r = std::fmod(degrees, increment);
  return r < increment / 2 ? degrees - r : degrees + (increment - r);
}

void KvPolarAxisTrace::OnMouseMove(const KcGePoint3d& cursor) {
  ClearLines();
  m_bFound = 0;
  KcDbDatabase* db = KvTrace::DatabaseOf(m_pDoc);
  if (db == nullptr || m_bEnabled == 0 || (KvTrace::PointStatus(db) & kNoLastPoint) != 0) {
    return;
  }
  KvDabebaseSystemVariable* vars = db->GetImp()->SysVar();
  KcGePoint3d base;
  vars->GetSysVar(u"LASTPOINT", base);
  base.z = 0;
  double radians = std::numbers::pi / 4;
  const double increment = vars->GetSysVar(u"POLARANG", radians) ? std::fabs(radians) * 180 / std::numbers::pi : 45.0;
  KvTrace::Scales scales;
  if (std::fabs(increment) < 0.001 || !KvTrace::ScalesOf(m_pDoc, scales)) {
    return;
  }
  const KcGePoint3d c(cursor.x, cursor.y, 0);
  if (std::hypot(c.x - base.x, c.y - base.y) < scales.capture) {
    return;
  }
  double angle = std::atan2(c.y - base.y, c.x - base.x) * 180 / std::numbers::pi;
  if (angle < 0) {
    angle += 360;
  }
  const double snapped = SnapAngle(angle, increment) * std::numbers::pi / 180;
  const KcGeVector3d d(std::cos(snapped), std::sin(snapped), 0);
  const KcGePoint3d p = KvTrace::ClosestOnLine(base, d, c);
  if (std::hypot(p.x - c.x, p.y - c.y) >= scales.capture) {
    return;
  }
  const double w = 2 * scales.viewLength;
  m_lines.push_back(new KcDbLine(KcGePoint3d(base.x - w * d.x, base.y - w * d.y, 0),
                                 KcGePoint3d(base.x + w * d.x, base.y + w * d.y, 0)));
  m_bFound = 1;
  KvTrace::AddCross(m_crosses, p, scales.pick);
  const KcGePoint2d at = KvTrace::ViewOf(m_pDoc)->DpointToVpoint(KcGePoint2d(p.x, p.y));
  m_polarPoint.set(at.x, at.y, 0);
}

void KvPolarAxisTrace::DrawGraph(KcDbDatabase* db, KcEdJigSubGraphData* data) {
  if (m_bEnabled == 0 || (m_lines.empty() && m_crosses.empty())) {
    return;
  }
  m_dLtScale = KvTrace::LtScale(db);
  KvTrace::DrawInto(this, db, data);
}

bool KvPolarAxisTrace::worldDraw(KcGiWorldDraw* worldDraw) {
  KvTrace::DrawLines(worldDraw, m_crosses, m_lines, m_linetypeId, m_dLtScale);
  return true;
}
