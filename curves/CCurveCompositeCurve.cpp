// Piecewise intersection of curves with composite curves.
#include "curves/CCurveCompositeCurve.h"

#include <memory>

#include "curves/CCompositeCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CPlane.h"
#include "curves/CRealArray.h"
#include "curves/CUnboundedLine.h"

// Splits a composite curve into its 1-based pieces, intersects each with the other curve and
// gathers the parameters in the caller's two lists. The plain intersections pass piece parameters
// through pieceToComposite before storing them. The first class splits m_second; the second splits
// m_first and hands m_second over whole, leaving it to the nested call. m_swapped decides which
// list belongs to which curve.
CCurveCompositeCurve::~CCurveCompositeCurve() = default;

int32_t CCurveCompositeCurve::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const CCompositeCurve* composite = static_cast<const CCompositeCurve*>(m_second);
  // The factory may have exchanged the curves. With m_swapped set, the caller's list1 belongs to
  // the composite and list2 to m_first.
  CRealArray* own = m_swapped != 0 ? list2 : list1;
  CRealArray* onComposite = m_swapped != 0 ? list1 : list2;
  for (int32_t k = 1; k <= composite->pieceCount(); ++k) {
    CRealArray a;
    CRealArray b;
    if (intersectCurves(*m_first, *composite->piece(k), &a, &b, tolerance) != kGeoOk) continue;
    // a[i] and b[i] are read as one crossing below, so a piece with unequal counts has no usable
    // pairs and is passed over.
    if (a.count() != b.count()) continue;
    for (int32_t i = 0; i < a.count(); ++i) {
      double t = 0.0;
      if (composite->pieceToComposite(k, b[i], &t) != kGeoOk) continue;
      // A crossing at a joint can be found on both adjoining pieces; addUnique keeps it once. The
      // lists may end with different lengths: a curve passing twice through one composite point
      // adds two values to its own list and one here.
      int32_t status = onComposite->addUnique(t);
      if (status == kGeoOk) status = own->addUnique(a[i]);
      if (status != kGeoOk) return status;
    }
  }
  return list1->isEmpty() || list2->isEmpty() ? kGeoNotSupported : kGeoOk;
}

int32_t CCurveCompositeCurve::intersectProjected(const C3Point& normal, CRealArray* list1, CRealArray* list2,
                                                 double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const CPlane plane(normal);
  std::unique_ptr<CCurve> curve(m_first->projectOntoPlane(plane, nullptr, 0));
  std::unique_ptr<CCurve> projected(m_second->projectOntoPlane(plane, nullptr, 0));
  if (!curve || !projected) return kGeoOk;
  const CCompositeCurve* composite = static_cast<const CCompositeCurve*>(projected.get());
  CRealArray* own = m_swapped != 0 ? list2 : list1;
  CRealArray* onComposite = m_swapped != 0 ? list1 : list2;
  int32_t result = kGeoOk;
  for (int32_t k = 1; k <= composite->pieceCount(); ++k) {
    CRealArray a;
    CRealArray b;
    if (intersectCurves(*curve, *composite->piece(k), &a, &b, tolerance) != kGeoOk) continue;
    for (int32_t i = 0; i < a.count(); ++i) {
      C3Point point;
      if (curve->evaluatePoint(a[i], &point) != kGeoOk) continue;
      // Lifts the planar crossing back: a line through it along the normal meets the original
      // curves at the wanted points. Intersecting the whole m_second gives composite parameters
      // directly, so no pieceToComposite step is needed.
      const CUnboundedLine line(point, plane.normal());
      CRealArray x;
      CRealArray lx;
      CRealArray y;
      CRealArray ly;
      if (intersectCurves(*m_first, line, &x, &lx, kGeoPointTol) != kGeoOk ||
          intersectCurves(*m_second, line, &y, &ly, kGeoPointTol) != kGeoOk) {
        // One failed lift marks the result but the loop goes on, so the lists can hold values from
        // other crossings even with this status.
        result = kGeoNotSupported;
        continue;
      }
      for (int32_t j = 0; j < x.count(); ++j) own->addUnique(x[j]);
      for (int32_t j = 0; j < y.count(); ++j) onComposite->addUnique(y[j]);
    }
  }
  return result;
}

CCurveCompositeCompositeCurve::~CCurveCompositeCompositeCurve() = default;

int32_t CCurveCompositeCompositeCurve::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const CCompositeCurve* first = static_cast<const CCompositeCurve*>(m_first);
  CRealArray* out1 = m_swapped != 0 ? list2 : list1;
  CRealArray* out2 = m_swapped != 0 ? list1 : list2;
  int32_t status = kGeoOk;
  for (int32_t i = 1; i <= first->pieceCount(); ++i) {
    CRealArray a;
    CRealArray b;
    status = intersectCurves(*first->piece(i), *m_second, &a, &b, tolerance);
    if (status != kGeoOk || a.count() != b.count()) continue;
    for (int32_t j = 0; j < a.count(); ++j) {
      double t = 0.0;
      if (first->pieceToComposite(i, a[j], &t) != kGeoOk) continue;
      out1->addUnique(t);
      out2->addUnique(b[j]);
    }
  }
  return status;
}

int32_t CCurveCompositeCompositeCurve::intersectProjected(const C3Point& normal, CRealArray* list1, CRealArray* list2,
                                                          double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const CCompositeCurve* first = static_cast<const CCompositeCurve*>(m_first);
  CRealArray* out1 = m_swapped != 0 ? list2 : list1;
  CRealArray* out2 = m_swapped != 0 ? list1 : list2;
  int32_t status = kGeoOk;
  for (int32_t i = 1; i <= first->pieceCount(); ++i) {
    CRealArray a;
    CRealArray b;
    status = intersectProjectedCurves(*first->piece(i), *m_second, normal, &a, &b, tolerance);
    if (status != kGeoOk) continue;
    // The projected lists are not matched pairs and may differ in length, so each is copied by its
    // own loop. Only a needs converting, since b already refers to the whole m_second.
    for (int32_t j = 0; j < a.count(); ++j) {
      double t = 0.0;
      if (first->pieceToComposite(i, a[j], &t) == kGeoOk) out1->addUnique(t);
    }
    for (int32_t j = 0; j < b.count(); ++j) out2->addUnique(b[j]);
  }
  return status;
}
