// KcDbWipeout: the filled drawing and the extents of the vertices.
#include "drawing/more-entities/KcDbWipeout.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"

#include <algorithm>

namespace {

//! The status of a wipeout without clip polygon.
constexpr Kcad::ErrorStatus kNoPolygon = static_cast<Kcad::ErrorStatus>(335);

// One flag for the whole process, stored in no drawing; worldDraw combines it with each drawing's
// own variable.
bool g_drawFrame = true;

}  // namespace

void Kv::SetDrawWipeoutFrame(bool on) { g_drawFrame = on; }

bool Kv::IsDrawWipeoutFrame() { return g_drawFrame; }

KCRX_DEFINE_MEMBERS(KcDbWipeout, KcDbRasterImage, KcRxFamily::create<KcDbWipeout>)

KcDbWipeout::KcDbWipeout() = default;

KcDbWipeout::~KcDbWipeout() = default;

bool KcDbWipeout::worldDraw(KcGiWorldDraw* worldDraw) {
  auto* geometry = worldDraw ? dynamic_cast<KcGiWorldGeometryImp*>(&worldDraw->geometry()) : nullptr;
  if (!geometry) {
    return false;
  }
  // Stays 0 when the wipeout has no database or the database has no variables, which suppresses
  // the outline but not the fill.
  std::int32_t frame = 0;
  if (KcDbDatabase* db = database()) {
    if (KvDabebaseSystemVariable* variables = db->GetImp()->SysVar()) {
      variables->GetSysVar(KvDabebaseSystemVariable::kWIPEOUTFRAME, frame);
    }
  }
  readCheck();
  // Both conditions must hold: with the variable at 1 and the process switch off, the polygon is
  // filled without an outline.
  geometry->Wiepout(GetRasterImp()->m_vertices, frame != 0 && Kv::IsDrawWipeoutFrame());
  return true;
}

Kcad::ErrorStatus KcDbWipeout::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  const KcArray<KcGePoint3d>& v = GetRasterImp()->m_vertices;
  if (v.isEmpty()) {
    return kNoPolygon;
  }
  // Starting from a real vertex keeps the origin out of the box: (2,5,0) and (6,1,0) give lo
  // (2,1,0) and hi (6,5,0). The empty check above makes v[0] valid.
  KcGePoint3d lo = v[0], hi = v[0];
  for (int i = 1; i < v.length(); ++i) {
    lo.set(std::min(lo.x, v[i].x), std::min(lo.y, v[i].y), std::min(lo.z, v[i].z));
    hi.set(std::max(hi.x, v[i].x), std::max(hi.y, v[i].y), std::max(hi.z, v[i].z));
  }
  extents.set(lo, hi);
  return Kcad::eOk;
}
