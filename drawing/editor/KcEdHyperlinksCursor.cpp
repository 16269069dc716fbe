// KcEdHyperlinksCursor: choosing the hyperlink entity under the resting cursor and showing its cursor.
#include "drawing/editor/KcEdHyperlinksCursor.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelT.h"

#include <algorithm>
#include <vector>

namespace {

//! The kernel's cursor kind of a hyperlink.
constexpr int kHyperlinkCursorKind = 6;
//! The drawn cursor while a hyperlink shows: nothing drawn.
constexpr int kSpecialCursorType = 3;

//! The point of `entity` that ranks it: its closest point for a curve, else its extents' centre.
bool ReferencePoint(const KcDbEntity* entity, const KcGePoint3d& given, KcGePoint3d& out) {
  if (const KcDbCurve* curve = KcDbCurve::cast(entity)) {
    return curve->getClosestPointTo(given, out, false) == Kcad::eOk;
  }
  // An entity that cannot give its extents has no point to rank, so false drops it from the
  // choice. Extents from (0, 0, 0) to (10, 4, 0) give (5, 2, 0).
  KcDbExtents extents;
  if (entity->getGeomExtents(extents) != Kcad::eOk) {
    return false;
  }
  const KcGePoint3d& lo = extents.minPoint();
  const KcGePoint3d& hi = extents.maxPoint();
  out.set((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
  return true;
}

}  // namespace

KcEdHyperlinksCursor::KcEdHyperlinksCursor(KvDocBase* doc) : m_pDoc(doc) {}

KcEdHyperlinksCursor::~KcEdHyperlinksCursor() {
  if (m_pSpecialCursor) {
    m_pSpecialCursor->SetNoRestore();
  }
}

bool KcEdHyperlinksCursor::FastExit() const { return m_pDoc != nullptr && m_pDoc->IsFastExit(); }

void KcEdHyperlinksCursor::ReSet() {
  if (FastExit()) {
    return;
  }
  // The saved cursor means something only while a special cursor exists, so without one the
  // kernel's cursor is left as it is. This makes repeated calls harmless.
  if (m_pSpecialCursor) {
    KvT::SetCursor(m_hSavedCursor);
  }
  m_pSpecialCursor.reset();
  m_hSavedCursor = nullptr;
  m_id = KcDbObjectId();
}

Kcad::ErrorStatus KcEdHyperlinksCursor::InitTip(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& point) {
  // Resetting first also puts the ordinary cursor back, so the cursor saved further down is not
  // the hyperlink cursor of the previous tip.
  if (!FastExit()) {
    ReSet();
  }
  if (FastExit() || m_pDoc == nullptr || m_pDoc->DisplayHandle() == nullptr) {
    return Kcad::eNothingDone;
  }
  struct Ranked {
    double distance;
    int order;
    KcDbObjectId id;
  };
  std::vector<Ranked> ranked;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcGePoint3d at;
    if (entity.openStatus() != Kcad::eOk || entity->GetHyperlinks().IsEmpty() ||
        !ReferencePoint(entity.object(), point, at)) {
      continue;
    }
    // Height must not affect the ranking: for a cursor at (0, 0, 0), a closest point (3, 4, 50)
    // counts as 5 away.
    at.z = 0;
    ranked.push_back({at.distanceTo(point), i, ids[i]});
  }
  if (ranked.empty()) {
    return Kcad::eNothingDone;
  }
  // Entities at equal distance keep their order in `ids`, so the earlier one wins.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.distance < b.distance; });
  m_id = ranked.front().id;
  m_tipPoint = point;
  m_pSpecialCursor = std::make_unique<KvSpecialCursor>(m_pDoc->DisplayHandle(), kSpecialCursorType);
  // The current cursor has to be read before the next line replaces it, since ReSet hands this
  // value back.
  m_hSavedCursor = KvT::GetCursor();
  KvT::SetCursor(kHyperlinkCursorKind);
  return Kcad::eOk;
}
