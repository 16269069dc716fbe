// The extended-grip frame: its geometry, measuring, painting and transforms, and its marks.
#include "control/view/KvExGripObject.h"

#include "control/api/TarvoData.h"
#include "control/view/KvExGripOpt.h"
#include "control/view/KvGripObjects.h"
#include "control/window/COcxDoc.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"
#include "base/KvConstants.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvExtents.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"

#include <algorithm>
#include <cmath>

#define KV_EXGRIP_CLASS(name, base)                                                    \
  KvDynCreate name::class##name = {#name,   sizeof(name), nullptr, &base::class##base, \
                                   nullptr, nullptr,      nullptr, nullptr};           \
  static KV_CLASSINIT gInit##name(&name::class##name);                                 \
  static KV_CHILDCLASSINIT gChild##name(&name::class##name, &base::class##base);       \
  KvDynCreate* name::GetRuntimeClass() const { return &class##name; }

KV_EXGRIP_CLASS(KvExGripObject, KvTempDisplayObject)
KV_EXGRIP_CLASS(KvExGripFocusObject, KvTempDisplayObject)
KV_EXGRIP_CLASS(KvExGripEdittingFocusObject, KvExGripFocusObject)

namespace {

constexpr double kFlat = 1e-7;
constexpr double kMinFactor = 0.00001;
constexpr COLORREF kOutline = RGB(91, 91, 91);
constexpr COLORREF kHot = RGB(255, 0, 0);
constexpr double kRotationReach = 15.0;

double Polar(double x, double y) {
  const double a = std::atan2(y, x);
  return a < 0.0 ? a + 2 * KvConst::kPi : a;
}

//! The frame turned about its bottom-left corner so that its x direction is the drawing's.
struct Aligned {
  double angle = 0.0;
  KcGePoint3d bl, tl, tr, br;
  KcGeMatrix3d toAligned;
  KcGeMatrix3d back;
};

Aligned Align(const KvExGripCorners& c) {
  Aligned a;
  a.angle = Polar(c.br.x - c.bl.x, c.br.y - c.bl.y);
  a.toAligned = KcGeMatrix3d::rotation(-a.angle, KcGeVector3d::kZAxis, c.bl);
  a.back = KcGeMatrix3d::rotation(a.angle, KcGeVector3d::kZAxis, c.bl);
  a.bl = a.toAligned * c.bl;
  a.tl = a.toAligned * c.tl;
  a.tr = a.toAligned * c.tr;
  a.br = a.toAligned * c.br;
  return a;
}

bool Enabled(const std::set<int>& enabled, int kind) { return enabled.empty() || enabled.contains(kind); }

KcGeVector3d Scaled(double x, double y, double length) {
  KcGeVector3d v(x, y, 0.0);
  return v.isZeroLength() ? v : v.normal() * length;
}

KcGeMatrix3d AxisScale(double fx, double fy, const KcGePoint3d& pivot) {
  return KcGeMatrix3d::scaling(fx, fy, 1.0, pivot);
}

bool CornerScale(int kind, const KcGePoint3d& m, const Aligned& a, KcGeMatrix3d& t) {
  const double w = a.tr.x - a.bl.x;
  const double h = a.tr.y - a.bl.y;
  if (std::fabs(w) < kFlat || std::fabs(h) < kFlat) {
    return false;
  }
  const KcGePoint3d pivots[4] = {a.tr, KcGePoint3d(a.tr.x, a.bl.y, a.bl.z), a.bl, KcGePoint3d(a.bl.x, a.tr.y, a.bl.z)};
  const KcGePoint3d& pivot = pivots[kind];
  const double dx = std::fabs(m.x - pivot.x);
  const double dy = std::fabs(m.y - pivot.y);
  if (dx < kFlat || dy < kFlat) {
    return false;
  }
  const double aspect = w / h;
  t = KcGeMatrix3d::scaling(dx / dy >= aspect ? dy / h : dx / w, pivot);
  return true;
}

bool AlignedTransform(int kind, const KcGePoint3d& m, const Aligned& a, KcGeMatrix3d& t) {
  const double x0 = a.bl.x, y0 = a.bl.y, z0 = a.bl.z;
  const double w = a.tr.x - x0;
  const double h = a.tr.y - y0;
  const KcGePoint3d c(x0 + w / 2, y0 + h / 2, z0 + (a.tr.z - z0) / 2);
  const KcGePoint3d corners[4] = {a.bl, a.tl, a.tr, a.br};
  switch (kind) {
    case 4:
      t = KcGeMatrix3d::translation(m - c);
      return true;
    case 5:
    case 6:
    case 7:
    case 8: {
      const KcGePoint3d& corner = corners[kind - 5];
      const double turn = Polar(m.x - c.x, m.y - c.y) - Polar(corner.x - c.x, corner.y - c.y);
      t = KcGeMatrix3d::rotation(turn, KcGeVector3d::kZAxis, c);
      return true;
    }
    case 9:
      t = AxisScale(1.0, std::max(std::fabs(m.y - (y0 + h)) / h, kMinFactor), KcGePoint3d(x0 + w / 2, y0 + h, 0));
      return true;
    case 10:
      t = AxisScale(1.0, std::max(std::fabs(m.y - y0) / h, kMinFactor), KcGePoint3d(x0 + w / 2, y0, 0));
      return true;
    case 11:
      t = AxisScale(std::max(std::fabs(m.x - (x0 + w)) / w, kMinFactor), 1.0, KcGePoint3d(x0 + w, y0 + h / 2, 0));
      return true;
    case 12:
      t = AxisScale(std::max(std::fabs(m.x - x0) / w, kMinFactor), 1.0, KcGePoint3d(x0, y0 + h / 2, 0));
      return true;
    case 0:
    case 1:
    case 2:
    case 3:
      return CornerScale(kind, m, a, t);
    default:
      t = KcGeMatrix3d::kIdentity;
      return true;
  }
}

KvDocBase* DocOf(KvDisplay* display) {
  KvViewBase* view = display != nullptr ? KvDisplay::TraitsView(display) : nullptr;
  return view != nullptr ? view->GetDocBase() : nullptr;
}

int PlainGripSize(KvDisplay* display) {
  KvViewBase* view = display != nullptr ? KvDisplay::TraitsView(display) : nullptr;
  return view != nullptr ? KvDisplay::GripRectWdith(view) : Kv::GripRectWdith();
}

double UnitsPerPixelOf(KvDisplay* display) {
  return display != nullptr ? KvDisplay::GetViewData(display)->GetUnitsPerPixel() : 1.0;
}

CPoint PixelOf(KvDisplay* display, const KcGePoint3d& point) {
  const KvViewData* view = KvDisplay::GetViewData(display);
  return CPoint(view->Display_DxToVVx(point.x, point.y), view->Display_DyToVVy(point.x, point.y));
}

void PaintTriangle(CDC* dc, const CPoint& centre, int h, double w, COLORREF fill) {
  const double f = h * 2.2 * 0.5;
  const double e = f / std::sin(KvConst::kPi / 3);
  const double raw[3][2] = {{0.0, -1.2 * e}, {f, e * 0.5}, {-f, e * 0.5}};
  const double phi = KvConst::kPi / 2 - w;
  POINT pts[4];
  for (int i = 0; i < 3; ++i) {
    const double x = raw[i][0] * std::cos(phi) - raw[i][1] * std::sin(phi);
    const double y = raw[i][0] * std::sin(phi) + raw[i][1] * std::cos(phi);
    pts[i] = POINT{static_cast<int>(x + centre.x), static_cast<int>(y + centre.y)};
  }
  pts[3] = pts[0];
  CBrush brush(fill);
  CPen pen(PS_SOLID, 1, kOutline);
  const int saved = dc->SaveDC();
  dc->SelectObject(&brush);
  dc->SelectStockObject(NULL_PEN);
  dc->Polygon(pts, 4);
  dc->SelectObject(&pen);
  dc->SelectStockObject(NULL_BRUSH);
  dc->Polygon(pts, 4);
  dc->RestoreDC(saved);
}

}  // namespace

namespace KvExGripGeometry {

std::vector<KvExGripHandle> Handles(const KvExGripCorners& corners, double distance, bool stretchable,
                                    const std::set<int>& enabled) {
  const Aligned a = Align(corners);
  const double x0 = a.bl.x, y0 = a.bl.y, x1 = a.tr.x, y1 = a.tr.y;
  const double cx = x0 + (x1 - x0) / 2, cy = y0 + (y1 - y0) / 2;
  std::vector<KvExGripHandle> handles;
  const auto add = [&](int kind, double x, double y, const KcGeVector3d& offset) {
    if (Enabled(enabled, kind)) {
      const KcGePoint3d anchor = a.back * KcGePoint3d(x, y, 0.0);
      handles.push_back(KvExGripHandle{anchor.x, anchor.y, kind, a.back * offset});
    }
  };
  add(4, cx, cy, KcGeVector3d(0, 0, 0));
  if (std::fabs(x1 - x0) < kFlat || std::fabs(y1 - y0) < kFlat) {
    return handles;
  }
  const double diagonal = std::atan((y1 - y0) / (x1 - x0));
  if (stretchable) {
    add(9, cx, y0, Scaled(0, -1, distance * std::sin(diagonal)));
    add(10, cx, y1, Scaled(0, 1, distance * std::sin(diagonal)));
    add(11, x0, cy, Scaled(-1, 0, distance * std::cos(diagonal)));
    add(12, x1, cy, Scaled(1, 0, distance * std::cos(diagonal)));
  }
  const double dx = x1 - x0, dy = y1 - y0;
  add(0, x0, y0, Scaled(-dx, -dy, distance));
  add(5, x0, y0, Scaled(-dx, -dy, 3 * distance));
  add(2, x1, y1, Scaled(dx, dy, distance));
  add(7, x1, y1, Scaled(dx, dy, 3 * distance));
  add(1, x0, y1, Scaled(-dx, dy, distance));
  add(6, x0, y1, Scaled(-dx, dy, 3 * distance));
  add(3, x1, y0, Scaled(dx, -dy, distance));
  add(8, x1, y0, Scaled(dx, -dy, 3 * distance));
  return handles;
}

double AngleAt(const KvExGripCorners& c, const KcGePoint3d& point) {
  const KcGePoint3d centre = c.bl + ((c.tl - c.bl) + (c.br - c.bl)) / 2.0;
  return Polar(point.x - centre.x, point.y - centre.y);
}

bool ExGripTransform(int kind, const KcGePoint3d& m, const KvExGripCorners& corners, KcGeMatrix3d& out) {
  const Aligned a = Align(corners);
  KcGeMatrix3d t;
  if (!AlignedTransform(kind, a.toAligned * m, a, t)) {
    return false;
  }
  out = a.back * t * a.toAligned;
  return true;
}

KcGePoint3d DragPoint(const KcGePoint3d& p, const KcGeVector3d& offset, double unitsPerPixel) {
  return offset.isZeroLength() ? p : p - offset * unitsPerPixel;
}

KcGePoint3d HandleCentre(const KvExGripHandle& handle, double unitsPerPixel) {
  return KcGePoint3d(handle.x, handle.y, 0.0) + handle.offset * unitsPerPixel;
}

int CursorNumber(int kind, double x) {
  if (kind > 12) {
    return 25;
  }
  if (kind == 4) {
    return 23;
  }
  const bool rotation = kind >= 5 && kind <= 8;
  struct Row {
    double lo, hi;
    int resize, rotate;
  };
  static constexpr Row kRows[] = {
      {22.499, 67.501, 16, 19},   {67.499, 112.501, 18, 28},  {112.499, 157.501, 17, 21}, {157.499, 202.501, 24, 26},
      {202.499, 247.501, 16, 22}, {247.499, 292.501, 18, 29}, {292.499, 337.501, 17, 20},
  };
  if ((x > -0.001 && x < 22.51) || x > 337.499) {
    return rotation ? 27 : 24;
  }
  for (const Row& row : kRows) {
    if (x > row.lo && x < row.hi) {
      return rotation ? row.rotate : row.resize;
    }
  }
  return rotation ? 27 : 24;
}

}  // namespace KvExGripGeometry

namespace KvExGripPaint {

void Handle(CDC* dc, KvDisplay* display, const KvExGripHandle& handle, const KvExGripCorners& corners, COLORREF fill,
            bool zonesAsSquares) {
  if (dc == nullptr || display == nullptr || (!zonesAsSquares && handle.kind >= 5 && handle.kind <= 8)) {
    return;
  }
  const int size = PlainGripSize(display);
  const KcGePoint3d centre = KvExGripGeometry::HandleCentre(handle, UnitsPerPixelOf(display));
  if (handle.kind >= 0 && handle.kind <= 3) {
    PaintTriangle(dc, PixelOf(display, centre), static_cast<int>(size * 0.5),
                  KvExGripGeometry::AngleAt(corners, centre), fill);
    return;
  }
  KvGripSquare::Paint(dc, KvGripSquare::Around(display, centre, size), fill);
}

}  // namespace KvExGripPaint

// --- KvExGripObject

KvExGripObject::KvExGripObject() {
  m_stretchClasses = {KcDbLine::desc(), KcDbPolyline::desc(), KcDbText::desc(), KcDbMText::desc(), KcDbSpline::desc()};
}

KvExGripObject::~KvExGripObject() = default;

bool KvExGripObject::IsEqual(const KvTempDisplayObject* other) const { return other == this; }

KvExGripObject* KvExGripObject::Find(KvDisplay* display) {
  KvTempDisplayObjectControl* objects = display != nullptr ? KvDisplay::GetTempDisplayObjectControl(display) : nullptr;
  return objects != nullptr ? static_cast<KvExGripObject*>(objects->Get(&classKvExGripObject)) : nullptr;
}

void KvExGripObject::AddEntity(const KcDbObjectId& entity, bool recompute) {
  if (!m_entities.contains(entity)) {
    m_bDirty = true;
    m_entities.insert(entity);
  }
  if (recompute) {
    Recompute();
  }
}

void KvExGripObject::RemoveEntity(const KcDbObjectId& entity) {
  m_entities.erase(entity);
  if (m_entities.empty()) {
    m_bActive = false;
  }
  m_bDirty = true;
}

void KvExGripObject::Clear() {
  for (const KcDbObjectId& id : m_entities) {
    KvExGripOptObjectReactor::Attach(id, false);
  }
  m_entities.clear();
  m_bActive = false;
  m_bDirty = true;
}

void KvExGripObject::Recompute() {
  if (!m_bDirty) {
    return;
  }
  m_bActive = false;
  m_bStretchable = true;
  KvExtents box;
  for (const KcDbObjectId& id : m_entities) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(extents) != Kcad::eOk) {
      continue;
    }
    box.addPoint(extents.minPoint());
    box.addPoint(extents.maxPoint());
    if (!m_stretchClasses.contains(entity->isA())) {
      m_bStretchable = false;
    }
  }
  if (!box.IsValid()) {
    return;
  }
  m_corners.bl = KcGePoint3d(box.minx, box.miny, 0.0);
  m_corners.tl = KcGePoint3d(box.minx, box.maxy, m_corners.tl.z);
  m_corners.tr = KcGePoint3d(box.maxx, box.maxy, 0.0);
  m_corners.br = KcGePoint3d(box.maxx, box.miny, m_corners.br.z);
  m_bActive = true;
  m_bDirty = false;
}

bool KvExGripObject::GetCorners(KvExGripCorners& corners) const {
  corners = m_corners;
  return m_bActive;
}

double KvExGripObject::AngleAt(const KcGePoint3d& point) const {
  return m_bActive ? KvExGripGeometry::AngleAt(m_corners, point) : 0.0;
}

double KvExGripObject::HandleDistance() const {
  const int size = PlainGripSize(m_pDisplay);
  return KvGripSquare::IsAlternate(DocOf(m_pDisplay)) ? size : size * 1.5;
}

int KvExGripObject::SquareSize() const { return PlainGripSize(m_pDisplay); }

double KvExGripObject::UnitsPerPixel() const { return UnitsPerPixelOf(m_pDisplay); }

bool KvExGripObject::BuildHandles(std::vector<KvExGripHandle>& handles) const {
  if (!m_bActive) {
    return false;
  }
  handles = KvExGripGeometry::Handles(m_corners, HandleDistance(), m_bStretchable, Tarvo52::Data().m_exGripSet);
  return true;
}

bool KvExGripObject::HitHandle(const KcGePoint2d& point, KvExGripHandle& out) const {
  std::vector<KvExGripHandle> handles;
  if (m_pDisplay == nullptr || !BuildHandles(handles)) {
    return false;
  }
  const CPoint cursor(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
  const double upp = UnitsPerPixel();
  const int h = static_cast<int>(SquareSize() * 0.5);
  double best = -1.0;
  for (const KvExGripHandle& handle : handles) {
    const KcGePoint3d centre = KvExGripGeometry::HandleCentre(handle, upp);
    const CPoint c = PixelOf(m_pDisplay, centre);
    RECT box{c.x - h, c.y - h, c.x + h, c.y + h};
    if (handle.kind >= 5 && handle.kind <= 8) {
      const double w = AngleAt(centre);
      for (const double turn : {w - KvConst::kPi / 6, w + KvConst::kPi / 6}) {
        const KcGePoint3d reach = centre + KcGeVector3d(std::cos(turn), std::sin(turn), 0) * (kRotationReach * upp);
        const CPoint p = PixelOf(m_pDisplay, reach);
        box = RECT{std::min<int>(box.left, p.x), std::min<int>(box.top, p.y), std::max<int>(box.right, p.x),
                   std::max<int>(box.bottom, p.y)};
      }
    }
    if (!KvGripSquare::Contains(box, POINT{cursor.x, cursor.y})) {
      continue;
    }
    const double distance = std::hypot(cursor.x - c.x, cursor.y - c.y);
    if (best < 0.0 || distance < best) {
      best = distance;
      out = handle;
    }
  }
  return best >= 0.0;
}

bool KvExGripObject::DragMatrix(int kind, const KcGePoint3d& picked, const KcGeVector3d& offset,
                                KcGeMatrix3d& out) const {
  if (!m_bActive) {
    return false;
  }
  const KcGePoint3d m = KvExGripGeometry::DragPoint(picked, offset, UnitsPerPixel());
  return KvExGripGeometry::ExGripTransform(kind, m, m_corners, out);
}

void KvExGripObject::TransformEntities(int kind, const KcGePoint3d& picked, const KcGeVector3d& offset) const {
  KcGeMatrix3d matrix;
  if (!DragMatrix(kind, picked, offset, matrix)) {
    return;
  }
  for (const KcDbObjectId& id : m_entities) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->transformBy(matrix);
    }
  }
}

void KvExGripObject::TransformFrame(int kind, const KcGePoint3d& picked, const KcGeVector3d& offset) {
  KcGeMatrix3d matrix;
  if (!DragMatrix(kind, picked, offset, matrix)) {
    return;
  }
  m_corners.bl = matrix * m_corners.bl;
  m_corners.tl = matrix * m_corners.tl;
  m_corners.tr = matrix * m_corners.tr;
  m_corners.br = matrix * m_corners.br;
}

int KvExGripObject::Draw(CDC* dc) {
  std::vector<KvExGripHandle> handles;
  if (dc == nullptr || m_pDisplay == nullptr || !BuildHandles(handles)) {
    return 0;
  }
  auto* ocx = dynamic_cast<COcxDoc*>(DocOf(m_pDisplay));
  const bool lines = ocx != nullptr ? ocx->IsDrawExGripFrame() : Tarvo52::Data().m_drawExGripFrame;
  if (lines && handles.size() > 1) {
    CPen pen(PS_SOLID, 1, kOutline);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(PixelOf(m_pDisplay, m_corners.bl));
    dc->LineTo(PixelOf(m_pDisplay, m_corners.tl));
    dc->LineTo(PixelOf(m_pDisplay, m_corners.tr));
    dc->LineTo(PixelOf(m_pDisplay, m_corners.br));
    dc->LineTo(PixelOf(m_pDisplay, m_corners.bl));
    dc->SelectObject(old);
  }
  const auto fill = static_cast<COLORREF>(Tarvo52::Data().m_exGripColor);
  for (const KvExGripHandle& handle : handles) {
    KvExGripPaint::Handle(dc, m_pDisplay, handle, m_corners, fill, false);
  }
  return 1;
}

// --- The marks

KvExGripFocusObject::~KvExGripFocusObject() = default;

bool KvExGripFocusObject::IsEqual(const KvTempDisplayObject* other) const {
  return other != nullptr && other->GetRuntimeClass() == &classKvExGripFocusObject &&
         static_cast<const KvExGripFocusObject*>(other)->m_handle.kind == m_handle.kind;
}

int KvExGripFocusObject::Draw(CDC* dc) {
  // The dragged handle shows even where the frame draws nothing (the rotation zones).
  KvExGripPaint::Handle(dc, m_pDisplay, m_handle, m_corners, m_fill, m_fill == kHot);
  return 1;
}

KvExGripEdittingFocusObject::KvExGripEdittingFocusObject(const KvExGripHandle& handle, const KvExGripCorners& corners)
    : KvExGripFocusObject(handle, corners, kHot) {}

KvExGripEdittingFocusObject::~KvExGripEdittingFocusObject() = default;

bool KvExGripEdittingFocusObject::IsEqual(const KvTempDisplayObject*) const { return false; }
