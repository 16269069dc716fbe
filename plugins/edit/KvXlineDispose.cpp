// The construction line's stand-in segment: made from the view measure, settled in the destructor.
#include "plugins/edit/KvXlineDispose.h"

#include "plugins/edit/KvViewMeasure.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXline.h"

#include <algorithm>

// Swaps an unbounded line for a database segment during an edit, and lets the destructor judge the
// outcome by whether that segment has been erased. Equal ids mean that no segment exists, which
// holds for other entity types and after a failed step, and the destructor then does nothing.
CKvXlineDispose::CKvXlineDispose(const KcDbObjectId& id) : m_sourceId(id), m_effectiveId(id) {
  KcGePoint3d from, to;
  {
    KcDbObjectPointer<KcDbXline> xline(id, KcDb::kForRead);
    if (xline.openStatus() != Kcad::eOk || xline->isA() != KcDbXline::desc()) {
      return;
    }
    const KvViewMeasure::Measure view = KvViewMeasure::OfActiveView();
    const double l = std::max(view.width, view.height);
    KcGePoint3d closest;
    double d = 0.0;
    // Distances run along the line from the point nearest the view centre: with d = 30 and l = 100
    // the ends lie at -170 and 230.
    if (xline->getClosestPointTo(view.centre, closest, false) != Kcad::eOk ||
        xline->getDistAtPoint(closest, d) != Kcad::eOk || xline->getPointAtDist(d - 2 * l, from) != Kcad::eOk ||
        xline->getPointAtDist(d + 2 * l, to) != Kcad::eOk) {
      return;
    }
  }
  auto* line = new KcDbLine(from, to);
  if (KvxDbgUtils::addToCurrentSpace(line) != 0) {
    delete line;
    return;
  }
  m_effectiveId = line->objectId();
  line->close();
}

CKvXlineDispose::~CKvXlineDispose() {
  if (m_effectiveId == m_sourceId) {
    return;
  }
  bool replaced = false;
  {
    // The last argument admits erased objects; without it a replaced segment could not be opened
    // and its erased state never seen.
    KcDbObjectPointer<KcDbEntity> line(m_effectiveId, KcDb::kForWrite, true);
    if (line.openStatus() != Kcad::eOk) {
      return;
    }
    replaced = line->isErased();
    if (!replaced) {
      line->erase();
    }
  }
  if (replaced) {
    KcDbObjectPointer<KcDbEntity> xline(m_sourceId, KcDb::kForWrite);
    if (xline.openStatus() == Kcad::eOk) {
      xline->erase();
    }
  }
}
