// KcDbPolyline: the record (object part, entity part, polyline part with per-vertex z and extended
// data from entity version 5 on), the partial-undo records of grip moves, and transforms.
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "kernel/core/KvGeometryTools.h"

namespace {

constexpr int kFirstVersionWithZ = 5;

enum PartialUndoCode { kUndoPoint = 1, kUndoPointBulge = 2, kUndoBulge = 3 };

bool carriesVertexXData(const KcDbDwgFiler* filer) {
  const KcDb::FilerType type = filer->filerType();
  return type != KcDb::kFileFiler && type != KcDb::kCustomEntityFiler;
}

void freeMap(KcDbXDataMap& map) {
  for (auto& entry : map) {
    Kv::kcutRelRb(entry.second);
  }
  map.clear();
}

KcGePoint2d at(const PolylineVertex* v) { return KcGePoint2d(v->x, v->y); }

}  // namespace

Kcad::ErrorStatus KcDbPolylineImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeInt(m_closed ? 1 : 0);
  filer->writeInt(m_plinegen ? 1 : 0);
  filer->writeDouble(m_elevation);
  filer->writeDouble(m_thickness);
  filer->writeDouble(m_constantWidth);
  for (const PolylineVertex* v = m_head; v; v = v->next) {
    filer->writeInt(v->kind);
    filer->writeDouble(v->x);
    filer->writeDouble(v->y);
    if (v->hasBulge()) {
      filer->writeDouble(v->bulge);
    }
    if (v->hasWidths()) {
      filer->writeDouble(v->startWidth);
      filer->writeDouble(v->endWidth);
    }
  }
  filer->writeInt(0);
  if (filer->getEntityVersion() < kFirstVersionWithZ) {
    return Kcad::eOk;
  }
  filer->writeInt(m_type);
  const bool withXData = carriesVertexXData(filer);
  for (const PolylineVertex* v = m_head; v; v = v->next) {
    filer->writeDouble(v->z);
    if (withXData) {
      static const KcDbXDataMap kEmpty;
      filer->writeXdataTempToFile(v->holder ? v->holder->GetEntityImp()->xDataStore() : kEmpty);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolylineImp::dwgInFields(KcDbDwgFiler* filer) {
  freeAll();
  int flag = 0;
  filer->readInt(&flag);
  m_closed = flag == 1;
  flag = 0;
  filer->readInt(&flag);
  m_plinegen = flag == 1;
  m_elevation = m_thickness = m_constantWidth = 0.0;
  filer->readDouble(&m_elevation);
  filer->readDouble(&m_thickness);
  filer->readDouble(&m_constantWidth);
  unsigned int entries = 0;
  for (;;) {
    int kind = 0;
    filer->readInt(&kind);
    if (kind == 0) {
      break;
    }
    double x = 0.0, y = 0.0, bulge = 0.0, ws = 0.0, we = 0.0;
    filer->readDouble(&x);
    filer->readDouble(&y);
    // A vertex that was written without widths had none: it is read with explicit zero widths, so
    // that a positive constant width does not widen it (the record would otherwise change the
    // geometry on a save and load).
    switch (kind) {
      case kVertexPlain:
        appendVertex(x, y, 0.0, 0.0, 0.0, 0.0);
        break;
      case kVertexWidths:
        filer->readDouble(&ws);
        filer->readDouble(&we);
        appendVertex(x, y, 0.0, 0.0, ws, we);
        break;
      case kVertexBulge:
        filer->readDouble(&bulge);
        appendVertex(x, y, 0.0, bulge, 0.0, 0.0);
        break;
      case kVertexBulgeWidths:
        filer->readDouble(&bulge);
        filer->readDouble(&ws);
        filer->readDouble(&we);
        appendVertex(x, y, 0.0, bulge, ws, we);
        break;
      default:
        break;
    }
    ++entries;
    if (filer->filerStatus() != Kcad::eOk) {
      break;
    }
  }
  if (filer->getEntityVersion() < kFirstVersionWithZ) {
    return Kcad::eOk;
  }
  std::int32_t type = 0;
  int word = 0;
  filer->readInt(&word);
  type = word;
  m_type = type;
  const bool withXData = carriesVertexXData(filer);
  PolylineVertex* v = m_head;
  for (unsigned int j = 0; j < entries && v; ++j, v = v->next) {
    filer->readDouble(&v->z);
    if (!withXData) {
      continue;
    }
    KcDbXDataMap map;
    filer->readXdataTempToFile(map);
    delete v->holder;
    v->holder = nullptr;
    if (!map.empty()) {
      v->holder = new KcDbEntity;
      v->holder->SetInnerExData(&map);  // adopts the chains
      map.clear();
    }
    freeMap(map);
  }
  return Kcad::eOk;
}

void KcDbPolylineImp::applyPartialUndo(KcDbDwgFiler* filer) {
  int code = 0, index = 0;
  filer->readInt(&code);
  filer->readInt(&index);
  PolylineVertex* v = index >= 0 ? vertexAt(static_cast<unsigned int>(index)) : nullptr;
  if (!v) {
    return;
  }
  switch (code) {
    case kUndoPoint:
      filer->readDouble(&v->x);
      filer->readDouble(&v->y);
      break;
    case kUndoPointBulge:
      if (v->hasBulge()) {
        filer->readDouble(&v->x);
        filer->readDouble(&v->y);
        filer->readDouble(&v->bulge);
      }
      break;
    case kUndoBulge:
      if (v->hasBulge()) {
        filer->readDouble(&v->bulge);
      }
      break;
    default:
      break;
  }
}

namespace {

void writeRecord(KcDbDwgFiler* undo, int code, int index, const PolylineVertex* v) {
  if (!undo) {
    return;
  }
  undo->writeTempObject(KcDbPolyline::desc());
  undo->writeInt(code);
  undo->writeInt(index);
  if (code != kUndoBulge) {
    undo->writeDouble(v->x);
    undo->writeDouble(v->y);
  }
  if (code != kUndoPoint) {
    undo->writeDouble(v->bulge);
  }
}

//! The bulge of the arc from a through m to b into `bulge`, left as it was when they make no arc.
void refit(const KcGePoint2d& a, const KcGePoint2d& m, const KcGePoint2d& b, double& bulge) {
  double value = bulge;
  if (KvT::GetArcBulge(a, m, b, value)) {
    bulge = value;
  }
}

}  // namespace

void KcDbPolylineImp::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset, KcDbDwgFiler* undo) {
  if (!m_head || !m_head->next || indices.isEmpty() || offset.isZeroLength(KcGeContext::gTol)) {
    return;
  }
  const int g = indices[0];
  const double dx = offset.x, dy = offset.y;
  if (g == 0) {
    PolylineVertex* v0 = m_head;
    PolylineVertex* v1 = v0->next;
    const KcGePoint2d moved(v0->x + dx, v0->y + dy);
    if (!v0->hasBulge()) {
      writeRecord(undo, kUndoPoint, 0, v0);
      v0->x = moved.x;
      v0->y = moved.y;
    } else {
      writeRecord(undo, kUndoPointBulge, 0, v0);
      const KcGePoint2d m = KvT::GetAtArcCenPt(at(v0), at(v1), v0->bulge);
      v0->x = moved.x;
      v0->y = moved.y;
      refit(moved, m, at(v1), v0->bulge);
    }
    return;
  }
  int counter = 1;
  int k = 1;
  for (PolylineVertex* a = m_head; a->next; a = a->next, ++k) {
    PolylineVertex* b = a->next;
    if (a->hasBulge() && counter == g) {
      const KcGePoint2d mid = KvT::GetAtArcCenPt(at(a), at(b), a->bulge);
      writeRecord(undo, kUndoBulge, k - 1, a);
      refit(at(a), KcGePoint2d(mid.x + dx, mid.y + dy), at(b), a->bulge);
      return;
    }
    if (a->hasBulge()) {
      ++counter;
    }
    if (counter == g) {
      const KcGePoint2d p(b->x + dx, b->y + dy);
      if (a->hasBulge()) {
        const KcGePoint2d m = KvT::GetAtArcCenPt(at(a), at(b), a->bulge);
        writeRecord(undo, kUndoBulge, k - 1, a);
        refit(at(a), m, p, a->bulge);
      }
      if (b->hasBulge() && b->next) {
        const KcGePoint2d m2 = KvT::GetAtArcCenPt(at(b), at(b->next), b->bulge);
        writeRecord(undo, kUndoPointBulge, k, b);
        refit(p, m2, at(b->next), b->bulge);
      } else {
        writeRecord(undo, kUndoPoint, k, b);
      }
      b->x = p.x;
      b->y = p.y;
      return;
    }
    ++counter;
  }
}

void KcDbPolylineImp::transformBy(const KcGeMatrix3d& matrix) {
  if (!m_head) {
    return;
  }
  const KcGePoint3d firstBefore(m_head->x, m_head->y, 0.0);
  for (PolylineVertex* v = m_head; v; v = v->next) {
    const KcGePoint3d n = v->next ? KcGePoint3d(v->next->x, v->next->y, 0.0) : firstBefore;
    KcGePoint3d s(v->x, v->y, 0.0);
    const bool sameAsNext =
        KvT::IsEqual(n.x, v->x, KvBase::kDblEpsilon) && KvT::IsEqual(n.y, v->y, KvBase::kDblEpsilon);
    if (v->hasBulge() && !sameAsNext) {
      KcGePoint3d q = KvT::GetAtArcCenPt(s, n, v->bulge);
      KcGePoint3d e = n;
      s.transformBy(matrix);
      e.transformBy(matrix);
      q.transformBy(matrix);
      double bulge = v->bulge;
      if (KvT::GetArcBulge(s, q, e, bulge) && ((bulge > 0.0 && v->bulge < 0.0) || (bulge < 0.0 && v->bulge > 0.0))) {
        v->bulge = bulge;
      }
    } else {
      s.transformBy(matrix);
    }
    v->x = s.x;
    v->y = s.y;
  }
}

// ---------------------------------------------------------------------------------------------
// The public members.

Kcad::ErrorStatus KcDbPolyline::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  status = GetEntityImp()->dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbPolyline::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pImp->dwgInFields(filer);
}

Kcad::ErrorStatus KcDbPolyline::applyPartialUndo(KcDbDwgFiler* filer, KcRxClass* cls) {
  writeCheck(KvWrite::kUndoRedraw);
  if (cls != KcDbPolyline::desc()) {
    return KcDbObject::applyPartialUndo(filer, cls);
  }
  m_pImp->applyPartialUndo(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolyline::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheckNoUndo();
  m_pImp->moveGripPointsAt(indices, offset, undoFiler());
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolyline::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->transformBy(matrix);
  return Kcad::eOk;
}
